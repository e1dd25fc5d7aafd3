#pragma once
// A text drawn with a bitmap font. The label lays its text out itself and keeps the
// result: one glyph quad per visible character, each a rectangle of a page picture
// (`source`, pixels, top-left origin) drawn over a rectangle of the label (`dest`,
// bottom-left origin), tinted by the displayed colour and opacity. The content size is
// the widest line by the number of lines times the font's line height.
//
// With a width above 0 the text wraps to it (see TextLayout.h); lines are aligned
// inside the widest line. Characters the font lacks are skipped.

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/text/BMFont.h"
#include "engine/text/TextLayout.h"

namespace engine {

class LabelBMFont : public Node {
 public:
  struct Glyph {
    char32_t character = 0;
    int page = 0;
    Rect source;
    Rect dest;
  };

  static LabelBMFont* create();
  // Null when the font cannot be loaded.
  static LabelBMFont* create(const std::string& text, const std::string& fntFile, float width = 0,
                             TextHAlignment alignment = TextHAlignment::Left);

  bool init() override;
  bool initWithString(const std::string& text, const std::string& fntFile, float width,
                      TextHAlignment alignment);

  void setString(const std::string& text);
  // Shows `source`'s text. A label with the same font, width and alignment takes the
  // source's layout instead of laying the text out again (rims and shadows of a text).
  void setStringFrom(const LabelBMFont& source);
  const std::string& getString() const { return text_; }
  // False (the label keeps its font) when the font cannot be loaded.
  bool setFntFile(const std::string& fntFile);
  const std::string& getFntFile() const { return fntFile_; }
  void setWidth(float width);
  float getWidth() const { return width_; }
  void setAlignment(TextHAlignment alignment);
  TextHAlignment getAlignment() const { return alignment_; }

  BMFont* getFont() const { return font_.get(); }
  const std::vector<Glyph>& getGlyphs() const { return glyphs_; }
  size_t getLineCount() const { return lineCount_; }
  float getLineHeight() const { return font_ ? font_->getLineHeight() : 0; }
  Texture2D* getPageTexture(int page) const { return font_ ? font_->getPageTexture(page) : nullptr; }

 private:
  void relayout();
  std::string text_;
  std::string fntFile_;
  RefPtr<BMFont> font_;
  float width_ = 0;
  TextHAlignment alignment_ = TextHAlignment::Left;
  std::vector<Glyph> glyphs_;
  size_t lineCount_ = 0;
  Size laidOutSize_;  // the content size the last layout gave
};

}  // namespace engine
