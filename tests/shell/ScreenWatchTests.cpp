// The names of the screens no scripted player waits on: message popups by their title, named
// once each when they have slid in.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/GamePlayScene.h"
#include "kit/StaticLoaders.h"
#include "shell/MessagePopup.h"
#include "shell/ScreenWatch.h"
#include "tests/shell/ShellFixture.h"

namespace {

// Checks how message popups get their screen names and when a name is reported. popupScreenName()
// is tried alone on a table of titles. The other tests run a real popup in a scene, where
// watchPopups() passes each name to a callback that records it with the panel's height at that
// moment. They open the popup with AddLayer(), step whole frames and compare the recorded list, so
// the frame counts decide the results.
TEST(PopupScreenNameTest, KeepsTheTitlesWordsAsAPlainFileName) {
  // Letters come out in lower case, a run of other characters between words becomes one hyphen,
  // and no hyphen is left at the end. A title without letters falls back to popup-message, and the
  // part after the prefix is cut at 40 characters.
  const struct {
    std::string title;
    std::string name;
  } cases[] = {
      {"Day Updated!", "popup-day-updated"},
      {"Hurray!", "popup-hurray"},
      {"  Connection   Error!! ", "popup-connection-error"},
      {"Maintenance Break!", "popup-maintenance-break"},
      {"", "popup-message"},
      {"!!! ???", "popup-message"},
      {"../../etc/passwd", "popup-etc-passwd"},
      {"Caf\xc3\xa9 au lait", "popup-caf-au-lait"},
      {std::string(100, 'A'), "popup-" + std::string(40, 'a')},
  };
  for (const auto& c : cases) EXPECT_EQ(popupScreenName(c.title), c.name) << c.title;
}

class PopupWatchTest : public testsupport::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    scene_ = runScene();
    popup_ = MessagePopup::create();
    ASSERT_NE(popup_, nullptr);
    scene_->addChild(popup_, kZOrderSocialMsg);
    GamePlayScene::pMessagePopup = popup_;
    watchPopups(scene_.get(), [this](const std::string& name) {
      named_.push_back(name);
      panelYWhenNamed_ = popup_->getPanel()->getPositionY();
    });
    step(1, 0);
  }
  void TearDown() override {
    // The static pointer outlives the test, so it is cleared before the scene that holds the popup
    // goes.
    GamePlayScene::pMessagePopup = nullptr;
    popup_ = nullptr;
    scene_ = nullptr;
    ShellTest::TearDown();
  }

  engine::RefPtr<engine::Scene> scene_;
  MessagePopup* popup_ = nullptr;
  std::vector<std::string> named_;
  // Starts 1 away from the expected 0, outside the 0.5 tolerance, so a callback that never ran
  // cannot pass.
  float panelYWhenNamed_ = -1;
};

TEST_F(PopupWatchTest, EachTitleIsNamedOnceAfterThePopupHasSlidIn) {
  popup_->AddLayer("Day Updated!", "Please Restart the Game.", "Restart", 0);
  // Stopping one frame short and then stepping once pins the report to exactly frame kPopup.
  step(ScreenSettleFrames::kPopup - 1);
  EXPECT_TRUE(named_.empty()) << "still sliding in";
  step(1);
  ASSERT_EQ(named_, std::vector<std::string>{"popup-day-updated"});
  EXPECT_NEAR(panelYWhenNamed_, 0, 0.5f) << "the panel is in place";

  // The same message again is not named again; another one is.
  stepSeconds(5);
  ASSERT_FALSE(popup_->isVisible()) << "closed by itself";
  popup_->AddLayer("Day Updated!", "Please Restart the Game.", "Restart", 0);
  stepSeconds(5);
  popup_->AddLayer("Hurray!", "You have received a Luck Score Booster", ":)", 0);
  stepSeconds(2);
  EXPECT_EQ(named_, (std::vector<std::string>{"popup-day-updated", "popup-hurray"}));
}

TEST_F(PopupWatchTest, APopupClosedBeforeItSettlesIsNotNamed) {
  popup_->AddLayer("Hurray!", "You have received a Luck Score Booster", ":)", 0);
  step(10);
  popup_->RemoveLayer();
  stepSeconds(3);
  EXPECT_TRUE(named_.empty());
}

}  // namespace
