// Where transitions draw: the canvas window's place on the display, and the clock that paces them. Every
// operation shows its result at once.
#pragma once

#include <cstdint>
#include <optional>

#include "framework/util/mm_rect.h"
#include "platform/clock.h"
#include "platform/input/events.h"
#include "platform/screen/display.h"

class MMCanvas;

// When a new scene's first pixels reach the window through a transition that takes its time. Input is read
// in from the system as the transition starts, just before those first pixels and at each of its steps, so
// that it carries the time it was made (a system that stamps input when it is read would otherwise give what
// was typed during the transition the time of its end).
struct MMShowingNote {
  plat::Events* events = nullptr;
  std::optional<std::uint32_t> at;
};

struct MMScreenDC {
  plat::Display* display = nullptr;
  plat::Clock* clock = nullptr;
  // The canvas window's top-left corner on the display.
  plat::Point origin;
  // Set while a scene's first showing is awaited.
  MMShowingNote* showing = nullptr;

  bool IsValid() const { return display != nullptr && clock != nullptr; }
  // Copies the canvas rectangle `source` to the window rectangle whose top-left is `destination`.
  void CopyFromCanvas(MMCanvas& canvas, const MMRect& source, MMPoint destination) const;
  // Moves the window's pixels inside the box by (dx, dy).
  void Scroll(const MMRect& box, int dx, int dy) const;
  // Fills a window rectangle with the display's black.
  void FillBlack(const MMRect& rect) const;
  // While a showing is awaited: takes in the input the system holds, with the time it is read.
  void ReadInInput() const;
  // While a showing is awaited and not yet noted: the new scene's first pixels go to the window now.
  void NoteFirstShowing() const;
  std::uint32_t NowMs() const { return clock->now_ms(); }
  // Finer time for measuring copy costs.
  std::uint64_t NowUs() const { return clock->now_us(); }
};
