/*
 * Fills in the registration form from a per-frame update: while the form is up it counts frames,
 * and at fixed intervals it performs one step as a synthetic touch or typed text. The steps follow
 * the order of the Step enum. Hiding the form restarts the frame count but keeps the step, so an
 * interrupted run resumes where it stopped.
 */
#include "shell/RegistrationPlayer.h"

#include <cstdio>

#include "engine/Director.h"
#include "engine/ui/TextInput.h"
#include "hub/GameUILayer.h"
#include "hub/HubPanels.h"

namespace {

constexpr int kTouchId = 0;

engine::Vec2 centreOf(const engine::Node* node) {
  const engine::Size s = node->getContentSize();
  return node->convertToWorldSpace({s.width / 2, s.height / 2});
}

void tap(const engine::Node* node) {
  if (!node) return;
  engine::TouchDispatcher& touches = engine::Director::getInstance().getTouchDispatcher();
  const engine::Vec2 at = centreOf(node);
  touches.touchBegan(kTouchId, at);
  touches.touchEnded(kTouchId, at);
}

// A piece of text and the return key, as a keyboard sends them.
void type(const std::string& text) { engine::ui::TextInput::getInstance().typeText(text + "\n"); }

}  // namespace

RegistrationPlayer* RegistrationPlayer::create() { return engine::createAutoreleased<RegistrationPlayer>(); }

void RegistrationPlayer::onEnter() {
  engine::Node::onEnter();
  scheduleUpdate();
}

bool RegistrationPlayer::formOnShow() const {
  const GameUILayer* hub = GameUILayer::getInstance();
  return hub && hub->isVisible() && hub->ShownPanel && hub->ShownPanel->getTag() == kPanelRegister;
}

void RegistrationPlayer::update(float dt) {
  (void)dt;
  if (step_ == Step::Done) return;
  if (!formOnShow()) {
    frames_ = 0;
    return;
  }
  ++frames_;
  // With S for kSettleFrames, steps run at frames S, S + 10, S + 20 and so on; the submit, the
  // eighth, falls at S + 70 if the form stays up.
  if (frames_ < kSettleFrames || (frames_ - kSettleFrames) % kStepFrames != 0) return;
  runStep();
}

void RegistrationPlayer::runStep() {
  GameUILayer* hub = GameUILayer::getInstance();
  OperatorPicker* list = hub->OperatorList.get();
  switch (step_) {
    case Step::TapName:
      tap(hub->NameEditBox);
      break;
    case Step::TypeName:
      type(kName);
      break;
    case Step::TapNumber:
      tap(hub->ContactEditBox);
      break;
    case Step::TypeNumber:
      type(kNumber);
      break;
    case Step::OpenList:
    case Step::CloseList:
      if (list) tap(list->getShowButton());
      break;
    case Step::PickOperator:
      if (list) tap(list->getListView()->getItem(kOperatorIndex));
      break;
    case Step::Submit: {
      // Read before the tap, so the printed line shows what the form held when it was submitted.
      const GameUILayer::EntryTexts form = hub->readEntryTexts();
      std::printf("Scorvia: registering as %s, %s, %s\n", form.name.c_str(), form.phone.c_str(),
                  form.operatorName.c_str());
      std::fflush(stdout);
      tap(engine::ui::Widget::seekWidgetByName(hub->ShownPanel, "btn_submit"));
      break;
    }
    case Step::Done:
      return;
  }
  // Advances even when a step found nothing to tap, so a missing list cannot stall the run. The
  // Step values must stay consecutive and in playing order.
  step_ = static_cast<Step>(static_cast<int>(step_) + 1);
}
