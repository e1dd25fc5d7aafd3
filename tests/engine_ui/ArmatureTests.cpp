/*
 * Loads an armature description, plays its movements on a running scene and checks bones,
 * pictures, events, blending and load errors. SetUp writes the pictures, then the description
 * taken from the README, and registers it; the tests then get instances from bear(), start a
 * movement, step frames and compare bone values. Listener calls collect in events_, which
 * instances within a test share.
 */
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "UiFixture.h"

using namespace engine;
using testsupport::UiTest;

namespace {

using Log = std::vector<std::string>;

class ArmatureTest : public UiTest {
 protected:
  static constexpr const char* kFile = "Armatures/gems/bear_01/bear_01.ExportJson";

  void SetUp() override {
    UiTest::SetUp();
    // The pictures must exist before the description is loaded, because a missing one makes
    // loading fail. Their 60 by 60 size comes back as the display size in the first test.
    for (const char* picture : {"body.png", "head.png", "head_blink.png"}) {
      writePng(std::string("Armatures/gems/bear_01/") + picture, 60, 60);
    }
    // The documented example doubles as test data, so editing it changes the frame counts, scales
    // and names expected below.
    const std::string example = testsupport::jsonExampleOf("resources/Armatures/README.md");
    ASSERT_FALSE(example.empty());
    writeFile(kFile, example);
    std::string error;
    ASSERT_TRUE(ArmatureDataManager::getInstance().addArmatureFileInfo(kFile, &error)) << error;
    scene_ = runScene();
  }
  // Creates an instance with the recording listener already in place, so even the start event is
  // caught, and hands it to the scene, which keeps it alive across frames.
  Armature* bear() {
    Armature* a = Armature::create("bear_01");
    EXPECT_NE(a, nullptr);
    a->getAnimation()->setMovementEventListener(
        [this](Armature*, MovementEventType type, const std::string& movement) {
          // Indexed by the enum's numeric value, so the order has to match MovementEventType.
          const char* names[] = {"start", "complete", "loop"};
          events_.push_back(std::string(names[static_cast<int>(type)]) + " " + movement);
        });
    scene_->addChild(a);
    return a;
  }
  float headRotation(Armature* a) { return a->getBone("head")->getRotation(); }

  Scene* scene_ = nullptr;
  Log events_;
};

TEST_F(ArmatureTest, InstancesCarryTheBonesSizeAndPictures) {
  Armature* a = bear();
  EXPECT_EQ(a->getContentSize(), Size(120, 130));
  ASSERT_EQ(a->getBones().size(), 2u);
  Bone* head = a->getBone("head");
  // Bones form a tree of their own: the head hangs from the body.
  EXPECT_EQ(head->getParent(), a->getBone("body"));
  EXPECT_EQ(head->getPosition(), Vec2(0, 80));
  ASSERT_NE(head->getDisplay(), nullptr);
  EXPECT_EQ(head->getDisplay()->getContentSize(), Size(60, 60));
  EXPECT_EQ(head->getDisplay()->getAnchorPoint(), Vec2(0.5f, 0.2f));
  EXPECT_EQ(a->getAnimation()->getMovementCount(), 3u);
  // An unknown name gives null rather than an empty armature.
  EXPECT_EQ(Armature::create("never_loaded"), nullptr);
}

TEST_F(ArmatureTest, PlayByIndexLoopsAndReportsEachLoop) {
  Armature* a = bear();
  // Each -1 leaves that setting as the file has it.
  ASSERT_TRUE(a->getAnimation()->playByIndex(0, -1, -1, -1, ArmatureAnimation::kMovementEasing));
  EXPECT_EQ(a->getAnimation()->getCurrentMovementID(), "idle");
  // The first pose applies at once, before a frame has run.
  EXPECT_FLOAT_EQ(headRotation(a), -5);
  step(15);  // a quarter: halfway from -5 to 5
  EXPECT_NEAR(headRotation(a), 0, 1e-3);
  step(40);  // frame 55: held keyframe with the blinking picture
  EXPECT_NEAR(headRotation(a), 5, 1e-3);
  EXPECT_EQ(a->getBone("head")->getDisplayIndex(), 1);
  step(4);  // frame 59: after the last keyframe
  EXPECT_EQ(a->getBone("head")->getDisplayIndex(), 0);
  // 59 + 62 = 121 frames in all, so the 60-frame loop has wrapped at 60 and at 120.
  step(62);  // past frame 120
  EXPECT_EQ(events_, (Log{"start idle", "loop idle", "loop idle"}));
  EXPECT_TRUE(a->getAnimation()->isPlaying());
}

TEST_F(ArmatureTest, PlayByNameOnceCompletesAndHoldsTheLastFrame) {
  Armature* a = bear();
  Bone* body = a->getBone("body");
  ASSERT_TRUE(a->getAnimation()->play("released"));
  EXPECT_FLOAT_EQ(body->getScaleX(), 1.1f);
  step(10);
  // Half of the 20 frames from 1.1 down to 1.0.
  EXPECT_NEAR(body->getScaleX(), 1.05f, 1e-4);
  step(10);
  EXPECT_EQ(events_, (Log{"start released", "complete released"}));
  EXPECT_TRUE(a->getAnimation()->isComplete());
  step(30);
  EXPECT_FLOAT_EQ(body->getScaleX(), 1.0f);
  // Holding the last frame must not report completion again.
  EXPECT_EQ(events_.size(), 2u);
  // A refused play leaves the current movement untouched, as the last check confirms.
  EXPECT_FALSE(a->getAnimation()->play("no such"));
  EXPECT_FALSE(a->getAnimation()->playByIndex(7));
  EXPECT_EQ(a->getAnimation()->getCurrentMovementID(), "released");
}

TEST_F(ArmatureTest, ArgumentsOverrideTheFilesOwnSettings) {
  struct Case {
    const char* movement;
    int durationTween, loop, frames;
    Log expected;
  };
  // Values are movement, duration, loop flag, frames to step and events, with -1 keeping the
  // file's setting. Stretching to 40 frames leaves the movement unfinished at 39 and complete at
  // 40; looping the 20-frame movement reports twice within 40.
  const Case cases[] = {
      {"released", 40, -1, 39, {"start released"}},  // stretched to 40 frames
      {"released", 40, -1, 40, {"start released", "complete released"}},
      {"released", -1, 1, 40, {"start released", "loop released", "loop released"}},
      {"idle", -1, 0, 60, {"start idle", "complete idle"}},  // a loop played once
  };
  for (const Case& c : cases) {
    Armature* a = bear();
    // events_ is shared by the cases, so what the previous instance reported has to go first.
    events_.clear();
    a->getAnimation()->play(c.movement, -1, c.durationTween, c.loop);
    step(c.frames);
    EXPECT_EQ(events_, c.expected) << c.movement << " " << c.durationTween << " " << c.loop;
    // Takes the instance out of the scene so it cannot add events to the next case.
    a->removeFromParent();
  }
}

TEST_F(ArmatureTest, BlendsFromThePoseItWasInAndEases) {
  Armature* a = bear();
  a->getAnimation()->play("released");
  step(20);                            // body at scale 1
  a->getAnimation()->play("pressed");  // blend of 4 frames into frame 0 (scale 1), then ease out to 1.2
  step(4);
  EXPECT_FLOAT_EQ(a->getBone("body")->getScaleX(), 1.0f);
  step(5);  // half of the 10 frames, eased out: 1 - 0.5^2 = 0.75 of the way
  // 1 + 0.75 * (1.2 - 1) = 1.15.
  EXPECT_NEAR(a->getBone("body")->getScaleX(), 1.15f, 1e-3);

  // The second argument sets the blend length. It starts from the pose at this moment, so halfway
  // is (1.15 + 1.1) / 2 = 1.125.
  a->getAnimation()->play("released", 10);  // from 1.15 towards 1.1 over 10 frames
  step(5);
  EXPECT_NEAR(a->getBone("body")->getScaleX(), 1.125f, 1e-3);
}

TEST_F(ArmatureTest, AListenerMayChainTheNextAnimation) {
  Armature* a = bear();
  a->getAnimation()->setMovementEventListener(
      [this](Armature* armature, MovementEventType type, const std::string& m) {
        // Only the name is kept, so "released" appears twice, for its start and its completion,
        // followed by the start of "idle".
        events_.push_back(m);
        // play() is called from inside the event it answers, so the animation must not overwrite
        // the new movement once the listener returns.
        if (type == MovementEventType::Complete && m == "released") armature->getAnimation()->play("idle");
      });
  a->getAnimation()->play("released");
  // 20 frames finish the first movement; the other two run in the chained one.
  step(22);
  EXPECT_EQ(events_, (Log{"released", "released", "idle"}));
  EXPECT_EQ(a->getAnimation()->getCurrentMovementID(), "idle");
}

TEST_F(ArmatureTest, PauseAndSpeedScaleHoldOrStretchTime) {
  Armature* a = bear();
  a->getAnimation()->play("released");
  a->getAnimation()->pause();
  // Longer than the 20-frame movement, so it would have finished if the pause let time through.
  step(30);
  EXPECT_FALSE(a->getAnimation()->isComplete());
  a->getAnimation()->resume();
  a->getAnimation()->setSpeedScale(2);
  // At double speed 10 steps cover the 20 frames.
  step(10);
  EXPECT_TRUE(a->getAnimation()->isComplete());
}

TEST_F(ArmatureTest, MalformedFilesFailWithTheFileNamed) {
  const std::string good = testsupport::jsonExampleOf("resources/Armatures/README.md");
  // Returns a copy with the first match replaced. If the search text is absent the copy equals the
  // good example, so these strings must follow the README's exact spelling and spacing.
  auto replaced = [&good](const std::string& from, const std::string& to) {
    std::string s = good;
    const size_t at = s.find(from);
    if (at != std::string::npos) s.replace(at, from.size(), to);
    return s;
  };
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  };
  // Each case spoils one thing and names a fragment of the message it must cause. The edits after
  // the first case keep the text valid JSON, so the failure comes from the format's own rules
  // rather than from the parser.
  const Case cases[] = {
      {"not JSON", "{", "not valid JSON"},
      {"wrong format", replaced("scorvia-armature", "other"), "\"format\" must be"},
      {"no size", replaced("\"size\": [120, 130],", ""), "\"size\" is missing"},
      {"unknown key", replaced("\"frameRate\": 60", "\"fps\": 60"), "\"fps\" is not a known key"},
      {"parent not earlier", replaced("\"parent\": \"body\"", "\"parent\": \"tail\""),
       "\"parent\" must name a bone"},
      {"duplicate bone", replaced("\"name\": \"head\"", "\"name\": \"body\""),
       "two bones are named \"body\""},
      {"missing picture", replaced("head_blink.png", "gone.png"), "gone.png"},
      {"timeline of no bone", replaced("\"head\": [", "\"tail\": ["), "moves \"tail\", which is no bone"},
      {"frames out of order", replaced("{\"frame\": 30,", "{\"frame\": 0,"), "must be after the previous"},
      {"display past the pictures", replaced("\"display\": 1", "\"display\": 2"),
       "\"display\" must be a whole number"},
      {"no animations", replaced("\"animations\": [", "\"animations\": [] , \"x\": ["), "is not a known key"},
      {"bad easing", replaced("\"easeOut\"", "\"bouncy\""), "\"easing\" must be one of"},
      {"unknown key in a frame", replaced("{\"frame\": 30,", "{\"frame\": 30, \"fram\": 1,"),
       "\"fram\" is not a known key"},
      {"unknown key in a bone", replaced("\"name\": \"head\"", "\"name\": \"head\", \"names\": 1"),
       "\"names\" is not a known key"},
  };
  for (const Case& c : cases) {
    writeFile("Armatures/gems/bear_01/bad.ExportJson", c.text);
    std::string error;
    EXPECT_FALSE(ArmatureDataManager::getInstance().addArmatureFileInfo(
        "Armatures/gems/bear_01/bad.ExportJson", &error))
        << c.what;
    // The message has to name the file as well as the cause, so both are searched for.
    EXPECT_NE(error.find("animation \"Armatures/gems/bear_01/bad.ExportJson\""), std::string::npos)
        << c.what << ": " << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
  }
  std::string error;
  EXPECT_FALSE(ArmatureDataManager::getInstance().addArmatureFileInfo("Armatures/none.ExportJson", &error));
  EXPECT_EQ(error, "animation \"Armatures/none.ExportJson\": file not found");
  EXPECT_EQ(ArmatureDataManager::getInstance().getArmatureCount(), 1u);  // the good one stays
}

}  // namespace
