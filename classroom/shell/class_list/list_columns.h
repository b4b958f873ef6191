// How a class list's rows stand, judged from what every row's cells hold, in whatever language the teacher
// writes: a first row unlike the rows under it is a heading (words over a column of numbers, dates or file
// names: "STT", "Lfd. Nr.", "S.No." over 1, 2, 3), and the column of names is the one whose cells are names
// (not numbers, dates or empty), with a surname and a first name side by side read as one name. The words of
// heading_words.h help only where the cells cannot tell.
#pragma once

#include <string_view>
#include <vector>

#include "classroom/shell/class_list/listed_row.h"

// Whether `rows[candidate]` is a heading over the rows below it (the list's rows but for blank ones; one row
// at least): they hold names in a column of their own, which it heads, and in a column where those
// children's rows hold numbers or the program's file names it holds words, in none of them holding what the
// rows below hold.
bool IsHeadingByItsCells(const std::vector<std::string_view>& rows, std::size_t candidate, char separator);

// A row whose cells are all blank (",,", as a spreadsheet exports an empty row): it names nobody.
bool IsBlankRow(std::string_view line, char separator);

// Where the names stand in a list of the teacher's own columns (`rows` without its heading). Under a heading:
// the column whose cells are names, the one with the most different names where several are (a group's name
// repeats, a child's does not), the heading's words choosing among them where they say "name"; with the
// column beside it where the two hold a surname and a first name (a surname shared by two rows with different
// first names, or two columns of different single names). Without one: after the columns that number the
// rows, with the next where the two hold a surname and a first name so. A row written twice counts once.
void FindNameColumns(const std::vector<std::string_view>& rows, std::string_view heading, RowForm& form);

// Whether `rows[candidate]` is a title above the table of the rows below it ("Klasse 2B", "Class list 2B"),
// no child: a single cell holding a number where the rows below hold names, none of them a number.
bool IsTitleAboveRows(const std::vector<std::string_view>& rows, std::size_t candidate, char separator);
