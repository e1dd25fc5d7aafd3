// Gem nodes on both layouts, the lightning mark, and the skeletal animation helper they use.

#include "gameplay/BoardFixture.h"
#include "gameplay/Boards.h"

using testsupport::BoardTest;
using testsupport::GemLook;
using testsupport::lookOf;

namespace {

TEST_F(BoardTest, LargeLayoutGemAnimatesItsLooksAndTheSmallOneOnlyScales) {
  struct Case {
    float scaleFactor;
    bool animated;
  };
  for (const Case& c : {Case{1.0f, true}, Case{0.5f, false}}) {
    StaticLoaders::ScaleFactor = c.scaleFactor;
    engine::RefPtr<GemSprite> gem = GemSprite::createWithCharId(3);
    ASSERT_TRUE(gem);
    scene()->addChild(gem.get());
    EXPECT_EQ(gem->getCharId(), 3);
    EXPECT_FLOAT_EQ(gem->getScale(), 0.9f);
    EXPECT_FLOAT_EQ(gem->getScaleX_def(), 0.9f);
    EXPECT_FLOAT_EQ(gem->getScaleY_def(), 0.9f);
    EXPECT_EQ(gem->getAnimationNode() != nullptr, c.animated);
    EXPECT_EQ(gem->getPicture() != nullptr, !c.animated);
    if (c.animated) {
      EXPECT_EQ(gem->getAnimationNode()->getArmatureName(), "frog_01");
      EXPECT_EQ(gem->getContentSize(), engine::Size(testsupport::kTestGemSize, testsupport::kTestGemSize));
      EXPECT_TRUE(gem->getAnimationNode()->getAnimation()->isLooping()) << "idle loops from creation";
    } else {
      EXPECT_EQ(gem->getPicture()->getResourceName(), "GameLayer/Candies/frog_01.png");
      EXPECT_EQ(gem->getContentSize(), gem->getPicture()->getContentSize());
    }
    // The small layout has no animation to show a look with.
    auto look = [&](GemLook animated) { return c.animated ? animated : GemLook::None; };
    EXPECT_EQ(lookOf(gem.get()), look(GemLook::Idle));
    gem->setPressed();
    EXPECT_FLOAT_EQ(gem->getScale(), 1.0f);
    EXPECT_EQ(lookOf(gem.get()), look(GemLook::Pressed));
    gem->setReleased();
    EXPECT_FLOAT_EQ(gem->getScale(), 0.9f);
    EXPECT_EQ(lookOf(gem.get()), look(GemLook::Released));
    gem->setPressed();
    gem->showBlink();
    EXPECT_FLOAT_EQ(gem->getScale(), 0.9f);
    EXPECT_EQ(lookOf(gem.get()), look(GemLook::Released));

    gem->removeAnimation();
    EXPECT_EQ(gem->getAnimationNode(), nullptr);
    EXPECT_EQ(gem->getPicture() != nullptr, !c.animated) << "the small layout's picture stays";
    gem->setPressed();  // without an animation only the scale changes
    EXPECT_FLOAT_EQ(gem->getScale(), 1.0f);
    gem->removeFromParent();
  }
}

TEST_F(BoardTest, LightningMaskSitsOnTheGemThroughEveryLookAndTheGemsQuadStaysClear) {
  game().setBoard("a 1 2 3 4 5\n");
  GemSprite* gem = game().getGemSprite(0, 6);
  ASSERT_TRUE(gem->isSpecial());
  ASSERT_NE(gem->getMask(), nullptr);
  EXPECT_EQ(gem->getMask()->getResourceName(), "masks/bear_01.png");
  EXPECT_EQ(gem->getMask()->getPosition(), engine::Vec2(50, 50));
  EXPECT_GT(gem->getMask()->getZOrder(), gem->getAnimationNode()->getZOrder());
  for (auto look : {&GemSprite::setPressed, &GemSprite::setReleased, &GemSprite::showBlink}) {
    (gem->*look)();
    EXPECT_EQ(gem->getMask()->getParent(), gem);
    EXPECT_TRUE(gem->getMask()->isVisible());
  }
  EXPECT_EQ(gem->getOpacity(), 0);
  EXPECT_EQ(gem->getAnimationNode()->getDisplayedOpacity(), 255) << "the animation does not inherit the quad";
}

TEST_F(BoardTest, GemWhoseAnimationIsMissingShowsItsPicture) {
  engine::ArmatureDataManager::getInstance().removeArmatureData("pig_01");
  engine::RefPtr<GemSprite> gem = GemSprite::createWithCharId(5);
  ASSERT_TRUE(gem);
  EXPECT_EQ(gem->getAnimationNode(), nullptr);
  ASSERT_NE(gem->getPicture(), nullptr);
  EXPECT_EQ(gem->getPicture()->getResourceName(), "GameLayer/Candies/pig_01.png");
  EXPECT_EQ(std::string(gemAnimHeaders(9)), "bear_01");
  EXPECT_EQ(std::string(gemAnimHeaders(-1)), "bear_01");
}

TEST_F(BoardTest, AnimationHelperMakesInstancesOfLoadedAnimationsOnly) {
  EXPECT_EQ(CArmatureUtil::create("never_loaded", false), nullptr);
  EXPECT_FALSE(CArmatureUtil::playByIndex(nullptr, 0, -1, -1, -1, 10000));

  CArmatureUtil* burst = CArmatureUtil::create("Popout_effects_forproduction_v09", true);
  ASSERT_NE(burst, nullptr);
  engine::Armature* instance = burst->getArmature();
  EXPECT_FALSE(instance->isVisible());
  EXPECT_EQ(instance->getAnchorPoint(), engine::Vec2(0.5f, 0));
  burst->setAnchorPoint({0.5f, 0.5f});
  EXPECT_EQ(instance->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
  EXPECT_EQ(burst->getAnchorPoint(), engine::Vec2(0, 0)) << "the wrapper keeps its own";
  burst->playByAnimID(0);
  EXPECT_TRUE(instance->isVisible());
  EXPECT_EQ(instance->getAnimation()->getCurrentMovementID(), "pop");
  burst->runAction(engine::ScaleTo::create(0.1f, 2));
  EXPECT_EQ(instance->numberOfRunningActions(), 1u);
  EXPECT_EQ(burst->numberOfRunningActions(), 0u);

  CArmatureLoadAnims::getSharedArmature()->purgeArmature();
  EXPECT_EQ(engine::ArmatureDataManager::getInstance().getArmatureCount(), 0u);
  EXPECT_EQ(CArmatureUtil::create("Popout_effects_forproduction_v09", false), nullptr);
}

TEST_F(BoardTest, EveryBurstGemPlaysTheBurstAnimationForTwoSecondsOnTheLargeLayoutOnly) {
  auto bursts = [&] {
    int count = 0;
    for (engine::Node* child : game().getChildren()) count += dynamic_cast<CArmatureUtil*>(child) != nullptr;
    return count;
  };
  for (float scaleFactor : {1.0f, 0.5f}) {
    StaticLoaders::ScaleFactor = scaleFactor;
    createLayer();
    game().setBoard(boards::kNoMoves);
    game().addSplashParticleEffect(100, 100, -1);
    EXPECT_EQ(bursts(), scaleFactor >= 1 ? 1 : 0);
    step(119);
    EXPECT_EQ(bursts(), scaleFactor >= 1 ? 1 : 0);
    step(2);
    EXPECT_EQ(bursts(), 0);
  }
}

}  // namespace
