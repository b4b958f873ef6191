#include "classroom/shell/scenes/sign_in/listed_row.h"

#include <algorithm>
#include <limits>
#include <string>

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

// The field from `from` (a comma's place, or npos for none) to the next comma.
std::string_view FieldAfter(std::string_view line, std::size_t comma) {
  if (comma == std::string_view::npos) return {};
  const std::size_t next = line.find(',', comma + 1);
  return line.substr(comma + 1, next == std::string_view::npos ? next : next - comma - 1);
}

std::size_t NextComma(std::string_view line, std::size_t comma) {
  return comma == std::string_view::npos ? comma : line.find(',', comma + 1);
}

// A letter of a script other than the Latin one (Greek, Cyrillic, Hebrew, Arabic, the Indian scripts,
// Chinese, Japanese, Korean, ...): none of the punctuation, symbols, private use or specials around them.
bool IsOtherScriptLetter(char32_t code) {
  if (code < 0x0370 || code > 0x2FFFF) return false;
  if (code >= 0x2000 && code <= 0x2BFF) return false;  // punctuation, symbols, arrows, shapes
  if (code >= 0x3000 && code <= 0x303F) return false;  // the ideographs' punctuation
  if (code >= 0xD800 && code <= 0xF8FF) return false;  // surrogates, private use
  if (code >= 0xFE00 && code <= 0xFE6F) return false;  // variation selectors, small forms
  if (code >= 0xFF00 && code <= 0xFF20) return false;  // full-width punctuation
  return code < 0xFFF0;
}

bool IsNameText(std::string_view name) {
  if (name.empty() || name.size() > RosterEntry::kMaxName) return false;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (!IsListedNameCharacter(static_cast<unsigned char>(name[i]), static_cast<int>(i))) return false;
  return true;
}

// How the program holds a listed name (UTF-8): in code page 1252, a Latin letter the code page lacks as its
// plain letter; a name in another script by the stem of its progress file (the letters a child types for it).
struct HeldName {
  std::string name;
  bool otherLetters = false;  // the list writes it in letters the program's names do not hold
};

std::optional<HeldName> HoldName(std::string_view listed, std::string_view file) {
  HeldName held;
  bool otherScript = false;
  for (std::size_t at = 0; at < listed.size();) {
    const std::optional<char32_t> code = plat::text_units::next_code_point(listed, at, false);
    if (!code) return std::nullopt;
    if (const auto byte = plat::cp1252_from_code_point(*code)) {
      held.name += static_cast<char>(*byte);
    } else if (const std::string_view plain = plat::plain_letters_of(*code); !plain.empty()) {
      held.name += plain;
      held.otherLetters = true;
    } else if (*code >= 0x0300 && *code <= 0x036F) {
      // An accent written after its letter (as some editors store É): the letter stands for both.
      held.otherLetters = true;
    } else if (IsOtherScriptLetter(*code)) {
      otherScript = true;
    } else {
      return std::nullopt;
    }
  }
  if (otherScript) {
    if (!IsPlayerFileName(file)) return std::nullopt;
    held.name = std::string(file.substr(0, file.find('.')));
    std::replace(held.name.begin(), held.name.end(), '_', ' ');
    held.otherLetters = true;
  }
  return held;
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

std::optional<ListedRow> ReadListedRow(std::string_view line) {
  const std::size_t first = line.find(',');
  const std::size_t second = NextComma(line, first);
  const std::size_t third = NextComma(line, second);
  const std::string_view listed = TrimBlanks(line.substr(0, first));
  const std::string_view file = TrimBlanks(FieldAfter(line, first));
  const std::string_view levelField = TrimBlanks(FieldAfter(line, second));
  if (file.size() > RosterEntry::kMaxFile ||
      std::ranges::any_of(file, [](char c) { return static_cast<unsigned char>(c) < 32; }))
    return std::nullopt;
  // An empty level, as a spreadsheet leaves an empty cell, is level 0, as a row without one is.
  std::int16_t level = 0;
  if (!levelField.empty() && !ParseRosterNumber(levelField, level)) return std::nullopt;
  const std::optional<HeldName> held = HoldName(listed, file);
  if (!held || !IsNameText(held->name)) return std::nullopt;
  ListedRow row;
  RosterEntry& entry = row.entry;
  entry.name = held->name;
  std::transform(entry.name.begin(), entry.name.end(), entry.name.begin(), UpperCaseLetter);
  if (held->otherLetters) {
    // The list keeps the name in its own letters, as the teacher wrote it.
    entry.listedName.assign(listed);
  } else {
    row.corrected = entry.name != held->name;
  }
  if (third != std::string_view::npos) entry.rest.assign(line.substr(third));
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
