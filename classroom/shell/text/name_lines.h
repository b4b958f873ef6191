// A child's whole name in a face of the title, laid into the room it has as fitted_lines.h lays a text
// (measured on a canvas), and placed: the font of the size found, the lines and where each stands. A name
// that fits on its one line in the size asked for stands exactly where that line would.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/graphics/font.h"
#include "framework/util/mm_rect.h"

class MMCanvas;

struct NamePlace {
  // The one line's place in the size asked for: its left end (its middle when centred) and its cap top.
  MMPoint at;
  // What the lines may fill.
  MMRect room;
  // Further lines stand above the first line's place, the last ending where the one line would (what lies
  // below stays clear); else they stand below it.
  bool growsUp = false;
  bool centred = false;
};

struct NameLines {
  std::unique_ptr<MMFont> font;
  std::vector<std::string> lines;
  // Each line's left end (its middle when centred) and cap top: text artists place it with vertical
  // alignment 2 and horizontal alignment 0 (1 when centred).
  std::vector<MMPoint> places;
};

// `plain` is the same name in letters every font draws (her held name): laid instead where the face cannot
// draw one of the name's letters, so that none shows as a stand-in.
NameLines LayNameLines(std::string_view name, std::string_view plain, const char* face, int weight, int size,
                       const NamePlace& place, MMCanvas* canvas);
