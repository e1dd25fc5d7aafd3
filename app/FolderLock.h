#pragma once
// One game at a time on a writable folder: the first program to start holds a lock on a
// file in it (flock) until it ends; a second one is told and stops, so the two never
// overwrite each other's saves and settings.

#include <string>

class FolderLock {
 public:
  enum class Result {
    Held,        // this program holds the folder
    Busy,        // another program holds it
    Unwritable,  // the lock file cannot be made there: nothing can be saved in the folder
    Unlocked,    // the file is there but the folder's file system refuses locks
  };
  // The lock file's name inside the folder.
  static constexpr const char* kFileName = "scorvia.lock";

  FolderLock() = default;
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // `folder` ends with '/'. On Unwritable and Unlocked, `why` is the system's reason.
  Result acquire(const std::string& folder, std::string* why = nullptr);
  void release();
  bool isHeld() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};
