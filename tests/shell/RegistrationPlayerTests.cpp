// Registration as a player makes it: the scripted player on the form (it waits for the form,
// then fills it in with touches and keys and submits it once), and the form in a window with
// the mouse and the window's keyboard.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "bridge/HostCalls.h"
#include "engine/platform/DesktopLoop.h"
#include "hub/GameUILayer.h"
#include "shell/RegistrationPlayer.h"
#include "tests/shell/ShellFixture.h"

namespace {

class RegistrationPlayerTest : public testsupport::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    scene_ = runScene();
    hub_ = GameUILayer::create();
    ASSERT_NE(hub_, nullptr);
    scene_->addChild(hub_);
    player_ = RegistrationPlayer::create();
    scene_->addChild(player_);
    step(20);
  }
  void TearDown() override {
    scene_ = nullptr;
    ShellTest::TearDown();
  }

  engine::Scene* scene_ = nullptr;
  GameUILayer* hub_ = nullptr;
  RegistrationPlayer* player_ = nullptr;
};

TEST_F(RegistrationPlayerTest, ItWaitsForTheFormThenRegistersWithANameATenDigitNumberAndAnOperator) {
  hub_->setHasRegistered(false);
  hub_->AddLayer(0);
  stepSeconds(5);
  EXPECT_EQ(player_->getStep(), RegistrationPlayer::Step::TapName) << "nothing to do off the form";

  hub_->ToggleUIPanels(21, true);
  host.clearCalls();
  stepSeconds(5);
  EXPECT_EQ(player_->getStep(), RegistrationPlayer::Step::Done);
  EXPECT_EQ(hub_->NameEditBox->getText(), RegistrationPlayer::kName);
  EXPECT_EQ(hub_->ContactEditBox->getText(), RegistrationPlayer::kNumber);
  EXPECT_FALSE(hub_->OperatorList->isOpen());
  EXPECT_EQ(hub_->getUserOperator(), "Airtel");
  const auto sent = host.callsTo(HostCalls::updateUserScores.info());
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].arguments[8], HostValue(std::string(RegistrationPlayer::kName)));
  EXPECT_EQ(sent[0].arguments[9], HostValue(std::string(RegistrationPlayer::kNumber)));
  EXPECT_EQ(sent[0].arguments[11], HostValue(std::string("updateUserData")));
  EXPECT_EQ(sent[0].arguments[17], HostValue(std::string("Airtel")));

  // Once only: the form shown again is left to the player.
  hub_->ToggleUIPanels(0, true);
  hub_->ToggleUIPanels(21, true);
  stepSeconds(5);
  EXPECT_EQ(host.callsTo(HostCalls::updateUserScores.info()).size(), 1u);
}

// In a window: a click on the name box and the window's typed text, backspace and return.
TEST_F(RegistrationPlayerTest, AClickAndTheWindowsKeyboardFillTheNameBox) {
  engine::platform::DesktopOptions options;
  options.headless = true;
  options.fixedStep = true;
  engine::platform::DesktopLoop loop(options);
  loop.setLog([](const std::string&) {});
  ASSERT_TRUE(loop.open());
  director().setDesignResolutionSize(640, 960, engine::ResolutionPolicy::ExactFit);
  hub_->AddLayer(21);
  stepSeconds(2);

  engine::ui::EditBox* name = hub_->NameEditBox;
  const engine::Size s = name->getContentSize();
  const engine::Vec2 at = name->convertToWorldSpace({s.width / 2, s.height / 2});
  SDL_Event click{};
  click.button.button = SDL_BUTTON_LEFT;
  click.button.x = static_cast<int>(at.x);
  click.button.y = static_cast<int>(960 - at.y);  // the window counts from the top
  click.type = SDL_MOUSEBUTTONDOWN;
  loop.handleEvent(click);
  click.type = SDL_MOUSEBUTTONUP;
  loop.handleEvent(click);
  ASSERT_TRUE(name->isEditing());

  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "Rosalindx");
  loop.handleEvent(text);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_BACKSPACE;
  loop.handleEvent(key);
  key.key.keysym.sym = SDLK_RETURN;
  loop.handleEvent(key);
  EXPECT_EQ(name->getText(), "Rosalind");
  EXPECT_FALSE(name->isEditing()) << "return closes the keyboard";
}

}  // namespace
