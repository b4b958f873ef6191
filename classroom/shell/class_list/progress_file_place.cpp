/*
 * Names the lock beside a progress file and makes the kept-work folder.
 */
#include "classroom/shell/class_list/progress_file_place.h"

std::string ProgressLockPath(const std::string& path) {
  return path + ".lck";
}

plat::FileError MakeKeptFolder(const std::string& folder) {
  if (plat::is_directory(folder)) return plat::FileError::None;
  const plat::FileError made = plat::make_directory(folder);
  // Something else may have made the folder since the check above.
  if (made == plat::FileError::Exists && plat::is_directory(folder)) return plat::FileError::None;
  return made;
}
