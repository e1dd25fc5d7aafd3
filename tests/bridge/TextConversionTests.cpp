// Conversions of the texts that cross to and from the host: UTF-8 and UTF-16 both ways,
// and the server's network time.

#include <gtest/gtest.h>

#include "bridge/JavaStrings.h"
#include "bridge/inbound/NetworkTime.h"

namespace {

// Malformed input is replaced byte by byte, not once per broken sequence. The two bytes E2 82 cut
// off at the end give two U+FFFD, and a surrogate encoded in three bytes gives three.
TEST(JavaStringsTest, Utf8ToUtf16KeepsEveryCharacterAndReplacesMalformedBytes) {
  struct Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
  };
  // Texts with a NUL inside are built with an explicit length, as a plain literal would end there.
  const Case cases[] = {
      {"ascii", "Asha 120", u"Asha 120"},
      {"two, three and four bytes", "\xC3\xA9\xE2\x82\xB9\xF0\x9F\x8E\xB2", u"\u00E9\u20B9\U0001F3B2"},
      {"embedded NUL", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
      {"stray continuation", "a\x80z", u"a\uFFFDz"},
      {"invalid lead", "\xFF", u"\uFFFD"},
      {"truncated at the end", "x\xE2\x82", u"x\uFFFD\uFFFD"},
      {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"empty", "", u""},
  };
  for (const Case& c : cases) EXPECT_EQ(javastrings::utf8ToUtf16(c.utf8), c.utf16) << c.name;
}

// A high surrogate counts only with a low one right after it. Of D83C D83C DFB2 the first becomes
// EF BF BD, and the second still joins DFB2 into F0 9F 8E B2.
TEST(JavaStringsTest, Utf16ToUtf8JoinsPairsAndReplacesLoneSurrogates) {
  struct Case {
    const char* name;
    std::u16string utf16;
    std::string utf8;
  };
  const Case cases[] = {
      {"pair", u"\U0001F3B2", "\xF0\x9F\x8E\xB2"},
      {"bmp", u"\u00E9\u20B9", "\xC3\xA9\xE2\x82\xB9"},
      {"lone high at the end", u"a\xD83C", "a\xEF\xBF\xBD"},
      {"lone low", u"\xDFB2z", "\xEF\xBF\xBDz"},
      {"two highs", u"\xD83C\xD83C\xDFB2", "\xEF\xBF\xBD\xF0\x9F\x8E\xB2"},
      {"NUL", std::u16string(u"\0", 1), std::string("\0", 1)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(javastrings::utf16ToUtf8(c.utf16.data(), c.utf16.size()), c.utf8) << c.name;
  }
}

// Leading blanks and a plus are skipped, and reading stops at the first character that is no
// digit, so "1.7e12" gives 1. A minus or a value beyond 64 bits gives 0 and is not wrapped or
// clamped.
TEST(NetworkTimeTest, ReadsTheLeadingDecimalMillisecondsOrGivesZero) {
  struct Case {
    std::string text;
    uint64_t millis;
  };
  const Case cases[] = {
      {"1767225600000", 1767225600000ull},
      {"  1767225600000", 1767225600000ull},
      {"+42", 42},
      {"1767225600000\n", 1767225600000ull},
      {"12abc", 12},
      {"18446744073709551615", 18446744073709551615ull},
      {"18446744073709551616", 0},  // beyond 64 bits
      {"99999999999999999999999", 0},
      {"-1767225600000", 0},
      {"abc", 0},
      {"", 0},
      {" ", 0},
      {"+", 0},
      {"1.7e12", 1},
  };
  // The quotes make blanks and empty texts visible in a failure message.
  for (const Case& c : cases) EXPECT_EQ(NetworkTime::parseMillis(c.text), c.millis) << '"' << c.text << '"';
}

}  // namespace
