#include "platform/files/run_folder_removal.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>
#include <thread>

namespace plat {

namespace {

constexpr std::string_view kFuseHiddenPrefix = ".fuse_hidden";
constexpr std::string_view kNfsHiddenPrefix = ".nfs";
// The file system takes in a close a moment after it returns (FUSE passes it on to its daemon afterwards).
constexpr std::chrono::milliseconds kHiddenFileWait{2000};
constexpr std::chrono::milliseconds kHiddenFilePause{10};

bool IsHiddenRemovedFile(std::string_view name) {
  return name.starts_with(kFuseHiddenPrefix) || name.starts_with(kNfsHiddenPrefix);
}

// Whether a folder that would not go holds nothing but files removed while open; one that says it is not
// empty and lists nothing is one whose file system has not yet taken in such a removal.
bool HoldsOnlyHiddenRemovedFiles(const RunFolder& folder, FileError removal) {
  const auto entries = folder.entries();
  if (!entries) return false;
  if (entries->empty()) return removal == FileError::Exists;
  return std::ranges::all_of(*entries,
                             [](const DirectoryEntry& entry) { return IsHiddenRemovedFile(entry.name); });
}

bool remove_left_without_lock(RunFolder& folder, std::optional<std::filesystem::file_time_type> now) {
  const std::optional<std::filesystem::file_time_type> changed = folder.last_change();
  if (!now || !changed || *now - *changed < kRunFolderMaking) return false;
  return folder.remove_when_empty() == FileError::None;
}

}  // namespace

bool remove_run_folder(RunFolder& folder, std::string_view lock_name, FileLock& lock) {
  // Closed first: removed while open, the lock file would stay in the folder under a hidden name.
  lock.release();
  if (!folder.held()) return false;
  folder.remove_entry(std::string(lock_name));
  const auto deadline = std::chrono::steady_clock::now() + kHiddenFileWait;
  for (;;) {
    const FileError error = folder.remove_when_empty();
    if (error == FileError::None || error == FileError::NotFound) return true;
    if (!HoldsOnlyHiddenRemovedFiles(folder, error) || std::chrono::steady_clock::now() >= deadline)
      return false;
    std::this_thread::sleep_for(kHiddenFilePause);
  }
}

std::optional<std::filesystem::file_time_type> last_change(const std::string& folder) {
  if (folder.empty()) return std::nullopt;
  std::error_code error;
  const std::filesystem::file_time_type changed = std::filesystem::last_write_time(folder, error);
  if (error) return std::nullopt;
  return changed;
}

bool remove_ended_run_folder(const std::string& parent, const std::string& name, std::string_view lock_name,
                             std::optional<std::filesystem::file_time_type> now,
                             const std::function<void(const RunFolder&)>& clear) {
  RunFolder ended;
  if (ended.take(parent, name) != FileError::None) return false;
  const std::string lock_file_name(lock_name);
  const std::optional<struct stat> lock_status = ended.entry_status(lock_file_name);
  // Without its lock file the folder is being made by a run starting now (taking the lock would make the
  // file and take the folder from under that run), or a removal was cut short (on a FUSE stick, one that
  // removed the lock file while it was open).
  if (!lock_status) return remove_left_without_lock(ended, now);
  // A lock file this account did not make (or a link in its place) marks no run of this account's.
  if (!S_ISREG(lock_status->st_mode) || lock_status->st_uid != ::geteuid()) return false;
  FileLockAttempt attempt = lock_file(join_path(ended.path(), lock_file_name), std::chrono::milliseconds(0));
  if (!attempt.held()) return false;  // its run lives
  clear(ended);
  remove_run_folder(ended, lock_name, attempt.lock);
  return true;
}

}  // namespace plat
