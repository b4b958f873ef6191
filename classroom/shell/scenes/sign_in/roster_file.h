// The roster of known players ("roster.txt" in the save folder): a count line, then one "name,file,level"
// line per player; lines past the count are names too, and so are the lines after a count line that cannot be
// read, and that line itself when it is a name's (the count line left out). It is a person's data: it is read
// line by line so that a damaged line costs that line only, file names from it are accepted only in the form
// this program makes (so they never leave the save folder), blanks after a name or around a file name are
// not part of them, and it is written whole to a temporary file and renamed into place.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct RosterEntry {
  static constexpr std::size_t kMaxName = 12;
  static constexpr std::size_t kMaxFile = 63;
  std::string name;  // upper case, as typed
  // The progress file in the save folder; empty when the roster named none we accept (one is made when the
  // player signs in).
  std::string file;
  std::uint8_t level = 0;  // 0..2
};

// How many names a class list gave, as the teacher is told it.
struct RosterNames {
  int counted = -1;   // the number its first line gives; -1 when it does not begin with one
  int listed = 0;     // the lines after it that are not blank (more than counted: names added by hand)
  int kept = 0;       // names read and kept
  int corrected = 0;  // of those, names kept with their level, file name or letters put right
};

struct RosterReadResult {
  std::vector<RosterEntry> entries;  // in file order
  bool countLineGood = false;
  std::int16_t counted = 0;  // the count line's number, when it is good
  int listed = 0;            // lines read after the count line, but for blank ones past the counted
  int damagedLines = 0;      // lines refused: fields missing or too long, control bytes, no level number,
                             // or more names than a count line can say
  int repairedEntries = 0;   // entries kept with a level or file name put right
  bool shorterThanCount = false;
  // Anything less than a whole, sound file: the old file is kept aside before it is rewritten.
  bool Damaged() const {
    return !countLineGood || damagedLines > 0 || repairedEntries > 0 || shorterThanCount;
  }
  RosterNames Names() const {
    return {countLineGood ? counted : -1, listed, static_cast<int>(entries.size()), repairedEntries};
  }
};

constexpr std::size_t kMaxRosterFileSize = 1 << 20;
constexpr std::size_t kMaxRosterNumberLine = 119;

RosterReadResult ParseRosterText(std::span<const std::uint8_t> text);
std::string FormatRosterText(const std::vector<RosterEntry>& entries);
// The rows after the first that name the same child, taken out of `entries` in file order (an older build
// kept a name typed with a blank after it as a second child of the same name).
std::vector<RosterEntry> TakeRepeatedNames(std::vector<RosterEntry>& entries);
// Ascending by name in unsigned byte order, a prefix first; equal names keep their order.
void SortRoster(std::vector<RosterEntry>& entries);

// The name without the blanks after it: they are not part of a name.
std::string_view WithoutTrailingBlanks(std::string_view name);
// A name character at position `at` of the name: ASCII letters and digits, and the blank except first.
bool IsNameCharacter(std::uint16_t code, int at);
// Names of the form MakePlayerFileName makes: 1 to 8 of A-Z, 0-9 and '_', then ".DAT".
bool IsPlayerFileName(std::string_view file);
// The progress file name for a name: its first 8 characters (blanks as '_') and ".DAT", with digits worked in
// while `taken` says the candidate is in use. Empty when no free name is found.
std::string MakePlayerFileName(std::string_view name, const std::function<bool(const std::string&)>& taken);
