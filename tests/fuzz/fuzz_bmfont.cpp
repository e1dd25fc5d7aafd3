// The bitmap font read. The input is the text of a .fnt file placed beside a shipped font
// (so a page "font.png" finds a real picture). A font either loads or fails with an error
// naming it; what loads lays out a few texts, wrapped and aligned.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"

namespace {
const char* const kFile = "UI/whitesmall/fuzz.fnt";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::startEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::writeScratchFile(kFile, data, size);
  engine::FontCache& fonts = engine::FontCache::getInstance();
  fonts.reset();
  std::string error;
  if (engine::BMFont* font = fonts.getFont(kFile, &error)) {
    if (font->getLineHeight() <= 0 || font->getPageCount() == 0) std::abort();
    const char* const texts[] = {"Score: 12,345", "AB iA?\nBA  wrap me\n\n",
                                 "\xC3\xA9\xE2\x82\xAC \xF0\x9F\x98\x80"};
    for (const char* text : texts) {
      for (float width : {0.0f, 1.0f, 40.0f}) {
        for (auto align :
             {engine::TextHAlignment::Left, engine::TextHAlignment::Center, engine::TextHAlignment::Right}) {
          engine::LabelBMFont* label = engine::LabelBMFont::create(text, kFile, width, align);
          if (!label) std::abort();
          for (const auto& glyph : label->getGlyphs()) {
            if (!label->getPageTexture(glyph.page)) std::abort();
          }
        }
      }
    }
  } else if (error.find(kFile) == std::string::npos) {
    std::fprintf(stderr, "error without the file name: %s\n", error.c_str());
    std::abort();
  }
  engine::AutoreleasePool::getInstance().drain();
  return 0;
}
