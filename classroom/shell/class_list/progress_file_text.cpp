#include "classroom/shell/class_list/progress_file_text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

bool IsProgressVersionLine(const char* text) {
  return text != nullptr && std::strcmp(text, kProgressVersionLine) == 0;
}

namespace {

constexpr std::size_t kLineBuffer = 64;

// One line of at most 63 bytes: a longer line goes on as the next one. False at the end of the text before a
// line end.
bool ReadLine(std::span<const std::uint8_t> text, std::size_t& at, std::string& line) {
  line.clear();
  while (true) {
    if (at >= text.size()) return false;
    const char c = static_cast<char>(text[at++]);
    if (c == '\n') break;
    if (line.size() == kLineBuffer - 1) break;  // the 64th byte is dropped
    line.push_back(c);
  }
  // Files copied through systems that end lines with CR LF keep the CR: it is no part of the line.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

bool IsScanSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Four signed decimal numbers separated by commas, read as "%hd,%hd,%hd,%hd" reads them: white space may
// stand before each number (not before a comma), and whatever follows the fourth is ignored. A number
// beyond 16 bits stops at the nearest 16-bit value. False when fewer than four numbers are found.
bool ParseCell(std::string_view line, std::array<std::int16_t, kProgressCounters>& out) {
  std::size_t at = 0;
  for (int i = 0; i < kProgressCounters; ++i) {
    if (i > 0) {
      if (at >= line.size() || line[at] != ',') return false;
      ++at;
    }
    while (at < line.size() && IsScanSpace(line[at])) ++at;
    bool negative = false;
    if (at < line.size() && (line[at] == '-' || line[at] == '+')) negative = line[at++] == '-';
    std::int32_t value = 0;
    std::size_t digits = 0;
    while (at < line.size() && line[at] >= '0' && line[at] <= '9') {
      value = std::min<std::int32_t>(value * 10 + (line[at++] - '0'), 1 << 16);
      ++digits;
    }
    if (digits == 0) return false;
    if (negative) value = -value;
    value = std::clamp<std::int32_t>(value, std::numeric_limits<std::int16_t>::min(),
                                     std::numeric_limits<std::int16_t>::max());
    out[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(value);
  }
  return true;
}

}  // namespace

ProgressReadResult ParseProgressText(std::span<const std::uint8_t> text, ProgressCounters& counters,
                                     int* cellsRead) {
  counters = {};
  int taken = 0;
  const auto done = [&taken, cellsRead](ProgressReadResult result) {
    if (cellsRead != nullptr) *cellsRead = taken;
    return result;
  };
  std::size_t at = 0;
  std::string line;
  if (!ReadLine(text, at, line)) return done(ProgressReadResult::kShort);
  if (!IsProgressVersionLine(line.c_str())) return done(ProgressReadResult::kOtherVersion);
  for (auto& group : counters) {
    for (auto& cell : group) {
      if (!ReadLine(text, at, line)) return done(ProgressReadResult::kShort);
      std::array<std::int16_t, kProgressCounters> values{};
      if (!ParseCell(line, values)) return done(ProgressReadResult::kDamaged);
      cell = values;
      ++taken;
    }
  }
  return done(ProgressReadResult::kComplete);
}

namespace {

constexpr std::string_view kPlayerLine = "Player=";
constexpr std::string_view kRoundsLine = "Rounds=";
constexpr std::string_view kRowLine = "Row=";
constexpr std::size_t kRoundNameLength = 16;

// The lines after the version line and the counter lines of a file read whole, each whole and without its
// line-end CRs: a name in other letters may take more bytes than a counter line may. A last line without its
// line end is no line.
std::vector<std::string> LinesAfterCounters(std::span<const std::uint8_t> text) {
  ProgressCounters counters;
  if (ParseProgressText(text, counters) != ProgressReadResult::kComplete) return {};
  std::size_t at = 0;
  std::string line;
  for (int i = 0; i <= kProgressGroups * kProgressLevels; ++i) ReadLine(text, at, line);
  std::vector<std::string> lines;
  while (at < text.size()) {
    const auto rest = text.subspan(at);
    const auto end = std::ranges::find(rest, std::uint8_t{'\n'});
    if (end == rest.end()) break;
    line.assign(rest.begin(), end);
    at += static_cast<std::size_t>(end - rest.begin()) + 1;
    while (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

bool IsRoundName(std::string_view text) {
  return text.size() == kRoundNameLength &&
         text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

std::optional<std::string> ProgressFilePlayer(std::span<const std::uint8_t> text) {
  // The line right after the counter lines.
  const std::vector<std::string> lines = LinesAfterCounters(text);
  if (lines.empty()) return std::nullopt;
  const std::string& line = lines.front();
  if (!line.starts_with(kPlayerLine) || line.size() == kPlayerLine.size()) return std::nullopt;
  return line.substr(kPlayerLine.size());
}

std::vector<std::string> ProgressFileRounds(std::span<const std::uint8_t> text) {
  std::vector<std::string> rounds;
  for (const std::string& line : LinesAfterCounters(text)) {
    if (!line.starts_with(kRoundsLine)) continue;
    std::string_view names = std::string_view(line).substr(kRoundsLine.size());
    while (!names.empty() && rounds.size() < kMaxProgressRounds) {
      const std::size_t cut = names.find(',');
      const std::string_view name = names.substr(0, cut);
      if (IsRoundName(name) && std::ranges::find(rounds, name) == rounds.end()) rounds.emplace_back(name);
      names = cut == std::string_view::npos ? std::string_view() : names.substr(cut + 1);
    }
    break;
  }
  return rounds;
}

std::optional<std::string> ProgressFileRow(std::span<const std::uint8_t> text) {
  for (const std::string& line : LinesAfterCounters(text))
    if (line.starts_with(kRowLine)) return line.substr(kRowLine.size());
  return std::nullopt;
}

std::string FormatProgressText(const ProgressCounters& counters, std::string_view player,
                               std::span<const std::string> rounds, std::string_view row) {
  std::string text = kProgressVersionLine;
  text += '\n';
  char line[64];
  for (const auto& group : counters) {
    for (const auto& cell : group) {
      std::snprintf(line, sizeof line, "%hd,%hd,%hd,%hd\n", cell[0], cell[1], cell[2], cell[3]);
      text += line;
    }
  }
  if (!player.empty()) text += std::string(kPlayerLine) + std::string(player) + '\n';
  if (!row.empty() && row.find_first_of("\r\n") == std::string_view::npos)
    text += std::string(kRowLine) + std::string(row) + '\n';
  std::string names;
  const std::size_t first = rounds.size() > kMaxProgressRounds ? rounds.size() - kMaxProgressRounds : 0;
  for (std::size_t i = first; i < rounds.size(); ++i) {
    if (!IsRoundName(rounds[i])) continue;
    if (!names.empty()) names += ',';
    names += rounds[i];
  }
  if (!names.empty()) text += std::string(kRoundsLine) + names + '\n';
  return text;
}
