#include "classroom/shell/class_list/roster_file.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <unordered_set>

#include "classroom/shell/class_list/heading_words.h"
#include "classroom/shell/class_list/list_columns.h"
#include "classroom/shell/class_list/listed_row.h"
#include "classroom/shell/class_list/typed_letters.h"
#include "platform/files/hand_written_text.h"
#include "platform/files/text_units.h"
#include "platform/screen/code_page.h"
#include "platform/text/character_kinds.h"
#include "platform/text/typed_spelling.h"

namespace {

bool IsScanSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A line that is a number (a sign, digits, white space around them), whatever its value: a count line.
bool IsNumberLine(std::string_view text) {
  while (!text.empty() && IsScanSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsScanSpace(text.back())) text.remove_suffix(1);
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The cell without the blanks an editor or a spreadsheet leaves around it.
std::string_view TrimBlanks(std::string_view cell) {
  while (!cell.empty() && (cell.front() == ' ' || cell.front() == '\t')) cell.remove_prefix(1);
  while (!cell.empty() && (cell.back() == ' ' || cell.back() == '\t')) cell.remove_suffix(1);
  return cell;
}

// Whether a listed name (UTF-8) holds letters the program's names cannot (ŁUCJA, a Cyrillic name).
bool HoldsOtherLetters(std::string_view listed) {
  for (std::size_t at = 0; at < listed.size();) {
    const std::optional<char32_t> code = plat::text_units::next_code_point(listed, at, false);
    if (!code || !plat::cp1252_from_code_point(*code)) return true;
  }
  return false;
}

bool IsCp1252Letter(std::uint8_t c) {
  return c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9A || c == 0x9C || c == 0x9E || c == 0x9F ||
         (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7);
}

}  // namespace

char UpperCaseLetter(char c) {
  const auto u = static_cast<std::uint8_t>(c);
  if (u >= 'a' && u <= 'z') return static_cast<char>(u - 'a' + 'A');
  if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return static_cast<char>(u - 0x20);
  switch (u) {
    case 0x9A:
    case 0x9C:
    case 0x9E:
      return static_cast<char>(u - 0x10);
    case 0xFF:
      return static_cast<char>(0x9F);
    default:
      return c;
  }
}

namespace {

// A line that cannot be read as the teacher is shown it: the whole line as it stands, in its own letters
// (a control character as '?'), cut only where it is longer than a box's line.
std::string LineName(std::string_view line) {
  constexpr std::size_t kShown = 80;
  std::string shown;
  std::size_t characters = 0;
  for (std::size_t at = 0; at < line.size();) {
    const std::size_t start = at;
    const std::optional<char32_t> code = plat::text_units::next_code_point(line, at, false);
    if (++characters > kShown) return plat::utf8_to_box_text(shown) + "...";
    if (!code || *code < 32 || (*code >= 0x7F && *code <= 0x9F))
      shown += code && *code == '\t' ? ' ' : '?';
    else
      shown.append(line.substr(start, at - start));
  }
  return plat::utf8_to_box_text(shown);
}

}  // namespace

std::string_view WithoutTrailingBlanks(std::string_view name) {
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return name;
}

bool IsNameCharacter(std::uint16_t code, int at) {
  if ((code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') || (code >= '0' && code <= '9'))
    return true;
  return code == ' ' && at > 0;
}

bool IsListedNameCharacter(std::uint8_t code, int at) {
  return IsNameCharacter(code, at) || IsCp1252Letter(code);
}

std::string PlainLetters(std::string_view name) {
  std::string plain;
  for (const char c : name) {
    const auto u = static_cast<std::uint8_t>(UpperCaseLetter(c));
    if (u < 0x80) {
      plain += static_cast<char>(u);
      continue;
    }
    if (u >= 0xC0 && u <= 0xC5)
      plain += 'A';
    else if (u == 0xC6)
      plain += "AE";
    else if (u == 0xC7)
      plain += 'C';
    else if (u >= 0xC8 && u <= 0xCB)
      plain += 'E';
    else if (u >= 0xCC && u <= 0xCF)
      plain += 'I';
    else if (u == 0xD0)
      plain += 'D';
    else if (u == 0xD1)
      plain += 'N';
    else if ((u >= 0xD2 && u <= 0xD6) || u == 0xD8)
      plain += 'O';
    else if (u >= 0xD9 && u <= 0xDC)
      plain += 'U';
    else if (u == 0xDD || u == 0x9F)
      plain += 'Y';
    else if (u == 0xDE)
      plain += "TH";
    else if (u == 0xDF)
      plain += "SS";
    else if (u == 0x8A)
      plain += 'S';
    else if (u == 0x8C)
      plain += "OE";
    else if (u == 0x8E)
      plain += 'Z';
  }
  return plain;
}

namespace {
std::string TypedLetters(std::string_view name) {
  std::string letters = PlainLetters(name);
  std::erase(letters, ' ');
  return letters;
}
}  // namespace

bool SameTypedLetters(std::string_view a, std::string_view b) {
  return TypedLetters(a) == TypedLetters(b);
}

int FindTypedName(const std::vector<RosterEntry>& entries, std::string_view typed) {
  const std::string plain = PlainLetters(typed);
  // Whether a row is found by what was typed: its name, its letters without their accents (a keyboard here
  // cannot type ZOË: ZOE finds her), or with them (ZOË typed finds ZOE), the same letters without blanks
  // (ANNEMARIE finds ANNE-MARIE), or a name in another script by its file's name.
  const auto typedAs = [&](const RosterEntry& entry) {
    if (entry.name == typed || PlainLetters(entry.name) == plain || SameTypedLetters(entry.name, typed))
      return true;
    if (!HoldsOtherLetters(entry.listedName) || !IsPlayerFileName(entry.file)) return false;
    std::string stem = entry.file.substr(0, entry.file.find('.'));
    std::replace(stem.begin(), stem.end(), '_', ' ');
    return stem == typed;
  };
  int found = -1;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!typedAs(entries[i])) continue;
    // Rows alike (two MIA, ŁUCJA and LUCJA, ZOË and ZOE) are each a child of her own: typed letters that
    // find both find neither, and she picks her row.
    if (found >= 0) return kSeveralChildren;
    found = static_cast<int>(i);
  }
  if (found >= 0) {
    // Twelve letters typed are all a child can type: a whole name of twelve letters that begins a longer one
    // (ANNA SCHMIDT, ANNA SCHMIDTKE) may be either child.
    for (const RosterEntry& other : entries)
      if (other.name != entries[static_cast<std::size_t>(found)].name && TypedStartOfName(other.name, typed))
        return kSeveralChildren;
    return found;
  }
  // A name longer than a child can type, by the letters she could type of it.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!TypedStartOfName(entries[i].name, typed)) continue;
    if (found >= 0) return kSeveralChildren;
    found = static_cast<int>(i);
  }
  return found;
}

bool TypedStartOfName(std::string_view name, std::string_view typed) {
  if (name.size() <= RosterEntry::kMaxName || typed.empty()) return false;
  if (SameTypedLetters(WithoutTrailingBlanks(name.substr(0, RosterEntry::kMaxName)), typed)) return true;
  // Typed without its blanks, the twelve letters reach further into the name.
  const std::string letters = TypedLetters(name);
  return typed.size() == RosterEntry::kMaxName && typed.find(' ') == std::string_view::npos &&
         letters.size() > RosterEntry::kMaxName &&
         letters.substr(0, RosterEntry::kMaxName) == PlainLetters(typed);
}

bool IsPlayerFileName(std::string_view file) {
  const std::size_t dot = file.find('.');
  if (dot == std::string_view::npos || dot == 0 || dot > 8 || file.substr(dot) != ".DAT") return false;
  return std::all_of(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(dot),
                     [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; });
}

namespace {
std::string FileStem(std::string_view name) {
  std::string stem = PlainLetters(name).substr(0, 8);
  std::replace(stem.begin(), stem.end(), ' ', '_');
  return stem;
}
}  // namespace

bool IsFileMadeFromName(std::string_view file, std::string_view name) {
  if (!IsPlayerFileName(file)) return false;
  const std::string stem = FileStem(name);
  std::string_view fileStem = file.substr(0, file.find('.'));
  if (fileStem == stem) return true;
  std::size_t digits = 0;
  while (digits < fileStem.size() && fileStem[fileStem.size() - 1 - digits] >= '0' &&
         fileStem[fileStem.size() - 1 - digits] <= '9')
    ++digits;
  fileStem.remove_suffix(digits);
  return digits > 0 && !fileStem.empty() && std::string_view(stem).starts_with(fileStem);
}

RosterNames RosterReadResult::Names() const {
  RosterNames names;
  names.counted = countLineGood ? counted : -1;
  names.countDamaged = CountDamaged();
  names.listed = listed;
  names.cutShort = shorterThanCount && !lastLineEnded;
  names.kept = static_cast<int>(entries.size());
  // What stays as the teacher wrote it was neither corrected nor left out.
  names.corrected = keptAsWritten ? 0 : repairedEntries;
  if (!keptAsWritten) names.correctedNames = repairedNames;
  // The lines above the teacher's heading or first child are her list's title and notes: kept, not told
  // (with neither under them, they are lines that could not be read).
  const bool table = !form.layout.header.empty() || !entries.empty();
  const std::size_t title =
      std::min<std::size_t>(form.layout.fileColumn || !table ? 0 : form.layout.keptFirst, unreadNames.size());
  names.unread.assign(unreadNames.begin() + static_cast<std::ptrdiff_t>(title), unreadNames.end());
  names.spelled = spelled;
  return names;
}

std::string ShownName(const RosterEntry& entry) {
  return entry.listedName.empty() ? entry.name : plat::utf8_to_box_text(entry.listedName);
}

namespace {

bool IsBlankLine(std::string_view line) {
  return std::all_of(line.begin(), line.end(), IsScanSpace);
}

// The separator of a spreadsheet's export: of comma, semicolon and tab, the one that parts most rows into two
// cells or more that hold something, outside quotes (a comma where they tie; a tab beside a number, as an
// editor leaves it, parts nothing).
char FindSeparator(const std::vector<std::string>& lines) {
  constexpr char kSeparators[] = {',', ';', '\t'};
  int most = 0;
  char found = ',';
  for (const char separator : kSeparators) {
    int rows = 0;
    for (const std::string& line : lines)
      if (std::ranges::count_if(SplitListedRow(line, separator),
                                [](const ListedCell& cell) { return !IsBlankLine(cell.text); }) > 1)
        ++rows;
    if (rows > most) {
      most = rows;
      found = separator;
    }
  }
  return found;
}

std::optional<char> SeparatorLine(std::string_view line) {
  if (line.size() != 5 || !line.starts_with("sep=")) return std::nullopt;
  if (line[4] != ',' && line[4] != ';' && line[4] != '\t') return std::nullopt;
  return line[4];
}

// Whether the cells after the names are the program's file names and levels: a row names a file of ours, or
// every row with more than a name has a file cell that is empty and a level cell that is empty or a number.
bool HasFileColumn(const std::vector<std::string_view>& rows, char separator) {
  std::vector<std::vector<ListedCell>> split;
  for (const std::string_view row : rows) split.push_back(SplitListedRow(row, separator));
  const auto cell = [](const std::vector<ListedCell>& cells, std::size_t i) {
    return i < cells.size() ? std::string(TrimBlanks(cells[i].text)) : std::string();
  };
  if (std::ranges::any_of(split, [&cell](const auto& cells) { return IsPlayerFileName(cell(cells, 1)); }))
    return true;
  bool programRows = false;
  for (const std::vector<ListedCell>& cells : split) {
    if (cells.size() < 2) continue;
    std::int16_t level = 0;
    const std::string levelText = cell(cells, 2);
    if (!cell(cells, 1).empty() || (!levelText.empty() && !ParseRosterNumber(levelText, level))) return false;
    programRows = true;
  }
  return programRows;
}

}  // namespace

RosterReadResult ParseRosterText(std::span<const std::uint8_t> bytes) {
  RosterReadResult result;
  const plat::HandWrittenText text =
      plat::read_hand_written_text({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, true);
  result.form.text = text.form;
  result.notText = text.not_text;
  // Names are kept in the code page: a list of plain letters stays in it.
  if (text.plain_ascii) result.form.text.encoding = plat::TextEncoding::kCp1252;
  RosterLayout& layout = result.form.layout;
  std::vector<bool> repaired;
  const auto keepUnread = [&result](std::string_view raw) {
    result.unreadLines.emplace_back(raw);
    result.unreadNames.push_back(LineName(raw));
  };
  std::size_t at = 0;
  // Blank lines before the first name, as a spreadsheet leaves them, name nobody.
  while (at < text.lines.size() && IsBlankLine(text.lines[at])) ++at;
  // A first line "sep=;" names the separator, as spreadsheets read and write it; else the rows tell it.
  if (const std::optional<char> named =
          at < text.lines.size() ? SeparatorLine(text.lines[at]) : std::nullopt) {
    layout.separator = *named;
    layout.separatorLine = true;
    ++at;
  } else {
    layout.separator = FindSeparator(text.lines);
  }
  std::int16_t count = 0;
  // A list begins with its count, a number (in a spreadsheet, with empty cells after it); one that begins
  // otherwise (names one a line, a heading row) has none, and its first line is read as any other.
  if (at < text.lines.size()) {
    const std::vector<ListedCell> cells = SplitListedRow(text.lines[at], layout.separator);
    const bool emptyAfter = std::all_of(cells.begin() + 1, cells.end(), [](const ListedCell& cell) {
      return IsBlankLine(cell.text) && !cell.quoted;
    });
    if (IsNumberLine(cells[0].text) && emptyAfter) {
      result.countLine = true;
      result.countLineGood = ParseRosterNumber(cells[0].text, count) && count >= 0;
      // A count line that cannot be read costs no names: the lines after it are read as those past a count
      // of none are.
      if (result.countLineGood)
        result.counted = count;
      else
        count = 0;
      layout.countCells = text.lines[at].substr(cells[0].end);
      ++at;
    }
  }
  // A row of empty cells (",,", a spreadsheet's empty row) names nobody, as a blank line does.
  std::vector<std::string_view> rows;
  for (std::size_t i = at; i < text.lines.size(); ++i)
    if (!IsBlankRow(text.lines[i], layout.separator)) rows.push_back(text.lines[i]);
  // A heading row (STT,Họ và tên; Nr.;Name) is the spreadsheet's, no child's: it is written back first. In a
  // spreadsheet's export (no count line) it is the first row of the table, unlike the rows under it in the
  // teacher's own columns (one child's row is enough to tell); where the cells cannot tell (and over the
  // program's rows, whose cells it writes itself), its words say so. Lines above it (a title, a note) are
  // kept as they stand; a row above it read as a child in its columns leaves the list without one.
  constexpr std::size_t kMostLinesBeforeAHeading = 8;
  std::size_t headerAt = 0;
  const bool programsRows = result.countLine || HasFileColumn(rows, layout.separator);
  for (std::size_t first = 0; first < rows.size() && first <= kMostLinesBeforeAHeading; ++first) {
    std::vector<std::string_view> others = rows;
    others.erase(others.begin() + static_cast<std::ptrdiff_t>(first));
    const bool teachersColumns = !result.countLine && !HasFileColumn(others, layout.separator);
    if ((teachersColumns && IsHeadingByItsCells(rows, first, layout.separator)) ||
        IsHeadingRowByItsWords(SplitListedRow(rows[first], layout.separator))) {
      // No child's row stands above it, read in the columns it heads or in those the rows under it fill
      // with names.
      RowForm headed{layout.separator, false};
      const std::vector<std::string_view> below(rows.begin() + static_cast<std::ptrdiff_t>(first) + 1,
                                                rows.end());
      FindNameColumns(below.empty() ? others : below, rows[first], headed);
      // (Judged without the rows of a name alone after the others, as new children's rows are added, so
      // that the list reads the same once they are.)
      std::vector<std::string_view> table = below;
      const auto nameAlone = [&layout](std::string_view row) {
        std::vector<ListedCell> cells = SplitListedRow(row, layout.separator);
        std::erase_if(cells, [](const ListedCell& cell) { return IsBlankLine(cell.text); });
        return cells.size() == 1 && ReadListedRow(ListedCellText(cells[0].text, layout.separator),
                                                  RowForm{layout.separator, false});
      };
      while (!table.empty() && nameAlone(table.back())) table.pop_back();
      RowForm unheaded{layout.separator, false};
      FindNameColumns(table, {}, unheaded);
      if (std::any_of(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(first),
                      [&](std::string_view row) {
                        return ReadListedRow(row, headed).has_value() ||
                               (!table.empty() && ReadListedRow(row, unheaded).has_value());
                      }))
        break;
      layout.header = rows[first];
      headerAt = first;
      rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(first));
      break;
    }
    // The program's rows begin at their first row; a teacher's table may stand under a title of one cell
    // that holds a number (her class, the school year).
    const std::vector<ListedCell> cells = SplitListedRow(rows[first], layout.separator);
    const bool titleLike =
        std::ranges::count_if(cells, [](const ListedCell& cell) { return !IsBlankLine(cell.text); }) == 1 &&
        plat::text::holds_digit(rows[first]);
    if (programsRows || !titleLike) {
      RowForm asTheTeachers{layout.separator, false};
      FindNameColumns(others, {}, asTheTeachers);
      if (ReadListedRow(rows[first], asTheTeachers) ||
          ReadListedRow(rows[first], RowForm{layout.separator, true}))
        break;
    }
  }
  // Without a heading, a title or a note above the children's rows is none of them: kept as it stands.
  std::vector<std::string_view> titles;
  if (layout.header.empty() && !programsRows) {
    while (titles.size() < rows.size() && titles.size() <= kMostLinesBeforeAHeading &&
           IsTitleAboveRows(rows, titles.size(), layout.separator))
      titles.push_back(rows[titles.size()]);
  }
  // A heading again further down (two lists put together) is a line like one that cannot be read: kept, and
  // told.
  const std::vector<std::string_view> inFileOrder = rows;
  rows.erase(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(titles.size()));
  std::vector<std::string_view> headings = titles;
  std::erase_if(rows, [&](std::string_view row) {
    const bool again = (!layout.header.empty() && row == layout.header) ||
                       IsHeadingRowByItsWords(SplitListedRow(row, layout.separator));
    if (again) headings.push_back(row);
    return again;
  });
  // A list with no rows at all (an empty file) is begun in the program's own form; one with her heading
  // alone, in her columns. Rows of a name and more cells after a count line are the program's; names alone
  // after a number ("3", then a name a line) are the teacher's.
  const bool cellsAfterACount =
      result.countLine && layout.header.empty() && std::ranges::any_of(rows, [&layout](std::string_view row) {
        const std::vector<ListedCell> cells = SplitListedRow(row, layout.separator);
        return cells.size() > 1 && !TrimBlanks(cells[0].text).empty();
      });
  // (Judged with the title lines, as the rows were judged in finding them.)
  std::vector<std::string_view> titled = titles;
  titled.insert(titled.end(), rows.begin(), rows.end());
  layout.fileColumn = (titled.empty() && layout.header.empty()) || HasFileColumn(titled, layout.separator) ||
                      cellsAfterACount;
  // A list of the teacher's own columns gets no count line it did not have.
  layout.countLine = result.countLine || (layout.fileColumn && layout.header.empty());
  // The program's own form: its count line, then its rows (or nothing at all yet). Any other list is the
  // teacher's, kept as she wrote it.
  layout.ownForm = layout.fileColumn && layout.header.empty() && (result.countLine || rows.empty());
  result.keptAsWritten = !layout.ownForm && !EndsInsideACharacter(bytes, result.form.text);
  RowForm rowForm{layout.separator, layout.fileColumn};
  if (!layout.fileColumn) FindNameColumns(rows, layout.header, rowForm);
  layout.nameColumn = rowForm.nameColumn;
  layout.nameColumns = rowForm.nameColumns;
  // Every line is read, whatever the count says: a name added by hand after the counted ones is a name all
  // the same (the count is written right with the list).
  // In the teacher's own columns, the lines that cannot be read before her heading (or first child) stay
  // before it.
  const auto keepUnreadInPlace = [&](std::string_view line, std::size_t at) {
    keepUnread(line);
    if (!layout.fileColumn && result.entries.empty() && (layout.header.empty() || at < headerAt))
      ++layout.keptFirst;
  };
  for (std::size_t at = 0; at < inFileOrder.size(); ++at) {
    const std::string_view line = inFileOrder[at];
    if (std::ranges::any_of(headings,
                            [line](std::string_view heading) { return heading.data() == line.data(); })) {
      keepUnreadInPlace(line, at);
      continue;
    }
    ++result.listed;
    if (result.entries.size() == static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max())) {
      // The count line cannot say more names than this: the rest could not be written back.
      ++result.damagedLines;
    } else if (std::optional<ListedRow> row = ReadListedRow(line, rowForm)) {
      repaired.push_back(row->corrected);
      result.entries.push_back(std::move(row->entry));
    } else {
      keepUnreadInPlace(line, at);
    }
  }
  result.shorterThanCount = result.listed < count;
  // The bytes after the last line end, but for the zero bytes of a wide character's other half.
  std::size_t last = bytes.size();
  while (last > 0 && bytes[last - 1] == 0) --last;
  result.lastLineEnded = last == 0 || bytes[last - 1] == '\n' || bytes[last - 1] == '\r';
  // Every row the teacher wrote is a child's, rows alike too: which file is whose is decided by the rows
  // together (row_files.h).
  std::vector<RosterEntry> kept;
  int corrected = 0;
  for (std::size_t i = 0; i < result.entries.size(); ++i) {
    RosterEntry& entry = result.entries[i];
    if (repaired[i]) {
      ++corrected;
      result.repairedNames.push_back(ShownName(entry));
    }
    if (HoldsOtherLetters(entry.listedName)) result.spelled.push_back({ShownName(entry), entry.name});
    kept.push_back(std::move(entry));
  }
  result.entries = std::move(kept);
  result.repairedEntries = corrected;
  return result;
}

std::string FormatRosterText(const std::vector<RosterEntry>& entries,
                             const std::vector<std::string>& keptLines, const RosterForm& form) {
  const RosterLayout& layout = form.layout;
  const std::size_t count = std::min<std::size_t>(entries.size(), std::numeric_limits<std::int16_t>::max());
  const std::string separator(1, layout.separator);
  std::vector<std::string> lines;
  lines.reserve(count + 2 + keptLines.size());
  // A list without its count line whose first line would read as one (a line kept as written, "19") gets
  // one, so that it reads back as it was.
  const auto readsAsACount = [&layout](std::string_view line) {
    const std::vector<ListedCell> cells = SplitListedRow(line, layout.separator);
    return IsNumberLine(cells[0].text) &&
           std::all_of(cells.begin() + 1, cells.end(),
                       [](const ListedCell& cell) { return IsBlankLine(cell.text) && !cell.quoted; });
  };
  // Lines kept before the teacher's rows stay there, unless the first would read as a count line: then they
  // go after the rows, as the program's own list keeps them.
  std::size_t before = std::min(layout.keptFirst, keptLines.size());
  if (before > 0 && !layout.countLine && readsAsACount(keptLines.front())) before = 0;
  const std::string_view first = before > 0               ? std::string_view(keptLines.front())
                                 : !layout.header.empty() ? std::string_view(layout.header)
                                 : count > 0              ? std::string_view()
                                 : keptLines.empty()      ? std::string_view()
                                                          : std::string_view(keptLines.front());
  const bool readsAsACountLine = readsAsACount(first);
  if (layout.countLine || readsAsACountLine) lines.push_back(std::to_string(count) + layout.countCells);
  lines.insert(lines.end(), keptLines.begin(), keptLines.begin() + static_cast<std::ptrdiff_t>(before));
  if (!layout.header.empty()) lines.push_back(layout.header);
  for (std::size_t i = 0; i < count; ++i) {
    const RosterEntry& entry = entries[i];
    const std::string name = entry.listedName.empty() ? plat::cp1252_to_utf8(entry.name) : entry.listedName;
    std::string line = ListedCellText(name, layout.separator);
    if (layout.fileColumn)
      line += separator + (entry.listedFile.empty() ? entry.file : entry.listedFile) + separator +
              std::to_string(static_cast<int>(entry.level));
    lines.push_back(line + entry.rest);
  }
  lines.insert(lines.end(), keptLines.begin() + static_cast<std::ptrdiff_t>(before), keptLines.end());
  // A list whose rows no longer tell its separator (rows left out, lines kept as written that hold another)
  // names it on a line of its own.
  if (layout.separatorLine || FindSeparator(lines) != layout.separator)
    lines.insert(lines.begin(), std::string("sep=") + layout.separator);
  // A kept line may have come from another file, with a letter the list's code page has not.
  std::string text = plat::write_hand_written_text_keeping_letters(lines, form.text);
  // A list without its count line whose first bytes would read otherwise (a name or a kept line beginning
  // with what reads as a byte order mark) begins with a blank line, which names nobody.
  if (!lines.empty() && plat::read_hand_written_text(text, true).lines != lines) {
    lines.insert(lines.begin(), std::string());
    text = plat::write_hand_written_text_keeping_letters(lines, form.text);
  }
  // UTF-16 or UTF-32 without its mark is known by its zero bytes; a list whose first letters would read in
  // the other byte order (no count line before them) is written with its mark.
  if (!form.text.without_mark || plat::read_hand_written_text(text, true).form == form.text) return text;
  plat::TextForm marked = form.text;
  marked.without_mark = false;
  return plat::write_hand_written_text_keeping_letters(lines, marked);
}

bool EndsInsideACharacter(std::span<const std::uint8_t> read, const plat::TextForm& form) {
  std::size_t width = 1;
  std::size_t mark = 0;
  switch (form.encoding) {
    case plat::TextEncoding::kUtf16Le:
    case plat::TextEncoding::kUtf16Be:
      width = 2;
      mark = 2;
      break;
    case plat::TextEncoding::kUtf32Le:
    case plat::TextEncoding::kUtf32Be:
      width = 4;
      mark = 4;
      break;
    default:
      return false;
  }
  if (form.without_mark) mark = 0;
  return read.size() < mark || (read.size() - mark) % width != 0;
}

std::string WriteBackRosterText(std::span<const std::uint8_t> read, const std::vector<RosterEntry>& entries,
                                const std::vector<std::string>& keptLines, const RosterForm& form) {
  const RosterLayout& layout = form.layout;
  // A list cut inside a character (UTF-16 or UTF-32 of an odd length, a save cut short) cannot be added to:
  // it is written whole, every line of it kept.
  if (layout.ownForm || EndsInsideACharacter(read, form.text))
    return FormatRosterText(entries, keptLines, form);
  std::string text(reinterpret_cast<const char*>(read.data()), read.size());
  const std::string separator(1, layout.separator);
  std::vector<std::string> added;
  for (const RosterEntry& entry : entries) {
    if (!entry.listedLine.empty()) continue;
    const std::string name = entry.listedName.empty() ? plat::cp1252_to_utf8(entry.name) : entry.listedName;
    std::string line;
    if (layout.fileColumn) {
      line = ListedCellText(name, layout.separator) + separator + entry.file + separator +
             std::to_string(static_cast<int>(entry.level));
    } else {
      for (std::size_t i = 0; i < layout.nameColumn; ++i) line += separator;
      line += ListedCellText(name, layout.separator);
    }
    added.push_back(std::move(line));
  }
  // Zero bytes at its end (a pulled stick) are no text: the new rows follow its last line.
  if (!plat::is_wide(form.text.encoding))
    while (!text.empty() && text.back() == '\0') text.pop_back();
  // Lines kept from elsewhere (another computer's list) that the list does not hold yet go after them.
  const std::vector<std::string> held = plat::read_hand_written_text(text, true).lines;
  for (const std::string& line : keptLines)
    if (std::ranges::find(held, line) == held.end()) added.push_back(line);
  if (added.empty()) return text;
  // In the list's own encoding and line ends, after its last line's end; without a byte order mark, which
  // only the file's first bytes hold.
  plat::TextForm appended = form.text;
  appended.byte_order_mark = false;
  appended.without_mark = true;
  const auto ending = [&appended](plat::LineEnd end) {
    plat::TextForm alone = appended;
    alone.line_end = end;
    return plat::write_hand_written_text({std::string()}, alone).value_or(std::string());
  };
  const std::string lf = ending(plat::LineEnd::kLf);
  const std::string cr = ending(plat::LineEnd::kCr);
  // A last line without its end gets the list's own.
  if (!held.empty() && !text.ends_with(lf) && !text.ends_with(cr)) text += ending(appended.line_end);
  for (const std::string& line : added) {
    std::optional<std::string> bytes = plat::write_hand_written_text({line}, appended);
    // A letter the list's code page has not: the name spelled in plain letters, which every code page has.
    if (!bytes) {
      std::string spelled = plat::text::spelled_in_ascii(line);
      std::erase_if(spelled, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
      bytes = plat::write_hand_written_text({spelled}, appended);
    }
    if (bytes) text += *bytes;
  }
  return text;
}

void SortRoster(std::vector<RosterEntry>& entries) {
  std::stable_sort(entries.begin(), entries.end(),
                   [](const RosterEntry& a, const RosterEntry& b) { return a.name < b.name; });
}

namespace {
// The name MakePlayerFileName tries after `candidate` when that is taken, the b-th time.
std::string NextPlayerFileName(const std::string& candidate, int b) {
  const std::string digits = std::to_string(b);
  const std::size_t limit = 8 - std::min<std::size_t>(digits.size(), 7);
  std::size_t copy = 0;
  do {
    ++copy;
  } while (copy < limit && copy < candidate.size() && candidate[copy] != '.');
  return candidate.substr(0, copy) + digits + ".DAT";
}
}  // namespace

std::string MakePlayerFileName(std::string_view name, const std::function<bool(const std::string&)>& taken) {
  const std::string stem = FileStem(name);
  if (stem.empty()) return {};
  std::string candidate = stem + ".DAT";
  // Numbers as the 16-bit counter allows; past them no name is free.
  for (int b = 1; taken(candidate); ++b) {
    if (b > std::numeric_limits<std::int16_t>::max()) return {};
    candidate = NextPlayerFileName(candidate, b);
  }
  return candidate;
}

std::string MakeRosterCopyName(const std::function<bool(const std::string&)>& taken) {
  constexpr int kMostCopies = 9999;
  for (int n = 0; n <= kMostCopies; ++n) {
    const std::string name = "roster" + (n == 0 ? std::string() : std::to_string(n)) + ".bak";
    if (!taken(name)) return name;
  }
  return {};
}

bool IsRosterFileName(std::string_view name) {
  if (name == "roster.txt") return true;
  if (!name.starts_with("roster") || !name.ends_with(".bak")) return false;
  const std::string_view digits = name.substr(6, name.size() - 10);
  return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}
