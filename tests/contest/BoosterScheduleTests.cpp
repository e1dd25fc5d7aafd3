/*
 * Gives the contest layer day records as JSON at a chosen time and checks which boosters run and
 * what the banner, the upcoming list and the buttons show. record() and schedule() build the text,
 * and hubFixture() builds the widgets that the layer finds by name. The clock has to be set before
 * the schedule is handed over, because the running boosters are worked out at that moment; the
 * banner is built after that. The second half works on the personal boosters, whose own time,
 * pending count and rank range decide how their buttons look.
 */
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "ContestRulesFixture.h"
#include "contest/ScheduleRecord.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TouchGroup.h"
#include "kit/GameNodes.h"

namespace {

using testsupport::ContestRulesTest;
using Fields = std::map<std::string, std::string>;  // member name -> JSON value

// A day record: minute booster at 10:00 for 30 minutes (200 %), hour booster at 10:00 for
// 60 minutes (300 %), no festival; `changes` replaces or adds members ("" drops one).
std::string record(const std::string& date, const Fields& changes = {}) {
  // The values are finished JSON, so a string brings its own quotes and a number has none. This
  // lets a test give a member the wrong type, such as "ten" for an hour.
  Fields fields{{"Date", "\"" + date + "\""},
                {"MinuteBoosterStartingTime", "10"},
                {"MinuteBoosterMinutes", "30"},
                {"MinuteBoosterScoreX", "200"},
                {"MinuteBoosterText", "\"Minute Madness\""},
                {"HourBoosterStartingTime", "10"},
                {"HourBoosterMinutes", "60"},
                {"HourBoosterScoreX", "300"},
                {"HourBoosterText", "\"Happy Hour\""},
                {"FestivalTrue", "\"No\""},
                {"FestivalScoreX", "500"},
                {"FestivalText", "\"Holi\""}};
  // As an empty value drops the member, an empty JSON string would have to be passed as a pair of
  // quotes.
  for (const auto& [name, value] : changes) {
    if (value.empty()) {
      fields.erase(name);
    } else {
      fields[name] = value;
    }
  }
  std::string text = "{";
  // The map yields the members sorted by name, not in the order written above. The text is longer
  // than its opening brace from the second member on, which is when a comma is due.
  for (const auto& [name, value] : fields)
    text += (text.size() > 1 ? "," : "") + ("\"" + name + "\":" + value);
  return text + "}";
}

std::string schedule(const std::vector<std::string>& records) {
  std::string text = "{\"SCORVIA_SCHEDULES\":[";
  for (size_t i = 0; i < records.size(); ++i) text += (i ? "," : "") + records[i];
  return text + "]}";
}

// A booster button with its caption, timer and count bubble.
std::string boosterButton(int number) {
  // The button starts hidden, so one that is visible in a test was shown by the layer.
  return R"({"kind":"Button","name":"btn_booster_)" + std::to_string(number) +
         R"(","visible":false,"children":[
            {"kind":"Label","name":"txt_booster_multiplier"},
            {"kind":"Label","name":"txt_booster_time"},
            {"kind":"ImageView","name":"img_claim_star","children":[{"kind":"Label","name":"txt_claim_count"}]}]})";
}

std::string boosterButtons() {
  std::string text;
  // The widget names count from 1 to 4, while the boosters behind them have the indexes 0 to 3.
  for (int i = 1; i <= 4; ++i) {
    // Each piece begins with a comma, so the result can only be placed after another child in a
    // JSON list.
    text += "," + boosterButton(i);
    text += R"(,{"kind":"ImageView","name":"img_booster_glow_)" + std::to_string(i) + R"(","visible":false})";
  }
  return text;
}

// The hub's booster widgets, laid out as the hub's layouts name them.
std::string hubFixture() {
  // Panel_1 and Panel_2 hold booster buttons with the same names, so a search has to begin at a
  // panel and not at the root. Panel_2 starts hidden, as the main panel is the one on show.
  return R"({"format":"scorvia-ui","version":1,"root":{"kind":"Panel","name":"root","children":[
    {"kind":"Panel","name":"Panel_1","children":[
      {"kind":"ImageView","name":"img_game_timer"},
      {"kind":"ImageView","name":"booster_minute"},
      {"kind":"ImageView","name":"booster_hour"},
      {"kind":"ImageView","name":"booster_festival"},
      {"kind":"Label","name":"txt_nextgame_x"},
      {"kind":"Label","name":"txt_festival_x"},
      {"kind":"Label","name":"txt_nextgame"},
      {"kind":"Label","name":"text_bonus"},
      {"kind":"Label","name":"txt_timer_counter"})" +
         boosterButtons() + R"(]},
    {"kind":"Panel","name":"Panel_2","visible":false,"children":[{"kind":"Label","name":"txt_info_0"})" +
         boosterButtons() + R"(]},
    {"kind":"Panel","name":"Panel_10","children":[{"kind":"ListView","name":"ListView_Schedule","size":[450,600]}]},
    {"kind":"Panel","name":"Panel_chat","children":[{"kind":"ImageView","name":"giftbox"}]},
    {"kind":"Panel","name":"Panel_BuyGift","children":[
      {"kind":"Label","name":"text_timer"},{"kind":"Label","name":"txt_buy","text":"Buy"}]}]}})";
}

class BoosterScheduleTest : public ContestRulesTest {
 protected:
  void SetUp() override {
    // Must come first: the widgets built below are added to the layer, which this method does not
    // create itself.
    ContestRulesTest::SetUp();
    engine::ui::Widget* root =
        engine::ui::LayoutReader::getInstance().widgetFromJsonText(hubFixture(), "hub");
    // A slip in the JSON above would otherwise appear as a null panel in the tests, far from its
    // cause; here the reader's own error is printed.
    ASSERT_NE(root, nullptr) << engine::ui::LayoutReader::getInstance().getLastError();
    engine::ui::TouchGroup* group = engine::ui::TouchGroup::create();
    group->addWidget(root);
    layer->addChild(group);
  }

  engine::ui::Widget* panel(const std::string& name) { return layer->getHubPanel(name); }
  engine::ui::Widget* mainWidget(const std::string& name) {
    return engine::ui::Widget::seekWidgetByName(panel("Panel_1"), name);
  }
  std::string mainText(const std::string& name) { return getWidgetText(mainWidget(name)); }
  bool mainShown(const std::string& name) { return mainWidget(name)->isVisible(); }
  engine::ui::ListView* list() {
    return dynamic_cast<engine::ui::ListView*>(
        engine::ui::Widget::seekWidgetByName(panel("Panel_10"), "ListView_Schedule"));
  }
  // Icon, caption, score text and time text of every upcoming row.
  std::vector<std::vector<std::string>> rows() {
    std::vector<std::vector<std::string>> result;
    for (engine::ui::Widget* row : list()->getItems()) {
      auto* icon =
          dynamic_cast<engine::ui::ImageView*>(engine::ui::Widget::seekWidgetByName(row, "img_icon"));
      const auto text = [row](const char* name) {
        return getWidgetText(engine::ui::Widget::seekWidgetByName(row, name));
      };
      // A missing icon gives an empty name, so it shows up as a difference in the compared rows.
      result.push_back(
          {icon ? icon->getImageName() : "", text("txt_caption"), text("txt_score"), text("txt_time")});
    }
    return result;
  }
  std::vector<int> activeTypes() {
    std::vector<int> types;
    for (engine::Ref* item : *layer->ActiveBoosterList) {
      // -1 is none of the types used here, which are 0 for minute, 1 for hour and 2 for festival.
      int type = -1;
      GameUILayer::readBoosterEntryInteger(*dynamic_cast<engine::Dictionary*>(item), "BoosterType", type);
      types.push_back(type);
    }
    return types;
  }
  // The schedule at a moment, then the banner built for the main panel.
  void scheduleAt(const std::string& moment, const std::string& json, bool rebuildList = false) {
    // The order matters: the schedule is judged by the current time, and the banner shows what
    // that judgement found.
    setContestClock(moment);
    layer->updateGameSchedules(json, rebuildList);
    layer->updateBoosterGUIForMainPanel();
  }
  // Whether a second of frames moves the banner's countdown.
  bool countdownTicks() {
    // True for a fall of exactly one, so a countdown that stands still or is moved twice in a
    // second gives false. The call also moves the clock on, so checks about the moment itself
    // belong before it.
    const double before = layer->BoosterCountdown;
    stepSeconds(1);
    return layer->BoosterCountdown == before - 1;
  }
};

TEST(TimeTextTest, TimeStampShowsTheLargestUnitsOfACountdown) {
  // The same text can stand for different units: 61 s is "01:01" in minutes and seconds, while a
  // day and 3660 s ends in "01:01" for hours and minutes. From a day upwards the seconds are
  // dropped, so 86459 s is just "01 Day". Fractions are cut off, and negative or absurdly large
  // values give "00".
  const std::pair<double, const char*> cases[] = {
      {0, "00"},
      {59, "59"},
      {59.9, "59"},
      {61, "01:01"},
      {3600, "01:00:00"},
      {3661, "01:01:01"},
      {86400, "01 Day"},
      {86400 + 3660, "01 Day 01:01"},
      {86400 + 59, "01 Day"},
      {2 * 86400, "02 Days"},
      {40 * 86400 + 60, "40 Days 00:01"},
      {-1, "00"},
      {-86400 * 3, "00"},
      {1e300, "00"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(getTimeStamp(seconds), text) << seconds;
}

TEST(TimeTextTest, TimeDifferenceReadsLocalTimesAcrossDayAndMonthEnds) {
  // Fixes the time zone, so that the result does not depend on the machine that runs the test.
  engine::Clock::getInstance().setFixedUtcOffset(testsupport::kIndiaOffsetSeconds);
  struct Case {
    const char* a;
    const char* b;
    double seconds;
  };
  // The result is the first time minus the second, so 09:00 against 10:30 is -5400. In 2028 the
  // way from 28 February to 1 March passes the 29th, which makes two days.
  const Case cases[] = {
      {"2026-03-10 10:00:00", "2026-03-10 10:00:00", 0},
      {"2026-03-10 10:00:00", "2026-03-10 09:59:59", 1},
      {"2026-03-10 09:00:00", "2026-03-10 10:30:00", -5400},
      {"2026-02-01 00:00:00", "2026-01-31 23:59:00", 60},
      {"2027-01-01 00:00:10", "2026-12-31 23:59:50", 20},
      {"2028-03-01 00:00:00", "2028-02-28 00:00:00", 2 * 86400},  // a leap year
      {"2026-01-31 23:75:00", "2026-02-01 00:00:00", 900},        // minute 75 is 00:15 next day
      {"", "", 0},
      {"2026-03-10", "2026-03-10 00:00:00", 0},  // missing fields count as 0
  };
  for (const Case& c : cases) EXPECT_EQ(findTimeDifference(c.a, c.b), c.seconds) << c.a << " - " << c.b;
}

TEST_F(BoosterScheduleTest, MomentsAroundAScheduleGiveTheActiveBoosterAndTheBannerText) {
  // The default record: minute booster from 10:00 to 10:30 and hour booster from 10:00 to 11:00,
  // both on the same day.
  const std::string json = schedule({record("2026-03-10")});
  struct Case {
    const char* moment;
    std::vector<int> active;
    const char* status;
    const char* times;
    const char* caption;
    double countdown;
  };
  // While both boosters of a record are in their time, the minute booster alone is active, and the
  // hour booster takes over at 10:30:01 with 1799 s left until 11:00. The second in which a
  // booster ends still belongs to it, with a countdown of 0. With nothing running, the banner
  // counts to the next start: from 23:00 to 10:00 is 11 hours.
  const Case cases[] = {
      // Both start together: the minute booster is not sooner, so the hour booster is next.
      {"2026-03-10 09:59:59", {}, "Starts in: ", "3x", "Happy Hour", 1},
      {"2026-03-10 10:00:00", {0}, "Ends In: ", "2x", "Minute Madness", 1800},
      {"2026-03-10 10:10:00", {0}, "Ends In: ", "2x", "Minute Madness", 1200},
      {"2026-03-10 10:30:00", {0}, "Ends In: ", "2x", "Minute Madness", 0},
      {"2026-03-10 10:30:01", {1}, "Ends In: ", "3x", "Happy Hour", 1799},
      {"2026-03-10 10:45:00", {1}, "Ends In: ", "3x", "Happy Hour", 900},
      {"2026-03-10 11:00:00", {1}, "Ends In: ", "3x", "Happy Hour", 0},
      {"2026-03-10 11:00:01", {}, "", nullptr, nullptr, 0},
      {"2026-03-09 23:00:00", {}, "Starts in: ", "3x", "Happy Hour", 11 * 3600},
  };
  for (const Case& c : cases) {
    scheduleAt(c.moment, json);
    EXPECT_EQ(activeTypes(), c.active) << c.moment;
    // The flags must agree with the list: for this single record one flag at most is set.
    EXPECT_EQ(layer->MinuteBoosterActive, c.active == std::vector<int>{0}) << c.moment;
    EXPECT_EQ(layer->HourBoosterActive, c.active == std::vector<int>{1}) << c.moment;
    EXPECT_EQ(mainText("txt_nextgame"), c.status) << c.moment;
    EXPECT_EQ(layer->BoosterCountdown, c.countdown) << c.moment;
    EXPECT_EQ(mainShown("txt_nextgame_x"), c.times != nullptr) << c.moment;
    // A null multiplier marks the row in which nothing runs or lies ahead, so there is no banner
    // to compare.
    if (!c.times) {
      EXPECT_FALSE(mainShown("booster_minute") || mainShown("booster_hour")) << c.moment;
      EXPECT_FALSE(countdownTicks()) << "no countdown runs at " << c.moment;
      continue;
    }
    const bool minute = std::string(c.caption) == "Minute Madness";
    EXPECT_EQ(mainShown("booster_minute"), minute) << c.moment;
    EXPECT_EQ(mainShown("booster_hour"), !minute) << c.moment;
    EXPECT_EQ(mainText("txt_nextgame_x"), c.times) << c.moment;
    EXPECT_EQ(mainText("text_bonus"), c.caption) << c.moment;
    auto* banner = dynamic_cast<engine::ui::ImageView*>(mainWidget("img_game_timer"));
    EXPECT_EQ(banner->getImageName(), c.active.empty() ? "popup01.png" : "popup01_red.png") << c.moment;
    // Lets a second pass, so the checks for the moment itself stand above, and the text below is
    // for one second less: 1800 becomes "29:59". With a countdown of 0 the value goes on to -1,
    // and the text stays "00".
    EXPECT_TRUE(countdownTicks()) << c.moment;
    EXPECT_EQ(mainText("txt_timer_counter"), getTimeStamp(c.countdown - 1)) << c.moment;
  }
}

TEST_F(BoosterScheduleTest, ABoosterBelongsToItsOwnDateAcrossMidnightAndAMonthEnd) {
  // Starting at 23:00 and lasting 75 minutes, the minute booster ends at 00:15 on the first day of
  // the next month.
  const std::string json =
      schedule({record("2026-01-31", {{"MinuteBoosterStartingTime", "23"}, {"MinuteBoosterMinutes", "75"}}),
                record("2026-02-01")});
  scheduleAt("2026-01-31 23:50:00", json);
  EXPECT_EQ(activeTypes(), std::vector<int>{0});
  EXPECT_EQ(mainText("txt_nextgame"), "Ends In: ");
  EXPECT_EQ(layer->BoosterCountdown, 25 * 60) << "until 23:75, that is 00:15";
  // The end text "23:75:00" sorts before "23:59:59", but the booster runs to its moment.
  scheduleAt("2026-01-31 23:59:59", json);
  EXPECT_EQ(activeTypes(), std::vector<int>{0});
  // From 23:59:59 to 00:15:00 is one second to midnight and then fifteen minutes, 901 s in all.
  EXPECT_EQ(layer->BoosterCountdown, 15 * 60 + 1);

  // Past midnight the record of the 31st is no longer today's, though its end text lies ahead.
  scheduleAt("2026-02-01 00:05:00", json);
  EXPECT_TRUE(activeTypes().empty());
  EXPECT_EQ(mainText("txt_nextgame"), "Starts in: ");
  EXPECT_EQ(mainText("text_bonus"), "Happy Hour");
  // The record of 1 February has both boosters at 10:00, and from 00:05 that is 9 hours and 55
  // minutes.
  EXPECT_EQ(layer->BoosterCountdown, 9 * 3600 + 55 * 60);
  stepSeconds(1);
  EXPECT_EQ(mainText("txt_timer_counter"), "09:54:59");
}

TEST_F(BoosterScheduleTest, TheScheduleIsCheckedEveryFourSeconds) {
  // Two seconds before the hour booster's last one, so that its end falls between two checks.
  setContestClock("2026-03-10 10:59:58");
  layer->checkGameSchedules(0);
  EXPECT_TRUE(activeTypes().empty()) << "no schedule has arrived";
  layer->updateGameSchedules(schedule({record("2026-03-10")}), false);
  // Handing over the schedule judges it at once, without waiting for the timer.
  EXPECT_EQ(activeTypes(), std::vector<int>{1});
  // The layer's timers run from here: the clock moves a second a tick, the check every 4 s.
  stepSeconds(3);
  EXPECT_EQ(activeTypes(), std::vector<int>{1}) << "11:00:01, but not checked yet";
  // The fourth second brings the check at 11:00:02. Until then the booster stays active, although
  // its time ran out after 11:00:00.
  stepSeconds(1);
  EXPECT_TRUE(activeTypes().empty());
  EXPECT_FALSE(layer->HourBoosterActive);
}

TEST_F(BoosterScheduleTest, RecordsOfOneDateAllRunAndTheirMultipliersAdd) {
  // One booster comes from each record. The first gives its minute booster; the second has its own
  // at 15:00, so its hour booster with 100 % runs instead.
  const std::string json =
      schedule({record("2026-03-10"),
                record("2026-03-10", {{"MinuteBoosterStartingTime", "15"}, {"HourBoosterScoreX", "100"}})});
  setContestClock("2026-03-10 10:10:00");
  layer->updateGameSchedules(json, false);
  EXPECT_EQ(activeTypes(), (std::vector<int>{0, 1}));
  EXPECT_TRUE(layer->MinuteBoosterActive && layer->HourBoosterActive);
  // The percentages are added to the score and not multiplied with each other: 1000, plus 200 %
  // and 100 % of it, is 4000.
  EXPECT_EQ(layer->getProjectedScore(1000), 1000.0f + 2000.0f + 1000.0f);
}

TEST_F(BoosterScheduleTest, FestivalDaysRunAllDayAndAreListedUntilTheyPass) {
  const Fields festival{{"FestivalTrue", "\"Yes\""}};
  // The festival mark has to be "Yes" exactly. The record of the 13th says "yes", and so adds no
  // festival row to the list below.
  const std::string json = schedule({record("2026-03-10", festival), record("2026-03-12", festival),
                                     record("2026-03-13", {{"FestivalTrue", "\"yes\""}})});
  // In the last second of the day the minute and hour boosters are long over, which leaves the
  // festival alone.
  scheduleAt("2026-03-10 23:59:59", json, true);
  ASSERT_EQ(activeTypes(), std::vector<int>{2});
  auto* entry = dynamic_cast<engine::Dictionary*>(layer->ActiveBoosterList->objectAtIndex(0));
  // Start and end are plain dates without a time, which is how a booster for the whole day is
  // written.
  EXPECT_EQ(entry->stringForKey("BoosterStartTime"), "2026-03-10");
  EXPECT_EQ(entry->stringForKey("BoosterEndTime"), "2026-03-10");
  // The active entry has a fixed text, while the list row below takes the record's own.
  EXPECT_EQ(entry->stringForKey("BoosterText"), "Festival Booster");
  EXPECT_TRUE(layer->FestivalBoosterActive);
  // A festival of 500 % adds five times the score to the score itself: 100 + 500.
  EXPECT_EQ(layer->getProjectedScore(100), 600.0f);
  EXPECT_TRUE(mainShown("booster_festival"));
  EXPECT_EQ(mainText("txt_festival_x"), "5x");
  // Today's festival is still listed because its day is not over. On a later day the minute and
  // hour rows come before the festival row.
  const std::vector<std::vector<std::string>> expected{
      {"clock_festival.png", "Holi", "5x to Score", "2026-03-10"},
      {"clock_minute.png", "Minute Madness", "2x to Score", "2026-03-12 10:00:00"},
      {"clock_hour.png", "Happy Hour", "3x to Score", "2026-03-12 10:00:00"},
      {"clock_festival.png", "Holi", "5x to Score", "2026-03-12"},
      {"clock_minute.png", "Minute Madness", "2x to Score", "2026-03-13 10:00:00"},
      {"clock_hour.png", "Happy Hour", "3x to Score", "2026-03-13 10:00:00"},
  };
  EXPECT_EQ(rows(), expected);
}

TEST_F(BoosterScheduleTest, UpcomingListShowsTheEarlierBoosterFirstAndTwoOfEachKind) {
  // Here the hour booster at 12:00 comes before the minute booster at 18:00, the reverse of the
  // usual row order.
  const Fields lateMinute{{"MinuteBoosterStartingTime", "18"}, {"HourBoosterStartingTime", "12"}};
  const std::string json = schedule(
      {record("2026-03-09"), record("2026-03-11", lateMinute), record("2026-03-12"), record("2026-03-13")});
  scheduleAt("2026-03-10 12:00:00", json, true);
  // The 9th has passed, and the 11th and 12th already fill the two places of each kind, so the
  // 13th is left out. On the 12th both start at 10:00, and then the minute booster goes first.
  const std::vector<std::vector<std::string>> expected{
      {"clock_hour.png", "Happy Hour", "3x to Score", "2026-03-11 12:00:00"},
      {"clock_minute.png", "Minute Madness", "2x to Score", "2026-03-11 18:00:00"},
      {"clock_minute.png", "Minute Madness", "2x to Score", "2026-03-12 10:00:00"},
      {"clock_hour.png", "Happy Hour", "3x to Score", "2026-03-12 10:00:00"},
  };
  EXPECT_EQ(rows(), expected);
  // The banner counts to the first booster ahead: the hour booster at 12:00 tomorrow.
  EXPECT_EQ(mainText("text_bonus"), "Happy Hour");
  // From noon on the 10th to noon on the 11th.
  EXPECT_EQ(layer->BoosterCountdown, 86400);

  // A running booster is listed with its start, before the days to come.
  scheduleAt("2026-03-12 10:05:00", json, true);
  // While the minute booster of the 12th runs, the hour booster of that day is not listed, though
  // it began at the same time. This leaves one hour row, for the 13th.
  const std::vector<std::vector<std::string>> running{
      {"clock_minute.png", "Minute Madness", "2x to Score", "2026-03-12 10:00:00"},
      {"clock_minute.png", "Minute Madness", "2x to Score", "2026-03-13 10:00:00"},
      {"clock_hour.png", "Happy Hour", "3x to Score", "2026-03-13 10:00:00"},
  };
  EXPECT_EQ(rows(), running);
}

TEST_F(BoosterScheduleTest, WithoutClippingTheListStartsWithASpacerRow) {
  // The list asks this static flag while it is built, so it has to be set before scheduleAt().
  PlatformManager::m_tIsStencilCapable = false;
  scheduleAt("2026-03-10 09:00:00", schedule({record("2026-03-10")}), true);
  // The spacer and the two boosters of the day.
  ASSERT_EQ(list()->getItemCount(), 3);
  // As wide as the list of 450 in the fixture, and without an icon, which tells it apart from a
  // booster row.
  EXPECT_EQ(list()->getItem(0)->getSize(), engine::Size(450, 20));
  EXPECT_EQ(engine::ui::Widget::seekWidgetByName(list()->getItem(0), "img_icon"), nullptr);
}

TEST_F(BoosterScheduleTest, AScheduleOfYesterdayListsNothingAndLeavesTheBannerEmpty) {
  scheduleAt("2026-03-10 09:00:00", schedule({record("2026-03-09")}), true);
  EXPECT_TRUE(activeTypes().empty());
  EXPECT_TRUE(rows().empty());
  EXPECT_EQ(mainText("txt_nextgame"), "");
  // The default widgets of the fixture are visible, so the banner's parts must have been hidden by
  // the update.
  EXPECT_FALSE(mainShown("txt_nextgame_x") || mainShown("booster_minute") || mainShown("booster_hour"));
  EXPECT_FALSE(countdownTicks());
}

TEST_F(BoosterScheduleTest, MalformedScheduleTextGivesNoScheduleAndNoCrash) {
  const std::string today = "2026-03-10";
  const std::string truncated = schedule({record(today)});
  // The first seven texts fail as a whole; the others hold one record with a single bad member.
  // One bad member drops the complete record: with an hour score of 1e40 the minute booster, which
  // is sound in itself, does not run either. Hour 24 and a date with a time behind it are refused
  // too.
  const std::vector<std::string> texts = {
      "",
      "{",
      "[]",
      "{\"SCORVIA_SCHEDULES\":{}}",
      "{\"SCORVIA_SCHEDULES\":[\"x\",null,7]}",
      truncated.substr(0, truncated.size() / 2),
      truncated.substr(0, truncated.size() - 2),
      schedule({record(today, {{"MinuteBoosterStartingTime", "\"ten\""}})}),
      schedule({record(today, {{"HourBoosterStartingTime", "\"10\""}})}),
      schedule({record(today, {{"MinuteBoosterMinutes", "99999999999"}})}),
      schedule({record(today, {{"HourBoosterScoreX", "1e40"}})}),
      schedule({record(today, {{"MinuteBoosterStartingTime", "2147483647"}})}),
      schedule({record(today, {{"HourBoosterStartingTime", "24"}})}),
      schedule({record(today, {{"MinuteBoosterMinutes", "-30"}})}),
      schedule({record(today, {{"MinuteBoosterScoreX", ""}})}),
      schedule({record(today, {{"Date", "\"2026-13-10\""}})}),
      schedule({record(today, {{"Date", "\"tomorrow\""}})}),
      schedule({record(today, {{"Date", "20260310"}})}),
      schedule({record(today, {{"Date", "\"2026-03-10 10:00:00\""}})}),
  };
  for (const std::string& text : texts) {
    // At 10:10 the unchanged record would have its minute booster running, so an empty list is due
    // to the bad text and not to the hour.
    scheduleAt("2026-03-10 10:10:00", text, true);
    EXPECT_TRUE(activeTypes().empty()) << text;
    EXPECT_FALSE(layer->MinuteBoosterActive || layer->HourBoosterActive || layer->FestivalBoosterActive)
        << text;
    EXPECT_TRUE(rows().empty()) << text;
    EXPECT_EQ(mainText("txt_nextgame"), "") << text;
    // The text is kept as it came, even when nothing could be read from it.
    EXPECT_EQ(layer->getGameSchedules(), text);
  }
  // The same record well formed runs.
  scheduleAt("2026-03-10 10:10:00", schedule({record(today)}), true);
  EXPECT_EQ(activeTypes(), std::vector<int>{0});
}

}  // namespace

// ---- personal booster buttons, booster start and the gift timer ----

namespace {

// What a booster button shows; "hidden" when the button is not visible.
struct ButtonLook {
  // Every field starts as for a hidden button, so an unfilled ButtonLook equals kHidden.
  bool shown = false;
  bool pressable = false;
  std::string caption;
  std::string image;
  std::string count;  // empty: no count bubble
  std::string timer;  // empty: no timer
  bool operator==(const ButtonLook& o) const {
    return shown == o.shown && pressable == o.pressable && caption == o.caption && image == o.image &&
           count == o.count && timer == o.timer;
  }
};

// Used by the test library to print both sides of a failed comparison in words.
std::ostream& operator<<(std::ostream& out, const ButtonLook& look) {
  if (!look.shown) return out << "hidden";
  return out << (look.pressable ? "pressable " : "inactive ") << "caption=" << look.caption
             << " image=" << look.image << " count=" << look.count << " timer=" << look.timer;
}

const ButtonLook kHidden{};
// No caption or image is expected here, because lookOf() reads those from a pressable button only.
ButtonLook running(const std::string& timer) { return {true, false, "", "", "", timer}; }
// The number in the bubble is the booster's pending amount.
ButtonLook claim(int count) {
  return {true, true, "Claim", "btn_free_booster_blue.png", std::to_string(count), ""};
}
ButtonLook offer(const std::string& caption, const std::string& image) {
  return {true, true, caption, image, "", ""};
}

class BoosterButtonTest : public BoosterScheduleTest {
 protected:
  // Takes the booster's index from 0 and adds one for the widget names, so index 0 reads
  // btn_booster_1.
  ButtonLook lookOf(const std::string& panelName, int index) {
    auto* button = dynamic_cast<engine::ui::Button*>(
        engine::ui::Widget::seekWidgetByName(panel(panelName), "btn_booster_" + std::to_string(index + 1)));
    ButtonLook look;
    engine::ui::Widget* glow = engine::ui::Widget::seekWidgetByName(
        panel(panelName), "img_booster_glow_" + std::to_string(index + 1));
    EXPECT_EQ(glow->isVisible(), button->isVisible()) << "the glow goes with its button";
    // Returns before anything is filled in, so old texts left on a hidden button do not matter.
    if (!button->isVisible()) return look;
    const auto child = [button](const char* name) {
      return engine::ui::Widget::seekWidgetByName(button, name);
    };
    look.shown = true;
    look.pressable = button->isActive();
    // What an inactive button says or shows is left out of the comparison, since running() expects
    // nothing there.
    if (look.pressable) {
      look.caption = getWidgetText(child("txt_booster_multiplier"));
      look.image = button->getNormalImage();
    }
    if (child("img_claim_star")->isVisible()) look.count = getWidgetText(child("txt_claim_count"));
    if (child("txt_booster_time")->isVisible()) look.timer = getWidgetText(child("txt_booster_time"));
    return look;
  }
  void setBooster(int index, bool enabled, int pending, double remaining) {
    booster(index).setEnabled(enabled);
    booster(index).setPendingAmount(pending);
    booster(index).setRemainingTime(remaining);
    // The description is what an offer shows as its caption, so index 2 is expected as "Offer 2".
    // Name, maximum time and rank range are not touched.
    booster(index).setDescription("Offer " + std::to_string(index));
  }
};

TEST_F(BoosterButtonTest, LuckBoosterButtonRunsOffersOrClaims) {
  struct Case {
    bool enabled;
    int pending;
    double remaining;
    ButtonLook look;
  };
  // Remaining time is looked at first: with 125 s left the button shows the timer, although two
  // claims wait, and a disabled luck booster runs on too. With no time left it must be enabled;
  // then pending claims go before the offer.
  const Case cases[] = {
      {true, 2, 125, running("02:05")}, {false, 0, 59, running("59")},
      {true, 2, 0, claim(2)},           {true, 0, 0, offer("Offer 0", "btn_free_booster_blue.png")},
      {false, 3, 0, kHidden},
  };
  for (const Case& c : cases) {
    setBooster(0, c.enabled, c.pending, c.remaining);
    // Refreshes the buttons directly, with no frames run in between, so the timer shows the time
    // just set: 125 s is "02:05".
    layer->boosterScheduler(0);
    EXPECT_EQ(lookOf("Panel_1", 0), c.look) << c.pending << " pending, " << c.remaining << " s left";
  }
}

TEST_F(BoosterButtonTest, SuperBoosterButtonsShowTheRunningOneOrTheirOffers) {
  struct Booster {
    bool enabled;
    int pending;
    double remaining;
    int rankMin, rankMax;
  };
  struct Case {
    const char* what;
    float usedCount;
    Booster boosters[3];
    ButtonLook looks[3];
  };
  // A claim does not depend on the rank: its range is 0 to 0, and it is still shown for rank 5.
  const Booster claimable{true, 2, 0, 0, 0};
  // Without a claim the rank decides about the offer. Rank 5, set below, lies within 1 to 10 and
  // outside 20 to 30.
  const Booster inRank{true, 0, 0, 1, 10};
  const Booster outOfRank{true, 0, 0, 20, 30};
  // A luck booster must have been used before these buttons appear at all. "Highest" means the
  // booster's number and not its time: booster 3 with 30 s wins over booster 2 with 61 s and hides
  // the claim of booster 1. Unlike the luck booster, a disabled one with time left counts as not
  // running.
  const Case cases[] = {
      {"no luck booster used yet", 0, {claimable, inRank, claimable}, {kHidden, kHidden, kHidden}},
      {"offers",
       1,
       {claimable, inRank, outOfRank},
       {claim(2), offer("Offer 2", "btn_free_booster_1.png"), kHidden}},
      {"the highest running one is shown alone",
       1,
       {claimable, {true, 0, 61, 1, 10}, {true, 0, 30, 1, 10}},
       {kHidden, kHidden, running("30")}},
      {"a disabled booster neither runs nor shows",
       1,
       {claimable, {false, 0, 61, 1, 10}, inRank},
       {claim(2), kHidden, offer("Offer 3", "btn_free_booster_1.png")}},
  };
  layer->setDailyRank(5);
  for (const Case& c : cases) {
    layer->setFreeBoosterUsedCount(c.usedCount);
    for (int k = 1; k <= 3; ++k) {
      const Booster& b = c.boosters[k - 1];
      // Written anew for each row, because the boosters keep the values of the row before.
      setBooster(k, b.enabled, b.pending, b.remaining);
      booster(k).setUnlockRankMin(b.rankMin);
      booster(k).setUnlockRankMax(b.rankMax);
    }
    layer->boosterScheduler(0);
    for (int k = 1; k <= 3; ++k)
      EXPECT_EQ(lookOf("Panel_1", k), c.looks[k - 1]) << c.what << ", booster " << k;
  }
}

TEST_F(BoosterButtonTest, ButtonsOfTheStartPanelFollowWhileTheMainPanelIsAway) {
  setBooster(0, true, 1, 0);
  layer->BoosterCountdown = 10;
  panel("Panel_1")->setVisible(false);
  panel("Panel_2")->setVisible(true);
  layer->boosterScheduler(0);
  // The countdown itself goes on while the main panel is away; its text is not updated.
  EXPECT_EQ(layer->BoosterCountdown, 9);
  EXPECT_EQ(lookOf("Panel_2", 0), claim(1));
  EXPECT_EQ(lookOf("Panel_1", 0), kHidden);
  EXPECT_EQ(mainText("txt_timer_counter"), "") << "the banner's time shows only on the main panel";

  panel("Panel_2")->setVisible(false);
  // With no claim waiting, a refreshed button would change to an offer, so the old claim below
  // shows that it was left alone.
  setBooster(0, true, 0, 0);
  layer->boosterScheduler(0);
  EXPECT_EQ(lookOf("Panel_2", 0), claim(1)) << "no panel on show: nothing changes";
}

TEST_F(BoosterButtonTest, ABoosterStartsASecondAfterItsButtonAndRunsMaxTimeMore) {
  setContestClock("2026-03-10 10:00:00");
  setBooster(0, true, 2, 0);
  booster(0).setMaxTime(900);
  layer->setFreeBoosterUsedCount(0);
  // Takes the claim now and leaves the start itself to a timer of one second.
  layer->activateBooster(0);
  EXPECT_EQ(booster(0).getPendingAmount(), 1) << "the claim is taken at once";
  // At 60 frames a second this stops one frame short of the second, and the two frames after it
  // pass the mark.
  step(59);
  EXPECT_EQ(booster(0).getRemainingTime(), 0) << "not yet started";
  EXPECT_TRUE(popup_.shown.empty());
  step(2);
  // A lower bound below 900, as a little of the time may already have run off in these frames.
  EXPECT_GT(booster(0).getRemainingTime(), 898);
  EXPECT_EQ(layer->getFreeBoosterUsedCount(), 1);
  ASSERT_EQ(popup_.shown.size(), 1u);
  EXPECT_EQ(popup_.shown[0].title, "Hurray!");
  EXPECT_EQ(popup_.shown[0].text, "You have received a Luck Score Booster");
  EXPECT_EQ(popup_.shown[0].button, ":)");
  EXPECT_EQ(popup_.shown[0].kind, 0);

  // Starting a running booster extends it from now.
  setContestClock("2026-03-10 10:05:00");
  booster(0).setRemainingTime(600);
  layer->startBooster(0);
  EXPECT_EQ(booster(0).getStartTime(), static_cast<double>(layer->getGameEntryTimer()));
  // The maximum time is added to what is left and does not replace it: 600 + 900.
  EXPECT_EQ(booster(0).getRemainingTime(), 1500);
  EXPECT_EQ(layer->getFreeBoosterUsedCount(), 2);

  setBooster(2, true, 0, 0);
  booster(2).setName("Mega Booster");
  booster(2).setMaxTime(300);
  // Called directly, the start has no delay, so the results can be read in the next lines.
  layer->startBooster(2);
  EXPECT_EQ(booster(2).getRemainingTime(), 300);
  // This text is built from the booster's name, while the luck booster has a fixed text of its
  // own.
  EXPECT_EQ(popup_.shown.back().text, "You have received a Mega Booster.");
  EXPECT_EQ(layer->getFreeBoosterUsedCount(), 2) << "only the luck booster counts";

  // Gift boosters and unknown indices are never started.
  for (int index : {-1, 4, 5, 6}) {
    // Both ways are tried, the delayed start and the direct one. Indexes 4 and 5 are gift boosters
    // that exist; -1 and 6 have no booster behind them.
    layer->activateBooster(index);
    layer->startBooster(index);
  }
  // Gives a delayed start the second it would need, so that the checks below would see it.
  stepSeconds(1);
  EXPECT_EQ(booster(4).getRemainingTime(), 0);
  EXPECT_EQ(booster(5).getRemainingTime(), 0);
  // The three messages come from the three valid starts above; the refused indexes add none.
  EXPECT_EQ(popup_.shown.size(), 3u);
}

TEST_F(BoosterButtonTest, TimersOfARecordThatIsGoneNeverRun) {
  setContestClock("2026-03-10 10:00:00");
  setBooster(0, true, 1, 0);
  layer->updateGameSchedules(schedule({record("2026-03-10")}), false);
  layer->updateBoosterGUIForMainPanel();
  layer->activateBooster(0);
  // Removes the layer while the start set by activateBooster() is still waiting for its second to
  // pass.
  removeLayer(layer);
  // Clears the fixture's pointer, so that nothing uses the removed layer through it.
  layer = nullptr;
  // Longer than the one second delay, so a timer that outlived the layer would have fired by now.
  stepSeconds(2);
  EXPECT_TRUE(popup_.shown.empty()) << "the booster start went with the record";
}

TEST_F(BoosterButtonTest, GiftTimerCountsToLocalMidnightUntilTheDailyGiftWaits) {
  engine::Clock& clock = engine::Clock::getInstance();
  const auto giftText = [this](const char* name) {
    return getWidgetText(engine::ui::Widget::seekWidgetByName(panel("Panel_BuyGift"), name));
  };
  const auto giftBoxShown = [this] {
    return panel("Panel_chat")->findDescendantByName("giftbox")->isVisible();
  };
  struct Case {
    const char* moment;
    int daily;
    int gifts;
    const char* timer;
    bool giftBox;
    const char* buy;
  };
  // From 09:15:20 to midnight is 14:44:40, and at midnight itself a full "24:00:00" is shown. A
  // waiting daily gift, booster 4, sets the timer to zero and shows the gift box. Gifts of booster
  // 5 show the box too and turn "Buy" into "Send Gift", but the timer goes on.
  const Case cases[] = {
      {"2026-03-10 23:00:00", 0, 0, "01:00:00", false, "Buy"},
      {"2026-03-10 23:59:30", 0, 0, "00:00:30", false, "Buy"},
      {"2026-03-10 00:00:00", 0, 0, "24:00:00", false, "Buy"},
      {"2026-03-10 09:15:20", 0, 0, "14:44:40", false, "Buy"},
      {"2026-03-10 09:15:20", 1, 0, "00:00:00", true, "Buy"},
      {"2026-03-10 09:15:20", 0, 2, "14:44:40", true, "Send Gift"},
  };
  for (const Case& c : cases) {
    clock.setTime(static_cast<double>(localSeconds(c.moment)));
    booster(4).setPendingAmount(c.daily);
    booster(5).setPendingAmount(c.gifts);
    layer->updateGiftTimer(0);
    EXPECT_EQ(giftText("text_timer"), c.timer) << c.moment;
    EXPECT_EQ(giftBoxShown(), c.giftBox) << c.moment;
    EXPECT_EQ(giftText("txt_buy"), c.buy) << c.moment;
  }
  // Panels that are not on show keep what they show.
  panel("Panel_chat")->setVisible(false);
  panel("Panel_BuyGift")->setVisible(false);
  // With both counts at 0 a refresh would hide the box, so finding it shown means that it was not
  // touched.
  booster(4).setPendingAmount(0);
  booster(5).setPendingAmount(0);
  layer->updateGiftTimer(0);
  // isVisible() tells the box's own flag here: it stays true although the panel around it is
  // hidden.
  EXPECT_TRUE(giftBoxShown());
  EXPECT_EQ(giftText("text_timer"), "14:44:40");
}

}  // namespace
