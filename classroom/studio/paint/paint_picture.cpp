/*
 * Builds the paint surface and lays a colour or a tiled pattern through its fill mask. The mask is
 * made with the surface's width and height, and both painters first shrink the caller's rectangle
 * to its set bits. They then hold the pixel lock while they walk what is left, writing plain
 * indices or handing pixels to the blender, and answer the shrunk rectangle.
 */
#include "classroom/studio/paint/paint_picture.h"

#include <algorithm>
#include <new>

#include "classroom/studio/paint/studio_palette.h"

PaintPicture::PaintPicture(const MMRect& rect, const MMPalette& palette) : MMCanvas(rect, palette, false) {}

std::unique_ptr<PaintPicture> PaintPicture::Create(const MMRect& rect, const MMPalette& palette,
                                                   ColourMatcher* matcher) {
  // Pixel coordinates are narrowed to 16 bits wherever a row is addressed, so neither side may
  // exceed INT16_MAX.
  if (rect.IsEmpty() || rect.Width() > INT16_MAX || rect.Height() > INT16_MAX) return nullptr;
  try {
    std::unique_ptr<ColourMatcher> own;
    // A matcher passed in is kept only as a raw pointer, so it must outlive the picture. One made
    // here moves into ownedMatcher_ below; the move leaves the object where it is, so the raw
    // pointer stays good.
    if (matcher == nullptr) {
      own = std::make_unique<ColourMatcher>(palette, 0, kSystemColourList);
      matcher = own.get();
    }
    std::unique_ptr<FillMask> mask = FillMask::Create(rect.Width(), rect.Height(), false);
    if (mask == nullptr) return nullptr;
    std::unique_ptr<PaintPicture> picture(new PaintPicture(rect, palette));
    picture->matcher_ = matcher;
    picture->ownedMatcher_ = std::move(own);
    picture->blender_.Setup(matcher, &matcher->Palette(), 128);
    picture->mask_ = std::move(mask);
    return picture;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

PaintPicture::~PaintPicture() = default;

MMRect PaintPicture::ShrinkToMask(const MMRect& rect) const {
  const MMRect& b = mask_->Bounds();
  MMRect r{std::max(rect.left, b.left), std::max(rect.top, b.top), std::min(rect.right, b.right),
           std::min(rect.bottom, b.bottom)};
  // A rectangle wholly outside the mask comes out inverted: columns 700 to 720 against a mask 640
  // wide give left 700 and right 640. Raising right to 700 makes it empty, so the column loops
  // below do not run.
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  auto rows = [&](int top, int bottom) {
    return mask_->AnySetInRect(
        {r.left, static_cast<std::int16_t>(top), r.right, static_cast<std::int16_t>(bottom)});
  };
  auto columns = [&](int left, int right) {
    return mask_->AnySetInRect(
        {static_cast<std::int16_t>(left), r.top, static_cast<std::int16_t>(right), r.bottom});
  };
  while (r.top < r.bottom && !rows(r.top, r.top + 1)) ++r.top;
  while (r.bottom > r.top && !rows(r.bottom - 1, r.bottom)) --r.bottom;
  while (r.left < r.right && !columns(r.left, r.left + 1)) ++r.left;
  while (r.right > r.left && !columns(r.right - 1, r.right)) --r.right;
  return r;
}

MMRect PaintPicture::PaintMaskedColour(const MMRect& rect, std::uint8_t colour, int opacity) {
  const MMRect r = ShrinkToMask(rect);
  if (r.IsEmpty()) return r;
  MMPixelBuffer pixels;
  LockPixels(pixels);
  // Colour 0 is written as it is at every opacity, so blanking a pixel never becomes a mix.
  const bool plain = opacity >= 255 || colour == 0;
  blender_.SetOpacity(opacity);
  for (int y = r.top; y < r.bottom; ++y) {
    std::uint8_t* row = pixels.PixelAddress({0, static_cast<std::int16_t>(y)});
    for (int x = r.left; x < r.right; ++x) {
      if (!mask_->IsSet(x, y)) continue;
      if (plain) {
        row[x] = colour;
      } else {
        // The stroke phase shifts only the position given to the blender; the pixel painted is
        // still row[x].
        blender_.BlendPixel(colour, row[x],
                            {static_cast<std::int16_t>(x + strokePhase_), static_cast<std::int16_t>(y)});
      }
    }
  }
  UnlockPixels();
  return r;
}

MMRect PaintPicture::PaintMaskedPattern(const MMRect& rect, const MMPixelBuffer& pattern, int opacity) {
  const MMRect r = ShrinkToMask(rect);
  if (r.IsEmpty() || pattern.width <= 0 || pattern.height <= 0) return r;
  MMPixelBuffer pixels;
  LockPixels(pixels);
  blender_.SetOpacity(opacity);
  for (int y = r.top; y < r.bottom; ++y) {
    std::uint8_t* row = pixels.PixelAddress({0, static_cast<std::int16_t>(y)});
    // The tile is anchored at the surface's origin, not at the rectangle, so separate fills with
    // one pattern line up. With a pattern 8 wide, column 19 takes pattern column 3.
    const std::uint8_t* patternRow = pattern.PixelAddress({0, static_cast<std::int16_t>(y % pattern.height)});
    for (int x = r.left; x < r.right; ++x) {
      if (!mask_->IsSet(x, y)) continue;
      const std::uint8_t paint = patternRow[x % pattern.width];
      if (opacity >= 255) {
        if (paint != 0) row[x] = paint;
      } else {
        blender_.BlendPixel(paint, row[x],
                            {static_cast<std::int16_t>(x + strokePhase_), static_cast<std::int16_t>(y)});
      }
    }
  }
  UnlockPixels();
  return r;
}

MMPaletteEntry PaintPicture::AverageColour(MMPoint point) {
  MMPixelBuffer pixels;
  LockPixels(pixels);
  const MMPalette& table = GetPalette();
  int red = 0, green = 0, blue = 0, n = 0;
  for (int y = point.y - 1; y <= point.y + 1; ++y) {
    // Neighbours off the surface are skipped rather than clamped, so a corner point averages at
    // most four pixels.
    if (y < 0 || y >= pixels.height) continue;
    for (int x = point.x - 1; x <= point.x + 1; ++x) {
      if (x < 0 || x >= pixels.width) continue;
      const std::uint8_t v =
          *pixels.PixelAddress({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
      if (v == 0) continue;
      red += table.entries[v].red;
      green += table.entries[v].green;
      blue += table.entries[v].blue;
      ++n;
    }
  }
  UnlockPixels();
  // Also keeps the divisions below from dividing by 0.
  if (n == 0) return {};
  // The entry is filled blue first. Adding n / 2 rounds to nearest: a sum of 5 over 2 pixels gives
  // 3.
  return {static_cast<std::uint8_t>((blue + n / 2) / n), static_cast<std::uint8_t>((green + n / 2) / n),
          static_cast<std::uint8_t>((red + n / 2) / n), 0};
}
