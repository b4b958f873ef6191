// Brush stamps and stroke segments. A stroke stamps at a fixed spacing along the segment; its blended form
// collects the footprints in the fill mask first and paints them once, so overlapping stamps do not build
// up opacity.
#include <algorithm>

#include "classroom/studio/paint/paint_picture.h"
#include "framework/util/mm_muldiv.h"
#include "framework/util/mm_point_length.h"

namespace {

constexpr MMRect kNothing{0, 0, 0, 0};

// Stamps are clipped to the size of the fill mask, so the mask must not be larger than the pixels
// being painted.
MMPoint SurfaceSize(const FillMask& mask) {
  return {static_cast<std::int16_t>(mask.Width()), static_cast<std::int16_t>(mask.Height())};
}

MMRect Placement(MMPoint at, const MMPixelBuffer& clipped) {
  return {at.x, at.y, static_cast<std::int16_t>(at.x + clipped.width),
          static_cast<std::int16_t>(at.y + clipped.height)};
}

}  // namespace

// Trims a stamp to the surface without copying it: the output buffer is the same memory with a
// later base and a smaller size, and the rest of its layout is kept so rows still step correctly.
// A 16 by 16 brush at x = -4 becomes 12 wide, placed at x = 0 and starting at its own column 4.
// When nothing is left it returns false and does not touch the outputs.
bool PaintPicture::ClipStamp(MMPoint point, const MMPixelBuffer& buffer, MMPoint surfaceSize,
                             MMPoint& outPoint, MMPixelBuffer& outBuffer) {
  const int left = std::max<int>(point.x, 0);
  const int top = std::max<int>(point.y, 0);
  const int right = std::min<int>(point.x + buffer.width, surfaceSize.x);
  const int bottom = std::min<int>(point.y + buffer.height, surfaceSize.y);
  if (left >= right || top >= bottom) return false;
  outPoint = {static_cast<std::int16_t>(left), static_cast<std::int16_t>(top)};
  outBuffer = buffer;
  outBuffer.width = static_cast<std::int16_t>(right - left);
  outBuffer.height = static_cast<std::int16_t>(bottom - top);
  outBuffer.base = buffer.PixelAddress(
      {static_cast<std::int16_t>(left - point.x), static_cast<std::int16_t>(top - point.y)});
  return true;
}

// Paints the colour wherever the brush is nonzero and returns the clipped rectangle, which can
// include pixels the brush left alone.
MMRect PaintPicture::StampColourOpaque(MMPoint point, const MMPixelBuffer& brush, std::uint8_t colour) {
  MMPoint at;
  MMPixelBuffer b;
  if (!ClipStamp(point, brush, SurfaceSize(*mask_), at, b)) return kNothing;
  MMPixelBuffer pixels;
  LockPixels(pixels);
  for (int j = 0; j < b.height; ++j) {
    const std::uint8_t* from = b.PixelAddress({0, static_cast<std::int16_t>(j)});
    std::uint8_t* to = pixels.PixelAddress({at.x, static_cast<std::int16_t>(at.y + j)});
    // A select rather than a branch, so that the row is painted many pixels at a time.
    for (int i = 0; i < b.width; ++i) to[i] = from[i] != 0 ? colour : to[i];
  }
  UnlockPixels();
  return Placement(at, b);
}

MMRect PaintPicture::StampPatternOpaque(MMPoint point, const MMPixelBuffer& brush,
                                        const MMPixelBuffer& pattern) {
  MMPoint at;
  MMPixelBuffer b;
  // The pattern's sizes are divisors in the tiling below, so an empty pattern has to be refused
  // first.
  if (pattern.width <= 0 || pattern.height <= 0) return kNothing;
  if (!ClipStamp(point, brush, SurfaceSize(*mask_), at, b)) return kNothing;
  MMPixelBuffer pixels;
  LockPixels(pixels);
  for (int j = 0; j < b.height; ++j) {
    const int y = at.y + j;
    const std::uint8_t* from = b.PixelAddress({0, static_cast<std::int16_t>(j)});
    // The tiling is anchored to the surface and not to the brush, so overlapping stamps continue
    // one pattern. With a pattern 8 wide, surface column 19 takes pattern column 3 wherever the
    // stamp began.
    const std::uint8_t* patternRow = pattern.PixelAddress({0, static_cast<std::int16_t>(y % pattern.height)});
    std::uint8_t* to = pixels.PixelAddress({at.x, static_cast<std::int16_t>(y)});
    for (int i = 0; i < b.width; ++i) {
      const std::uint8_t paint = patternRow[(at.x + i) % pattern.width];
      // Index 0 in the pattern is a hole: the page shows through it.
      if (from[i] != 0 && paint != 0) to[i] = paint;
    }
  }
  UnlockPixels();
  return Placement(at, b);
}

MMRect PaintPicture::StampColour(MMPoint point, const MMPixelBuffer& brush, std::uint8_t colour,
                                 int opacity) {
  // Colour 0 takes the opaque path at every opacity, so it replaces pixels and is not blended.
  if (opacity >= 255 || colour == 0) return StampColourOpaque(point, brush, colour);
  MMPoint at;
  MMPixelBuffer b;
  if (!ClipStamp(point, brush, SurfaceSize(*mask_), at, b)) return kNothing;
  MMPixelBuffer pixels;
  LockPixels(pixels);
  blender_.SetOpacity(opacity);
  AdvanceStrokePhase();
  for (int j = 0; j < b.height; ++j) {
    const int y = at.y + j;
    const std::uint8_t* from = b.PixelAddress({0, static_cast<std::int16_t>(j)});
    std::uint8_t* to = pixels.PixelAddress({at.x, static_cast<std::int16_t>(y)});
    for (int i = 0; i < b.width; ++i) {
      if (from[i] == 0) continue;
      // strokePhase_ shifts the position the blender is told, not the pixel that is painted.
      blender_.BlendPixel(colour, to[i],
                          {static_cast<std::int16_t>(at.x + i + strokePhase_), static_cast<std::int16_t>(y)});
    }
  }
  UnlockPixels();
  return Placement(at, b);
}

MMRect PaintPicture::StampPattern(MMPoint point, const MMPixelBuffer& brush, const MMPixelBuffer& pattern,
                                  int opacity) {
  if (opacity >= 255) return StampPatternOpaque(point, brush, pattern);
  MMPoint at;
  MMPixelBuffer b;
  if (pattern.width <= 0 || pattern.height <= 0) return kNothing;
  if (!ClipStamp(point, brush, SurfaceSize(*mask_), at, b)) return kNothing;
  MMPixelBuffer pixels;
  LockPixels(pixels);
  blender_.SetOpacity(opacity);
  AdvanceStrokePhase();
  for (int j = 0; j < b.height; ++j) {
    const int y = at.y + j;
    const std::uint8_t* from = b.PixelAddress({0, static_cast<std::int16_t>(j)});
    const std::uint8_t* patternRow = pattern.PixelAddress({0, static_cast<std::int16_t>(y % pattern.height)});
    std::uint8_t* to = pixels.PixelAddress({at.x, static_cast<std::int16_t>(y)});
    for (int i = 0; i < b.width; ++i) {
      if (from[i] == 0) continue;
      const int x = at.x + i;
      // The pattern column uses x without the phase, so the tiling stays in place while the
      // blender's position shifts.
      blender_.BlendPixel(patternRow[x % pattern.width], to[i],
                          {static_cast<std::int16_t>(x + strokePhase_), static_cast<std::int16_t>(y)});
    }
  }
  UnlockPixels();
  return Placement(at, b);
}

// Sets or clears the mask under the nonzero brush pixels and leaves the rest of the mask as it
// was. Each pixel is checked against the mask's edges, so the brush may hang over them and needs
// no clipping beforehand.
void PaintPicture::MarkStamp(MMPoint point, const MMPixelBuffer& brush, bool set) {
  for (int j = 0; j < brush.height; ++j) {
    const int y = point.y + j;
    if (y < 0 || y >= mask_->Height()) continue;
    const std::uint8_t* row = brush.PixelAddress({0, static_cast<std::int16_t>(j)});
    for (int i = 0; i < brush.width; ++i) {
      const int x = point.x + i;
      if (x < 0 || x >= mask_->Width() || row[i] == 0) continue;
      if (set) {
        mask_->Set(x, y);
      } else {
        mask_->Clear(x, y);
      }
    }
  }
}

// Stroke points are the top left corner of the brush, so its size is added on the right and bottom
// only. From (10,10) to (30,20) with an 8 by 8 brush, the bounds are 10, 10, 38, 28 before they
// are cut to the mask.
MMRect PaintPicture::StrokeBounds(MMPoint from, MMPoint to, MMPoint brushSize) const {
  const MMRect& b = mask_->Bounds();
  const int left = std::max<int>(std::min(from.x, to.x), b.left);
  const int top = std::max<int>(std::min(from.y, to.y), b.top);
  const int right = std::min<int>(std::max(from.x, to.x) + brushSize.x, b.right);
  const int bottom = std::min<int>(std::max(from.y, to.y) + brushSize.y, b.bottom);
  if (left >= right || top >= bottom) return kNothing;
  return {static_cast<std::int16_t>(left), static_cast<std::int16_t>(top), static_cast<std::int16_t>(right),
          static_cast<std::int16_t>(bottom)};
}

// Calls stamp at distances startAt, startAt + spacing and so on along the segment, then at the end
// point unless the last step already landed there, and returns the union of the rectangles. From
// (0,0) to (10,0) with spacing 4 and startAt 0, the stamps fall at x = 0, 4, 8 and 10.
template <class StampAt>
MMRect PaintPicture::WalkLine(MMPoint from, MMPoint to, int spacing, int startAt, StampAt&& stamp) {
  // A spacing below one would never move along the segment.
  spacing = std::max(spacing, 1);
  const int dx = to.x - from.x;
  const int dy = to.y - from.y;
  const std::int32_t length = MMPointLength({static_cast<std::int16_t>(dx), static_cast<std::int16_t>(dy)});
  MMRect changed = kNothing;
  // A start value far off the surface, so that the first point is not taken for a repeat.
  MMPoint last{-1000, -1000};
  MMPoint computed = from;
  bool any = false;
  // Each point is computed from the start, not from the previous point, so rounding errors do not
  // add up. A zero length never enters the loop, which keeps it from being a divisor. The 64-bit
  // counter cannot overflow when a large spacing is added.
  for (std::int64_t n = startAt; n < length; n += spacing) {
    computed = {static_cast<std::int16_t>(from.x + MulDiv(dx, static_cast<std::int32_t>(n), length)),
                static_cast<std::int16_t>(from.y + MulDiv(dy, static_cast<std::int32_t>(n), length))};
    any = true;
    // Close spacing can round two steps to the same pixel; the repeat would mark or paint nothing
    // new.
    if (computed == last) continue;
    changed.Union(stamp(computed));
    last = computed;
  }
  // The end point always ends the stroke.
  if (!any || !(computed == to)) changed.Union(stamp(to));
  return changed;
}

MMRect PaintPicture::DrawColourLineOpaque(MMPoint from, MMPoint to, const MMPixelBuffer& brush,
                                          std::uint8_t colour, int spacing) {
  if (from == to) return kNothing;
  // Starting at 0 stamps the first point again when segments follow each other, which changes
  // nothing with opaque paint.
  return WalkLine(from, to, spacing, 0, [&](MMPoint p) { return StampColourOpaque(p, brush, colour); });
}

MMRect PaintPicture::DrawPatternLineOpaque(MMPoint from, MMPoint to, const MMPixelBuffer& brush,
                                           const MMPixelBuffer& pattern, int spacing) {
  if (from == to) return kNothing;
  return WalkLine(from, to, spacing, 0, [&](MMPoint p) { return StampPatternOpaque(p, brush, pattern); });
}

// Leaves in the mask the pixels that this segment adds to the drag, for the caller to paint within
// the returned bounds. The walk starts one spacing in, and the start footprint is then removed, so
// pixels shared with the previous segment are not blended twice. A solid brush 8 wide going from x
// = 0 to 6 with spacing 3 marks 3 to 13, loses 0 to 7 and leaves 8 to 13.
MMRect PaintPicture::BlendedStroke(MMPoint from, MMPoint to, const MMPixelBuffer& brush, int spacing) {
  const MMRect bounds = StrokeBounds(from, to, {brush.width, brush.height});
  // Old marks inside the bounds must go before the walk, or earlier strokes would be painted
  // again.
  mask_->ClearRect(bounds);
  WalkLine(from, to, std::max(spacing, 1), std::max(spacing, 1), [&](MMPoint p) {
    MarkStamp(p, brush, true);
    // The walk's own rectangle is not used, since bounds already covers the stroke.
    return kNothing;
  });
  // The start footprint belongs to the previous segment of the drag (or to the first stamp).
  MarkStamp(from, brush, false);
  return bounds;
}

MMRect PaintPicture::DrawColourLine(MMPoint from, MMPoint to, const MMPixelBuffer& brush, std::uint8_t colour,
                                    int spacing, int opacity) {
  if (from == to) return kNothing;
  // No mask is needed here: painting the same opaque colour twice gives the same result as once.
  if (opacity >= 255 || colour == 0) return DrawColourLineOpaque(from, to, brush, colour, spacing);
  const MMRect bounds = BlendedStroke(from, to, brush, spacing);
  const MMRect painted = PaintMaskedColour(bounds, colour, opacity);
  // An empty result, whatever its coordinates, is returned as the zero rectangle.
  return painted.IsEmpty() ? kNothing : painted;
}

MMRect PaintPicture::DrawPatternLine(MMPoint from, MMPoint to, const MMPixelBuffer& brush,
                                     const MMPixelBuffer& pattern, int spacing, int opacity) {
  if (from == to) return kNothing;
  if (opacity >= 255) return DrawPatternLineOpaque(from, to, brush, pattern, spacing);
  // The mask has to be filled before the masked paint reads it, and bounds ties the two steps to
  // the same area.
  const MMRect bounds = BlendedStroke(from, to, brush, spacing);
  const MMRect painted = PaintMaskedPattern(bounds, pattern, opacity);
  return painted.IsEmpty() ? kNothing : painted;
}
