#pragma once
// The scripted player's part of registration: when the hub shows the registration form, it
// taps the name box and types a name, taps the number box and types a ten-digit number,
// opens the operator list, picks an operator, closes the list and taps submit, one step
// every few frames, through the same touches and keyboard a player uses. It fills the form
// once; it prints the line "Scorvia: registering as NAME, NUMBER, OPERATOR" when it submits.

#include <string>

#include "engine/Node.h"
#include "shell/HubPlayer.h"

class RegistrationPlayer : public engine::Node {
 public:
  static constexpr const char* kName = "Autoplayer";
  static constexpr const char* kNumber = "9876543210";
  // "Airtel", the second entry of the list.
  static constexpr int kOperatorIndex = 1;
  // Frames the form is on show before the first step (the panel springs in, and the hub
  // player names the empty form first), and between steps.
  static constexpr int kSettleFrames = HubPlayer::kSettleFrames + 10;
  static constexpr int kStepFrames = 10;

  enum class Step {
    TapName,
    TypeName,
    TapNumber,
    TypeNumber,
    OpenList,
    PickOperator,
    CloseList,
    Submit,
    Done
  };

  static RegistrationPlayer* create();
  void onEnter() override;
  void update(float dt) override;
  Step getStep() const { return step_; }

 private:
  bool formOnShow() const;
  void runStep();

  Step step_ = Step::TapName;
  int frames_ = 0;
};
