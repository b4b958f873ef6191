// Which file remembers which row of the class list: the rows are matched to the rows the folder's files
// remember by the least change, as a comparison of two versions of a file matches their lines. A row that is
// the same cells in the same order is first; then the same cells in another order (a re-export with its
// columns moved, a name corrected in its accents or letter case); then, for a row that names no file, one
// that shares a word of her name and most of her cells, or stands between the same rows. Rows alike are told
// apart by the rows around them, and only then by the list's order. A file is matched to one row at most;
// one that remembers a row the list no longer holds is matched to none (row_files.h leaves it to nobody).
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "classroom/shell/class_list/child_files.h"
#include "classroom/shell/class_list/remembered/remembered_row.h"
#include "classroom/shell/class_list/roster_file.h"

struct RowMatches {
  // For each row, in the list's order: the index in the files of the one that remembers her.
  std::vector<std::optional<std::size_t>> file;
  // Rows matched where nothing but the list's order told them from rows alike, in the list's order.
  std::vector<std::size_t> byOrder;
};

// `rows`: the list's rows in its order, each `file` her file cell (empty for none). Work grows with the rows
// and files, never with their product.
RowMatches MatchRememberedRows(const std::vector<RosterEntry>& rows, const std::vector<NamedFile>& files,
                               const RowCellsForm& form);
