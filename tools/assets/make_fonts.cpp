// Writes the game's bitmap fonts: for each font an AngelCode text ".fnt" file and one PNG
// page, at full size into <resources>/hd1/UI/<name>/ and at half size into
// <resources>/sd/UI/<name>/. Glyphs are DejaVu outlines rasterised with stb_truetype,
// filled with the font's colours and ringed with its rim colour.
//
// Usage: make_fonts RESOURCES_DIR

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "Raster.h"

namespace {

struct FontStyle {
  const char* name;
  const char* ttf;
  float px;                  // full-size pixel height
  assets::Rgba top, bottom;  // fill, top to bottom of the line
  assets::Rgba rim;
  float rimWidth;
};

const FontStyle kFonts[] = {
    // Small running text; white so that labels can tint it to any colour.
    {"whitesmall", "DejaVuSans-Bold.ttf", 30, assets::rgb(255, 255, 255), assets::rgb(235, 235, 235),
     assets::rgb(40, 40, 48), 2},
    {"pinkfont01", "DejaVuSans-Bold.ttf", 56, assets::rgb(255, 150, 205), assets::rgb(240, 60, 150),
     assets::rgb(100, 0, 55), 3},
    {"yellowfont", "DejaVuSans-Bold.ttf", 44, assets::rgb(255, 240, 110), assets::rgb(255, 175, 0),
     assets::rgb(95, 50, 0), 3},
    {"whitegreenfont", "DejaVuSans-Bold.ttf", 40, assets::rgb(255, 255, 255), assets::rgb(230, 255, 230),
     assets::rgb(20, 125, 40), 3},
};

constexpr int kFirst = 32, kLast = 126;

// The game writes a friend count as "^ N" (and "^N" after a score): in its fonts the caret is
// the friends' mark, a small face, not an accent.
constexpr int kFriendMark = 0x263B;
int sourceOf(const assets::Font& font, int codepoint) {
  if (codepoint == '^' && stbtt_FindGlyphIndex(&font.info(), kFriendMark) != 0) return kFriendMark;
  return codepoint;
}

struct Placed {
  int codepoint;
  int x = 0, y = 0, w = 0, h = 0;
  int xoffset = 0, yoffset = 0, xadvance = 0;
  std::vector<float> body, rim;
};

void writeFont(const FontStyle& style, float factor, const std::string& dir) {
  const assets::Font font(assets::dejavu(style.ttf));
  const float px = style.px * factor;
  const float rimWidth = std::max(1.f, std::round(style.rimWidth * factor));
  const float scale = font.scaleFor(px);
  float ascent, descent, gap;
  font.vmetrics(scale, ascent, descent, gap);
  const int pad = static_cast<int>(std::ceil(rimWidth)) + 1;
  const int base = static_cast<int>(std::lround(ascent)) + pad;
  const int lineHeight = static_cast<int>(std::lround(ascent - descent + gap)) + 2 * pad;

  std::vector<Placed> glyphs;
  for (int cp = kFirst; cp <= kLast; ++cp) {
    assets::Font::Glyph g = font.glyph(sourceOf(font, cp), scale);
    Placed p;
    p.codepoint = cp;
    p.xadvance = static_cast<int>(std::lround(g.advance + rimWidth));
    if (g.width > 0 && g.height > 0) {
      p.w = g.width + 2 * pad;
      p.h = g.height + 2 * pad;
      p.body.assign(static_cast<size_t>(p.w) * p.h, 0.f);
      for (int y = 0; y < g.height; ++y) {
        for (int x = 0; x < g.width; ++x) p.body[(y + pad) * p.w + x + pad] = g.alpha[y * g.width + x];
      }
      p.rim = assets::dilate(p.body, p.w, p.h, rimWidth);
      p.xoffset = g.left - pad;
      p.yoffset = base + g.top - pad;
    }
    glyphs.push_back(std::move(p));
  }

  // Shelf packing, one pixel apart, into a page as wide as needed for the size.
  const int pageWidth = px >= 28 ? 512 : 256;
  int penX = 1, penY = 1, shelf = 0;
  for (Placed& p : glyphs) {
    if (p.w == 0) continue;
    if (penX + p.w + 1 > pageWidth) {
      penX = 1;
      penY += shelf + 1;
      shelf = 0;
    }
    p.x = penX;
    p.y = penY;
    penX += p.w + 1;
    shelf = std::max(shelf, p.h);
  }
  int pageHeight = 16;
  while (pageHeight < penY + shelf + 1) pageHeight *= 2;

  assets::Canvas page(pageWidth, pageHeight);
  for (const Placed& p : glyphs) {
    if (p.w == 0) continue;
    // The fill runs from the top of the line to its bottom, whatever the glyph.
    const float top = static_cast<float>(p.y - p.yoffset), bottom = top + lineHeight;
    page.stamp(p.rim, p.w, p.h, p.x, p.y, assets::solid(style.rim));
    page.stamp(p.body, p.w, p.h, p.x, p.y, assets::vertical(style.top, style.bottom, top, bottom));
  }
  assets::makeParentDirs(dir + "/");
  page.savePng(dir + "/font.png");

  std::ostringstream fnt;
  fnt << "info face=\"" << style.name << "\" size=" << static_cast<int>(std::lround(px))
      << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=" << pad << "," << pad
      << "," << pad << "," << pad << " spacing=1,1\n";
  fnt << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << pageWidth
      << " scaleH=" << pageHeight << " pages=1 packed=0\n";
  fnt << "page id=0 file=\"font.png\"\n";
  fnt << "chars count=" << glyphs.size() << "\n";
  for (const Placed& p : glyphs) {
    fnt << "char id=" << p.codepoint << " x=" << p.x << " y=" << p.y << " width=" << p.w << " height=" << p.h
        << " xoffset=" << p.xoffset << " yoffset=" << p.yoffset << " xadvance=" << p.xadvance
        << " page=0 chnl=0\n";
  }
  std::vector<std::string> kernings;
  for (int a = kFirst; a <= kLast; ++a) {
    for (int b = kFirst; b <= kLast; ++b) {
      const int amount = static_cast<int>(std::lround(font.kern(a, b, scale)));
      if (amount != 0) {
        kernings.push_back("kerning first=" + std::to_string(a) + " second=" + std::to_string(b) +
                           " amount=" + std::to_string(amount));
      }
    }
  }
  fnt << "kernings count=" << kernings.size() << "\n";
  for (const std::string& k : kernings) fnt << k << "\n";
  std::ofstream(dir + "/font.fnt") << fnt.str();
  std::printf("%s/font.fnt: %dx%d page, line %d, %zu kernings\n", dir.c_str(), pageWidth, pageHeight,
              lineHeight, kernings.size());
}

}  // namespace

int main(int argc, char** argv) {
  return assets::runGenerator(argc, argv, [](const std::string& root) {
    for (const FontStyle& style : kFonts) {
      writeFont(style, 1.0f, root + "/hd1/UI/" + style.name);
      writeFont(style, 0.5f, root + "/sd/UI/" + style.name);
    }
  });
}
