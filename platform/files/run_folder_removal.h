// Removing a run's own folder (a folder of its pages in a shared folder) that holds a lock file the run keeps
// locked while it lives, at the run's end or, when the run died, at a later start.
//
// Some file systems keep a file that is removed while it is open under a hidden name in its folder until it
// is closed (FUSE mounts of FAT, NTFS and exFAT sticks: ".fuse_hiddenXXXX"; NFS: ".nfsXXXX"), and a folder
// holding one cannot be removed. So the lock is let go before its file is removed, and a later start also
// clears a folder that such a removal left without its lock file.
//
// Everything goes through the folder held open (run_folder.h): no removal follows a link, and nothing outside
// the run's own folder is removed.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/file_lock.h"
#include "platform/files/run_folder.h"

namespace plat {

// How long a folder found without its lock file may take to get one: a run makes its folder and the lock file
// in it a moment apart. A folder without one that has not changed for longer is left by a removal cut short.
inline constexpr std::chrono::minutes kRunFolderMaking{5};

// Lets `lock` go, then removes the lock file `lock_name` and the folder, which holds nothing else by then.
// The hidden file of a lock just closed goes once the file system has taken in the close: the removal waits a
// moment for that. Answers whether the folder is gone.
bool remove_run_folder(RunFolder& folder, std::string_view lock_name, FileLock& lock);

// The last change of `folder`, a time of the file system it is on; none when it cannot be read.
std::optional<std::filesystem::file_time_type> last_change(const std::string& folder);

// Removes the folder `name` of `parent` when a run of this account's left it: a real folder of this
// account's (a link of that name is nobody's run folder) whose lock file `lock_name`, of this account's too,
// nobody holds. `clear` then takes the run's files out of it (through the held folder, while the lock is
// held), and the folder goes when nothing else is left in it. A folder without its lock file goes only when
// it is empty and has not changed for kRunFolderMaking before `now`, a time of the same file system (the last
// change of a folder this run just made beside it, so that no two computers' clocks are compared): a run may
// be making it, or may have it open on a FUSE stick. Answers whether an ended run's folder was cleared, or
// one without its lock file removed.
bool remove_ended_run_folder(const std::string& parent, const std::string& name, std::string_view lock_name,
                             std::optional<std::filesystem::file_time_type> now,
                             const std::function<void(const RunFolder&)>& clear);

}  // namespace plat
