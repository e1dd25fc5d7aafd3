#pragma once
// Checks a PNG file from the frame writer against the picture it was made from, with
// libdeflate's inflater and the engine's own reader: shared by the writer's tests and its
// fuzz target.

#include <libdeflate.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/platform/Image.h"

namespace testsupport {

inline uint32_t bigEndianAt(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

// The rows of the picture as the file should hold them before deflate: each with the
// "up" filter (its type byte 2, then each byte less the one above it).
inline std::vector<uint8_t> upFilteredRows(const uint8_t* rgba, int width, int height) {
  const size_t stride = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> rows;
  rows.reserve((stride + 1) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    rows.push_back(2);
    const uint8_t* row = rgba + stride * static_cast<size_t>(y);
    const uint8_t* up = y ? row - stride : nullptr;
    for (size_t i = 0; i < stride; ++i) rows.push_back(static_cast<uint8_t>(row[i] - (up ? up[i] : 0)));
  }
  return rows;
}

// Empty when `png` is a whole PNG of the picture: the signature, an IHDR of its size in
// 8-bit RGBA, chunk CRCs that match, and IDAT data that inflates (zlib checksum included)
// to exactly the filtered rows, which the engine's reader (for pictures it takes) turns
// back into the pixels. Otherwise what is wrong.
inline std::string pngFault(const std::string& png, const uint8_t* rgba, int width, int height) {
  if (png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return "no PNG signature";
  std::string idat;
  bool header = false, end = false;
  for (size_t at = 8; at < png.size();) {
    if (end) return "bytes after IEND";
    if (png.size() - at < 12) return "a chunk cut short";
    const uint32_t length = bigEndianAt(png, at);
    if (length > png.size() - at - 12) return "a chunk longer than the file";
    const std::string type = png.substr(at + 4, 4);
    const uint32_t crc = libdeflate_crc32(0, png.data() + at + 4, length + 4);
    if (crc != bigEndianAt(png, at + 8 + length)) return "wrong CRC on " + type;
    const std::string data = png.substr(at + 8, length);
    if (type == "IHDR") {
      if (length != 13 || bigEndianAt(data, 0) != static_cast<uint32_t>(width) ||
          bigEndianAt(data, 4) != static_cast<uint32_t>(height) ||
          data.compare(8, 5, "\x08\x06\x00\x00\x00", 5))
        return "wrong IHDR";
      header = true;
    } else if (type == "IDAT") {
      idat += data;
    } else if (type == "IEND") {
      end = true;
    }
    at += 12 + length;
  }
  if (!header || !end) return "IHDR or IEND missing";
  const std::vector<uint8_t> rows = upFilteredRows(rgba, width, height);
  std::vector<uint8_t> inflated(rows.size() + 1);
  libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
  size_t size = 0;
  const libdeflate_result result =
      libdeflate_zlib_decompress(inflater, idat.data(), idat.size(), inflated.data(), inflated.size(), &size);
  libdeflate_free_decompressor(inflater);
  if (result != LIBDEFLATE_SUCCESS) return "IDAT does not inflate (" + std::to_string(result) + ")";
  inflated.resize(size);
  if (inflated != rows) return "IDAT inflates to other rows";
  if (width > engine::platform::Image::kMaxSide || height > engine::platform::Image::kMaxSide) return {};
  engine::platform::Image back;
  if (!engine::platform::decodeImage(png, back)) return "the reader refuses it";
  if (back.width != width || back.height != height ||
      std::memcmp(back.rgba.data(), rgba, back.rgba.size()) != 0)
    return "the reader gives other pixels";
  return {};
}

}  // namespace testsupport
