/*
 * Turns a row of the class list and its neighbours into one line of text, and reads such a line
 * back. RowCells takes a row's cells, trimmed and cut to size; RememberRow gathers them with the
 * row's place; FormatRememberedRow joins the four parts with '|' and the cells with ','. Escaping
 * keeps both signs and line ends out of the cells, so the text stays on one line and
 * ParseRememberedRow can split it before unescaping. A part that cannot be read makes the whole
 * result nullopt.
 */
#include "classroom/shell/class_list/remembered/remembered_row.h"

#include <charconv>

#include "classroom/shell/class_list/listed_row.h"
#include "platform/screen/code_page.h"

namespace {

// The first bytes of a cell, never ending inside a character.
std::string CutCell(std::string_view cell) {
  while (!cell.empty() && (cell.front() == ' ' || cell.front() == '\t')) cell.remove_prefix(1);
  while (!cell.empty() && (cell.back() == ' ' || cell.back() == '\t')) cell.remove_suffix(1);
  if (cell.size() <= RememberedRow::kMaxCell) return std::string(cell);
  // The byte at `end` is the first one dropped. While it continues a UTF-8 character the cut moves
  // back: where it is the 81 of Ł (C5 81), the C5 goes too.
  std::size_t end = RememberedRow::kMaxCell;
  while (end > 0 && (static_cast<unsigned char>(cell[end]) & 0xC0) == 0x80) --end;
  return std::string(cell.substr(0, end));
}

// Blank cells are passed over, since ParseCells refuses an empty one; cells beyond kMaxCells are
// dropped.
void AddCell(std::vector<std::string>& cells, std::string_view text) {
  std::string cell = CutCell(text);
  if (!cell.empty() && cells.size() < RememberedRow::kMaxCells) cells.push_back(std::move(cell));
}

// '%', the separators of the line and control characters are written as %XX.
void Escape(std::string& out, std::string_view cell) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char c : cell) {
    const auto byte = static_cast<unsigned char>(c);
    // "MULLER, ANNA" becomes "MULLER%2C ANNA"; bytes from 0x80 up stay as they are.
    if (byte < 0x20 || byte == 0x7F || c == '%' || c == ',' || c == '|') {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else {
      out += c;
    }
  }
}

std::optional<std::string> Unescape(std::string_view text) {
  std::string cell;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      // What is written escaped is never there as it is.
      const auto byte = static_cast<unsigned char>(text[i]);
      if (byte < 0x20 || byte == 0x7F) return std::nullopt;
      cell += text[i];
      continue;
    }
    if (i + 2 >= text.size()) return std::nullopt;
    unsigned value = 0;
    // Both digits must be used up: "%2C" gives a comma, while "%2G" stops after the 2 and is
    // refused.
    const auto [end, error] = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
    if (error != std::errc() || end != text.data() + i + 3) return std::nullopt;
    cell += static_cast<char>(value);
    i += 2;
  }
  return cell;
}

std::string FormatCells(const std::vector<std::string>& cells) {
  std::string out;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) out += ',';
    Escape(out, cells[i]);
  }
  return out;
}

// Empty text is an empty list and no failure: the first row has none before it.
std::optional<std::vector<std::string>> ParseCells(std::string_view text) {
  std::vector<std::string> cells;
  while (!text.empty()) {
    const std::size_t cut = text.find(',');
    const std::optional<std::string> cell = Unescape(text.substr(0, cut));
    if (!cell || cell->empty() || cell->size() > RememberedRow::kMaxCell ||
        cells.size() == RememberedRow::kMaxCells)
      return std::nullopt;
    cells.push_back(*cell);
    text = cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1);
  }
  return cells;
}

}  // namespace

std::vector<std::string> RowCells(const RosterEntry& row, const RowCellsForm& form) {
  std::vector<std::string> cells;
  // A row without a listed line, as ChooseRow appends for a new child, gives its name in UTF-8 and
  // its file.
  if (row.listedLine.empty()) {
    AddCell(cells, row.listedName.empty() ? plat::cp1252_to_utf8(row.name) : row.listedName);
    if (form.fileColumn) AddCell(cells, row.file);
    return cells;
  }
  const std::vector<ListedCell> listed = SplitListedRow(row.listedLine, form.separator);
  // The level is left out, so changing it leaves the cells the same: "ZOE,ZOE.DAT,2,tall" gives
  // ZOE, ZOE.DAT and tall.
  for (std::size_t i = 0; i < listed.size(); ++i)
    if (!form.fileColumn || i != 2) AddCell(cells, listed[i].text);
  return cells;
}

RememberedRow RememberRow(const std::vector<RosterEntry>& rows, std::size_t index, const RowCellsForm& form) {
  RememberedRow remembered;
  if (index >= rows.size()) return remembered;
  remembered.place = index;
  remembered.cells = RowCells(rows[index], form);
  if (index > 0) remembered.before = RowCells(rows[index - 1], form);
  if (index + 1 < rows.size()) remembered.after = RowCells(rows[index + 1], form);
  return remembered;
}

std::string FormatRememberedRow(const RememberedRow& row) {
  // The rows around hers give way first where the line would be too long.
  RememberedRow kept = row;
  // Escaping can make three bytes of one, so the length is measured on the finished line, built
  // again after each cell taken off the end.
  while (true) {
    std::string line = std::to_string(kept.place) + '|' + FormatCells(kept.cells) + '|' +
                       FormatCells(kept.before) + '|' + FormatCells(kept.after);
    if (line.size() <= kMaxRememberedLine) return line;
    if (!kept.after.empty()) {
      kept.after.pop_back();
    } else if (!kept.before.empty()) {
      kept.before.pop_back();
    } else {
      kept.cells.pop_back();
    }
  }
}

std::optional<RememberedRow> ParseRememberedRow(std::string_view text) {
  if (text.size() > kMaxRememberedLine) return std::nullopt;
  std::vector<std::string_view> parts;
  while (true) {
    const std::size_t cut = text.find('|');
    parts.push_back(text.substr(0, cut));
    if (cut == std::string_view::npos) break;
    text = text.substr(cut + 1);
  }
  // A '|' in a cell is written %7C, so a written line has exactly four parts:
  // "4|ZOE,ZOE.DAT|ANNA|" is place 4 with no row after it.
  if (parts.size() != 4 || parts[0].empty()) return std::nullopt;
  RememberedRow row;
  const auto [end, error] = std::from_chars(parts[0].data(), parts[0].data() + parts[0].size(), row.place);
  if (error != std::errc() || end != parts[0].data() + parts[0].size()) return std::nullopt;
  auto cells = ParseCells(parts[1]);
  auto before = ParseCells(parts[2]);
  auto after = ParseCells(parts[3]);
  // Neighbours may be empty, her own cells may not: "0|||", written for an index past the rows, is
  // refused.
  if (!cells || cells->empty() || !before || !after) return std::nullopt;
  row.cells = std::move(*cells);
  row.before = std::move(*before);
  row.after = std::move(*after);
  return row;
}
