// Removing a run's own folder (a folder of its pages in a shared folder) that holds a lock file the run keeps
// locked while it lives.
//
// Some file systems keep a file that is removed while it is open under a hidden name in its folder until it
// is closed (FUSE mounts of FAT, NTFS and exFAT sticks: ".fuse_hiddenXXXX"; NFS: ".nfsXXXX"), and a folder
// holding one cannot be removed. So the lock is let go before its file is removed, and a later start also
// clears a folder that such a removal left without its lock file.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/file_lock.h"

namespace plat {

// How long a folder found without its lock file may take to get one: a run makes its folder and the lock file
// in it a moment apart. A folder without one that has not changed for longer is left by a removal cut short.
inline constexpr std::chrono::minutes kRunFolderMaking{5};

// Lets `lock` go, then removes the lock file `lock_name` and the folder, which holds nothing else by then.
// The hidden file of a lock just closed goes once the file system has taken in the close: the removal waits a
// moment for that. Answers whether the folder is gone.
bool remove_run_folder(const std::string& folder, std::string_view lock_name, FileLock& lock);

// The last change of `folder`, a time of the file system it is on; none when it cannot be read.
std::optional<std::filesystem::file_time_type> last_change(const std::string& folder);

// Removes `folder`, which was found without its lock file, when a run whose removal was cut short left it:
// it has not changed for kRunFolderMaking before `now`, a time of the same file system (the last change of a
// folder this run just made beside it, so that no two computers' clocks are compared). Only an empty folder
// goes: anything in it keeps it, a hidden file too (it may still be open). Answers whether it went.
bool remove_run_folder_left_without_lock(const std::string& folder, std::filesystem::file_time_type now);

}  // namespace plat
