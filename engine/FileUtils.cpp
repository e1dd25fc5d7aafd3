/*
 * Finds resource files, and reads and replaces whole files through POSIX calls. A name passes
 * through the rename table and then the search roots in resolve, and a relative name that is found
 * is remembered in resolved_. Every member that changes the search setup or the files clears that
 * memory, since a new file or root may take precedence over a remembered path. Reads open the
 * result and check it on the descriptor; writes go to a temporary file that is renamed over the
 * target.
 */
#include "engine/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {
// True for folders as well as files; readFileHead is what insists on a regular file.
bool pathExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

// An empty path stays empty instead of becoming "/", which would turn a relative lookup into one
// from the root folder.
std::string withSlash(std::string path) {
  if (!path.empty() && path.back() != '/') path.push_back('/');
  return path;
}

// "my-game" gives MY_GAME_DATA_DIR.
std::string dataDirVariable(const std::string& appName) {
  std::string name;
  for (char c : appName) {
    // The cast matters because isalnum is undefined for negative char values, such as bytes
    // outside ASCII.
    name.push_back(std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::toupper(c)) : '_');
  }
  return name + "_DATA_DIR";
}

std::string defaultWritablePath(const std::string& appName) {
  // This folder is used as it is, while the other choices get the app name appended. A variable
  // that is set but empty counts as unset.
  if (const char* dir = std::getenv(dataDirVariable(appName).c_str()); dir && *dir) return withSlash(dir);
  const std::string folder = appName + "/";
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return withSlash(xdg) + folder;
  if (const char* home = std::getenv("HOME"); home && *home)
    return withSlash(home) + ".local/share/" + folder;
  return "/tmp/" + folder;
}

// The first `limit` bytes (all when it is shorter) of a regular file of at most
// kMaxFileSize bytes, with one size check.
bool readFileHead(int fd, size_t limit, std::string& out, size_t& fileSize) {
  struct stat st {};
  // Checked on the open descriptor, so type and size belong to the very file being read, even if
  // the path is replaced meanwhile.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (static_cast<unsigned long long>(st.st_size) > FileUtils::kMaxFileSize) return false;
  fileSize = static_cast<size_t>(st.st_size);
  // For a 100-byte file and a limit of 16, `out` gets 16 bytes and fileSize is 100.
  out.resize(std::min(fileSize, limit));
  size_t done = 0;
  while (done < out.size()) {
    const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // Zero means the file became shorter after the size check; that fails instead of returning
    // partly filled data.
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool writeAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    // write may take only part of the data, so the loop continues from `done`. A signal
    // interruption is retried.
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}
}  // namespace

FileUtils& FileUtils::getInstance() {
  static FileUtils files;
  return files;
}

void FileUtils::reset() {
  searchPaths_.clear();
  resolutions_.clear();
  lookup_.clear();
  writablePath_.clear();
  appName_ = kDefaultAppName;
  forgetResolvedPaths();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
  forgetResolvedPaths();
  searchPaths_.clear();
  // Adding one by one brings in the slash and drops repeats: "a", "a/", "b" become "a/", "b/".
  for (const auto& p : paths) addSearchPath(p);
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
  std::string p = withSlash(path);
  for (const auto& existing : searchPaths_) {
    // A path already listed keeps its place, even when `front` is set, so the remembered names
    // stay valid.
    if (existing == p) return;
  }
  forgetResolvedPaths();
  if (front) {
    searchPaths_.insert(searchPaths_.begin(), p);
  } else {
    searchPaths_.push_back(p);
  }
}

void FileUtils::setSearchResolutionsOrder(const std::vector<std::string>& folders) {
  forgetResolvedPaths();
  resolutions_.clear();
  for (const auto& f : folders) resolutions_.push_back(withSlash(f));
}

void FileUtils::setFilenameLookupDictionary(const std::map<std::string, std::string>& table) {
  forgetResolvedPaths();
  lookup_ = table;
}

std::string FileUtils::fullPathForFilename(const std::string& rawName) const {
  if (rawName.empty()) return {};
  // The memory is keyed by the name as asked for, before renaming, so a hit skips the rename table
  // too. It is not checked against the disk here; getHead copes with a file that has gone.
  if (auto known = resolved_.find(rawName); known != resolved_.end()) return known->second;
  auto renamed = lookup_.find(rawName);
  const std::string& name = renamed == lookup_.end() ? rawName : renamed->second;
  if (isAbsolutePath(name)) return pathExists(name) ? name : std::string();
  std::string path = resolve(name);
  if (!path.empty()) resolved_.emplace(rawName, path);
  return path;
}

std::string FileUtils::resolve(const std::string& name) const {
  // With no search paths, one empty root makes names relative to the current directory.
  static const std::vector<std::string> kNoRoots{""};
  const std::vector<std::string>& roots = searchPaths_.empty() ? kNoRoots : searchPaths_;
  for (const auto& root : roots) {
    // With roots "res/" and "alt/" and folder "hd/", "a.png" is tried as res/hd/a.png, res/a.png,
    // alt/hd/a.png, alt/a.png. An earlier root wins even when a later one has the file in a
    // resolution folder.
    for (const auto& folder : resolutions_) {
      std::string candidate = root;
      candidate.append(folder).append(name);
      if (pathExists(candidate)) return candidate;
    }
    std::string candidate = root + name;
    if (pathExists(candidate)) return candidate;
  }
  return {};
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

bool FileUtils::getHead(const std::string& name, size_t limit, std::string& out, size_t& fileSize) const {
  out.clear();
  fileSize = 0;
  // An absolute path that is not renamed is opened as it is: the open tells whether it exists.
  std::string path = isAbsolutePath(name) && !lookup_.count(name) ? name : fullPathForFilename(name);
  if (path.empty()) return false;
  // Not blocking, so that a pipe or device under the name is refused instead of waited on.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  // erase reports a removal only if the name was remembered, so the second lookup happens at most
  // once and never for a path that was just looked up.
  if (fd < 0 && resolved_.erase(name) > 0) {
    // The remembered file has gone from under us: look again.
    path = fullPathForFilename(name);
    if (path.empty()) return false;
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  }
  if (fd < 0) return false;
  const bool ok = readFileHead(fd, limit, out, fileSize);
  ::close(fd);
  // A failed read may leave a resized, partly filled buffer, which callers must not see.
  if (!ok) out.clear();
  return ok;
}

bool FileUtils::getContents(const std::string& name, std::string& out) const {
  size_t size = 0;
  // A limit equal to the largest accepted size always means the whole file.
  return getHead(name, kMaxFileSize, out, size);
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
  std::string data;
  getContents(name, data);
  return data;
}

std::string FileUtils::getWritablePath() const {
  std::string path = writablePath_.empty() ? defaultWritablePath(appName_) : writablePath_;
  // Runs on every call, so a folder deleted in the meantime is made again. The path is returned
  // even if creation fails.
  createDirectories(path);
  return path;
}

void FileUtils::setAppName(const std::string& name) { appName_ = name.empty() ? kDefaultAppName : name; }

void FileUtils::setWritablePath(const std::string& path) {
  writablePath_ = path.empty() ? path : withSlash(path);
}

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& data,
                                    const std::string& tempSuffix) const {
  forgetResolvedPaths();
  return writeFileDurably(path, data, tempSuffix);
}

namespace {
bool writeThroughTemporary(const std::string& path, const std::string& data, const std::string& tempSuffix,
                           bool durable) {
  // An empty suffix would make the temporary file the target itself, and opening it would truncate
  // the old contents.
  if (path.empty() || tempSuffix.empty()) return false;
  const std::string temp = path + tempSuffix;
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  // Flushed before the rename, so after a crash the target's name does not lead to data that never
  // reached the disk.
  bool ok = writeAll(fd, data) && (!durable || ::fsync(fd) == 0);
  // close stands first so that it runs even after a failed write; its own error also counts as
  // failure.
  ok = (::close(fd) == 0) && ok;
  if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  if (!durable) return true;
  // Make the rename itself durable.
  std::string dir = path.substr(0, path.find_last_of('/') + 1);
  // "save.dat" has no slash, so its folder is the current one; "/a/b" gives "/a/".
  if (dir.empty()) dir = ".";
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The new contents are already in place, so failing to open or sync the folder does not change
  // the result.
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}
}  // namespace

bool FileUtils::writeFileDurably(const std::string& path, const std::string& data,
                                 const std::string& tempSuffix) {
  return writeThroughTemporary(path, data, tempSuffix, true);
}

bool FileUtils::replaceFile(const std::string& path, const std::string& data,
                            const std::string& tempSuffix) const {
  forgetResolvedPaths();
  return writeThroughTemporary(path, data, tempSuffix, false);
}

bool FileUtils::removeFile(const std::string& path) const {
  forgetResolvedPaths();
  // A file that does not exist gives false, as does any other failure to unlink.
  return !path.empty() && ::unlink(path.c_str()) == 0;
}

bool FileUtils::renameFile(const std::string& oldPath, const std::string& newPath) const {
  forgetResolvedPaths();
  // An existing file at the new path is replaced, as rename does.
  return !oldPath.empty() && !newPath.empty() && ::rename(oldPath.c_str(), newPath.c_str()) == 0;
}

bool FileUtils::createDirectories(const std::string& path) const {
  if (path.empty()) return false;
  std::string partial;
  for (size_t i = 0; i < path.size(); ++i) {
    partial.push_back(path[i]);
    // Each slash and the end of the text complete one level: "/a/b" makes "/a/" and then "/a/b".
    // The root alone is skipped.
    if ((path[i] == '/' || i + 1 == path.size()) && partial != "/") {
      if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
  }
  struct stat st {};
  // EEXIST is also reported when a plain file has the name, so the final check makes sure the path
  // is a folder.
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace engine
