#include "platform/files/shared_mode.h"

#include <unistd.h>

namespace plat {

mode_t mode_shared_as(const struct stat& parent, mode_t mode, bool folder_made) {
  if ((parent.st_mode & S_ISVTX) != 0) return mode;
  const mode_t read_write = folder_made ? 07 : 06;
  if ((parent.st_mode & S_IWGRP) != 0) mode |= read_write << 3;
  if ((parent.st_mode & S_IWOTH) != 0) mode |= read_write;
  // A folder made in a setgid folder passes the group on too.
  if (folder_made && (parent.st_mode & S_ISGID) != 0) mode |= S_ISGID;
  return mode;
}

void share_in_folder(int fd, int folder, bool folder_made) {
  struct stat parent {};
  struct stat made {};
  if (::fstat(folder, &parent) != 0 || ::fstat(fd, &made) != 0 || made.st_uid != ::geteuid()) return;
  const mode_t mode = mode_shared_as(parent, made.st_mode & 07777, folder_made);
  if (mode == (made.st_mode & 07777)) return;
  // Of the folder's group, so that every account of the class may use it (an account outside that group
  // cannot give it; it then stays this account's group's).
  if ((mode & S_IWGRP) != 0 && made.st_gid != parent.st_gid)
    (void)::fchown(fd, static_cast<uid_t>(-1), parent.st_gid);
  ::fchmod(fd, mode);
}

}  // namespace plat
