/*
 * Keeps a running text position and draws each text there as a small 8-bit picture of its own. The
 * text is measured first, then its place is reserved, and only then are its pixels made and
 * presented.
 */
#include "preschool/runtime/streams/stream_log.h"

#include <vector>

namespace pebbrin {

namespace {

constexpr int kScreenWidth = 640;
constexpr int kRightMargin = 50;
constexpr int kRowHeight = 16;
constexpr int kLogHeight = 140;
constexpr std::uint8_t kFirstColour = 88, kSecondColour = 95;
constexpr std::uint8_t kPaper = 255;

}  // namespace

stream_log::place stream_log::next(int width) {
  if (x_ + width > kScreenWidth - kRightMargin) {
    x_ = 0;
    y_ += kRowHeight;
    // Row offsets from the top run 0, 16 and so on to 128; 144 passes 140, so nine rows are used.
    // As nine is odd, each row comes back in its other colour.
    if (y_ - top_ > kLogHeight) y_ = top_;
    colour_ = colour_ == kFirstColour ? kSecondColour : kFirstColour;
  }
  const place at{x_, y_, colour_};
  x_ += width;
  return at;
}

void stream_log::write(plat::Display& display, plat::Point origin, const std::string& text) {
  if (!font_) font_ = plat::Font::open({"System", 16, 700, false, false});
  if (!font_ || text.empty()) return;
  const int width = font_->text_width(text);
  const int height = font_->metrics().height;
  if (width <= 0 || height <= 0) return;
  // The position moves only here, so a text dropped above leaves no gap.
  const place at = next(width);
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                                   kPaper);
  const plat::Surface8 surface{pixels.data(), width, height, width};
  font_->draw(surface, plat::Rect{0, 0, width, height}, plat::Point{0, font_->metrics().ascent}, at.colour,
              text);
  display.present(plat::Pixels8View{pixels.data(), width, height, width}, plat::Rect{0, 0, width, height},
                  plat::Point{origin.x + at.x, origin.y + at.y});
}

}  // namespace pebbrin
