/*
 * Loads two font files once and answers from them with advances, line metrics and white coverage
 * images, through stb_truetype. Queries pick a face by font name, then scale its font units by
 * font size over units per em. Measuring and drawing read the same cached advances, so the pen
 * moves across a drawn line as far as layout measured. A face that failed to load is null; the
 * metrics then become simple multiples of the font size and a line becomes an empty image.
 */
#include "engine/platform/SystemFonts.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>
#include <unordered_map>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/text/Utf8.h"

namespace engine::platform {

// stbtt_InitFont keeps a pointer into the file data instead of copying it, so bytes must stay
// unchanged and at one address as long as info is used. Holding each Face by unique_ptr keeps that
// address fixed.
struct SystemFonts::Face {
  std::string bytes;
  stbtt_fontinfo info{};
  float ascent = 0, descent = 0, gap = 0;  // font units
  float unitsPerEm = 1;
  mutable std::unordered_map<char32_t, float> advances;  // font units

  bool load(const std::string& path) {
    if (!FileUtils::getInstance().getContents(path, bytes)) return false;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // The offset is negative when the data is not a font, so it is tested before it is passed on
    // to stbtt_InitFont.
    if (bytes.empty() || stbtt_GetFontOffsetForIndex(data, 0) < 0 ||
        !stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, 0))) {
      return false;
    }
    int a = 0, d = 0, g = 0;
    stbtt_GetFontVMetrics(&info, &a, &d, &g);
    ascent = static_cast<float>(a);
    descent = static_cast<float>(d);
    gap = static_cast<float>(g);
    // The scale for an em of one pixel is 1 / unitsPerEm, so its inverse gives the units: 1/2048
    // becomes 2048.
    unitsPerEm = 1.0f / stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
    return true;
  }
  float scale(float fontSize) const { return fontSize / unitsPerEm; }
  // Looks each character up in the font once and then answers from the map. A character the font
  // lacks gets the advance of glyph 0.
  float advanceUnits(char32_t c) const {
    auto known = advances.find(c);
    if (known != advances.end()) return known->second;
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info, static_cast<int>(c), &advance, &bearing);
    return advances[c] = static_cast<float>(advance);
  }
  // Descent is negative below the baseline, so subtracting it adds to the height: 1900 - (-480) +
  // 4 = 2384.
  float lineUnits() const { return ascent - descent + gap; }
};

SystemFonts& SystemFonts::getInstance() {
  static SystemFonts fonts;
  return fonts;
}

SystemFonts::SystemFonts() {
  auto load = [](const char* file) {
    auto face = std::make_unique<Face>();
    if (face->load(std::string(kFontFolder) + file)) return face;
    logError(std::string("system font ") + kFontFolder + file +
             " cannot be read; system texts are not drawn");
    return std::unique_ptr<Face>();
  };
  regular_ = load("DejaVuSans.ttf");
  bold_ = load("DejaVuSans-Bold.ttf");
}

// Defined here, where Face is complete, because unique_ptr needs the full type to delete it.
SystemFonts::~SystemFonts() = default;

bool SystemFonts::isAvailable() const { return regular_ && bold_; }

bool SystemFonts::installAsMeasurer() {
  if (!isAvailable()) return false;
  SystemLabel::setMeasurer(this);
  return true;
}

// Gives null when the chosen face did not load, so callers test the result before using it.
const SystemFonts::Face* SystemFonts::faceFor(const std::string& fontName) const {
  // Asked for every character measured: no copy of the name. Setting bit 5 lowers exactly
  // the two cases of a letter, and no other byte becomes one of "bold"'s letters.
  static constexpr std::string_view kBold = "bold";
  const auto sameLetter = [](char a, char b) { return static_cast<char>(a | 0x20) == b; };
  const bool bold =
      std::search(fontName.begin(), fontName.end(), kBold.begin(), kBold.end(), sameLetter) != fontName.end();
  return bold ? bold_.get() : regular_.get();
}

float SystemFonts::advance(const std::string& fontName, float fontSize, char32_t c) const {
  const Face* face = faceFor(fontName);
  if (!face) return fontSize * 0.5f;
  // A tab is measured as a space here and in rasterizeLine; both must change together or text
  // drifts from its layout.
  if (c == U'\t') c = U' ';
  return face->advanceUnits(c) * face->scale(fontSize);
}

float SystemFonts::lineHeight(const std::string& fontName, float fontSize) const {
  const Face* face = faceFor(fontName);
  return face ? face->lineUnits() * face->scale(fontSize) : fontSize * 1.2f;
}

float SystemFonts::ascent(const std::string& fontName, float fontSize) const {
  const Face* face = faceFor(fontName);
  return face ? face->ascent * face->scale(fontSize) : fontSize;
}

Image SystemFonts::rasterizeLine(const std::string& fontName, float fontSize, const std::string& text,
                                 float pixelsPerUnit) const {
  const Face* face = faceFor(fontName);
  if (!face || text.empty() || fontSize <= 0 || pixelsPerUnit <= 0) return Image();
  const std::u32string chars = decodeUtf8(text);
  const float unitScale = face->scale(fontSize);       // design units per font unit
  const float pixelScale = unitScale * pixelsPerUnit;  // pixels per font unit
  float widthUnits = 0;
  for (char32_t c : chars) widthUnits += face->advanceUnits(c == U'\t' ? U' ' : c);
  // Advances of 10.3 pixels give 11 + 2 = 13 columns. The clamp cuts a long line on the right.
  const int width = std::clamp(static_cast<int>(std::ceil(widthUnits * pixelScale)) + 2, 1, kMaxLinePixels);
  const int height =
      std::clamp(static_cast<int>(std::ceil(face->lineUnits() * pixelScale)), 1, kMaxLinePixels);
  // Unlike a line too wide, one too tall is not cut but gives an empty image.
  if (pixelScale * face->lineUnits() > kMaxLinePixels) return Image();

  std::vector<unsigned char> coverage(static_cast<size_t>(width) * height, 0);
  const float baseline = face->ascent * pixelScale;
  float pen = 0;
  std::vector<unsigned char> glyph;
  for (char32_t c : chars) {
    if (c == U'\t') c = U' ';
    const int codepoint = static_cast<int>(c);
    // The pen's fraction goes to the rasteriser and its whole part to the glyph's left edge: a pen
    // at 12.75 draws with shift 0.75 from column 12 + x0.
    const float shift = pen - std::floor(pen);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBoxSubpixel(&face->info, codepoint, pixelScale, pixelScale, shift, 0, &x0, &y0,
                                        &x1, &y1);
    const int left = static_cast<int>(std::floor(pen)) + x0;
    const int top = static_cast<int>(std::lround(baseline)) + y0;
    const int gw = x1 - x0, gh = y1 - y0;
    if (gw > 0 && gh > 0 && gw <= kMaxLinePixels && gh <= kMaxLinePixels) {
      // Through a buffer of its own: glyph boxes overlap, and what lies outside the line is cut.
      glyph.assign(static_cast<size_t>(gw) * gh, 0);
      stbtt_MakeCodepointBitmapSubpixel(&face->info, glyph.data(), gw, gh, gw, pixelScale, pixelScale, shift,
                                        0, codepoint);
      // Starts at the first glyph row inside the image: with top = -3, rows 0 to 2 are skipped and
      // row 3 lands on image row 0. Columns work likewise.
      for (int y = std::max(0, -top); y < gh && top + y < height; ++y) {
        for (int x = std::max(0, -left); x < gw && left + x < width; ++x) {
          unsigned char& dst = coverage[static_cast<size_t>(top + y) * width + left + x];
          // Where boxes overlap the stronger coverage wins, so a glyph's empty margin cannot erase
          // its neighbour and the byte cannot overflow.
          dst = std::max(dst, glyph[static_cast<size_t>(y) * gw + x]);
        }
      }
    }
    pen += face->advanceUnits(c) * pixelScale;
    if (pen >= width) break;
  }
  Image line(width, height, {255, 255, 255, 0});
  for (size_t i = 0; i < coverage.size(); ++i) line.rgba[i * 4 + 3] = coverage[i];
  return line;
}

}  // namespace engine::platform
