#include "classroom/shell/scenes/sign_in/roster_file.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <unordered_set>

namespace {

// The next line of the text, without its LF and a CR before it; a last line without its LF is a whole line.
bool NextLine(std::span<const std::uint8_t> text, std::size_t& at, std::string_view& line) {
  if (at >= text.size()) return false;
  const auto* begin = reinterpret_cast<const char*>(text.data()) + at;
  std::size_t length = 0;
  while (at + length < text.size() && text[at + length] != '\n') ++length;
  at += length + (at + length < text.size() ? 1 : 0);
  if (length > 0 && begin[length - 1] == '\r') --length;
  line = {begin, length};
  return true;
}

// The white space the roster's scanning format skips around a number.
bool IsScanSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A signed 16-bit decimal number, with white space before or after it as the format's writers may leave,
// and nothing else.
bool ParseShort(std::string_view text, std::int16_t& out) {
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

bool IsNameText(std::string_view name) {
  if (name.empty() || name.size() > RosterEntry::kMaxName) return false;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (!IsNameCharacter(static_cast<unsigned char>(name[i]), static_cast<int>(i))) return false;
  return true;
}

// The field without the blanks a hand-edited list may leave around it.
std::string_view TrimBlanks(std::string_view field) {
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  return WithoutTrailingBlanks(field);
}

bool HasControlBytes(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 32; });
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

bool IsPlayerFileName(std::string_view file) {
  const std::size_t dot = file.find('.');
  if (dot == std::string_view::npos || dot == 0 || dot > 8 || file.substr(dot) != ".DAT") return false;
  return std::all_of(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(dot),
                     [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; });
}

RosterReadResult ParseRosterText(std::span<const std::uint8_t> text) {
  RosterReadResult result;
  // One "name,file,level" line, kept when it can be read (put right where it must be): false for a damaged
  // one. A field never reaches past its line.
  const auto readEntry = [&result](std::string_view line) {
    const std::size_t first = line.find(',');
    const std::size_t second = first == std::string_view::npos ? first : line.find(',', first + 1);
    if (second == std::string_view::npos) return false;
    // Blanks after a name are not part of it, nor blanks around a file name (a list edited by hand may put
    // them after its commas); a blank before a name is still not a name's.
    const std::string_view name = WithoutTrailingBlanks(line.substr(0, first));
    const std::string_view file = TrimBlanks(line.substr(first + 1, second - first - 1));
    // The level is scanned as a number, white space before it and all; the names take no control bytes.
    const std::string_view levelText = line.substr(second + 1);
    if (HasControlBytes(name) || HasControlBytes(file)) return false;
    std::int16_t level = 0;
    if (!IsNameText(name) || file.size() > RosterEntry::kMaxFile || !ParseShort(levelText, level))
      return false;
    RosterEntry entry;
    entry.name.assign(name);
    std::transform(entry.name.begin(), entry.name.end(), entry.name.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    bool repaired = entry.name != name;
    if (IsPlayerFileName(file)) {
      entry.file.assign(file);
    } else {
      repaired = true;  // a name of another form could lead outside the save folder: a new one is made
    }
    // Two children counted into one file would mix their work: the later one gets a new file.
    const bool fileTaken = std::any_of(result.entries.begin(), result.entries.end(),
                                       [&entry](const RosterEntry& kept) { return kept.file == entry.file; });
    if (!entry.file.empty() && fileTaken) {
      entry.file.clear();
      repaired = true;
    }
    const auto low = static_cast<std::uint8_t>(level & 0xFF);
    if (level >= 0 && low <= 2 && level == low) {
      entry.level = low;
    } else {
      repaired = true;
    }
    if (repaired) ++result.repairedEntries;
    result.entries.push_back(std::move(entry));
    return true;
  };
  std::size_t at = 0;
  std::string_view line;
  std::int16_t count = 0;
  if (!NextLine(text, at, line)) return result;
  // A count line that cannot be read costs no names: the lines after it are read as those past a count of
  // none are. A list that lost its count line begins with a name's line, which is a name all the same.
  result.countLineGood = ParseShort(line, count) && count >= 0;
  if (result.countLineGood) {
    result.counted = count;
  } else {
    count = 0;
    if (readEntry(line)) ++result.listed;
  }
  // Every line is read, whatever the count says: a name added by hand after the counted ones is a name all
  // the same (the count is written right with the list).
  for (int i = 0; NextLine(text, at, line); ++i) {
    const bool counted = i < count;
    // A blank line past the counted ones names nobody.
    if (!counted && std::all_of(line.begin(), line.end(), IsScanSpace)) continue;
    ++result.listed;
    // The count line cannot say more names than this: the rest could not be written back.
    if (result.entries.size() == static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max()) ||
        !readEntry(line))
      ++result.damagedLines;
  }
  result.shorterThanCount = result.listed < count;
  return result;
}

std::string FormatRosterText(const std::vector<RosterEntry>& entries) {
  const std::size_t count = std::min<std::size_t>(entries.size(), std::numeric_limits<std::int16_t>::max());
  std::string text = std::to_string(count) + "\n";
  for (std::size_t i = 0; i < count; ++i) {
    const RosterEntry& entry = entries[i];
    text += entry.name + "," + entry.file + "," + std::to_string(static_cast<int>(entry.level)) + "\n";
  }
  return text;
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
  std::string stem(name.substr(0, std::min<std::size_t>(name.size(), 8)));
  std::replace(stem.begin(), stem.end(), ' ', '_');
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
