#include "classroom/shell/app/run_page_folder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>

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
// held, through the folder held open; the lock, its file and the folder go after (plat::remove_run_folder).
void RemoveFiles(const plat::RunFolder& folder) {
  if (const auto entries = folder.entries()) {
    for (const plat::DirectoryEntry& entry : *entries) {
      if (entry.is_directory || entry.name == RunPageFolder::kLockFileName) continue;
      folder.remove_entry(entry.name);
    }
  }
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
    if (!IsRunPageFolderName(entry.name)) continue;
    if (plat::remove_ended_run_folder(saveFolder, entry.name, RunPageFolder::kLockFileName, now, RemoveFiles))
      ++removed;
  }
  return removed;
}

bool RemoveLostRunPageFolder(const std::string& namePath) {
  const std::string parent = plat::parent_directory(namePath);
  const std::string name = std::filesystem::path(namePath).filename().string();
  if (!IsRunPageFolderName(name) || !plat::is_directory(parent)) return false;
  return plat::remove_ended_run_folder(parent, name, RunPageFolder::kLockFileName, std::nullopt, RemoveFiles);
}

RunPageFolder::~RunPageFolder() {
  Remove();
}

plat::FileError RunPageFolder::Make(const std::string& saveFolder) {
  Remove();
  plat::FileError error = plat::FileError::Exists;
  for (int attempt = 0; attempt < kNameTries && error == plat::FileError::Exists; ++attempt) {
    // The run's account's alone: no other account may put a link or a pipe among its pages.
    plat::RunFolder folder;
    error = folder.make(saveFolder, UniqueName());
    if (error != plat::FileError::None) continue;
    plat::FileLockAttempt claimed =
        plat::lock_file(plat::join_path(folder.path(), kLockFileName), std::chrono::milliseconds(0));
    if (!claimed.held()) {
      // Another start took the fresh folder for an ended run's: it is theirs to remove; try another name.
      error = plat::FileError::Exists;
      continue;
    }
    folder_ = std::move(folder);
    lock_ = std::move(claimed.lock);
    return plat::FileError::None;
  }
  return error;
}

void RunPageFolder::Remove() {
  if (!folder_.held()) return;
  RemoveFiles(folder_);
  plat::remove_run_folder(folder_, kLockFileName, lock_);
  folder_.close();
}
