#include "adventure/install_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "adventure/texts.h"
#include "platform/files/way_walk.h"

namespace vorrit {

namespace {

std::string AccountName(uid_t uid) {
  if (const passwd* entry = ::getpwuid(uid); entry != nullptr && entry->pw_name != nullptr)
    return "the account " + std::string(entry->pw_name);
  return "the account number " + std::to_string(uid);
}

// `path`, named, then what it is and whose, and what to ask its owner for.
std::string LinkTrouble(const std::string& link, std::string_view what) {
  const std::string owner = OwnerOf(link);
  return ShownPath(link) + ": a link that " + owner + " made" + std::string(what) + ".\n Ask " + owner +
         " to put the folder itself there, or name the folder it leads to as the installation folder";
}

}  // namespace

std::string OwnerOf(const std::string& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return "unknown";
  return AccountName(status.st_uid);
}

InstallFolderLook LookAtInstallFolder(const std::string& folder) {
  InstallFolderLook look;
  plat::WayEnd way = plat::open_way(folder, O_PATH);
  struct stat status {};
  const bool folder_there = way.fd >= 0 && ::fstat(way.fd, &status) == 0 && S_ISDIR(status.st_mode);
  if (way.fd >= 0) ::close(way.fd);
  struct stat named {};
  const bool link_at_name = ::lstat(folder.c_str(), &named) == 0 && S_ISLNK(named.st_mode) &&
                            !plat::link_owner_trusted(named.st_uid);
  switch (way.trouble) {
    case plat::WayTrouble::None:
      if (!folder_there) {
        // A file where the folder should be is no installation; another account's link to one is named.
        if (link_at_name)
          look.trouble = LinkTrouble(folder, ", leading to no folder");
        else
          look.missing = true;
      } else if (way.through_foreign_link) {
        // Read through it, perhaps, but never written through: the saves would land where its maker says.
        look.trouble = LinkTrouble(way.foreign_link, "; saved games are not written through it");
      } else {
        look.usable = true;
      }
      return look;
    case plat::WayTrouble::Missing:
      if (link_at_name) {
        look.trouble = LinkTrouble(folder, ", leading to nothing");
        return look;
      }
      look.missing = true;
      return look;
    case plat::WayTrouble::ForeignLink:
      look.trouble = LinkTrouble(way.at, ", leading where this account may not be taken through it");
      return look;
    case plat::WayTrouble::ClosedFolder: {
      const std::string owner = OwnerOf(way.at);
      look.trouble = ShownPath(way.at) + ": " + std::string(plat::describe(way.trouble)) +
                     " (its owner: " + owner + ").\n Ask " + owner +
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
