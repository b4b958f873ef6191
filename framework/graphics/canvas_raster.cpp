// Lines, polygons and stretched copies: drawn by the platform raster service in buffer pixels, clipped to the
// top clip rectangle.
#include "framework/graphics/canvas_raster_draw.h"

// Besides drawing, this leaves the shared current position at `to`, so text drawn next without a
// MoveTo starts there. The polyline and polygon calls below leave the position alone.
void MMCanvas::DrawLine(MMPoint from, MMPoint to, std::uint8_t colour, int width) {
  MMRasterLine<plat::Surface8>(*this, from, to, colour, width);
}

void MMCanvas::DrawPolyline(std::span<const MMPoint> points, std::uint8_t colour, int width) {
  MMRasterPolyline<plat::Surface8>(*this, points, colour, width);
}

void MMCanvas::DrawPolygon(std::span<const MMPoint> points, std::uint8_t colour) {
  MMRasterPolygon<plat::Surface8>(*this, points, colour);
}

void MMCanvas::DrawPolyPolygon(std::span<const MMPoint> points, std::span<const int> counts,
                               std::uint8_t colour) {
  MMRasterPolyPolygon<plat::Surface8>(*this, points, counts, colour);
}

// Each rectangle is shifted by its own canvas's origin, so sourceRect is in the source's local
// coordinates, unlike DrawCanvas, which ignores that origin. The clip applied is the
// destination's. Locks are counted, so they also nest when both canvases are the same.
void MMCanvas::StretchCanvas(MMCanvas& source, const MMRect& sourceRect, const MMRect& destinationRect) {
  MMPixelBuffer from;
  source.LockPixels(from);
  MMPixelBuffer to;
  LockPixels(to);
  const plat::Pixels8View view{from.base, from.width, from.height, from.stride};
  plat::raster_stretch({to.base, to.width, to.height, to.stride}, MMRasterRect(DeviceClip()),
                       MMRasterDeviceRect(destinationRect, GetOrigin()), view,
                       MMRasterDeviceRect(sourceRect, source.GetOrigin()));
  UnlockPixels();
  source.UnlockPixels();
}
