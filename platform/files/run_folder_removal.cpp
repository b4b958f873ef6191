#include "platform/files/run_folder_removal.h"

#include <sys/stat.h>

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

bool HoldsOnlyHiddenRemovedFiles(const std::string& folder) {
  const auto entries = list_directory(folder);
  return entries && !entries->empty() && std::ranges::all_of(*entries, [](const DirectoryEntry& entry) {
           return IsHiddenRemovedFile(entry.name);
         });
}

}  // namespace

bool remove_run_folder(const std::string& folder, std::string_view lock_name, FileLock& lock) {
  // Closed first: removed while open, the lock file would stay in the folder under a hidden name.
  lock.release();
  remove_file(join_path(folder, std::string(lock_name)));
  const auto deadline = std::chrono::steady_clock::now() + kHiddenFileWait;
  for (;;) {
    const FileError error = remove_directory(folder);
    if (error == FileError::None || error == FileError::NotFound) return true;
    if (!HoldsOnlyHiddenRemovedFiles(folder) || std::chrono::steady_clock::now() >= deadline) return false;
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

bool remove_run_folder_left_without_lock(const std::string& folder, std::filesystem::file_time_type now) {
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
  const std::optional<std::filesystem::file_time_type> changed = last_change(folder);
  if (!changed || now - *changed < kRunFolderMaking) return false;
  return remove_directory(folder) == FileError::None;
}

}  // namespace plat
