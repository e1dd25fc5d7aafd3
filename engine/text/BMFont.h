#pragma once
// Bitmap fonts in the AngelCode text format (".fnt"): the lines "info", "common"
// (lineHeight, base, pages; one, before any "page" or "char"), "page" (id, file), "char"
// (id, x, y, width, height, xoffset, yoffset, xadvance, page), "kerning" (first, second,
// amount); "chars" and "kernings" counts are read but not needed. Page pictures are
// named relative to the .fnt file's folder. Fonts are parsed once and shared through
// FontCache.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/sprites/Texture2D.h"

namespace engine {

struct BMGlyph {
  Rect rect;  // in the page picture's pixels, top-left origin
  float xOffset = 0;
  float yOffset = 0;  // from the line's top down to the glyph's top
  float xAdvance = 0;
  int page = 0;
};

class BMFont : public Ref {
 public:
  // Parses a font; null with `error` set (naming the file) when the text is malformed or
  // a page picture is missing.
  static BMFont* parse(const std::string& fntPath, std::string_view text, std::string* error);

  const std::string& getPath() const { return path_; }
  float getLineHeight() const { return lineHeight_; }
  float getBase() const { return base_; }
  const BMGlyph* getGlyph(char32_t c) const;
  float getKerning(char32_t first, char32_t second) const;
  size_t getGlyphCount() const { return glyphs_.size(); }
  size_t getPageCount() const { return pages_.size(); }
  Texture2D* getPageTexture(size_t page) const { return page < pages_.size() ? pages_[page].get() : nullptr; }

 private:
  friend class BMFontParser;
  BMFont() = default;
  std::string path_;
  float lineHeight_ = 0;
  float base_ = 0;
  static uint64_t kerningKey(char32_t first, char32_t second) {
    return (static_cast<uint64_t>(first) << 32) | second;
  }
  std::unordered_map<char32_t, BMGlyph> glyphs_;
  std::array<const BMGlyph*, 128> ascii_{};  // the same glyphs, for the common characters
  std::unordered_map<uint64_t, float> kerning_;
  std::vector<RefPtr<Texture2D>> pages_;
};

class FontCache {
 public:
  static constexpr size_t kMaxFontFileSize = 4u * 1024u * 1024u;

  static FontCache& getInstance();
  void reset() { fonts_.clear(); }
  // The font for a .fnt name, parsed on first use. Null when it is missing or malformed;
  // the error (naming the file) is logged and, when asked for, returned.
  BMFont* getFont(const std::string& fntFile, std::string* error = nullptr);

 private:
  FontCache() = default;
  std::map<std::string, RefPtr<BMFont>> fonts_;
};

}  // namespace engine
