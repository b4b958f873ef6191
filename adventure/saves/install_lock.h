// The lock every run sharing an installation folder takes while it chooses, writes or reads a save slot, or
// clears what a run that died left there: advisory locks that the file server itself keeps across computers
// (plat::lock_file) on "saves.lock" and "saves2.lock" in the folder. The files are never renamed or removed,
// and no slot's file.
//
// Each run takes both, always in that order, so that two runs exclude each other as long as one name is open
// to both. Whatever stands at a name that this run cannot lock (another account's file it may not write, left
// by another umask or an older program; a folder, a pipe, a link) is left as it is and the other name serves;
// with neither usable the run goes on without the lock, as bookkeeping never keeps a game from being saved.
#pragma once

#include <array>
#include <chrono>
#include <string>

#include "platform/files/file_lock.h"

namespace vorrit {

inline constexpr const char* kInstallLockName = "saves.lock";
inline constexpr const char* kSecondInstallLockName = "saves2.lock";

std::string InstallLockPath(const std::string& install_dir);

class InstallLock {
 public:
  // Whether the run may go on: it holds every lock name it could use (perhaps none). Otherwise `error` says
  // why: Busy when another run kept one for the whole wait, else what keeps the folder itself from it.
  bool held() const { return error == plat::FileError::None; }
  // Whether it holds at least one of the names, so that other runs wait for it: only then does it remove
  // anything another run might still be using.
  bool guarded() const;
  void release();

  plat::FileError error = plat::FileError::None;
  std::array<plat::FileLock, 2> locks;
};

InstallLock LockInstallFolder(const std::string& install_dir, std::chrono::milliseconds wait);

}  // namespace vorrit
