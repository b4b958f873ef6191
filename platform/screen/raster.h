// Drawing on 8-bit memory the way the titles' drawing library did: lines with a pen width whose end point is
// left out, polylines, polygons filled by the alternate (even-odd) rule, and stretched copies. Everything is
// clipped to a rectangle, which the caller keeps inside the surface.
#pragma once

#include <cstdint>
#include <span>

#include "platform/types.h"

namespace plat {

// A writable view of 8-bit pixels; `stride` may be negative for bottom-up memory.
struct Surface8 {
  std::uint8_t* pixels = nullptr;  // first byte of the top row
  int width = 0;
  int height = 0;
  long stride = 0;
  std::uint8_t* row(int y) const { return pixels + static_cast<long>(y) * stride; }
  // Sets one pixel, which the caller has clipped to the surface.
  void set(int x, int y, std::uint8_t colour) const { row(y)[x] = colour; }
};

// A writable view of 24-bit pixels, three bytes each in the order blue, green, red.
struct Surface24 {
  std::uint8_t* pixels = nullptr;  // first byte of the top row
  int width = 0;
  int height = 0;
  long stride = 0;
  std::uint8_t* row(int y) const { return pixels + static_cast<long>(y) * stride; }
  // Sets one pixel, which the caller has clipped to the surface.
  void set(int x, int y, Rgb colour) const {
    std::uint8_t* p = row(y) + 3L * x;
    p[0] = colour.b;
    p[1] = colour.g;
    p[2] = colour.r;
  }
};

// A line from `from` towards `to`; `to` itself is not drawn. Widths of 1 or less are one pixel wide; wider
// pens have round ends and cover `width` pixels across the line.
void raster_line(const Surface8& surface, Rect clip, Point from, Point to, std::uint8_t colour, int width);
// Connected lines through the points; each joint is drawn once, the last point is not drawn.
void raster_polyline(const Surface8& surface, Rect clip, std::span<const Point> points, std::uint8_t colour,
                     int width);
// Fills the closed polygon: a pixel is inside when its centre lies inside by the alternate rule; the right
// and bottom edges are left out, so that polygons sharing an edge never overlap.
void raster_polygon(const Surface8& surface, Rect clip, std::span<const Point> points, std::uint8_t colour);
// Several closed polygons filled together by the alternate rule; `counts` gives each one's number of points.
void raster_polypolygon(const Surface8& surface, Rect clip, std::span<const Point> points,
                        std::span<const int> counts, std::uint8_t colour);
// The same on 24-bit pixels, in one colour.
void raster_line(const Surface24& surface, Rect clip, Point from, Point to, Rgb colour, int width);
void raster_polyline(const Surface24& surface, Rect clip, std::span<const Point> points, Rgb colour,
                     int width);
void raster_polygon(const Surface24& surface, Rect clip, std::span<const Point> points, Rgb colour);
void raster_polypolygon(const Surface24& surface, Rect clip, std::span<const Point> points,
                        std::span<const int> counts, Rgb colour);
// Fills a rectangle (right and bottom excluded) of 24-bit pixels.
void raster_fill(const Surface24& surface, Rect clip, Rect rect, Rgb colour);

// Copies `src_rect` of `source` onto `dst_rect`, scaled by taking the nearest source pixel of each
// destination pixel's centre. Source pixels outside the source image are not read (those destination pixels
// stay).
void raster_stretch(const Surface8& surface, Rect clip, Rect dst_rect, const Pixels8View& source,
                    Rect src_rect);

}  // namespace plat
