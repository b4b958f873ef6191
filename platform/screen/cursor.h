// The mouse pointer's look and movement limits.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/screen/display.h"
#include "platform/types.h"

namespace plat {

enum class SystemCursor : std::uint8_t { Arrow, TextBeam, Busy, Hidden };

// A cursor image of the program's own: 8-bit pixels, index 0 transparent, drawn through `palette`.
struct CursorImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width*height
  Palette palette{};
  Point hot_spot;
};

class Cursor {
 public:
  virtual ~Cursor() = default;
  virtual void set_system(SystemCursor shape) = 0;
  // `id` names the image for the recorded history; the same id with the same image may be cached by a backend.
  virtual void set_image(int id, const CursorImage& image) = 0;
  virtual void show(bool visible) = 0;
  // Moves the pointer (logical screen coordinates).
  virtual void warp(Point p) = 0;
  // Keeps the pointer inside `area`, or frees it with nullopt.
  virtual void confine(std::optional<Rect> area) = 0;
  // While captured, mouse events keep arriving when the pointer leaves the window.
  virtual void capture(bool on) = 0;
};

}  // namespace plat
