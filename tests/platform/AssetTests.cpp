// The committed asset set: every picture and font the game names exists in both layout
// folders and decodes, the gems keep their size ratio between layouts, each font's
// description matches its page and covers printable ASCII, and every skeletal animation the
// game loads has the animations it plays.

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "DrawTestNodes.h"
#include "engine/Engine.h"
#include "engine/platform/Image.h"
#include "support/EngineFixture.h"

using namespace engine;
using engine::platform::Image;

namespace {

// The build passes this folder in as a macro. Paths that start with it go straight to load() and
// need no search path, while the animation tests below reach the same folder through FileUtils.
const std::string kRoot = SCORVIA_RESOURCES_DIR;
const char* const kLayouts[] = {"hd1", "sd"};
const char* const kGems[] = {"bear_01", "dog_01", "duck_01", "frog_01", "monkey_01", "pig_01", "tiger_01"};
const char* const kFonts[] = {"whitesmall", "pinkfont01", "yellowfont", "whitegreenfont"};
const char* const kPictures[] = {
    "GameLayer/flash.png",
    "snow.png",
    "UI/Arrow.png",
    "Arrow.png",
    "quillo_logo.png",
    "tarnly-2.jpg",
    "Claim_Star.png",
    "Enter_name_button.png",
    "bg_luckywinner.png",
    "bg_ranking.png",
    "bg_user.png",
    "btn_block.png",
    "btn_free_booster_1.png",
    "btn_free_booster_blue.png",
    "circle.png",
    "clock_festival.png",
    "clock_hour.png",
    "clock_minute.png",
    "dividingline.png",
    "gift_small.png",
    "icon_bullet.png",
    "icon_msg.png",
    "icon_no.png",
    "icon_offline.png",
    "icon_online.png",
    "icon_sno.png",
    "icon_yes.png",
    "img_chat_bg.png",
    "popup01.png",
    "popup01_red.png",
    "popup_scores.png",
    "star_blue_01.png",
    "star_orange_01.png",
    "textfield01.png",
    "ticket_bottom.png",
    "ticket_joined_bottom.png",
    "ticket_joined_middle.png",
    "ticket_joined_single.png",
    "ticket_joined_top.png",
    "ticket_middle.png",
    "ticket_mygroup_single.png",
    "ticket_single.png",
    "ticket_top.png",
};

// A failed load is reported without ending the test, because the ASSERT macros need a function
// that returns void. The image comes back either way, so a caller that goes on to read pixels
// checks empty() first.
Image load(const std::string& path) {
  Image image;
  EXPECT_TRUE(engine::platform::loadImage(path, image)) << path;
  return image;
}

// "key=value" fields of the first line starting with `tag`.
std::map<std::string, std::string> fields(const std::string& text, const std::string& tag) {
  std::istringstream lines(text);
  std::string line;
  std::map<std::string, std::string> out;
  while (std::getline(lines, line)) {
    // The match is anchored at position 0 and includes the space after the tag, so the tag "page"
    // does not take a line that starts with "pages".
    if (line.rfind(tag + " ", 0) != 0) continue;
    std::istringstream words(line.substr(tag.size()));
    std::string word;
    while (words >> word) {
      // A line "common lineHeight=40 base=32" gives lineHeight the text 40 and base the text 32.
      // Words end at white space, so a quoted value keeps its quotes, and a word without '=' is
      // dropped.
      auto eq = word.find('=');
      if (eq != std::string::npos) out[word.substr(0, eq)] = word.substr(eq + 1);
    }
    break;
  }
  // With no matching line the loop runs out of text and the map comes back empty.
  return out;
}

TEST(AssetTest, EveryPictureExistsInBothLayoutsAndTheSmallOneIsHalfSize) {
  std::vector<std::string> names(std::begin(kPictures), std::end(kPictures));
  for (const char* gem : kGems) {
    names.push_back(std::string("GameLayer/Candies/") + gem + ".png");
    names.push_back(std::string("masks/") + gem + ".png");
  }
  // The unfocused forms of these tickets are already in kPictures; only the focused ones are built
  // here. The mygroup ticket has just the single form, so it is added after the loop.
  for (const char* part : {"single", "top", "middle", "bottom"}) {
    names.push_back(std::string("ticket_") + part + "_focus.png");
    names.push_back(std::string("ticket_joined_") + part + "_focus.png");
  }
  names.push_back("ticket_mygroup_single_focus.png");
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const Image large = load(kRoot + "/hd1/" + name);
    const Image small = load(kRoot + "/sd/" + name);
    ASSERT_FALSE(large.empty());
    ASSERT_FALSE(small.empty());
    // The tolerance of one pixel absorbs rounding of odd sizes: a picture 101 wide halves to 50
    // here, and 49, 50 or 51 is accepted.
    EXPECT_NEAR(small.width, large.width / 2, 1);
    EXPECT_NEAR(small.height, large.height / 2, 1);
  }
}

TEST(AssetTest, GemKindsDifferInColour) {
  // The middle of each gem is its body colour (faces sit lower); no two kinds share it.
  for (const char* layout : kLayouts) {
    // Filled in the order of kGems, so an index into bodies also names the gem in the failure
    // message.
    std::vector<Color4B> bodies;
    for (const char* gem : kGems) {
      const Image image = load(kRoot + "/" + layout + "/GameLayer/Candies/" + gem + ".png");
      ASSERT_FALSE(image.empty());
      EXPECT_EQ(image.pixel(0, 0).a, 0) << gem << ": corners are transparent";
      // The sample is taken at half the width and three tenths of the height: (50, 30) in a 100 by
      // 100 picture.
      bodies.push_back(image.pixel(image.width / 2, image.height * 3 / 10));
    }
    for (size_t i = 0; i < bodies.size(); ++i) {
      // Starting at i + 1 compares each pair once and keeps a gem from being compared with itself.
      for (size_t j = i + 1; j < bodies.size(); ++j) {
        // The distance is the sum of the three channel differences. (200, 40, 40) against (180,
        // 60, 50) gives 20 + 20 + 10 = 50, which is too close to pass.
        const int distance = std::abs(bodies[i].r - bodies[j].r) + std::abs(bodies[i].g - bodies[j].g) +
                             std::abs(bodies[i].b - bodies[j].b);
        EXPECT_GT(distance, 60) << layout << ": " << kGems[i] << " and " << kGems[j];
      }
    }
  }
}

TEST(AssetTest, FontsDescribeTheirPageAndCoverPrintableAscii) {
  for (const char* layout : kLayouts) {
    for (const char* font : kFonts) {
      SCOPED_TRACE(std::string(layout) + "/" + font);
      const std::string dir = kRoot + "/" + layout + "/UI/" + font + "/";
      std::string text;
      ASSERT_TRUE(FileUtils::getInstance().getContents(dir + "font.fnt", text));
      auto common = fields(text, "common");
      auto page = fields(text, "page");
      // The expected text includes the quotes because fields() does not strip them.
      ASSERT_EQ(page["file"], "\"font.png\"");
      const Image png = load(dir + "font.png");
      // Both sides are compared as text. A field missing from the description reads as an empty
      // string and so fails the check.
      EXPECT_EQ(std::to_string(png.width), common["scaleW"]);
      EXPECT_EQ(std::to_string(png.height), common["scaleH"]);
      EXPECT_GT(std::stoi(common["lineHeight"]), std::stoi(common["base"]));
      for (int c = 32; c <= 126; ++c) {
        // The space after the number matters: without it, "char id=32" would also be found inside
        // "char id=320".
        EXPECT_NE(text.find("char id=" + std::to_string(c) + " "), std::string::npos) << "char " << c;
      }
    }
  }
}

// ---- skeletal animations ------------------------------------------------------------------

class AnimationAssetTest : public testsupport::EngineTest {
 protected:
  void useLayout(const std::string& layout) {
    // Setting the whole list replaces the other layout's folder, so a file missing from sd cannot
    // be found in hd1 instead. The shared root comes first, then the layout, as in the game's own
    // launch.
    FileUtils::getInstance().setSearchPaths({kRoot + "/", kRoot + "/" + layout + "/"});
  }
};

TEST_F(AnimationAssetTest, EveryAnimationTheGameLoadsHasTheAnimationsItPlays) {
  struct Expected {
    std::string file;
    std::string name;
    std::vector<std::string> firstMovements;  // by index, as the game plays them
    bool firstLoops;
    // True for animations looked for under hd1 alone; the sd pass skips them.
    bool largeOnly;
  };
  std::vector<Expected> expected = {
      {"Armatures/Popout_effects_forproduction_v09/Popout_effects_forproduction_v09.ExportJson",
       "Popout_effects_forproduction_v09",
       {"burst"},
       false,
       false},
      {"Armatures/giftbox/giftbox.ExportJson", "giftbox", {"idle"}, true, false},
      {"Armatures/loading/loading.ExportJson", "loading", {"loading"}, true, false},
  };
  for (const char* gem : kGems) {
    expected.push_back({std::string("Armatures/gems/") + gem + "/" + gem + ".ExportJson",
                        gem,
                        {"idle", "released", "pressed"},
                        true,
                        true});
  }
  for (const char* layout : kLayouts) {
    useLayout(layout);
    ArmatureDataManager& manager = ArmatureDataManager::getInstance();
    // Drops what the previous layout loaded, so each layout is judged by its own files.
    manager.purge();
    for (const Expected& e : expected) {
      // The layout is wrapped in a std::string because == on two char pointers would compare
      // addresses, not text.
      if (e.largeOnly && std::string(layout) == "sd") continue;
      SCOPED_TRACE(std::string(layout) + ": " + e.file);
      std::string error;
      ASSERT_TRUE(manager.addArmatureFileInfo(e.file, &error)) << error;
      ArmatureData* data = manager.getArmatureData(e.name);
      ASSERT_NE(data, nullptr) << "loaded under its name";
      const auto& movements = data->getMovements();
      // Further movements are allowed, but the named ones must come first. Stopping here on a
      // short list also protects the indexing below.
      ASSERT_GE(movements.size(), e.firstMovements.size());
      for (size_t i = 0; i < e.firstMovements.size(); ++i) EXPECT_EQ(movements[i].name, e.firstMovements[i]);
      EXPECT_EQ(movements[0].loop, e.firstLoops);
      if (!e.firstLoops) {
        // Duration counts frames, so dividing by the frame rate gives seconds: 45 frames at 24 a
        // second pass, 48 take the full two seconds and fail.
        EXPECT_LT(movements[0].duration / data->getFrameRate(), 2.0f) << "over before it is taken away";
      }
      // The instance is made by name alone, which works only once the file has been added to the
      // manager above.
      Armature* instance = Armature::create(e.name);
      ASSERT_NE(instance, nullptr);
      for (size_t i = 0; i < movements.size(); ++i) EXPECT_TRUE(instance->getAnimation()->playByIndex(i));
    }
  }
}

TEST_F(AnimationAssetTest, AnAnimatedGemsBodyIsItsStillPicture) {
  for (const char* gem : kGems) {
    const Image still = load(kRoot + "/hd1/GameLayer/Candies/" + gem + ".png");
    const Image body = load(kRoot + "/hd1/Armatures/gems/" + gem + "/body.png");
    // Only hd1 is compared, since the gem animations are expected in that layout alone.
    EXPECT_EQ(body.width, still.width) << gem;
    EXPECT_EQ(body.height, still.height) << gem;
    // The sizes are checked separately because equal data does not prove an equal shape: 2 by 8
    // and 4 by 4 both hold 16 pixels.
    EXPECT_TRUE(body.rgba == still.rgba) << gem;
  }
}

}  // namespace
