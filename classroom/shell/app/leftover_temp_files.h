// Temporary files that a save cut short (the program killed between writing and renaming) leaves in the save
// folder: ".NAME.tmp-XXXXXX" beside the roster, a progress file or their kept copies. They are the title's
// own and are removed at start.
#pragma once

#include <string>

// Removes every such file from a host folder; the number removed.
int RemoveLeftoverTempFiles(const std::string& folder);
