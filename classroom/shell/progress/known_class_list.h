// The class list of the class folder this computer last saw at a save folder's path, kept in the settings
// folder beside the record of that folder's name. A child who signs in while her class folder is away (a
// stick pulled out) is known by it to have her file there: her round waits for a folder that lists her or
// holds her file, and never makes her a new child in a copy of her class's stick that lists her not.
#pragma once

#include <string>

inline constexpr const char* kKnownClassListFile = ".class-list";

// Keeps a copy of the class list of the host folder `classFolder` in the host folder `record` (when it is not
// kept as it stands already); nothing when the folder holds no list that can be read.
void RememberClassList(const std::string& record, const std::string& classFolder);

// Whether the list kept in `record` lists the child whose typed name is `typed` (as a sign-in finds her row).
bool KnownClassListHolds(const std::string& record, const std::string& typed);

// Whether the class folder `classFolder`, holding the name of the one this computer saw, is a copy of it made
// for another class: of the children the list kept in `record` gives files, it lists none and holds none of
// their files. False when no such list is kept.
bool KnownClassListGone(const std::string& record, const std::string& classFolder);
