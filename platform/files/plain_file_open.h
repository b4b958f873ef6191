// How a file in a title's folders is opened. Those folders may be open to other accounts of the computer (a
// shared class folder or installation), and what another account put at a name there must not make a title
// read or write a file of the player's, nor wait for ever:
// - a link is followed as link_rule.h says: this account's and root's wherever they lead, another account's
//   only to what that account may read itself (elsewhere it may lead to any file the player can read, whose
//   bytes would then go into a save every account reads);
// - only a plain file is taken: a pipe, socket or device at the name is refused, never opened to wait on.
// A run's own folder is its account's alone.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <optional>
#include <string>

#include "platform/files/files.h"
#include "platform/files/link_rule.h"

namespace plat {

// An open descriptor of a plain file, or why there is none.
struct PlainFileOpen {
  int fd = -1;
  FileError error = FileError::None;
  int os_error = 0;  // the errno behind `error`, 0 when the refusal was ours
};

// Opens `path` for reading with the open(2) `flags` as above: IsDirectory for a folder, NotPlainFile for a
// pipe, socket or device, ForeignLink for a link that another account made and that may not be followed (on
// the way, at the name, or at a name a link of ours leads to). The descriptor is close-on-exec and blocking.
// Files are opened to be written by open_file_for_writing (write_place.h).
PlainFileOpen open_plain_file(const std::string& path, int flags);

// Takes the descriptor `fd` (opened not blocking) as a plain file, made blocking; a folder, pipe, socket or
// device is refused and `fd` closed.
PlainFileOpen take_plain_file(int fd);

// The status of the plain file `path` names, following links as above; nullopt when there is none
// (missing, a folder, a pipe, a link of another account's that may not be followed).
std::optional<struct stat> plain_file_status(const std::string& path);

}  // namespace plat
