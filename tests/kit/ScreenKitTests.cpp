/*
 * Checks the snow effect and the helpers that wire buttons and set label texts by widget name. The
 * snow tests step frames and read the live particles, covering emission rate, cap, fading out,
 * repeatability by seed and the layout scale at which snow is added. The wiring and label tests
 * share samplePanel(), whose names are chosen so that a lookup by name can find a widget of the
 * wrong kind. Game process state is reset before and after each test.
 */
#include <cmath>

#include "app/GameProcess.h"
#include "engine_ui/UiFixture.h"
#include "kit/ScreenKit.h"
#include "kit/StaticLoaders.h"

using namespace engine;

namespace {

class ScreenKitTest : public testsupport::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    resetGameProcess();
  }
  void TearDown() override {
    UiTest::TearDown();
    resetGameProcess();
  }
};

TEST_F(ScreenKitTest, SnowEmitsAtItsRateUpToItsTotalAndFalls) {
  director().setDesignResolutionSize(640, 960, ResolutionPolicy::ExactFit);
  writePng("snow.png", 16, 16);
  Scene* scene = runScene();
  ParticleSnow* snow = makeSnow({640, 960});
  ASSERT_NE(snow, nullptr);
  EXPECT_EQ(snow->getPosition(), Vec2(320, 960));
  scene->addChild(snow, 1001);
  step(60);  // 10 a second
  EXPECT_EQ(snow->getParticleCount(), 10u);
  for (const Particle& p : snow->getParticles()) {
    EXPECT_LT(p.velocity.y, 0);
    // Positions are relative to the emitter at x = 320, so half the width of 640 plus 70 of drift
    // bounds them on both sides.
    EXPECT_LE(std::abs(p.position.x), 320.0f + 70.0f);  // spread over the width, drifting a little
    EXPECT_GE(p.color.r, 0.9f);                         // from 0.9 towards the end colour's 1
    EXPECT_LE(p.color.r, 1.0f);
    EXPECT_GE(p.color.b, 0.8f - 0.1f);
    EXPECT_LE(p.timeToLive, 11.0f);
  }
  // Another 20 s at 10 a second would give 200 more particles, so the cap of 100 has to hold here.
  step(60 * 20);
  EXPECT_LE(snow->getParticleCount(), 100u);
  EXPECT_GE(snow->getParticleCount(), 90u);  // about life x rate alive at once
  EXPECT_NE(snow->getTexture(), nullptr);
  snow->stopSystem();
  // Stopping ends the emission but lets live particles finish; 12 s outlast the longest life of 11
  // s.
  step(60 * 12);
  EXPECT_EQ(snow->getParticleCount(), 0u);
}

TEST_F(ScreenKitTest, SnowRepeatsExactlyUnderTheSameFramesAndLeavesTheGameRandomAlone) {
  Scene* scene = runScene();
  ParticleSnow* a = makeSnow({640, 960});
  ParticleSnow* b = makeSnow({640, 960});
  scene->addChild(a);
  scene->addChild(b);
  // The first draw after seed 1 is kept, the generator is seeded again and the snow runs. Had the
  // snow drawn from the shared generator, the next draw would no longer equal the reference.
  Random::getInstance().seed(1);
  const long reference = Random::getInstance().lrand48();
  Random::getInstance().seed(1);
  step(300);
  EXPECT_EQ(Random::getInstance().lrand48(), reference);
  ASSERT_EQ(a->getParticleCount(), b->getParticleCount());
  for (size_t i = 0; i < a->getParticleCount(); ++i) {
    EXPECT_EQ(a->getParticles()[i].position, b->getParticles()[i].position);
  }
  // Both systems restart together, so they are the same age and only the seed can make their
  // positions differ.
  b->setRandomSeed(99);
  b->resetSystem();
  a->resetSystem();
  step(60);
  EXPECT_NE(a->getParticles()[0].position, b->getParticles()[0].position);
}

TEST_F(ScreenKitTest, SnowIsAddedOnTheLargeLayoutOnly) {
  Scene* scene = runScene();
  // At 0.5 nothing is created or added; a null parent gives null even at full scale.
  StaticLoaders::ScaleFactor = 0.5f;
  EXPECT_EQ(addSnow(scene, {320, 480}, 7), nullptr);
  EXPECT_TRUE(scene->getChildren().empty());
  StaticLoaders::ScaleFactor = 1.0f;
  ParticleSnow* snow = addSnow(scene, {640, 960}, 7);
  ASSERT_NE(snow, nullptr);
  EXPECT_EQ(snow->getParent(), scene);
  EXPECT_EQ(snow->getZOrder(), 7);
  EXPECT_EQ(addSnow(nullptr, {640, 960}, 7), nullptr);
}

// A panel with two buttons, a label that shares a button's kind of name, and a nested
// bitmap label.
ui::Layout* samplePanel() {
  ui::Layout* panel = ui::Layout::create();
  panel->setName("panel");
  for (const char* name : {"btn_yes", "btn_no"}) {
    ui::Button* button = ui::Button::create();
    button->setName(name);
    panel->addChild(button);
  }
  ui::Text* label = ui::Text::create();
  label->setName("btn_label");
  panel->addChild(label);
  // The inner layout has no name and holds the score label, so finding txt_score takes a search
  // below the panel's direct children.
  ui::Layout* inner = ui::Layout::create();
  panel->addChild(inner);
  ui::TextBMFont* score = ui::TextBMFont::create();
  score->setName("txt_score");
  inner->addChild(score);
  return panel;
}

TEST_F(ScreenKitTest, ButtonsFoundByNameGetTheirTagsAndTheOneHandler) {
  ui::Layout* panel = samplePanel();
  int calls = 0;
  // Only the two real buttons are counted: btn_label exists but is a text, and btn_missing is not
  // there. Neither stops the others from being wired.
  const int wired = wireButtons(panel, {{"btn_yes", 4}, {"btn_no", 5}, {"btn_label", 6}, {"btn_missing", 7}},
                                [&calls](Ref*, ui::TouchEventType) { ++calls; });
  EXPECT_EQ(wired, 2);
  auto* yes = dynamic_cast<ui::Button*>(ui::Widget::seekWidgetByName(panel, "btn_yes"));
  auto* no = dynamic_cast<ui::Button*>(ui::Widget::seekWidgetByName(panel, "btn_no"));
  ASSERT_TRUE(yes && no);
  EXPECT_EQ(yes->getTag(), 4);
  EXPECT_EQ(no->getTag(), 5);
  EXPECT_TRUE(yes->hasTouchEventListener());
  EXPECT_TRUE(no->hasTouchEventListener());
  ui::Widget* label = ui::Widget::seekWidgetByName(panel, "btn_label");
  // The text with a matching name must keep its own tag and get no listener.
  EXPECT_NE(label->getTag(), 6);
  EXPECT_FALSE(label->hasTouchEventListener());
  EXPECT_EQ(wireButtons(nullptr, {{"btn_yes", 4}}, {}), 0);
}

TEST_F(ScreenKitTest, LabelTextIsSetByWidgetNameAndOtherWidgetsAreLeftAlone) {
  ui::Layout* panel = samplePanel();
  EXPECT_TRUE(setTextByName(panel, "txt_score", "1234"));
  EXPECT_EQ(getWidgetText(ui::Widget::seekWidgetByName(panel, "txt_score")), "1234");
  EXPECT_TRUE(setTextByName(panel, "btn_label", "Yes"));
  EXPECT_EQ(getWidgetText(ui::Widget::seekWidgetByName(panel, "btn_label")), "Yes");
  // btn_yes is found but is not a label, so the call reports false, just as it does for a missing
  // name or a null panel.
  EXPECT_FALSE(setTextByName(panel, "btn_yes", "x"));
  EXPECT_FALSE(setTextByName(panel, "txt_missing", "x"));
  EXPECT_FALSE(setTextByName(nullptr, "txt_score", "x"));
}

}  // namespace
