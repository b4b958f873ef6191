/*
 * Turns canvas and window coordinates into display coordinates and passes the drawing on to the
 * display. Copies, scrolls and fills do nothing without a display or with an empty rectangle. A
 * copy is also the point where a new scene's first showing is noted, through the note that
 * `showing` points to: waiting input is read in first, then the time is stored.
 */
#include "framework/transitions/mm_screen_dc.h"

#include "framework/graphics/canvas.h"

namespace {

plat::Rect ToWindow(const MMRect& r, plat::Point origin) {
  return {r.left + origin.x, r.top + origin.y, r.right + origin.x, r.bottom + origin.y};
}

// The palette entry closest to black on the display.
std::uint8_t BlackIndex(const plat::Display& display) {
  const plat::Palette& palette = display.palette();
  int best = 0;
  // Starts at 766, one above the sum of three full channels of 255, so that the first entry
  // replaces it. The strict comparison below keeps the lowest index among equally dark entries.
  int bestLevel = 3 * 255 + 1;
  for (int i = 0; i < static_cast<int>(palette.size()); ++i) {
    const int level = palette[i].r + palette[i].g + palette[i].b;
    if (level < bestLevel) {
      best = i;
      bestLevel = level;
    }
  }
  return static_cast<std::uint8_t>(best);
}

}  // namespace

void MMScreenDC::ReadInInput() const {
  if (showing != nullptr && showing->events != nullptr) showing->events->take_in();
}

void MMScreenDC::NoteFirstShowing() const {
  // Only the first copy gets past this test; once `at` holds a time, later copies leave it alone.
  if (showing == nullptr || showing->at || clock == nullptr) return;
  // What waits now was made while the old screen was still all there is to see.
  ReadInInput();
  showing->at = clock->now_ms();
}

void MMScreenDC::CopyFromCanvas(MMCanvas& canvas, const MMRect& source, MMPoint destination) const {
  if (display == nullptr || source.IsEmpty()) return;
  NoteFirstShowing();
  MMPixelBuffer pixels;
  canvas.LockPixels(pixels);
  // Canvas coordinates count from the canvas's top-left corner in its buffer.
  const MMRect bounds = canvas.GetBounds();
  // For example, with canvas bounds starting at x = 100, a source edge at 110 becomes column 10 of
  // the buffer.
  const plat::Rect from{source.left - bounds.left, source.top - bounds.top, source.right - bounds.left,
                        source.bottom - bounds.top};
  display->present({pixels.base, pixels.width, pixels.height, pixels.stride}, from,
                   {destination.x + origin.x, destination.y + origin.y});
  // The buffer is unlocked only after present has read from the pointer that the lock supplied.
  canvas.UnlockPixels();
}

void MMScreenDC::Scroll(const MMRect& box, int dx, int dy) const {
  if (display != nullptr && !box.IsEmpty()) display->scroll(ToWindow(box, origin), dx, dy);
}

void MMScreenDC::FillBlack(const MMRect& rect) const {
  if (display != nullptr && !rect.IsEmpty()) display->fill(ToWindow(rect, origin), BlackIndex(*display));
}
