// A folder this account cannot enter, or can enter but not write into, told alike in every title's box: the
// folder, what it refuses, its owner (or, where the owner cannot be looked up, as on a FUSE mount that lets
// in its own account alone, that it cannot be learned: never a made-up name), and whom to ask.
#pragma once

#include <cstdint>
#include <string>

namespace plat {

enum class FolderRefusal : std::uint8_t {
  Entry,    // the folder cannot be searched: nothing in it can be reached
  Writing,  // it can be entered, but no file can be made in it
  Listing,  // it can be entered, but what it holds cannot be listed
};

struct ClosedFolderWords {
  std::string what;     // "PATH: a folder this account cannot enter (its owner: the account kim)"
  std::string refused;  // what without its "PATH: ", for a box that names the folder itself
  std::string ask;      // "Ask the account kim", or "Ask whoever looks after this computer"
};

// The words for the folder at `host_path`, named `shown` in the box.
ClosedFolderWords closed_folder_words(const std::string& shown, const std::string& host_path,
                                      FolderRefusal refusal);

}  // namespace plat
