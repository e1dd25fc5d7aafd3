#pragma once
// UTF-8 helpers for texts that arrive from outside: every byte sequence decodes (a
// malformed byte becomes U+FFFD), and lengths count characters, not bytes.

#include <string>
#include <string_view>

namespace engine {

std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);
size_t utf8Length(std::string_view text);
// The first `count` characters.
std::string utf8Prefix(std::string_view text, size_t count);
// At most `maxBytes` bytes, cut at a character boundary.
std::string utf8TruncateBytes(std::string_view text, size_t maxBytes);
// The text without its last character.
std::string utf8DropLast(std::string_view text);

}  // namespace engine
