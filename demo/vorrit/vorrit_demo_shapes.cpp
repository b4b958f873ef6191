/*
 * Draws a shape by testing pixels one at a time: draw_shape maps each pixel's centre into a square
 * from -1 to 1, Inside says whether that point is in the shape, and the same test on neighbouring
 * pixels picks edge or fill.
 */
#include "demo/vorrit/vorrit_demo_shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace demo::vorrit {

namespace {

// Whether (u, v) lies in the shape; both run from -1 to 1 across the shape's square, v downwards.
bool Inside(Shape shape, double u, double v) {
  const double au = std::abs(u), av = std::abs(v);
  switch (shape) {
    case Shape::Circle:
      return u * u + v * v <= 0.85;
    case Shape::Square:
      return au <= 0.72 && av <= 0.72;
    case Shape::Triangle:
      return v >= -0.85 && v <= 0.75 && au <= (v + 0.85) * 0.62;
    case Shape::Diamond:
      return au + av <= 0.95;
    case Shape::Plus:
      return (au <= 0.28 && av <= 0.9) || (av <= 0.28 && au <= 0.9);
    case Shape::Star: {
      const double r = std::sqrt(u * u + v * v);
      // The quarter turn puts angle 0 straight up, where the cosine is 1 and the spike reaches
      // 0.93; between the five spikes the radius stays at 0.38.
      const double angle = std::atan2(v, u) + M_PI / 2;
      const double spike = std::cos(5 * angle);
      return r <= 0.38 + 0.55 * std::max(0.0, spike);
    }
    case Shape::Saltire:
      return au <= 0.85 && av <= 0.85 && (std::abs(u - v) <= 0.4 || std::abs(u + v) <= 0.4);
    case Shape::Heart: {
      // v runs downwards, so y is negated to put the lobes on top.
      const double x = u * 1.15, y = -v * 1.15 + 0.15;
      const double a = x * x + y * y - 0.8;
      return a * a * a - x * x * y * y * y <= 0;
    }
  }
  return false;
}

}  // namespace

void draw_shape(Canvas canvas, plat::Rect box, Shape shape, std::uint8_t colour, std::uint8_t edge) {
  const int size = std::min(box.width(), box.height());
  const double cx = box.left + box.width() / 2.0, cy = box.top + box.height() / 2.0;
  const double half = size / 2.0;
  const auto in = [&](int x, int y) { return Inside(shape, (x + 0.5 - cx) / half, (y + 0.5 - cy) / half); };
  // A width of 0 gives no rows, which avoids the division and draws nothing.
  const int rows = canvas.width > 0 ? static_cast<int>(canvas.pixels.size()) / canvas.width : 0;
  for (int y = std::max(box.top, 0); y < std::min(box.bottom, rows); ++y)
    for (int x = std::max(box.left, 0); x < std::min(box.right, canvas.width); ++x) {
      if (!in(x, y)) continue;
      bool border = false;
      // Neighbours are tested against the shape alone, so one cut off by the canvas gets no edge
      // along the cut.
      for (int dy = -2; dy <= 2 && !border; ++dy)
        for (int dx = -2; dx <= 2 && !border; ++dx) border = !in(x + dx, y + dy);
      canvas.pixels[static_cast<std::size_t>(y) * canvas.width + x] = border ? edge : colour;
    }
}

}  // namespace demo::vorrit
