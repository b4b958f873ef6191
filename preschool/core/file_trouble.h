// Files and folders of the disc that are there but cannot be read (another account's copy, say), told in a
// parent's words, and the end of the title when it cannot go on without one of them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/files/path_resolver.h"

namespace pebbrin {

class Engine;

// What a parent can do about a file or folder this account may not read.
inline constexpr const char* kReadRightsAdvice =
    "Ask whoever looks after this computer to let this account read the game's files, then start the game "
    "again.";
// What the account named by a closed folder's words ("Ask the account kim") is asked for.
inline constexpr const char* kReadRightsRequest =
    " to let this account read the game's files, then start the game again.";
// What a parent can do about a link another account made that is not followed.
inline constexpr const char* kForeignLinkAdvice =
    "Ask whoever looks after this computer to put the game's own files in place of that link, then start the "
    "game again.";

// The link `link`, which another account made and which is not followed, told for a box, naming it.
std::string foreign_link_trouble(const std::string& link);
// What on the way of `refused` (a link another account made, a folder this account cannot enter, a loop of
// links) keeps it out of reach, told for a box, naming it.
std::string way_trouble_text(const plat::Resolved& refused);

// The folder `folder` when it is another account's and keeps this one out (it cannot be entered, or what it
// holds cannot be listed), told as every title tells such a folder, with its owner and whom to ask, for a box
// that ends with "so the game cannot start"; nothing when it is not such a folder.
std::optional<std::string> closed_folder_trouble(const std::string& folder);

// Why the files of a folder that is there cannot be listed or opened, in a parent's words; nothing when they
// can.
std::optional<std::string> unreadable_folder_reason(const std::string& folder);
// What keeps the file at `host_path`, which is there, from being read, naming it for a box ("PATH is a
// folder, not a file", "PATH cannot be read (WHY)", or its folder when that cannot be entered); nothing when
// it reads or is not there.
std::optional<std::string> unopenable_file(const std::string& host_path);
// As unopenable_file, and "PATH is missing" when it is not there.
std::optional<std::string> file_trouble(const std::string& host_path);

// Whether a text of the functions above tells of a file or folder this account may not read.
bool tells_read_rights(std::string_view trouble);
// The file or folder (as the text names it) that such a text tells this account may not read; nothing for any
// other trouble.
std::optional<std::string> read_rights_subject(std::string_view trouble);
// What a parent can do about the `trouble` the functions above tell, when it is one the disc drawer does not
// mend (a file this account may not read, a link another account made); nothing otherwise.
std::optional<std::string_view> advice_for(std::string_view trouble);

// Ends the title (exit code 1) with a box telling `trouble` ("PATH cannot be read (WHY)"), that the game
// cannot go on, what else of the disc the start-up found it may not read, and the advice above; not the disc
// message, which would send a parent to the disc drawer. Any other trouble (a folder at a file's name) is
// told in the disc message.
[[noreturn]] void end_as_unreadable(Engine& engine, std::string_view trouble);

}  // namespace pebbrin
