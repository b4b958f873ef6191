#include "adventure/install_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <utility>

#include "adventure/texts.h"
#include "platform/files/closed_folder.h"
#include "platform/files/way_walk.h"

namespace vorrit {

namespace {

// `link`, named, then what it is and whose, and what to ask its owner for; `changed` when no such link stands
// there any longer (it was swapped meanwhile), so that the folder is looked at again.
std::string LinkTrouble(const std::string& link, std::string_view what, bool& changed) {
  struct stat status {};
  changed = ::lstat(link.c_str(), &status) != 0 || !S_ISLNK(status.st_mode) ||
            plat::link_owner_trusted(status.st_uid);
  const std::string owner = plat::account_name(status.st_uid);
  return ShownPath(link) + ": a link that " + owner + " made" + std::string(what) + ".\n Ask " + owner +
         " to put the folder itself there, or name the folder it leads to as the installation folder";
}

// Looks at `name`; while nothing is there, or what was met changed while it was looked at, looks again for a
// moment: a folder being renamed or swapped is gone only between two steps, and is not taken for one that is
// not installed.
InstallFolderLook LookWhileMissing(const std::string& name) {
  InstallFolderLook look = LookAtInstallFolder(name);
  for (int again = 0; again < 10 && (look.missing || look.changed); ++again) {
    std::this_thread::sleep_for(std::chrono::milliseconds{20});
    look = LookAtInstallFolder(name);
  }
  return look;
}

// The folder `folder` (open on `fd`), which this account reaches, as the run needs it: entered and written
// into. Another account's folder that keeps this one out (0700, 0711, 0750) is told with its owner and whom
// to ask; empty when nothing of the kind keeps it out (a read-only disc's or system folder is told as one
// that takes no files, at the start).
std::string ClosedToThisAccount(const std::string& folder, int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0 || status.st_uid == ::geteuid()) return {};
  if (plat::folder_entry_trouble(folder).trouble == plat::WayTrouble::ClosedFolder) {
    const plat::ClosedFolderWords words =
        plat::closed_folder_words(ShownPath(folder), folder, plat::FolderRefusal::Entry);
    return words.what + ".\n " + words.ask +
           " to let this account into it, or install Tamsel Voyavellen where this account can reach it";
  }
  if (!(status.st_mode & S_IWUSR) || ::faccessat(fd, ".", W_OK | X_OK, AT_EACCESS) == 0 || errno != EACCES)
    return {};
  const plat::ClosedFolderWords words =
      plat::closed_folder_words(ShownPath(folder), folder, plat::FolderRefusal::Writing);
  return words.what + ".\n " + words.ask +
         " to let this account save games in it, or install Tamsel Voyavellen where this account can write";
}

}  // namespace

std::string OwnerOf(const std::string& path) {
  return plat::owner_name(path).value_or("an account this computer cannot name");
}

InstallFolderLook LookAtInstallFolder(const std::string& folder) {
  InstallFolderLook look;
  plat::WayEnd way = plat::open_way(folder, O_PATH);
  struct stat status {};
  const bool folder_there = way.fd >= 0 && ::fstat(way.fd, &status) == 0 && S_ISDIR(status.st_mode);
  struct stat named {};
  const bool link_at_name = ::lstat(folder.c_str(), &named) == 0 && S_ISLNK(named.st_mode) &&
                            !plat::link_owner_trusted(named.st_uid);
  look.link_in_way = link_at_name || way.trouble == plat::WayTrouble::ForeignLink || way.through_foreign_link;
  if (way.ok() && folder_there && !way.through_foreign_link) {
    look.trouble = ClosedToThisAccount(folder, way.fd);
    if (look.trouble.empty()) {
      look.usable = true;
      look.fd = way.fd;
      return look;
    }
    ::close(way.fd);
    return look;
  }
  if (way.fd >= 0) ::close(way.fd);
  switch (way.trouble) {
    case plat::WayTrouble::None:
      if (!folder_there) {
        // A file where the folder should be is no installation; another account's link to one is named.
        if (link_at_name)
          look.trouble = LinkTrouble(folder, ", leading to no folder", look.changed);
        else
          look.missing = true;
      } else {
        // Read through it, perhaps, but never written through: the saves would land where its maker says.
        look.trouble =
            LinkTrouble(way.foreign_link, "; saved games are not written through it", look.changed);
      }
      return look;
    case plat::WayTrouble::Missing:
      if (link_at_name) {
        look.trouble = LinkTrouble(folder, ", leading to nothing", look.changed);
        return look;
      }
      look.missing = true;
      return look;
    case plat::WayTrouble::ForeignLink:
      look.trouble =
          LinkTrouble(way.at, ", leading where this account may not be taken through it", look.changed);
      return look;
    case plat::WayTrouble::ClosedFolder: {
      const plat::ClosedFolderWords words =
          plat::closed_folder_words(ShownPath(way.at), way.at, plat::FolderRefusal::Entry);
      look.trouble = words.what + ".\n " + words.ask +
                     " to let this account into it, or install Tamsel Voyavellen where this account can "
                     "reach it";
      return look;
    }
    case plat::WayTrouble::NotFolder:
    case plat::WayTrouble::LinkLoop:
      look.trouble = ShownPath(way.at) + ": " + std::string(plat::describe(way.trouble));
      return look;
    case plat::WayTrouble::Other:
      break;
  }
  look.trouble = ShownPath(way.at.empty() ? folder : way.at) + ": " + std::strerror(way.os_error);
  return look;
}

}  // namespace vorrit

namespace vorrit {

InstallFolder::~InstallFolder() {
  if (fd_ >= 0) ::close(fd_);
}

InstallFolderLook InstallFolder::Take(const std::string& name) {
  InstallFolderLook look = LookWhileMissing(name);
  if (!look.usable) return look;
  name_ = name;
  if (fd_ >= 0) ::close(fd_);
  fd_ = std::exchange(look.fd, -1);
  return look;
}

std::string InstallFolder::Reach() {
  if (fd_ < 0) return name_;
  InstallFolderLook look = LookWhileMissing(name_);
  if (look.usable) {
    // The folder at the name now, under the same number, so that paths made before still lead to it.
    ::dup3(look.fd, fd_, O_CLOEXEC);
    ::close(look.fd);
    return HeldPath();
  }
  struct stat held {};
  if (look.link_in_way && ::fstat(fd_, &held) == 0 && held.st_nlink > 0) return HeldPath();
  return name_;
}

}  // namespace vorrit
