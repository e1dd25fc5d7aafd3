#pragma once
// Shared pieces of the fuzz targets: reading every record of the JSON reader's document.

#include <cstdint>
#include <string>

#include "storage/CJSONFileReader.h"

namespace fuzzsupport {

// The array names and member names the game reads.
inline const char* const kArrayNames[] = {"SCORVIA_GAME_START_DATA", "SCORVIA_DAILY_WINNER", "LIST",
                                          "results", ""};
inline const char* const kMemberNames[] = {"REWARD_ID", "WIN_AMOUNT", "GAME_START_TIME", "A", "name", ""};

inline const char* arrayNameFor(uint8_t selector) {
  return kArrayNames[selector % (sizeof kArrayNames / sizeof kArrayNames[0])];
}

// Calls every getter on every record (and just outside the range); the results feed a
// checksum so none of the calls is optimised away.
inline unsigned readEverything(const CJSONFileReader& reader) {
  unsigned sum = 0;
  const int length = reader.getLength();
  if (length < 0) __builtin_trap();
  const int last = length < 64 ? length : 64;
  for (int i = -1; i <= last; ++i) {
    for (const char* name : kMemberNames) {
      sum += static_cast<unsigned>(reader.getIntVal(name, i, 3));
      sum += static_cast<unsigned>(reader.getFloatVal(name, i, 1.5f) > 0);
      const char* text = reader.getStringVal(name, i, "default");
      if (!text) __builtin_trap();
      sum += static_cast<unsigned>(std::string(text).size());
      sum += reader.getBoolVal(name, i, true) ? 1u : 0u;
    }
  }
  return sum;
}

}  // namespace fuzzsupport
