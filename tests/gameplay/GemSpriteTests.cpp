// Gem nodes on both layouts, the lightning mark, and the skeletal animation helper they use.

#include <sstream>
#include <string>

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
      // The size comes from the test armature file, whose size entry is 100 by 100, and not from a
      // picture.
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
    // Pressing again first puts the scale back to 1.0 and the look to Pressed, so the 0.9 and the
    // Released look checked next must come from showBlink and cannot be left over from
    // setReleased.
    gem->setPressed();
    gem->showBlink();
    EXPECT_FLOAT_EQ(gem->getScale(), 0.9f);
    EXPECT_EQ(lookOf(gem.get()), look(GemLook::Released));

    // On the large layout this leaves the gem with neither animation nor picture, and the later
    // setPressed has to cope with that.
    gem->removeAnimation();
    EXPECT_EQ(gem->getAnimationNode(), nullptr);
    EXPECT_EQ(gem->getPicture() != nullptr, !c.animated) << "the small layout's picture stays";
    gem->setPressed();  // without an animation only the scale changes
    EXPECT_FLOAT_EQ(gem->getScale(), 1.0f);
    gem->removeFromParent();
  }
}

// Everything a gem shows or does, with every bone of its animation: the same text for two
// gems that look and act alike.
std::string stateOf(GemSprite* gem) {
  // Opacity and colour are cast to int because a byte-sized value would be streamed as a
  // character. Green alone stands for the colour; the reuse test sets all three channels together.
  std::ostringstream out;
  out << gem->getCharId() << " special " << gem->isSpecial() << " mask " << (gem->getMask() != nullptr)
      << " at " << gem->getPosition().x << "," << gem->getPosition().y << " anchor "
      << gem->getAnchorPoint().x << "," << gem->getAnchorPoint().y << " scale " << gem->getScaleX() << "/"
      << gem->getScaleY() << " defaults " << gem->getScaleX_def() << "/" << gem->getScaleY_def()
      << " rotation " << gem->getRotation() << " opacity " << int(gem->getOpacity()) << " colour "
      << int(gem->getColor().g) << " visible " << gem->isVisible() << " tag " << gem->getTag() << " z "
      << gem->getZOrder() << " actions " << gem->numberOfRunningActions() << " children "
      << gem->getChildrenCount() << " size " << gem->getContentSize().width;
  // A gem without an animation skips this part and ends with its picture's name, so an animated
  // gem and a picture gem can never give the same text.
  if (engine::Armature* animation = gem->getAnimationNode()) {
    const engine::ArmatureAnimation* playing = animation->getAnimation();
    out << " movement " << playing->getCurrentMovementIndex() << " frame " << playing->getCurrentFrame()
        << " playing " << playing->isPlaying() << " looping " << playing->isLooping();
    // Movement and frame can match while a bone still stands where an earlier movement left it, so
    // the pose of every bone goes into the text as well.
    for (const engine::Bone* bone : animation->getBones()) {
      out << " | " << bone->getPosition().x << "," << bone->getPosition().y << " " << bone->getScaleX() << "/"
          << bone->getScaleY() << " " << bone->getRotation() << " " << int(bone->getOpacity()) << " "
          << bone->getDisplayIndex();
    }
  }
  if (engine::Sprite* picture = gem->getPicture()) out << " picture " << picture->getResourceName();
  return out.str();
}

// Checks that a node given back through discardNode returns from makeGem looking just like one
// made by createWithCharId. The node is first changed in many ways. The two texts are then
// compared at once and after each of 40 frames, because a leftover blend or action might show only
// as time passes.
TEST_F(BoardTest, GemNodeTakenOffTheBoardIsShownAgainAsANewGemOfItsKind) {
  // The idle blends in from the pose the gem holds, and pressing moves it far from its setup.
  testsupport::writeTestArmature(
      temp_.file("res/"), "monkey_01",
      "{\"name\": \"idle\", \"loop\": true, \"duration\": 60, \"blendFrames\": 8,"
      " \"timelines\": {\"body\": [{\"frame\": 0}, {\"frame\": 60, \"rotation\": 5}]}},"
      "{\"name\": \"released\", \"duration\": 20},"
      "{\"name\": \"pressed\", \"duration\": 10, \"timelines\": {\"body\": [{\"frame\": 0, \"rotation\": 40,"
      " \"position\": [60, 30], \"opacity\": 100}]}}");
  // The file written above has to be loaded before the gems are made. Without its blend and its
  // far pressed pose, a pose left over from the first use could go unnoticed.
  ASSERT_TRUE(CArmatureLoadAnims::getSharedArmature()->loadArmatures(
      temp_.file("res/") + "Armatures/monkey_01/monkey_01.ExportJson"));
  for (float scaleFactor : {1.0f, 0.5f}) {
    StaticLoaders::ScaleFactor = scaleFactor;
    createLayer();
    game().setBoard(boards::kNoMoves);
    engine::RefPtr<GemSprite> used = game().makeGem(4);
    // The z order 33 and the tag 12 are both part of stateOf. The fresh gem is compared before it
    // has a parent, so a reused node must have lost both values.
    game().getBoardArea()->addChild(used.get(), 33, 12);
    used->makeSpecial();
    used->setPressed();
    used->setRotation(30);
    used->setScaleX(1.3f);
    used->setColor({10, 20, 30});
    // This action never ends by itself. In the 20 frames stepped next, a third of a second, it
    // moves the gem by about (2, 2.7), and a node that kept it would show both a running action
    // and a drifting position.
    used->runAction(engine::RepeatForever::create(engine::MoveBy::create(0.5f, {3, 4})));
    step(20);
    // The plain pointer is kept only to compare addresses later. The test's own reference has to
    // go, because a node that is still held is not handed out again.
    GemSprite* node = used.get();
    game().discardNode(node);
    used.reset();
    step();  // this frame's releases

    engine::RefPtr<GemSprite> again = game().makeGem(4);
    // The same address proves that the node was reused. Without this check, makeGem could build a
    // new gem each time and the comparisons below would still pass.
    ASSERT_EQ(again.get(), node) << scaleFactor;
    engine::RefPtr<GemSprite> fresh = GemSprite::createWithCharId(4);
    EXPECT_EQ(stateOf(again.get()), stateOf(fresh.get())) << scaleFactor;
    // Both gems join the same parent at the same z order, so they get the same frames and their
    // texts stay comparable.
    game().getBoardArea()->addChild(again.get(), 30);
    game().getBoardArea()->addChild(fresh.get(), 30);
    for (int frame = 0; frame < 40; ++frame) {
      // Releasing both partway makes the last 15 passes follow the change from idle to the
      // released movement, so a switch of movement is compared as well as the idle.
      if (frame == 25) {
        again->setReleased();
        fresh->setReleased();
      }
      step();
      ASSERT_EQ(stateOf(again.get()), stateOf(fresh.get())) << scaleFactor << " frame " << frame;
    }
  }
}

// Covers two cases in which makeGem must not hand back a discarded node: something still refers to
// it, or its kind's animation data has been removed since it was built.
TEST_F(BoardTest, GemNodeStillHeldOrBuiltForOtherDataIsNotShownAgain) {
  game().setBoard(boards::kNoMoves);
  // Returns the reference so that the caller decides how long the node is held: storing the result
  // keeps it past the frame, dropping it lets it go with the statement.
  auto discarded = [&](int kind) {
    engine::RefPtr<GemSprite> gem = game().makeGem(kind);
    game().getBoardArea()->addChild(gem.get());
    game().discardNode(gem.get());
    return gem;
  };
  // Held elsewhere, as a selected gem is: a new node, and the held one stays untouched.
  engine::RefPtr<GemSprite> held = discarded(2);
  // The odd angle works as a marker. If makeGem took this node and reset it for a new gem, the 45
  // would be lost.
  held->setRotation(45);
  step();
  engine::RefPtr<GemSprite> other = game().makeGem(2);
  EXPECT_NE(other.get(), held.get());
  EXPECT_EQ(held->getRotation(), 45);

  // Its kind's animation dropped: a new gem shows the picture, so the kept one is not used.
  ASSERT_NE(discarded(5)->getAnimationNode(), nullptr);
  // The reference returned by discarded(5) ended with its own statement, so this time the test
  // does not hold the node and only the removed data can rule it out.
  step();
  engine::ArmatureDataManager::getInstance().removeArmatureData("pig_01");
  engine::RefPtr<GemSprite> pig = game().makeGem(5);
  EXPECT_EQ(pig->getAnimationNode(), nullptr);
  EXPECT_NE(pig->getPicture(), nullptr);
}

// The single text line fills the top row, so the letter a becomes the special gem at column 0, row
// 6. Its mask must stay a visible child through every change of look.
TEST_F(BoardTest, LightningMaskSitsOnTheGemThroughEveryLookAndTheGemsQuadStaysClear) {
  game().setBoard("a 1 2 3 4 5\n");
  GemSprite* gem = game().getGemSprite(0, 6);
  ASSERT_TRUE(gem->isSpecial());
  ASSERT_NE(gem->getMask(), nullptr);
  EXPECT_EQ(gem->getMask()->getResourceName(), "masks/bear_01.png");
  // The middle of the gem's 100 by 100 content.
  EXPECT_EQ(gem->getMask()->getPosition(), engine::Vec2(50, 50));
  EXPECT_GT(gem->getMask()->getZOrder(), gem->getAnimationNode()->getZOrder());
  // Calling through member pointers repeats the same two checks after each look. The listed
  // methods must share one signature, or the list has no single type and does not compile.
  for (auto look : {&GemSprite::setPressed, &GemSprite::setReleased, &GemSprite::showBlink}) {
    (gem->*look)();
    EXPECT_EQ(gem->getMask()->getParent(), gem);
    EXPECT_TRUE(gem->getMask()->isVisible());
  }
  // The gem's own opacity is 0 while its animation still shows at 255. If opacity were passed down
  // to children, the animation would vanish together with the quad.
  EXPECT_EQ(gem->getOpacity(), 0);
  EXPECT_EQ(gem->getAnimationNode()->getDisplayedOpacity(), 255) << "the animation does not inherit the quad";
}

// The data is removed before the gem is created, so creation itself has to fall back to the
// picture instead of failing.
TEST_F(BoardTest, GemWhoseAnimationIsMissingShowsItsPicture) {
  engine::ArmatureDataManager::getInstance().removeArmatureData("pig_01");
  engine::RefPtr<GemSprite> gem = GemSprite::createWithCharId(5);
  ASSERT_TRUE(gem);
  EXPECT_EQ(gem->getAnimationNode(), nullptr);
  ASSERT_NE(gem->getPicture(), nullptr);
  EXPECT_EQ(gem->getPicture()->getResourceName(), "GameLayer/Candies/pig_01.png");
  // Kinds run from 0 to 6. A number past either end, here 9 and -1, gives bear_01 rather than
  // reading outside the names.
  EXPECT_EQ(std::string(gemAnimHeaders(9)), "bear_01");
  EXPECT_EQ(std::string(gemAnimHeaders(-1)), "bear_01");
}

// Follows the helper from an unknown name, through a loaded animation, to a purge. The wrapper
// passes its anchor point and its actions on to the armature inside it, so code that asks the
// wrapper for either sees nothing changed.
TEST_F(BoardTest, AnimationHelperMakesInstancesOfLoadedAnimationsOnly) {
  EXPECT_EQ(CArmatureUtil::create("never_loaded", false), nullptr);
  // With no armature to play on, the call reports false instead of failing.
  EXPECT_FALSE(CArmatureUtil::playByIndex(nullptr, 0, -1, -1, -1, 10000));

  CArmatureUtil* burst = CArmatureUtil::create("Popout_effects_forproduction_v09", true);
  ASSERT_NE(burst, nullptr);
  engine::Armature* instance = burst->getArmature();
  // A new instance stays hidden until playByAnimID shows it.
  EXPECT_FALSE(instance->isVisible());
  EXPECT_EQ(instance->getAnchorPoint(), engine::Vec2(0.5f, 0));
  burst->setAnchorPoint({0.5f, 0.5f});
  EXPECT_EQ(instance->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
  EXPECT_EQ(burst->getAnchorPoint(), engine::Vec2(0, 0)) << "the wrapper keeps its own";
  burst->playByAnimID(0);
  EXPECT_TRUE(instance->isVisible());
  EXPECT_EQ(instance->getAnimation()->getCurrentMovementID(), "pop");
  burst->runAction(engine::ScaleTo::create(0.1f, 2));
  // The action runs on the inner armature, so the wrapper's own count stays 0 and cannot tell
  // whether the scaling is over.
  EXPECT_EQ(instance->numberOfRunningActions(), 1u);
  EXPECT_EQ(burst->numberOfRunningActions(), 0u);

  // The purge empties the shared data, so the name that worked at the start of the test now gives
  // null. The earlier burst is not used after this point.
  CArmatureLoadAnims::getSharedArmature()->purgeArmature();
  EXPECT_EQ(engine::ArmatureDataManager::getInstance().getArmatureCount(), 0u);
  EXPECT_EQ(CArmatureUtil::create("Popout_effects_forproduction_v09", false), nullptr);
}

TEST_F(BoardTest, EveryBurstGemPlaysTheBurstAnimationForTwoSecondsOnTheLargeLayoutOnly) {
  // Counts the wrappers among the layer's direct children; each comparison adds 0 or 1.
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
    // Two seconds are 120 frames. The burst is still there after 119 and gone after 121; the frame
    // in between is left open.
    step(119);
    EXPECT_EQ(bursts(), scaleFactor >= 1 ? 1 : 0);
    step(2);
    EXPECT_EQ(bursts(), 0);
  }
}

// Records one burst frame by frame, lets it leave, records a second at the same place and expects
// equal lists. Any pose, scale or movement kept from the first use would make some entry differ.
TEST_F(BoardTest, BurstAnimationShownAgainPlaysAsANewOne) {
  // It blends in from the pose it holds and ends far from its setup.
  const std::string name = "Popout_effects_forproduction_v09";
  testsupport::writeTestArmature(
      temp_.file("res/"), name,
      "{\"name\": \"pop\", \"duration\": 30, \"blendFrames\": 6, \"timelines\": "
      "{\"body\": [{\"frame\": 0}, {\"frame\": 30, \"rotation\": 90, \"opacity\": 20}]}}");
  ASSERT_TRUE(CArmatureLoadAnims::getSharedArmature()->loadArmatures(temp_.file("res/") + "Armatures/" +
                                                                     name + "/" + name + ".ExportJson"));
  game().setBoard(boards::kNoMoves);
  // Gives null once the burst has left, which makes the recorded text for that frame empty.
  auto burst = [&]() -> CArmatureUtil* {
    for (engine::Node* child : game().getChildren()) {
      if (auto* found = dynamic_cast<CArmatureUtil*>(child)) return found;
    }
    return nullptr;
  };
  auto life = [&](engine::Vec2 at, CArmatureUtil** shown) {
    game().addSplashParticleEffect(at.x, at.y, -1);
    *shown = burst();
    std::vector<std::string> frames;
    // Each pass records before it steps, so entry 0 is the burst as first shown and entry 121 its
    // state after 121 frames, just past the two seconds.
    for (int frame = 0; frame < 122; ++frame) {
      std::ostringstream out;
      if (CArmatureUtil* b = burst()) {
        const engine::Armature* a = b->getArmature();
        const engine::ArmatureAnimation* playing = const_cast<engine::Armature*>(a)->getAnimation();
        out << b->getPosition().x << "," << b->getPosition().y << " z" << b->getZOrder() << " s"
            << b->getScaleX() << " | " << a->isVisible() << " " << a->getAnchorPoint().x << ","
            << a->getAnchorPoint().y << " " << a->getName() << " m" << playing->getCurrentMovementIndex()
            << " f" << playing->getCurrentFrame() << " " << playing->isPlaying() << playing->isComplete();
        for (const engine::Bone* bone : a->getBones())
          out << " " << bone->getRotation() << " " << int(bone->getOpacity());
      }
      frames.push_back(out.str());
      step();
    }
    return frames;
  };
  // Both bursts use this one cell centre, since the position is part of the recorded text.
  const engine::Vec2 at = game().cellCentre(1, 1);
  CArmatureUtil* first = nullptr;
  const std::vector<std::string> asNew = life(at, &first);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(asNew.back().empty()) << "gone after two seconds";
  CArmatureUtil* again = nullptr;
  // The second burst starts only after the first has left, as life runs past its end. The address
  // check that follows shows that the equal lists came from one node used twice.
  EXPECT_EQ(life(at, &again), asNew);
  EXPECT_EQ(again, first) << "a burst that has left is shown again";
}

}  // namespace
