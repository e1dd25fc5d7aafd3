#pragma once
// Shared pieces of the fuzz targets: reading every record of the JSON reader's document,
// a scratch folder for inputs that must be files, and the headless engine the engine
// file readers run in.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Engine.h"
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

// The run's scratch folder (ending in '/'), removed when the fuzzer exits. Memory-backed
// when there is such a folder: every save is flushed to disk.
struct ScratchFolder {
  ScratchFolder() {
    std::string pattern =
        access("/dev/shm", W_OK) == 0 ? "/dev/shm/scorvia-fuzz-XXXXXX" : "/tmp/scorvia-fuzz-XXXXXX";
    const char* made = mkdtemp(pattern.data());
    if (!made) std::abort();
    path = std::string(made) + "/";
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::string path;
};

inline const std::string& scratchFolder() {
  static const ScratchFolder scratch;
  return scratch.path;
}

// Writes `content` to the scratch file `name` (folders made as needed); returns the path.
inline std::string writeScratchFile(const std::string& name, const uint8_t* data, size_t size) {
  const std::string path = scratchFolder() + name;
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  out.close();
  if (!out) std::abort();
  return path;
}

#ifdef SCORVIA_RESOURCES_DIR
// The headless engine once per run: the scratch folder first on the search path, then the
// shipped resources (as the game looks them up), so fuzzed files find real pictures and
// fonts. Engine diagnostics are dropped; the targets check the outcomes themselves.
inline void startEngine() {
  engine::HeadlessOptions options;
  options.writablePath = scratchFolder();
  engine::resetHeadless(options);
  engine::FileUtils::getInstance().setSearchPaths(
      {scratchFolder(), SCORVIA_RESOURCES_DIR "/hd1/", SCORVIA_RESOURCES_DIR "/"});
  engine::setLogSink([](const std::string&) {});
}
#endif

}  // namespace fuzzsupport
