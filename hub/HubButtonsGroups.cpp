// The group panels' buttons: the group board and the player's groups, their back buttons,
// creating a group, the join overlay, the group details with the today and yesterday rank
// tabs, leaving, editing the description, sharing the group and removing a member. The
// group lists and the details list are drawn by the group screens when the server answers.

#include <string>

#include "bridge/PlatformManager.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/UserDefault.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextField.h"
#include "hub/GameUILayer.h"
#include "hub/HubButtons.h"
#include "hub/HubLinks.h"
#include "hub/HubPanels.h"
#include "kit/GameNodes.h"
#include "kit/ScreenKit.h"

using engine::ui::Widget;

namespace {

// The limit applies to the text as typed, before groupName puts a '#' in front: 15 characters
// without one are accepted and go to the server as 16. Like the description's limit, it counts
// bytes.
constexpr size_t kMaxGroupName = 15;
constexpr size_t kMaxGroupDescription = 100;
constexpr int kStayingPopup = 100;  // stays until tapped
constexpr float kHideProgressDelay = 2.0f;
constexpr int kFullPageAdGroups = 7;
const char* const kLoadingGroups = "Please wait group info is being loaded...";

Widget* named(GameUILayer& hub, int panel, const char* name) {
  return Widget::seekWidgetByName(hub.getPanel(panel), name);
}

// Builds the action for a button that does nothing but open a panel. The panel id is captured by
// value because the action stays in the table long after this call returns.
HubButtonTable::Action show(int panel) {
  return [panel](GameUILayer& hub, Widget*) { hub.ToggleUIPanels(panel, true); };
}

// A field that is missing, or is not a TextField, reads as empty text, so callers handle it just
// like a field the player left blank.
std::string fieldText(GameUILayer& hub, int panel, const char* name) {
  auto* field = dynamic_cast<engine::ui::TextField*>(named(hub, panel, name));
  return field ? field->getStringValue() : std::string();
}

// A popup that stays until tapped; the progress overlay, if one shows, goes 2 s later.
void showStayingMessage(GameUILayer& hub, const std::string& title, const std::string& text) {
  showHubMessage(title, text, kStayingPopup);
  // The delay and the call run in sequence as an action on the hub, so this function returns at
  // once and the overlay is hidden later.
  hub.runAction(
      engine::Sequence::create({engine::DelayTime::create(kHideProgressDelay),
                                engine::CallFunc::create([] { HubScreenLink::current().hideProgress(); })}));
}

void openGroupBoard(GameUILayer& hub) {
  HubScreenLink::current().showProgress(kLoadingGroups);
  hubhost::fetchlatestGroupBoard();
  hub.ToggleUIPanels(kPanelGroupBoard, true);
}

void openMyGroups(GameUILayer& hub) {
  // The first opening sets the flag in memory and in the stored settings together; later openings
  // find it set and skip the write.
  if (!PlatformManager::mIS_GBOARD_TUT_COMPLETE) {
    PlatformManager::mIS_GBOARD_TUT_COMPLETE = true;
    engine::UserDefault::getInstance().setBoolForKey("IS_GBOARD_TUT_COMPLETE", true);
  }
  hub.ToggleUIPanels(kPanelGroup, true);
  HubScreenLink::current().showProgress(kLoadingGroups);
  hubhost::fetchlatestGroupInfo();
  hubhost::showFullPageAd(kFullPageAdGroups);
}

// Unlike openGroupBoard, this asks the server for nothing: the board returns with the rows it
// already had, scrolled to the top.
void backToGroupBoard(GameUILayer& hub) {
  hub.ToggleUIPanels(kPanelGroupBoard, true);
  if (auto* ranks = dynamic_cast<engine::ui::ListView*>(named(hub, kPanelGroupBoard, "ListView_GroupRank"))) {
    ranks->jumpToTop();
  }
}

void clearField(GameUILayer& hub, int panel, const char* name) {
  if (auto* field = dynamic_cast<engine::ui::TextField*>(named(hub, panel, name))) field->setText("");
}

// The create form, empty, while the player may have one more group.
void openCreateForm(GameUILayer& hub) {
  // The limit itself is already too many: with a maximum of 5, a player with 4 groups gets the
  // form and one with 5 gets the message.
  if (hub.GroupCount >= PlatformManager::getInstance()->getmaxGroupVal()) {
    showStayingMessage(hub, "Group Limit exceed!", "you can not create more group!");
    return;
  }
  if (Widget* back = named(hub, kPanelCreateGroup, "btn_back")) {
    // Dispatch goes by the tag, so the tag decides where the button leads: addGroupsButtons maps
    // 76 to the player's groups. Enabled state, scale and visibility are reset as well, so the
    // button can be used however it was left.
    back->setTag(76);
    back->setEnabled(true);
    back->setScale(1);
    back->setVisible(true);
  }
  clearField(hub, kPanelCreateGroup, "TextField_Name");
  clearField(hub, kPanelCreateGroup, "TextField_gDescr");
  // createGroup makes its validation labels visible through setLabel, so without this a reopened
  // form would still show the complaints of the last attempt.
  for (const char* label : {"txt_validation", "txt_validation_1", "txt_validation_0"}) {
    if (Widget* found = named(hub, kPanelCreateGroup, label)) found->setVisible(false);
  }
  hub.ToggleUIPanels(kPanelCreateGroup, true);
}

// The search's back button then returns to the player's groups.
void searchGroups(GameUILayer& hub) {
  const std::string text = fieldText(hub, kPanelGroup, "text_search");
  // An empty search stops before the back button or the list is touched, so the groups on show
  // remain.
  if (text.empty()) return;
  // The action for tag 80 also hides the progress overlay, so the player can go back while a
  // search is still waiting for its answer.
  if (Widget* back = named(hub, kPanelGroup, "btn_back")) back->setTag(80);
  HubScreenLink::current().showProgress("Searching...");
  // The old rows go before the request, so they cannot be taken for results of the new search.
  if (auto* results = dynamic_cast<engine::ui::ListView*>(named(hub, kPanelGroup, "ListView_Main"))) {
    results->removeAllItems();
  }
  hub.SearchGroupwithString(text);
}

// Works on the create panel only. The label is made visible first, since it is hidden whenever the
// form opens, and then blinks three times within one second.
void setLabel(GameUILayer& hub, const char* name, const std::string& text) {
  Widget* label = named(hub, kPanelCreateGroup, name);
  if (!label) return;
  setWidgetText(label, text);
  label->setVisible(true);
  label->runAction(engine::Blink::create(1.0f, 3));
}

// Puts a '#' in front unless the text already starts with one, then turns every ASCII digit into
// '*': "team7" becomes "#team*", and "#a1b2" becomes "#a*b*". A '#' further along does not count
// as the leading one.
std::string groupName(const std::string& typed) {
  std::string name = typed.rfind('#', 0) == 0 ? typed : "#" + typed;
  for (char& c : name) {
    if (c >= '0' && c <= '9') c = '*';
  }
  return name;
}

// Both rules are checked, and every broken one says so on its label.
void createGroup(GameUILayer& hub) {
  const std::string name = fieldText(hub, kPanelCreateGroup, "TextField_Name");
  const std::string description = fieldText(hub, kPanelCreateGroup, "TextField_gDescr");
  // The request is sent only when both fields fit. A name of 16 characters with an empty
  // description sends nothing and sets both labels. Empty and too long cannot both be true of one
  // field, so each label gets one text at most.
  const bool nameFits = !name.empty() && name.size() <= kMaxGroupName;
  const bool descriptionFits = !description.empty() && description.size() <= kMaxGroupDescription;
  if (nameFits && descriptionFits) {
    hubhost::createGroup(groupName(name), description);
    HubScreenLink::current().showProgress("Please wait group is being created...");
    return;
  }
  if (name.empty()) setLabel(hub, "txt_validation", "Please enter group name!");
  if (name.size() > kMaxGroupName) setLabel(hub, "txt_validation", "maximum 15 char is allowed!");
  if (description.empty()) setLabel(hub, "txt_validation_1", "Please enter group description!");
  if (description.size() > kMaxGroupDescription)
    setLabel(hub, "txt_validation_1", "maximum 100 char is allowed!");
}

// A length of 1 to 100 is sent for the current group, while 0 and anything from 101 up each get a
// popup and send nothing.
void editDescription(GameUILayer& hub) {
  const std::string description = fieldText(hub, kPanelEditGroup, "TextField_Edit");
  if (description.empty()) {
    showStayingMessage(hub, "Description Limit!", "Please enter something!");
  } else if (description.size() <= kMaxGroupDescription) {
    hubhost::updateGroupDescription(hub.CurrentGroupId, description);
  } else {
    showStayingMessage(hub, "Description Limit!", "Description is to large to save!");
  }
}

// The today (or yesterday) tab of the group details: its button goes idle, the other wakes.
void showGroupRanks(GameUILayer& hub, bool yesterday) {
  hub.ShowingYesterdayRanks = yesterday;
  // With yesterday true, the today button is enabled and the yesterday button disabled, and the
  // reverse for today, so the tab already showing cannot be tapped again.
  if (Widget* today = named(hub, kPanelGroupDetails, "btn_todayRank")) today->setEnabled(yesterday);
  if (Widget* before = named(hub, kPanelGroupDetails, "btn_YesterdayRank")) before->setEnabled(!yesterday);
  HubScreenLink::current().showProgress(yesterday ? "Checking for yesterday's rank..."
                                                  : "Checking for today's rank...");
  // The last argument is 1 for today and 0 for yesterday, the opposite sense of the yesterday
  // parameter. The cast drops the fraction of the score, so 1234.9 is sent as 1234.
  hubhost::fetchGroupRankInfo(hub.CurrentGroupId, static_cast<int>(hub.getDailyTotalScore()),
                              hub.GroupRankFlag, yesterday ? 0 : 1);
}

void shareGroup(GameUILayer& hub) {
  ContestHostLink::current().logAnalyticsEvent("USER_CLICK_SHARE_ADD_MY_GROUP_WHATSAPP");
  // The name comes from the header label of the edit panel and not from a field of the hub, so the
  // shared text says whatever that label shows at the time.
  const std::string name = getWidgetText(named(hub, kPanelEditGroup, "txt_header"));
  hubhost::shareOnWhatsApp("Add my group " + name + " in game to get free recharge.");
}

}  // namespace

void GameUILayer::SearchGroupwithString(const std::string& text) { hubhost::searchGroupWithQuery(text); }

// Each action works on the hub passed in at the tap and captures none, so the one shared table
// does not depend on a particular hub object.
void addGroupsButtons(HubButtonTable& table) {
  table.add({77}, [](GameUILayer& hub, Widget*) { openGroupBoard(hub); });
  table.add({103}, [](GameUILayer& hub, Widget*) { openMyGroups(hub); });
  table.add({79}, [](GameUILayer& hub, Widget*) { backToGroupBoard(hub); });
  table.add({81}, [](GameUILayer& hub, Widget*) { searchGroups(hub); });
  // The group panel's back button carries this tag after searchGroups has set it. Besides
  // returning to the player's groups, the tap asks for the group rank to be checked.
  table.add({80}, [](GameUILayer& hub, Widget*) {
    HubScreenLink::current().hideProgress();
    hub.ToggleUIPanels(kPanelGroup, true);
    hubhost::checkGroupRank();
  });
  table.add({74}, [](GameUILayer& hub, Widget*) { openCreateForm(hub); });
  table.add({76, 86, 90}, show(kPanelGroup));
  table.add({75}, [](GameUILayer& hub, Widget*) { createGroup(hub); });
  table.add({82}, [](GameUILayer& hub, Widget*) { hub.ToggleJoingroupPanel(kPanelJoinGroup); });
  table.add({84, 94, 97}, show(kPanelGroupDetails));
  table.add({87}, [](GameUILayer& hub, Widget*) { hub.ToggleJoingroupPanel(kPanelLeaveGroup); });
  table.add({88}, show(kPanelEditGroup));
  table.add({99}, [](GameUILayer& hub, Widget*) { editDescription(hub); });
  // Leaving by this button requests today's ranks again, with 1 as the last argument as in
  // showGroupRanks, and then opens the details. The score sent here is the daily current score,
  // where the tabs send the daily total.
  table.add({100}, [](GameUILayer& hub, Widget*) {
    HubScreenLink::current().showProgress("Checking for today's rank...");
    hubhost::fetchGroupRankInfo(hub.CurrentGroupId, static_cast<int>(hub.getDailyCurrentScore()),
                                hub.GroupRankFlag, 1);
    hub.ToggleUIPanels(kPanelGroupDetails, true);
  });
  table.add({91}, [](GameUILayer& hub, Widget*) { showGroupRanks(hub, false); });
  table.add({92}, [](GameUILayer& hub, Widget*) { showGroupRanks(hub, true); });
  table.add({89}, [](GameUILayer& hub, Widget*) { shareGroup(hub); });
  // Both ids are only read here, so they must have been set before this button is tapped. The
  // details panel opens at once, without waiting for the server's answer.
  table.add({96}, [](GameUILayer& hub, Widget*) {
    hub.ToggleUIPanels(kPanelGroupDetails, true);
    HubScreenLink::current().showProgress("Please wait we are removing user..");
    hubhost::removeUserFromTheGroup(hub.RemovalGroupId, hub.RemovalUserId);
  });
}
