// The logical screen as both display backends keep it: palette indices, row by row, and the palette they are
// shown through. Every change is clipped to the screen and returns the part of the screen it touched (empty
// when nothing changed), for a backend to show.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/screen/display.h"
#include "platform/types.h"

namespace plat {

class IndexedScreen {
 public:
  IndexedScreen() : palette_(system_palette()) {}

  // Makes the screen `width` x `height`, cleared to index 0; the palette stays.
  void resize(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  Rect bounds() const { return {0, 0, width_, height_}; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  const Palette& palette() const { return palette_; }

  // Copies `src_rect` of `src` with its top-left corner at `dst`, clipped to the source and to the screen.
  Rect present(const Pixels8View& src, Rect src_rect, Point dst);
  // Moves a box by (dx, dy): what moves out of the box is lost, what is uncovered keeps its pixels. Returns
  // the box when anything moved.
  Rect scroll(Rect box, int dx, int dy);
  Rect fill(Rect rect, std::uint8_t index);
  // Sets entries from `first` on; entries outside 0-255 are ignored.
  void set_palette(int first, std::span<const Rgb> colours);

 private:
  std::uint8_t* row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
  Palette palette_;
};

}  // namespace plat
