// The booster buttons of the main panel (tags 9 to 12) and of the start panel (17 to 20),
// for boosters 0 to 3: a held booster is spent and started, the luck booster without one
// is earned by a rewarded video when the host has one, and any other press starts the
// booster as it is.

#include "bridge/PlatformManager.h"
#include "engine/ui/Widget.h"
#include "hub/GameUILayer.h"
#include "hub/HubButtons.h"
#include "hub/HubLinks.h"
#include "hub/HubPanels.h"
#include "kit/StaticLoaders.h"

using engine::ui::Widget;

namespace {

constexpr int kLuckBooster = 0;
constexpr int kBoosterButtons = 4;
constexpr int kMainPanelFirstTag = 9;
constexpr int kStartPanelFirstTag = 17;

void removeTutorialArrow(GameUILayer& hub) {
  Widget* first = Widget::seekWidgetByName(hub.getPanel(kPanelStart), "btn_booster_1");
  if (first && first->getChildByTag(kTagSuggestiveTutorialArrow))
    first->removeChildByTag(kTagSuggestiveTutorialArrow);
}

// activateBooster spends one held booster, if any, and starts it a second later.
void pressBooster(GameUILayer& hub, int index) {
  const BoosterList boosters = hub.getBoosters();
  if (index >= static_cast<int>(boosters.size()) || !boosters[index]) return;
  if (boosters[index]->getPendingAmount() >= 1) {
    if (index == kLuckBooster) removeTutorialArrow(hub);
    hub.activateBooster(index);
    return;
  }
  if (index == kLuckBooster && PlatformManager::getInstance()->IsAdVideoAvailable()) {
    hubhost::playAdVideo();
    return;
  }
  hub.activateBooster(index);
}

}  // namespace

void addBoostersButtons(HubButtonTable& table) {
  for (int index = 0; index < kBoosterButtons; ++index) {
    table.add({kMainPanelFirstTag + index, kStartPanelFirstTag + index},
              [index](GameUILayer& hub, Widget*) { pressBooster(hub, index); });
  }
}
