// Where one run keeps its children's paint pages: a folder of its own in the save folder, "PAGES-XXXXXXXX",
// that no other run reads, writes or removes while this one lives. Several computers of a room may share the
// save folder (a class folder on a file server): each run's pages stay apart from every other run's. The
// folder is the run's account's alone (mode 0700): another account sharing the save folder can neither read
// the pages nor put a link or a pipe among them.
//
// The folder holds the lock file "run.lock", which the run keeps locked (plat::lock_file) from the folder's
// making to its run's end, when it lets the lock go and removes the file and the folder. A run that died
// leaves its folder with that lock free: the next run to start, on any computer, removes it. A folder whose
// lock is held is left alone, and so is one without its lock file (a run making it this moment) unless it has
// not changed for longer than any making takes: then a removal cut short left it. The run writes, reads and
// removes its pages through the folder it holds open from its making, never through its name, and a start
// takes for an ended run's folder only a real folder of its account's: another account that renames a run's
// folder and puts a link at its name gets nothing written or removed through it.
#pragma once

#include <string>
#include <string_view>

#include "platform/files/file_lock.h"
#include "platform/files/files.h"
#include "platform/files/run_folder.h"

// Whether `name` is the name of a run's page folder.
bool IsRunPageFolderName(std::string_view name);

// Removes the page folders of runs that ended without removing theirs from a host folder; the number removed.
// `ownFolder` is the folder this run has just made there: its last change is the file system's present time,
// against which a folder without its lock file is judged (none: such folders stay).
int RemoveEndedRunPageFolders(const std::string& saveFolder, const std::string& ownFolder);

// Removes the page folder at the host path `namePath` that this run lost (its stick pulled out and put back
// in): a folder of this account's whose lock nobody holds now, with its pages. Whether it went.
bool RemoveLostRunPageFolder(const std::string& namePath);

class RunPageFolder {
 public:
  static constexpr const char* kLockFileName = "run.lock";

  RunPageFolder() = default;
  ~RunPageFolder();
  RunPageFolder(const RunPageFolder&) = delete;
  RunPageFolder& operator=(const RunPageFolder&) = delete;

  // Makes this run's folder in the host folder `saveFolder` and locks it (a folder made before is removed
  // first). None when it is there; else why not, and there is no folder.
  plat::FileError Make(const std::string& saveFolder);
  // Removes the folder with every page in it and lets its lock go.
  void Remove();
  // Whether the folder made is gone from under the run (plat::RunFolder::lost): nothing can be kept in it.
  bool Lost() const { return folder_.lost(); }
  // The folder as reached through what the run holds open (its name may be changed by another account
  // sharing the save folder); empty without one. Pages are read and written there.
  const std::string& Path() const { return folder_.path(); }
  // The folder's host path by its name, for messages; empty without one.
  const std::string& NamePath() const { return folder_.name_path(); }

 private:
  plat::RunFolder folder_;
  plat::FileLock lock_;
};
