// Pictures and canvas copies onto the canvas: clip, then hand a blit descriptor to the picture.
#include <algorithm>

#include "framework/graphics/blit_picture.h"
#include "framework/graphics/canvas.h"

namespace {

struct Span {
  int start, end;  // device pixels, end exclusive
};

// The part of [start, end) (local) that the clip [clipStart, clipEnd) (device) keeps, in device pixels.
Span Visible(int start, int end, int origin, int clipStart, int clipEnd) {
  return {std::max(start + origin, clipStart), std::min(end + origin, clipEnd)};
}

// The device area a local box (left, top, right, bottom) keeps inside the canvas's clip, and where that box
// starts in device pixels.
struct VisibleArea {
  Span xs, ys;
  int boxLeft, boxTop;  // device pixels
  bool IsEmpty() const { return xs.start >= xs.end || ys.start >= ys.end; }
};

VisibleArea Clip(const MMCanvas& canvas, int left, int top, int right, int bottom) {
  const MMRect clip = canvas.DeviceClip();
  const MMPoint origin = canvas.GetOrigin();
  return {Visible(left, right, origin.x, clip.left, clip.right),
          Visible(top, bottom, origin.y, clip.top, clip.bottom), left + origin.x, top + origin.y};
}

// A unit-step descriptor for the visible area of a locked buffer; source positions start at the area's
// corner.
MMBlitDescriptor DescriptorFor(const MMPixelBuffer& buffer, const VisibleArea& area,
                               const std::uint8_t* colourMap) {
  MMBlitDescriptor blit;
  blit.width = static_cast<std::int16_t>(area.xs.end - area.xs.start);
  blit.height = static_cast<std::int16_t>(area.ys.end - area.ys.start);
  blit.destination = buffer.PixelAddress(
      {static_cast<std::int16_t>(area.xs.start), static_cast<std::int16_t>(area.ys.start)});
  blit.destinationStride = buffer.stride;
  blit.sourceX = (area.xs.start - area.boxLeft) << 16;
  blit.sourceY = (area.ys.start - area.boxTop) << 16;
  blit.colourMap = colourMap;
  return blit;
}

// One axis of a scaled draw: `sourceExtent` source pixels from `sourceStart` spread over `destExtent`
// destination pixels, of which the visible ones begin `skipped` pixels in. Each destination pixel samples the
// source at its centre.
struct Axis {
  std::int32_t step;
  std::int32_t start;
};

Axis ScaledAxis(int sourceStart, int sourceExtent, int destExtent, int skipped) {
  const auto step = static_cast<std::int32_t>((static_cast<std::int64_t>(sourceExtent) << 16) / destExtent);
  return {step, (sourceStart << 16) + step / 2 + skipped * step};
}

}  // namespace

void MMCanvas::DrawPicture(const MMDrawablePicture& picture, MMPoint at, const std::uint8_t* colourMap) {
  if (picture.IsEmpty()) return;
  const MMPoint size = picture.GetSize();
  const VisibleArea area = Clip(*this, at.x, at.y, at.x + size.x, at.y + size.y);
  if (area.IsEmpty()) return;
  MMPixelBuffer buffer;
  LockPixels(buffer);
  picture.Draw(DescriptorFor(buffer, area, colourMap));
  UnlockPixels();
}

void MMCanvas::DrawPictureStretched(const MMDrawablePicture& picture, const MMRect& destination,
                                    const std::uint8_t* colourMap) {
  if (picture.IsEmpty() || destination.IsEmpty()) return;
  const MMPoint size = picture.GetSize();
  if (size.x <= 0 || size.y <= 0) return;
  const VisibleArea area =
      Clip(*this, destination.left, destination.top, destination.right, destination.bottom);
  // An empty box or visible part returns before any step is divided out.
  if (area.IsEmpty()) return;
  MMPixelBuffer buffer;
  LockPixels(buffer);
  MMBlitDescriptor blit = DescriptorFor(buffer, area, colourMap);
  // An axis drawn at its own size keeps the unit step and whole-pixel start of DescriptorFor.
  if (destination.Width() != size.x) {
    const Axis ax = ScaledAxis(0, size.x, destination.Width(), area.xs.start - area.boxLeft);
    blit.xStep = ax.step;
    blit.sourceX = ax.start;
  }
  if (destination.Height() != size.y) {
    const Axis ay = ScaledAxis(0, size.y, destination.Height(), area.ys.start - area.boxTop);
    blit.yStep = ay.step;
    blit.sourceY = ay.start;
  }
  picture.Draw(blit);
  UnlockPixels();
}

void MMCanvas::DrawPicturePart(const MMDrawablePicture& picture, const MMRect& source,
                               const MMRect& destination, const std::uint8_t* colourMap) {
  if (picture.IsEmpty() || destination.IsEmpty() || source.IsEmpty()) return;
  // The source part is read without further bounds, so it must lie inside the picture.
  const MMPoint size = picture.GetSize();
  if (source.left < 0 || source.top < 0 || source.right > size.x || source.bottom > size.y) return;
  const VisibleArea area =
      Clip(*this, destination.left, destination.top, destination.right, destination.bottom);
  if (area.IsEmpty()) return;
  const Axis ax = ScaledAxis(source.left, source.Width(), destination.Width(), area.xs.start - area.boxLeft);
  const Axis ay = ScaledAxis(source.top, source.Height(), destination.Height(), area.ys.start - area.boxTop);
  MMPixelBuffer buffer;
  LockPixels(buffer);
  MMBlitDescriptor blit = DescriptorFor(buffer, area, colourMap);
  blit.xStep = ax.step;
  blit.yStep = ay.step;
  blit.sourceX = ax.start;
  blit.sourceY = ay.start;
  picture.Draw(blit);
  UnlockPixels();
}

void MMCanvas::DrawCanvas(MMCanvas& source, MMPoint at, bool transparent, const std::uint8_t* colourMap) {
  if (source.GetBitsPerPixel() != 8) return;  // 24-bit pixels have no colour indices to copy
  MMPixelBuffer from;
  source.LockPixels(from);
  const VisibleArea area = Clip(*this, at.x, at.y, at.x + from.width, at.y + from.height);
  if (!area.IsEmpty()) {
    MMPixelBuffer to;
    LockPixels(to);
    MMBlitDescriptor blit = DescriptorFor(to, area, colourMap);
    // The source's own origin is not applied: its pixel (0, 0) lands on `at`. The buffer is narrowed to the
    // visible part, so the blit reads it from its corner.
    MMPixelBuffer narrowed = from;
    narrowed.base = from.PixelAddress(
        {static_cast<std::int16_t>(blit.sourceX >> 16), static_cast<std::int16_t>(blit.sourceY >> 16)});
    narrowed.width = blit.width;
    narrowed.height = blit.height;
    blit.sourceX = 0;
    blit.sourceY = 0;
    MMBlitPicture(blit, narrowed, transparent);
    UnlockPixels();
  }
  source.UnlockPixels();
}
