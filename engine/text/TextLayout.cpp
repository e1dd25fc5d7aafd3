/*
 * Cuts text into index ranges and measures them. breakLines splits at newlines and passes each
 * paragraph to breakParagraph, which appends one or more ranges. A newline, or the blank at which
 * a line wraps, belongs to no range.
 */
#include "engine/text/TextLayout.h"

namespace engine {

namespace {

float measure(const std::u32string& text, size_t begin, size_t end, const AdvanceFunction& advance) {
  while (end > begin && text[end - 1] == U' ') --end;  // trailing blanks take no width
  float width = 0;
  char32_t previous = 0;
  for (size_t i = begin; i < end; ++i) {
    width += advance(previous, text[i]);
    previous = text[i];
  }
  return width;
}

void breakParagraph(const std::u32string& text, size_t begin, size_t end, float maxWidth,
                    const AdvanceFunction& advance, std::vector<TextLine>& lines) {
  if (maxWidth <= 0) {
    lines.push_back({begin, end, measure(text, begin, end, advance)});
    return;
  }
  size_t lineStart = begin;
  size_t lastBlank = std::u32string::npos;
  float pen = 0;
  char32_t previous = 0;
  size_t i = begin;
  while (i < end) {
    const char32_t c = text[i];
    const float w = advance(previous, c);
    // A blank never forces a break, so blanks may run past the width. The test i > lineStart keeps
    // at least one character on a line; without it, a character wider than maxWidth would loop
    // forever.
    if (c != U' ' && pen + w > maxWidth && i > lineStart) {
      if (lastBlank != std::u32string::npos) {
        // With advances of 10 and a width of 40, "ab cd" overflows at d: [0, 2) is stored with
        // width 20 and the next line starts at c.
        lines.push_back({lineStart, lastBlank, measure(text, lineStart, lastBlank, advance)});
        lineStart = lastBlank + 1;
      } else {
        lines.push_back({lineStart, i, measure(text, lineStart, i, advance)});
        lineStart = i;
      }
      // Re-measure what moved to the new line, then look at this character again.
      lastBlank = std::u32string::npos;
      pen = 0;
      previous = 0;
      for (size_t k = lineStart; k < i; ++k) {
        pen += advance(previous, text[k]);
        previous = text[k];
        if (text[k] == U' ') lastBlank = k;
      }
      continue;
    }
    pen += w;
    previous = c;
    if (c == U' ') lastBlank = i;
    ++i;
  }
  lines.push_back({lineStart, end, measure(text, lineStart, end, advance)});
}

}  // namespace

std::vector<TextLine> breakLines(const std::u32string& text, float maxWidth, const AdvanceFunction& advance) {
  std::vector<TextLine> lines;
  // Empty text gives no lines, while a lone newline gives two empty ones.
  if (text.empty()) return lines;
  size_t start = 0;
  // Running i up to the size itself closes the last paragraph, which has no newline after it.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == U'\n') {
      breakParagraph(text, start, i, maxWidth, advance, lines);
      start = i + 1;
    }
  }
  return lines;
}

float alignedLineStart(TextHAlignment alignment, float blockWidth, float lineWidth) {
  // For a block of 100 and a line of 60 the starts are 0, 20 and 40.
  switch (alignment) {
    case TextHAlignment::Left:
      return 0;
    case TextHAlignment::Center:
      return (blockWidth - lineWidth) / 2;
    case TextHAlignment::Right:
      return blockWidth - lineWidth;
  }
  return 0;
}

}  // namespace engine
