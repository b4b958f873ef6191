/*
 * Draws lines, filled polygons, rectangles and stretched copies straight into a caller's pixel
 * memory. The line and polygon algorithms are templates over the surface and its colour type, and
 * the public overloads only pass 8-bit or 24-bit arguments on to them. Each drawing path first
 * cuts the clip down to the surface, because the surfaces' own set() checks nothing. No state is
 * kept between calls.
 */
#include "platform/screen/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace plat {
namespace {

template <class Surface>
Rect clip_to_surface(const Surface& surface, Rect clip) {
  return intersect(clip, {0, 0, surface.width, surface.height});
}

template <class Surface, class Colour>
void plot(const Surface& surface, const Rect& clip, int x, int y, Colour colour) {
  // The clip must already lie inside the surface: this is the one test between a pen pixel and
  // memory.
  if (clip.contains({x, y})) surface.set(x, y, colour);
}

// The pen's footprint: a disc `width` pixels across, centred on the pixel (odd widths) or on its top-left
// corner (even widths).
std::vector<Point> pen_offsets(int width) {
  std::vector<Point> offsets;
  if (width <= 1) {
    offsets.push_back({0, 0});
    return offsets;
  }
  // An even width has no middle pixel, so its range reaches one further up and left. Width 4 runs
  // from -2 to 1 around -0.5, so the distances are 0.5 and 1.5.
  const int low = -(width / 2);
  const int high = (width - 1) / 2;
  const double centre = (width % 2 == 0) ? -0.5 : 0.0;
  const double radius = width / 2.0;
  for (int dy = low; dy <= high; ++dy) {
    for (int dx = low; dx <= high; ++dx) {
      const double fx = dx - centre;
      const double fy = dy - centre;
      // The added 0.25 rounds the disc outwards a little. At width 3 the limit is 2.5 and the
      // corners, at 2, stay, giving a full square; at width 4 it is 4.25 and the corners, at 4.5,
      // go, leaving 12 pixels.
      if (fx * fx + fy * fy <= radius * radius + 0.25) offsets.push_back({dx, dy});
    }
  }
  return offsets;
}

template <class Surface, class Colour>
void line(const Surface& surface, Rect clip, Point from, Point to, Colour colour, int width) {
  clip = clip_to_surface(surface, clip);
  if (clip.empty()) return;
  const std::vector<Point> pen = pen_offsets(width);
  // Bresenham's walk from `from`, stopping before `to`.
  const int dx = std::abs(to.x - from.x);
  const int dy = -std::abs(to.y - from.y);
  const int sx = from.x < to.x ? 1 : -1;
  const int sy = from.y < to.y ? 1 : -1;
  // `dy` is kept negative, so one error term serves all slopes. From (0,0) to (3,1) it starts at 3
  // - 1 = 2 and the walk draws (0,0), (1,0) and (2,1). When both ends are the same point, nothing
  // is drawn.
  int error = dx + dy;
  int x = from.x;
  int y = from.y;
  while (x != to.x || y != to.y) {
    // Clipping is done for each pixel and not on the end points, so a line that is partly hidden
    // keeps the same steps where it shows.
    for (const Point& o : pen) plot(surface, clip, x + o.x, y + o.y, colour);
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += sx;
    }
    if (twice <= dx) {
      error += dx;
      y += sy;
    }
  }
}

template <class Surface, class Colour>
void polyline(const Surface& surface, Rect clip, std::span<const Point> points, Colour colour, int width) {
  // Each segment leaves out its end, where the next one begins. Fewer than two points draw
  // nothing.
  for (std::size_t i = 1; i < points.size(); ++i)
    line(surface, clip, points[i - 1], points[i], colour, width);
}

template <class Surface, class Colour>
void polypolygon(const Surface& surface, Rect clip, std::span<const Point> points,
                 std::span<const int> counts, Colour colour) {
  clip = clip_to_surface(surface, clip);
  if (clip.empty()) return;
  struct Edge {
    Point a, b;
  };
  std::vector<Edge> edges;
  std::size_t first = 0;
  // The range starts out reversed, so without a usable polygon the scan loop below does not run.
  int top = clip.bottom;
  int bottom = clip.top;
  for (int count : counts) {
    // A bad count ends the list, since the points after it can no longer be assigned; polygons
    // already read are still filled.
    if (count <= 0 || first + static_cast<std::size_t>(count) > points.size()) break;
    for (int i = 0; i < count; ++i) {
      const Point a = points[first + i];
      // The modulo joins the last point back to the first, so callers need not repeat it.
      const Point b = points[first + (i + 1) % count];
      top = std::min(top, std::min(a.y, b.y));
      bottom = std::max(bottom, std::max(a.y, b.y));
      // A level edge crosses no scan line, and its zero height would be a divisor below.
      if (a.y != b.y) edges.push_back({a, b});
    }
    first += static_cast<std::size_t>(count);
  }
  top = std::max(top, clip.top);
  bottom = std::min(bottom, clip.bottom);
  std::vector<double> crossings;
  for (int y = top; y < bottom; ++y) {
    // Sample at the pixel centres: an edge counts on the scan line when the centre lies in its half-open
    // span.
    const double yc = y + 0.5;
    crossings.clear();
    for (const Edge& e : edges) {
      const int y0 = std::min(e.a.y, e.b.y);
      const int y1 = std::max(e.a.y, e.b.y);
      if (yc < y0 || yc >= y1) continue;
      // The edge's x at the height of the pixel centres. Points have whole coordinates and yc ends
      // in .5, so no vertex is ever hit and closed outlines give an even number of crossings,
      // which pair up after sorting.
      crossings.push_back(e.a.x + (yc - e.a.y) * (e.b.x - e.a.x) / static_cast<double>(e.b.y - e.a.y));
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      // Takes the pixels whose centres lie from the left crossing up to, but not on, the right
      // one. Crossings at 1.5 and 4 give x0 = 1 and x1 = 4, so pixels 1, 2 and 3 are filled.
      const int x0 = std::max(clip.left, static_cast<int>(std::ceil(crossings[i] - 0.5)));
      const int x1 = std::min(clip.right, static_cast<int>(std::ceil(crossings[i + 1] - 0.5)));
      for (int x = x0; x < x1; ++x) surface.set(x, y, colour);
    }
  }
}

}  // namespace

void raster_line(const Surface8& surface, Rect clip, Point from, Point to, std::uint8_t colour, int width) {
  line(surface, clip, from, to, colour, width);
}

void raster_line(const Surface24& surface, Rect clip, Point from, Point to, Rgb colour, int width) {
  line(surface, clip, from, to, colour, width);
}

void raster_polyline(const Surface8& surface, Rect clip, std::span<const Point> points, std::uint8_t colour,
                     int width) {
  polyline(surface, clip, points, colour, width);
}

void raster_polyline(const Surface24& surface, Rect clip, std::span<const Point> points, Rgb colour,
                     int width) {
  polyline(surface, clip, points, colour, width);
}

void raster_polypolygon(const Surface8& surface, Rect clip, std::span<const Point> points,
                        std::span<const int> counts, std::uint8_t colour) {
  polypolygon(surface, clip, points, counts, colour);
}

void raster_polypolygon(const Surface24& surface, Rect clip, std::span<const Point> points,
                        std::span<const int> counts, Rgb colour) {
  polypolygon(surface, clip, points, counts, colour);
}

void raster_polygon(const Surface8& surface, Rect clip, std::span<const Point> points, std::uint8_t colour) {
  const int count = static_cast<int>(points.size());
  // A list of one polygon; the span points at the local `count`, which outlives the call. With no
  // points the count is 0 and nothing is filled.
  polypolygon(surface, clip, points, std::span<const int>(&count, 1), colour);
}

void raster_polygon(const Surface24& surface, Rect clip, std::span<const Point> points, Rgb colour) {
  const int count = static_cast<int>(points.size());
  polypolygon(surface, clip, points, std::span<const int>(&count, 1), colour);
}

void raster_fill(const Surface24& surface, Rect clip, Rect rect, Rgb colour) {
  clip = clip_to_surface(surface, clip);
  // Where the rectangle and the clip do not meet, the start is not below the end and the loops do
  // nothing.
  const int x0 = std::max(clip.left, rect.left);
  const int x1 = std::min(clip.right, rect.right);
  for (int y = std::max(clip.top, rect.top); y < std::min(clip.bottom, rect.bottom); ++y) {
    for (int x = x0; x < x1; ++x) surface.set(x, y, colour);
  }
}

void raster_stretch(const Surface8& surface, Rect clip, Rect dst_rect, const Pixels8View& source,
                    Rect src_rect) {
  clip = clip_to_surface(surface, clip);
  if (clip.empty() || dst_rect.empty() || src_rect.empty()) return;
  const long dw = dst_rect.width();
  const long dh = dst_rect.height();
  const long sw = src_rect.width();
  const long sh = src_rect.height();
  const int x0 = std::max(clip.left, dst_rect.left);
  const int x1 = std::min(clip.right, dst_rect.right);
  const int y0 = std::max(clip.top, dst_rect.top);
  const int y1 = std::min(clip.bottom, dst_rect.bottom);
  for (int y = y0; y < y1; ++y) {
    // Maps the centre of the destination row into the source, in whole numbers by doubling both
    // sides. Stretching 2 rows to 4 reads 0, 0, 1, 1; shrinking 4 to 2 reads 1 and 3. The distance
    // is taken from dst_rect and not from the clipped start, so clipping does not shift the
    // picture.
    const long sy = src_rect.top + ((2L * (y - dst_rect.top) + 1) * sh) / (2 * dh);
    if (sy < 0 || sy >= source.height) continue;
    const std::uint8_t* from = source.row(static_cast<int>(sy));
    std::uint8_t* to = surface.row(y);
    for (int x = x0; x < x1; ++x) {
      const long sx = src_rect.left + ((2L * (x - dst_rect.left) + 1) * sw) / (2 * dw);
      if (sx >= 0 && sx < source.width) to[x] = from[sx];
    }
  }
}

}  // namespace plat
