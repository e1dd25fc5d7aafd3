#pragma once
// Drawing a texture's pixels onto a 32-bit ARGB surface the way SDL2's software renderer
// does for a normally blended copy, to the bit: its per-pixel alpha blend (one kind for a
// plain copy, another for a tinted or faded one), and for a scaled copy its bilinear
// stretch first.
// The renderer uses it only where the two are known to agree and leaves the rest to SDL.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine::platform {

// 32-bit ARGB pixels, rows `pitch` pixels apart.
struct PixelView {
  uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;
};

// A picture to copy from: 32-bit ARGB pixels, `width` a row, and optionally a flag a row
// telling which rows are wholly opaque. A nonzero `id`, never given to another picture,
// lets stretched copies of it be kept and reused.
struct SourcePicture {
  const uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  const uint8_t* opaqueRows = nullptr;
  uint64_t id = 0;
};

struct IntBox {
  int x = 0, y = 0, w = 0, h = 0;
};

// The part two boxes share (no width or height when they do not meet).
IntBox intersect(const IntBox& a, const IntBox& b);

// Each channel becomes (s * a >> 8) + (d * (255 - a) >> 8), the alpha taken as 255 for the
// source's own channel; a source alpha of 0 leaves the pixel, 255 replaces it.
void blendRow(const uint32_t* source, uint32_t* dest, int count);

// A tinted or faded copy, `tint` an ARGB word of the colour and opacity: each source
// channel becomes s * t / 255 (the alpha too), the colour is then weighed by that alpha,
// s * a / 255, and each channel becomes s + d * (255 - a) / 255, all in whole numbers.
void blendRowTinted(const uint32_t* source, uint32_t* dest, int count, uint32_t tint);

constexpr uint32_t kNoTint = 0xFFFFFFFFu;

// A colour of alpha a laid over a row: each channel d becomes over + d * (255 - a) / 255 in
// whole numbers, `over` the ARGB word of the colour already weighed by a.
void coverRow(uint32_t* dest, int count, uint32_t over, uint32_t alpha);

// Where one axis of a stretch from `from` pixels to `to` pixels samples its source: output
// pixel i reads `index` and, when `weight` >= 0, mixes in index + 1 by weight / 128.
struct StretchAxis {
  StretchAxis(int from, int to);
  void sample(int i, int& index, int& weight) const;
  int from;
  int step;
  int start;
};

class SoftwareBlitter {
 public:
  // The part `part` of `source` copied over `box` of `target`, drawing only inside `limit`
  // (already within the target). An unscaled copy when part and box have the same size,
  // else stretched to the box. With `keep`, the stretched part is kept for the next copy
  // of the same part at the same size (wherever it goes).
  void copy(const SourcePicture& source, const IntBox& part, PixelView target, const IntBox& box,
            const IntBox& limit, uint32_t tint = kNoTint, bool keep = true);

  // Kept stretched parts: at most this many pixels each and this many bytes in all.
  static constexpr int kMaxKeptPixels = 256 * 1024;
  static constexpr size_t kMaxKeptBytes = 16u << 20;
  size_t keptBytes() const { return keptBytes_; }

 private:
  // Where an output column reads the vertically mixed row, and the weights of that
  // column (low 16 bits) and the next (high 16 bits), out of 128.
  struct Column {
    int offset;
    uint32_t weights;
  };
  void mixRows(const uint32_t* top, const uint32_t* bottom, int count, uint32_t bottomWeight);
  void mixColumns(int count, uint32_t* out);
  struct KeptKey {
    uint64_t id;
    int x, y, w, h, toW, toH;
    bool operator==(const KeptKey& o) const {
      return id == o.id && x == o.x && y == o.y && w == o.w && h == o.h && toW == o.toW && toH == o.toH;
    }
  };
  struct KeptHash {
    size_t operator()(const KeptKey& k) const;
  };
  struct Kept {
    std::vector<uint32_t> pixels;
    uint64_t used = 0;
  };
  const uint32_t* stretched(const SourcePicture& source, const IntBox& part, int toW, int toH);
  void dropOldest();
  std::unordered_map<KeptKey, Kept, KeptHash> kept_;
  size_t keptBytes_ = 0;
  uint64_t clock_ = 0;
  void blend(const uint32_t* source, uint32_t* dest, int count) const;
  uint32_t tint_ = kNoTint;
  // Blended onto the target, or written over it when `blendOnto` is false.
  void stretch(const uint32_t* source, int sourceWidth, const IntBox& part, PixelView target,
               const IntBox& box, const IntBox& shown, bool blendOnto = true);
  std::vector<Column> columns_;
  std::vector<uint16_t> mixed_;  // a row's source columns mixed vertically, four channels each
  std::vector<uint32_t> row_;
};

}  // namespace engine::platform
