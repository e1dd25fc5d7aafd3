// The challenge panels' buttons: the board from the near-ranks and start panels, its back
// button, the detail overlay's close button, and the result panel's retry, home and
// booster claim. A row's button and the accept button have handlers of their own.

#include <algorithm>
#include <string>

#include "engine/ui/ListView.h"
#include "hub/GameUILayer.h"
#include "hub/HubButtons.h"
#include "hub/HubLinks.h"
#include "hub/HubPanels.h"
#include "kit/ScreenKit.h"

using engine::ui::Widget;

namespace {

constexpr int kBoosterRewardPopup = 7;  // stays until tapped

HubButtonTable::Action show(int panel) {
  return [panel](GameUILayer& hub, Widget*) { hub.ToggleUIPanels(panel, true); };
}

void openBoard(GameUILayer& hub) {
  hub.DrawChallengeboard();
  hub.ToggleUIPanels(kPanelChallengeBoard, true);
}

}  // namespace

void GameUILayer::DrawChallengeboard() {
  Widget* board = getPanel(kPanelChallengeBoard);
  if (auto* list = dynamic_cast<engine::ui::ListView*>(Widget::seekWidgetByName(board, "ListView_69"))) {
    list->removeAllItems();
  }
  ChallengeTargetReached = false;
  setTextByName(board, "txt_rankdigit", std::to_string(static_cast<int>(getDailyRank())));
  setTextByName(board, "txt_challangedigit", std::to_string(ChallengeList.size()));
}

void GameUILayer::AddBoosterinamyAccount() {
  const bool known =
      SelectedChallengeIndex >= 0 && SelectedChallengeIndex < static_cast<int>(ChallengeList.size());
  if (known) {
    const ChallengeOffer& challenge = ChallengeList[SelectedChallengeIndex];
    const int index = std::max(challenge.boosterId, 0);
    if (index < static_cast<int>(boosters.size()) && boosters[index]) {
      boosters[index]->setPendingAmount(boosters[index]->getPendingAmount() + challenge.boosterCount);
      showHubMessage("well done!", "Booster is added in your account", kBoosterRewardPopup);
    }
  }
  ToggleUIPanels(kPanelChallengeBoard, true);
}

void addChallengesButtons(HubButtonTable& table) {
  table.add({25}, [](GameUILayer& hub, Widget*) { openBoard(hub); });
  table.add({78}, [](GameUILayer& hub, Widget*) {
    hub.DrawChallengeboard();
    hub.setUserPlayingInEvent(false);
    hub.ToggleUIPanels(kPanelChallengeBoard, true);
  });
  table.add({104, 108}, show(kPanelStart));
  table.add({105, 107}, show(kPanelChallengeBoard));
  table.add({109}, [](GameUILayer& hub, Widget*) { hub.AddBoosterinamyAccount(); });
}
