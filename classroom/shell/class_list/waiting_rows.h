// A child's row that a sign-in could not write into the class list (another computer held the list past the
// wait), kept in a record of its own beside the child's progress file ("BEN.DAT.row" for BEN.DAT) until a
// computer holding the list writes it in. The child's next sign-in, at whichever computer, goes on with that
// file instead of giving the child another. A record is written whole, under its progress file's lock, in
// the class list's own form (a count line, then the one row), in UTF-8.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "classroom/shell/class_list/roster_file.h"
#include "platform/files/files.h"

struct WaitingRow {
  RosterEntry row;
  std::string record;  // the record's file name
};

// "BEN.DAT.row" for "BEN.DAT".
std::string WaitingRowRecordName(std::string_view progressFile);
// The progress file a record of that name is for; empty when `name` is no record's.
std::string_view WaitingRowProgressFile(std::string_view name);

// Keeps `row` (whose file is a progress file's name) in its record in the host folder `folder`.
plat::FileError KeepWaitingRow(const std::string& folder, const RosterEntry& row);

// Keeps `row` in the class list of the kept-work folder `folder` (the settings folder, whose list is carried
// into the save folder's: kept_work_carry.h; made when missing), under that folder's class list lock: for a
// row that neither the save folder's list nor a record there could take.
plat::FileError KeepRowInKeptList(const std::string& folder, const RosterEntry& row);

// The rows recorded in the host folder `folder`. A record that cannot be read, holds more or less than one
// row, or names another file than its own is passed over (and left as it is).
std::vector<WaitingRow> ReadWaitingRows(const std::string& folder);

// Adds the waiting rows the list lacks: a row naming the same file is there already; a child listed with a
// file that is not there yet (given at this reading), or listed without one, takes the recorded one; a child
// listed with another file keeps both, the recorded one on a row of its own; any other child gets the
// recorded row. True when the list changed. `fileThere` says whether a progress file of that name stands in
// the folder.
bool AddWaitingRows(std::vector<RosterEntry>& rows, std::vector<RosterEntry>& repeated,
                    const std::vector<WaitingRow>& waiting,
                    const std::function<bool(const std::string&)>& fileThere);

// Removes the records of rows the list now holds (after it was written).
void RemoveWaitingRows(const std::string& folder, const std::vector<WaitingRow>& written);
