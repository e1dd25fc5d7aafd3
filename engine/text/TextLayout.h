#pragma once
// Line breaking shared by the bitmap-font and system-font labels. A text is cut into
// lines at '\n'; with a width above 0 a line is also broken before the word that would
// overflow it (the blank there is dropped), and a word wider than the whole width is
// broken between characters. Widths leave out trailing blanks.

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

struct TextLine {
  size_t begin = 0;  // character range [begin, end) of the text
  size_t end = 0;
  float width = 0;
};

// Advance of `current` when it follows `previous` on a line (previous is 0 at a line start).
using AdvanceFunction = std::function<float(char32_t previous, char32_t current)>;

std::vector<TextLine> breakLines(const std::u32string& text, float maxWidth, const AdvanceFunction& advance);

// Where a line of `lineWidth` starts inside a block `blockWidth` wide.
float alignedLineStart(TextHAlignment alignment, float blockWidth, float lineWidth);

}  // namespace engine
