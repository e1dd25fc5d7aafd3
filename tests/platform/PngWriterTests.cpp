// The frame writer's PNG files: whatever the picture (noise, flat fills, runs of every
// length, skewed byte counts, rows longer than a stored block), the file inflates through
// libdeflate to exactly the filtered rows and reads back to the same pixels; a picture that
// does not compress is stored, not grown.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "PngCheck.h"
#include "engine/platform/PngWriter.h"

using engine::platform::writePng;

namespace {

struct Random {
  uint32_t state;
  uint32_t next() {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  }
  uint8_t byte() { return static_cast<uint8_t>(next()); }
};

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  Picture(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4) {}
  uint8_t* at(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  void copy(int x, int y, const uint8_t* from) { std::copy(from, from + 4, at(x, y)); }
};

Picture noise(int w, int h, uint32_t seed) {
  Picture p(w, h);
  Random random{seed};
  for (uint8_t& b : p.rgba) b = random.byte();
  return p;
}

Picture flat(int w, int h) {
  Picture p(w, h);
  for (size_t i = 0; i < p.rgba.size(); i += 4) std::copy_n("\x20\x80\xC0\xFF", 4, &p.rgba[i]);
  return p;
}

// Row y holds a run of y + 1 equal pixels between noise: repeats of every length from one
// pixel to past two longest matches (the 65-pixel run is 260 bytes, 2 past a longest match).
Picture runsOfEveryLength() {
  Picture p(200, 140);
  Random random{7};
  for (uint8_t& b : p.rgba) b = random.byte();
  for (int y = 0; y < p.height; ++y) {
    for (int x = 2; x < 2 + y + 1; ++x) p.copy(x, y, p.at(1, y));
  }
  return p;
}

// Byte values counted like the Fibonacci numbers, shuffled: the plain Huffman code for them
// is far deeper than the format or the writer allow.
Picture skewedBytes() {
  std::vector<uint8_t> bytes;
  uint32_t a = 1, b = 1;
  for (int symbol = 0; symbol < 25; ++symbol) {
    bytes.insert(bytes.end(), a, static_cast<uint8_t>(symbol * 7));
    const uint32_t sum = a + b;
    a = b;
    b = sum;
  }
  Random random{99};
  for (size_t i = bytes.size() - 1; i > 0; --i) std::swap(bytes[i], bytes[random.next() % (i + 1)]);
  Picture p(256, static_cast<int>(bytes.size() / 1024));
  std::copy_n(bytes.begin(), p.rgba.size(), p.rgba.begin());
  return p;
}

// Each row a little lighter than the one above: after the filter every row is one
// repeated pixel.
Picture verticalGradient(int w, int h) {
  Picture p(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint8_t v = static_cast<uint8_t>(y);
      const uint8_t pixel[4] = {v, static_cast<uint8_t>(255 - v), 40, 255};
      p.copy(x, y, pixel);
    }
  }
  return p;
}

// Small pictures built the way drawn frames are: pixels copied from the left or from
// above, taken from a small palette, or random.
Picture patchwork(uint32_t seed) {
  Random random{seed};
  Picture p(1 + static_cast<int>(random.next() % 70), 1 + static_cast<int>(random.next() % 40));
  uint8_t palette[4][4];
  for (auto& colour : palette) {
    for (uint8_t& b : colour) b = random.byte();
  }
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      const uint32_t pick = random.next() % 10;
      if (pick < 4 && x > 0) {
        p.copy(x, y, p.at(x - 1, y));
      } else if (pick < 7 && y > 0) {
        p.copy(x, y, p.at(x, y - 1));
      } else if (pick < 9) {
        p.copy(x, y, palette[random.next() % 4]);
      } else {
        for (int i = 0; i < 4; ++i) p.at(x, y)[i] = random.byte();
      }
    }
  }
  return p;
}

std::string fault(const Picture& p) {
  std::string png;
  if (!writePng(p.rgba.data(), p.width, p.height, png)) return "not written";
  return testsupport::pngFault(png, p.rgba.data(), p.width, p.height);
}

TEST(PngWriter, EveryKindOfPictureInflatesToItsRowsAndReadsBack) {
  struct Case {
    const char* name;
    std::function<Picture()> make;
  };
  const Case cases[] = {
      {"one pixel", [] { return noise(1, 1, 1); }},
      {"one column", [] { return noise(1, 300, 2); }},
      {"noise", [] { return noise(300, 200, 3); }},
      {"flat frame", [] { return flat(640, 960); }},
      {"runs of every length", runsOfEveryLength},
      {"skewed bytes", skewedBytes},
      {"vertical gradient", [] { return verticalGradient(333, 300); }},
      // Rows of 65,601 bytes, each past what one stored block holds.
      {"noise in long rows", [] { return noise(16400, 3, 4); }},
      {"flat long rows", [] { return flat(16400, 3); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fault(c.make()), "");
  }
}

TEST(PngWriter, PatchworkPicturesInflateToTheirRowsAndReadBack) {
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    SCOPED_TRACE(seed);
    ASSERT_EQ(fault(patchwork(seed)), "");
  }
}

TEST(PngWriter, PicturesThatDoNotCompressAreStoredAndFlatOnesAreSmall) {
  std::string png;
  const Picture random = noise(640, 960, 5);
  ASSERT_TRUE(writePng(random.rgba.data(), random.width, random.height, png));
  const size_t raw = random.rgba.size() + random.height;
  EXPECT_LE(png.size(), raw + raw / 1000 + 100) << "stored blocks cost 5 bytes per 64 KB";
  const Picture plain = flat(640, 960);
  ASSERT_TRUE(writePng(plain.rgba.data(), plain.width, plain.height, png));
  EXPECT_LT(png.size(), 20000u);
}

TEST(PngWriter, SizesThatAreNoPictureAreRefused) {
  const uint8_t pixel[4] = {1, 2, 3, 4};
  for (auto [w, h] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{-3, 2}, std::pair{(1 << 24) + 1, 1}}) {
    std::string png = "old";
    EXPECT_FALSE(writePng(pixel, w, h, png)) << w << "x" << h;
    EXPECT_TRUE(png.empty());
  }
}

}  // namespace
