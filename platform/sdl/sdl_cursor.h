// The mouse pointer: system shapes, the program's own images, warping, confinement and capture.
#pragma once

#include <SDL.h>

#include <map>
#include <optional>

#include "platform/screen/cursor.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_events.h"

namespace plat::sdl {

// The cursor image as a 32-bit ARGB surface, index 0 transparent; nullptr when the image is malformed.
SDL_Surface* cursor_surface(const CursorImage& image);
// Makes an SDL colour cursor from an 8-bit image. nullptr when the image is malformed or SDL refuses.
SDL_Cursor* make_color_cursor(const CursorImage& image);

class SdlCursor : public Cursor {
 public:
  SdlCursor(SdlDisplay& display, SdlEvents& events);
  ~SdlCursor() override;
  SdlCursor(const SdlCursor&) = delete;
  SdlCursor& operator=(const SdlCursor&) = delete;

  void set_system(SystemCursor shape) override;
  void set_image(int id, const CursorImage& image) override;
  void show(bool visible) override;
  void warp(Point p) override;
  void confine(std::optional<Rect> area) override;
  void capture(bool on) override;

  // Applies the confinement again after the window changed size or mode.
  void reapply_confinement();
  // Whether the program holds the mouse captured now (as asked; a driver without capture ignores it).
  bool captured() const { return captured_; }

 private:
  struct CachedImage {
    CursorImage image;
    SDL_Cursor* cursor = nullptr;
  };
  void apply_visibility();

  SdlDisplay& display_;
  SdlEvents& events_;
  std::map<SystemCursor, SDL_Cursor*> system_;
  std::map<int, CachedImage> images_;
  bool shown_ = true;
  bool shape_hidden_ = false;
  std::optional<Rect> confined_;
  bool captured_ = false;
};

}  // namespace plat::sdl
