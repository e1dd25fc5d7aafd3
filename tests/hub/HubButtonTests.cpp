/*
 * Checks what a touch on a hub button does: whether the action for its tag runs, whether the
 * button sound plays and what LastButtonTag holds afterwards. A test fills a table with logging
 * actions, dispatches touches through it, then compares the log, the recorded sounds and the hub.
 * The last test goes through the hub's own handler instead of a separate table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/ui/Button.h"
#include "hub/HubButtons.h"
#include "support/ContestFixture.h"

namespace {

using engine::ui::TouchEventType;

class HubButtonTest : public testsupport::ContestTest {
 protected:
  void SetUp() override {
    ContestTest::SetUp();
    hub_ = makeLayer();
    // A start value that no test uses as a tag, so a dispatch that leaves the field alone can be
    // told from one that writes it.
    hub_->LastButtonTag = 1000;
  }

  engine::ui::Button* button(int tag) {
    engine::ui::Button* made = engine::ui::Button::create();
    made->setTag(tag);
    // The reference held here keeps the button alive after this method returns the raw pointer.
    buttons_.emplace_back(made);
    return made;
  }
  // A table that logs the tags it runs, and the sender each got.
  HubButtonTable loggingTable(std::initializer_list<int> tags) {
    HubButtonTable table;
    for (int tag : tags) {
      EXPECT_TRUE(table.add({tag}, [this, tag](GameUILayer& hub, engine::ui::Widget* sender) {
        EXPECT_EQ(&hub, hub_);
        EXPECT_EQ(sender->getTag(), tag);
        ran_.push_back(tag);
      }));
    }
    return table;
  }
  size_t buttonSounds() const {
    size_t count = 0;
    for (const std::string& path : engine::AudioEngine::getInstance().recording()->playedEffects()) {
      // The comparison adds 1 for a match and 0 otherwise.
      count += path == "Sounds/android/button.ogg";
    }
    return count;
  }

  GameUILayer* hub_ = nullptr;
  std::vector<engine::RefPtr<engine::ui::Button>> buttons_;
  std::vector<int> ran_;
};

TEST_F(HubButtonTest, OnlyAFinishedTouchCountsNotEvenTheSoundOtherwise) {
  const HubButtonTable table = loggingTable({4});
  for (TouchEventType phase : {TouchEventType::Began, TouchEventType::Moved, TouchEventType::Canceled}) {
    table.dispatch(*hub_, button(4), phase);
  }
  EXPECT_TRUE(ran_.empty());
  EXPECT_EQ(buttonSounds(), 0u);
  EXPECT_EQ(hub_->LastButtonTag, 1000);

  table.dispatch(*hub_, button(4), TouchEventType::Ended);
  EXPECT_EQ(ran_, std::vector<int>{4});
  EXPECT_EQ(buttonSounds(), 1u);
  EXPECT_EQ(hub_->LastButtonTag, 4);
}

TEST_F(HubButtonTest, LastButtonRuleAndCutOffTag) {
  const HubButtonTable table = loggingTable({0, 36, 68, 116, 123, 124});
  struct Case {
    int tag;
    bool runs;
    int lastButtonTagAfter;
  };
  // The rows share one hub, so the value carries over: 36, 68 and 116 run while it is 0 and must
  // leave it at 0. Tags without an action, such as 41 and 125, are still stored.
  const Case cases[] = {
      {0, true, 0},     {36, true, 0},     {68, true, 0},   {116, true, 0},  {123, true, 123},
      {124, true, 124}, {125, false, 125}, {-1, false, -1}, {41, false, 41},
  };
  size_t sounds = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    ran_.clear();
    table.dispatch(*hub_, button(c.tag), TouchEventType::Ended);
    EXPECT_EQ(ran_.size(), c.runs ? 1u : 0u);
    EXPECT_EQ(hub_->LastButtonTag, c.lastButtonTagAfter);
    // The sound does not depend on an action: nine rows give nine sounds.
    EXPECT_EQ(buttonSounds(), ++sounds);
  }
}

TEST_F(HubButtonTest, ATagHasOneActionAndOutOfRangeTagsNone) {
  HubButtonTable table;
  auto nothing = [](GameUILayer&, engine::ui::Widget*) {};
  EXPECT_TRUE(table.add({1, 45}, nothing));
  EXPECT_FALSE(table.add({2, 45}, nothing));  // 45 is taken: 2 stays free too
  EXPECT_FALSE(table.has(2));
  EXPECT_FALSE(table.add({125}, nothing));
  EXPECT_FALSE(table.add({-1}, nothing));
  // An empty action is refused even though tag 3 is free.
  EXPECT_FALSE(table.add({3}, {}));
  EXPECT_TRUE(table.has(1));
  EXPECT_TRUE(table.has(45));
  EXPECT_FALSE(table.has(125));
  EXPECT_FALSE(table.has(-1));
}

TEST_F(HubButtonTest, TheHubsHandlerRunsTheCommonSteps) {
  hub_->ButtonCallBack(button(7), TouchEventType::Ended);
  EXPECT_EQ(hub_->LastButtonTag, 7);
  EXPECT_EQ(buttonSounds(), 1u);
  hub_->ButtonCallBack(button(8), TouchEventType::Began);
  EXPECT_EQ(hub_->LastButtonTag, 7);
  EXPECT_EQ(buttonSounds(), 1u);
}

}  // namespace
