/*
 * Reports no saved record and a null top dictionary, and turns text into numbers with the C
 * library's parsers, which give 0 when the text starts with no number.
 */
#pragma once
// Where the saved record comes from.

#include <cstdlib>
#include <string>

#include "engine/Dictionary.h"

namespace SavedRecordStore {
inline bool hasSavedRecord() { return false; }
inline engine::Dictionary* savedTop() { return nullptr; }
inline int intValue(const std::string& text) { return std::atoi(text.c_str()); }
inline float floatValue(const std::string& text) {
  return static_cast<float>(std::strtod(text.c_str(), nullptr));
}
inline double doubleValue(const std::string& text) { return std::strtod(text.c_str(), nullptr); }
}  // namespace SavedRecordStore
