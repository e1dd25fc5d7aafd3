/*
 * Finds a picture's format and size by trying the PNG layout, then the JPEG one. PNG keeps its
 * size at fixed offsets, while JPEG has to be walked segment by segment until a frame header turns
 * up. Sides of zero or above kMaxSide are refused.
 */
#include "engine/sprites/ImageHeader.h"

namespace engine {

namespace {

constexpr uint32_t kMaxSide = 1u << 16;

// The caller must have checked that at + bytes lies within data; bytes is at most 4. The bytes
// 0x01 0x2C give 300.
uint32_t readBigEndian(std::string_view data, size_t at, size_t bytes) {
  uint32_t value = 0;
  for (size_t i = 0; i < bytes; ++i) value = (value << 8) | static_cast<uint8_t>(data[at + i]);
  return value;
}

bool plausible(uint32_t width, uint32_t height) {
  return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide;
}

bool readPng(std::string_view data, ImageHeader& out) {
  static constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
  // 24 bytes reach the end of the height: signature 8, chunk length 4, chunk type 4, width 4,
  // height 4.
  if (data.size() < 24 || data.substr(0, 8) != std::string_view(kSignature, 8)) return false;
  if (data.substr(12, 4) != "IHDR") return false;
  out.format = ImageHeader::Format::Png;
  out.width = readBigEndian(data, 16, 4);
  out.height = readBigEndian(data, 20, 4);
  return plausible(out.width, out.height);
}

// Start-of-frame markers carry the size; C4 (Huffman tables), C8 and CC are not frames.
bool isStartOfFrame(uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool readJpeg(std::string_view data, ImageHeader& out) {
  if (data.size() < 4 || static_cast<uint8_t>(data[0]) != 0xFF || static_cast<uint8_t>(data[1]) != 0xD8) {
    return false;
  }
  size_t at = 2;
  // Each round starts on the 0xFF that opens a marker.
  while (at < data.size()) {
    if (static_cast<uint8_t>(data[at]) != 0xFF) return false;
    while (at < data.size() && static_cast<uint8_t>(data[at]) == 0xFF) ++at;  // fill bytes
    if (at >= data.size()) return false;
    const uint8_t marker = static_cast<uint8_t>(data[at++]);
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no payload
    if (marker == 0xD9 || marker == 0xDA) return false;                  // image data before any frame
    if (at + 2 > data.size()) return false;
    const uint32_t length = readBigEndian(data, at, 2);
    // The length counts its own two bytes, so 2 is an empty segment and adding it to at lands on
    // the next marker.
    if (length < 2 || at + length > data.size()) return false;
    if (isStartOfFrame(marker)) {
      // Length 2, sample precision 1, height 2 and width 2 make the 7 bytes read here.
      if (length < 7) return false;
      out.format = ImageHeader::Format::Jpeg;
      out.height = readBigEndian(data, at + 3, 2);
      out.width = readBigEndian(data, at + 5, 2);
      return plausible(out.width, out.height);
    }
    at += length;
  }
  return false;
}

}  // namespace

// Use out only after true: the readers fill in the size before plausible can reject it.
bool readImageHeader(std::string_view data, ImageHeader& out) {
  out = ImageHeader();
  return readPng(data, out) || readJpeg(data, out);
}

}  // namespace engine
