// A child signing in whose file in the save folder cannot be reached or found now: the folder is away, or
// this account may not read the class list (which may list her with a file of her own) or her file. No new
// file is made for her there; her answers are kept in the kept-work folder under her name, and carried into
// her own file once it can be reached and read (kept_work_carry.h).
#pragma once

#include <string>

#include "classroom/shell/class_list/roster_file.h"
#include "platform/files/files.h"

// Keeps the child's row in the kept list of the host folder `keptFolder`, with the file it lists her with
// there, else `row.file` when that is free there, else a free one her name gives; and makes that kept file,
// so that the folder is known to take her answers. `hadFile`: she has her file in the class folder (it listed
// her), so that her answers never make her a new one (kept_progress.h). The kept file's name, or empty, with
// `error` saying why.
std::string KeepPlayerApart(const std::string& keptFolder, RosterEntry row, plat::FileError& error,
                            bool hadFile = false);
