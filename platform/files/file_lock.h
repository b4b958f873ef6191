// A lock that several processes, accounts and computers sharing one folder (a class folder on a file server,
// an installation every account runs from) honour alike while one of them reads, changes and writes files
// there.
//
// It is an advisory record lock taken with fcntl on an open file description (F_OFD_SETLK): the kernel, and
// the NFS and SMB servers behind a network folder, release it when the holder closes it, exits or dies, so a
// machine switched off mid-write leaves nothing in the way. Being owned by the open description rather than
// the process, it is not dropped when the same process opens and closes the locked file elsewhere.
//
// The locked file is only a place for the lock: it holds no data, and its presence means nothing. Files that
// are replaced by renaming (a list written whole) are locked through a file beside them that is never
// replaced, since a rename gives the name a new file that the old lock does not cover.
#pragma once

#include <chrono>
#include <string>

#include "platform/files/files.h"

namespace plat {

struct FileLockAttempt;

class FileLock {
 public:
  FileLock() = default;
  ~FileLock();
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool held() const { return fd_ >= 0; }
  // Lets the lock go (also done by the destructor).
  void release();

 private:
  friend FileLockAttempt lock_file(const std::string& path, std::chrono::milliseconds wait);
  explicit FileLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

struct FileLockAttempt {
  FileLock lock;
  // None when held; Busy when another holder kept it for the whole wait; otherwise why the file at `path`
  // could not be opened or made (a folder that is gone, cannot be written, and so on).
  FileError error = FileError::None;
  bool held() const { return lock.held(); }
};

// How long a change to a shared folder waits for another computer's change before telling the user.
inline constexpr std::chrono::milliseconds kSharedFolderWait{5000};

// Takes the lock on `path`, making the file when it is missing, and waits up to `wait` for another holder to
// let it go (no longer once the program is asked to end: termination.h). A file made now is open to other
// accounts only as far as its folder is: to the group and to every account where they may change the folder's
// names, to nobody else where only this account does; a file that stands there is never given a mode. In
// such a folder of this account's own, a lock file that another account made or could open (and so could
// hold), or a link or a pipe at its name, is replaced by a fresh one of this account's alone. Elsewhere the
// way is walked as write_place.h says: another account's link on it or at the name is refused (LinkInWay),
// as anything but a plain file (NotPlainFile), never followed or waited on.
FileLockAttempt lock_file(const std::string& path, std::chrono::milliseconds wait = kSharedFolderWait);

// Whether a lock that could not be taken at `path` was kept from this run by another holder or by something
// standing at its name (a pipe, a link or a folder, another account's file it may not open), rather than by
// a folder that is gone or cannot be written (a lock file this account may open, in a folder that refused
// the fresh one to replace it, is the folder's doing).
bool lock_kept_from_us(const FileLockAttempt& attempt, const std::string& path);

}  // namespace plat
