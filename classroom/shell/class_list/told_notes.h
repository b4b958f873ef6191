// What the teacher was told of the class list on this computer (rows alike, names shown in other letters,
// lines that could not be read), kept in the settings folder: each note is told once, at the sign-in after
// the list first gave it, not to every child at every start.
#pragma once

#include <string>
#include <vector>

// The file in the settings folder that holds the notes told, one hash a line.
constexpr const char* kToldNotesFile = "toldlist.txt";

// Which of `notes` (each note's own words, the same whenever the list gives it) were never told on this
// computer, the settings folder being the host folder `folder`; those are remembered as told from now on. A
// folder that cannot be read or written remembers nothing, so every note is told.
std::vector<bool> FirstTellings(const std::string& folder, const std::vector<std::string>& notes);
