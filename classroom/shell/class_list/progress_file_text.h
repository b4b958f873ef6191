// A progress file's text: its version line, 18 lines of counters (six activity groups, three levels; right
// and wrong answers, medals and solved problems), then the name of the child whose file it is and the kept
// rounds its counters hold. The class list finds each child's file by the name it gives (child_files.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The first line of every progress file.
inline constexpr const char* kProgressVersionLine = "Tamsel Lernwick v1.0";
bool IsProgressVersionLine(const char* text);

constexpr int kProgressGroups = 6;
constexpr int kProgressLevels = 3;
constexpr int kProgressCounters = 4;
using ProgressCounters =
    std::array<std::array<std::array<std::int16_t, kProgressCounters>, kProgressLevels>, kProgressGroups>;

// What reading a progress file's text found.
enum class ProgressReadResult {
  kComplete,      // the version line and all 18 counter lines
  kOtherVersion,  // a first line that is not ours: nothing taken
  kDamaged,       // a line without four numbers (cells before it kept)
  kShort,         // the file ended early (cells before it kept)
};

// Parses the text of a progress file into `counters` (zeroed first). Line ends may be LF or CR LF.
// `cellsRead`, when given, is how many counter lines were taken.
ProgressReadResult ParseProgressText(std::span<const std::uint8_t> text, ProgressCounters& counters,
                                     int* cellsRead = nullptr);
// The file's text for these counters, and, when given, the name of the child whose file it is (UTF-8) on a
// line after them, which readers of the counters never reach: a class list that names no files finds each
// child's file by it. `rounds`, when given: the names of the kept rounds the counters hold (kept_progress.h),
// on a last line of their own, the last kMaxProgressRounds of them.
// `row`, when given: the class list's row the child was, as remembered_row.h writes it, on a line after her
// name.
std::string FormatProgressText(const ProgressCounters& counters, std::string_view player = {},
                               std::span<const std::string> rounds = {}, std::string_view row = {});
// The row of the class list a progress file's text remembers its child by (as remembered_row.h writes it);
// nullopt when it remembers none (a file written before rows were remembered).
std::optional<std::string> ProgressFileRow(std::span<const std::uint8_t> text);
// The names of the kept rounds a progress file's text says its counters hold, oldest first: each 16
// hexadecimal digits in lower case; what is not such a name is passed over. Empty for a file read in part.
std::vector<std::string> ProgressFileRounds(std::span<const std::uint8_t> text);
// How many kept rounds' names a progress file keeps: a round is carried within a few starts of being cut
// short, long before as many others go into the same child's file.
inline constexpr std::size_t kMaxProgressRounds = 64;
// Whether `text` is a kept round's name: 16 hexadecimal digits in lower case.
bool IsRoundName(std::string_view text);
// The name a progress file's text gives its child (UTF-8); nullopt when it names nobody (a file written
// before files named their child, or no progress file).
std::optional<std::string> ProgressFilePlayer(std::span<const std::uint8_t> text);
