#include "adventure/saves/install_lock.h"

#include <cstdio>
#include <mutex>
#include <set>

#include "platform/files/files.h"
#include "platform/files/run_folder.h"
#include "platform/files/write_place.h"

namespace vorrit {

namespace {

// Whether something stands at the name of `path`, in a folder this run reaches: the lock could not be taken
// because of that thing, not because of the folder.
bool SomethingAtTheName(const std::string& path) {
  const plat::WritePlace place = plat::find_write_place(path, false);
  return place.folder >= 0 && place.named().has_value();
}

// Told once a run for each name: every save and load takes the lock again, and the thing stays. (Tests run
// several games at once, each on a thread of its own.)
void TellUnusableLock(const std::string& path, plat::FileError error) {
  static std::mutex guard;
  static std::set<std::string> told;
  const std::lock_guard held(guard);
  if (!told.insert(path).second) return;
  const std::string_view cause = plat::describe(error);
  std::fprintf(stderr, "vorrit: %s cannot serve as a lock (%.*s); it is left as it is\n",
               plat::shown_host_path(path).c_str(), static_cast<int>(cause.size()), cause.data());
}

}  // namespace

std::string InstallLockPath(const std::string& install_dir) {
  return plat::join_path(install_dir, kInstallLockName);
}

bool InstallLock::guarded() const {
  return locks[0].held() || locks[1].held();
}

void InstallLock::release() {
  for (plat::FileLock& lock : locks) lock.release();
}

InstallLock LockInstallFolder(const std::string& install_dir, std::chrono::milliseconds wait) {
  InstallLock taken;
  const char* const names[] = {kInstallLockName, kSecondInstallLockName};
  for (std::size_t i = 0; i < taken.locks.size(); ++i) {
    const std::string path = plat::join_path(install_dir, names[i]);
    plat::FileLockAttempt attempt = plat::lock_file(path, wait);
    if (attempt.held()) {
      taken.locks[i] = std::move(attempt.lock);
      continue;
    }
    if (attempt.error == plat::FileError::Busy || !SomethingAtTheName(path)) {
      taken.release();
      taken.error = attempt.error;
      return taken;
    }
    TellUnusableLock(path, attempt.error);
  }
  return taken;
}

}  // namespace vorrit
