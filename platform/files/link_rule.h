// How far a symbolic link is followed in a title's folders, which other accounts of the computer may share.
// A link this account or root made is followed wherever it leads, as any program does: a disc copied as a
// tree of links, a save folder that is a link to another disc. A link that another account made is followed
// only to what that account owns or every account may read, every step of its way judged on descriptors
// (way_walk.h), so that such a link never brings a file of the player's into a title's reach (whose bytes
// could then go into a file every account reads).
#pragma once

#include <optional>
#include <string>

#include "platform/files/way_walk.h"

namespace plat {

// The first link on the way to `path` that another account made and that may not be followed there (the
// last name of `path` included when `including_last`), as its host path; nullopt when every link on the way
// may be followed, or when something else ends the way (way_trouble tells what).
std::optional<std::string> refused_link_on_way(const std::string& path, bool including_last = true);

}  // namespace plat
