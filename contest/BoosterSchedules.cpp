// The schedule boosters: which minute, hour and festival boosters of the server's schedule
// run at the contest clock (ActiveBoosterList and its three flags), and the hub's list of
// the boosters to come.

#include <cstdio>
#include <string>

#include "bridge/PlatformManager.h"
#include "contest/ContestRecord.h"
#include "contest/ContestWidgets.h"
#include "contest/ScheduleRecord.h"
#include "engine/Values.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextBMFont.h"
#include "kit/StaticLoaders.h"

namespace {
constexpr const char* kSchedulePanel = "Panel_10";
constexpr const char* kScheduleList = "ListView_Schedule";
constexpr const char* kMinuteIcon = "clock_minute.png";
constexpr const char* kHourIcon = "clock_hour.png";
constexpr const char* kFestivalIcon = "clock_festival.png";
constexpr const char* kYellowFont = "UI/yellowfont/font.fnt";
constexpr const char* kWhiteSmallFont = "UI/whitesmall/font.fnt";
// Limits the coming minute rows and hour rows separately; rows for running boosters and festivals
// are not counted.
constexpr int kMaxListedPerKind = 2;
constexpr float kRowWidth = 450;
constexpr float kRowHeight = 100;
constexpr float kSpacerHeight = 20;

// Stored as plain numbers under "BoosterType", so readers of ActiveBoosterList depend on these
// values.
enum TimedBoosterType { kMinute = 0, kHour = 1, kFestival = 2 };

engine::Dictionary* activeEntry(int type, const std::string& start, const std::string& end, int multiplier,
                                const std::string& text) {
  engine::Dictionary* entry = engine::Dictionary::create();
  entry->setObject(engine::Integer::create(type), "BoosterType");
  entry->setObject(engine::String::create(start), "BoosterStartTime");
  entry->setObject(engine::String::create(end), "BoosterEndTime");
  entry->setObject(engine::Integer::create(multiplier), "BoosterMultiplier");
  entry->setObject(engine::String::create(text), "BoosterText");
  return entry;
}

// Multipliers are in hundredths and the whole part is shown: 200 gives "2x", and so does 250.
std::string timesText(int multiplier, const char* suffix) {
  char text[48];
  std::snprintf(text, sizeof(text), "%dx%s", multiplier / 100, suffix);
  return text;
}

engine::ui::TextBMFont* rowLabel(const std::string& name, const std::string& font, const std::string& text,
                                 float scale) {
  engine::ui::TextBMFont* label = engine::ui::TextBMFont::create();
  label->setName(name);
  label->setFntFile(font);
  label->setText(text);
  label->setScale(scale);
  return label;
}

// An image widget even when the picture is missing.
engine::ui::ImageView* picture(const std::string& name) {
  engine::ui::ImageView* image = engine::ui::ImageView::create();
  image->loadTexture(name);
  return image;
}

// The upcoming list with its rows removed, or null while the hub has no schedule panel.
engine::ui::ListView* emptiedScheduleList(const ContestRecord& record) {
  auto* list = contestui::namedAs<engine::ui::ListView>(record.getHubPanel(kSchedulePanel), kScheduleList);
  if (!list) return nullptr;
  list->removeAllItems();
  // Without stencil support the list starts with an empty spacer, so the first booster row is then
  // at index 1, not 0.
  if (!PlatformManager::m_tIsStencilCapable) {
    engine::ui::Layout* spacer = engine::ui::Layout::create();
    const float scale = StaticLoaders::ScaleFactor;
    spacer->setSize({kRowWidth * scale, kSpacerHeight * scale});
    spacer->setAnchorPoint({0, 0});
    list->pushBackCustomItem(spacer);
  }
  return list;
}
}  // namespace

// Builds one row in design units times ScaleFactor: the icon on the left, and three texts at x 130
// one below the other. It is called from a lambda that does not capture the record, so it has to
// stay static.
engine::ui::Layout* ContestRecord::getBoosterListViewPanel(const std::string& icon,
                                                           const std::string& caption, int multiplier,
                                                           const std::string& timeText) {
  const float scale = StaticLoaders::ScaleFactor;
  const float fontScale = 0.7f * StaticLoaders::FontScaleFactor;
  engine::ui::Layout* row = engine::ui::Layout::create();
  row->setSize({kRowWidth * scale, kRowHeight * scale});

  engine::ui::ImageView* image = picture(icon);
  image->setName("img_icon");
  image->setScale(0.7f);
  image->setPosition({60 * scale, 55 * scale});
  engine::ui::TextBMFont* times = rowLabel("txt_multiplier", kYellowFont, timesText(multiplier, ""), 1.0f);
  // Centred by the size of the image, so the picture must be loaded before this line. As a child
  // of the image, the label also takes on its 0.7 scale.
  times->setPosition({image->getSize().width / 2, image->getSize().height / 2});
  image->addChild(times);
  row->addChild(image);

  engine::ui::TextBMFont* title = rowLabel("txt_caption", kYellowFont, caption, fontScale);
  title->setAnchorPoint({0, 0.5f});
  title->setPosition({130 * scale, 76 * scale});
  row->addChild(title);

  engine::ui::TextBMFont* score =
      rowLabel("txt_score", kWhiteSmallFont, timesText(multiplier, " to Score"), 0.7f);
  score->setAnchorPoint({0, 0.5f});
  score->setPosition({130 * scale, 46 * scale});
  row->addChild(score);

  engine::ui::TextBMFont* time = rowLabel("txt_time", kWhiteSmallFont, timeText, 0.7f);
  time->setAnchorPoint({0, 0.5f});
  time->setPosition({130 * scale, 20 * scale});
  row->addChild(time);

  engine::ui::ImageView* divider = picture("dividingline.png");
  divider->setName("img_divider");
  divider->setAnchorPoint({0.5f, 0});
  divider->setPosition({kRowWidth * scale / 2, 0});
  row->addChild(divider);
  return row;
}

// Checks the stored schedule against the contest clock again without touching the hub list, so
// boosters can start and end between two schedules from the server. The clock gives the time, so
// the step is not needed.
void ContestRecord::checkGameSchedules(float dt) {
  (void)dt;
  if (!getGameSchedules().empty()) updateGameSchedules(getGameSchedules(), false);
}

// Works out the flags and ActiveBoosterList afresh from the schedule and the contest clock,
// carrying nothing over from the last run. With rebuildList it also refills the hub's list in the
// same pass.
void ContestRecord::updateGameSchedules(const std::string& json, bool rebuildList) {
  engine::ui::ListView* list = rebuildList ? emptiedScheduleList(*this) : nullptr;
  // Does nothing without a list, so the loop below can serve both the periodic check and the
  // rebuild.
  const auto addRow = [list](const char* icon, const std::string& caption, int multiplier,
                             const std::string& time) {
    if (list) list->pushBackCustomItem(getBoosterListViewPanel(icon, caption, multiplier, time));
  };

  // Cleared before the loop, which can just switch flags on; otherwise a booster that has ended
  // would stay active.
  MinuteBoosterActive = HourBoosterActive = FestivalBoosterActive = false;
  ActiveBoosterList->removeAllObjects();
  setGameSchedules(json);
  const ScheduleList schedules = parseGameSchedules(json);
  // Days are compared as texts, so today must be in the same form as day.date, and that form must
  // sort in order of time.
  const std::string today = convertToTimeString(getGameEntryTimer(), 1);
  const std::string now = convertToTimeString(getGameEntryTimer(), 0);
  int minutesListed = 0;
  int hoursListed = 0;

  const double nowMoment = localMomentOf(now);
  for (const ScheduleRecord& day : schedules) {
    // True on the festival day and on the days before it, so a coming festival can be listed ahead
    // of time.
    const bool festival = day.festival && today <= day.date;
    // A positive wait means the start is still ahead; zero or less means it has come.
    const double minuteWait = day.minuteStartMoment() - nowMoment;
    const double hourWait = day.hourStartMoment() - nowMoment;

    if (rebuildList && day.date >= today) {
      // Within a day the earlier of the two is listed first.
      const bool minuteAhead = minuteWait > 0;
      // Looks at the hours alone: if both start in hour 14, the minute booster is listed first
      // whatever their minutes.
      const bool minuteFirst = day.minuteStartHour <= day.hourStartHour;
      if (minuteAhead && minuteFirst && minutesListed < kMaxListedPerKind) {
        addRow(kMinuteIcon, day.minuteText, day.minuteMultiplier, day.minuteStart());
        ++minutesListed;
      }
      if (hourWait > 0 && hoursListed < kMaxListedPerKind) {
        addRow(kHourIcon, day.hourText, day.hourMultiplier, day.hourStart());
        ++hoursListed;
      }
      // Needs the opposite of minuteFirst, so a day's minute booster cannot be listed both here
      // and above.
      if (minuteAhead && !minuteFirst && minutesListed < kMaxListedPerKind) {
        addRow(kMinuteIcon, day.minuteText, day.minuteMultiplier, day.minuteStart());
        ++minutesListed;
      }
    }

    // Other days end here, except one with a festival still to come, which goes on to get its row
    // below.
    if (today != day.date && !festival) continue;
    // Compared as moments, not as texts: an end text with 60 minutes or more ("10:75:00")
    // sorts before the next hour's texts, but the booster runs to that moment.
    const bool minuteOn = minuteWait <= 0 && day.minuteEndMoment() >= nowMoment;
    // Both ends count: the booster is on at the very moment it starts and at the very moment it
    // ends.
    const bool hourOn = hourWait <= 0 && day.hourEndMoment() >= nowMoment;
    // The minute booster wins when both run.
    if (minuteOn) {
      ActiveBoosterList->addObject(
          activeEntry(kMinute, day.minuteStart(), day.minuteEnd(), day.minuteMultiplier, day.minuteText));
      MinuteBoosterActive = true;
      // Its wait is no longer positive, so the upcoming part above has not listed it and it gets a
      // single row.
      addRow(kMinuteIcon, day.minuteText, day.minuteMultiplier, day.minuteStart());
    } else if (hourOn) {
      // Reached when the minute booster is off. While both run, the hour booster has no entry,
      // flag or row of its own; it shows up at the first check after the minute booster ends.
      ActiveBoosterList->addObject(
          activeEntry(kHour, day.hourStart(), day.hourEnd(), day.hourMultiplier, day.hourText));
      HourBoosterActive = true;
      addRow(kHourIcon, day.hourText, day.hourMultiplier, day.hourStart());
    }
    // Separate from the choice above, so a festival can be active together with a minute or hour
    // booster.
    if (festival) {
      if (today == day.date) {
        // Start and end are both today's date, since a festival runs for the whole day and has no
        // hours.
        ActiveBoosterList->addObject(
            activeEntry(kFestival, today, today, day.festivalMultiplier, "Festival Booster"));
        FestivalBoosterActive = true;
      }
      // Outside the date test, so a coming festival gets a row too, though it is not yet active.
      addRow(kFestivalIcon, day.festivalText, day.festivalMultiplier, day.date);
    }
  }
  if (list) list->refreshView();
}
