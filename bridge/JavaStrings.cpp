/*
 * Converts text between UTF-8 and UTF-16 and moves it over JNI. Text bound for Java is decoded to
 * code points, split into UTF-16 units and handed to NewString; text from Java is copied out as
 * units, with surrogate pairs joined before they are encoded as UTF-8. The two conversions in the
 * middle need no JVM, and the JNI functions only add null checks, size limits and the handling of
 * references around them.
 */
#include "bridge/JavaStrings.h"

namespace javastrings {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Continuation bytes have the form 10xxxxxx, so the top two bits decide.
bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes one code point at `i` and moves past it; a malformed sequence yields U+FFFD
// and moves past its first byte only.
char32_t decodeUtf8(const std::string& text, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char lead = byte(i);
  // The lead byte's high bits give the sequence length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is
  // 3 and 11110xxx is 4. Length 0 marks a byte that cannot start a sequence, such as a stray
  // continuation byte.
  size_t length = lead < 0x80           ? 1
                  : (lead >> 5) == 0x6  ? 2
                  : (lead >> 4) == 0xE  ? 3
                  : (lead >> 3) == 0x1E ? 4
                                        : 0;
  // The size test must come before the loop below, which reads up to length - 1 bytes further on.
  if (length == 0 || i + length > text.size()) {
    ++i;
    return kReplacement;
  }
  // Keeps the payload bits of the lead byte: the mask is 0x1F for length 2, 0x0F for 3 and 0x07
  // for 4.
  char32_t point = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    if (!isContinuation(byte(i + k))) {
      // Moving on by one byte lets decoding resume at the byte that broke the sequence, so a valid
      // character right after a truncated one is kept.
      ++i;
      return kReplacement;
    }
    point = (point << 6) | (byte(i + k) & 0x3F);
  }
  // Indexed by length: the smallest code point that really needs that many bytes. The bytes C0 80
  // decode to 0, which is below 0x80, so they are refused as overlong and give two replacement
  // characters, one for each byte.
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  bool overlong = point < kSmallest[length];
  bool surrogate = point >= 0xD800 && point <= 0xDFFF;
  if (overlong || surrogate || point > 0x10FFFF) {
    ++i;
    return kReplacement;
  }
  i += length;
  return point;
}

// Expects a code point of at most 0x10FFFF that is not a surrogate, which its callers ensure.
// U+20AC takes the three-byte branch and becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t point) {
  if (point < 0x80) {
    out += static_cast<char>(point);
  } else if (point < 0x800) {
    out += static_cast<char>(0xC0 | (point >> 6));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else if (point < 0x10000) {
    out += static_cast<char>(0xE0 | (point >> 12));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (point >> 18));
    out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  }
}

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::u16string utf8ToUtf16(const std::string& text) {
  std::u16string out;
  // A code point never takes more UTF-16 units than it had UTF-8 bytes, so this capacity is
  // enough.
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    char32_t point = decodeUtf8(text, i);
    if (point < 0x10000) {
      out += static_cast<char16_t>(point);
    } else {
      // Code points above the basic plane become a surrogate pair. U+1F600 less 0x10000 is 0xF600;
      // its upper bits, 0x3D, give D83D and its lower ten bits, 0x200, give DE00.
      point -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (point >> 10));
      out += static_cast<char16_t>(0xDC00 + (point & 0x3FF));
    }
  }
  return out;
}

std::string utf16ToUtf8(const char16_t* text, size_t length) {
  std::string out;
  out.reserve(length);
  for (size_t i = 0; i < length; ++i) {
    char16_t unit = text[i];
    // The bound is tested before the next unit is read, so a high surrogate at the very end counts
    // as unpaired.
    if (isHighSurrogate(unit) && i + 1 < length && isLowSurrogate(text[i + 1])) {
      appendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
      // Steps over the low surrogate, which was used up together with the high one.
      ++i;
    } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
      appendUtf8(out, kReplacement);
    } else {
      appendUtf8(out, unit);
    }
  }
  return out;
}

std::string toUtf8(JNIEnv* env, jstring text) {
  if (!env || !text) return {};
  jsize length = env->GetStringLength(text);
  // The length is checked before the allocation, so an oversized string costs no memory here. The
  // limit counts UTF-16 units, not bytes; the UTF-8 result can be up to three times as many bytes.
  if (length <= 0 || length > kMaxTextLength) return {};
  std::u16string units(static_cast<size_t>(length), u'\0');
  // GetStringRegion copies into our buffer, so there is nothing to release afterwards.
  env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
  return utf16ToUtf8(units.data(), units.size());
}

// Unlike toUtf8, this does not check `env`, so callers must pass a valid one. The length is passed
// explicitly, which is why the text needs no terminator and may contain NUL.
jstring toJava(JNIEnv* env, const std::string& text) {
  std::u16string units = utf8ToUtf16(text);
  return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

std::vector<std::string> toUtf8List(JNIEnv* env, jobjectArray texts) {
  std::vector<std::string> list;
  if (!env || !texts) return list;
  jsize count = env->GetArrayLength(texts);
  if (count > kMaxArrayLength) count = kMaxArrayLength;
  list.reserve(static_cast<size_t>(count > 0 ? count : 0));
  for (jsize i = 0; i < count; ++i) {
    auto element = static_cast<jstring>(env->GetObjectArrayElement(texts, i));
    list.push_back(toUtf8(env, element));
    // Each element read creates a local reference. Releasing it at once keeps a long array from
    // filling the JVM's local reference table before the native call returns.
    if (element) env->DeleteLocalRef(element);
  }
  return list;
}

}  // namespace javastrings
