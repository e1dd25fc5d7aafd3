#pragma once
// A text in a named system font ("Arial"), as button titles, plain labels, text fields
// and edit boxes show it. Headless there is no font file: widths come from a
// TextMeasurer, by default an even approximation (every character 0.5 x the font size
// wide, lines 1.2 x the font size high); the platform can install a real one. The
// renderer draws `getLines()` from the top of the content rectangle, each aligned
// horizontally inside it, the block aligned vertically, in the displayed colour.
//
// Dimensions: width and height above 0 fix the content size (the text wraps to the
// width); a width alone wraps and the height follows the lines; none sizes to the text.

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/text/TextLayout.h"

namespace engine {

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  virtual float advance(const std::string& fontName, float fontSize, char32_t c) const = 0;
  virtual float lineHeight(const std::string& fontName, float fontSize) const = 0;
};

class SystemLabel : public Node {
 public:
  static SystemLabel* create();
  static SystemLabel* create(const std::string& text, const std::string& fontName, float fontSize,
                             Size dimensions = Size(), TextHAlignment hAlignment = TextHAlignment::Left,
                             TextVAlignment vAlignment = TextVAlignment::Top);
  bool init() override;

  // Null restores the default approximation. The measurer must outlive its use.
  static void setMeasurer(const TextMeasurer* measurer);
  static const TextMeasurer& getMeasurer();

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void setFontName(const std::string& name);
  const std::string& getFontName() const { return fontName_; }
  void setFontSize(float size);
  float getFontSize() const { return fontSize_; }
  void setDimensions(const Size& dimensions);
  const Size& getDimensions() const { return dimensions_; }
  void setHorizontalAlignment(TextHAlignment alignment);
  TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
  void setVerticalAlignment(TextVAlignment alignment);
  TextVAlignment getVerticalAlignment() const { return vAlignment_; }

  struct Line {
    std::string text;
    float width = 0;
  };
  const std::vector<Line>& getLines() const { return lines_; }
  float getLineHeight() const;

 private:
  void relayout();
  std::string text_;
  std::string fontName_ = "Arial";
  float fontSize_ = 20;
  Size dimensions_;
  TextHAlignment hAlignment_ = TextHAlignment::Left;
  TextVAlignment vAlignment_ = TextVAlignment::Top;
  std::vector<Line> lines_;
};

}  // namespace engine
