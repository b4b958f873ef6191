#include "classroom/shell/class_list/listed_row.h"

#include <algorithm>
#include <limits>
#include <string>

#include "classroom/shell/class_list/typed_letters.h"
#include "platform/files/text_units.h"
#include "platform/screen/code_page.h"

namespace {

// The white space the roster's scanning format skips around a number.
bool IsScanSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The field without the blanks an editor or a spreadsheet leaves around it.
std::string_view TrimBlanks(std::string_view field) {
  while (!field.empty() && (field.front() == ' ' || field.front() == '\t')) field.remove_prefix(1);
  while (!field.empty() && (field.back() == ' ' || field.back() == '\t')) field.remove_suffix(1);
  return field;
}

// A name: letters the program holds, at least one of them no digit where the row names no file of ours (a
// row "19" is a spreadsheet's count, no child; "3,3.DAT,0" is the child who typed 3).
bool IsDigitsOnly(std::string_view name) {
  return std::ranges::all_of(name, [](char c) { return (c >= '0' && c <= '9') || c == ' '; });
}
bool IsNameText(std::string_view name) {
  if (name.empty() || name.size() > RosterEntry::kMaxListedName) return false;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (!IsListedNameCharacter(static_cast<unsigned char>(name[i]), static_cast<int>(i))) return false;
  return true;
}

// Marks a teacher writes inside a name that no keyboard here types: an apostrophe (D'ANDRE, typed DANDRE), a
// quote ("ZIZI") and a full stop are left out, a hyphen (ANNE-MARIE) is a blank.
enum class NameMark { kNone, kLeftOut, kBlank };
NameMark NameMarkOf(char32_t code) {
  switch (code) {
    case '\'':
    case '"':
    case '`':
    case '.':
    case 0x00B4:  // acute accent alone
    case 0x02BC:  // modifier apostrophe
    case 0x2018:
    case 0x2019:
      return NameMark::kLeftOut;
    case '-':
    case ',':  // a quoted cell's "MULLER, ANNA"
    case ';':
    case 0x2010:
    case 0x2011:
    case 0x2013:
      return NameMark::kBlank;
    default:
      return NameMark::kNone;
  }
}

// How the program holds a listed name (UTF-8): in code page 1252, the letters the code page lacks spelled in
// plain Latin letters (Ł as L, Ольга as OLGA, 王小明 as WANG XIAO MING), a sign it lacks (an emoji) as a
// blank between words. A name longer than a typed one is held by its first letters.
std::optional<std::string> HoldName(std::string_view listed) {
  std::string held;
  // Letters the code page lacks are spelled a run at a time, as a script's syllables and words are.
  std::string run;
  const auto spell = [&held, &run] {
    held += TypedLettersOf(run);
    run.clear();
  };
  for (std::size_t at = 0; at < listed.size();) {
    const std::size_t start = at;
    const std::optional<char32_t> code = plat::text_units::next_code_point(listed, at, false);
    // A control character (a stray zero byte) is no part of a name.
    if (!code || *code < 0x20 || (*code >= 0x7F && *code <= 0x9F)) return std::nullopt;
    const NameMark mark = NameMarkOf(*code);
    if (mark == NameMark::kLeftOut) continue;
    const std::optional<std::uint8_t> byte =
        mark == NameMark::kNone ? plat::cp1252_from_code_point(*code) : std::nullopt;
    if (mark == NameMark::kNone && !byte) {
      run.append(listed.substr(start, at - start));
      continue;
    }
    spell();
    held += mark == NameMark::kBlank ? ' ' : static_cast<char>(*byte);
  }
  spell();
  // One blank between words, none around them; a long name whole, up to what a name can hold.
  std::string name;
  for (const char c : held) {
    if (c == ' ' && (name.empty() || name.back() == ' ')) continue;
    name += c;
  }
  if (name.size() > RosterEntry::kMaxListedName) name.resize(RosterEntry::kMaxListedName);
  name = std::string(WithoutTrailingBlanks(name));
  return name;
}

}  // namespace

bool ParseRosterNumber(std::string_view text, std::int16_t& out) {
  if (text.size() > kMaxRosterNumberLine) return false;
  while (!text.empty() && IsScanSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsScanSpace(text.back())) text.remove_suffix(1);
  if (text.empty()) return false;
  std::size_t at = 0;
  bool negative = false;
  if (text[0] == '-' || text[0] == '+') {
    negative = text[0] == '-';
    ++at;
  }
  if (at == text.size()) return false;
  std::int32_t value = 0;
  for (; at < text.size(); ++at) {
    if (text[at] < '0' || text[at] > '9') return false;
    value = value * 10 + (text[at] - '0');
    if (value > 32768) return false;
  }
  if (negative) value = -value;
  if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
    return false;
  out = static_cast<std::int16_t>(value);
  return true;
}

std::vector<ListedCell> SplitListedRow(std::string_view line, char separator) {
  std::vector<ListedCell> cells;
  std::size_t at = 0;
  while (true) {
    ListedCell cell;
    cell.begin = at;
    std::size_t open = at;
    while (open < line.size() && (line[open] == ' ' || (line[open] == '\t' && separator != '\t'))) ++open;
    if (open < line.size() && line[open] == '"') {
      // A quoted cell: the separator and line's other marks inside it are its text, "" a quote.
      cell.quoted = true;
      at = open + 1;
      while (at < line.size()) {
        if (line[at] == '"') {
          if (at + 1 < line.size() && line[at + 1] == '"') {
            cell.text += '"';
            at += 2;
            continue;
          }
          ++at;
          break;
        }
        cell.text += line[at++];
      }
      // What a spreadsheet leaves after the closing quote belongs to the cell too.
      while (at < line.size() && line[at] != separator) cell.text += line[at++];
    } else {
      while (at < line.size() && line[at] != separator) cell.text += line[at++];
    }
    cell.end = at;
    cells.push_back(std::move(cell));
    if (at >= line.size()) break;
    ++at;  // the separator
  }
  return cells;
}

std::string ListedCellText(std::string_view text, char separator) {
  // Any of the separators a list may have, so that the list reads back with the same one.
  const bool quoted = text.find_first_of(",;\t\"") != std::string_view::npos ||
                      text.find(separator) != std::string_view::npos;
  if (!quoted) return std::string(text);
  std::string cell = "\"";
  for (const char c : text) {
    if (c == '"') cell += '"';
    cell += c;
  }
  return cell + '"';
}

std::optional<ListedRow> ReadListedRow(std::string_view line, const RowForm& form) {
  const std::vector<ListedCell> cells = SplitListedRow(line, form.separator);
  const auto cellText = [&cells](std::size_t i) {
    return i < cells.size() ? TrimBlanks(cells[i].text) : std::string_view();
  };
  // The name's cells, one blank between them (a surname and a first name in two).
  const std::size_t first = form.fileColumn ? 0 : form.nameColumn;
  const std::size_t last = form.fileColumn ? 1 : first + std::max<std::size_t>(form.nameColumns, 1);
  std::string whole;
  for (std::size_t i = first; i < last; ++i) {
    if (cellText(i).empty()) continue;
    if (!whole.empty()) whole += ' ';
    whole += cellText(i);
  }
  const std::string_view listed = whole;
  const std::string_view file = form.fileColumn ? cellText(1) : std::string_view();
  const std::string_view levelField = form.fileColumn ? cellText(2) : std::string_view();
  if (file.size() > RosterEntry::kMaxFile ||
      std::ranges::any_of(file, [](char c) { return static_cast<unsigned char>(c) < 32; }))
    return std::nullopt;
  // An empty level, as a spreadsheet leaves an empty cell, is level 0, as a row without one is.
  std::int16_t level = 0;
  if (!levelField.empty() && !ParseRosterNumber(levelField, level)) return std::nullopt;
  const std::optional<std::string> held = HoldName(listed);
  if (!held || !IsNameText(*held) || (IsDigitsOnly(*held) && !IsPlayerFileName(file))) return std::nullopt;
  ListedRow row;
  RosterEntry& entry = row.entry;
  entry.name = *held;
  std::transform(entry.name.begin(), entry.name.end(), entry.name.begin(), UpperCaseLetter);
  // The list keeps the name as the teacher wrote it (Anna, D'ANDRE, ŁUCJA, a long name), in its own letters.
  if (plat::cp1252_to_utf8(entry.name) != listed) entry.listedName.assign(listed);
  // The teacher's further columns stay as they stand, from their separator on: after the level in the
  // program's form, else after the name.
  const std::size_t kept = form.fileColumn ? 3 : last;
  if (cells.size() > kept) entry.rest.assign(line.substr(cells[kept - 1].end));
  entry.listedLine.assign(line);
  entry.listedWithoutFile = file.empty();
  if (IsPlayerFileName(file)) {
    entry.file.assign(file);
  } else if (!file.empty()) {
    row.corrected = true;  // a name of another form could lead outside the save folder: a new one is made
  }
  const auto low = static_cast<std::uint8_t>(level & 0xFF);
  if (level >= 0 && low <= 2 && level == low) {
    entry.level = low;
  } else {
    row.corrected = true;
  }
  return row;
}
