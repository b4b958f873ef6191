#include "adventure/saves/install_lock.h"

#include "platform/files/files.h"

namespace vorrit {

std::string InstallLockPath(const std::string& install_dir) {
  return plat::join_path(install_dir, kInstallLockName);
}

plat::FileLockAttempt LockInstallFolder(const std::string& install_dir, std::chrono::milliseconds wait) {
  return plat::lock_file(InstallLockPath(install_dir), wait);
}

}  // namespace vorrit
