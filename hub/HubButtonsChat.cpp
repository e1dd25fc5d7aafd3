// The chat panel's own buttons as far as the hub takes them: leaving the chat for the list
// it was opened from, reloading it, the block question and the gift overlays. Sending a
// message, blocking and sending a gift are server operations that come with the chat
// screens.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "hub/GameUILayer.h"
#include "hub/HubButtons.h"
#include "hub/HubLinks.h"
#include "hub/HubPanels.h"
#include "kit/ScreenKit.h"

using engine::ui::Widget;

namespace {

constexpr int kDailyGiftBooster = 4;
constexpr int kOfferedGiftBooster = 5;

Widget* named(GameUILayer& hub, int panel, const char* name) {
  return Widget::seekWidgetByName(hub.getPanel(panel), name);
}

void emptyChatList(GameUILayer& hub) {
  if (auto* list = dynamic_cast<engine::ui::ListView*>(named(hub, kPanelChat, "ListView_Chat"))) {
    list->removeAllItems();
    list->jumpToTop();
  }
}

bool partnerBlocked(const GameUILayer& hub) {
  const auto blocked = hub.getBlockUserVector();
  return std::find(blocked.begin(), blocked.end(), hub.getMessageToObjID()) != blocked.end();
}

// "%dx" of a booster's multiplier percent; 0x for a booster the catalogue does not have.
std::string timesText(const GameUILayer& hub, int booster, const char* format) {
  const BoosterList boosters = hub.getBoosters();
  const int percent = booster < static_cast<int>(boosters.size()) && boosters[booster]
                          ? boosters[booster]->getMultiplier()
                          : 0;
  char text[48];
  std::snprintf(text, sizeof(text), format, percent / 100);
  return text;
}

int pendingOf(const GameUILayer& hub, int booster) {
  const BoosterList boosters = hub.getBoosters();
  return booster < static_cast<int>(boosters.size()) && boosters[booster]
             ? boosters[booster]->getPendingAmount()
             : 0;
}

void openGiftOverlay(GameUILayer& hub) {
  Widget* send = hub.getPanel(kPanelFreeGiftSend);
  setTextByName(send, "txt_header", timesText(hub, kDailyGiftBooster, "%dx Booster"));
  setTextByName(send, "text_description", "Do you want to send gift?");
  setTextByName(send, "txt_send", "Send");
  Widget* buy = hub.getPanel(kPanelBuyGift);
  setTextByName(buy, "txt_header", "Next Gift");
  setTextByName(buy, "text_description", timesText(hub, kOfferedGiftBooster, "%dx"));
  setTextByName(buy, "txt_buy", "Send Gift");
  setTextByName(buy, "text_boosterMultiplier", timesText(hub, kDailyGiftBooster, "%dx"));
  if (auto* icon = dynamic_cast<engine::ui::ImageView*>(Widget::seekWidgetByName(buy, "img_giftIcon")))
    icon->loadTexture("clock_minute.png");
  hub.ToggleJoingroupPanel(pendingOf(hub, kDailyGiftBooster) >= 1 ? kPanelFreeGiftSend : kPanelBuyGift);
}

}  // namespace

// Opens the chat panel when it is waiting to be entered.
void GameUILayer::enterChatSection() {
  if (getPendingPanelId() != kPanelChat) return;
  setPendingPanelId(-1);
  ToggleUIPanels(kPanelChat, true);
  emptyChatList(*this);
  HubScreenLink::current().showProgress("Please wait while we retrieve your chat data...");
  hubhost::fetchChatHistoryFromDB(getMessageToObjID());
}

void addChatButtons(HubButtonTable& table) {
  // The chat taps leave LastButtonTag alone, so it still names the list's button.
  table.add({68}, [](GameUILayer& hub, Widget*) {
    emptyChatList(hub);
    hub.delayedButtonCallBack(nullptr, reinterpret_cast<void*>(static_cast<intptr_t>(hub.LastButtonTag)));
  });
  table.add({116}, [](GameUILayer& hub, Widget*) {
    hub.setPendingPanelId(kPanelChat);
    hub.enterChatSection();
  });
  table.add({70}, [](GameUILayer& hub, Widget*) {
    hub.ToggleJoingroupPanel(kPanelBlockConfirm);
    const bool blocked = partnerBlocked(hub);
    Widget* confirm = hub.getPanel(kPanelBlockConfirm);
    setTextByName(confirm, "text_description",
                  blocked ? "Do you want to unblock this user?" : "Do you want to block this user?");
    setTextByName(confirm, "txt_block", blocked ? "Unblock" : "Block");
  });
  table.add({110}, [](GameUILayer& hub, Widget*) { openGiftOverlay(hub); });
}
