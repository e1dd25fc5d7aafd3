#pragma once
// Files: resource lookup through search paths and resolution folders, the writable
// folder, and whole-file reads and writes. Reads of missing or unreadable files give
// empty data and false; no call throws.

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class FileUtils {
 public:
  // Reads above this size fail: no data file or save of the game comes near it.
  static constexpr size_t kMaxFileSize = 64u * 1024u * 1024u;

  static FileUtils& getInstance();
  // Forgets search paths, resolution folders and the lookup table; the writable folder
  // and the app name return to their defaults.
  void reset();

  // Each relative name is tried in every search path (in order), inside every resolution
  // folder (in order) and then in the search path itself.
  void setSearchPaths(const std::vector<std::string>& paths);
  void addSearchPath(const std::string& path, bool front = false);
  const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
  void setSearchResolutionsOrder(const std::vector<std::string>& folders);
  const std::vector<std::string>& getSearchResolutionsOrder() const { return resolutions_; }
  // Renames file names before the lookup (for example a picture stored under another name).
  void setFilenameLookupDictionary(const std::map<std::string, std::string>& table);

  // The full path of an existing file or folder, or an empty text when there is none.
  // Absolute paths are returned as they are when they exist. A relative name, once found,
  // is remembered until the search paths, the resolution folders or the lookup table
  // change or a file is written, removed or renamed here; a name not found is looked for
  // again on every call.
  std::string fullPathForFilename(const std::string& name) const;
  bool isFileExist(const std::string& name) const;
  bool isAbsolutePath(const std::string& path) const { return !path.empty() && path[0] == '/'; }

  // Whole-file read of a resource name or a path. False (and empty data) when missing,
  // unreadable or above kMaxFileSize.
  bool getContents(const std::string& name, std::string& out) const;
  // The first `bytes` bytes (fewer when the file is shorter) of a file getContents would
  // read, and the whole file's size; false (and empty data) where getContents fails.
  bool getHead(const std::string& name, size_t bytes, std::string& out, size_t& fileSize) const;
  std::string getStringFromFile(const std::string& name) const;

  // The program's name as the default writable folder uses it; "app" until the program
  // names itself (an empty name puts that back).
  static constexpr const char* kDefaultAppName = "app";
  void setAppName(const std::string& name);
  const std::string& getAppName() const { return appName_; }

  // The writable folder, always ending in '/'. Default, for the app name "my-game":
  // $MY_GAME_DATA_DIR, else $XDG_DATA_HOME/my-game/, else ~/.local/share/my-game/. It is
  // created on first use.
  std::string getWritablePath() const;
  void setWritablePath(const std::string& path);

  // Writes the whole file: a temporary file beside it (the path plus `tempSuffix`) is
  // written, flushed to disk and renamed over the target, so a crash leaves either the old
  // or the new contents. On failure the target is untouched and the temporary file removed.
  bool writeFileAtomically(const std::string& path, const std::string& data,
                           const std::string& tempSuffix = ".tmp") const;
  // The same write without touching this object, so that another thread can make it; the
  // thread that hands the write over calls forgetResolvedPaths.
  static bool writeFileDurably(const std::string& path, const std::string& data,
                               const std::string& tempSuffix);
  // The same replacement without waiting for the disk: readers still find the old or the
  // new contents, but a crash soon after may lose the new ones. For files nothing relies on
  // after a crash, such as screenshots.
  bool replaceFile(const std::string& path, const std::string& data,
                   const std::string& tempSuffix = ".tmp") const;
  // Forgets the names found so far (see fullPathForFilename).
  void forgetResolvedPaths() const { resolved_.clear(); }
  bool removeFile(const std::string& path) const;
  bool renameFile(const std::string& oldPath, const std::string& newPath) const;
  bool createDirectories(const std::string& path) const;

 private:
  std::vector<std::string> searchPaths_;
  std::vector<std::string> resolutions_;
  std::string resolve(const std::string& name) const;

  std::map<std::string, std::string> lookup_;
  std::string writablePath_;
  std::string appName_ = kDefaultAppName;
  // Relative names found by fullPathForFilename, with their full paths.
  mutable std::unordered_map<std::string, std::string> resolved_;
};

}  // namespace engine
