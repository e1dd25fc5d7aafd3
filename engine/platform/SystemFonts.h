#pragma once
// The system fonts behind SystemLabel (button titles, plain labels, text fields): DejaVu
// Sans, and DejaVu Sans Bold for a font name that contains "bold" (any case), rasterised
// with stb_truetype. Sizes are em sizes in design units. As the labels' measurer it gives
// the real advances and line height, so layout and drawing agree.

#include <memory>
#include <string>

#include "engine/platform/Image.h"
#include "engine/text/SystemLabel.h"

namespace engine::platform {

class SystemFonts : public TextMeasurer {
 public:
  static constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";
  // Longer lines are cut when rasterised.
  static constexpr int kMaxLinePixels = 4096;

  static SystemFonts& getInstance();
  ~SystemFonts() override;

  // Both font files were read.
  bool isAvailable() const;
  // Makes SystemLabel measure with these fonts (when they are available). True when installed.
  bool installAsMeasurer();

  float advance(const std::string& fontName, float fontSize, char32_t c) const override;
  float lineHeight(const std::string& fontName, float fontSize) const override;
  // Distance from a line's top down to its baseline.
  float ascent(const std::string& fontName, float fontSize) const;

  // One line in white (the alpha holds the coverage), `pixelsPerUnit` pixels per design
  // unit: as wide as the line's advances and one line high. Empty for an empty line or
  // without fonts.
  Image rasterizeLine(const std::string& fontName, float fontSize, const std::string& text,
                      float pixelsPerUnit) const;

 private:
  struct Face;
  SystemFonts();
  const Face* faceFor(const std::string& fontName) const;
  std::unique_ptr<Face> regular_;
  std::unique_ptr<Face> bold_;
};

}  // namespace engine::platform
