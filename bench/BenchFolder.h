#pragma once
// A temporary folder for the whole benchmark run, removed when the program ends.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace benchsupport {

struct BenchFolder {
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "scorvia-bench-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    if (!made) std::abort();
    path = std::string(made) + "/";
  }
  ~BenchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::string path;
};

// The run's folder, with a slash at the end.
inline const std::string& benchFolder() {
  static const BenchFolder folder;
  return folder.path;
}

}  // namespace benchsupport
