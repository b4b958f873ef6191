// The way to a name in folders other accounts of the computer may share, taken one step at a time on
// descriptors (openat with no link followed by name), so that what is checked at a step is what is used: a
// folder or link swapped in between gains nothing.
//
// Links on the way are followed as the account that made them may go. This account's and root's lead
// anywhere. Past a link another account made, every step (folders, the end, and further links' ways) must be
// that account's own or open to every account (mode bits and access lists counted), judged on the descriptor
// opened; elsewhere the link is not followed. Such a way is for reading only: nothing is opened to be written
// through it.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/files.h"

namespace plat {

// As many links as the kernel follows on one path.
inline constexpr int kMostLinks = 40;

// What ended a way before its end.
enum class WayTrouble : std::uint8_t {
  None,
  Missing,       // a name on the way is not there (`at`: that name)
  NotFolder,     // a name on the way is a file, not a folder (`at`: that name)
  ClosedFolder,  // a folder on the way this account cannot enter (`at`: that folder)
  LinkLoop,      // more links than the kernel follows: a loop (`at`: the link where the count ran out)
  ForeignLink,   // another account's link leading where it may not be followed (`at`: that link)
  Other,         // any other failure (`os_error`)
};

struct WayEnd {
  int fd = -1;       // the opened end, or the folder of the last name (open_way_folder); the caller closes it
  std::string name;  // the last name (open_way_folder)
  std::string folder_path;  // the host path of that folder, as the way went (open_way_folder)
  WayTrouble trouble = WayTrouble::None;
  std::string at;    // the host path the trouble names, as the way went (links' own names, not targets)
  int os_error = 0;  // the errno of the step that failed
  bool through_foreign_link = false;  // whether the way passed another account's link
  std::string foreign_link;           // the first such link, as the way went (a change refuses it by name)
  bool ok() const { return trouble == WayTrouble::None; }
};

// Whether a link owned by `owner` is followed wherever it leads.
bool link_owner_trusted(uid_t owner);

// Opens `path` (absolute, relative to the working folder, or beginning with one of this run's descriptors as
// /proc/self/fd/N) with the open(2) `flags` (O_NOFOLLOW, O_NONBLOCK, O_NOCTTY and O_CLOEXEC added), every
// link on the way and at the end followed as above. Opening to write (or create) past another account's link
// is refused as ForeignLink. The end is whatever stands there (a pipe opens without waiting); the caller
// judges it.
WayEnd open_way(const std::string& path, int flags);

// Opens the folder holding the last name of `path` (O_PATH), every link on the way followed as above, and
// gives that name, not followed; a path without a last name (the root, or one ending in "." or "..") is
// Missing.
WayEnd open_way_folder(const std::string& path);

// Opens the folder holding the last name of `path` (O_PATH) for a change of that name: this account's and
// root's links are followed, on the way and at the last name when `follow_last`; any other account's link
// there is ForeignLink at that link, unread (the folder is still open, with the name, when the link is the
// last name itself). A path without a last name (the root, or one ending in "." or "..") is Other (EISDIR).
WayEnd open_write_folder(const std::string& path, bool follow_last);

// What ends the way to `path` before its end (the end itself looked at when `including_last`), as open_way
// tells it; None when nothing does, Missing only for a name above the last.
WayEnd way_trouble(const std::string& path, bool including_last = true);

// What keeps this account out of the folder `path`: what ends the way to it (way_trouble), or the folder
// itself, there but closed to this account (ClosedFolder at `path`: it may not be searched, as a parent's
// copy of a disc in 0700 or 0750). None when it can be entered, or is not a folder.
WayEnd folder_entry_trouble(const std::string& path);

// The account `uid` as a box names it: "the account kim", or "the account number 4243" where the computer
// knows no name for it.
std::string account_name(uid_t uid);
// The owner of what stands at `path` (not followed), named as account_name does; nullopt when nothing can
// be looked at there.
std::optional<std::string> owner_name(const std::string& path);

// The trouble as the files service tells it: ForeignLink, NotFound, NotDirectory, AccessDenied for a folder
// this account cannot enter, Other for a loop, or what the failed step's errno says.
FileError way_error(const WayEnd& way);

// What the trouble's `at` is, in words to follow its name and a colon ("a folder this account cannot enter").
std::string_view describe(WayTrouble trouble);

}  // namespace plat
