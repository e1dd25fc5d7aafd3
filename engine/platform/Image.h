#pragma once
// Pictures in memory (8-bit RGBA, top row first) and their files: PNG and JPEG decoding
// through the resource search paths, PNG and JPEG encoding and saving.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace engine::platform {

struct Image {
  // Pictures wider or taller than this are refused when decoded.
  static constexpr int kMaxSide = 8192;

  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes

  Image() = default;
  Image(int w, int h, Color4B fill = {0, 0, 0, 0});
  bool empty() const { return width <= 0 || height <= 0; }
  // Outside the picture: transparent black.
  Color4B pixel(int x, int y) const;
  void setPixel(int x, int y, Color4B c);
};

// PNG or JPEG bytes; false (and an empty image) when the data is not a picture in one of
// those formats, is damaged or is too large, with the reason in `why` when it is given.
bool decodeImage(const std::string& bytes, Image& out, std::string* why = nullptr);
// A resource name (through FileUtils) or a path.
bool loadImage(const std::string& name, Image& out);

// Empty text when the image is empty or encoding fails.
std::string encodePng(const Image& image);
std::string encodeJpeg(const Image& image, int quality = 90);
// Written atomically (a reader finds the old file or the whole new one) without waiting
// for the disk; the format follows the extension (".jpg"/".jpeg" JPEG, else PNG).
bool saveImage(const Image& image, const std::string& path);

}  // namespace engine::platform
