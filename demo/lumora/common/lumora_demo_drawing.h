// Drawing the classroom demo's pictures: an 8-bit canvas with rectangles, discs and text in the bundled font.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "datakit/picture_file_writer.h"
#include "demo/lumora/common/lumora_demo_fonts.h"

namespace demo::lumora {

// An 8-bit picture being drawn.
struct Canvas {
  Canvas(int w, int h, std::uint8_t fill)
      : width(w), height(h), pixels(static_cast<std::size_t>(w * h), fill) {}
  void rect(int left, int top, int right, int bottom, std::uint8_t colour) {
    for (int y = std::max(top, 0); y < std::min(bottom, height); ++y)
      for (int x = std::max(left, 0); x < std::min(right, width); ++x)
        pixels[static_cast<std::size_t>(y * width + x)] = colour;
  }
  // A frame of `thickness` pixels inside the picture's edges.
  void border(int thickness, std::uint8_t colour) {
    rect(0, 0, width, thickness, colour);
    rect(0, height - thickness, width, height, colour);
    rect(0, 0, thickness, height, colour);
    rect(width - thickness, 0, width, height, colour);
  }
  void circle(int cx, int cy, int r, std::uint8_t colour) {
    for (int y = cy - r; y <= cy + r; ++y)
      for (int x = cx - r; x <= cx + r; ++x)
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r && x >= 0 && y >= 0 && x < width && y < height)
          pixels[static_cast<std::size_t>(y * width + x)] = colour;
  }
  // `x` < 0 centres the text.
  void text(std::string_view words, int size, int x, int y, std::uint8_t colour) {
    if (const plat::Font* font = demo_font(size)) {
      const plat::Surface8 surface{pixels.data(), width, height, width};
      if (x < 0) x = (width - font->text_width(words)) / 2;
      font->draw(surface, {0, 0, width, height}, {x, y}, colour, words);
    }
  }
  datakit::PictureSpec picture_spec(bool transparent) const {
    datakit::PictureSpec picture;
    picture.width = width;
    picture.height = height;
    picture.pixels = pixels;
    picture.run_length = true;
    picture.transparent = transparent;
    return picture;
  }
  int width;
  int height;
  std::vector<std::uint8_t> pixels;
};

// A picture of one colour (the activities' plain items, buttons and backgrounds).
inline datakit::PictureSpec solid_picture(int w, int h, std::uint8_t colour) {
  datakit::PictureSpec picture;
  picture.width = w;
  picture.height = h;
  picture.pixels.assign(static_cast<std::size_t>(w * h), colour);
  return picture;
}

}  // namespace demo::lumora
