/*
 * Turns PNG and JPEG bytes into RGBA pixels and back, on top of stb, libdeflate and the engine's
 * own PNG writer. Decoding first checks the signature, then a JPEG's Huffman tables, and tries a
 * fast path for plain RGBA PNGs before falling back to stb with a size check on its header. The
 * fast path collects the compressed data, inflates it in one call and undoes the row filters from
 * top to bottom, since each row may need the finished one above. Saving encodes the whole file in
 * memory first and hands it to FileUtils only when that gave bytes.
 */
#include "engine/platform/Image.h"

#include <libdeflate.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/FileUtils.h"
#include "engine/platform/PngWriter.h"

namespace engine::platform {

// Negative sides become 0, so the buffer size can't wrap and such an image counts as empty.
Image::Image(int w, int h, Color4B fill) : width(std::max(w, 0)), height(std::max(h, 0)) {
  rgba.resize(static_cast<size_t>(width) * height * 4);
  // The resize has already zeroed the bytes, so transparent black needs no second pass.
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
  // Rows are packed with no padding: in a picture 4 wide, pixel (2, 1) starts at byte (1 * 4 + 2)
  // * 4 = 24. The bounds test has to come first, as this indexing has no check of its own.
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

// Writes outside the picture are ignored, so callers may draw over the edges without clipping.
void Image::setPixel(int x, int y, Color4B c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

namespace {

// The compare clips to the text's length, so a file shorter than the signature simply doesn't
// match. A match also guarantees the 8 bytes that the chunk walk skips.
bool isPng(const std::string& bytes) { return bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0; }
bool isJpeg(const std::string& bytes) { return bytes.compare(0, 3, "\xFF\xD8\xFF") == 0; }

// The decoder writes past its Huffman tables when a JPEG table declares more than 256 codes,
// so every table definition in the file (between scans too) is checked before it decodes.
bool jpegHuffmanTablesFit(const std::string& bytes) {
  // Reads past the end give 0, so a cut-off segment needs no bounds tests of its own in the walk
  // below.
  auto byteAt = [&](size_t at) -> unsigned {
    return at < bytes.size() ? static_cast<uint8_t>(bytes[at]) : 0u;
  };
  // Starts after the two-byte start marker that isJpeg has matched.
  size_t at = 2;
  while (at + 1 < bytes.size()) {
    const unsigned marker = byteAt(at + 1);
    if (byteAt(at) != 0xFF || marker == 0xFF) {
      // One byte at a time, so that the next marker is found wherever it begins; of several 0xFF
      // in a row, the last one is paired with the marker code.
      ++at;  // scan data or fill bytes
    } else if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
      at += 2;  // markers without a length
    } else if (marker == 0xD9) {
      return true;
    } else {
      const size_t length = byteAt(at + 2) << 8 | byteAt(at + 3);
      if (marker == 0xC4) {
        size_t table = at + 4;
        // One segment can define several tables, each with an id byte, 16 counts and one byte per
        // code. A length of 31 leaves 29 after its own two bytes; a table of 12 codes uses 17 + 12
        // = 29 and ends the loop.
        for (long left = static_cast<long>(length) - 2; left > 0;) {
          size_t codes = 0;
          for (size_t i = 0; i < 16; ++i) codes += byteAt(table + 1 + i);
          if (codes > 256) return false;
          table += 17 + codes;
          left -= static_cast<long>(17 + codes);
        }
      }
      // The length counts its own two bytes but not the marker's. The floor of 2 steps over the
      // length field even when it holds less.
      at += 2 + std::max<size_t>(length, 2);
    }
  }
  return true;
}

uint32_t bigEndianAt(const uint8_t* at) {
  // The bytes are widened before the shift, so a top byte of 0x80 or more doesn't run into the
  // sign bit of an int.
  return static_cast<uint32_t>(at[0]) << 24 | static_cast<uint32_t>(at[1]) << 16 |
         static_cast<uint32_t>(at[2]) << 8 | at[3];
}

// The pixel data of a PNG whose only chunks are IHDR (8-bit RGBA, no interlacing), IDAT
// and IEND, in `idat` when it spans several chunks; false for any other file.
bool plainRgbaPngData(const std::string& bytes, int& width, int& height, std::string& idat,
                      const uint8_t*& data, size_t& size) {
  const auto* file = reinterpret_cast<const uint8_t*>(bytes.data());
  size_t at = 8;
  bool header = false, end = false;
  size_t chunks = 0;
  while (!end) {
    // A chunk is at least 12 bytes: length, type and checksum, 4 each. Since `at` never passes the
    // end, this unsigned subtraction can't wrap, and the next test compares against what remains
    // instead of adding to a length the file chose.
    if (bytes.size() - at < 12) return false;
    const uint32_t length = bigEndianAt(file + at);
    if (length > bytes.size() - at - 12) return false;
    const uint8_t* body = file + at + 8;
    const std::string_view type(bytes.data() + at + 4, 4);
    if (!header) {
      // The length test comes before the memcmp, which reads up to the 13th byte of the body.
      if (type != "IHDR" || length != 13 || std::memcmp(body + 8, "\x08\x06\x00\x00\x00", 5) != 0)
        return false;
      const uint32_t w = bigEndianAt(body), h = bigEndianAt(body + 4);
      if (w < 1 || h < 1 || w > static_cast<uint32_t>(Image::kMaxSide) ||
          h > static_cast<uint32_t>(Image::kMaxSide))
        return false;
      width = static_cast<int>(w);
      height = static_cast<int>(h);
      header = true;
    } else if (type == "IDAT") {
      if (++chunks == 1) {
        // A single IDAT is used where it lies, so `data` points into `bytes`, which must outlive
        // it.
        data = body;
        size = length;
      } else {
        // Only the second chunk makes a copy necessary: the first is copied in then, and later
        // ones are appended.
        if (chunks == 2) idat.assign(reinterpret_cast<const char*>(data), size);
        idat.append(reinterpret_cast<const char*>(body), length);
      }
    } else if (type == "IEND") {
      end = true;
    } else {
      return false;
    }
    at += 12 + static_cast<size_t>(length);
  }
  if (chunks == 0) return false;
  if (chunks > 1) {
    // Set only after the last append, because growing the string can move its bytes.
    data = reinterpret_cast<const uint8_t*>(idat.data());
    size = idat.size();
  }
  return true;
}

// Picks the neighbour closest to left + up - upLeft; ties prefer left, then up. With left 10, up
// 20 and upLeft 12 the target is 18, the distances are 8, 2 and 6, and up is chosen.
[[maybe_unused]] int paeth(int left, int up, int upLeft) {
  const int toLeft = std::abs(up - upLeft), toUp = std::abs(left - upLeft),
            toUpLeft = std::abs(left + up - 2 * upLeft);
  const int nearer = toUp <= toUpLeft ? up : upLeft;
  return toLeft <= toUp && toLeft <= toUpLeft ? left : nearer;
}

#if defined(__SSE2__)
// The rows' filters that depend on the pixel to the left, one pixel's four channels at a
// time in 16-bit lanes: the same arithmetic as the byte loops.
__m128i widenPixel(const uint8_t* at) {
  uint32_t v;
  std::memcpy(&v, at, 4);
  return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(v)), _mm_setzero_si128());
}

void storePixel(uint8_t* at, __m128i lanes) {
  // The pack saturates rather than wraps, so lanes must already be within 0 to 255;
  // unfilterByPixel masks them first.
  const uint32_t v = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(lanes, lanes)));
  std::memcpy(at, &v, 4);
}

__m128i absolute(__m128i v) { return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v)); }

// Each mask lane must be all ones or all zeros, as the compare instructions give.
__m128i select(__m128i mask, __m128i yes, __m128i no) {
  return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

template <class Predict>
void unfilterByPixel(const uint8_t* in, const uint8_t* up, uint8_t* row, int width, Predict predict) {
  const __m128i low = _mm_set1_epi16(0xFF);
  // Zeros stand for the missing pixels left of the first one, so it needs no special case here.
  __m128i left = _mm_setzero_si128(), upLeft = _mm_setzero_si128();
  for (int x = 0; x < width; ++x) {
    const size_t at = 4 * static_cast<size_t>(x);
    const __m128i above = widenPixel(up + at);
    // The mask makes the sum wrap like a byte: 200 + 100 = 300 becomes 44.
    const __m128i value =
        _mm_and_si128(_mm_add_epi16(widenPixel(in + at), predict(left, above, upLeft)), low);
    storePixel(row + at, value);
    left = value;
    upLeft = above;
  }
}

void unfilterAverage(const uint8_t* in, const uint8_t* up, uint8_t* row, int width) {
  unfilterByPixel(in, up, row, width, [](__m128i left, __m128i above, __m128i) {
    // The 16-bit lanes hold the full sum (up to 510) and the shift rounds down, as the filter
    // needs; the byte average instruction would round up.
    return _mm_srli_epi16(_mm_add_epi16(left, above), 1);
  });
}

void unfilterPaeth(const uint8_t* in, const uint8_t* up, uint8_t* row, int width) {
  unfilterByPixel(in, up, row, width, [](__m128i left, __m128i above, __m128i upLeft) {
    const __m128i toLeft = absolute(_mm_sub_epi16(above, upLeft));
    const __m128i toUp = absolute(_mm_sub_epi16(left, upLeft));
    const __m128i toUpLeft =
        absolute(_mm_sub_epi16(_mm_add_epi16(left, above), _mm_add_epi16(upLeft, upLeft)));
    // The tests are "greater than", the reverse of those in paeth, so that equal distances still
    // choose left, and then above.
    const __m128i notLeft = _mm_or_si128(_mm_cmpgt_epi16(toLeft, toUp), _mm_cmpgt_epi16(toLeft, toUpLeft));
    const __m128i nearer = select(_mm_cmpgt_epi16(toUp, toUpLeft), upLeft, above);
    return select(notLeft, nearer, left);
  });
}
#endif

// Undoes the rows' filters (the row above the first counts as zeros); false on an unknown one.
bool unfilterRows(const uint8_t* rows, int width, int height, uint8_t* out) {
  const size_t stride = static_cast<size_t>(width) * 4;
  const std::vector<uint8_t> zeros(stride, 0);
  for (int y = 0; y < height; ++y) {
    // Each input row is one filter byte followed by the pixels, hence the stride + 1.
    const uint8_t* in = rows + (stride + 1) * static_cast<size_t>(y);
    uint8_t* row = out + stride * static_cast<size_t>(y);
    // Points at output, not input: filters predict from finished bytes, so rows must be done in
    // order.
    const uint8_t* up = y ? row - stride : zeros.data();
    const uint8_t filter = *in++;
    switch (filter) {
      case 0:
        std::memcpy(row, in, stride);
        break;
      case 1:
        std::memcpy(row, in, 4);
        for (size_t i = 4; i < stride; ++i) row[i] = static_cast<uint8_t>(in[i] + row[i - 4]);
        break;
      case 2:
        for (size_t i = 0; i < stride; ++i) row[i] = static_cast<uint8_t>(in[i] + up[i]);
        break;
#if defined(__SSE2__)
      case 3:
        unfilterAverage(in, up, row, width);
        break;
      case 4:
        unfilterPaeth(in, up, row, width);
        break;
#else
      case 3:
        for (size_t i = 0; i < 4; ++i) row[i] = static_cast<uint8_t>(in[i] + (up[i] >> 1));
        for (size_t i = 4; i < stride; ++i)
          row[i] = static_cast<uint8_t>(in[i] + ((row[i - 4] + up[i]) >> 1));
        break;
      case 4:
        // With left and upLeft zero, the predictor always comes out as the byte above.
        for (size_t i = 0; i < 4; ++i) row[i] = static_cast<uint8_t>(in[i] + up[i]);
        for (size_t i = 4; i < stride; ++i)
          row[i] = static_cast<uint8_t>(in[i] + paeth(row[i - 4], up[i], up[i - 4]));
        break;
#endif
      default:
        return false;
    }
  }
  return true;
}

// The game's own pictures are 8-bit RGBA PNGs of the plainest kind: those are inflated with
// libdeflate and unfiltered here, several times faster than the general decoder, which
// takes every other file (and any this path refuses, so its reasons stay as they were).
bool decodePlainRgbaPng(const std::string& bytes, Image& out) {
  int width = 0, height = 0;
  std::string joined;
  const uint8_t* data = nullptr;
  size_t size = 0;
  if (!plainRgbaPngData(bytes, width, height, joined, data, size)) return false;
  // A 2x2 picture inflates to (2 * 4 + 1) * 2 = 18 bytes, the filter bytes included.
  const size_t rowsSize = (static_cast<size_t>(width) * 4 + 1) * static_cast<size_t>(height);
  std::unique_ptr<uint8_t[]> rows(new uint8_t[rowsSize]);
  // A decompressor can't be used by two threads at once; one per thread is kept for reuse and
  // freed when the thread ends.
  static thread_local std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> inflater(
      libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
  size_t inflated = 0;
  if (!inflater ||
      libdeflate_zlib_decompress(inflater.get(), data, size, rows.get(), rowsSize, &inflated) !=
          LIBDEFLATE_SUCCESS ||
      inflated != rowsSize)
    return false;
  Image image(width, height);
  if (!unfilterRows(rows.get(), width, height, image.rgba.data())) return false;
  // `out` is touched only on success, so the general decoder starts from the empty image after a
  // refusal.
  out = std::move(image);
  return true;
}

}  // namespace

bool decodeImage(const std::string& bytes, Image& out, std::string* why) {
  // Cleared first, so that every failure below leaves it empty.
  out = Image();
  auto fail = [why](const std::string& reason) {
    if (why) *why = reason;
    return false;
  };
  if (bytes.empty()) return fail("empty file");
  // stb takes the length as an int.
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return fail("file too large");
  // Only the two formats the game ships; the decoder's other readers never see outside data.
  if (!isPng(bytes) && !isJpeg(bytes)) return fail("not a PNG or JPEG picture");
  if (isJpeg(bytes) && !jpegHuffmanTablesFit(bytes))
    return fail("damaged picture data (Huffman table too large)");
  if (isPng(bytes) && decodePlainRgbaPng(bytes, out)) return true;
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  // Check the size from the header before stb allocates the pixels.
  if (!stbi_info_from_memory(data, length, &w, &h, &channels)) return fail("not a PNG or JPEG picture");
  if (w <= 0 || h <= 0 || w > Image::kMaxSide || h > Image::kMaxSide) {
    return fail("picture of " + std::to_string(w) + "x" + std::to_string(h) + " pixels is too large");
  }
  // The 4 asks for RGBA whatever channels the file holds; `channels` still receives the file's own
  // count.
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
    // A missing file empties the image just as a failed decode does.
    out = Image();
    return false;
  }
  return decodeImage(bytes, out);
}

namespace {
// stb hands over the JPEG in pieces, which are joined in the string passed as `context`.
void appendBytes(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

bool isJpegName(const std::string& path) {
  auto dot = path.rfind('.');
  if (dot == std::string::npos) return false;
  std::string ext = path.substr(dot + 1);
  // Taken as unsigned char because tolower is undefined for negative values.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == "jpg" || ext == "jpeg";
}

}  // namespace

std::string encodePng(const Image& image) {
  std::string out;
  // The fields are public and may disagree, while writePng gets a bare pointer and reads width *
  // height * 4 bytes from it.
  if (!image.empty() && image.rgba.size() == static_cast<size_t>(image.width) * image.height * 4)
    writePng(image.rgba.data(), image.width, image.height, out);
  return out;
}

std::string encodeJpeg(const Image& image, int quality) {
  std::string out;
  if (image.empty()) return out;
  if (!stbi_write_jpg_to_func(appendBytes, &out, image.width, image.height, 4, image.rgba.data(),
                              std::clamp(quality, 1, 100))) {
    // Drops the pieces already written, so a partial file is never returned.
    out.clear();
  }
  return out;
}

bool saveImage(const Image& image, const std::string& path) {
  const std::string bytes = isJpegName(path) ? encodeJpeg(image) : encodePng(image);
  // When encoding gives nothing, the file at `path` is left as it was.
  return !bytes.empty() && FileUtils::getInstance().replaceFile(path, bytes);
}

}  // namespace engine::platform
