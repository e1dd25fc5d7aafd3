/*
 * Converts between UTF-8 bytes and code points. decodeOne consumes at least one byte per call, so
 * loops over it end on any input. Counting and prefix cutting step through it as well, and so
 * agree with decodeUtf8 on what one character is, even in malformed text.
 */
#include "engine/text/Utf8.h"

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one character at `at`, moving `at` past it.
char32_t decodeOne(std::string_view s, size_t& at) {
  // The caller must make sure that at is below s.size().
  const auto lead = static_cast<unsigned char>(s[at++]);
  if (lead < 0x80) return lead;
  int extra;
  char32_t value;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    value = lead & 0x07;
  } else {
    return kReplacement;
  }
  // If fewer bytes remain than the lead byte announces, the whole rest counts as one replacement
  // character.
  if (at + extra > s.size()) {
    at = s.size();
    return kReplacement;
  }
  for (int i = 0; i < extra; ++i) {
    const auto next = static_cast<unsigned char>(s[at]);
    // The offending byte is not consumed, so it is decoded by itself next: C3 41 gives U+FFFD and
    // then A.
    if ((next & 0xC0) != 0x80) return kReplacement;
    value = (value << 6) | (next & 0x3F);
    ++at;
  }
  // Smallest value that needs each number of extra bytes. It rejects overlong forms: C0 80 decodes
  // to 0, below the 0x80 required for one extra byte.
  static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
  if (value < kMinimum[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    return kReplacement;
  return value;
}

size_t byteOffsetOf(std::string_view s, size_t count) {
  size_t at = 0;
  for (size_t i = 0; i < count && at < s.size(); ++i) decodeOne(s, at);
  return at;
}

}  // namespace

std::u32string decodeUtf8(std::string_view text) {
  std::u32string out;
  // A character takes at least one byte, so the byte count is enough room.
  out.reserve(text.size());
  size_t at = 0;
  while (at < text.size()) out.push_back(decodeOne(text, at));
  return out;
}

std::string encodeUtf8(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) {
    // Surrogates and values past the Unicode range have no UTF-8 form; replacing them keeps the
    // output well formed.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

size_t utf8Length(std::string_view text) {
  size_t count = 0;
  size_t at = 0;
  while (at < text.size()) {
    decodeOne(text, at);
    ++count;
  }
  return count;
}

std::string utf8Prefix(std::string_view text, size_t count) {
  return std::string(text.substr(0, byteOffsetOf(text, count)));
}

std::string utf8TruncateBytes(std::string_view text, size_t maxBytes) {
  if (text.size() <= maxBytes) return std::string(text);
  // The text is longer than maxBytes here, so text[cut] is in range. Stepping back off
  // continuation bytes avoids splitting a character: 61 C3 A9 cut to 2 bytes leaves just 61. The
  // result can be empty.
  size_t cut = maxBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut));
}

std::string utf8DropLast(std::string_view text) {
  const size_t length = utf8Length(text);
  // The zero check keeps length - 1 from wrapping round to a huge count.
  return length == 0 ? std::string() : utf8Prefix(text, length - 1);
}

}  // namespace engine
