// One row of the class list as a teacher writes it, in an editor or a spreadsheet: "name,file,level", with
// blanks around any field, empty fields left out ("ZOE,,", "ZOE,ZOE.DAT,,"), and further columns after the
// level (a spreadsheet's notes) kept as they stand. A name is held by the program in the letters of code
// page 1252; one written in other letters is known by what a child can type of it (Ł as L; a name in another
// script by its progress file's name), and kept as written.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "classroom/shell/scenes/sign_in/roster_file.h"

struct ListedRow {
  RosterEntry entry;
  // Its level, file name or letters were put right (the teacher is told).
  bool corrected = false;
};

// The row of a line (UTF-8, without its line end); nullopt when it cannot be read: no name the program can
// hold, a level that is no number, a file name longer than a file name can be.
std::optional<ListedRow> ReadListedRow(std::string_view line);

// A signed 16-bit decimal number, with white space before or after it as the format's writers may leave,
// and nothing else.
bool ParseRosterNumber(std::string_view text, std::int16_t& out);
