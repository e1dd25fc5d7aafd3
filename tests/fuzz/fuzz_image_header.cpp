// The picture header read (PNG and JPEG sizes). The input is the start of a picture file.
// A size that is read must be plausible and belong to the format the bytes start as.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/sprites/ImageHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  engine::ImageHeader header;
  if (engine::readImageHeader(bytes, header)) {
    if (header.width == 0 || header.height == 0 || header.width > 65536 || header.height > 65536)
      std::abort();
    const bool png = size >= 8 && bytes.substr(0, 4) == "\x89PNG";
    const bool jpeg = size >= 2 && data[0] == 0xFF && data[1] == 0xD8;
    if (header.format == engine::ImageHeader::Format::Png ? !png : !jpeg) std::abort();
  }
  return 0;
}
