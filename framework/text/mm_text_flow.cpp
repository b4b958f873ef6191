/*
 * Splits text into boxes and lines by measuring it, without copying: each level takes a pointer
 * into the text and returns the point it reached. Layout hands the rest of the text to the next
 * box, and LayoutBox hands it line by line to LayoutLine. The font must already be set on the
 * canvas, since all widths and heights come from it.
 */
#include "framework/text/mm_text_flow.h"

#include <algorithm>

#include "framework/graphics/canvas.h"

namespace {

// Width of `length` characters; a run of none is 0 wide (the canvas reads length 0 as "the whole text").
int RunWidth(MMCanvas& canvas, const char* text, long length) {
  return length <= 0 ? 0 : canvas.MeasureText(text, static_cast<int>(length));
}

bool EndsLine(char c) { return c == '\0' || c == '\n'; }

}  // namespace

MMTextFlow::MMTextFlow(std::int16_t boxCount) : boxCount(std::max<std::int16_t>(boxCount, 0)) {
  boxes.assign(static_cast<std::size_t>(this->boxCount), MMRect{});
}

void MMTextFlow::SetBox(int index, const MMRect& box) {
  if (index >= 0 && index < boxCount) boxes[static_cast<std::size_t>(index)] = box;
}

MMRect MMTextFlow::GetBox(int index) const {
  return index >= 0 && index < boxCount ? boxes[static_cast<std::size_t>(index)] : MMRect{};
}

const char* MMTextFlow::LayoutLine(int box, MMCanvas& canvas, const char* s, MMPoint baseline, int width) {
  const char* p = s;
  const char* b = s;
  int fitted = 0;
  for (;;) {
    while (*p == ' ') ++p;
    if (EndsLine(*p)) break;
    while (!EndsLine(*p) && *p != ' ') ++p;
    // Measured from the line's start, so the spaces between words count; b marks the end of the
    // last run that fitted.
    const int w = RunWidth(canvas, s, p - s);
    if (w <= width) {
      b = p;
      fitted = w;
      if (w == width) break;
      continue;
    }
    if (fitted > 0) break;
    // The first word alone is too wide: keep its longest part that fits.
    while (p > s) {
      --p;
      // If not even one character fits, b stays at s and an empty line is emitted.
      if (p == s || *p == ' ') break;
      if (RunWidth(canvas, s, p - s) <= width) {
        b = p;
        wordBroken = true;
        break;
      }
    }
    break;
  }
  EmitLine(box, s, static_cast<int>(b - s), baseline);
  while (*b == ' ') ++b;
  // Just one line break is eaten, so a blank line between two paragraphs comes out as an empty
  // line.
  if (*b == '\n') ++b;
  return b;
}

const char* MMTextFlow::LayoutBox(int box, MMCanvas& canvas, const char* text) {
  BeginBox(box, text);
  const MMRect r = GetBox(box);
  const int ascent = canvas.GetFontAscent();
  const int descent = canvas.GetFontDescent();
  const int lineHeight = canvas.GetFontLineHeight();
  int y = r.top + ascent;
  // Without a line height (no font) no line can ever be placed below another.
  while (*text != '\0' && lineHeight > 0) {
    // The descent must fit too: top 0, bottom 40, ascent 12, descent 4 and line height 18 give
    // baselines 12 and 30, as 48 + 4 passes 40.
    if (r.bottom < y + descent) break;
    text = LayoutLine(box, canvas, text, {r.left, static_cast<std::int16_t>(y)}, r.right - r.left);
    y += lineHeight;
  }
  EndBox(box, text);
  return text;
}

void MMTextFlow::Layout(MMCanvas& canvas, const char* text) {
  used = 0;
  wordBroken = false;
  fits = true;
  while (*text != '\0') {
    // Only text left over after the last box clears fits; an empty text uses no box and fits.
    if (used == boxCount) {
      fits = false;
      break;
    }
    text = LayoutBox(used, canvas, text);
    ++used;
  }
}
