// One row of the class list as a teacher writes it, in an editor or a spreadsheet: "name,file,level", with
// blanks around any field, empty fields left out ("ZOE,,", "ZOE,ZOE.DAT,,"), and further columns after the
// level (a spreadsheet's notes) kept as they stand; or, in a list of the teacher's own columns, the name and
// her columns after it. Cells are separated by commas, semicolons or tabs, and a cell in quotes holds the
// separator ("MULLER, ANNA"). A name is held by the program in the upper-case letters of code page 1252, as
// a child types it: an apostrophe or a quote left out (D'ANDRE as DANDRE), a hyphen as a blank, letters the
// code page lacks spelled in plain Latin letters (typed_letters.h: Ł as L, Ольга as OLGA), a sign it lacks
// (an emoji) as a blank, a long name whole; it is kept as written. A teacher's columns may put the name after
// a row number or in two cells, a surname and a first name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "classroom/shell/class_list/roster_file.h"

struct ListedRow {
  RosterEntry entry;
  // Its level, file name or letters were put right (the teacher is told).
  bool corrected = false;
};

// How the list's rows are written.
struct RowForm {
  char separator = ',';
  // The cells after the name are the program's file name and level (else the teacher's own columns).
  bool fileColumn = true;
  // In the teacher's own columns, where the name stands: the cells from `nameColumn` on, `nameColumns` of
  // them, read as one name (a number column before it; a surname and a first name).
  std::size_t nameColumn = 0;
  std::size_t nameColumns = 1;
};

// One cell of a row: its text (without its quotes) and where it stands in the line.
struct ListedCell {
  std::string text;
  std::size_t begin = 0;
  std::size_t end = 0;  // the separator after it, or the line's end
  bool quoted = false;
};
std::vector<ListedCell> SplitListedRow(std::string_view line, char separator);
// A cell as it is written: in quotes when it holds the separator or a quote.
std::string ListedCellText(std::string_view text, char separator);

// The row of a line (UTF-8, without its line end); nullopt when it cannot be read: no name the program can
// hold, a level that is no number, a file name longer than a file name can be.
std::optional<ListedRow> ReadListedRow(std::string_view line, const RowForm& form = {});

// A signed 16-bit decimal number, with white space before or after it as the format's writers may leave,
// and nothing else.
bool ParseRosterNumber(std::string_view text, std::int16_t& out);
