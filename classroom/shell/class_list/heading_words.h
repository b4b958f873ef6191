// The words of a class list's heading row in the languages the program has met them in ("Name", "Vorname",
// "Nr."): what tells a heading from a child only where the rows' cells cannot, a list whose every column
// holds words alike (a names-only list under "Name", a list of names and notes). Where the cells can tell,
// list_columns.h judges by them, in any language.
#pragma once

#include <string_view>
#include <vector>

#include "classroom/shell/class_list/listed_row.h"

// A cell that says "name" (Name, Vorname, Nom de famille, Imię): the heading over names.
bool IsNameHeading(std::string_view cell);
// A row whose first cell says "name", or whose first cells head the columns before the names (Nr., Class) and
// a later one does.
bool IsHeadingRowByItsWords(const std::vector<ListedCell>& cells);
