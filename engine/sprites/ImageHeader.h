#pragma once
// Reads a picture's pixel size from the first bytes of a PNG or JPEG file. Only the
// header is looked at; every read is bounds-checked, so a truncated or hostile file
// gives false, never a read past the data.

#include <cstdint>
#include <string_view>

namespace engine {

struct ImageHeader {
  enum class Format { Png, Jpeg };
  Format format = Format::Png;
  uint32_t width = 0;
  uint32_t height = 0;
};

// True when `data` starts a PNG or JPEG picture of non-zero size.
bool readImageHeader(std::string_view data, ImageHeader& out);

}  // namespace engine
