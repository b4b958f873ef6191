// The rows of one reading of the class list as the sign-in, the carry of kept work and the report ask for
// them: every row the teacher wrote, each a child with her file (row_files.h), and the row a child signing
// in is: the one she picked, or the one what she typed can be and no other; a child the list does not hold
// is added at its end.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "classroom/shell/class_list/child_files.h"
#include "classroom/shell/class_list/roster_file.h"
#include "classroom/shell/class_list/row_files.h"

// What the save folder holds, as the class list asks it: its progress files and the child each names, and
// whether anything stands at a name.
struct FolderFiles {
  std::vector<NamedFile> named;
  std::function<bool(const std::string&)> there;
};
// The save folder at the host path `folder`, as it is now.
FolderFiles ReadFolderFiles(const std::string& folder);

struct ListedRows {
  // In the list's order. Each row's `file` is her file; `listedFile` her file cell as the list holds it.
  std::vector<RosterEntry> rows;
  RowFileNotes notes;
  // Rows without a file cell were given their file in a list of the program's own form: it is written so.
  bool filled = false;
};

// Decides the file of each of `rows` (read in the list's order from a list laid out as `layout`).
ListedRows DecideListedRows(std::vector<RosterEntry> rows, const FolderFiles& folder,
                            const RosterLayout& layout);

// A child signing in: the row she picked from the list (its index), else the letters she typed.
struct SignInChoice {
  std::optional<std::size_t> picked;
  std::string typed;
};

struct ChosenRow {
  // The row's index in the rows, -1 for none (nothing typed, or letters that can be several rows').
  int row = -1;
  bool newChild = false;  // she was not on the list: her row was added at its end
};

// The row of the child who signs in with `choice` among `rows` (appended to for a child the list does not
// hold: the file that names her among those no row holds is hers, else a new one).
ChosenRow ChooseRow(std::vector<RosterEntry>& rows, const SignInChoice& choice, const FolderFiles& folder);

// Whether a row of `rows` holds `file` (as her file or in her file cell).
bool RowHoldsFile(const std::vector<RosterEntry>& rows, const std::string& file);
// A new child's file: a name nothing in the folder stands at and no row holds.
std::string NewChildFile(const std::vector<RosterEntry>& rows, const std::string& name,
                         const FolderFiles& folder);
