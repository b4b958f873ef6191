/*
 * Renders a line of text into a temporary white 8-bit bitmap just large enough for it and presents
 * that on the display, keeping the font open between calls.
 */
#include "preschool/runtime/screen_text.h"

#include <vector>

namespace pebbrin {
namespace {

constexpr std::uint8_t kBlack = 0;    // fixed colour 0
constexpr std::uint8_t kWhite = 255;  // fixed colour 255

}  // namespace

void ScreenText::write(int x, int y, const std::string& text) {
  // A failed open leaves the pointer null: nothing is drawn, and the next call tries again.
  if (!font_) font_ = plat::Font::open({"System", 16, 700, false, false});
  if (!font_ || text.empty()) return;
  const int width = font_->text_width(text);
  const int height = font_->metrics().height;
  if (width <= 0 || height <= 0) return;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                                   kWhite);
  const plat::Surface8 surface{pixels.data(), width, height, width};
  // The pen starts one ascent down, so that the tops of the letters fall inside the bitmap instead
  // of above it.
  font_->draw(surface, plat::Rect{0, 0, width, height}, plat::Point{0, font_->metrics().ascent}, kBlack,
              text);
  display_.present(plat::Pixels8View{pixels.data(), width, height, width}, plat::Rect{0, 0, width, height},
                   plat::Point{x, y});
}

}  // namespace pebbrin
