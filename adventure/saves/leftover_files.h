// Temporary files that a save or a page write cut short by a kill leaves in the installation folder.
#pragma once

#include <string>
#include <string_view>

namespace vorrit {

// Whether `name` is one of the title's own temporary files: ".<slot>.sav.tmp-XXXXXX" or
// ".SCRATCH<n>.TMP.tmp-XXXXXX", as a write made whole and renamed into place names them.
bool IsLeftoverTempFile(std::string_view name);

// Deletes the title's own temporary files from `install_dir`, and nothing else; answers how many went.
int RemoveLeftoverTempFiles(const std::string& install_dir);

}  // namespace vorrit
