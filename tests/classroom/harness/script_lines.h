// Timed lines of the headless script that drives the classroom title in a test: a click, a key of the
// sign-in's keyboard, and a walk-through with lines taken out or added.
#pragma once

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "demo/lumora/common/lumora_demo_tour.h"
#include "demo/lumora/shell/lumora_demo_opening.h"

namespace title_script {

// A click at a point of the screen at `ms`.
inline std::string Click(int ms, int x, int y) {
  return std::to_string(ms) + " " + demo::lumora::TourScript::click(x, y) + "\n";
}

// Three clicks that take the title past its splash and opening to the sign-in.
inline const std::string kSkipSplash = Click(500, 320, 240) + Click(1000, 320, 240) + Click(3000, 320, 240);

// A click on the key of `c` on the sign-in's keyboard.
inline std::string ClickKey(int ms, char c) {
  const auto [x, y] = demo::lumora::key_centre(c);
  return Click(ms, x, y);
}

// A drag with the left button from (x0, y0) to (x1, y1), pressed at `ms`, moved in six steps and let go 280
// ms later.
inline std::string Drag(int ms, int x0, int y0, int x1, int y1) {
  std::string lines = std::to_string(ms) + " press " + std::to_string(x0) + " " + std::to_string(y0) + "\n";
  for (int step = 1; step <= 6; ++step)
    lines += std::to_string(ms + step * 40) + " move " + std::to_string(x0 + (x1 - x0) * step / 6) + " " +
             std::to_string(y0 + (y1 - y0) * step / 6) + "\n";
  return lines + std::to_string(ms + 280) + " release " + std::to_string(x1) + " " + std::to_string(y1) +
         "\n";
}

// The script's timed lines without those containing any of `dropped`, with the `added` ones, in time order
// (lines of one time keep their order); comments and blank lines go.
inline std::string Edit(const std::string& script, const std::vector<std::string>& dropped,
                        const std::vector<std::string>& added = {}) {
  std::vector<std::pair<long, std::string>> lines;
  const auto keep = [&](const std::string& text) {
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return;
    for (const std::string& d : dropped)
      if (text.find(d) != std::string::npos) return;
    lines.emplace_back(std::stol(text), text);
  };
  std::istringstream in(script);
  for (std::string line; std::getline(in, line);) keep(line);
  for (const std::string& text : added) keep(text);
  std::stable_sort(lines.begin(), lines.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string out;
  for (const auto& [time, text] : lines) out += text + "\n";
  return out;
}

// The script's timed lines from `from` up to (not including) `until`, in their order.
inline std::string Between(const std::string& script, int from, int until) {
  std::istringstream in(script);
  std::string out;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0]))) continue;
    if (const long time = std::stol(line); time >= from && time < until) out += line + "\n";
  }
  return out;
}

// The time of the first timed line that contains `text`; -1 when none does.
inline int TimeOf(const std::string& script, const std::string& text) {
  std::istringstream in(script);
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0])) &&
        line.find(text) != std::string::npos)
      return std::stoi(line);
  return -1;
}

}  // namespace title_script
