// A text that must be shown whole (a child's name) laid into the room it has: on one line in the size asked
// for, or in a size at most a fifth smaller where that keeps it on one line, else in lines broken between
// its words (after a hyphen too, which stays at its line's end) in the largest size whose lines fit the
// room's width and height; a word wider than the room is broken between its letters. No letter is ever left
// out: where nothing fits, the smallest size's lines are given. Text is box text: a host character the code
// page lacks is one letter, never split.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Measures of a text in a size, in the room's units.
class LineMeasure {
 public:
  virtual ~LineMeasure() = default;
  virtual int Width(std::string_view line, int size) = 0;
  // The height one line takes (its ascent and descent): the step from a line to the next.
  virtual int LineHeight(int size) = 0;
};

struct FittedLines {
  int size = 0;
  std::vector<std::string> lines;
};

FittedLines FitLines(std::string_view text, int largest, int smallest, int width, int height,
                     LineMeasure& measure);

// Lines no wider than `width` where the words allow it, broken between words and after hyphens; a word wider
// than `width` alone is broken between its letters (at least one letter a line). The blanks at a break go.
std::vector<std::string> BreakIntoLines(std::string_view text, int width,
                                        const std::function<int(std::string_view)>& widthOf);
