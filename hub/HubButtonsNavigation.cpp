// The hub buttons that switch panels: the menus of the main panel and their back buttons,
// the add-friend panel's back button that returns where the panel was opened from, the
// rank tabs and the winner lists, the morning sequence (winners, day and month ends, then
// the hub or registration), the challenge panels and the quit question.

#include "engine/ui/Button.h"
#include "hub/GameUILayer.h"
#include "hub/HubButtons.h"
#include "hub/HubLinks.h"
#include "hub/HubPanels.h"
#include "kit/ScreenKit.h"
#include "storage/CGameDataUtil.h"

using engine::ui::Widget;

namespace {

Widget* named(GameUILayer& hub, int panel, const char* name) {
  return Widget::seekWidgetByName(hub.getPanel(panel), name);
}

HubButtonTable::Action show(int panel) {
  return [panel](GameUILayer& hub, Widget*) { hub.ToggleUIPanels(panel, true); };
}

// The back button of `panel` gets `tag`; a flow that opens the panel from elsewhere also
// brings the idle button into sight.
void retagBack(GameUILayer& hub, int panel, int tag, bool wake) {
  Widget* back = named(hub, panel, "btn_back");
  if (!back) return;
  back->setTag(tag);
  if (!wake) return;
  back->setEnabled(true);
  back->setScale(1);
  back->setVisible(true);
}

// The pressed rank tab takes the inactive look, the two others the active one.
void markRankTab(GameUILayer& hub, const char* pressed) {
  for (const char* tab : {"btn_ranks_daily", "btn_ranks_friends", "btn_ranks_monthly"}) {
    if (auto* button = dynamic_cast<engine::ui::Button*>(named(hub, kPanelRankLists, tab))) {
      button->setActive(std::string(tab) != pressed);
    }
  }
}

void showRankLists(GameUILayer& hub) {
  hub.ToggleUIPanels(kPanelRankLists, true);
  markRankTab(hub, "btn_ranks_daily");
}

void showWithInfo(GameUILayer& hub, int panel, const char* info) {
  hub.ToggleUIPanels(panel, true);
  setTextByName(hub.getPanel(panel), "text_info", info);
}

// After the morning sequence: the hub for a registered player, registration otherwise.
void enterAfterMorning(GameUILayer& hub) {
  if (hub.getHasRegistered()) {
    hub.showGameUI();
    return;
  }
  ContestHostLink::current().logAnalyticsEvent("USER_LOGIN_PAGE_DISPLAYED");
  hub.ToggleUIPanels(kPanelRegister, true);
}

}  // namespace

void addNavigationButtons(HubButtonTable& table) {
  table.add({0}, show(kPanelProfile));
  table.add({1, 45}, show(kPanelBalance));
  table.add({2}, [](GameUILayer& hub, Widget*) {
    retagBack(hub, kPanelAddFriends, 28, false);
    hub.ToggleUIPanels(kPanelAddFriends, true);
  });
  table.add({4, 23}, show(kPanelStart));
  table.add({5}, show(kPanelFriendList));
  table.add({6}, [](GameUILayer& hub, Widget*) { showRankLists(hub); });
  table.add({7}, show(kPanelSchedule));
  table.add({8, 50}, show(kPanelRules));
  table.add({49}, show(kPanelFeedback));
  table.add({15}, [](GameUILayer& hub, Widget*) {
    hubhost::stopTarnly();
    retagBack(hub, kPanelAddFriends, 23, false);
    hub.ToggleUIPanels(kPanelAddFriends, true);
  });
  table.add({16}, [](GameUILayer& hub, Widget*) {
    hubhost::stopTarnly();
    hub.ToggleUIPanels(kPanelMain, true);
  });
  table.add({28, 32, 34, 40, 42, 44, 46, 48, 67, 73, 102}, show(kPanelMain));
  table.add({33}, [](GameUILayer& hub, Widget*) {
    retagBack(hub, kPanelAddFriends, 5, false);
    hub.ToggleUIPanels(kPanelAddFriends, true);
  });
  table.add({35}, [](GameUILayer& hub, Widget*) { markRankTab(hub, "btn_ranks_daily"); });
  table.add({36}, [](GameUILayer& hub, Widget*) { markRankTab(hub, "btn_ranks_friends"); });
  table.add({37}, [](GameUILayer& hub, Widget*) { markRankTab(hub, "btn_ranks_monthly"); });
  table.add({38}, [](GameUILayer& hub, Widget*) {
    retagBack(hub, kPanelDailyRank, 63, true);
    hub.ToggleUIPanels(kPanelDailyRank, false);
  });
  table.add({39}, [](GameUILayer& hub, Widget*) {
    retagBack(hub, kPanelMonthlyRank, 62, true);
    hub.ToggleUIPanels(kPanelMonthlyRank, false);
  });
  table.add({62, 63}, [](GameUILayer& hub, Widget*) {
    GameUILayer::skipLoadingFrndList = true;
    showRankLists(hub);
  });
  table.add({47}, [](GameUILayer& hub, Widget*) {
    retagBack(hub, kPanelRegister, 53, true);
    hub.ToggleUIPanels(kPanelRegister, true);
  });
  table.add({53}, show(kPanelProfile));
  table.add({52}, [](GameUILayer&, Widget*) {
    showHubMessage(
        "What is this for ?",
        "Enter your nick name and number on which we can proceed recharge. Your details will be kept "
        "confidential.",
        100);
  });
  table.add({56}, [](GameUILayer& hub, Widget*) { showWithInfo(hub, kPanelDailyRank, "Gift for Top 100"); });
  table.add({59},
            [](GameUILayer& hub, Widget*) { showWithInfo(hub, kPanelMonthlyRank, "Gift for Top 100"); });
  table.add({66}, [](GameUILayer& hub, Widget*) { showWithInfo(hub, kPanelNearRanks, "Gift for Top 100"); });
  table.add({60}, [](GameUILayer& hub, Widget*) {
    hub.setIsDailyWinnerRankShownForDay(true);
    if (hub.getIsMonthlyWinnerRankShown()) {
      enterAfterMorning(hub);
    } else {
      hub.ToggleUIPanels(kPanelMonthlyWinner, true);
    }
    CGameDataUtil::getInstance()->saveData();
  });
  table.add({64}, [](GameUILayer& hub, Widget*) {
    hub.setIsMonthlyWinnerRankShown(true);
    enterAfterMorning(hub);
    CGameDataUtil::getInstance()->saveData();
  });
  // Asked from the event home, the quit question leaves the event (and its status poll)
  // for the main panel, or stays in it.
  table.add({26}, [](GameUILayer& hub, Widget*) {
    if (hub.PreviousPanelId != kPanelEventHome) {
      hubhost::exitGame();
      return;
    }
    hub.unschedule(&GameUILayer::chkEventStatusScheduler);
    hub.ToggleUIPanels(kPanelMain, true);
  });
  table.add({27}, [](GameUILayer& hub, Widget*) {
    hub.ToggleUIPanels(hub.PreviousPanelId == kPanelEventHome ? kPanelEventHome : kPanelMain, true);
  });
}
