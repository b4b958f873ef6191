// The paint studio's page files in the run's page folder (run_page_folder.h), one page of one child each. The
// first child who opens the studio in a run keeps page n in five equal letters (AAAAA for page 0 ... JJJJJ
// for page 9); each later child of the run has the same names followed by its number in the run ("AAAAA.1"
// for the second child's page 0). Children are known here by that number only: nothing a child types goes
// into a file name. The files last one run: its folder goes with them at its end.
#pragma once

#include <string>

constexpr int kPageFileCount = 10;

// The name of page `page` (0 to 9) of the run's child number `child` (0 for the first); empty outside them.
std::string PageFileName(int child, int page);
