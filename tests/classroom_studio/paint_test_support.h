// What the paint engine tests share: a small palette whose used entries are far apart, surfaces drawn from
// rows of letters, and pixels or mask bits read back as rows of letters, so that a case reads as a picture.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "classroom/studio/paint/paint_picture.h"

namespace paint_test {

using Rows = std::vector<std::string>;

// Letters and the indices they stand for. '.' is blank.
inline const std::map<char, std::uint8_t>& Letters() {
  static const std::map<char, std::uint8_t> letters = {{'.', 0},  {'a', 20}, {'b', 21}, {'c', 22},
                                                       {'k', 23}, {'w', 24}, {'r', 25}, {'g', 26},
                                                       {'#', 30}, {'p', 31}, {'K', 11}};
  return letters;
}

inline char LetterOf(std::uint8_t index) {
  for (const auto& [letter, value] : Letters()) {
    if (value == index) return letter;
  }
  return '?';
}

// Entries: a (200,0,0) and b (205,0,0) close together, c grey 100, k (5,5,5) near black, w white, r red,
// g (0,128,0), '#' blue, p purple; the system colours 1-9 black and 246-255 white; 11 the paint key.
inline MMPalette TestPalette() {
  MMPalette palette;
  auto set = [&](int i, int r, int g, int b) {
    palette.entries[static_cast<std::size_t>(i)] = {
        static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(r), 0};
  };
  for (int i = 246; i < 256; ++i) set(i, 255, 255, 255);
  set(10, 250, 250, 250);
  set(11, 40, 40, 40);
  set(20, 200, 0, 0);
  set(21, 205, 0, 0);
  set(22, 100, 100, 100);
  set(23, 5, 5, 5);
  set(24, 255, 255, 255);
  set(25, 255, 0, 0);
  set(26, 0, 128, 0);
  set(30, 0, 0, 200);
  set(31, 128, 0, 128);
  // Every other entry sits far out of the way in a dull yellow.
  for (int i = 32; i < 246; ++i) set(i, 90, 90, 10);
  for (int i = 12; i < 20; ++i) set(i, 90, 90, 10);
  for (int i = 27; i < 30; ++i) set(i, 90, 90, 10);
  return palette;
}

inline std::unique_ptr<PaintPicture> Surface(int width, int height, std::uint8_t fill = 0) {
  auto surface = PaintPicture::Create(
      {0, 0, static_cast<std::int16_t>(width), static_cast<std::int16_t>(height)}, TestPalette(), nullptr);
  if (surface != nullptr && fill != 0) surface->FillRect(surface->GetBounds(), fill);
  return surface;
}

inline std::unique_ptr<PaintPicture> SurfaceOf(const Rows& rows) {
  auto surface = Surface(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (std::size_t y = 0; y < rows.size(); ++y) {
    for (std::size_t x = 0; x < rows[y].size(); ++x) {
      surface->SetPixel({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)},
                        Letters().at(rows[y][x]));
    }
  }
  return surface;
}

inline std::uint8_t PixelAt(MMCanvas& canvas, int x, int y) {
  MMPixelBuffer pixels;
  canvas.LockPixels(pixels);
  const std::uint8_t v = *pixels.PixelAddress({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
  canvas.UnlockPixels();
  return v;
}

inline Rows PixelRows(MMCanvas& canvas) {
  MMPixelBuffer pixels;
  canvas.LockPixels(pixels);
  Rows rows;
  for (int y = 0; y < pixels.height; ++y) {
    std::string row;
    for (int x = 0; x < pixels.width; ++x)
      row += LetterOf(*pixels.PixelAddress({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}));
    rows.push_back(row);
  }
  canvas.UnlockPixels();
  return rows;
}

// 'x' for a set bit, '.' for a clear one.
inline Rows MaskRows(PaintPicture& surface) {
  Rows rows;
  FillMask& mask = surface.Mask();
  for (int y = 0; y < mask.Height(); ++y) {
    std::string row;
    for (int x = 0; x < mask.Width(); ++x) row += mask.IsSet(x, y) ? 'x' : '.';
    rows.push_back(row);
  }
  return rows;
}

// A plain buffer of rows of letters (brushes and patterns), kept alive by the returned bytes.
struct Buffer {
  std::vector<std::uint8_t> bytes;
  MMPixelBuffer pixels;
};

inline Buffer BufferOf(const Rows& rows) {
  Buffer b;
  const int width = static_cast<int>(rows[0].size());
  for (const std::string& row : rows)
    for (char c : row) b.bytes.push_back(Letters().at(c));
  b.pixels = {static_cast<std::int16_t>(width), static_cast<std::int16_t>(rows.size()), b.bytes.data(),
              width};
  return b;
}

}  // namespace paint_test
