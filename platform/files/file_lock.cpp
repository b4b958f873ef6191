#include "platform/files/file_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "platform/files/plain_file_open.h"
#include "platform/process/termination.h"

namespace plat {

namespace {

constexpr std::chrono::milliseconds kRetryPause{20};

// Who may open a lock file in the folder `folder`: this account, and the group and other accounts only where
// they may change the folder's names themselves. A lock that others can open they can also hold (a read lock
// too keeps a write lock out), so in a folder only this account writes, nobody else can open it at all.
mode_t lock_mode_in(const struct stat& folder) {
  mode_t mode = S_IRUSR | S_IWUSR;
  if ((folder.st_mode & S_IWGRP) != 0) mode |= S_IRGRP | S_IWGRP;
  if ((folder.st_mode & S_IWOTH) != 0) mode |= S_IROTH | S_IWOTH;
  return mode;
}

// A folder whose names only this account changes (root aside): a lock file there is this account's alone.
bool only_ours(const struct stat& folder) {
  return folder.st_uid == ::geteuid() && (folder.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Gives the lock file at `fd`, of this account's, the mode its folder calls for. In a folder its group may
// change, the file goes to that group; where it cannot (this account is not in it), the lock stays open to
// every account rather than shut to those who share the folder.
void set_lock_mode(int fd, const struct stat& folder) {
  mode_t mode = lock_mode_in(folder);
  struct stat file {};
  if ((mode & S_IWGRP) != 0 && ::fstat(fd, &file) == 0 && file.st_gid != folder.st_gid &&
      ::fchown(fd, static_cast<uid_t>(-1), folder.st_gid) != 0)
    mode |= S_IROTH | S_IWOTH;
  ::fchmod(fd, mode);
}

// Puts a fresh lock file of this account's at `path` in place of what stands there, in a folder only this
// account writes: a file another account made or could open (left while the folder was open to others, and
// perhaps held by it), or a pipe. The fresh file is named only once it is whole, by a rename.
int replace_lock_target(const std::string& path, const struct stat& folder, int& error_number) {
  const std::string name = path.substr(path.find_last_of('/') + 1);
  std::string fresh = join_path(parent_directory(path), "." + name + ".new-XXXXXX");
  const int fd = ::mkostemp(fresh.data(), O_CLOEXEC);
  if (fd < 0) {
    error_number = errno;
    return -1;
  }
  set_lock_mode(fd, folder);
  if (::rename(fresh.c_str(), path.c_str()) != 0) {
    error_number = errno;
    ::unlink(fresh.c_str());
    ::close(fd);
    return -1;
  }
  return fd;
}

// Whether the lock file `fd` is one that only this account could have opened, as a lock in a folder of its
// own must be.
bool ours_alone(int fd) {
  struct stat file {};
  return ::fstat(fd, &file) == 0 && file.st_uid == ::geteuid() && (file.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

int open_lock_target(const std::string& path, FileError& error, int& error_number) {
  struct stat folder {};
  if (::stat(parent_directory(path).c_str(), &folder) != 0) {
    error_number = errno;
    error = error_from_errno(errno);
    return -1;
  }
  PlainFileOpen opened = open_plain_file(path, O_RDWR | O_CREAT | O_EXCL, 0600);
  if (opened.fd >= 0) {
    set_lock_mode(opened.fd, folder);
    return opened.fd;
  }
  if (opened.error == FileError::Exists) opened = open_plain_file(path, O_RDWR);
  const bool ours_only = only_ours(folder);
  if (ours_only && opened.error != FileError::IsDirectory && opened.error != FileError::NotFound &&
      (opened.fd < 0 || !ours_alone(opened.fd))) {
    if (opened.fd >= 0) ::close(opened.fd);
    const int fd = replace_lock_target(path, folder, error_number);
    error = error_from_errno(error_number);
    return fd;
  }
  if (opened.fd < 0) {
    error = opened.error;
    error_number = opened.os_error;
    return -1;
  }
  // A lock file of ours in a shared folder, made when every lock file was open to all: no more open than
  // the folder.
  struct stat file {};
  if (::fstat(opened.fd, &file) == 0 && file.st_uid == ::geteuid() &&
      (file.st_mode & (S_IRWXG | S_IRWXO) & ~lock_mode_in(folder)) != 0)
    set_lock_mode(opened.fd, folder);
  return opened.fd;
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
    FileError error = FileError::None;
    const int fd = open_lock_target(path, error, error_number);
    if (fd < 0) return {FileLock(), error};
    if (try_lock(fd, error_number)) {
      if (still_named(fd, path)) return {FileLock(fd), FileError::None};
      ::close(fd);
      continue;  // taken over a file removed meanwhile: lock the one the name now gives
    }
    ::close(fd);
    if (error_number != EAGAIN && error_number != EACCES && error_number != EINTR)
      return {FileLock(), error_from_errno(error_number)};
    // The program is asked to end: what waits for the lock is kept elsewhere instead.
    if (std::chrono::steady_clock::now() >= deadline || ending_requested())
      return {FileLock(), FileError::Busy};
    std::this_thread::sleep_for(kRetryPause);
  }
}

bool lock_kept_from_us(const FileLockAttempt& attempt, const std::string& path) {
  switch (attempt.error) {
    case FileError::Busy:
    case FileError::NotPlainFile:
    case FileError::ForeignLink:
    case FileError::IsDirectory:
      return true;
    case FileError::AccessDenied: {
      struct stat status {};
      return ::lstat(path.c_str(), &status) == 0;
    }
    default:
      return false;
  }
}

}  // namespace plat
