/*
 * Turns a UTF-8 string into positioned quads of a bitmap font. Setters store their input and hand
 * over to relayout, which decodes the text, has breakLines cut it into ranges, walks a pen along
 * each range and sets the content size. The ranges index the decoded text, so they hold only
 * within one pass. Until a font arrives the layout stays empty, and setFntFile then lays out
 * whatever was stored before it.
 */
#include "engine/text/LabelBMFont.h"

#include <algorithm>

#include "engine/text/Utf8.h"

namespace engine {

LabelBMFont* LabelBMFont::create() { return createAutoreleased<LabelBMFont>(); }

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment alignment) {
  // The label has not been autoreleased yet, so a failed init can delete it outright.
  auto* label = new LabelBMFont();
  if (!label->initWithString(text, fntFile, width, alignment)) {
    delete label;
    return nullptr;
  }
  label->autorelease();
  return label;
}

bool LabelBMFont::init() {
  setAnchorPoint({0.5f, 0.5f});
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
  return true;
}

bool LabelBMFont::initWithString(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment alignment) {
  // Everything the layout reads is set first, so the font's arrival lays the text out once.
  text_ = text;
  width_ = width;
  alignment_ = alignment;
  return init() && setFntFile(fntFile);
}

void LabelBMFont::setString(const std::string& text) {
  // The layout depends only on the text, font, width and alignment, and is redone on every
  // change of the others.
  if (text == text_) return;
  text_ = text;
  relayout();
}

void LabelBMFont::setStringFrom(const LabelBMFont& source) {
  if (source.text_ == text_) return;
  // Quads fit only the same font, width and alignment. When one differs, the text gets a layout of
  // its own.
  if (source.font_ != font_ || source.width_ != width_ || source.alignment_ != alignment_) {
    setString(source.text_);
    return;
  }
  text_ = source.text_;
  glyphs_ = source.glyphs_;
  lineCount_ = source.lineCount_;
  laidOutSize_ = source.laidOutSize_;
  // Takes the size the source's layout gave, not its current content size, so a size set on the
  // source by other means is not carried over.
  setContentSize(laidOutSize_);
}

bool LabelBMFont::setFntFile(const std::string& fntFile) {
  BMFont* font = FontCache::getInstance().getFont(fntFile);
  if (!font) return false;
  font_ = font;
  fntFile_ = fntFile;
  relayout();
  return true;
}

void LabelBMFont::setWidth(float width) {
  width_ = width;
  relayout();
}

void LabelBMFont::setAlignment(TextHAlignment alignment) {
  alignment_ = alignment;
  relayout();
}

void LabelBMFont::relayout() {
  glyphs_.clear();
  lineCount_ = 0;
  if (!font_) {
    laidOutSize_ = {};
    setContentSize({});
    return;
  }
  const BMFont& font = *font_;
  const std::u32string text = decodeUtf8(text_);
  // A character without a glyph takes no room when lines are broken, and a previous of 0 marks a
  // line start, where no kerning applies.
  auto advance = [&font](char32_t previous, char32_t current) {
    const BMGlyph* g = font.getGlyph(current);
    if (!g) return 0.0f;
    return g->xAdvance + (previous ? font.getKerning(previous, current) : 0.0f);
  };
  const std::vector<TextLine> lines = breakLines(text, width_, advance);
  // Since the widest line sets the block, a single line starts at 0 under every alignment.
  float blockWidth = 0;
  for (const TextLine& line : lines) blockWidth = std::max(blockWidth, line.width);
  const float lineHeight = font.getLineHeight();
  const float height = lineHeight * static_cast<float>(lines.size());
  for (size_t n = 0; n < lines.size(); ++n) {
    const TextLine& line = lines[n];
    const float top = height - lineHeight * static_cast<float>(n);
    float pen = alignedLineStart(alignment_, blockWidth, line.width);
    char32_t previous = 0;
    for (size_t i = line.begin; i < line.end; ++i) {
      const char32_t c = text[i];
      const BMGlyph* g = font.getGlyph(c);
      if (!g) continue;
      if (previous) pen += font.getKerning(previous, c);
      // A glyph with an empty rectangle, as blanks often have, gets no quad but still moves the
      // pen below.
      if (g->rect.size.width > 0 && g->rect.size.height > 0) {
        // The offset runs down from the line top while dest needs the bottom edge: top 60, offset
        // 4 and glyph height 20 give y = 36.
        const Rect dest(pen + g->xOffset, top - g->yOffset - g->rect.size.height, g->rect.size.width,
                        g->rect.size.height);
        glyphs_.push_back({c, g->page, g->rect, dest});
      }
      pen += g->xAdvance;
      previous = c;
    }
  }
  lineCount_ = lines.size();
  laidOutSize_ = {blockWidth, height};
  setContentSize(laidOutSize_);
}

}  // namespace engine
