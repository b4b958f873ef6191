// Where transitions draw: the canvas window's place on the display, and the clock that paces them. Every
// operation shows its result at once.
#pragma once

#include <cstdint>

#include "framework/util/mm_rect.h"
#include "platform/clock.h"
#include "platform/screen/display.h"

class MMCanvas;

struct MMScreenDC {
  plat::Display* display = nullptr;
  plat::Clock* clock = nullptr;
  // The canvas window's top-left corner on the display.
  plat::Point origin;

  bool IsValid() const { return display != nullptr && clock != nullptr; }
  // Copies the canvas rectangle `source` to the window rectangle whose top-left is `destination`.
  void CopyFromCanvas(MMCanvas& canvas, const MMRect& source, MMPoint destination) const;
  // Moves the window's pixels inside the box by (dx, dy).
  void Scroll(const MMRect& box, int dx, int dy) const;
  // Fills a window rectangle with the display's black.
  void FillBlack(const MMRect& rect) const;
  std::uint32_t NowMs() const { return clock->now_ms(); }
  // Finer time for measuring copy costs.
  std::uint64_t NowUs() const { return clock->now_us(); }
};
