// The bidirectional algorithm (FriBidi) over one line of text on a left-to-right screen: the line cut into
// runs of one direction, given in the order they stand on the screen from left to right.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace plat {

struct DirectionRun {
  std::size_t start = 0;  // in characters of the line, in stored order
  std::size_t length = 0;
  bool right_to_left = false;
  friend bool operator==(const DirectionRun&, const DirectionRun&) = default;
};

// The line's runs in screen order, left to right; the characters of a right-to-left run are read from its
// right end. A line the algorithm cannot take is one left-to-right run.
std::vector<DirectionRun> visual_runs(std::u32string_view line);

}  // namespace plat
