#include "adventure/saves/run_pages_folder.h"

#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <system_error>

#include "adventure/saves/leftover_files.h"
#include "adventure/saves/scrapbook_store.h"
#include "platform/files/run_folder_removal.h"

namespace vorrit {

namespace {

// The pages and the temporary files of their writes cut short while the marker is held, then the marker, its
// file and the folder, which goes only when nothing else was put in it.
void ClearPagesFolder(const std::string& folder, plat::FileLock& marker) {
  DeleteScrapbookPages(folder);
  RemoveLeftoverTempFiles(folder);
  plat::remove_run_folder(folder, kRunMarkerName, marker);
}

// A name mkdtemp gives: the prefix and six letters or digits.
bool IsRunPagesFolderName(std::string_view name) {
  return name.size() == kRunPagesPrefix.size() + 6 && name.starts_with(kRunPagesPrefix) &&
         std::ranges::all_of(name.substr(kRunPagesPrefix.size()),
                             [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

plat::FileError RunPagesFolder::Make(const std::string& install_dir) {
  std::string folder = plat::join_path(install_dir, std::string(kRunPagesPrefix) + "XXXXXX");
  // Made for this account alone (mkdtemp's 0700): no other account may put a link or a pipe among its pages.
  if (::mkdtemp(folder.data()) == nullptr) return plat::error_from_errno(errno);
  plat::FileLockAttempt marker = plat::lock_file(plat::join_path(folder, kRunMarkerName), {});
  if (!marker.held()) {
    ClearPagesFolder(folder, marker.lock);
    return marker.error;
  }
  path_ = std::move(folder);
  alive_ = std::move(marker.lock);
  return plat::FileError::None;
}

void RunPagesFolder::Remove() {
  if (!made()) return;
  ClearPagesFolder(path_, alive_);
}

int RemoveDeadRunsPages(const std::string& install_dir, const std::string& own_folder) {
  const auto entries = plat::list_directory(install_dir);
  if (!entries) return 0;
  const std::optional<std::filesystem::file_time_type> now = plat::last_change(own_folder);
  int removed = 0;
  for (const plat::DirectoryEntry& entry : *entries) {
    if (!entry.is_directory || !entry.name.starts_with(kRunPagesPrefix)) continue;
    const std::string folder = plat::join_path(install_dir, entry.name);
    // A link of that name leads out of the installation: what lies there is nobody's pages.
    std::error_code error;
    if (std::filesystem::is_symlink(folder, error) || error) continue;
    // Taken at once only when its run is gone; a live run holds it.
    const std::string marker_path = plat::join_path(folder, kRunMarkerName);
    if (!plat::is_regular_file(marker_path)) {
      // A run's folder without its marker is one whose removal was cut short (on a FUSE stick, one that
      // removed the marker while it was held), or one a start is making without the installation's lock this
      // moment.
      if (now && IsRunPagesFolderName(entry.name) && plat::remove_run_folder_left_without_lock(folder, *now))
        ++removed;
      continue;
    }
    plat::FileLockAttempt marker = plat::lock_file(marker_path, std::chrono::milliseconds{0});
    if (!marker.held()) continue;
    ClearPagesFolder(folder, marker.lock);
    ++removed;
  }
  return removed;
}

}  // namespace vorrit
