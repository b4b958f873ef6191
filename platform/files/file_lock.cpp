#include "platform/files/file_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "platform/files/link_rule.h"
#include "platform/files/write_place.h"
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

// Puts a fresh lock file of this account's at the name of `place` in place of what stands there, in a folder
// only this account writes: a file another account made or could open (left while the folder was open to
// others, and perhaps held by it), a link or a pipe. The fresh file is named only once it is whole, by a
// rename in the folder walked to.
int replace_lock_target(const WritePlace& place, const struct stat& folder, int& error_number) {
  std::string fresh;
  const int fd = make_unique_file(place.folder, "." + place.name + ".new-", fresh);
  if (fd < 0) {
    error_number = errno;
    return -1;
  }
  set_lock_mode(fd, folder);
  if (::renameat(place.folder, fresh.c_str(), place.folder, place.name.c_str()) != 0) {
    error_number = errno;
    ::unlinkat(place.folder, fresh.c_str(), 0);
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

// Opens the lock file at the name of `place`, a plain file, making it when it is missing. Only a file made
// now is given a mode: one that stands there (another account's, or a name of a file elsewhere) is used as
// it is, and a link of another account's at the name is never followed.
int open_named_lock(const WritePlace& place, FileError& error, int& error_number) {
  constexpr int kAlways = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int fd = -1;
  if (place.error == FileError::None) {
    do {
      fd = ::openat(place.folder, place.name.c_str(), kAlways | O_CREAT | O_EXCL, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0) {
      struct stat folder {};
      if (::fstat(place.folder, &folder) == 0) set_lock_mode(fd, folder);
      return fd;
    }
    if (errno == EEXIST) {
      do {
        fd = ::openat(place.folder, place.name.c_str(), kAlways);
      } while (fd < 0 && errno == EINTR);
    }
  }
  if (fd < 0) {
    error_number = place.error == FileError::None ? errno : 0;
    error = place.error != FileError::None ? place.error
            : error_number == ELOOP        ? FileError::LinkInWay  // a link put there meanwhile
            : error_number == ENXIO        ? FileError::NotPlainFile
                                           : error_from_errno(error_number);
    return -1;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    error_number = 0;
    error = FileError::NotPlainFile;
    ::close(fd);
    return -1;
  }
  if (const int kept = ::fcntl(fd, F_GETFL); kept >= 0) ::fcntl(fd, F_SETFL, kept & ~O_NONBLOCK);
  return fd;
}

// Where the lock file of `path` is: at its name, or, in a folder shared with others, where a link of this
// account's or root's at the name leads (a link in a folder of this account's own is replaced, as anything
// there that is not its alone).
WritePlace lock_place(const std::string& path, bool& replaceable) {
  WritePlace place = find_write_place(path, false);
  struct stat folder {};
  replaceable = place.folder >= 0 && ::fstat(place.folder, &folder) == 0 && only_ours(folder);
  if (replaceable || place.error != FileError::None) return place;
  if (const auto named = place.named(); named && S_ISLNK(named->st_mode) && link_owner_trusted(named->st_uid))
    return find_write_place(path);
  return place;
}

int open_lock_target(const WritePlace& place, bool replaceable, FileError& error, int& error_number) {
  struct stat folder {};
  if (place.folder < 0 || ::fstat(place.folder, &folder) != 0) {
    error = place.folder < 0 ? place.error : error_from_errno(errno);
    error_number = 0;
    return -1;
  }
  const int fd = open_named_lock(place, error, error_number);
  if (replaceable && error != FileError::IsDirectory && error != FileError::NotFound &&
      (fd < 0 || !ours_alone(fd))) {
    if (fd >= 0) ::close(fd);
    const int fresh = replace_lock_target(place, folder, error_number);
    error = error_from_errno(error_number);
    return fresh;
  }
  return fd;
}

// True when `fd` is still the file named in `place`: a lock on a file that was removed or replaced meanwhile
// guards nothing that the next holder will see.
bool still_named(int fd, const WritePlace& place) {
  struct stat held {};
  const auto named = place.named();
  if (::fstat(fd, &held) != 0 || !named) return false;
  return held.st_dev == named->st_dev && held.st_ino == named->st_ino;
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
    // The way walked again each time, as a file removed meanwhile may have left it changed.
    bool replaceable = false;
    const WritePlace place = lock_place(path, replaceable);
    const int fd = open_lock_target(place, replaceable, error, error_number);
    if (fd < 0) return {FileLock(), error};
    if (try_lock(fd, error_number)) {
      if (still_named(fd, place)) return {FileLock(fd), FileError::None};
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
    case FileError::LinkInWay:
    case FileError::IsDirectory:
      return true;
    case FileError::AccessDenied: {
      // A lock file this account may open was not kept from it: the folder refused the fresh one that was to
      // replace it (a folder of its own that nobody may write).
      struct stat status {};
      return ::lstat(path.c_str(), &status) == 0 &&
             ::faccessat(AT_FDCWD, path.c_str(), R_OK | W_OK, AT_EACCESS) != 0;
    }
    default:
      return false;
  }
}

}  // namespace plat
