#include "classroom/shell/app/run_page_folder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>

#include "platform/files/plain_file_open.h"
#include "platform/files/run_folder_removal.h"

namespace {

constexpr std::string_view kPrefix = "PAGES-";
constexpr std::size_t kUniqueDigits = 8;
// Names already taken by another run are passed over; this many are tried before giving up.
constexpr int kNameTries = 16;

bool IsUpperHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// Every file in the folder goes (pages, and their temporary files of a write cut short) while its lock is
// held, then the lock, its file and the folder itself.
void RemoveFolderAndFiles(const std::string& folder, plat::FileLock& lock) {
  if (const auto entries = plat::list_directory(folder)) {
    for (const plat::DirectoryEntry& entry : *entries) {
      if (entry.is_directory || entry.name == RunPageFolder::kLockFileName) continue;
      plat::remove_file(plat::join_path(folder, entry.name));
    }
  }
  plat::remove_run_folder(folder, RunPageFolder::kLockFileName, lock);
}

std::string UniqueName() {
  static std::random_device device;
  char digits[kUniqueDigits + 1];
  std::snprintf(digits, sizeof digits, "%08X", static_cast<unsigned>(device()));
  return std::string(kPrefix) + digits;
}

}  // namespace

bool IsRunPageFolderName(std::string_view name) {
  return name.size() == kPrefix.size() + kUniqueDigits && name.starts_with(kPrefix) &&
         std::ranges::all_of(name.substr(kPrefix.size()), IsUpperHex);
}

int RemoveEndedRunPageFolders(const std::string& saveFolder, const std::string& ownFolder) {
  const auto entries = plat::list_directory(saveFolder);
  if (!entries) return 0;
  const std::optional<std::filesystem::file_time_type> now = plat::last_change(ownFolder);
  int removed = 0;
  for (const plat::DirectoryEntry& entry : *entries) {
    if (!entry.is_directory || !IsRunPageFolderName(entry.name)) continue;
    const std::string folder = plat::join_path(saveFolder, entry.name);
    const std::string lockFile = plat::join_path(folder, RunPageFolder::kLockFileName);
    // Without its lock file the folder is being made by a run starting now (taking the lock would make the
    // file and take the folder from under that run), or a removal was cut short (on a FUSE stick, one that
    // removed the lock file while it was open): only a folder that has not changed since long before goes.
    if (!plat::is_regular_file(lockFile)) {
      if (now && plat::remove_run_folder_left_without_lock(folder, *now)) ++removed;
      continue;
    }
    plat::FileLockAttempt ended = plat::lock_file(lockFile, std::chrono::milliseconds(0));
    if (!ended.held()) continue;  // its run lives
    RemoveFolderAndFiles(folder, ended.lock);
    ++removed;
  }
  return removed;
}

RunPageFolder::~RunPageFolder() {
  Remove();
}

plat::FileError RunPageFolder::Make(const std::string& saveFolder) {
  Remove();
  plat::FileError error = plat::FileError::Exists;
  for (int attempt = 0; attempt < kNameTries && error == plat::FileError::Exists; ++attempt) {
    const std::string folder = plat::join_path(saveFolder, UniqueName());
    // The run's account's alone: no other account may put a link or a pipe among its pages.
    error = plat::make_private_directory(folder);
    if (error != plat::FileError::None) continue;
    plat::FileLockAttempt claimed =
        plat::lock_file(plat::join_path(folder, kLockFileName), std::chrono::milliseconds(0));
    if (!claimed.held()) {
      // Another start took the fresh folder for an ended run's: it is theirs to remove; try another name.
      error = plat::FileError::Exists;
      continue;
    }
    path_ = folder;
    lock_ = std::move(claimed.lock);
    return plat::FileError::None;
  }
  return error;
}

void RunPageFolder::Remove() {
  if (path_.empty()) return;
  RemoveFolderAndFiles(path_, lock_);
  path_.clear();
}
