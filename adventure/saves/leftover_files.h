// Temporary files that a save or a page write cut short by a kill leaves in the installation folder.
#pragma once

#include <string>

namespace vorrit {

// Deletes from `install_dir` the temporary files of the slots' and pages' whole writes (".3.sav.tmp-XXXXXX",
// ".SCRATCH2.TMP.tmp-XXXXXX"), and nothing else; answers how many went.
int RemoveLeftoverTempFiles(const std::string& install_dir);

// Puts back in `install_dir` a game of this account's that a replacement killed in the instant it stood aside
// left as ".3.sav.old-XXXXXX", where 3.sav is missing; removes it where 3.sav stands again. Another account's
// is left as it is. Answers how many went back.
int RestoreSetAsideGames(const std::string& install_dir);

}  // namespace vorrit
