#include "platform/files/file_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace plat {

namespace {

constexpr std::chrono::milliseconds kRetryPause{20};

int open_lock_target(const std::string& path, int& error_number) {
  // Made here: open to every account, since every account sharing the folder must be able to take the lock.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd >= 0) {
    ::fchmod(fd, 0666);
    return fd;
  }
  if (errno != EEXIST) {
    error_number = errno;
    return -1;
  }
  fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) error_number = errno;
  return fd;
}

// True when `fd` is still the file named `path`: a lock on a file that was removed or replaced meanwhile
// guards nothing that the next holder will see.
bool still_named(int fd, const std::string& path) {
  struct stat held {};
  struct stat named {};
  if (::fstat(fd, &held) != 0 || ::stat(path.c_str(), &named) != 0) return false;
  return held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

bool try_lock(int fd, int& error_number) {
  struct flock region {};
  region.l_type = F_WRLCK;
  region.l_whence = SEEK_SET;
  region.l_start = 0;
  region.l_len = 0;  // the whole file, however long
  if (::fcntl(fd, F_OFD_SETLK, &region) == 0) return true;
  error_number = errno;
  return false;
}

}  // namespace

FileLock::~FileLock() {
  release();
}

FileLock::FileLock(FileLock&& other) noexcept : fd_(other.fd_) {
  other.fd_ = -1;
}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    release();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

void FileLock::release() {
  if (fd_ >= 0) ::close(fd_);  // closing the only descriptor of the description lets the lock go
  fd_ = -1;
}

FileLockAttempt lock_file(const std::string& path, std::chrono::milliseconds wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    int error_number = 0;
    const int fd = open_lock_target(path, error_number);
    if (fd < 0) return {FileLock(), error_from_errno(error_number)};
    if (try_lock(fd, error_number)) {
      if (still_named(fd, path)) return {FileLock(fd), FileError::None};
      ::close(fd);
      continue;  // taken over a file removed meanwhile: lock the one the name now gives
    }
    ::close(fd);
    if (error_number != EAGAIN && error_number != EACCES && error_number != EINTR)
      return {FileLock(), error_from_errno(error_number)};
    if (std::chrono::steady_clock::now() >= deadline) return {FileLock(), FileError::Busy};
    std::this_thread::sleep_for(kRetryPause);
  }
}

}  // namespace plat
