// How the sign-in list shows its rows so that no two look alike: rows alike (names equal, or equal once
// folded to the letters the program's names hold: two MIA, ŁUCJA and LUCJA) are numbered in the list's
// order, and a name too long for its row keeps as much of its end as tells it from the others
// ("MARIE-SOPHIE…HOHENBERG", "MARIE-SOPHIE…HOHENSTEIN"), where cutting its end alone would not.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "classroom/shell/class_list/roster_file.h"

// How the sign-in list names each of `rows` (in the list's order, or any order keeping rows alike in it):
// each row's name, the rows alike numbered ("MIA (1)", "MIA (2)"); `alike`, when given, gets how each of
// those is shown, for the teacher.
std::vector<std::string> RowNames(const std::vector<RosterEntry>& rows,
                                  std::vector<RosterNames::Alike>* alike = nullptr);

// The texts of `names` as rows show them, each within what `fits` allows: whole where it fits; else cut at
// its end with an ellipsis (code page 1252's, byte 0x85), unless that looks like another row, when its
// last words are kept after the ellipsis. Letters are never split (a letter of another script is several
// bytes).
std::vector<std::string> FitRowNames(const std::vector<std::string>& names,
                                     const std::function<bool(const std::string&)>& fits);
