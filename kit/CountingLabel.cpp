/*
 * Steps a number towards a final value on the node's scheduler and writes each value through a
 * checked printf format. Starting a count stores its settings, shows the first value and arms a
 * short delay, which then starts the repeating step. The last step stops the schedule and posts
 * the done notification. The two schedule keys also tell whether a count is waiting or running.
 */
#include "kit/CountingLabel.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/NotificationCenter.h"
#include "engine/Ref.h"

namespace {
const char* const kStepKey = "countingLabelStep";
const char* const kStartKey = "countingLabelStart";

// True when `format` has exactly one conversion and it is a float one (e, f or g), with
// flags, width and precision only.
bool hasOneFloatConversion(const std::string& format) {
  int conversions = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    // "%%" prints a plain percent sign and takes no argument, so both characters are skipped
    // uncounted.
    if (i + 1 < format.size() && format[i + 1] == '%') {
      ++i;
      continue;
    }
    size_t j = i + 1;
    while (j < format.size() && std::strchr("-+ #0123456789.", format[j])) ++j;
    // A '*' or any other character outside the accepted sets is refused, since only one double is
    // passed to printf. At most 11 characters may stand between '%' and the letter; in "%.2f"
    // there are two, so j - i is 3. A lone '%' at the end is refused too.
    if (j >= format.size() || !std::strchr("eEfFgG", format[j]) || j - i > 12) return false;
    ++conversions;
    i = j;
  }
  return conversions == 1;
}
}  // namespace

std::string formatCountingText(const std::string& format, float value) {
  if (!hasOneFloatConversion(format)) return format;
  char text[256];
  // Infinity and NaN are shown as 0, and the buffer cuts the text at 255 characters.
  std::snprintf(text, sizeof(text), format.c_str(), static_cast<double>(std::isfinite(value) ? value : 0));
  return text;
}

CountingLabel* CountingLabel::create() {
  auto* label = new CountingLabel();
  if (label->init()) {
    label->autorelease();
    return label;
  }
  delete label;
  return nullptr;
}

void CountingLabel::runTextIncrementAction(const std::string& format, float from, float to, float interval,
                                           float increment, int nextType) {
  InitialScoreForIncrement = from;
  FinalScoreForIncrement = to;
  TextFormat = format;
  IncrementValue = increment;
  ActionDoneNotificationType = nextType;
  SchedulerUpdateTime = interval;
  setText(formatCountingText(format, from));
  scheduleOnce(
      kStartKey, [this](float) { labelActionStartCall(); }, 0.1f);
}

void CountingLabel::labelActionStartCall() {
  unschedule(kStepKey);
  schedule(
      kStepKey, [this](float dt) { runScoreIncrementAction(dt); }, SchedulerUpdateTime);
}

void CountingLabel::runScoreIncrementAction(float dt) {
  (void)dt;
  // A step that cannot move the value on (zero, negative, not a number) ends the count at
  // once instead of counting forever.
  const bool canStep = IncrementValue > 0 && std::isfinite(IncrementValue);
  InitialScoreForIncrement += canStep ? IncrementValue : 0;
  // Counting from 0 to 10 by 4 shows 4, then 8, and the 12 that follows is replaced by 10. The
  // negated less-than also ends the count when either value is not a number.
  if (!canStep || !(InitialScoreForIncrement < FinalScoreForIncrement)) {
    InitialScoreForIncrement = FinalScoreForIncrement;
    unschedule(kStepKey);
    const int type = ActionDoneNotificationType;
    // Cleared before posting, so a type set by an observer that starts a new count is not
    // overwritten.
    ActionDoneNotificationType = -1;
    setText(formatCountingText(TextFormat, InitialScoreForIncrement));
    // Kept alive: an observer may remove the label from the screen.
    engine::RefPtr<CountingLabel> keep(this);
    if (type != -1) engine::NotificationCenter::getInstance().postNotification(kLabelActionDone, type);
    return;
  }
  setText(formatCountingText(TextFormat, InitialScoreForIncrement));
}

// The delay before the first step counts as counting too.
bool CountingLabel::isCounting() const { return isScheduled(kStepKey) || isScheduled(kStartKey); }

void installCountingLabelFactory(engine::ui::LayoutReader& reader) {
  reader.setWidgetFactory("LabelBMFont", [] { return CountingLabel::create(); });
}
