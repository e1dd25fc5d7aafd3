// The whole picture decode the renderer runs on a texture's file bytes (PNG and JPEG to
// RGBA pixels), with the decoder built into this target so that its reads are checked and
// steer the fuzzer. A picture that decodes must be of a plausible size, fill its pixel
// buffer exactly, and, when the header read that sizes the texture accepts the file too
// (only then does the texture exist), be of the size that read gives.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/platform/Image.h"
#include "engine/sprites/ImageHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  engine::platform::Image image;
  if (!engine::platform::decodeImage(bytes, image)) {
    if (!image.empty() || !image.rgba.empty()) std::abort();
    return 0;
  }
  const int maxSide = engine::platform::Image::kMaxSide;
  if (image.width <= 0 || image.height <= 0 || image.width > maxSide || image.height > maxSide) std::abort();
  if (image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) std::abort();
  engine::ImageHeader header;
  if (!engine::readImageHeader(std::string_view(bytes), header)) return 0;
  if (header.width != static_cast<uint32_t>(image.width) ||
      header.height != static_cast<uint32_t>(image.height))
    std::abort();
  return 0;
}
