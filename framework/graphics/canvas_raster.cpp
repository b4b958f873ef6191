// Lines, polygons and stretched copies: drawn by the platform raster service in buffer pixels, clipped to the
// top clip rectangle.
#include <vector>

#include "framework/graphics/canvas.h"
#include "platform/raster.h"

namespace {

plat::Surface8 SurfaceOf(const MMPixelBuffer& buffer) {
  return {buffer.base, buffer.width, buffer.height, buffer.stride};
}

plat::Rect RectOf(const MMRect& r) {
  return {r.left, r.top, r.right, r.bottom};
}

std::vector<plat::Point> Widen(std::span<const MMPoint> points, MMPoint origin) {
  std::vector<plat::Point> out;
  out.reserve(points.size());
  for (const MMPoint& p : points) out.push_back({p.x + origin.x, p.y + origin.y});
  return out;
}

}  // namespace

void MMCanvas::DrawLine(MMPoint from, MMPoint to, std::uint8_t colour, int width) {
  MMCanvasDC* dc = GetDC();
  MMPixelBuffer buffer;
  LockPixels(buffer);
  const MMPoint o = GetOrigin();
  plat::raster_line(SurfaceOf(buffer), RectOf(DeviceClip()), {from.x + o.x, from.y + o.y},
                    {to.x + o.x, to.y + o.y}, colour, width);
  UnlockPixels();
  // Lines and text share the current position.
  dc->position = to;
  ReleaseDC();
}

void MMCanvas::DrawPolyline(std::span<const MMPoint> points, std::uint8_t colour, int width) {
  GetDC();
  MMPixelBuffer buffer;
  LockPixels(buffer);
  const std::vector<plat::Point> wide = Widen(points, GetOrigin());
  plat::raster_polyline(SurfaceOf(buffer), RectOf(DeviceClip()), wide, colour, width);
  UnlockPixels();
  ReleaseDC();
}

void MMCanvas::DrawPolygon(std::span<const MMPoint> points, std::uint8_t colour) {
  GetDC();
  MMPixelBuffer buffer;
  LockPixels(buffer);
  const std::vector<plat::Point> wide = Widen(points, GetOrigin());
  plat::raster_polygon(SurfaceOf(buffer), RectOf(DeviceClip()), wide, colour);
  UnlockPixels();
  ReleaseDC();
}

void MMCanvas::DrawPolyPolygon(std::span<const MMPoint> points, std::span<const int> counts,
                               std::uint8_t colour) {
  GetDC();
  MMPixelBuffer buffer;
  LockPixels(buffer);
  const std::vector<plat::Point> wide = Widen(points, GetOrigin());
  plat::raster_polypolygon(SurfaceOf(buffer), RectOf(DeviceClip()), wide, counts, colour);
  UnlockPixels();
  ReleaseDC();
}

void MMCanvas::StretchCanvas(MMCanvas& source, const MMRect& sourceRect, const MMRect& destinationRect) {
  MMPixelBuffer from;
  source.LockPixels(from);
  MMPixelBuffer to;
  LockPixels(to);
  const MMPoint so = source.GetOrigin();
  const MMPoint o = GetOrigin();
  const plat::Pixels8View view{from.base, from.width, from.height, from.stride};
  plat::raster_stretch(
      SurfaceOf(to), RectOf(DeviceClip()),
      {destinationRect.left + o.x, destinationRect.top + o.y, destinationRect.right + o.x,
       destinationRect.bottom + o.y},
      view,
      {sourceRect.left + so.x, sourceRect.top + so.y, sourceRect.right + so.x, sourceRect.bottom + so.y});
  UnlockPixels();
  source.UnlockPixels();
}
