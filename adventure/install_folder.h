// The installation folder that the settings name, as this account reaches it: saved games and the run's pages
// are written there, so it must be a folder reached on a way that no other account's link leads. Whatever
// else stands on the way (a folder this account cannot enter, another account's link, a file, a loop of
// links) is told by what it is and whose it is, never as an installation that is not there.
#pragma once

#include <string>

namespace vorrit {

struct InstallFolderLook {
  bool usable = false;
  bool missing = false;  // nothing is at the folder's name (nor on its way): the title is not installed
  std::string trouble;   // otherwise, when not usable: what stands in the way, for a box
};

InstallFolderLook LookAtInstallFolder(const std::string& folder);

// The account that owns what stands at `path` (not followed), as a box names it: "the account kim", or
// by its number when the computer knows no name for it.
std::string OwnerOf(const std::string& path);

}  // namespace vorrit
