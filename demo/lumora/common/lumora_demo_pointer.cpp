#include "demo/lumora/common/lumora_demo_pointer.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <utility>

namespace demo::lumora {

namespace {

struct TimedLine {
  long ms = 0;
  std::string verb;
  std::optional<std::pair<int, int>> point;  // where a mouse line puts the pointer
};

// The time, verb and point of a harness line ("MS VERB [left|right] X Y  # comment"); nothing for a comment
// or a blank line.
std::optional<TimedLine> parse_line(const std::string& text) {
  std::istringstream in(text);
  TimedLine line;
  if (!(in >> line.ms >> line.verb)) return std::nullopt;
  if (line.verb != "click" && line.verb != "press" && line.verb != "release" && line.verb != "move")
    return line;
  std::string first;
  in >> first;
  if (first == "left" || first == "right") in >> first;
  int y = 0;
  std::istringstream x_text(first);
  int x = 0;
  if ((x_text >> x) && (in >> y)) line.point = std::pair{x, y};
  return line;
}

}  // namespace

std::string with_pointer_moves(const std::string& walk) {
  std::istringstream in(walk);
  std::string out;
  long last_ms = 0;
  std::optional<std::pair<int, int>> pointer;
  for (std::string text; std::getline(in, text);) {
    const std::optional<TimedLine> line = parse_line(text);
    if (line) {
      const bool clicks = line->verb == "click" || line->verb == "press";
      if (clicks && line->point && pointer != line->point) {
        const long at = std::max(last_ms, line->ms - kPointerArrivesMs);
        out += std::to_string(at) + " move " + std::to_string(line->point->first) + " " +
               std::to_string(line->point->second) + "\n";
      }
      if (line->point) pointer = line->point;
      // Answers to boxes and prompts are taken in order, whatever their time.
      if (line->verb != "answer" && line->verb != "input") last_ms = std::max(last_ms, line->ms);
    }
    out += text + "\n";
  }
  return out;
}

}  // namespace demo::lumora
