// Each row's progress file: the teacher's row is the child. The file a row's file cell names is hers,
// whatever name that file holds (her next save makes it name her as her row does). Only where two rows'
// cells cross (swapped, or one file named by two rows) does each listed child keep the file that names her;
// the other row takes a file as a row without a cell does. A row without a file cell takes the file that
// names her whole name among the files no row holds (the file her name gives first), else a file that names
// her in other letters or by the twelve letters a child could type of her name, when it can be no other
// listed child's; a file that could be any of several listed children's goes to none of them. Rows alike
// (two MIA) are two children, each with a file of her own, taken in the list's order.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "classroom/shell/class_list/child_files.h"
#include "classroom/shell/class_list/remembered/remembered_row.h"
#include "classroom/shell/class_list/roster_file.h"

struct RowFile {
  std::string file;   // her file; empty where no free name could be made
  bool made = false;  // a name of its own made for her: no file of hers is there yet
  // The name she is held by, where it is no longer her row's: a name in another script held by the name of
  // the file her cell crossed is held by its letters spelled out.
  std::string name;
};

// What deciding the rows' files tells the teacher.
struct RowFileNotes {
  // Rows whose file cells crossed another row's, as shown: each child plays in the file that names her.
  std::vector<std::string> crossed;
  // Files that could be any of several listed children's, given to none of them.
  std::vector<RosterNames::Undecided> undecided;
  // Rows alike that nothing but the list's order told apart from what their files remember, as shown, and
  // the file each plays in.
  std::vector<RosterNames::ByOrder> byOrder;
};

// The file of each of `rows` (in the list's order; each row's `file` is its file cell, empty for none).
// `files`: the progress files in the folder and the child each names; `there`: whether anything stands at a
// name in the folder (a new file's name is one nothing stands at and no row holds). Before all of this, a row
// a file remembers (row_matches.h) has that file; a file that remembers a row the list no longer holds is
// given to no row without a cell. `form`: how the rows' cells are split, as they are remembered.
std::vector<RowFile> DecideRowFiles(const std::vector<RosterEntry>& rows, const std::vector<NamedFile>& files,
                                    const std::function<bool(const std::string&)>& there,
                                    RowFileNotes* notes = nullptr, const RowCellsForm& form = {});
