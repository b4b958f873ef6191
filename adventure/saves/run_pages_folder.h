// Where one run keeps the scrapbook's working pages: a folder of its own in the installation folder
// (".pages-XXXXXX"), so that runs on several computers or accounts sharing one installation never write, read
// or remove each other's pages. The run holds a lock on the folder's marker file for as long as it lives (the
// file server lets it go when the run ends or dies); a folder whose marker nobody holds was left by a run
// that died, and a later start clears it: only a real folder of its account's (a link of such a name is
// nobody's pages, wherever it leads), through the folder held open, so that nothing outside it goes.
#pragma once

#include <string>
#include <string_view>

#include "platform/files/file_lock.h"
#include "platform/files/files.h"
#include "platform/files/run_folder.h"

namespace vorrit {

inline constexpr std::string_view kRunPagesPrefix = ".pages-";
inline constexpr const char* kRunMarkerName = "run.lock";

class RunPagesFolder {
 public:
  // Makes the folder in `install_dir`, for this run's account alone (that account's next start clears it
  // once this run has died), and takes its marker's lock; answers why it could not.
  plat::FileError Make(const std::string& install_dir);
  bool made() const { return alive_.held(); }
  // The folder as reached through what the run holds open from its making (another account may change its
  // name in a shared installation): the pages are read and written there. Empty without one.
  const std::string& path() const { return folder_.path(); }
  // The folder's host path by its name, for messages.
  const std::string& name_path() const { return folder_.name_path(); }
  // Removes the run's pages and its folder: the end of the run.
  void Remove();

 private:
  plat::RunFolder folder_;
  plat::FileLock alive_;
};

// Clears from `install_dir` the page folders of runs that ended without clearing them (nobody holds their
// marker): their pages, cut-short page writes and marker, and the folder unless something else is in it;
// answers how many were cleared. Called while holding the installation folder's lock,
// under which runs make their folders, so that no folder is met before its run has taken its marker. A folder
// without its marker goes once it has not changed for longer than any making takes, judged against the last
// change of `own_folder`, the one this run has just made there (none: such folders stay).
int RemoveDeadRunsPages(const std::string& install_dir, const std::string& own_folder);

}  // namespace vorrit
