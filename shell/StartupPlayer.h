#pragma once
// The scripted player's part of the start-up: it waits through the splashes and the loading
// steps, and touches the loading screen once it asks for a touch, as a player would. Added to
// the root scene; it names each screen as it first shows, so that a headless run can keep a
// picture of each.

#include <functional>
#include <string>

#include "engine/Node.h"

class StartupPlayer : public engine::Node {
 public:
  // The start-up screens in the order they show.
  enum class Screen { None, PartnerSplash, MakerLogo, Loading, TouchPrompt, Done };
  // Told the name of each screen in the frame it first shows ("startup-1-partner-splash",
  // "startup-2-maker-logo", "startup-3-loading", "startup-4-touch-prompt").
  using ScreenListener = std::function<void(const std::string& name)>;

  // Frames the player looks at the prompt before touching.
  static constexpr int kPromptFrames = 30;
  // The prompt blinks twice a second; this frame of it shows the text lit.
  static constexpr int kPromptNamedFrame = 20;

  static StartupPlayer* create(ScreenListener listener);
  using engine::Node::init;
  bool init(ScreenListener listener);
  void onEnter() override;
  void update(float dt) override;

  Screen getScreen() const { return screen_; }
  static const char* screenName(Screen screen);

 private:
  Screen currentScreen() const;

  ScreenListener listener_;
  Screen screen_ = Screen::None;
  int promptFrames_ = 0;
};
