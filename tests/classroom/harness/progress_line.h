// A child's progress file read back as a person would look at it: one line per activity group and level.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

// Line 2 + 3 x group + level of a progress file (after the version line, three levels per group):
// "right,wrong,medals,played"; "(no file)" when the title never wrote one, "(no line)" when it is shorter.
inline std::string ProgressLine(const std::filesystem::path& file, int group, int level) {
  std::ifstream in(file);
  if (!in) return "(no file)";
  std::string line;
  for (int n = 1; std::getline(in, line); ++n)
    if (n == 2 + 3 * group + level) return line;
  return "(no line)";
}
