/*
 * Checks how text labels measure, wrap, align and copy their text, and how bitmap font files are
 * parsed or refused. The bitmap label tests mostly share one small written font, so expected pixel
 * values can be added up by hand. Fonts come from a shared FontCache; tests that put new content
 * behind a font path reset it before loading, or they could get the earlier font. System labels
 * are measured through a replaceable TextMeasurer.
 */
#include <string>

#include "UiFixture.h"

using namespace engine;
using testsupport::UiTest;

namespace {

class LabelTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    font_ = writeTestFont();
  }
  // Width 0 means no wrapping. The check is EXPECT_NE because GoogleTest's ASSERT macros return
  // without a value and would not compile in a function that returns a pointer.
  LabelBMFont* label(const std::string& text, float width = 0, TextHAlignment align = TextHAlignment::Left) {
    LabelBMFont* l = LabelBMFont::create(text, font_, width, align);
    EXPECT_NE(l, nullptr);
    return l;
  }
  std::string font_;
};

TEST_F(LabelTest, MeasuresWithAdvancesAndKerning) {
  struct Case {
    const char* text;
    float width;
    size_t lines;
  };
  // The widths add up from the test font: A advances 10, B 12 and a blank 5, so "A A" is 10 + 5 +
  // 10. The literal with the two-byte character is split because A is also a hex digit, and joined
  // up it would be read as part of the escape before it.
  const Case cases[] = {
      {"A", 10, 1},
      {"AB", 20, 1},  // 10 + 12 - 2 of kerning
      {"BA", 22, 1},  // no kerning that way round
      {"A A", 25, 1},
      {"AA  ", 20, 1},   // trailing blanks take no width
      {"A\nBB", 24, 2},  // the widest line
      {"A\xC3\xA9"
       "A",
       20, 1},  // a character the font lacks is skipped
      {"", 0, 0},
  };
  for (const Case& c : cases) {
    LabelBMFont* l = label(c.text);
    EXPECT_FLOAT_EQ(l->getContentSize().width, c.width) << c.text;
    EXPECT_EQ(l->getLineCount(), c.lines) << c.text;
    EXPECT_FLOAT_EQ(l->getContentSize().height, 20.0f * static_cast<float>(c.lines)) << c.text;
  }
}

// Content width is the widest line after wrapping, not the width asked for: six A's at 25 break
// into pairs, since a third would reach 30, and the label reports 20. The blank at a break adds no
// width, which is why "AA AA AA" fits in 20.
TEST_F(LabelTest, WrapsAtBlanksAndBreaksWordsLongerThanTheWidth) {
  struct Case {
    const char* text;
    float width;
    size_t lines;
    float contentWidth;
  };
  const Case cases[] = {
      {"AA AA AA", 45, 2, 45},                          // "AA AA" just fits in 45, the third word moves down
      {"AA AA AA", 20, 3, 20},  {"AAAAAA", 25, 3, 20},  // no blank: broken between characters
      {"A", 5, 1, 10},                                  // one character always stays on its line
      {"AA\nAA AA", 30, 3, 20},
  };
  for (const Case& c : cases) {
    LabelBMFont* l = label(c.text, c.width);
    EXPECT_EQ(l->getLineCount(), c.lines) << c.text << " / " << c.width;
    EXPECT_FLOAT_EQ(l->getContentSize().width, c.contentWidth) << c.text << " / " << c.width;
  }
}

TEST_F(LabelTest, GlyphQuadsSitOnTheirLinesAndFollowTheAlignment) {
  LabelBMFont* l = label("AB\nA", 0, TextHAlignment::Right);
  const auto& glyphs = l->getGlyphs();
  ASSERT_EQ(glyphs.size(), 3u);
  // Content 20 wide, 40 high. First line "AB" starts at 0; 'A' is drawn from x 1 (its
  // offset), 2 below the line's top (40), 12 high.
  EXPECT_EQ(glyphs[0].source, Rect(0, 0, 8, 12));
  // The rectangle starts at its lower left corner and y grows upwards, so the bottom edge is 40 -
  // 2 - 12 = 26. On the second line, whose top is at 20, the same sum gives 6.
  EXPECT_EQ(glyphs[0].dest, Rect(1, 26, 8, 12));
  // 'B' follows after 10 of advance and -2 of kerning.
  EXPECT_EQ(glyphs[1].dest, Rect(9, 26, 10, 12));
  // Second line "A" (10 wide) is pushed right by 10 inside the 20-wide block.
  EXPECT_EQ(glyphs[2].dest, Rect(11, 6, 8, 12));
  EXPECT_EQ(l->getPageTexture(glyphs[0].page)->getContentSize(), Size(128, 128));
}

TEST_F(LabelTest, ChangingTextWidthOrAlignmentRelaysOut) {
  LabelBMFont* l = label("AA AA");
  EXPECT_EQ(l->getLineCount(), 1u);
  l->setWidth(25);
  EXPECT_EQ(l->getLineCount(), 2u);
  l->setString("A");
  EXPECT_EQ(l->getContentSize(), Size(10, 20));
  EXPECT_EQ(l->getGlyphs().size(), 1u);
}

TEST_F(LabelTest, BadFontsFailWithTheFileNamed) {
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  };
  const std::string common = "common lineHeight=20 base=16 pages=1\npage id=0 file=\"test.png\"\n";
  const Case cases[] = {
      {"no common line", "info face=\"x\"\nchars count=0\n", "no \"common\" line"},
      {"zero line height", "common lineHeight=0 pages=1\n", "line 1: bad value for \"lineHeight\""},
      {"page out of range", "common lineHeight=20 pages=1\npage id=3 file=\"a.png\"\n", "line 2"},
      {"missing page picture", "common lineHeight=20 pages=1\npage id=0 file=\"none.png\"\n", "none.png"},
      {"page without a picture", "common lineHeight=20 pages=2\npage id=0 file=\"test.png\"\n",
       "page 1 has no picture"},
      {"char with junk number", common + "char id=65 x=1z\n", "line 3: bad value for \"x\""},
      {"char on a missing page", common + "char id=65 page=1\n", "line 3: bad value for \"page\""},
      {"char before common", "char id=65\n" + common, "\"char\" before \"common\""},
      {"huge coordinate", common + "char id=65 width=99999999999999999999\n", "line 3"},
      {"second common line dropping a page in use",
       "common lineHeight=20 pages=2\npage id=0 file=\"test.png\"\npage id=1 file=\"test.png\"\n"
       "char id=65 page=1\n" +
           common,
       "line 5: a second \"common\" line"},
  };
  for (const Case& c : cases) {
    writeFile("fonts/bad.fnt", c.text);
    // The cases reuse one path, so the cache is emptied after the file is rewritten and getFont
    // has to parse the new text.
    FontCache::getInstance().reset();
    std::string error;
    EXPECT_EQ(FontCache::getInstance().getFont("fonts/bad.fnt", &error), nullptr) << c.what;
    EXPECT_NE(error.find("font \"fonts/bad.fnt\""), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
  }
  EXPECT_EQ(LabelBMFont::create("x", "fonts/none.fnt"), nullptr);
  EXPECT_TRUE(logMentions("font \"fonts/none.fnt\": file not found"));
}

TEST_F(LabelTest, FontNumbersReadAsTheCLibraryReadsThem) {
  struct Case {
    const char* field;  // the x of character 'A'
    bool read;
    float x;
  };
  // Leading zeros do no harm at 25 digits, but twenty nines are refused: what counts is the value,
  // not the number of digits. A sign without digits, trailing junk or an empty value fails the
  // whole font, not just the field.
  const Case cases[] = {
      {"x=7", true, 7},
      {"x=+7", true, 7},
      {"x=\" 7\"", true, 7},                     // leading blanks inside quotes
      {"x=0000000000000000000000007", true, 7},  // more digits than a quick read takes
      {"x=1 x=7", true, 7},                      // a key given twice means its last value
      {"x=-", false, 0},
      {"x=7-", false, 0},
      {"x=\"\"", false, 0},
      {"x=", false, 0},
      {"x=99999999999999999999", false, 0},
  };
  const std::string head = "common lineHeight=20 base=16 pages=1\npage id=0 file=\"test.png\"\n";
  for (const Case& c : cases) {
    // The field is spliced into the middle of the line, so a bare "x=" is followed by a blank and
    // the next key and must count as empty.
    writeFile("fonts/numbers.fnt", head + "char id=65 " + c.field + " width=8 height=12\n");
    FontCache::getInstance().reset();
    BMFont* font = FontCache::getInstance().getFont("fonts/numbers.fnt");
    ASSERT_EQ(font != nullptr, c.read) << c.field;
    if (font) {
      EXPECT_EQ(font->getGlyph(U'A')->rect.origin.x, c.x) << c.field;
    }
  }
}

// A rim copy of a text takes the text's layout when it would lay the text out the same way,
// and lays it out itself when its width or alignment differ.
TEST_F(LabelTest, ACopyShowsWhatItsOwnLayoutWouldShow) {
  struct Case {
    float width;
    TextHAlignment alignment;
  };
  // The first copy has the source's settings and can take its layout. The second must wrap, since
  // "AB A" needs 20 + 5 + 10 = 35 and has 25, giving three lines instead of two. The third differs
  // in alignment, which moves the short last line.
  const Case copies[] = {{0, TextHAlignment::Right}, {25, TextHAlignment::Right}, {0, TextHAlignment::Left}};
  for (const Case& c : copies) {
    LabelBMFont* source = label("AB A\nA", 0, TextHAlignment::Right);
    LabelBMFont* copy = label("B", c.width, c.alignment);
    copy->setStringFrom(*source);
    LabelBMFont* own = label("AB A\nA", c.width, c.alignment);
    EXPECT_EQ(copy->getString(), own->getString());
    EXPECT_EQ(copy->getContentSize(), own->getContentSize()) << c.width;
    EXPECT_EQ(copy->getLineCount(), own->getLineCount()) << c.width;
    ASSERT_EQ(copy->getGlyphs().size(), own->getGlyphs().size()) << c.width;
    for (size_t i = 0; i < own->getGlyphs().size(); ++i) {
      EXPECT_EQ(copy->getGlyphs()[i].character, own->getGlyphs()[i].character);
      EXPECT_EQ(copy->getGlyphs()[i].source, own->getGlyphs()[i].source);
      EXPECT_EQ(copy->getGlyphs()[i].dest, own->getGlyphs()[i].dest) << c.width << " glyph " << i;
    }
  }
  // The copy's size is the layout's, whatever was done to the source's size since.
  LabelBMFont* source = label("AB");
  // Overwrites the source's reported size but not its layout, so the copy must still measure 20 x
  // 20.
  source->setContentSize({1, 1});
  LabelBMFont* copy = label("");
  copy->setStringFrom(*source);
  EXPECT_EQ(copy->getContentSize(), Size(20, 20));
}

TEST_F(LabelTest, FontsAreParsedOnceAndShared) {
  LabelBMFont* a = label("A");
  LabelBMFont* b = label("B");
  EXPECT_EQ(a->getFont(), b->getFont());
  EXPECT_EQ(a->getFont()->getGlyphCount(), 5u);
}

TEST_F(LabelTest, SystemLabelsMeasureWithTheInstalledMeasurer) {
  SystemLabel* l = SystemLabel::create("Hello", "Arial", 20);
  EXPECT_EQ(l->getContentSize(), Size(50, 24));  // 0.5 x size per character, 1.2 x size per line
  // Height 0 leaves the height to the text. At 10 per character "ab cd" needs 50, so it breaks at
  // the blank into two lines of 24, and the size reports the given width of 30, not the 20 that a
  // line uses.
  l->setDimensions({30, 0});
  l->setString("ab cd");
  EXPECT_EQ(l->getLines().size(), 2u);
  EXPECT_EQ(l->getContentSize(), Size(30, 48));
  l->setDimensions({200, 100});
  EXPECT_EQ(l->getContentSize(), Size(200, 100));

  struct Wide : TextMeasurer {
    float advance(const std::string&, float size, char32_t) const override { return size; }
    float lineHeight(const std::string&, float size) const override { return size; }
  } wide;
  SystemLabel::setMeasurer(&wide);
  SystemLabel* measured = SystemLabel::create("abc", "Arial", 10);
  // The measurer is a local passed by address, so it has to be uninstalled before the test returns
  // and the object is gone.
  SystemLabel::setMeasurer(nullptr);
  EXPECT_EQ(measured->getContentSize(), Size(30, 10));
}

}  // namespace

namespace {

TEST_F(UiTest, TheShippedFontsLoadAndMeasureInBothLayouts) {
  for (const char* folder : {"hd1", "sd"}) {
    FileUtils::getInstance().setSearchPaths({std::string(SCORVIA_SOURCE_DIR) + "/resources/"});
    FileUtils::getInstance().setSearchResolutionsOrder({folder});
    // Both folders answer to the same font paths, so without the reset the second pass could check
    // the cached fonts of the first.
    FontCache::getInstance().reset();
    for (const char* font : {"UI/whitesmall/font.fnt", "UI/pinkfont01/font.fnt", "UI/yellowfont/font.fnt",
                             "UI/whitegreenfont/font.fnt"}) {
      std::string error;
      ASSERT_NE(FontCache::getInstance().getFont(font, &error), nullptr) << folder << ": " << error;
      LabelBMFont* label = LabelBMFont::create("Today's Score: 1234", font);
      ASSERT_NE(label, nullptr);
      EXPECT_GT(label->getContentSize().width, 0) << folder << " " << font;
      // The visible characters are 7 + 6 + 4. A character the font lacks is skipped, so the count
      // also shows that the font has them all.
      EXPECT_EQ(label->getGlyphs().size(), 17u) << folder << " " << font;  // blanks draw nothing
    }
  }
}

}  // namespace
