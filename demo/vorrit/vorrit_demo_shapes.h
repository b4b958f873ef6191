// Simple shapes and a set of clearly different colours, so that the pictures a child must match (cards,
// suitcases, rugs, clothes) differ by eye in colour and in outline, not only in their palette entries.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/types.h"

namespace demo::vorrit {

enum class Shape : std::uint8_t { Circle, Square, Triangle, Diamond, Plus, Star, Saltire, Heart };
inline constexpr int kShapeCount = 8;

// Colours far apart from one another; the last is white.
inline constexpr std::array<plat::Rgb, 15> kClearColours = {{{220, 40, 40},
                                                             {245, 140, 20},
                                                             {240, 215, 30},
                                                             {40, 170, 60},
                                                             {40, 90, 220},
                                                             {140, 60, 190},
                                                             {240, 120, 190},
                                                             {130, 80, 40},
                                                             {110, 205, 245},
                                                             {30, 30, 30},
                                                             {170, 235, 60},
                                                             {20, 30, 110},
                                                             {0, 140, 140},
                                                             {150, 150, 150},
                                                             {250, 250, 250}}};

// Top-down pixels, `width` to a row.
struct Canvas {
  std::span<std::uint8_t> pixels;
  int width = 0;
};

// Fills `shape` in `colour`, as large as fits centred in `box`, with a two-pixel edge in `edge`. The middle
// of the box is always inside the shape and keeps `colour`.
void draw_shape(Canvas canvas, plat::Rect box, Shape shape, std::uint8_t colour, std::uint8_t edge);

}  // namespace demo::vorrit
