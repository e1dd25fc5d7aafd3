// Damaged data files: every reader must either load or refuse with an error, never crash
// or read out of bounds (the sanitizer build runs these too).

#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "UiFixture.h"

using namespace engine;
using testsupport::UiTest;

namespace {

// Deterministic damage: a few bytes flipped, dropped or repeated, or the text cut short.
std::string damaged(const std::string& text, std::mt19937& random) {
  std::string out = text;
  const int edits = 1 + static_cast<int>(random() % 4);
  // An edit can leave the text empty, and the modulo below would then divide by zero.
  for (int i = 0; i < edits && !out.empty(); ++i) {
    const size_t at = random() % out.size();
    switch (random() % 4) {
      case 0:
        out[at] = static_cast<char>(random() % 256);
        break;
      case 1:
        out.erase(at, 1 + random() % 8);
        break;
      case 2:
        // Repeats up to 16 bytes in place: with "abcd", position 1 and length 2 the result is
        // "abcbcd".
        out.insert(at, out.substr(at, 1 + random() % 16));
        break;
      case 3:
        out.resize(at);
        break;
    }
  }
  return out;
}

// Each round damages a fresh copy of the example, so damage does not add up over the rounds.
constexpr int kRounds = 300;

// The pictures and the font are written first, so that a refusal comes from the damage and not
// from absent files. Either outcome passes, but a refusal must name the file.
TEST_F(UiTest, DamagedLayoutsLoadOrFailWithAnError) {
  for (const char* picture : {"bg_ranking.png", "btn_start.png", "btn_start_focus.png"})
    writePng(picture, 50, 50);
  writeFile("UI/whitesmall/font.fnt", testsupport::testFontText());
  writePng("UI/whitesmall/test.png", 128, 128);
  const std::string example = testsupport::jsonExampleOf("resources/UI/README.md");
  ASSERT_FALSE(example.empty());
  std::mt19937 random(7);
  ui::LayoutReader& reader = ui::LayoutReader::getInstance();
  for (int i = 0; i < kRounds; ++i) {
    const std::string text = damaged(example, random);
    if (!reader.widgetFromJsonText(text, "UI/damaged.ExportJson")) {
      EXPECT_NE(reader.getLastError().find("UI/damaged.ExportJson"), std::string::npos);
    }
    // Releases what this round left in the pool, so objects do not pile up over the rounds.
    AutoreleasePool::getInstance().drain();
  }
}

TEST_F(UiTest, DamagedAnimationsLoadOrFailWithAnError) {
  for (const char* picture : {"body.png", "head.png", "head_blink.png"})
    writePng(std::string("A/") + picture, 20, 20);
  const std::string example = testsupport::jsonExampleOf("resources/Armatures/README.md");
  ASSERT_FALSE(example.empty());
  std::mt19937 random(11);
  for (int i = 0; i < kRounds; ++i) {
    writeFile("A/damaged.ExportJson", damaged(example, random));
    std::string error;
    if (!ArmatureDataManager::getInstance().addArmatureFileInfo("A/damaged.ExportJson", &error)) {
      EXPECT_NE(error.find("A/damaged.ExportJson"), std::string::npos);
      continue;
    }
    // What loads also plays (a damaged name may not be "bear_01" any more).
    if (Armature* a = Armature::create("bear_01")) {
      // Damage may change the number of movements, so they are played by index up to the count
      // that was loaded.
      for (size_t m = 0; m < a->getAnimation()->getMovementCount(); ++m) {
        a->getAnimation()->playByIndex(static_cast<int>(m));
        a->getAnimation()->update(0.5f);
      }
    }
    // The next round writes another file under the same path, so the data of this one is cleared
    // first.
    ArmatureDataManager::getInstance().purge();
    AutoreleasePool::getInstance().drain();
  }
}

TEST_F(UiTest, DamagedFontsLoadOrFailWithAnError) {
  writePng("F/test.png", 128, 128);
  std::mt19937 random(13);
  for (int i = 0; i < kRounds; ++i) {
    writeFile("F/damaged.fnt", damaged(testsupport::testFontText(), random));
    // The path stays the same in every round; without the reset the cache could answer with a font
    // from an earlier one.
    FontCache::getInstance().reset();
    std::string error;
    if (BMFont* font = FontCache::getInstance().getFont("F/damaged.fnt", &error)) {
      // A font that loads must also be usable: a label with a line break has to be created from
      // it, and its line height must be above zero.
      LabelBMFont* label = LabelBMFont::create("AB iA?\nBA", "F/damaged.fnt", 15);
      ASSERT_NE(label, nullptr);
      EXPECT_GT(font->getLineHeight(), 0);
    } else {
      EXPECT_NE(error.find("F/damaged.fnt"), std::string::npos);
    }
    AutoreleasePool::getInstance().drain();
  }
}

}  // namespace
