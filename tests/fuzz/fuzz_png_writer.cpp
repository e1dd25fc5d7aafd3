// The frame writer's PNG files for any picture: the first byte gives the width (1 to 64),
// the rest are the pixels (a last partial row is dropped). The file must inflate through
// libdeflate to exactly the filtered rows and read back to the same pixels.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/platform/PngWriter.h"
#include "platform/PngCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  const int width = 1 + data[0] % 64;
  const size_t stride = static_cast<size_t>(width) * 4;
  const int height = static_cast<int>(std::min<size_t>((size - 1) / stride, 4096));
  if (height == 0) return 0;
  std::string png;
  if (!engine::platform::writePng(data + 1, width, height, png)) std::abort();
  const std::string fault = testsupport::pngFault(png, data + 1, width, height);
  if (!fault.empty()) {
    std::fprintf(stderr, "%dx%d: %s\n", width, height, fault.c_str());
    std::abort();
  }
  return 0;
}
