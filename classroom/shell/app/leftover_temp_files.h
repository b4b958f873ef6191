// Temporary files that a save cut short (the program killed between writing and renaming) leaves in the save
// folder: ".NAME.tmp-XXXXXX" beside the roster, a progress file, their kept copies, a row waiting for the
// class list or a paint page; and those of the settings file in the settings folder. They are the title's own
// and are removed at start, but for those of a file another computer is writing this moment (its lock is
// held).
#pragma once

#include <string>
#include <string_view>

// Removes every such file from a host folder; the number removed.
int RemoveLeftoverTempFiles(const std::string& folder);

// Removes from the settings folder the temporary files of the settings file `name` (in any case, as the
// folder's lookup finds it), and nothing else; the number removed.
int RemoveLeftoverSettingsWrites(const std::string& folder, std::string_view name);
