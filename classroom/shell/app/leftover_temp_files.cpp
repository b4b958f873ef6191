#include "classroom/shell/app/leftover_temp_files.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "classroom/shell/class_list/roster_file.h"
#include "classroom/shell/class_list/waiting_rows.h"
#include "classroom/shell/progress/player_progress.h"
#include "platform/files/file_lock.h"
#include "platform/files/files.h"
#include "platform/files/leftover_writes.h"

namespace {

// The progress file a temporary file was for (or that of its kept copy, or of the record of its row waiting
// for the class list); empty for any other file.
std::string_view ProgressFileOf(std::string_view name) {
  if (const std::string_view recorded = WaitingRowProgressFile(name); !recorded.empty()) return recorded;
  constexpr std::string_view kKept = ".bak";
  if (name.size() > kKept.size() && name.ends_with(kKept)) name.remove_suffix(kKept.size());
  return IsPlayerFileName(name) ? name : std::string_view{};
}

// The files the title writes whole into the save folder through a temporary file.
bool IsTitleFile(std::string_view name) {
  return IsRosterFileName(name) || !ProgressFileOf(name).empty();
}

}  // namespace

int RemoveLeftoverTempFiles(const std::string& folder) {
  const auto entries = plat::list_directory(folder);
  if (!entries) return 0;
  int removed = 0;
  for (const plat::DirectoryEntry& entry : *entries) {
    if (entry.is_directory) continue;
    const auto target = plat::whole_write_target(entry.name);
    if (!target || !IsTitleFile(*target)) continue;
    // Another computer sharing the folder may be writing that file this moment, under its lock (a child's
    // file under the child's, the class list and its copies under the class list's): the temporary file is
    // its own until the lock is free.
    const std::string_view progress = ProgressFileOf(*target);
    const std::string lockPath = progress.empty() ? plat::join_path(folder, kClassListLockFile)
                                                  : ProgressLockPath(plat::join_path(folder, progress));
    const plat::FileLockAttempt free = plat::lock_file(lockPath, std::chrono::milliseconds(0));
    if (!free.held()) continue;
    if (plat::remove_file(plat::join_path(folder, entry.name)) == plat::FileError::None) ++removed;
  }
  return removed;
}

int RemoveLeftoverSettingsWrites(const std::string& folder, std::string_view name) {
  return plat::remove_leftover_whole_writes(folder, [name](std::string_view target) {
    return std::ranges::equal(target, name, [](char a, char b) {
      return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
    });
  });
}
