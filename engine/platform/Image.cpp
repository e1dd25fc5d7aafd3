#include "engine/platform/Image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cctype>
#include <limits>

#include "engine/FileUtils.h"
#include "engine/platform/PngWriter.h"

namespace engine::platform {

Image::Image(int w, int h, Color4B fill) : width(std::max(w, 0)), height(std::max(h, 0)) {
  rgba.resize(static_cast<size_t>(width) * height * 4);
  if (fill.r == 0 && fill.g == 0 && fill.b == 0 && fill.a == 0) return;
  for (size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = fill.r;
    rgba[i + 1] = fill.g;
    rgba[i + 2] = fill.b;
    rgba[i + 3] = fill.a;
  }
}

Color4B Image::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Color4B c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

namespace {

bool isPng(const std::string& bytes) { return bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0; }
bool isJpeg(const std::string& bytes) { return bytes.compare(0, 3, "\xFF\xD8\xFF") == 0; }

// The decoder writes past its Huffman tables when a JPEG table declares more than 256 codes,
// so every table definition in the file (between scans too) is checked before it decodes.
bool jpegHuffmanTablesFit(const std::string& bytes) {
  auto byteAt = [&](size_t at) -> unsigned {
    return at < bytes.size() ? static_cast<uint8_t>(bytes[at]) : 0u;
  };
  size_t at = 2;
  while (at + 1 < bytes.size()) {
    const unsigned marker = byteAt(at + 1);
    if (byteAt(at) != 0xFF || marker == 0xFF) {
      ++at;  // scan data or fill bytes
    } else if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
      at += 2;  // markers without a length
    } else if (marker == 0xD9) {
      return true;
    } else {
      const size_t length = byteAt(at + 2) << 8 | byteAt(at + 3);
      if (marker == 0xC4) {
        size_t table = at + 4;
        for (long left = static_cast<long>(length) - 2; left > 0;) {
          size_t codes = 0;
          for (size_t i = 0; i < 16; ++i) codes += byteAt(table + 1 + i);
          if (codes > 256) return false;
          table += 17 + codes;
          left -= static_cast<long>(17 + codes);
        }
      }
      at += 2 + std::max<size_t>(length, 2);
    }
  }
  return true;
}

}  // namespace

bool decodeImage(const std::string& bytes, Image& out, std::string* why) {
  out = Image();
  auto fail = [why](const std::string& reason) {
    if (why) *why = reason;
    return false;
  };
  if (bytes.empty()) return fail("empty file");
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return fail("file too large");
  // Only the two formats the game ships; the decoder's other readers never see outside data.
  if (!isPng(bytes) && !isJpeg(bytes)) return fail("not a PNG or JPEG picture");
  if (isJpeg(bytes) && !jpegHuffmanTablesFit(bytes))
    return fail("damaged picture data (Huffman table too large)");
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  // Check the size from the header before stb allocates the pixels.
  if (!stbi_info_from_memory(data, length, &w, &h, &channels)) return fail("not a PNG or JPEG picture");
  if (w <= 0 || h <= 0 || w > Image::kMaxSide || h > Image::kMaxSide) {
    return fail("picture of " + std::to_string(w) + "x" + std::to_string(h) + " pixels is too large");
  }
  stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
  if (!pixels) {
    const char* reason = stbi_failure_reason();
    return fail(std::string("damaged picture data") + (reason ? std::string(" (") + reason + ")" : ""));
  }
  out.width = w;
  out.height = h;
  out.rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
  stbi_image_free(pixels);
  return true;
}

bool loadImage(const std::string& name, Image& out) {
  std::string bytes;
  if (!FileUtils::getInstance().getContents(name, bytes)) {
    out = Image();
    return false;
  }
  return decodeImage(bytes, out);
}

namespace {
void appendBytes(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

bool isJpegName(const std::string& path) {
  auto dot = path.rfind('.');
  if (dot == std::string::npos) return false;
  std::string ext = path.substr(dot + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == "jpg" || ext == "jpeg";
}

}  // namespace

std::string encodePng(const Image& image) {
  std::string out;
  if (!image.empty() && image.rgba.size() == static_cast<size_t>(image.width) * image.height * 4)
    writePng(image.rgba.data(), image.width, image.height, out);
  return out;
}

std::string encodeJpeg(const Image& image, int quality) {
  std::string out;
  if (image.empty()) return out;
  if (!stbi_write_jpg_to_func(appendBytes, &out, image.width, image.height, 4, image.rgba.data(),
                              std::clamp(quality, 1, 100))) {
    out.clear();
  }
  return out;
}

bool saveImage(const Image& image, const std::string& path) {
  const std::string bytes = isJpegName(path) ? encodeJpeg(image) : encodePng(image);
  return !bytes.empty() && FileUtils::getInstance().replaceFile(path, bytes);
}

}  // namespace engine::platform
