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

// One axis of a stretched draw: the step between source pixels and the source position of the first visible
// one.
struct Axis {
  std::int32_t step;
  std::int32_t start;
};

}  // namespace

void MMCanvas::DrawPicture(const MMDrawablePicture& picture, MMPoint at, const std::uint8_t* colourMap) {
  if (picture.IsEmpty()) return;
  const MMPoint size = picture.GetSize();
  const MMRect clip = DeviceClip();
  const MMPoint origin = GetOrigin();
  const Span xs = Visible(at.x, at.x + size.x, origin.x, clip.left, clip.right);
  const Span ys = Visible(at.y, at.y + size.y, origin.y, clip.top, clip.bottom);
  if (xs.start >= xs.end || ys.start >= ys.end) return;
  MMPixelBuffer buffer;
  LockPixels(buffer);
  MMBlitDescriptor blit;
  blit.width = static_cast<std::int16_t>(xs.end - xs.start);
  blit.height = static_cast<std::int16_t>(ys.end - ys.start);
  blit.destination =
      buffer.PixelAddress({static_cast<std::int16_t>(xs.start), static_cast<std::int16_t>(ys.start)});
  blit.destinationStride = buffer.stride;
  blit.sourceX = (xs.start - (at.x + origin.x)) << 16;
  blit.sourceY = (ys.start - (at.y + origin.y)) << 16;
  blit.colourMap = colourMap;
  picture.Draw(blit);
  UnlockPixels();
}

void MMCanvas::DrawPictureStretched(const MMDrawablePicture& picture, const MMRect& destination,
                                    const std::uint8_t* colourMap) {
  if (picture.IsEmpty() || destination.IsEmpty()) return;
  const MMPoint size = picture.GetSize();
  if (size.x <= 0 || size.y <= 0) return;
  const MMRect clip = DeviceClip();
  const MMPoint origin = GetOrigin();
  const Span xs = Visible(destination.left, destination.right, origin.x, clip.left, clip.right);
  const Span ys = Visible(destination.top, destination.bottom, origin.y, clip.top, clip.bottom);
  // An empty box or visible part returns before any step is divided out.
  if (xs.start >= xs.end || ys.start >= ys.end) return;
  auto axis = [](int pictureExtent, int destStart, int destExtent, int visibleStart) {
    if (destExtent == pictureExtent) return Axis{MMBlitDescriptor::kOne, (visibleStart - destStart) << 16};
    const std::int32_t step =
        static_cast<std::int32_t>((static_cast<std::int64_t>(pictureExtent) << 16) / destExtent);
    return Axis{step, (visibleStart - destStart) * step + step / 2};
  };
  const Axis ax = axis(size.x, destination.left + origin.x, destination.Width(), xs.start);
  const Axis ay = axis(size.y, destination.top + origin.y, destination.Height(), ys.start);
  MMPixelBuffer buffer;
  LockPixels(buffer);
  MMBlitDescriptor blit;
  blit.width = static_cast<std::int16_t>(xs.end - xs.start);
  blit.height = static_cast<std::int16_t>(ys.end - ys.start);
  blit.destination =
      buffer.PixelAddress({static_cast<std::int16_t>(xs.start), static_cast<std::int16_t>(ys.start)});
  blit.destinationStride = buffer.stride;
  blit.xStep = ax.step;
  blit.yStep = ay.step;
  blit.sourceX = ax.start;
  blit.sourceY = ay.start;
  blit.colourMap = colourMap;
  picture.Draw(blit);
  UnlockPixels();
}

void MMCanvas::DrawPicturePart(const MMDrawablePicture& picture, const MMRect& source,
                               const MMRect& destination, const std::uint8_t* colourMap) {
  if (picture.IsEmpty() || destination.IsEmpty() || source.IsEmpty()) return;
  // The source part is read without further bounds, so it must lie inside the picture.
  const MMPoint size = picture.GetSize();
  if (source.left < 0 || source.top < 0 || source.right > size.x || source.bottom > size.y) return;
  const MMRect clip = DeviceClip();
  const MMPoint origin = GetOrigin();
  const Span xs = Visible(destination.left, destination.right, origin.x, clip.left, clip.right);
  const Span ys = Visible(destination.top, destination.bottom, origin.y, clip.top, clip.bottom);
  if (xs.start >= xs.end || ys.start >= ys.end) return;
  auto axis = [](int sourceStart, int sourceExtent, int destStart, int destExtent, int visibleStart) {
    const std::int32_t step =
        static_cast<std::int32_t>((static_cast<std::int64_t>(sourceExtent) << 16) / destExtent);
    return Axis{step, (sourceStart << 16) + step / 2 + (visibleStart - destStart) * step};
  };
  const Axis ax =
      axis(source.left, source.Width(), destination.left + origin.x, destination.Width(), xs.start);
  const Axis ay =
      axis(source.top, source.Height(), destination.top + origin.y, destination.Height(), ys.start);
  MMPixelBuffer buffer;
  LockPixels(buffer);
  MMBlitDescriptor blit;
  blit.width = static_cast<std::int16_t>(xs.end - xs.start);
  blit.height = static_cast<std::int16_t>(ys.end - ys.start);
  blit.destination =
      buffer.PixelAddress({static_cast<std::int16_t>(xs.start), static_cast<std::int16_t>(ys.start)});
  blit.destinationStride = buffer.stride;
  blit.xStep = ax.step;
  blit.yStep = ay.step;
  blit.sourceX = ax.start;
  blit.sourceY = ay.start;
  blit.colourMap = colourMap;
  picture.Draw(blit);
  UnlockPixels();
}

void MMCanvas::DrawCanvas(MMCanvas& source, MMPoint at, bool transparent, const std::uint8_t* colourMap) {
  if (source.GetBitsPerPixel() != 8) return;  // 24-bit pixels have no colour indices to copy
  MMPixelBuffer from;
  source.LockPixels(from);
  const MMRect clip = DeviceClip();
  const MMPoint origin = GetOrigin();
  const Span xs = Visible(at.x, at.x + from.width, origin.x, clip.left, clip.right);
  const Span ys = Visible(at.y, at.y + from.height, origin.y, clip.top, clip.bottom);
  if (xs.start < xs.end && ys.start < ys.end) {
    MMPixelBuffer to;
    LockPixels(to);
    MMBlitDescriptor blit;
    blit.width = static_cast<std::int16_t>(xs.end - xs.start);
    blit.height = static_cast<std::int16_t>(ys.end - ys.start);
    blit.destination =
        to.PixelAddress({static_cast<std::int16_t>(xs.start), static_cast<std::int16_t>(ys.start)});
    blit.destinationStride = to.stride;
    blit.colourMap = colourMap;
    // The source's own origin is not applied: its pixel (0, 0) lands on `at`.
    MMPixelBuffer narrowed = from;
    narrowed.base = from.PixelAddress({static_cast<std::int16_t>(xs.start - (at.x + origin.x)),
                                       static_cast<std::int16_t>(ys.start - (at.y + origin.y))});
    narrowed.width = blit.width;
    narrowed.height = blit.height;
    MMBlitPicture(blit, narrowed, transparent);
    UnlockPixels();
  }
  source.UnlockPixels();
}
