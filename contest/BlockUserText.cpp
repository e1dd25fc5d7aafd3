/*
 * Writes a list of names as one bracketed text and reads such a text back; a name comes back
 * unchanged if it holds no comma or blank.
 */
#include "contest/BlockUserText.h"

namespace {

std::string firstWord(const std::string& piece) {
  const char* blanks = " \t\n\v\f\r";
  size_t start = piece.find_first_not_of(blanks);
  if (start == std::string::npos) return {};
  size_t end = piece.find_first_of(blanks, start);
  return piece.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace

std::string getVector_stringToString(const std::vector<std::string>& list) {
  if (list.empty()) return {};
  std::string text = "[";
  for (size_t i = 0; i < list.size(); ++i) {
    if (i > 0) text += ",";
    text += list[i];
  }
  return text + "]";
}

// For example, "[a,,b c,]" gives "a", an empty item and "b"; the last comma leaves nothing behind
// it, so the loop ends there.
std::vector<std::string> extractVector_string(const std::string& text) {
  std::vector<std::string> items;
  // Shorter texts have no two end characters to drop, and size() - 2 would wrap.
  if (text.size() < 2) return items;
  const std::string inner = text.substr(1, text.size() - 2);
  size_t start = 0;
  while (start < inner.size()) {
    size_t comma = inner.find(',', start);
    if (comma == std::string::npos) {
      items.push_back(firstWord(inner.substr(start)));
      break;
    }
    items.push_back(firstWord(inner.substr(start, comma - start)));
    start = comma + 1;
  }
  return items;
}
