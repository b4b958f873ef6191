// What the screenshot tests share: the headless screen's PNG read back through libpng (independently of our
// writer) and a picture drawn mirrored, the way a picture artist turns one round.
#pragma once

#include <png.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/graphics/canvas.h"
#include "framework/graphics/drawable_picture.h"
#include "platform/screen/display.h"
#include "platform/types.h"

struct Screenshot {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  plat::Rgb at(int x, int y) const {
    const std::size_t i = 3 * (static_cast<std::size_t>(y) * width + x);
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

inline bool ReadPng(const std::string& path, Screenshot& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgb.resize(PNG_IMAGE_SIZE(image));
  return png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) != 0;
}

// Gives the open 640 x 480 screen the palette and presents the whole canvas on it.
inline void PresentCanvas(plat::Display& display, MMCanvas& canvas, const MMPalette& palette) {
  std::vector<plat::Rgb> colours;
  for (const MMPaletteEntry& e : palette.entries) colours.push_back({e.red, e.green, e.blue});
  display.set_palette(0, colours);
  MMPixelBuffer pixels;
  canvas.LockPixels(pixels);
  display.present({pixels.base, pixels.width, pixels.height, pixels.stride}, {0, 0, 640, 480});
  canvas.UnlockPixels();
}

// Draws a picture mirrored left to right.
class Mirrored : public MMDrawablePicture {
 public:
  explicit Mirrored(const MMDrawablePicture& picture) : picture_(picture) {}
  bool IsEmpty() const override { return picture_.IsEmpty(); }
  MMPoint GetSize() const override { return picture_.GetSize(); }
  void Draw(const MMBlitDescriptor& blit) const override {
    MMBlitDescriptor flipped = blit;
    flipped.xStep = -blit.xStep;
    flipped.sourceX = ((GetSize().x - 1) << 16) - blit.sourceX;
    picture_.Draw(flipped);
  }

 private:
  const MMDrawablePicture& picture_;
};
