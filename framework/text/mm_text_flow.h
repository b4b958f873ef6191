// The layout engine of multi-line text: words flow through a series of boxes, line by line, in the canvas's
// current font. A line ends at the last word that fits, at a line break, or inside a word too wide for a whole
// line. Subclasses receive each line through EmitLine.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/util/mm_rect.h"

class MMCanvas;

class MMTextFlow {
 public:
  // `boxCount` boxes, all empty.
  explicit MMTextFlow(std::int16_t boxCount);
  virtual ~MMTextFlow() = default;

  virtual void BeginBox(int /*box*/, const char* /*text*/) {}
  virtual void EmitLine(int box, const char* text, int length, MMPoint baseline) = 0;
  virtual void EndBox(int /*box*/, const char* /*text*/) {}

  // Out-of-range indexes are ignored (get: an empty box).
  void SetBox(int index, const MMRect& box);
  MMRect GetBox(int index) const;

  // One line of `text` at `baseline`, at most `width` wide; returns where the next line starts.
  const char* LayoutLine(int box, MMCanvas& canvas, const char* text, MMPoint baseline, int width);
  // Fills box `box` with lines; returns the text that did not fit.
  const char* LayoutBox(int box, MMCanvas& canvas, const char* text);
  // Flows the text from the first box on; sets used, fits and wordBroken.
  void Layout(MMCanvas& canvas, const char* text);

  std::int16_t BoxCount() const { return boxCount; }

  std::int16_t boxCount;
  std::int16_t used = 0;
  bool fits = true;
  bool wordBroken = false;

 protected:
  std::vector<MMRect> boxes;
};
