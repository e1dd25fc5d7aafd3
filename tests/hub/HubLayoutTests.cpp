// The hub's layouts as the hub screen needs them, in both layout folders: every panel under
// the root with its widgets, and the buttons with their tags once the hub is built.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HubFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextBMFont.h"
#include "hub/HubPanels.h"

namespace {

using engine::ui::Widget;

// Holds the hub's layout up against tables written out here by hand. The first test reads the
// layout file raw and also builds the hub, then compares panels, widgets, tags and listeners row
// by row. The second looks at what the build changes on single widgets, and the last switches each
// panel in and measures what is drawn. Each test picks its layout folder with useLayout before
// anything is loaded, and the suite runs once for each of the two folders. A new panel needs a row
// in panelCases and its id in the registration order.
struct Button {
  const char* name;
  // The tag the button must carry after the build. Tags are compared as they stand, so the -1 rows
  // also demand exactly -1, along with a touch listener.
  int tag;
};

struct PanelCase {
  // What getPanel takes and the panel's own tag, not a position in the table: 2, 19, 20 and 22 are
  // not used here, and id 18 belongs to Panel_17.
  int id;
  const char* name;
  std::vector<Button> buttons;
  // Looked up in the file as read, while the buttons are looked up in the built panel, so the
  // build may hide or alter a widget listed here without failing the first test.
  std::vector<const char*> widgets;  // labels, images, lists, fields and sub-panels
};

// The hub's panels with their widgets, as the hub screen and the later screens look them up.
const std::vector<PanelCase>& panelCases() {
  // Filled on the first call and kept until the program ends, so the returned reference stays
  // good.
  static const std::vector<PanelCase> cases = {
      {0,
       "Panel_1",
       {{"btn_userprofile", 0},
        {"btn_balance", 1},
        {"btn_add_friend", 2},
        {"btn_events", 3},
        {"btn_play_now", 4},
        {"btn_rank", 6},
        {"btn_schedule", 7},
        {"btn_back", 8},
        {"btn_booster_1", 9},
        {"btn_booster_2", 10},
        {"btn_booster_3", 11},
        {"btn_booster_4", 12},
        {"btn_inbox", 13},
        {"btn_groups", 77},
        {"img_user", 0}},
       {"txt_monthlyRank",
        "text_userlevel",
        "text_userid_number",
        "txt_balance",
        "txt_timer_counter",
        "txt_num_friend",
        "txt_info_1",
        "txt_nextgame_x",
        "text_bonus",
        "txt_nextgame",
        "txt_festival_x",
        "txt_addfriend",
        "txt_num_msg",
        "popup_profile",
        "clock01",
        "img_game_timer",
        "booster_minute",
        "booster_hour",
        "booster_festival",
        "img_booster_glow_1",
        "img_booster_glow_4",
        "txt_booster_multiplier",
        "txt_booster_time"}},
      {1,
       "Panel_2",
       {{"btn_start", 14},
        {"btn_addfriend", 15},
        {"btn_back", 16},
        {"btn_booster_1", 17},
        {"btn_booster_2", 18},
        {"btn_booster_3", 19},
        {"btn_booster_4", 20},
        {"btn_Challenge", 78}},
       {"txt_boost_txt_0", "txt_boost_txt_1_0", "txt_boost_txt", "txt_boost_txt_1", "txt_info_0",
        "txt_info_0_1_2", "txt_boost_txt_3_3", "txt_boost_txt_4_4", "img_booster_glow_1",
        "img_booster_glow_4"}},
      {3,
       "Panel_4",
       {{"btn_share", 21}, {"btn_next", 22}},
       {"results", "img_user", "txt_result_rank_number", "txt_result_total_todays_score", "txt_todayrank",
        "txt_info", "list_scores"}},
      {4, "Panel_5", {{"btn_next", 23}, {"btn_share", 25}}, {"ListView_Panel5", "text_info"}},
      {5, "Panel_6", {{"btn_yes", 26}, {"btn_no", 27}}, {"txt_header_quit"}},
      {6,
       "Panel_7",
       {{"btn_back", 28},
        {"btn_send", 29},
        {"btn_pick_contact", 30},
        {"btn_whatsapp", 31},
        {"btn_friend", 5}},
       {"txt_friends_info", "txt_invite_friends", "txt_enterfriendnumber", "txt_invite_reward",
        "txt_invite_id", "txt_invite_reward_0", "txt_num_friend", "TextField_ObjectID"}},
      {7, "Panel_8", {{"btn_back", 32}, {"btn_add_friend", 33}}, {"ListView_69"}},
      {8,
       "Panel_9",
       {{"btn_back", 34},
        {"btn_ranks_daily", 35},
        {"btn_ranks_friends", 36},
        {"btn_ranks_monthly", 37},
        {"btn_yesterday_winners", 38},
        {"btn_last_month_winners", 39}},
       {"ListView_daily", "ListView_friends", "ListView_monthly"}},
      {9, "Panel_10", {{"btn_back", 40}}, {"ListView_Schedule"}},
      {10,
       "Panel_11",
       {{"btn_back", 42}, {"btn_claim", 43}, {"btn_playmore", 44}},
       {"txt_balanceamount", "txt_info", "txt_info_0"}},
      {11,
       "Panel_12",
       {{"btn_friend_list", 45}, {"btn_back", 46}, {"btn_friend_list_0", 47}},
       {"txt_todayrank", "txt_phonenumber", "txt_username", "txt_todayscore", "txt_monthlyrank",
        "txt_monthlyscore", "img_level", "txt_level", "txt_friend_list"}},
      {12, "Panel_13", {{"btn_back", 48}, {"btn_contactus", 49}}, {"scrollview_txt", "listview_txt"}},
      {13,
       "Panel_14",
       {{"btn_back", 50}, {"btn_addContact", 123}},
       {"img_feedback", "text_share", "text_number"}},
      {14,
       "Panel_dailyWinner",
       {{"btn_next", 56}, {"btn_share", 57}},
       {"txt_yeterday", "winner", "txt_username", "txt_username_point", "txt_monthlyRank",
        "txt_monthlyRank_depth", "txt_info"}},
      {15,
       "Panel_monthlyWinner",
       {{"btn_next", 59}, {"btn_share", 58}},
       {"txt_yeterday", "winner", "txt_username", "txt_username_point", "txt_monthlyRank",
        "txt_monthlyRank_depth", "txt_info"}},
      {16,
       "Panel_dailyRank",
       {{"btn_next", 60}, {"btn_share", 61}, {"btn_back", -1}},
       {"txt_header", "txt_header_depth", "txt_monthly_rank", "txt_info", "text_info", "ListView_rank"}},
      {17,
       "Panel_monthlyRank",
       {{"btn_next", 64}, {"btn_share", 65}, {"btn_back", -1}},
       {"txt_header", "txt_header_depth", "txt_monthly_rank", "txt_info", "text_info", "ListView_rank"}},
      {18,
       "Panel_17",
       {{"btn_next", 54}, {"btn_share", 55}},
       {"flair", "txt_yeterday", "text_day", "txt_info"}},
      {21,
       "Panel_register",
       {{"btn_submit", 51}, {"btn_info_registration", 52}, {"btn_back", -1}},
       {"img_operator"}},
      {23,
       "Panel_19",
       {{"btn_next", 66}},
       {"score", "txt_username", "img_score1", "img_score2", "img_score3", "img_score4", "text_userid",
        "txt_next", "txt_lastscores", "txt_matchwith", "text_info", "list_luckyWinnerScores"}},
      {24, "Panel_inbox", {{"btn_reload", 117}, {"btn_back", 67}}, {"ListView_messages"}},
      {25,
       "Panel_chat",
       {{"btn_back", 68}, {"btn_send", 69}, {"btn_block", 70}, {"btn_gift", 110}, {"btn_reload", 116}},
       {"txt_receipentName", "TextField_message", "ListView_Chat"}},
      {26,
       "Panel_blockConfirm",
       {{"btn_block", 72}, {"btn_closePopup", 71}},
       {"text_description", "txt_block"}},
      {27, "Panel_WhatsNew", {{"btn_back", 73}}, {"ListView_WhatsNew"}},
      {28,
       "Panel_creategroup",
       {{"btn_create", 75}, {"btn_back", -1}},
       {"TextField_Name", "TextField_gDescr", "txt_validation", "txt_validation_1", "txt_validation_0"}},
      {29,
       "Panel_group",
       {{"btn_search", 81},
        {"btn_back", 79},
        {"btn_create", 74},
        {"btn_add", 82},
        {"btn_left", 83},
        {"btnBase", 84}},
       {"text_search", "ListView_Main"}},
      {30,
       "Panel_joingroup",
       {{"btn_joingroup", 85}, {"btn_exit", 86}},
       {"txt_groupname", "text_description", "text_grouprank", "text_members"}},
      {31,
       "Panel_GroupDetails",
       {{"btn_leaveGroup", 87},
        {"btn_editgroup", 88},
        {"btn_shareWhatsapp", 89},
        {"btn_back", 90},
        {"btn_todayRank", 91},
        {"btn_YesterdayRank", 92}},
       {"ListView_Groupdetails"}},
      {32, "Panel_leaveGroup", {{"btn_leaveGroup", 93}, {"btn_staygroup", 94}}, {}},
      {33,
       "Panel_Editgroup",
       {{"btn_editgroup", 99}, {"btn_leaveGroup", 98}, {"btn_back", 100}},
       {"TextField_Edit"}},
      {34, "Panel_KickUser", {{"btn_leaveGroup", 96}, {"btn_staygroup", 97}}, {}},
      {35, "Panel_groupDeactive", {{"btn_leaveGroup", 101}}, {}},
      {36, "Panel_GroupBoard", {{"btn_back", 102}, {"btn_MyGroup", 103}}, {"ListView_GroupRank"}},
      {37, "Panel_Challenges", {{"btn_back", 104}}, {"ListView_69"}},
      {38,
       "Panel_challangedetails",
       {{"btn_staygroup", 106}, {"btn_close", 105}},
       {"txt_score", "txt_Moves", "txt_boostervalue", "text_star", "text_cost", "text_toWin", "txt_booster"}},
      {39,
       "Panel_challengeResult",
       {{"btn_Retry", 107}, {"btn_Home", 108}, {"btn_claim", 109}},
       {"txt_Myscore", "txt_Targetscore", "txt_Bonus", "text_tarScore", "text_yourScore", "text_ChallBonus",
        "results_win", "results_loose"}},
      {40,
       "Panel_FreeGiftSend",
       {{"btn_send", 111}, {"btn_closePopup", 112}},
       {"txt_header", "text_description", "txt_send"}},
      {41,
       "Panel_BuyGift",
       {{"btn_buy", 113}, {"btn_closePopup", 115}},
       {"img_giftIcon", "txt_header", "text_description", "txt_buy", "text_boosterMultiplier", "text_timer"}},
      {42,
       "Panel_Event_Home",
       {{"btn_back", 119}, {"btn_join_event", 118}, {"btn_enter_event", 121}},
       {"list_description_text", "txt_eventname", "txt_eventname_header", "panel_join", "panel_enter"}},
      {43,
       "Panel_event_startGame",
       {{"btn_back", 120}, {"btn_play_event", 122}, {"btn_refresh_status", 124}},
       {"event_message_text_1", "event_message_text_2", "event_message_text_3", "txt_play"}},
  };
  return cases;
}

// Looks one level down only, so a panel nested inside another widget counts as missing. The first
// child with the name wins, and nullptr means there is none.
Widget* directChild(Widget* parent, const std::string& name) {
  for (Widget* child : parent->getWidgetChildren()) {
    if (child->getName() == name) return child;
  }
  return nullptr;
}

class HubLayoutTest : public testsupport::HubTest, public ::testing::WithParamInterface<const char*> {};

// The raw file shows that the layout has the widgets, the built hub that tags and listeners were
// put on. ASSERT ends the test where a null pointer would be used next; EXPECT lets the remaining
// rows report too.
TEST_P(HubLayoutTest, EveryPanelIsUnderTheRootWithItsWidgetsAndTheBuildTagsItsButtons) {
  useLayout(GetParam());
  // The path is the same for both layouts, so the folder has to be chosen first. The RefPtr holds
  // the tree for the whole test, since inFile points into it.
  engine::RefPtr<Widget> file(
      engine::ui::LayoutReader::getInstance().widgetFromJsonFile("UI/NewUi_1.ExportJson"));
  ASSERT_TRUE(file);
  GameUILayer* hub = makeHub();
  // The loop below walks the table, so it would not notice a hub panel without a row; the count
  // does.
  ASSERT_EQ(hub->PanelList.size(), panelCases().size());
  for (const PanelCase& expected : panelCases()) {
    SCOPED_TRACE(std::string(GetParam()) + " " + expected.name);
    Widget* inFile = directChild(file.get(), expected.name);
    ASSERT_NE(inFile, nullptr);
    EXPECT_EQ(inFile->getSize().width, file->getSize().width);
    for (const char* name : expected.widgets) {
      // The search starts at the panel because names such as btn_back and txt_info repeat from
      // panel to panel, and a search from the root could answer with another panel's widget.
      EXPECT_NE(Widget::seekWidgetByName(inFile, name), nullptr) << name;
    }
    Widget* built = hub->getPanel(expected.id);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->getName(), expected.name);
    for (const Button& button : expected.buttons) {
      Widget* widget = Widget::seekWidgetByName(built, button.name);
      ASSERT_NE(widget, nullptr) << button.name;
      EXPECT_EQ(widget->getTag(), button.tag) << button.name;
      EXPECT_TRUE(widget->hasTouchEventListener()) << button.name;
      // img_user sits among the main panel's buttons since it needs a tag and a listener, but it
      // need not be a Button. It shares tag 0 with btn_userprofile. The std::string makes this
      // compare the text and not two pointers.
      if (std::string(button.name) != "img_user") {
        EXPECT_NE(dynamic_cast<engine::ui::Button*>(widget), nullptr);
      }
    }
  }
  // The registration order of the panels.
  const std::vector<int> order = {0,  1,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                  15, 16, 17, 21, 18, 23, 29, 28, 30, 31, 34, 32, 33, 35,
                                  36, 37, 38, 39, 27, 24, 25, 26, 40, 41, 42, 43};
  std::vector<int> registered;
  // Each panel's tag is its id, so this lists the ids in PanelList order. That order is not
  // numeric: 21 comes between 17 and 18, 29 before 28 and 34 before 32.
  for (Widget* panel : hub->PanelList) registered.push_back(panel->getTag());
  EXPECT_EQ(registered, order);
}

TEST_P(HubLayoutTest, TheBuildRemovesAddsAndHidesWhatTheHubAsks) {
  useLayout(GetParam());
  GameUILayer* hub = makeHub();
  Widget* main = hub->getPanel(0);
  // Asked of the main panel alone: the table above still expects a btn_friend, with tag 5, on
  // panel 6.
  EXPECT_EQ(Widget::seekWidgetByName(main, "btn_friend"), nullptr);
  EXPECT_EQ(getWidgetText(Widget::seekWidgetByName(main, "txt_addfriend")), "Friends");
  EXPECT_EQ(getWidgetText(Widget::seekWidgetByName(main, "txt_num_msg")), "!");
  for (const char* hidden :
       {"clock01", "booster_minute", "booster_hour", "booster_festival", "txt_nextgame_x"}) {
    EXPECT_FALSE(Widget::seekWidgetByName(main, hidden)->isVisible()) << hidden;
  }
  EXPECT_EQ(Widget::seekWidgetByName(main, "popup_profile")->getScale(), 0);
  for (int id : {0, 1}) {
    for (int n = 1; n <= 4; ++n) {
      SCOPED_TRACE("panel " + std::to_string(id) + " booster " + std::to_string(n));
      Widget* button = Widget::seekWidgetByName(hub->getPanel(id), "btn_booster_" + std::to_string(n));
      EXPECT_FALSE(button->isVisible());
      // A cast of nullptr gives nullptr, so the one assertion below covers both a missing star and
      // a widget of another type. Searching from the button keeps the other boosters' stars out.
      auto* star = dynamic_cast<engine::ui::ImageView*>(Widget::seekWidgetByName(button, "img_claim_star"));
      ASSERT_NE(star, nullptr);
      // Half the button's size is its middle, counted from the lower left corner: on a button of
      // 100 by 60 the star sits at (50, 30).
      EXPECT_EQ(star->getPosition(), engine::Vec2(button->getSize().width / 2, button->getSize().height / 2));
      auto* count = dynamic_cast<engine::ui::TextBMFont*>(Widget::seekWidgetByName(star, "txt_claim_count"));
      ASSERT_NE(count, nullptr);
      EXPECT_EQ(count->getStringValue(), "0");
      EXPECT_EQ(count->getFntFile(), "UI/whitesmall/font.fnt");
    }
  }
  for (int id : {16, 17, 21}) {
    Widget* back = Widget::seekWidgetByName(hub->getPanel(id), "btn_back");
    // The whole condition is false only if the button is invisible, disabled and at scale 0 at
    // once; one of them left undone fails the check.
    EXPECT_FALSE(back->isVisible() || back->isEnabled() || back->getScale() != 0) << id;
  }
  for (const char* gone : {"don_not_remove_1", "don_not_remove_2", "don_not_remove_3"}) {
    EXPECT_EQ(Widget::seekWidgetByName(hub->getPanel(23), gone), nullptr);
  }
  EXPECT_EQ(hub->getUILayer()->getWidgetByName("Panel_daily_reward_claim"), nullptr);
  EXPECT_EQ(getWidgetText(Widget::seekWidgetByName(hub->getPanel(16), "txt_header")), "Day Ended");
  EXPECT_EQ(getWidgetText(Widget::seekWidgetByName(hub->getPanel(17), "txt_header_depth")), "Month Ended");
  Widget* invite = Widget::seekWidgetByName(hub->getPanel(6), "txt_invite_friends");
  EXPECT_EQ(getWidgetText(invite), "Is your frnd playing'Scorvia'");
  EXPECT_FLOAT_EQ(invite->getScale(), 0.7f);
  auto* list =
      dynamic_cast<engine::ui::ListView*>(Widget::seekWidgetByName(hub->getPanel(4), "ListView_Panel5"));
  ASSERT_NE(list, nullptr);
  // The gap follows the layout's scale: 25 at factor 1, 12.5 at factor 0.5.
  EXPECT_FLOAT_EQ(list->getItemsMargin(), 25 * StaticLoaders::ScaleFactor);
  EXPECT_TRUE(list->isBounceEnabled());
  // The message bar waits just above the screen.
  ASSERT_NE(hub->NotificationPanel, nullptr);
  // y grows upwards, so a bar placed at its parent's height has its lower edge on the parent's top
  // edge.
  EXPECT_EQ(hub->NotificationPanel->getPosition().y,
            hub->NotificationPanel->getWidgetParent()->getSize().height);
  EXPECT_NE(hub->NotificationHeader, nullptr);
  EXPECT_NE(hub->NotificationDescription2, nullptr);
}

// Covers the test defined further down as well, because googletest pairs tests with values when
// the run is set up, not in file order.
INSTANTIATE_TEST_SUITE_P(BothLayouts, HubLayoutTest, ::testing::Values("hd1", "sd"));

// Nothing a panel shows hangs off the screen: every widget that is drawn lies inside the
// design area once its panel is in place.
TEST_P(HubLayoutTest, NoWidgetOfAPanelHangsOffTheScreen) {
  useLayout(GetParam());
  GameUILayer* hub = makeHub();
  hub->AddLayer(0);
  // The margin below is taken from the height alone and used on all four sides: 960 high allows
  // 9.6, 480 high allows 4.8.
  const engine::Size design = director().getVisibleSize();
  // Breathing buttons swell by 4 percent.
  const float margin = design.height * 0.01f;
  for (Widget* panel : hub->PanelList) {
    hub->ToggleUIPanels(panel->getTag(), true);
    // The panel is switched in with its animation; two seconds let it settle, else widgets still
    // on their way would be measured.
    stepSeconds(2);
    // A copy used as a stack, so popping leaves the panel's own child list alone. The panel itself
    // is not measured, just what is under it.
    std::vector<Widget*> pending = panel->getWidgetChildren();
    while (!pending.empty()) {
      Widget* widget = pending.back();
      pending.pop_back();
      // Skipping a widget also skips what is below it, as its children are not pushed.
      if (!Widget::isShownOnScreen(widget)) continue;
      // World coordinates, so boxes at any depth can be held against the design area. With a
      // margin of 9.6, a left edge at -9 passes and one at -10 fails.
      const engine::Rect box = widget->getWorldRect();
      EXPECT_TRUE(box.getMinX() >= -margin && box.getMinY() >= -margin &&
                  box.getMaxX() <= design.width + margin && box.getMaxY() <= design.height + margin)
          << GetParam() << " " << panel->getName() << "/" << widget->getName();
      // A scroll view is measured itself, but its content may run past the screen because it is
      // scrolled into view, so the walk stops there.
      if (!dynamic_cast<engine::ui::ScrollView*>(widget)) {
        for (Widget* child : widget->getWidgetChildren()) pending.push_back(child);
      }
    }
  }
}

}  // namespace
