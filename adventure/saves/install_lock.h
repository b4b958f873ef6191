// The lock every run sharing an installation folder takes while it chooses, writes or reads a save slot, or
// clears what a run that died left there: an advisory lock that the file server itself keeps across computers
// (plat::lock_file) on "saves.lock" in the folder. The file is never renamed or removed, and no slot's file.
#pragma once

#include <chrono>
#include <string>

#include "platform/files/file_lock.h"

namespace vorrit {

inline constexpr const char* kInstallLockName = "saves.lock";

std::string InstallLockPath(const std::string& install_dir);

plat::FileLockAttempt LockInstallFolder(const std::string& install_dir, std::chrono::milliseconds wait);

}  // namespace vorrit
