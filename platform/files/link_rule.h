// How far a symbolic link is followed in a title's folders, which other accounts of the computer may share.
// A link this account or root made is followed wherever it leads, as any program does: a disc copied as a
// tree of links, a save folder that is a link to another disc. A link that another account made is followed
// only where it leads to what that account may read itself (its own file, or one open to every account all
// along its way), judged as that account would be: every folder on the way to what it leads to searchable by
// it and the end readable by it. Elsewhere it is refused, so that such a link never brings a file of the
// player's into a title's reach (whose bytes could then go into a file every account reads).
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <optional>
#include <string>

namespace plat {

// As many links as the kernel follows on one path.
inline constexpr int kMostLinks = 40;

// Whether a link owned by `owner` is followed wherever it leads.
bool link_owner_trusted(uid_t owner);

// Whether the account `owner` may itself reach the file or folder at the link-free absolute path `real`:
// every folder on its way searchable by that account, and the end readable by it.
bool reachable_by(uid_t owner, const std::string& real);

// The first link on the way to `path` that another account made and that leads where that account may not
// read (the last name of `path` included when `including_last`), as its host path; nullopt when every link
// on the way may be followed (or the way ends in a name that is not there).
std::optional<std::string> refused_link_on_way(const std::string& path, bool including_last = true);

// Opens the link-free absolute path `real` with the open(2) `flags` as the account `owner` could: walks it
// from the root one folder at a time without following any link (one there now was put after `real` was
// found), each folder searchable by `owner` and the end readable by it. A descriptor (O_NONBLOCK, O_NOFOLLOW
// and O_CLOEXEC added to `flags`), or -1 with errno set: EACCES where `owner` could not go.
int open_as_reader(uid_t owner, const std::string& real, int flags);

}  // namespace plat
