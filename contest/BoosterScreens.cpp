// The hub's booster widgets: the main panel's banner with the next or running schedule
// booster and its countdown, the personal booster buttons of the main and start panels,
// and the gift panels' timer.

#include <cstdio>
#include <string>

#include "contest/ContestRecord.h"
#include "contest/ContestWidgets.h"
#include "contest/ScheduleRecord.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Values.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "kit/ScreenKit.h"

namespace {
constexpr const char* kMainPanel = "Panel_1";
constexpr const char* kBoosterPanel = "Panel_2";
constexpr const char* kChatPanel = "Panel_chat";
constexpr const char* kGiftPanel = "Panel_BuyGift";

// The banner on the main panel.
constexpr const char* kMinuteIcon = "booster_minute";
constexpr const char* kHourIcon = "booster_hour";
constexpr const char* kFestivalIcon = "booster_festival";
constexpr const char* kMultiplierLabel = "txt_nextgame_x";
constexpr const char* kFestivalMultiplierLabel = "txt_festival_x";
constexpr const char* kStatusLabel = "txt_nextgame";
constexpr const char* kCaptionLabel = "text_bonus";
constexpr const char* kBannerImage = "img_game_timer";
constexpr const char* kTimeLabel = "txt_timer_counter";

// One booster button ("btn_booster_%d", 1 for booster 0) and what it holds.
constexpr const char* kButtonCaption = "txt_booster_multiplier";
constexpr const char* kButtonTimer = "txt_booster_time";
constexpr const char* kCountBubble = "img_claim_star";
constexpr const char* kCountLabel = "txt_claim_count";
constexpr const char* kOfferImage = "btn_free_booster_blue.png";
constexpr const char* kRankOfferImage = "btn_free_booster_1.png";

// Starting and stopping the countdown must use this same key together with m_timerTarget, or the
// unschedule misses the running timer.
constexpr const char* kBoosterSchedulerKey = "boosterScheduler";
// Catalogue indexes below this have a button. The two constants after it are indexes themselves,
// not counts.
constexpr int kPersonalBoosterCount = 4;
constexpr int kDailyGiftBooster = 4;
constexpr int kSentGiftBooster = 5;
constexpr int kSecondsPerDay = 86400;

// Multipliers are whole percent, so 2000 gives "20x". The integer division drops whatever is left
// below 100.
std::string timesText(int multiplier) {
  char text[32];
  std::snprintf(text, sizeof(text), "%dx", multiplier / 100);
  return text;
}

std::string countText(int count) {
  char text[32];
  std::snprintf(text, sizeof(text), "%d", count);
  return text;
}

// What one booster button shows.
struct ButtonLook {
  // The defaults describe a hidden button, so a look function that returns early leaves the place
  // empty.
  bool shown = false;
  bool pressable = false;
  // Null keeps the texture the button already has.
  const char* image = nullptr;
  std::string caption;
  bool bubble = false;
  int count = 0;
  bool timer = false;
  double remaining = 0;
};

// Carries a look over to the button and its children. A hidden look stops after the button and its
// glow, so the children keep their old texts until the button is shown again.
void applyLook(engine::ui::Widget* panel, int index, const ButtonLook& look) {
  char name[32];
  std::snprintf(name, sizeof(name), "btn_booster_%d", index + 1);
  engine::ui::Widget* button = contestui::named(panel, name);
  // A panel without this button is left alone, its glow included.
  if (!button) return;
  button->setVisible(look.shown);
  // The glow behind a button belongs to it: no glow over an empty place.
  std::snprintf(name, sizeof(name), "img_booster_glow_%d", index + 1);
  contestui::setShown(panel, name, look.shown);
  if (!look.shown) return;
  // A button that is shown but not pressable takes the inactive look.
  if (auto* asButton = dynamic_cast<engine::ui::Button*>(button)) {
    asButton->setActive(look.pressable);
    if (look.image) asButton->loadTextureNormal(look.image);
  } else {
    // A plain widget has neither an active state nor a texture to swap, so only its touch is
    // switched.
    button->setTouchEnabled(look.pressable);
  }
  // A running booster has no caption in its look; the label then keeps its last text.
  if (!look.caption.empty()) setTextByName(button, kButtonCaption, look.caption);
  contestui::setShown(button, kCountBubble, look.bubble);
  if (look.bubble) setTextByName(button, kCountLabel, countText(look.count));
  contestui::setShown(button, kButtonTimer, look.timer);
  if (look.timer) setTextByName(button, kButtonTimer, getTimeStamp(look.remaining));
}

// Remaining time is tested first, so a running luck booster shows its timer and cannot be pressed,
// even with claims waiting. Those claims come back into view when the time is used up.
ButtonLook luckBoosterLook(const Booster& booster) {
  ButtonLook look;
  if (booster.getRemainingTime() > 0) {
    look.shown = true;
    look.timer = true;
    look.remaining = booster.getRemainingTime();
  } else if (booster.getEnabled()) {
    look.shown = look.pressable = true;
    look.image = kOfferImage;
    // With 3 pending the button reads "Claim" and its bubble shows 3; with 0 it shows the
    // description and no bubble.
    const bool claimable = booster.getPendingAmount() >= 1;
    look.caption = claimable ? "Claim" : booster.getDescription();
    look.bubble = claimable;
    look.count = booster.getPendingAmount();
  }
  return look;
}

// The order of the tests is the priority: another running super booster hides this one, then come
// its own timer, a waiting claim and last the rank offer. If none applies, the default look hides
// the button.
ButtonLook superBoosterLook(const Booster& booster, bool isRunning, bool otherRunning, float dailyRank) {
  ButtonLook look;
  if (otherRunning) return look;
  if (isRunning) {
    look.shown = true;
    look.timer = true;
    look.remaining = booster.getRemainingTime();
    return look;
  }
  // Tested before the rank range, so a claim already held is offered at whatever rank the player
  // has now.
  if (booster.getPendingAmount() > 0) {
    look.shown = look.pressable = true;
    look.caption = "Claim";
    look.bubble = true;
    look.count = booster.getPendingAmount();
    look.image = kOfferImage;
  } else if (booster.getUnlockRankMin() <= dailyRank && dailyRank <= booster.getUnlockRankMax()) {
    look.shown = look.pressable = true;
    look.caption = booster.getDescription();
    look.image = kRankOfferImage;
  }
  return look;
}

// Reads the engine clock, not the contest clock. At 21:30:15 local time 77415 seconds have passed,
// which leaves 8985, shown as "02:29:45"; exactly at midnight the text is "24:00:00".
std::string timeLeftToday() {
  engine::Clock& clock = engine::Clock::getInstance();
  const std::tm local = clock.localTime(clock.nowInSeconds());
  const int left = kSecondsPerDay - (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
  char text[32];
  std::snprintf(text, sizeof(text), "%.2d:%.2d:%.2d", left / 3600, left % 3600 / 60, left % 60);
  return text;
}
}  // namespace

// Rebuilds the banner from nothing: clear it, stop the old countdown, then fill it from the
// upcoming schedules or from the active list. An upcoming booster is searched only while neither a
// minute nor an hour booster runs, so a running one is not mixed with the next start.
void ContestRecord::updateBoosterGUIForMainPanel() {
  engine::ui::Widget* panel = getHubPanel(kMainPanel);
  // The code below only switches these on, so an icon from the last call would stay without this.
  for (const char* name : {kHourIcon, kMinuteIcon, kFestivalIcon, kMultiplierLabel})
    contestui::setShown(panel, name, false);
  setTextByName(panel, kStatusLabel, "");
  BoosterCountdown = 0;
  engine::Scheduler& scheduler = engine::Director::getInstance().getScheduler();
  // Needed even if no new countdown follows: the old one would go on ticking for a booster that is
  // no longer on the banner.
  scheduler.unschedule(m_timerTarget.get(), kBoosterSchedulerKey);
  // The buttons are right from the first frame, not only once a countdown ticks: without a
  // schedule nothing ticks, and the held and offered boosters would never show.
  if (panel) refreshBoosterButtons(panel);
  const auto startCounting = [this, &scheduler, panel](const char* status, const char* image) {
    contestui::setShown(panel, kMultiplierLabel, true);
    setTextByName(panel, kStatusLabel, status);
    if (auto* banner = contestui::namedAs<engine::ui::ImageView>(panel, kBannerImage))
      banner->loadTexture(image);
    // The stored callback holds only `this`, not the panel, which boosterScheduler looks up again
    // at each tick. The destructor unschedules m_timerTarget, so the callback does not outlive the
    // record.
    scheduler.schedule(
        m_timerTarget.get(), kBoosterSchedulerKey, [this](float dt) { boosterScheduler(dt); }, 1.0f,
        engine::Scheduler::kRepeatForever, 0, false);
  };
  const auto showBooster = [panel](const char* icon, int multiplier, const std::string& caption) {
    contestui::setShown(panel, icon, true);
    setTextByName(panel, kMultiplierLabel, timesText(multiplier));
    setTextByName(panel, kCaptionLabel, caption);
  };

  // Both texts come from the contest clock, in local time, to be comparable with the schedule's
  // dates and times.
  const std::string today = convertToTimeString(getGameEntryTimer(), 1);
  const std::string now = convertToTimeString(getGameEntryTimer(), 0);
  if (!MinuteBoosterActive && !HourBoosterActive) {
    const double nowMoment = localMomentOf(now);
    for (const ScheduleRecord& day : parseGameSchedules(getGameSchedules())) {
      // Compared as text, which gives date order because the year comes first and month and day
      // are zero-padded: "2024-05-09" sorts before "2024-05-10".
      if (day.date < today) continue;
      const double minuteWait = day.minuteStartMoment() - nowMoment;
      const double hourWait = day.hourStartMoment() - nowMoment;
      // The nearer start still ahead wins, and a negative wait means it has passed. Waits of 600
      // and 1800 seconds pick the minute booster, as do 600 and -300; -60 and 1200 pick the hour
      // booster.
      if (minuteWait > 0 && (hourWait < 0 || minuteWait < hourWait)) {
        showBooster(kMinuteIcon, day.minuteMultiplier, day.minuteText);
        BoosterCountdown = minuteWait;
      } else if (hourWait > 0) {
        showBooster(kHourIcon, day.hourMultiplier, day.hourText);
        BoosterCountdown = hourWait;
      } else {
        // Nothing ahead on this day, so a later record may still supply the next start.
        continue;
      }
      startCounting("Starts in: ", "popup01.png");
      // The first record with a start ahead ends the search, so the order of the parsed list
      // decides which day is shown.
      break;
    }
  }

  for (engine::Ref* item : *ActiveBoosterList) {
    auto* entry = dynamic_cast<engine::Dictionary*>(item);
    int type = -1;
    int multiplier = 0;
    if (!entry || !readBoosterEntryInteger(*entry, "BoosterType", type) ||
        !readBoosterEntryInteger(*entry, "BoosterMultiplier", multiplier))
      continue;
    // An entry in the list is not enough: the flag of its type must be set too.
    const bool timed = (type == 0 && MinuteBoosterActive) || (type == 1 && HourBoosterActive);
    if (timed) {
      showBooster(type == 0 ? kMinuteIcon : kHourIcon, multiplier, entry->stringForKey("BoosterText"));
      BoosterCountdown = findTimeDifference(entry->stringForKey("BoosterEndTime"), now);
      startCounting("Ends In: ", "popup01_red.png");
    } else if (type == 2 && FestivalBoosterActive) {
      // The festival has its own icon and multiplier label and starts no countdown, so it can
      // stand beside a minute or hour booster.
      contestui::setShown(panel, kFestivalIcon, true);
      setTextByName(panel, kFestivalMultiplierLabel, timesText(multiplier));
    }
  }
}

// One tick of the banner. The main panel gets the countdown and its buttons; the booster panel
// gets only its buttons, and only if the main panel is not on show.
void ContestRecord::boosterScheduler(float dt) {
  (void)dt;
  // Counted down before the panels are looked at, so the value keeps pace while neither is on
  // show.
  BoosterCountdown -= 1;
  engine::ui::Widget* mainPanel = getHubPanel(kMainPanel);
  if (contestui::isOnShow(mainPanel)) {
    setTextByName(mainPanel, kTimeLabel, getTimeStamp(BoosterCountdown));
    refreshBoosterButtons(mainPanel);
    return;
  }
  engine::ui::Widget* boosterPanel = getHubPanel(kBoosterPanel);
  if (contestui::isOnShow(boosterPanel)) refreshBoosterButtons(boosterPanel);
}

// Works in two passes, because the look of a super booster depends on whether another one runs:
// the first finds the running one, the second builds and applies the looks.
void ContestRecord::refreshBoosterButtons(engine::ui::Widget* panel) {
  const BoosterList list = getBoosters();
  // With fewer than four records the buttons stay as they are.
  if (list.size() < kPersonalBoosterCount) return;
  applyLook(panel, 0, luckBoosterLook(*list[0]));
  // -1 means no super booster runs; if several do, the highest index counts as the running one.
  int running = -1;
  for (int k = 1; k < kPersonalBoosterCount; ++k) {
    if (list[k]->getEnabled() && list[k]->getRemainingTime() > 0) running = k;
  }
  for (int k = 1; k < kPersonalBoosterCount; ++k) {
    const Booster& booster = *list[k];
    ButtonLook look;
    // Super boosters stay hidden until the luck booster has been started once, which is when
    // startBooster raises this count.
    if (booster.getEnabled() && getFreeBoosterUsedCount() > 0)
      look = superBoosterLook(booster, running == k, running != -1 && running != k, getDailyRank());
    applyLook(panel, k, look);
  }
}

void ContestRecord::updateGiftTimer(float dt) {
  (void)dt;
  const BoosterList list = getBoosters();
  // The highest index read below is 5, so the list needs at least six records.
  if (list.size() <= kSentGiftBooster) return;
  const int gifts = list[kSentGiftBooster]->getPendingAmount();
  const int daily = list[kDailyGiftBooster]->getPendingAmount();

  engine::ui::Widget* chat = getHubPanel(kChatPanel);
  if (contestui::isOnShow(chat)) {
    if (engine::Node* giftBox = chat->findDescendantByName("giftbox"))
      giftBox->setVisible(gifts >= 1 || daily >= 1);
  }
  engine::ui::Widget* giftPanel = getHubPanel(kGiftPanel);
  if (contestui::isOnShow(giftPanel)) {
    // While the daily gift waits the timer stands at zero; once it is taken, the text counts down
    // to midnight.
    setTextByName(giftPanel, "text_timer", daily < 1 ? timeLeftToday() : "00:00:00");
  }
  if (gifts >= 1) setTextByName(giftPanel, "txt_buy", "Send Gift");
}
