// The counting label: its steps on a stepped clock and its one notification.

#include <gtest/gtest.h>

#include <vector>

#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/Values.h"
#include "engine/ui/LayoutReader.h"
#include "kit/CountingLabel.h"
#include "support/EngineFixture.h"

namespace {

// The label runs in a live scene, so step() drives its timer, and posted_ collects the codes of
// finished counts in order.
class CountingLabelTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scene_ = runScene();
    label_ = CountingLabel::create();
    scene_->addChild(label_);
    // The callback captures this fixture while the notification center is shared, so TearDown must
    // remove the observer before the fixture is destroyed.
    engine::NotificationCenter::getInstance().addObserver(
        this, kLabelActionDone, [this](engine::Ref* sender) {
          auto* code = dynamic_cast<engine::Integer*>(sender);
          // -100 marks a sender that is not an Integer, which no test here uses as a code.
          posted_.push_back(code ? code->getValue() : -100);
        });
  }
  void TearDown() override {
    engine::NotificationCenter::getInstance().removeAllObservers(this);
    EngineTest::TearDown();
  }

  engine::Scene* scene_ = nullptr;
  CountingLabel* label_ = nullptr;
  std::vector<int> posted_;
};

TEST_F(CountingLabelTest, CountsEveryFrameAfterATenthOfASecondAndPostsOnce) {
  // From 0 to 100 in steps of 30 the values are 30, 60 and 90; the next would be 120 and is held
  // at 100.
  label_->runTextIncrementAction("%.0f pts", 0, 100, 0, 30, 7);
  EXPECT_EQ(label_->getStringValue(), "0 pts");
  step(5);  // under 0.1 s: not counting yet
  EXPECT_EQ(label_->getStringValue(), "0 pts");
  step(2);
  EXPECT_EQ(label_->getStringValue(), "30 pts");
  step(1);
  EXPECT_EQ(label_->getStringValue(), "60 pts");
  step(2);
  EXPECT_EQ(label_->getStringValue(), "100 pts") << "the last step stops at the final value";
  EXPECT_EQ(posted_, std::vector<int>{7});
  // The code is reset to -1 once posted, and 30 more frames must not post it again.
  EXPECT_EQ(label_->ActionDoneNotificationType, -1);
  step(30);
  EXPECT_EQ(posted_, std::vector<int>{7});
  EXPECT_FALSE(label_->isCounting());
}

TEST_F(CountingLabelTest, StepsAtItsIntervalAndARestartReplacesTheCount) {
  label_->runTextIncrementAction("%.0f", 0, 10, 0.5f, 5, 3);
  step(7);
  step(30);  // half a second: the first step
  EXPECT_EQ(label_->getStringValue(), "5");
  // The first count stands at 5 of 10 when it is replaced, so code 3 is not posted and 4 is the
  // only entry.
  label_->runTextIncrementAction("%.1f%%", 0, 1, 0, 1, 4);
  step(8);
  EXPECT_EQ(label_->getStringValue(), "1.0%");
  step(60);
  EXPECT_EQ(posted_, std::vector<int>{4}) << "the replaced count never finishes";
}

TEST_F(CountingLabelTest, ACountThatCannotMoveEndsOnItsFirstStep) {
  label_->runTextIncrementAction("%.0f%%", 0, 0, 0, 0, 8);  // a friend bonus of 0 %
  step(8);
  EXPECT_EQ(label_->getStringValue(), "0%");
  // A step of -5 would lead away from 50. Like the zero step above, it ends the count at once on
  // the final value and still posts its code.
  label_->runTextIncrementAction("%.0f", 0, 50, 0, -5, 9);
  step(8);
  EXPECT_EQ(label_->getStringValue(), "50");
  EXPECT_EQ(posted_, (std::vector<int>{8, 9}));
}

// A format with other conversions, or with more than one, comes back unchanged, since printf would
// read arguments that were not passed. "%%" does not count as a conversion.
TEST(CountingLabelFormat, OnlyOneFloatConversionIsFormatted) {
  EXPECT_EQ(formatCountingText("Rank: %.0f", 4), "Rank: 4");
  EXPECT_EQ(formatCountingText("%.0f%%", 12), "12%");
  EXPECT_EQ(formatCountingText("%s %n", 1), "%s %n");
  EXPECT_EQ(formatCountingText("%f %f", 1), "%f %f");
  EXPECT_EQ(formatCountingText("no number", 1), "no number");
}

TEST_F(CountingLabelTest, LayoutsBuildBitmapLabelsAsCountingLabels) {
  engine::ui::LayoutReader& reader = engine::ui::LayoutReader::getInstance();
  // The factory has to be installed before the layout is read, as it decides which class is built
  // for LabelBMFont.
  installCountingLabelFactory(reader);
  engine::ui::Widget* root = reader.widgetFromJsonText(
      R"({"format":"scorvia-ui","version":1,"root":{"kind":"Panel","name":"p","size":[10,10],)"
      R"("children":[{"kind":"LabelBMFont","name":"score","text":"0"}]}})",
      "inline.json");
  ASSERT_NE(root, nullptr) << reader.getLastError();
  EXPECT_NE(dynamic_cast<CountingLabel*>(engine::ui::Widget::seekWidgetByName(root, "score")), nullptr);
}

}  // namespace
