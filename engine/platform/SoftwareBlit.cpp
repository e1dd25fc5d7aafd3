/*
 * Blends rows of 32-bit ARGB pixels and copies part of a picture into a box of a target,
 * stretching it when the sizes differ. SoftwareBlitter::copy clips the box, then blends rows
 * directly, blends from a stretched copy kept for reuse, or samples afresh through stretch.
 * stretch takes its positions from StretchAxis, mixes two source rows into mixed_, then mixes
 * neighbouring columns into pixels. The tint and the scratch buffers are members shared by these
 * steps, so one blitter must not run two copies at the same time. The SSE2 loops follow the
 * arithmetic of the scalar loops that finish each row.
 */
#include "engine/platform/SoftwareBlit.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::platform {

namespace {

// Weighs by a / 256 and cuts each term off separately, so the order of shifts and sums decides the
// result. With a = 128, a channel of 200 over 100 gives (200 * 128 >> 8) + (100 * 127 >> 8) = 100
// + 49 = 149. Alpha 0 and 255 return early because the shifts would darken them: 255 * 255 >> 8 is
// 254.
uint32_t blendPixel(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  const uint32_t kept = 255 - a;
  const uint32_t alpha = ((255 * a) >> 8) + (((d >> 24) * kept) >> 8);
  const uint32_t r = ((((s >> 16) & 255) * a) >> 8) + ((((d >> 16) & 255) * kept) >> 8);
  const uint32_t g = ((((s >> 8) & 255) * a) >> 8) + ((((d >> 8) & 255) * kept) >> 8);
  const uint32_t b = (((s & 255) * a) >> 8) + (((d & 255) * kept) >> 8);
  return alpha << 24 | r << 16 | g << 8 | b;
}

uint32_t div255(uint32_t product) { return product / 255; }

// Divides by 255 and rounds down after each product, so the products must not be merged. The tint
// is ARGB, and its alpha fades the source before anything is weighed. A source channel of 200
// tinted by 128 becomes 100, and at a combined alpha of 128 it adds 50.
uint32_t blendPixelTinted(uint32_t s, uint32_t d, uint32_t tint) {
  const uint32_t a = div255((s >> 24) * (tint >> 24)), kept = 255 - a;
  uint32_t out = (a + div255((d >> 24) * kept)) << 24;
  for (int shift = 0; shift < 24; shift += 8) {
    const uint32_t c = div255(div255(((s >> shift) & 255) * ((tint >> shift) & 255)) * a);
    out |= (c + div255(((d >> shift) & 255) * kept)) << shift;
  }
  return out;
}

#if defined(__SSE2__)
// Two pixels widened to 16 bits a channel: each pixel's alpha in all four of its lanes.
inline __m128i alphaLanes(__m128i wide) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(wide, 0xFF), 0xFF); }

// x * y / 255 in 16-bit lanes, exact for bytes: with t = x * y + 1, (t + (t >> 8)) >> 8.
inline __m128i div255Wide(__m128i x, __m128i y) {
  // The largest case still fits 16 unsigned bits: 255 * 255 + 1 = 65026, plus 254 is 65280, and
  // the last shift gives 255.
  const __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, y), _mm_set1_epi16(1));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Two pixels of a tinted copy, 16 bits a channel.
inline __m128i blendTintedWide(__m128i s, __m128i d, __m128i tint) {
  // Selects the top lane of each of the two pixels, where unpacking ARGB words leaves the alpha.
  const __m128i alphaLane = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  const __m128i full = _mm_set1_epi16(255);
  // Tinting covers the alpha lane as well, so the alpha taken next is already faded, as in
  // blendPixelTinted.
  s = div255Wide(s, tint);
  const __m128i alpha = alphaLanes(s);
  // The colour weighed by the alpha; the alpha lane itself by 255, which keeps it.
  s = div255Wide(s, _mm_or_si128(_mm_andnot_si128(alphaLane, alpha), _mm_and_si128(alphaLane, full)));
  return _mm_add_epi16(s, div255Wide(d, _mm_sub_epi16(full, alpha)));
}

// Products reach 65025, which fits only as unsigned, so the shifts must be logical ones. The alpha
// lane is weighed like a colour, so the caller has to put 255 there to get blendPixel's (255 * a)
// >> 8.
inline __m128i blendWide(__m128i s, __m128i d, __m128i alpha) {
  const __m128i full = _mm_set1_epi16(255);
  return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, alpha), 8),
                       _mm_srli_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(full, alpha)), 8));
}

// Four pixels at once, exactly as blendPixel.
inline __m128i blendFour(__m128i s, __m128i d) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i alpha = _mm_srli_epi32(s, 24);
  const __m128i sourceOpaque = _mm_or_si128(s, _mm_set1_epi32(static_cast<int>(0xFF000000u)));
  const __m128i low = blendWide(_mm_unpacklo_epi8(sourceOpaque, zero), _mm_unpacklo_epi8(d, zero),
                                alphaLanes(_mm_unpacklo_epi8(s, zero)));
  const __m128i high = blendWide(_mm_unpackhi_epi8(sourceOpaque, zero), _mm_unpackhi_epi8(d, zero),
                                 alphaLanes(_mm_unpackhi_epi8(s, zero)));
  const __m128i mixed = _mm_packus_epi16(low, high);
  const __m128i none = _mm_cmpeq_epi32(alpha, zero);
  const __m128i all = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
  // Stands in for blendPixel's early returns: fully transparent pixels keep d and fully opaque
  // ones take s, in place of the slightly darker mix.
  const __m128i keep = _mm_or_si128(_mm_and_si128(none, d), _mm_and_si128(all, s));
  return _mm_or_si128(_mm_andnot_si128(_mm_or_si128(none, all), mixed), keep);
}
#endif

}  // namespace

void blendRow(const uint32_t* source, uint32_t* dest, int count) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  for (; i + 4 <= count; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
    const __m128i alphas = _mm_and_si128(s, opaque);
    const int opaqueMask = _mm_movemask_epi8(_mm_cmpeq_epi32(alphas, opaque));
    __m128i* at = reinterpret_cast<__m128i*>(dest + i);
    // Four opaque pixels are stored without reading the target. Four transparent ones match
    // neither branch, so the target is not written at all.
    if (opaqueMask == 0xFFFF) {
      _mm_storeu_si128(at, s);
    } else if (_mm_movemask_epi8(_mm_cmpeq_epi32(alphas, _mm_setzero_si128())) != 0xFFFF) {
      _mm_storeu_si128(at, blendFour(s, _mm_loadu_si128(at)));
    }
  }
#endif
  // Takes the last one to three pixels, or the whole row where SSE2 is not available.
  for (; i < count; ++i) dest[i] = blendPixel(source[i], dest[i]);
}

void blendRowTinted(const uint32_t* source, uint32_t* dest, int count, uint32_t tint) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  // Holds the tint twice, one 16-bit lane per channel, to line up with two widened pixels.
  const __m128i tints = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(tint)), zero);
  for (; i + 4 <= count; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
    __m128i* at = reinterpret_cast<__m128i*>(dest + i);
    const __m128i d = _mm_loadu_si128(at);
    const __m128i low = blendTintedWide(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), tints);
    const __m128i high = blendTintedWide(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), tints);
    _mm_storeu_si128(at, _mm_packus_epi16(low, high));
  }
#endif
  for (; i < count; ++i) dest[i] = blendPixelTinted(source[i], dest[i], tint);
}

// Lays one colour over a row: each channel becomes over + dest * (255 - alpha) / 255. The colour
// in `over` must already be weighed by alpha, with no channel above it, or a sum could pass 255
// and spill. With alpha 128, an `over` channel of 100 on 200 gives 100 + 99 = 199.
void coverRow(uint32_t* dest, int count, uint32_t over, uint32_t alpha) {
  const uint32_t kept = 255 - alpha;
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i keptLanes = _mm_set1_epi16(static_cast<short>(kept));
  const __m128i overs = _mm_set1_epi32(static_cast<int>(over));
  for (; i + 4 <= count; i += 4) {
    __m128i* at = reinterpret_cast<__m128i*>(dest + i);
    const __m128i d = _mm_loadu_si128(at);
    const __m128i below = _mm_packus_epi16(div255Wide(_mm_unpacklo_epi8(d, zero), keptLanes),
                                           div255Wide(_mm_unpackhi_epi8(d, zero), keptLanes));
    _mm_storeu_si128(at, _mm_add_epi8(below, overs));
  }
#endif
  for (; i < count; ++i) {
    const uint32_t d = dest[i];
    uint32_t below = 0;
    for (int shift = 0; shift < 32; shift += 8) below |= div255(((d >> shift) & 255) * kept) << shift;
    dest[i] = over + below;
  }
}

// The source step in 16.16 fixed point, and the first sample: the centre of the first output
// pixel in source pixels, less half a pixel.
StretchAxis::StretchAxis(int from, int to) : from(from) {
  // The shift happens in 32 bits, so `from` must stay below 65536, and `to` must not be 0.
  // Stretching 2 pixels to 4 gives step 32768 (half a pixel) and start -16384 (a quarter pixel
  // before the first centre).
  step = static_cast<int>((static_cast<uint32_t>(from) << 16) / static_cast<uint32_t>(to));
  const int64_t half = (static_cast<int64_t>(step) * 0x8000 + 0x8000) >> 16;
  start = static_cast<int>(half) - 0x8000;
}

// Gives the source pixel for output pixel i and the share of the next one in 128ths; -1 means
// there is no neighbour to mix in. For 2 pixels stretched to 4, the samples are index 0 alone,
// index 0 with weight 32, index 0 with weight 96, and index 1 alone.
void StretchAxis::sample(int i, int& index, int& weight) const {
  const int64_t at = start + static_cast<int64_t>(i) * step;
  if (at < 0) {
    index = 0;
    weight = -1;
    return;
  }
  index = static_cast<int>(at >> 16);
  // The last pixel has no right-hand neighbour, so any position at or past it takes that pixel
  // whole and nothing beyond the part is read.
  if (index > from - 2) {
    index = from - 1;
    weight = -1;
    return;
  }
  weight = static_cast<int>((at >> 9) & 127);
}

IntBox intersect(const IntBox& a, const IntBox& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  // Boxes that do not meet give a width or height of 0 rather than a negative one, which copy
  // tests for.
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void SoftwareBlitter::blend(const uint32_t* source, uint32_t* dest, int count) const {
  // The two paths round differently, so a tint that changes nothing is not the same as none: alpha
  // 128 over an opaque pixel leaves alpha 253 in blendRow but 255 in blendRowTinted.
  if (tint_ == kNoTint) {
    blendRow(source, dest, count);
  } else {
    blendRowTinted(source, dest, count, tint_);
  }
}

void SoftwareBlitter::copy(const SourcePicture& source, const IntBox& part, PixelView target,
                           const IntBox& box, const IntBox& limit, uint32_t tint, bool keep) {
  // blend reads the tint from here, also when it is called from within stretch.
  tint_ = tint;
  const IntBox shown = intersect(box, limit);
  if (shown.w <= 0 || shown.h <= 0) return;
  if (part.w != box.w || part.h != box.h) {
    // A source with id 0 is not kept, since the id is what tells pictures apart in the key. The
    // area is computed in 64 bits so that a huge box cannot overflow before the comparison.
    if (!keep || source.id == 0 || static_cast<int64_t>(box.w) * box.h > kMaxKeptPixels) {
      stretch(source.pixels, source.width, part, target, box, shown);
      return;
    }
    // The whole box is stretched even if only a piece shows, so a later copy under another clip
    // can reuse it. The tint is applied while blending and is not part of the key, so one kept
    // stretch serves differently tinted copies.
    const uint32_t* whole = stretched(source, part, box.w, box.h);
    for (int y = 0; y < shown.h; ++y) {
      blend(whole + static_cast<size_t>(shown.y - box.y + y) * box.w + (shown.x - box.x),
            target.pixels + static_cast<size_t>(shown.y + y) * target.pitch + shown.x, shown.w);
    }
    return;
  }
  // Clipping moves the first source row along with the box: part.y 10, box.y 5 and shown.y 8 start
  // at row 13. opaqueRows is indexed by this picture row, not by the row within the part.
  const int top = part.y + shown.y - box.y;
  const uint32_t* from = source.pixels + static_cast<size_t>(top) * source.width + (part.x + shown.x - box.x);
  for (int y = 0; y < shown.h; ++y) {
    const uint32_t* row = from + static_cast<size_t>(y) * source.width;
    uint32_t* to = target.pixels + static_cast<size_t>(shown.y + y) * target.pitch + shown.x;
    // An opaque source replaces what is below when it is not tinted or faded.
    if (tint == kNoTint && source.opaqueRows && source.opaqueRows[top + y]) {
      std::memcpy(to, row, static_cast<size_t>(shown.w) * 4);
    } else {
      blend(row, to, shown.w);
    }
  }
}

// Rows mixed first (kept at 7 more bits), then columns; a sample with no neighbour to mix
// in across takes its own column whole (which is the vertical mix cut back to 8 bits).
size_t SoftwareBlitter::KeptHash::operator()(const KeptKey& k) const {
  // The low bits of a product depend only on the low bits of its factors, so the closing shift
  // folds high bits down into them.
  uint64_t h = k.id * 0x9E3779B97F4A7C15ull;
  for (int v : {k.x, k.y, k.w, k.h, k.toW, k.toH}) h = (h ^ static_cast<uint32_t>(v)) * 0x100000001B3ull;
  return static_cast<size_t>(h ^ (h >> 29));
}

// The part stretched to toW x toH, made once and kept while it is in use.
const uint32_t* SoftwareBlitter::stretched(const SourcePicture& source, const IntBox& part, int toW,
                                           int toH) {
  const KeptKey key{source.id, part.x, part.y, part.w, part.h, toW, toH};
  // Advances on each call, hit or miss, so no two entries share a `used` value and dropOldest can
  // order them by it.
  ++clock_;
  auto known = kept_.find(key);
  if (known != kept_.end()) {
    known->second.used = clock_;
    return known->second.pixels.data();
  }
  const size_t bytes = static_cast<size_t>(toW) * toH * 4;
  // Room is made before the new entry exists, so the entry about to be filled cannot be among
  // those dropped.
  if (keptBytes_ + bytes > kMaxKeptBytes) dropOldest();
  Kept& entry = kept_[key];
  entry.used = clock_;
  entry.pixels.resize(static_cast<size_t>(toW) * toH);
  keptBytes_ += bytes;
  const IntBox whole{0, 0, toW, toH};
  // Stretched without blending: the kept pixels are plain source colours, and each copy blends
  // them onto its own target.
  stretch(source.pixels, source.width, part, {entry.pixels.data(), toW, toH, toW}, whole, whole, false);
  return entry.pixels.data();
}

// The least recently used half of the kept parts go.
void SoftwareBlitter::dropOldest() {
  std::vector<uint64_t> ages;
  ages.reserve(kept_.size());
  for (const auto& [key, entry] : kept_) ages.push_back(entry.used);
  if (ages.empty()) return;
  // Puts the middle age in its place without sorting the rest. A single entry is its own middle
  // and is dropped.
  std::nth_element(ages.begin(), ages.begin() + ages.size() / 2, ages.end());
  const uint64_t cut = ages[ages.size() / 2];
  for (auto it = kept_.begin(); it != kept_.end();) {
    if (it->second.used <= cut) {
      // The size has to be taken off the total before erase destroys the pixels.
      keptBytes_ -= it->second.pixels.size() * 4;
      it = kept_.erase(it);
    } else {
      ++it;
    }
  }
}

// Draws the `shown` piece of the part stretched over `box`. Column positions and weights are
// worked out once, then each output row mixes two source rows and after that their columns.
// Positions count from the box and not from the shown piece, so a clipped picture gets the same
// pixels as an unclipped one.
void SoftwareBlitter::stretch(const uint32_t* source, int sourceWidth, const IntBox& part, PixelView target,
                              const IntBox& box, const IntBox& shown, bool blendOnto) {
  const StretchAxis across(part.w, box.w), down(part.h, box.h);
  columns_.resize(shown.w);
  int first = 0, last = 0;
  for (int k = 0; k < shown.w; ++k) {
    int index = 0, weight = 0;
    across.sample(shown.x - box.x + k, index, weight);
    if (k == 0) first = index;
    last = index;
    const uint32_t next = weight < 0 ? 0 : static_cast<uint32_t>(weight);
    // Offsets count 16-bit channels from the first column read, four to a pixel. The two weights
    // share one word, own column low and neighbour high: weight 32 packs 96 and 32, and no
    // neighbour packs 128 and 0.
    columns_[k] = {(index - first) * 4, (128 - next) | next << 16};
  }
  // The last sample may mix in the column to its right, so that one is read too, but never beyond
  // the part.
  last = std::min(part.w - 1, last + 1);
  // One column more than read, so the last sample may load its (unweighted) neighbour.
  mixed_.assign(static_cast<size_t>(last - first + 2) * 4, 0);
  row_.resize(shown.w);
  for (int y = 0; y < shown.h; ++y) {
    int index = 0, weight = 0;
    down.sample(shown.y - box.y + y, index, weight);
    const uint32_t* top = source + static_cast<size_t>(part.y + index) * sourceWidth + part.x + first;
    // Without a row below, the top row stands in with weight 0, so no memory past the part's last
    // row is touched.
    const uint32_t* bottom = weight < 0 ? top : top + sourceWidth;
    mixRows(top, bottom, last - first + 1, weight < 0 ? 0 : static_cast<uint32_t>(weight));
    uint32_t* to = target.pixels + static_cast<size_t>(shown.y + y) * target.pitch + shown.x;
    // Blending needs the finished source row first, hence the detour through row_; otherwise the
    // pixels go straight to the target.
    if (blendOnto) {
      mixColumns(shown.w, row_.data());
      blend(row_.data(), to, shown.w);
    } else {
      mixColumns(shown.w, to);
    }
  }
}

void SoftwareBlitter::mixRows(const uint32_t* top, const uint32_t* bottom, int count, uint32_t bottomWeight) {
  // The weights add up to 128, so a channel reaches at most 255 * 128 = 32640. That fits a signed
  // 16-bit lane, which the signed multiply in mixColumns depends on. Channels of 100 and 200 with
  // bottom weight 32 give 9600 + 6400 = 16000, which is 125 with 7 extra bits.
  const uint32_t topWeight = 128 - bottomWeight;
  uint16_t* out = mixed_.data();
  int c = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i wt = _mm_set1_epi16(static_cast<short>(topWeight));
  const __m128i wb = _mm_set1_epi16(static_cast<short>(bottomWeight));
  for (; c + 4 <= count; c += 4) {
    const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + c));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + c));
    const __m128i low = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(t, zero), wt),
                                      _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), wb));
    const __m128i high = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(t, zero), wt),
                                       _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), wb));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + c * 4), low);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + c * 4 + 8), high);
  }
#endif
  for (; c < count; ++c) {
    for (int ch = 0; ch < 4; ++ch) {
      out[c * 4 + ch] = static_cast<uint16_t>(((top[c] >> (8 * ch)) & 255) * topWeight +
                                              ((bottom[c] >> (8 * ch)) & 255) * bottomWeight);
    }
  }
}

// Finishes the pixels from the rows mixed by mixRows. Row and column weights each total 128, so
// the sum carries 14 extra bits, and a single shift by 14 rounds down once instead of after each
// pass.
void SoftwareBlitter::mixColumns(int count, uint32_t* out) {
  const uint16_t* mixed = mixed_.data();
  int k = 0;
#if defined(__SSE2__)
  auto one = [mixed](const Column& column) {
    const __m128i pair = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mixed + column.offset));
    // Puts each channel beside the same channel of the next column, so the multiply-add yields one
    // weighted sum per channel.
    const __m128i lanes = _mm_unpacklo_epi16(pair, _mm_srli_si128(pair, 8));
    const __m128i sum = _mm_madd_epi16(lanes, _mm_set1_epi32(static_cast<int>(column.weights)));
    return _mm_srli_epi32(sum, 14);
  };
  for (; k + 4 <= count; k += 4) {
    // The sums are at most 255 after the shift, so neither packing step saturates.
    const __m128i low = _mm_packs_epi32(one(columns_[k]), one(columns_[k + 1]));
    const __m128i high = _mm_packs_epi32(one(columns_[k + 2]), one(columns_[k + 3]));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_packus_epi16(low, high));
  }
#endif
  for (; k < count; ++k) {
    const Column& column = columns_[k];
    const uint16_t* m0 = mixed + column.offset;
    const uint32_t w0 = column.weights & 0xFFFF, w1 = column.weights >> 16;
    uint32_t pixel = 0;
    // m0[ch + 4] is the same channel one column on. It is read even at weight 0, which is why
    // mixed_ has a spare column.
    for (int ch = 0; ch < 4; ++ch) pixel |= ((m0[ch] * w0 + m0[ch + 4] * w1) >> 14) << (8 * ch);
    out[k] = pixel;
  }
}

}  // namespace engine::platform
