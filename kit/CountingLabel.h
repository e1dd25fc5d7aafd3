#pragma once
// The counting label: a bitmap-font label that counts its number up to a final value,
// one step per frame or per interval, showing each value through a printf format with one
// float conversion. When it reaches the final value it posts "Label Action Done" with an
// Integer holding its notification type, once. Layouts make every bitmap-font label one
// (installCountingLabelFactory), so any label of a screen can count.

#include <string>

#include "engine/ui/LayoutReader.h"
#include "engine/ui/TextBMFont.h"

class CountingLabel : public engine::ui::TextBMFont {
 public:
  static CountingLabel* create();

  float InitialScoreForIncrement = 0;
  float FinalScoreForIncrement = 0;
  std::string TextFormat = "%.0f";
  float IncrementValue = 0;
  int ActionDoneNotificationType = -1;
  float SchedulerUpdateTime = 0;

  // Sets the six values and shows `format` of `from`; 0.1 s later the stepping starts.
  void runTextIncrementAction(const std::string& format, float from, float to, float interval,
                              float increment, int nextType);
  // Steps every SchedulerUpdateTime seconds (every frame for 0), replacing a running count.
  void labelActionStartCall();
  // One step: the value grows by IncrementValue; at the final value the notification is
  // posted (once) and the stepping stops; the text shows the value.
  void runScoreIncrementAction(float dt);
  bool isCounting() const;

 protected:
  Widget* createCloneInstance() const override { return create(); }
};

// The notification a counting label posts when done.
inline constexpr const char* kLabelActionDone = "Label Action Done";

// `format` applied to `value`, when the format holds exactly one float conversion (any
// "%%" aside); otherwise the format's text as it is, so that no outside text can drive printf.
std::string formatCountingText(const std::string& format, float value);

// Makes the layout reader build every "LabelBMFont" widget as a CountingLabel.
void installCountingLabelFactory(engine::ui::LayoutReader& reader);
