// The row a child was in the class list when she last signed in or played, kept in her progress file: her
// row's cells as they stood (the level the program writes left out), where it stood and the cells of the rows
// around it. Each reading of the list matches its rows to what the files remember (row_matches.h), so that
// who a child is never has to be guessed again from names and places.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "classroom/shell/class_list/roster_file.h"

struct RememberedRow {
  std::size_t place = 0;            // her row's index in the list's order
  std::vector<std::string> cells;   // her row's cells that are not empty (UTF-8, each cut to kMaxCell bytes)
  std::vector<std::string> before;  // the row above hers (none for the first row)
  std::vector<std::string> after;   // the row below hers (none for the last row)
  bool operator==(const RememberedRow&) const = default;

  // A cell is remembered by its first bytes: enough to tell children apart, and a progress file stays small.
  static constexpr std::size_t kMaxCell = 40;
  static constexpr std::size_t kMaxCells = 12;
};

// How the list's rows are split into cells.
struct RowCellsForm {
  char separator = ',';
  // The program's own columns (name, file, level): the level, which the program rewrites, is no cell of hers.
  bool fileColumn = true;
};

// The cells of `row` that are not empty, as remembered: from the line the list holds, or for a row the list
// does not hold yet, as it will be written (her name, and in the program's own form her file).
std::vector<std::string> RowCells(const RosterEntry& row, const RowCellsForm& form);
// What the file of `rows[index]` remembers of her.
RememberedRow RememberRow(const std::vector<RosterEntry>& rows, std::size_t index, const RowCellsForm& form);

// As a progress file's line holds it (after "Row="): at most kMaxLine bytes, no line end in it.
std::string FormatRememberedRow(const RememberedRow& row);
// nullopt for text that is not such a line.
std::optional<RememberedRow> ParseRememberedRow(std::string_view text);
inline constexpr std::size_t kMaxRememberedLine = 1200;
