#include "classroom/shell/class_list/list_columns.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <set>
#include <string>

#include "classroom/shell/class_list/heading_words.h"
#include "classroom/shell/class_list/roster_file.h"
#include "platform/files/text_units.h"
#include "platform/text/character_kinds.h"

namespace {

std::string_view TrimBlanks(std::string_view cell) {
  while (!cell.empty() && (cell.front() == ' ' || cell.front() == '\t')) cell.remove_prefix(1);
  while (!cell.empty() && (cell.back() == ' ' || cell.back() == '\t')) cell.remove_suffix(1);
  return cell;
}

// What a cell holds, as far as telling a heading and the names goes.
enum class CellKind {
  kEmpty,
  kName,    // a name the list may give (letters, no digit)
  kNumber,  // anything with a digit of any script: a row's number, a date, a class ("3a")
  kFile,    // a progress file name of the program's
  kOther,   // words or signs that are no name ("#", "Name/Vorname")
};

bool IsNameCell(std::string_view cell) {
  return ReadListedRow(ListedCellText(cell, ','), RowForm{',', false}).has_value();
}

CellKind KindOf(std::string_view cell) {
  cell = TrimBlanks(cell);
  if (cell.empty()) return CellKind::kEmpty;
  if (IsPlayerFileName(cell)) return CellKind::kFile;
  if (plat::text::holds_digit(cell)) return CellKind::kNumber;
  return IsNameCell(cell) ? CellKind::kName : CellKind::kOther;
}

// The rows' cells, trimmed, a row as short as it was written.
using Table = std::vector<std::vector<std::string>>;

// A row written twice counts once: a row copied by mistake does not outweigh the others in judging a column.
Table CellsOf(const std::vector<std::string_view>& rows, char separator) {
  Table table;
  std::set<std::vector<std::string>> seen;
  table.reserve(rows.size());
  for (const std::string_view row : rows) {
    std::vector<std::string> cells;
    for (const ListedCell& cell : SplitListedRow(row, separator)) cells.emplace_back(TrimBlanks(cell.text));
    std::vector<std::string> folded = cells;
    for (std::string& cell : folded) std::transform(cell.begin(), cell.end(), cell.begin(), UpperCaseLetter);
    if (seen.insert(std::move(folded)).second) table.push_back(std::move(cells));
  }
  return table;
}

std::string_view CellAt(const std::vector<std::string>& row, std::size_t column) {
  return column < row.size() ? std::string_view(row[column]) : std::string_view();
}

// A cell a numbered list puts before the names: "1", "12.", "3)".
bool IsRowNumber(std::string_view cell) {
  if (!cell.empty() && (cell.back() == '.' || cell.back() == ')')) cell.remove_suffix(1);
  return !cell.empty() && cell.size() <= 6 &&
         std::ranges::all_of(cell, [](char c) { return c >= '0' && c <= '9'; });
}

// Every filled cell of the column (one at least) numbers its row.
bool IsNumberColumn(const Table& table, std::size_t column) {
  bool any = false;
  for (const auto& row : table) {
    const std::string_view cell = CellAt(row, column);
    if (!cell.empty() && !IsRowNumber(cell)) return false;
    any = any || !cell.empty();
  }
  return any;
}

std::size_t Columns(const Table& table) {
  std::size_t columns = 0;
  for (const auto& row : table) columns = std::max(columns, row.size());
  return columns;
}

// The kind nearly every filled cell of a column holds, where that is numbers or file names (at least two of
// them): what a heading's words stand over.
std::optional<CellKind> DistinctiveKind(const Table& table, std::size_t column, std::size_t from) {
  std::map<CellKind, std::size_t> kinds;
  std::size_t filled = 0;
  for (std::size_t row = from; row < table.size(); ++row) {
    const CellKind kind = KindOf(CellAt(table[row], column));
    if (kind == CellKind::kEmpty) continue;
    ++filled;
    ++kinds[kind];
  }
  // Two such cells at least, where the column holds more than one: a single child's row tells by itself.
  const std::size_t least = std::min<std::size_t>(2, filled);
  for (const CellKind kind : {CellKind::kNumber, CellKind::kFile})
    if (filled > 0 && kinds[kind] >= least && kinds[kind] * 10 >= filled * 9) return kind;
  return std::nullopt;
}

// A single name word as a list writes a surname or a first name: two letters or more, the first not small.
bool IsNameWord(std::string_view cell) {
  if (cell.empty() || cell.find(' ') != std::string_view::npos || !IsNameCell(cell)) return false;
  std::size_t at = 0;
  std::size_t letters = 0;
  std::optional<char32_t> first;
  while (at < cell.size()) {
    const std::optional<char32_t> code = plat::text_units::next_code_point(cell, at, false);
    if (!first) first = code.value_or(0);
    ++letters;
  }
  const char32_t lead = first.value_or(0);
  const bool small = (lead >= 'a' && lead <= 'z') || (lead >= 0xDF && lead <= 0xFF && lead != 0xF7);
  return letters >= 2 && !small;
}

struct NameColumn {
  bool names = false;      // nearly every filled cell is a name
  std::size_t filled = 0;  // cells that hold something
  std::size_t distinct = 0;
  bool words = true;  // every filled cell is a single name word
};

// A row whose one filled cell is a name in this column, as the program adds a new child's row after the
// teacher's.
bool IsNameAlone(const std::vector<std::string>& row, std::size_t column) {
  for (std::size_t at = 0; at < row.size(); ++at)
    if (at != column && !row[at].empty()) return false;
  return KindOf(CellAt(row, column)) == CellKind::kName;
}

NameColumn JudgeNameColumn(const Table& table, std::size_t column) {
  // Where other rows fill more cells, rows of a name alone tell nothing of the column: a list reads the same
  // once a new child's row is added to it.
  const bool othersFill = std::ranges::any_of(table, [column](const std::vector<std::string>& row) {
    return !CellAt(row, column).empty() && !IsNameAlone(row, column);
  });
  NameColumn judged;
  std::size_t names = 0;
  std::set<std::string_view> different;
  for (const auto& row : table) {
    const std::string_view cell = CellAt(row, column);
    if (cell.empty() || (othersFill && IsNameAlone(row, column))) continue;
    ++judged.filled;
    if (KindOf(cell) == CellKind::kName) {
      ++names;
      different.insert(cell);
    }
    judged.words = judged.words && IsNameWord(cell);
  }
  judged.names = judged.filled > 0 && names * 10 >= judged.filled * 9;
  judged.distinct = different.size();
  return judged;
}

std::vector<NameColumn> JudgeColumns(const Table& table) {
  std::vector<NameColumn> judged;
  for (std::size_t column = 0; column < Columns(table); ++column)
    judged.push_back(JudgeNameColumn(table, column));
  return judged;
}

// The column of the most different names (a group or a note repeats, a child's name does not); the first of
// those that tie.
std::optional<std::size_t> MostNamesColumn(const std::vector<NameColumn>& judged) {
  std::optional<std::size_t> best;
  for (std::size_t column = 0; column < judged.size(); ++column)
    if (judged[column].names && (!best || judged[column].distinct > judged[*best].distinct)) best = column;
  return best;
}

// Whether two columns side by side hold a surname and a first name: both names, the second a single word
// each; and two rows share the first with different seconds (Müller;Anna and Müller;Ben), or both hold single
// words and the second's are nearly all different (a group's or a note's repeat). The same whether or not a
// sibling shares a surname yet, so that a row added changes no other child's name.
bool IsNamePair(const Table& table, std::size_t left) {
  const NameColumn first = JudgeNameColumn(table, left);
  const NameColumn second = JudgeNameColumn(table, left + 1);
  if (!second.words || !first.names || !second.names) return false;
  std::map<std::string_view, std::string_view> secondOf;
  for (const auto& row : table) {
    const std::string_view surname = CellAt(row, left);
    const std::string_view given = CellAt(row, left + 1);
    if (surname.empty() || given.empty()) continue;
    const auto [there, added] = secondOf.emplace(surname, given);
    if (!added && there->second != given) return true;
  }
  return first.words && second.filled >= 2 && second.distinct * 10 >= second.filled * 8;
}

// The name column at `column`, with the column beside it where the two hold a surname and a first name.
void TakeNameColumns(const Table& table, std::size_t column, RowForm& form) {
  form.nameColumn = column;
  form.nameColumns = 1;
  if (column > 0 && IsNamePair(table, column - 1)) {
    form.nameColumn = column - 1;
    form.nameColumns = 2;
  } else if (column + 1 < Columns(table) && IsNamePair(table, column)) {
    form.nameColumns = 2;
  }
}

// How many cells of a row hold something.
std::size_t FilledCells(const std::vector<std::string>& row) {
  return static_cast<std::size_t>(
      std::ranges::count_if(row, [](const std::string& cell) { return !cell.empty(); }));
}

}  // namespace

bool IsHeadingByItsCells(const std::vector<std::string_view>& rows, std::size_t candidate, char separator) {
  if (candidate + 1 >= rows.size()) return false;
  const std::vector<std::string_view> others(rows.begin() + static_cast<std::ptrdiff_t>(candidate),
                                             rows.end());
  const Table table = CellsOf(others, separator);
  if (table.size() < 2) return false;
  // The rows below hold their names in columns of their own, which the heading heads: those a new child's
  // name is written in. What the children's rows hold in the other columns is what it is judged against.
  RowForm form{separator, false};
  const std::vector<std::string_view> below(others.begin() + 1, others.end());
  FindNameColumns(below, rows[candidate], form);
  const Table belowTable(table.begin() + 1, table.end());
  const auto isName = [&form](const std::vector<std::string>& row) {
    for (std::size_t column = form.nameColumn; column < form.nameColumn + form.nameColumns; ++column)
      if (KindOf(CellAt(row, column)) == CellKind::kName) return true;
    return false;
  };
  // It heads those columns too (a row the program added after hers holds a name alone, in its own column).
  if (!JudgeNameColumn(belowTable, form.nameColumn).names || CellAt(table.front(), form.nameColumn).empty())
    return false;
  Table children = {table.front()};
  for (const std::vector<std::string>& row : belowTable)
    if (isName(row)) children.push_back(row);
  bool unlike = false;
  for (std::size_t column = 0; column < Columns(children); ++column) {
    const std::optional<CellKind> below = DistinctiveKind(children, column, 1);
    if (!below) continue;
    const CellKind first = KindOf(CellAt(children[0], column));
    if (first == CellKind::kEmpty) continue;
    // A first row holding what the rows under it hold there is one of them.
    if (first == *below) return false;
    unlike = unlike || first == CellKind::kName || first == CellKind::kOther;
  }
  return unlike;
}

bool IsBlankRow(std::string_view line, char separator) {
  return std::ranges::all_of(SplitListedRow(line, separator), [](const ListedCell& cell) {
    return !cell.quoted && std::ranges::all_of(cell.text, [](char c) {
      return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    });
  });
}

void FindNameColumns(const std::vector<std::string_view>& rows, std::string_view heading, RowForm& form) {
  if (rows.empty()) return;
  const Table table = CellsOf(rows, form.separator);
  const std::size_t columns = Columns(table);
  const std::vector<NameColumn> judged = JudgeColumns(table);
  // Where the heading's words say "name" over columns of names, those are the names.
  if (!heading.empty()) {
    const std::vector<ListedCell> cells = SplitListedRow(heading, form.separator);
    const auto named = [&](std::size_t column) {
      return column < cells.size() && column < columns && judged[column].names &&
             IsNameHeading(TrimBlanks(cells[column].text));
    };
    for (std::size_t column = 0; column < columns; ++column) {
      if (!named(column)) continue;
      if (named(column + 1)) {
        form.nameColumn = column;
        form.nameColumns = 1;
        while (named(form.nameColumn + form.nameColumns)) ++form.nameColumns;
      } else {
        // "Nom de famille;Prénom": words over the other half of the name are judged by its cells.
        TakeNameColumns(table, column, form);
      }
      return;
    }
  }
  // Without a heading, the names follow the columns that number the rows (a list of names and notes keeps
  // its names first); under one, they are the column of the most different names.
  if (heading.empty()) {
    constexpr std::size_t kMostNumberColumns = 2;
    while (form.nameColumn < kMostNumberColumns && IsNumberColumn(table, form.nameColumn)) ++form.nameColumn;
    if (IsNamePair(table, form.nameColumn)) form.nameColumns = 2;
    return;
  }
  const std::optional<std::size_t> best = MostNamesColumn(judged);
  if (best) TakeNameColumns(table, *best, form);
}

bool IsTitleAboveRows(const std::vector<std::string_view>& rows, std::size_t candidate, char separator) {
  if (candidate >= rows.size()) return false;
  const std::vector<std::string_view> below(rows.begin() + static_cast<std::ptrdiff_t>(candidate) + 1,
                                            rows.end());
  const Table title = CellsOf({rows[candidate]}, separator);
  if (title.empty() || FilledCells(title.front()) != 1) return false;
  // A cell with a number where the rows below hold names, every one of them: the same once a new child's
  // row is added under them, so that a list reads the same then.
  RowForm form{separator, false};
  FindNameColumns(below, {}, form);
  // (Words with it: a number alone is no child's row anyway.)
  const std::string_view cell = CellAt(title.front(), form.nameColumn);
  if (KindOf(cell) != CellKind::kNumber || !IsNameCell(cell)) return false;
  return std::ranges::all_of(CellsOf(below, separator), [&form](const std::vector<std::string>& row) {
    const CellKind kind = KindOf(CellAt(row, form.nameColumn));
    return kind == CellKind::kEmpty || kind == CellKind::kName;
  });
}
