// The installation folder that the settings name, as this account reaches it: saved games and the run's pages
// are written there, so it must be a folder reached on a way that no other account's link leads. Whatever
// else stands on the way (a folder this account cannot enter, another account's link, a file, a loop of
// links) is told by what it is and whose it is, never as an installation that is not there.
#pragma once

#include <string>

namespace vorrit {

struct InstallFolderLook {
  bool usable = false;
  int fd = -1;  // when usable: the folder, opened (O_PATH) on the way looked at; the caller closes it
  bool link_in_way = false;  // another account's link stands at the folder's name or on its way
  bool missing = false;      // nothing is at the folder's name (nor on its way): the title is not installed
  std::string trouble;       // otherwise, when not usable: what stands in the way, for a box
  bool changed = false;      // the link it names was no longer there when looked at for its owner
};

InstallFolderLook LookAtInstallFolder(const std::string& folder);

// The installation folder a run keeps its games in, held open from the start. Each use looks at the name
// again, so that a folder put back there (a stick plugged in again) is the one used, and one that is gone is
// told as gone; but while another account's link stands at the name or on its way (a folder swapped for a
// link to somewhere else), the run goes on in the folder it held: nothing goes where that link leads.
class InstallFolder {
 public:
  InstallFolder() = default;
  ~InstallFolder();
  InstallFolder(const InstallFolder&) = delete;
  InstallFolder& operator=(const InstallFolder&) = delete;

  // Looks at the folder `name` and holds it when it is usable.
  InstallFolderLook Take(const std::string& name);
  // The path for what is done in the folder now: through what the run holds ("/proc/self/fd/N", a path the
  // files service walks from there), or the name itself when the name holds no usable folder and no other
  // account's link, so that what fails there tells why.
  std::string Reach();
  const std::string& name() const { return name_; }

 private:
  std::string HeldPath() const { return "/proc/self/fd/" + std::to_string(fd_); }
  int fd_ = -1;
  std::string name_;
};

// The account that owns what stands at `path` (not followed), as a box names it: "the account kim", or
// by its number when the computer knows no name for it, or in words when it cannot be looked up at all.
std::string OwnerOf(const std::string& path);

}  // namespace vorrit
