#include "engine/platform/PngWriter.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::platform {

namespace {

constexpr int kMaxSide = 1 << 24;
constexpr int kLitLenSymbols = 286;
constexpr int kDistSymbols = 30;
constexpr int kCodeLengthSymbols = 19;
constexpr int kEndOfBlock = 256;
constexpr int kMaxBits = 15;
// Literal and length codes are kept this short so that four literals (a pixel) fit in one
// write of the bit buffer.
constexpr int kMaxLiteralBits = 12;
constexpr int kMaxCodeLengthBits = 7;
constexpr int kMaxMatch = 258;
constexpr int kMinMatch = 3;
constexpr uint8_t kUpFilter = 2;
// Rows are coded in blocks of about this many bytes (at least one row), the most a stored
// block holds.
constexpr size_t kBlockBytes = 65535;
// Scratch kept between pictures up to this size; a larger one is given back after use.
constexpr size_t kKeptScratch = 16u << 20;
// The most a chunk may hold.
constexpr size_t kMaxChunkBytes = 0x7FFFFFFF;

// ---- the fixed tables of the format -------------------------------------------------------

struct FormatTables {
  uint16_t lengthSymbol[kMaxMatch + 1] = {};
  uint8_t lengthExtraBits[kMaxMatch + 1] = {};
  uint16_t lengthExtraValue[kMaxMatch + 1] = {};
  uint8_t distExtraBits[kDistSymbols] = {};

  FormatTables() {
    static const uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                             31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static const uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                             2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    for (int s = 0; s < 29; ++s) {
      const int end = s == 28 ? kMaxMatch + 1 : std::min<int>(kLengthBase[s + 1], kMaxMatch);
      for (int length = kLengthBase[s]; length < end; ++length) {
        lengthSymbol[length] = static_cast<uint16_t>(257 + s);
        lengthExtraBits[length] = kLengthExtra[s];
        lengthExtraValue[length] = static_cast<uint16_t>(length - kLengthBase[s]);
      }
    }
    for (int s = 0; s < kDistSymbols; ++s) distExtraBits[s] = static_cast<uint8_t>(s < 4 ? 0 : s / 2 - 1);
  }
};

const FormatTables& tables() {
  static const FormatTables instance;
  return instance;
}

// ---- Huffman codes ------------------------------------------------------------------------

// Code lengths of at most `limit` bits for symbols with a count (zero for the others). The
// code is always complete: a lone symbol is given a partner of the same length.
void buildLengths(const uint32_t* counts, int symbols, int limit, uint8_t* lengths) {
  std::fill(lengths, lengths + symbols, 0);
  uint16_t order[kLitLenSymbols];
  int used = 0;
  for (int s = 0; s < symbols; ++s) {
    if (counts[s]) order[used++] = static_cast<uint16_t>(s);
  }
  if (used < 2) {
    const int first = used ? order[0] : 0;
    lengths[first] = 1;
    lengths[first == 0 ? 1 : 0] = 1;
    return;
  }
  std::sort(order, order + used, [counts](uint16_t a, uint16_t b) {
    return counts[a] != counts[b] ? counts[a] < counts[b] : a < b;
  });
  // Two queues: the sorted leaves, then the inner nodes in the order they are made (which is
  // also by weight). Node i < used is the leaf order[i].
  uint64_t weight[2 * kLitLenSymbols];
  uint16_t parent[2 * kLitLenSymbols];
  for (int i = 0; i < used; ++i) weight[i] = counts[order[i]];
  int leaf = 0, inner = used;
  auto lightest = [&](int made) {
    return leaf < used && (inner >= made || weight[leaf] <= weight[inner]) ? leaf++ : inner++;
  };
  for (int made = used; made < 2 * used - 1; ++made) {
    const int a = lightest(made);
    const int b = lightest(made);
    weight[made] = weight[a] + weight[b];
    parent[a] = parent[b] = static_cast<uint16_t>(made);
  }
  uint16_t depth[2 * kLitLenSymbols];
  const int root = 2 * used - 2;
  depth[root] = 0;
  unsigned perLength[64] = {};
  for (int i = root - 1; i >= 0; --i) {
    depth[i] = static_cast<uint16_t>(depth[parent[i]] + 1);
    if (i < used) ++perLength[std::min<int>(depth[i], 63)];
  }
  // Too deep: fold the long codes into `limit` bits, then lengthen short ones until the
  // lengths fit again (each step takes one code from the longest row and splits a shorter one).
  for (int bits = limit + 1; bits < 64; ++bits) {
    perLength[limit] += perLength[bits];
    perLength[bits] = 0;
  }
  uint64_t total = 0;
  for (int bits = 1; bits <= limit; ++bits) total += static_cast<uint64_t>(perLength[bits]) << (limit - bits);
  while (total > (uint64_t{1} << limit)) {
    --perLength[limit];
    for (int bits = limit - 1; bits > 0; --bits) {
      if (perLength[bits]) {
        --perLength[bits];
        perLength[bits + 1] += 2;
        break;
      }
    }
    --total;
  }
  // The rarest symbols get the longest codes.
  int next = 0;
  for (int bits = limit; bits > 0; --bits) {
    for (unsigned n = 0; n < perLength[bits]; ++n) lengths[order[next++]] = static_cast<uint8_t>(bits);
  }
}

// Canonical codes for the lengths, bit-reversed as the stream sends them low bit first.
void buildCodes(const uint8_t* lengths, int symbols, uint16_t* codes) {
  uint16_t perLength[kMaxBits + 1] = {};
  for (int s = 0; s < symbols; ++s) ++perLength[lengths[s]];
  perLength[0] = 0;
  uint16_t next[kMaxBits + 1] = {};
  unsigned code = 0;
  for (int bits = 1; bits <= kMaxBits; ++bits) {
    code = (code + perLength[bits - 1]) << 1;
    next[bits] = static_cast<uint16_t>(code);
  }
  for (int s = 0; s < symbols; ++s) {
    const int bits = lengths[s];
    if (!bits) {
      codes[s] = 0;
      continue;
    }
    unsigned forward = next[bits]++, reversed = 0;
    for (int i = 0; i < bits; ++i, forward >>= 1) reversed = (reversed << 1) | (forward & 1);
    codes[s] = static_cast<uint16_t>(reversed);
  }
}

// ---- bits out -----------------------------------------------------------------------------

// Bits go out low bit first through a 64-bit store per field; the output has 8 bytes of
// room past its end.
class BitWriter {
 public:
  explicit BitWriter(uint8_t* out) : out_(out) {}
  // Adds `count` bits (nothing set above them) without writing: at most 56 bits may wait.
  void add(uint64_t bits, unsigned count) {
    pending_ |= bits << used_;
    used_ += count;
  }
  // Writes the whole bytes waiting; fewer than 8 bits stay.
  void flush() {
    uint8_t bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<uint8_t>(pending_ >> (8 * i));
    std::memcpy(out_, bytes, 8);
    out_ += used_ >> 3;
    pending_ >>= used_ & ~7u;
    used_ &= 7;
  }
  // At most 32 bits.
  void put(uint64_t bits, unsigned count) {
    add(bits, count);
    flush();
  }
  // Pads with zero bits to a whole byte.
  void align() {
    used_ = (used_ + 7) & ~7u;
    flush();
  }
  void bytes(const uint8_t* data, size_t size) {
    std::memcpy(out_, data, size);
    out_ += size;
  }
  uint8_t* end() const { return out_; }

 private:
  uint8_t* out_;
  uint64_t pending_ = 0;
  unsigned used_ = 0;
};

// ---- one block of rows --------------------------------------------------------------------

struct Scratch {
  std::unique_ptr<uint8_t[]> out;
  size_t outSize = 0;
  std::vector<uint8_t> filtered;
};

class BlockEncoder {
 public:
  BlockEncoder(const uint8_t* rgba, int width, Scratch& scratch)
      : rgba_(rgba), width_(width), stride_(static_cast<size_t>(width) * 4), scratch_(scratch) {
    const size_t most = std::max(kBlockBytes, stride_ + 1);
    if (scratch_.filtered.size() < most) scratch_.filtered.resize(most);
    // A run takes at least two pixels of a row's bytes (the one repeated and itself).
    runs_.reserve(most / 8 + 1);
    repeats_.resize((static_cast<size_t>(width) + 64) / 64);
  }

  // Rows [first, end) as one block; returns how many filtered bytes it holds (left in the
  // scratch for the checksum).
  size_t encode(int first, int end, bool last, BitWriter& out) {
    filtered_ = 0;
    runs_.clear();
    for (auto& counts : channelCounts_) std::fill(std::begin(counts), std::end(counts), 0u);
    std::fill(std::begin(litCounts_), std::end(litCounts_), 0u);
    std::fill(std::begin(distCounts_), std::end(distCounts_), 0u);
    extraBits_ = 0;
    for (int y = first; y < end; ++y) addRow(y);
    for (const auto& counts : channelCounts_) {
      for (int b = 0; b < 256; ++b) litCounts_[b] += counts[b];
    }
    litCounts_[kUpFilter] += static_cast<uint32_t>(end - first);
    litCounts_[kEndOfBlock] = 1;
    buildLengths(litCounts_, kLitLenSymbols, kMaxLiteralBits, litLengths_);
    buildLengths(distCounts_, kDistSymbols, kMaxBits, distLengths_);
    const uint64_t dynamicBits = headerBits() + bodyBits();
    if (dynamicBits > 8 * (static_cast<uint64_t>(filtered_) + 4 + 5 * (filtered_ / kBlockBytes))) {
      writeStored(last, out);
    } else {
      writeHeader(last, out);
      writeBody(out);
    }
    return filtered_;
  }

 private:
  // Splits a run of `bytes` (at least 3) into matches of at most the longest length.
  template <class Each>
  static void matches(unsigned bytes, Each each) {
    while (bytes > 0) {
      unsigned length = bytes;
      if (length > kMaxMatch) length = bytes - kMaxMatch < kMinMatch ? bytes - kMinMatch : kMaxMatch;
      each(length);
      bytes -= length;
    }
  }

  void addRun(size_t at, unsigned bytes) {
    runs_.push_back({static_cast<uint32_t>(at), bytes});
    matches(bytes, [this](unsigned length) {
      ++litCounts_[t_.lengthSymbol[length]];
      ++distCounts_[kRunDistanceSymbol];
      extraBits_ += t_.lengthExtraBits[length];
    });
  }

  void filterRow(const uint8_t* in, const uint8_t* up, uint8_t* out) const {
    size_t i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= stride_; i += 16) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(up + i));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_sub_epi8(a, b));
    }
#endif
    for (; i < stride_; ++i) out[i] = static_cast<uint8_t>(in[i] - up[i]);
  }

  // Bit x of the row is set when pixel x equals pixel x - 1.
  void markRepeats(const uint8_t* pixels) {
    std::fill(repeats_.begin(), repeats_.end(), 0);
    int x = 1;
#if defined(__SSE2__)
    for (; x + 4 <= width_; x += 4) {
      const uint8_t* at = pixels + 4 * static_cast<size_t>(x);
      const __m128i now = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
      const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at - 4));
      const auto same =
          static_cast<uint64_t>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(now, before))));
      repeats_[x >> 6] |= same << (x & 63);
      if ((x & 63) > 60) repeats_[(x >> 6) + 1] |= same >> (64 - (x & 63));
    }
#endif
    for (; x < width_; ++x) {
      if (std::memcmp(pixels + 4 * static_cast<size_t>(x), pixels + 4 * static_cast<size_t>(x) - 4, 4) == 0)
        repeats_[x >> 6] |= uint64_t{1} << (x & 63);
    }
  }

  // The first x in [from, width) whose bit is `set` (width when there is none).
  int next(int from, bool set) const {
    while (from < width_) {
      uint64_t word = repeats_[from >> 6];
      if (!set) word = ~word;
      word &= ~uint64_t{0} << (from & 63);
      if (word) return std::min(width_, (from & ~63) + __builtin_ctzll(word));
      from = (from & ~63) + 64;
    }
    return width_;
  }

  void addRow(int y) {
    uint8_t* row = scratch_.filtered.data() + filtered_;
    const size_t rowStart = filtered_;
    filtered_ += stride_ + 1;
    row[0] = kUpFilter;
    uint8_t* pixels = row + 1;
    const uint8_t* in = rgba_ + stride_ * static_cast<size_t>(y);
    if (y == 0) {
      std::memcpy(pixels, in, stride_);
    } else {
      filterRow(in, in - stride_, pixels);
    }
    markRepeats(pixels);
    for (int x = 0; x < width_;) {
      const int runStart = next(x, true);
      for (const uint8_t* p = pixels + 4 * static_cast<size_t>(x);
           p < pixels + 4 * static_cast<size_t>(runStart); p += 4) {
        ++channelCounts_[0][p[0]];
        ++channelCounts_[1][p[1]];
        ++channelCounts_[2][p[2]];
        ++channelCounts_[3][p[3]];
      }
      if (runStart == width_) break;
      x = next(runStart, false);
      addRun(rowStart + 1 + 4 * static_cast<size_t>(runStart), 4u * static_cast<unsigned>(x - runStart));
    }
  }

  uint64_t bodyBits() const {
    uint64_t bits = extraBits_;
    for (int s = 0; s < kLitLenSymbols; ++s) bits += static_cast<uint64_t>(litCounts_[s]) * litLengths_[s];
    for (int s = 0; s < kDistSymbols; ++s)
      bits += static_cast<uint64_t>(distCounts_[s]) * (distLengths_[s] + t_.distExtraBits[s]);
    return bits;
  }

  // The two code length lists, run-length coded with the symbols 16 (repeat the last),
  // 17 and 18 (runs of zeros).
  void codeLengthRuns() {
    litUsed_ = kLitLenSymbols;
    while (litUsed_ > 257 && !litLengths_[litUsed_ - 1]) --litUsed_;
    distUsed_ = kDistSymbols;
    while (distUsed_ > 1 && !distLengths_[distUsed_ - 1]) --distUsed_;
    uint8_t all[kLitLenSymbols + kDistSymbols];
    std::memcpy(all, litLengths_, litUsed_);
    std::memcpy(all + litUsed_, distLengths_, distUsed_);
    const int count = litUsed_ + distUsed_;
    runCount_ = 0;
    std::fill(std::begin(clCounts_), std::end(clCounts_), 0u);
    auto emit = [this](uint8_t symbol, uint8_t extra) {
      lengthRuns_[runCount_++] = {symbol, extra};
      ++clCounts_[symbol];
    };
    for (int i = 0; i < count;) {
      const uint8_t value = all[i];
      int run = 1;
      while (i + run < count && all[i + run] == value) ++run;
      i += run;
      if (value == 0) {
        for (; run >= 11; run -= std::min(run, 138)) emit(18, static_cast<uint8_t>(std::min(run, 138) - 11));
        if (run >= 3) {
          emit(17, static_cast<uint8_t>(run - 3));
          run = 0;
        }
      } else {
        emit(value, 0);
        --run;
        for (; run >= 3; run -= std::min(run, 6)) emit(16, static_cast<uint8_t>(std::min(run, 6) - 3));
      }
      for (; run > 0; --run) emit(value, 0);
    }
    buildLengths(clCounts_, kCodeLengthSymbols, kMaxCodeLengthBits, clLengths_);
    clUsed_ = kCodeLengthSymbols;
    while (clUsed_ > 4 && !clLengths_[kCodeLengthOrder[clUsed_ - 1]]) --clUsed_;
  }

  static unsigned runExtraBits(uint8_t symbol) {
    return symbol == 16 ? 2 : symbol == 17 ? 3 : symbol == 18 ? 7 : 0;
  }

  uint64_t headerBits() {
    codeLengthRuns();
    uint64_t bits = 3 + 5 + 5 + 4 + 3 * static_cast<uint64_t>(clUsed_);
    for (int i = 0; i < runCount_; ++i) {
      bits += clLengths_[lengthRuns_[i].symbol] + runExtraBits(lengthRuns_[i].symbol);
    }
    return bits;
  }

  void writeHeader(bool last, BitWriter& out) {
    uint16_t clCodes[kCodeLengthSymbols];
    buildCodes(clLengths_, kCodeLengthSymbols, clCodes);
    out.put(last ? 1 : 0, 1);
    out.put(2, 2);
    out.put(static_cast<unsigned>(litUsed_ - 257), 5);
    out.put(static_cast<unsigned>(distUsed_ - 1), 5);
    out.put(static_cast<unsigned>(clUsed_ - 4), 4);
    for (int i = 0; i < clUsed_; ++i) out.put(clLengths_[kCodeLengthOrder[i]], 3);
    for (int i = 0; i < runCount_; ++i) {
      const Run& r = lengthRuns_[i];
      out.put(clCodes[r.symbol], clLengths_[r.symbol]);
      if (const unsigned extra = runExtraBits(r.symbol)) out.put(r.extra, extra);
    }
  }

  void writeBody(BitWriter& out) {
    uint16_t litCodes[kLitLenSymbols];
    uint16_t distCodes[kDistSymbols];
    buildCodes(litLengths_, kLitLenSymbols, litCodes);
    buildCodes(distLengths_, kDistSymbols, distCodes);
    // A literal's code and length in one word; a run's distance code likewise.
    uint32_t literal[256];
    for (int b = 0; b < 256; ++b) literal[b] = litCodes[b] | static_cast<uint32_t>(litLengths_[b]) << 16;
    const uint32_t distanceBits = distCodes[kRunDistanceSymbol];
    const unsigned distanceCount = distLengths_[kRunDistanceSymbol];
    auto putLiterals = [&](const uint8_t* from, const uint8_t* to) {
      for (; from + 4 <= to; from += 4) {
        for (int i = 0; i < 4; ++i) out.add(literal[from[i]] & 0xFFFF, literal[from[i]] >> 16);
        out.flush();
      }
      for (; from < to; ++from) out.put(literal[*from] & 0xFFFF, literal[*from] >> 16);
    };
    const uint8_t* data = scratch_.filtered.data();
    size_t done = 0;
    for (const Repeat& run : runs_) {
      putLiterals(data + done, data + run.at);
      matches(run.bytes, [&](unsigned length) {
        const int s = t_.lengthSymbol[length];
        out.add(litCodes[s] | static_cast<uint32_t>(t_.lengthExtraValue[length]) << litLengths_[s],
                litLengths_[s] + t_.lengthExtraBits[length]);
        out.add(distanceBits, distanceCount);
        out.flush();
      });
      done = run.at + run.bytes;
    }
    putLiterals(data + done, data + filtered_);
    out.put(litCodes[kEndOfBlock], litLengths_[kEndOfBlock]);
  }

  // As stored blocks of at most 65535 bytes (more than one only for a row longer than that).
  void writeStored(bool last, BitWriter& out) const {
    for (size_t at = 0; at < filtered_;) {
      const size_t size = std::min(filtered_ - at, kBlockBytes);
      out.put(last && at + size == filtered_ ? 1 : 0, 1);
      out.put(0, 2);
      out.align();
      const uint8_t header[4] = {static_cast<uint8_t>(size), static_cast<uint8_t>(size >> 8),
                                 static_cast<uint8_t>(~size), static_cast<uint8_t>(~size >> 8)};
      out.bytes(header, 4);
      out.bytes(scratch_.filtered.data() + at, size);
      at += size;
    }
  }

  static constexpr uint8_t kCodeLengthOrder[kCodeLengthSymbols] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                                   11, 4,  12, 3, 13, 2, 14, 1, 15};
  struct Run {
    uint8_t symbol;
    uint8_t extra;
  };
  // Bytes of the block repeating the four before them.
  struct Repeat {
    uint32_t at;
    uint32_t bytes;
  };
  static constexpr int kRunDistanceSymbol = 3;  // distance 4

  const uint8_t* rgba_;
  int width_;
  size_t stride_;
  Scratch& scratch_;
  const FormatTables& t_ = tables();
  size_t filtered_ = 0;
  std::vector<Repeat> runs_;
  std::vector<uint64_t> repeats_;
  uint32_t channelCounts_[4][256];
  uint32_t litCounts_[kLitLenSymbols];
  uint32_t distCounts_[kDistSymbols];
  uint64_t extraBits_ = 0;
  uint8_t litLengths_[kLitLenSymbols];
  uint8_t distLengths_[kDistSymbols];
  Run lengthRuns_[kLitLenSymbols + kDistSymbols];
  int runCount_ = 0;
  uint32_t clCounts_[kCodeLengthSymbols];
  uint8_t clLengths_[kCodeLengthSymbols];
  int litUsed_ = 0, distUsed_ = 0, clUsed_ = 0;
};

// ---- the file -----------------------------------------------------------------------------

uint8_t* putBigEndian(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (24 - 8 * i));
  return at + 4;
}

// A chunk around the `size` bytes already at `at + 8`; returns its end.
uint8_t* closeChunk(uint8_t* at, const char* type, size_t size) {
  putBigEndian(at, static_cast<uint32_t>(size));
  std::memcpy(at + 4, type, 4);
  return putBigEndian(at + 8 + size, libdeflate_crc32(0, at + 4, size + 4));
}

}  // namespace

bool writePng(const uint8_t* rgba, int width, int height, std::string& out) {
  out.clear();
  if (!rgba || width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return false;
  const size_t stride = static_cast<size_t>(width) * 4;
  const int rowsPerBlock = static_cast<int>(std::max<size_t>(1, kBlockBytes / (stride + 1)));
  const size_t raw = (stride + 1) * static_cast<size_t>(height);
  // A block costs at most its stored form; the rest is chunk frames and checksums.
  const size_t bound = raw + 10 * (raw / kBlockBytes + height / rowsPerBlock + 2) + 128;
  if (bound > kMaxChunkBytes) return false;

  static thread_local std::unique_ptr<Scratch> kept;
  std::unique_ptr<Scratch> scratch = std::move(kept);
  if (!scratch) scratch = std::make_unique<Scratch>();
  if (scratch->outSize < bound) {
    scratch->out.reset(new uint8_t[bound]);
    scratch->outSize = bound;
  }
  uint8_t* file = scratch->out.get();
  std::memcpy(file, "\x89PNG\r\n\x1a\n", 8);
  uint8_t* header = file + 8;
  uint8_t* fields =
      putBigEndian(putBigEndian(header + 8, static_cast<uint32_t>(width)), static_cast<uint32_t>(height));
  std::memcpy(fields, "\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, filtered rows, no interlace
  uint8_t* idat = closeChunk(header, "IHDR", 13);

  uint8_t* stream = idat + 8;
  stream[0] = 0x78;  // deflate with a 32 KB window
  stream[1] = 0x01;
  BitWriter bits(stream + 2);
  BlockEncoder encoder(rgba, width, *scratch);
  uint32_t adler = 1;
  for (int first = 0; first < height; first += rowsPerBlock) {
    const int end = std::min(height, first + rowsPerBlock);
    const size_t size = encoder.encode(first, end, end == height, bits);
    adler = libdeflate_adler32(adler, scratch->filtered.data(), size);
  }
  bits.align();
  uint8_t* streamEnd = putBigEndian(bits.end(), adler);
  uint8_t* iend = closeChunk(idat, "IDAT", static_cast<size_t>(streamEnd - stream));
  uint8_t* fileEnd = closeChunk(iend, "IEND", 0);
  out.assign(reinterpret_cast<const char*>(file), static_cast<size_t>(fileEnd - file));

  if (scratch->outSize <= kKeptScratch) kept = std::move(scratch);
  return true;
}

}  // namespace engine::platform
