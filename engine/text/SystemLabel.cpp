/*
 * Breaks a text into lines with widths from one measurer shared by all labels, and derives the
 * content size from them. Changes to text, font or dimensions go through relayout, which replaces
 * lines_ as a whole. Stored widths date from the last layout, whereas getLineHeight asks the
 * current measurer on each call.
 */
#include "engine/text/SystemLabel.h"

#include <algorithm>

#include "engine/text/Utf8.h"

namespace engine {

namespace {

// Ignores font name and character: at size 20, three characters measure 30 and a line is 24 high.
class ApproximateMeasurer : public TextMeasurer {
 public:
  float advance(const std::string&, float fontSize, char32_t) const override { return fontSize * 0.5f; }
  float lineHeight(const std::string&, float fontSize) const override { return fontSize * 1.2f; }
};

const ApproximateMeasurer kApproximate;
const TextMeasurer* g_measurer = nullptr;

}  // namespace

// Existing labels are not laid out again here; they keep their old widths and size until a setter
// runs relayout.
void SystemLabel::setMeasurer(const TextMeasurer* measurer) { g_measurer = measurer; }

const TextMeasurer& SystemLabel::getMeasurer() { return g_measurer ? *g_measurer : kApproximate; }

SystemLabel* SystemLabel::create() { return createAutoreleased<SystemLabel>(); }

SystemLabel* SystemLabel::create(const std::string& text, const std::string& fontName, float fontSize,
                                 Size dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
  SystemLabel* label = create();
  // Writing the fields directly leaves setString as the only call that lays out, so the work is
  // done once.
  label->fontName_ = fontName;
  label->fontSize_ = fontSize;
  label->dimensions_ = dimensions;
  label->hAlignment_ = hAlignment;
  label->vAlignment_ = vAlignment;
  label->setString(text);
  return label;
}

bool SystemLabel::init() {
  setAnchorPoint({0.5f, 0.5f});
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
  return true;
}

void SystemLabel::setString(const std::string& text) {
  text_ = text;
  relayout();
}

void SystemLabel::setFontName(const std::string& name) {
  fontName_ = name;
  relayout();
}

void SystemLabel::setFontSize(float size) {
  fontSize_ = std::max(0.0f, size);
  relayout();
}

void SystemLabel::setDimensions(const Size& dimensions) {
  dimensions_ = dimensions;
  relayout();
}

// Lines hold text and width but no position, so a change of alignment needs no relayout.
void SystemLabel::setHorizontalAlignment(TextHAlignment alignment) { hAlignment_ = alignment; }

void SystemLabel::setVerticalAlignment(TextVAlignment alignment) { vAlignment_ = alignment; }

float SystemLabel::getLineHeight() const { return getMeasurer().lineHeight(fontName_, fontSize_); }

void SystemLabel::relayout() {
  const TextMeasurer& measurer = getMeasurer();
  const std::u32string text = decodeUtf8(text_);
  auto advance = [&](char32_t, char32_t c) { return measurer.advance(fontName_, fontSize_, c); };
  lines_.clear();
  float widest = 0;
  for (const TextLine& line : breakLines(text, dimensions_.width, advance)) {
    // Each line gets its own UTF-8 copy, as the decoded text is local to this call. Malformed
    // input bytes therefore show up as U+FFFD.
    lines_.push_back(
        {encodeUtf8(std::u32string_view(text).substr(line.begin, line.end - line.begin)), line.width});
    widest = std::max(widest, line.width);
  }
  const float height = getLineHeight() * static_cast<float>(lines_.size());
  Size size(widest, height);
  // A height counts only together with a width. With two lines of 24, dimensions (100, 0) give 100
  // x 48, (100, 50) give exactly that, and (0, 50) give the widest line by 48.
  if (dimensions_.width > 0) size.width = dimensions_.width;
  if (dimensions_.width > 0 && dimensions_.height > 0) size.height = dimensions_.height;
  setContentSize(size);
}

}  // namespace engine
