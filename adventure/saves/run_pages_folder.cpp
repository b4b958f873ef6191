#include "adventure/saves/run_pages_folder.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <optional>
#include <random>

#include "adventure/saves/leftover_files.h"
#include "adventure/saves/scrapbook_store.h"
#include "platform/files/run_folder_removal.h"

namespace vorrit {

namespace {

constexpr std::size_t kUniqueLetters = 6;
constexpr int kNameTries = 16;

// The pages and the temporary files of their writes cut short, while the marker is held, through the folder
// held open; the marker, its file and the folder go after (plat::remove_run_folder), the folder only when
// nothing else was put in it.
void ClearPages(const plat::RunFolder& folder) {
  DeleteScrapbookPages(folder.path());
  RemoveLeftoverTempFiles(folder.path());
}

// A name as the run makes them: the prefix and six letters or digits.
bool IsRunPagesFolderName(std::string_view name) {
  return name.size() == kRunPagesPrefix.size() + kUniqueLetters && name.starts_with(kRunPagesPrefix) &&
         std::ranges::all_of(name.substr(kRunPagesPrefix.size()),
                             [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

std::string UniqueName() {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static std::random_device device;
  std::string name(kRunPagesPrefix);
  for (std::size_t i = 0; i < kUniqueLetters; ++i) name += kLetters[device() % (sizeof kLetters - 1)];
  return name;
}

}  // namespace

plat::FileError RunPagesFolder::Make(const std::string& install_dir) {
  plat::FileError error = plat::FileError::Exists;
  for (int attempt = 0; attempt < kNameTries && error == plat::FileError::Exists; ++attempt) {
    // Made for this account alone: no other account may put a link or a pipe among its pages.
    plat::RunFolder folder;
    error = folder.make(install_dir, UniqueName());
    if (error != plat::FileError::None) continue;
    plat::FileLockAttempt marker = plat::lock_file(plat::join_path(folder.path(), kRunMarkerName), {});
    if (!marker.held()) {
      plat::remove_run_folder(folder, kRunMarkerName, marker.lock);
      return marker.error;
    }
    folder_ = std::move(folder);
    alive_ = std::move(marker.lock);
    return plat::FileError::None;
  }
  return error;
}

void RunPagesFolder::Remove() {
  if (!made()) return;
  ClearPages(folder_);
  plat::remove_run_folder(folder_, kRunMarkerName, alive_);
  folder_.close();
}

int RemoveDeadRunsPages(const std::string& install_dir, const std::string& own_folder) {
  const auto entries = plat::list_directory(install_dir);
  if (!entries) return 0;
  const std::optional<std::filesystem::file_time_type> now = plat::last_change(own_folder);
  int removed = 0;
  for (const plat::DirectoryEntry& entry : *entries) {
    if (!IsRunPagesFolderName(entry.name)) continue;
    if (plat::remove_ended_run_folder(install_dir, entry.name, kRunMarkerName, now, ClearPages)) ++removed;
  }
  return removed;
}

}  // namespace vorrit
