// Where a title writes, makes, renames or removes a file. Its folders may be shared with other accounts of
// the computer (a class folder, an installation), and nothing another account put there may turn a change
// meant for the title's own file into a change of a file of the player's:
// - the way to the name is walked on descriptors, one folder at a time (way_walk.h), so that a folder
//   swapped for a link between a check and a use gains nothing: the change is made in the folder walked to;
// - a link this account or root made is followed, on the way and at the name, wherever it leads (a save
//   folder that is the user's link to a class folder elsewhere, a class list linked from the user's files);
// - a link another account made is never written, made, truncated or removed through, wherever it leads:
//   the change is refused (FileError::LinkInWay) and the link is named, so that the work can be kept and the
//   user told which link stands in the way.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

#include "platform/files/files.h"
#include "platform/files/plain_file_open.h"

namespace plat {

// A folder open on a descriptor, and a name in it where a change is to be made.
class WritePlace {
 public:
  WritePlace() = default;
  ~WritePlace();
  WritePlace(WritePlace&& other) noexcept;
  WritePlace& operator=(WritePlace&& other) noexcept;
  WritePlace(const WritePlace&) = delete;
  WritePlace& operator=(const WritePlace&) = delete;

  // None when the folder is open (the name may or may not be there); LinkInWay when another account's link
  // stands on the way or at the name (the folder is then still open when the link is the name itself);
  // NotFound, NotDirectory, AccessDenied... when the way cannot be walked.
  FileError error = FileError::None;
  // The folder, opened for searching (O_PATH), and its host path as it was walked to.
  int folder = -1;
  std::string folder_path;
  // The last name, in `folder`.
  std::string name;
  // The host path of another account's link that stands in the way.
  std::string link;

  std::string path() const { return join_path(folder_path, name); }
  // The status of what the name holds now (not following a link), or nullopt when nothing is there.
  std::optional<struct stat> named() const;
};

// What stands at a name where the run means to put a file of its own, when it is not the run's to use or
// replace: a folder, a pipe, a socket or a device (whoever's), another account's link, or another account's
// file that this account may not read (by its mode and access list, as the system judges them), which may
// hold work it cannot see. Nothing at all, a plain file of this account's, or another's it may read (a
// classmate's run's file in a shared folder, a list the teacher made) is the run's to use.
struct NameHolder {
  mode_t mode = 0;  // its type and permission bits, as lstat gives them
  uid_t owner = 0;
};

// Of the name `place` walked to; nullopt when nothing stands there or what does is the run's to use.
std::optional<NameHolder> unusable_name_holder(const WritePlace& place);

// The same for the last name of `path`, walked to as find_write_place walks (another account's link on the
// way is link_in_write_way's to tell: nullopt).
std::optional<NameHolder> name_holder_in_way(const std::string& path);

// Walks to the folder holding the last name of `path`, following this account's and root's links (at the
// last name too when `follow_last`, so that a whole write lands where the user's link leads) and no other
// account's.
WritePlace find_write_place(const std::string& path, bool follow_last = true);

// The host path of another account's link that stands on the way to `path` or at its name, so that nothing
// would be written there; nullopt when there is none.
std::optional<std::string> link_in_write_way(const std::string& path);

// Opens `path` for writing in place with the open(2) `flags` (O_RDWR or O_WRONLY, perhaps O_CREAT, O_TRUNC):
// a file made now, or a plain file already there that is this account's and has no other name; another
// account's file or a file with more than one name (a hard link to a file elsewhere) is refused
// (AccessDenied) and left as it is, never truncated. The descriptor is close-on-exec and blocking.
PlainFileOpen open_file_for_writing(const std::string& path, int flags);

// Makes a file of this account's alone, read-write and open on a descriptor, named `prefix` followed by six
// random letters or digits, in the folder `folder` (a descriptor); -1 with errno set when it cannot be made.
// `made` is given its name.
int make_unique_file(int folder, const std::string& prefix, std::string& made);

}  // namespace plat
