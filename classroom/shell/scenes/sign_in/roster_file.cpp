#include "classroom/shell/scenes/sign_in/roster_file.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <unordered_set>

#include "classroom/shell/scenes/sign_in/listed_row.h"
#include "platform/files/hand_written_text.h"
#include "platform/files/text_units.h"
#include "platform/screen/code_page.h"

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

int FindTypedName(const std::vector<RosterEntry>& entries, std::string_view typed) {
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].name == typed) return static_cast<int>(i);
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (PlainLetters(entries[i].name) == typed) return static_cast<int>(i);
  // A letter typed on a keyboard that has it, for a child listed without it (ZOË typed, ZOE listed).
  const std::string plain = PlainLetters(typed);
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (PlainLetters(entries[i].name) == plain) return static_cast<int>(i);
  return -1;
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
  names.kept = static_cast<int>(entries.size());
  names.corrected = repairedEntries;
  names.correctedNames = repairedNames;
  names.unread = unreadNames;
  names.refiled = refiled;
  names.dropped = dropped;
  names.copied = copied;
  names.spelled = spelled;
  return names;
}

std::string ShownName(const RosterEntry& entry) {
  return entry.listedName.empty() ? entry.name : plat::utf8_to_box_text(entry.listedName);
}

namespace {

// The later rows that repeat an earlier row of the same child with the same file (a row copied twice, or
// a list put together from two that both held it) are one row: they are left out, and named.
void LeaveOutCopiedRows(RosterReadResult& result, std::vector<bool>& repaired) {
  std::map<std::string, std::size_t> firstRow;
  std::map<std::string, std::size_t> copiedAt;
  std::vector<RosterEntry> kept;
  std::vector<bool> keptRepaired;
  for (std::size_t i = 0; i < result.entries.size(); ++i) {
    RosterEntry& entry = result.entries[i];
    std::string file = entry.file;
    std::transform(file.begin(), file.end(), file.begin(), UpperCaseLetter);
    const std::string key = entry.name + '\n' + file;
    const auto [first, isFirst] = firstRow.emplace(key, kept.size());
    if (isFirst) {
      kept.push_back(std::move(entry));
      keptRepaired.push_back(repaired[i]);
      continue;
    }
    const RosterEntry& original = kept[first->second];
    // A level the copy gives otherwise is lost with it.
    if (original.level != entry.level) result.copiedDiffering = true;
    if (const auto told = copiedAt.find(key); told != copiedAt.end()) {
      ++result.copied[told->second].rows;
    } else {
      copiedAt.emplace(key, result.copied.size());
      result.copied.push_back({ShownName(original), original.file, 2});
    }
  }
  result.entries = std::move(kept);
  repaired = std::move(keptRepaired);
}

}  // namespace

RosterReadResult ParseRosterText(std::span<const std::uint8_t> bytes) {
  RosterReadResult result;
  const plat::HandWrittenText text =
      plat::read_hand_written_text({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  result.form = text.form;
  result.notText = text.not_text;
  // Names are kept in the code page: a list of plain letters stays in it.
  if (text.plain_ascii) result.form.encoding = plat::TextEncoding::kCp1252;
  std::vector<bool> repaired;
  const auto keepUnread = [&result](std::string_view raw) {
    result.unreadLines.emplace_back(raw);
    result.unreadNames.push_back(LineName(raw));
  };
  std::size_t at = 0;
  std::int16_t count = 0;
  // A list begins with its count, a number; one that begins otherwise (names one a line, a spreadsheet's
  // header row) has none, and its first line is read as any other.
  if (!text.lines.empty() && IsNumberLine(text.lines[0])) {
    result.countLine = true;
    result.countLineGood = ParseRosterNumber(text.lines[0], count) && count >= 0;
    // A count line that cannot be read costs no names: the lines after it are read as those past a count of
    // none are.
    if (result.countLineGood)
      result.counted = count;
    else
      count = 0;
    at = 1;
  }
  // Every line is read, whatever the count says: a name added by hand after the counted ones is a name all
  // the same (the count is written right with the list).
  for (; at < text.lines.size(); ++at) {
    const std::string_view line = text.lines[at];
    // A blank line names nobody, among the counted ones or past them.
    if (std::all_of(line.begin(), line.end(), IsScanSpace)) continue;
    ++result.listed;
    if (result.entries.size() == static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max())) {
      // The count line cannot say more names than this: the rest could not be written back.
      ++result.damagedLines;
    } else if (std::optional<ListedRow> row = ReadListedRow(line)) {
      repaired.push_back(row->corrected);
      result.entries.push_back(std::move(row->entry));
    } else {
      keepUnread(line);
    }
  }
  result.shorterThanCount = result.listed < count;
  LeaveOutCopiedRows(result, repaired);
  // Two rows naming one file would count two children's work as one: the file stays with the child whose
  // name it was made from (else the first), and each other child gets a file of their own at sign-in.
  std::map<std::string, std::vector<std::size_t>> byFile;
  for (std::size_t i = 0; i < result.entries.size(); ++i)
    if (!result.entries[i].file.empty()) byFile[result.entries[i].file].push_back(i);
  for (const auto& shared : byFile) {
    const std::string& file = shared.first;
    const std::vector<std::size_t>& rows = shared.second;
    if (rows.size() < 2) continue;
    const auto made = std::find_if(rows.begin(), rows.end(), [&](std::size_t row) {
      return IsFileMadeFromName(file, result.entries[row].name);
    });
    const std::size_t owner = made != rows.end() ? *made : rows.front();
    for (const std::size_t row : rows) {
      if (row == owner) continue;
      result.entries[row].file.clear();
      result.refiled.push_back(ShownName(result.entries[row]));
      repaired[row] = true;
    }
  }
  // A later row of a child already listed that names no file of its own holds no work of that child: it is
  // left out (and named), so that the list holds each child's rows with their files only.
  std::unordered_set<std::string> seen;
  std::vector<RosterEntry> kept;
  int corrected = 0;
  for (std::size_t i = 0; i < result.entries.size(); ++i) {
    RosterEntry& entry = result.entries[i];
    if (!seen.insert(entry.name).second && entry.file.empty()) {
      result.dropped.push_back(ShownName(entry));
      continue;
    }
    if (repaired[i]) {
      ++corrected;
      result.repairedNames.push_back(ShownName(entry));
    }
    if (!entry.listedName.empty()) result.spelled.push_back({ShownName(entry), entry.name});
    kept.push_back(std::move(entry));
  }
  result.entries = std::move(kept);
  result.repairedEntries = corrected;
  return result;
}

std::string FormatRosterText(const std::vector<RosterEntry>& entries,
                             const std::vector<std::string>& keptLines, const plat::TextForm& form) {
  const std::size_t count = std::min<std::size_t>(entries.size(), std::numeric_limits<std::int16_t>::max());
  std::vector<std::string> lines;
  lines.reserve(count + 1 + keptLines.size());
  lines.push_back(std::to_string(count));
  for (std::size_t i = 0; i < count; ++i) {
    const RosterEntry& entry = entries[i];
    const std::string name = entry.listedName.empty() ? plat::cp1252_to_utf8(entry.name) : entry.listedName;
    lines.push_back(name + "," + entry.file + "," + std::to_string(static_cast<int>(entry.level)) +
                    entry.rest);
  }
  lines.insert(lines.end(), keptLines.begin(), keptLines.end());
  // A kept line may have come from another file, with a letter the list's code page has not.
  return plat::write_hand_written_text_keeping_letters(lines, form);
}

std::vector<RosterEntry> TakeRepeatedNames(std::vector<RosterEntry>& entries) {
  std::vector<RosterEntry> kept;
  std::vector<RosterEntry> repeated;
  std::unordered_set<std::string> names;
  for (RosterEntry& entry : entries) {
    const bool first = names.insert(entry.name).second;
    (first ? kept : repeated).push_back(std::move(entry));
  }
  entries = std::move(kept);
  return repeated;
}

void SortRoster(std::vector<RosterEntry>& entries) {
  std::stable_sort(entries.begin(), entries.end(),
                   [](const RosterEntry& a, const RosterEntry& b) { return a.name < b.name; });
}

std::string MakePlayerFileName(std::string_view name, const std::function<bool(const std::string&)>& taken) {
  const std::string stem = FileStem(name);
  if (stem.empty()) return {};
  std::string candidate = stem + ".DAT";
  // Numbers as the 16-bit counter allows; past them no name is free.
  for (int b = 1; taken(candidate); ++b) {
    if (b > std::numeric_limits<std::int16_t>::max()) return {};
    const std::string digits = std::to_string(b);
    const std::size_t limit = 8 - std::min<std::size_t>(digits.size(), 7);
    std::size_t copy = 0;
    do {
      ++copy;
    } while (copy < limit && copy < candidate.size() && candidate[copy] != '.');
    candidate = candidate.substr(0, copy) + digits + ".DAT";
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
