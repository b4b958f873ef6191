// Lines and polygons through the platform raster service, shared by the 8-bit and the 24-bit canvas: the
// points are moved to buffer pixels and clipped to the top clip rectangle; `Surface` and `Colour` are those
// of the canvas's pixels (an index for 8 bits, a colour for 24).
#pragma once

#include <span>
#include <vector>

#include "framework/graphics/canvas.h"
#include "platform/screen/raster.h"

inline plat::Rect MMRasterRect(const MMRect& r) {
  return {r.left, r.top, r.right, r.bottom};
}

// A local rectangle in buffer pixels.
inline plat::Rect MMRasterDeviceRect(const MMRect& r, MMPoint origin) {
  return {r.left + origin.x, r.top + origin.y, r.right + origin.x, r.bottom + origin.y};
}

inline std::vector<plat::Point> MMRasterDevicePoints(std::span<const MMPoint> points, MMPoint origin) {
  std::vector<plat::Point> out;
  out.reserve(points.size());
  for (const MMPoint& p : points) out.push_back({p.x + origin.x, p.y + origin.y});
  return out;
}

// Runs draw(surface, clip) on the canvas's locked pixels, with the DC taken as every raster drawing does.
template <class Surface, class Draw>
void MMRasterDraw(MMCanvas& canvas, Draw draw) {
  canvas.GetDC();
  MMPixelBuffer buffer;
  canvas.LockPixels(buffer);
  draw(Surface{buffer.base, buffer.width, buffer.height, buffer.stride}, MMRasterRect(canvas.DeviceClip()));
  canvas.UnlockPixels();
  canvas.ReleaseDC();
}

template <class Surface, class Colour>
void MMRasterLine(MMCanvas& canvas, MMPoint from, MMPoint to, Colour colour, int width) {
  const MMPoint o = canvas.GetOrigin();
  MMCanvasDC* dc = canvas.GetDC();
  MMRasterDraw<Surface>(canvas, [&](const Surface& surface, plat::Rect clip) {
    plat::raster_line(surface, clip, {from.x + o.x, from.y + o.y}, {to.x + o.x, to.y + o.y}, colour, width);
  });
  // Lines and text share the current position.
  dc->position = to;
  canvas.ReleaseDC();
}

template <class Surface, class Colour>
void MMRasterPolyline(MMCanvas& canvas, std::span<const MMPoint> points, Colour colour, int width) {
  const std::vector<plat::Point> wide = MMRasterDevicePoints(points, canvas.GetOrigin());
  MMRasterDraw<Surface>(canvas, [&](const Surface& surface, plat::Rect clip) {
    plat::raster_polyline(surface, clip, wide, colour, width);
  });
}

template <class Surface, class Colour>
void MMRasterPolygon(MMCanvas& canvas, std::span<const MMPoint> points, Colour colour) {
  const std::vector<plat::Point> wide = MMRasterDevicePoints(points, canvas.GetOrigin());
  MMRasterDraw<Surface>(canvas, [&](const Surface& surface, plat::Rect clip) {
    plat::raster_polygon(surface, clip, wide, colour);
  });
}

template <class Surface, class Colour>
void MMRasterPolyPolygon(MMCanvas& canvas, std::span<const MMPoint> points, std::span<const int> counts,
                         Colour colour) {
  const std::vector<plat::Point> wide = MMRasterDevicePoints(points, canvas.GetOrigin());
  MMRasterDraw<Surface>(canvas, [&](const Surface& surface, plat::Rect clip) {
    plat::raster_polypolygon(surface, clip, wide, counts, colour);
  });
}
