// What the word activities' program runs share: the child's progress line of a group and level, and a
// walk-through's script with lines taken out or added (kept in time order).
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace word_run {

inline std::string ProgressLine(const std::filesystem::path& file, int group, int level) {
  std::ifstream in(file);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n)
    if (n == 2 + 3 * group + level) return line;
  return "(no line)";
}

// The script's timed lines, without those containing `dropped` (when given), with `added` ones, by time.
inline std::string EditScript(const std::string& script, const std::string& dropped,
                              const std::vector<std::string>& added = {}) {
  std::vector<std::pair<long, std::string>> lines;
  std::istringstream in(script);
  std::string line;
  const auto keep = [&](const std::string& text) {
    if (text.empty() || text[0] == '#') return;
    if (!dropped.empty() && text.find(dropped) != std::string::npos) return;
    lines.emplace_back(std::stol(text), text);
  };
  while (std::getline(in, line)) keep(line);
  for (const std::string& text : added) keep(text);
  std::stable_sort(lines.begin(), lines.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string out;
  for (const auto& [time, text] : lines) out += text + "\n";
  return out;
}

}  // namespace word_run
