/*
 * Keeps a page as rows of RGB bytes; until reset has succeeded the page is empty, and a valid draw
 * is cut away whole yet still answers true.
 */
#include "platform/printer/page_image.h"

#include <algorithm>

namespace plat {
namespace {

constexpr long kMaxPagePixels = 64L * 1024 * 1024;  // 8192 x 8192: a page beyond it is refused

}  // namespace

// A refused size leaves the earlier page and its pixels as they were; the product is taken as long
// so that large sides do not overflow int.
bool PageImage::reset(int width, int height) {
  if (width <= 0 || height <= 0 || static_cast<long>(width) * height > kMaxPagePixels) return false;
  width_ = width;
  height_ = height;
  rgb_.assign(static_cast<std::size_t>(width) * height * 3, 0xFF);
  return true;
}

bool PageImage::draw(const Pixels8View& image, Rect source, const Palette& palette, Rect target) {
  if (source.empty() || target.empty() || image.pixels == nullptr) return false;
  if (source.left < 0 || source.top < 0 || source.right > image.width || source.bottom > image.height)
    return false;
  const Rect visible = intersect(target, {0, 0, width_, height_});
  if (visible.empty()) return true;  // nothing of it lands on the page, which is not a failure
  const long sw = source.width();
  const long sh = source.height();
  const long tw = target.width();
  const long th = target.height();
  for (int y = visible.top; y < visible.bottom; ++y) {
    const long sy = source.top + (y - target.top) * sh / th;
    const std::uint8_t* row = image.row(static_cast<int>(sy));
    std::uint8_t* out = &rgb_[(static_cast<std::size_t>(y) * width_ + visible.left) * 3];
    for (int x = visible.left; x < visible.right; ++x) {
      // Offsets count from the uncut target, so cutting does not shift the image: with target left
      // -10 and width 20 over 10 source columns, page x 0 reads column 10 * 10 / 20 = 5.
      const long sx = source.left + (x - target.left) * sw / tw;
      const Rgb& c = palette[row[sx]];
      *out++ = c.r;
      *out++ = c.g;
      *out++ = c.b;
    }
  }
  return true;
}

}  // namespace plat
