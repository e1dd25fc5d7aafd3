/*
 * Takes and drops an exclusive lock on a file, keeping the open descriptor as the sign of holding
 * it.
 */
#include "app/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

FolderLock::~FolderLock() { release(); }

FolderLock::Result FolderLock::acquire(const std::string& folder, std::string* why) {
  // A second open of the same file would clash with this object's own lock and report Busy.
  release();
  const std::string path = folder + kFileName;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (why) *why = std::strerror(errno);
    return Result::Unwritable;
  }
  // The lock goes with the process, however it ends; the file itself stays.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // close() may overwrite errno, so the reason is kept first.
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return Result::Busy;
    if (why) *why = std::strerror(error);
    return Result::Unlocked;
  }
  fd_ = fd;
  return Result::Held;
}

void FolderLock::release() {
  if (fd_ < 0) return;
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
}
