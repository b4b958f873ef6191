// A printed page held as RGB pixels of its printable area, white at first, onto which 8-bit images are put
// through their palettes (nearest-pixel stretching, cut at the page's edges).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/screen/display.h"
#include "platform/types.h"

namespace plat {

class PageImage {
 public:
  // False when the page is empty or too large to hold.
  bool reset(int width, int height);
  // Puts `source` of `image` through `palette` onto `target`; false when the source is empty or outside the
  // image, or the target is empty.
  bool draw(const Pixels8View& image, Rect source, const Palette& palette, Rect target);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& rgb() const { return rgb_; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> rgb_;
};

}  // namespace plat
