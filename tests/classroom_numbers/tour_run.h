// Helpers for playing the demo's walk-throughs on the real title: leaving lines out of a walk, finding the
// time of a line, and reading a child's progress line.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tour_run {

// The walk without the lines that contain any of `dropped`.
inline std::string Without(const std::string& tour, const std::vector<std::string>& dropped) {
  std::istringstream in(tour);
  std::string out;
  for (std::string line; std::getline(in, line);) {
    bool keep = true;
    for (const std::string& d : dropped) keep = keep && line.find(d) == std::string::npos;
    if (keep) out += line + "\n";
  }
  return out;
}

// The time of the first line that contains `text`; -1 when none does.
inline int TimeOf(const std::string& tour, const std::string& text) {
  std::istringstream in(tour);
  for (std::string line; std::getline(in, line);)
    if (line.find(text) != std::string::npos && !line.empty() && line[0] != '#') return std::stoi(line);
  return -1;
}

// Line 2 + 3 x group + level of a progress file: "right,wrong,medals,played".
inline std::string ProgressLine(const std::filesystem::path& file, int group, int level) {
  std::ifstream in(file);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n)
    if (n == 2 + 3 * group + level) return line;
  return "(no line)";
}

}  // namespace tour_run
