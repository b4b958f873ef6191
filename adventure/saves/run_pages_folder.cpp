#include "adventure/saves/run_pages_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "adventure/saves/leftover_files.h"
#include "adventure/saves/scrapbook_store.h"

namespace vorrit {

namespace {

// The pages, the temporary files of their writes cut short, the marker, then the folder, which goes only when
// nothing else was put in it.
void ClearPagesFolder(const std::string& folder) {
  DeleteScrapbookPages(folder);
  RemoveLeftoverTempFiles(folder);
  plat::remove_file(plat::join_path(folder, kRunMarkerName));
  std::error_code ignored;
  std::filesystem::remove(folder, ignored);
}

}  // namespace

plat::FileError RunPagesFolder::Make(const std::string& install_dir) {
  std::string folder = plat::join_path(install_dir, std::string(kRunPagesPrefix) + "XXXXXX");
  // Made for this account alone (mkdtemp's 0700): no other account may put a link or a pipe among its pages.
  if (::mkdtemp(folder.data()) == nullptr) return plat::error_from_errno(errno);
  plat::FileLockAttempt marker = plat::lock_file(plat::join_path(folder, kRunMarkerName), {});
  if (!marker.held()) {
    ClearPagesFolder(folder);
    return marker.error;
  }
  path_ = std::move(folder);
  alive_ = std::move(marker.lock);
  return plat::FileError::None;
}

void RunPagesFolder::Remove() {
  if (!made()) return;
  ClearPagesFolder(path_);
  alive_.release();
}

int RemoveDeadRunsPages(const std::string& install_dir) {
  const auto entries = plat::list_directory(install_dir);
  if (!entries) return 0;
  int removed = 0;
  for (const plat::DirectoryEntry& entry : *entries) {
    if (!entry.is_directory || !entry.name.starts_with(kRunPagesPrefix)) continue;
    const std::string folder = plat::join_path(install_dir, entry.name);
    // A link of that name leads out of the installation: what lies there is nobody's pages.
    std::error_code error;
    if (std::filesystem::is_symlink(folder, error) || error) continue;
    // Taken at once only when its run is gone; a live run holds it. A folder without one is not a run's.
    const std::string marker_path = plat::join_path(folder, kRunMarkerName);
    if (!plat::is_regular_file(marker_path)) continue;
    const plat::FileLockAttempt marker = plat::lock_file(marker_path, std::chrono::milliseconds{0});
    if (!marker.held()) continue;
    ClearPagesFolder(folder);
    ++removed;
  }
  return removed;
}

}  // namespace vorrit
