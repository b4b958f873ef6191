/*
 * BlendPixel weighs a paint colour against the pixel beneath it and has MatchDithered find the
 * palette index of the mix. The position and the error left by the last match live in the object
 * between calls, so the error carries on only when pixels arrive from left to right without a gap.
 */
#include "classroom/studio/paint/colour_blender.h"

#include <algorithm>

void ColourBlender::Init(ColourMatcher* matcher) {
  matcher_ = matcher;
  x_ = 0;
  y_ = 0;
  errorRed_ = errorGreen_ = errorBlue_ = 0;
  warmingUp_ = false;
}

void ColourBlender::Setup(ColourMatcher* matcher, const MMPalette* colourTable, int opacity) {
  Init(matcher);
  SetOpacity(opacity);
  colourTable_ = colourTable;
  pixelTable_ = matcher != nullptr ? &matcher->Palette() : nullptr;
}

void ColourBlender::SetOpacity(int opacity) {
  opacity = std::clamp(opacity, 0, 255);
  // The two weights add up to 256, so the shift by 8 in BlendPixel is the whole division. Opacity
  // 127 gives 128 and 128: red 200 over red 100 becomes 38400 >> 8 = 150.
  colourWeight_ = opacity + 1;
  pixelWeight_ = 255 - opacity;
}

void ColourBlender::BlendPixel(std::uint8_t colour, std::uint8_t& pixel, MMPoint position) {
  if (colour == 0 || colourWeight_ == 0) return;
  if (pixel != 0 && pixelWeight_ != 0 && colourTable_ != nullptr && pixelTable_ != nullptr) {
    const MMPaletteEntry& c = colourTable_->entries[colour];
    const MMPaletteEntry& p = pixelTable_->entries[pixel];
    const int red = (c.red * colourWeight_ + p.red * pixelWeight_) >> 8;
    const int green = (c.green * colourWeight_ + p.green * pixelWeight_) >> 8;
    const int blue = (c.blue * colourWeight_ + p.blue * pixelWeight_) >> 8;
    const std::uint16_t index = MatchDithered(red, green, blue, position);
    // With every entry excluded there is no answer: the pixel stays.
    if (index < 256) pixel = static_cast<std::uint8_t>(index);
    return;
  }
  pixel = colour;
}

std::uint16_t ColourBlender::MatchDithered(int red, int green, int blue, MMPoint position) {
  // x_ holds the column matched last, so after this step it equals position.x only for the
  // right-hand neighbour.
  ++x_;
  if (position.x == x_ && position.y == y_) {
    red = std::clamp(red + errorRed_, 0, 255);
    green = std::clamp(green + errorGreen_, 0, 255);
    blue = std::clamp(blue + errorBlue_, 0, 255);
  } else {
    // A new run: its error is primed by the three pixels to its left.
    errorRed_ = errorGreen_ = errorBlue_ = 0;
    x_ = position.x;
    y_ = position.y;
    if (!warmingUp_) {
      // The flag keeps the priming calls from priming themselves without end. A run that starts at
      // column 10 matches its own colour at 7, 8 and 9, drops those answers, and then matches 10
      // with the error they left.
      warmingUp_ = true;
      for (int back = 3; back >= 1; --back) {
        MatchDithered(red, green, blue, {static_cast<std::int16_t>(position.x - back), position.y});
      }
      warmingUp_ = false;
      return MatchDithered(red, green, blue, position);
    }
  }
  const std::uint16_t index =
      matcher_ != nullptr ? matcher_->Match(red, green, blue) : ColourMatcher::kUnknown;
  // Rows 0, 1, 2, 3 (mod 4) drop the error at columns 0, 1, 3, 2 (mod 4).
  static constexpr int kResetColumn[4] = {0, 1, 3, 2};
  // An index of 256 or more also covers a null matcher, so the branch below can use matcher_ and
  // the entry freely.
  if ((x_ & 3) == kResetColumn[y_ & 3] || index >= 256) {
    errorRed_ = errorGreen_ = errorBlue_ = 0;
  } else {
    const MMPaletteEntry& e = matcher_->Palette().entries[index];
    errorRed_ = red - e.red;
    errorGreen_ = green - e.green;
    errorBlue_ = blue - e.blue;
  }
  return index;
}
