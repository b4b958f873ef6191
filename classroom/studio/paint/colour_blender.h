// Mixes a paint colour over a page pixel at an opacity and maps the mix back to the palette with a small
// error diffusion that runs to the right along a row. A run of pixels is primed with three matches to its
// left, and the carried error is dropped at one column in four (a column that moves with the row), so that
// the diffusion shows as a fine pattern rather than streaks.
#pragma once

#include <cstdint>

#include "classroom/studio/paint/colour_matcher.h"
#include "framework/util/mm_rect.h"

class ColourBlender {
 public:
  // Stores the matcher and forgets the position, the carried error and the priming.
  void Init(ColourMatcher* matcher);
  // Init, the weights of `opacity`, `colourTable` for paint colours and the matcher's palette for page
  // pixels.
  void Setup(ColourMatcher* matcher, const MMPalette* colourTable, int opacity);
  // New colour weight opacity + 1, pixel weight 255 - opacity.
  void SetOpacity(int opacity);
  // Paints colour `colour` over `pixel`: a blank pixel or full opacity takes the colour unmixed, colour 0
  // writes nothing, anything else takes the matched mix.
  void BlendPixel(std::uint8_t colour, std::uint8_t& pixel, MMPoint position);
  // The palette index for a colour at a pixel position, with the error carried from the pixel to its left.
  std::uint16_t MatchDithered(int red, int green, int blue, MMPoint position);

  ColourMatcher* Matcher() const { return matcher_; }

 private:
  ColourMatcher* matcher_ = nullptr;
  std::int16_t x_ = 0;
  std::int16_t y_ = 0;
  std::int32_t errorRed_ = 0;
  std::int32_t errorGreen_ = 0;
  std::int32_t errorBlue_ = 0;
  bool warmingUp_ = false;
  std::int32_t colourWeight_ = 0;
  std::int32_t pixelWeight_ = 0;
  const MMPalette* colourTable_ = nullptr;
  const MMPalette* pixelTable_ = nullptr;
};
