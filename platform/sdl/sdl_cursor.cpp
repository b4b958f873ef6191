/*
 * Sets the mouse pointer's shape, visibility, position and confinement through SDL, handing the
 * SDL calls to the main thread. Cursors are made on first use, cached by shape or image id, and
 * owned here until destruction. The pointer shows only while the caller wants it shown and the
 * shape is not Hidden. The confinement is kept in logical coordinates and converted again whenever
 * the window's geometry changes.
 */
#include "platform/sdl/sdl_cursor.h"

#include <cstring>

#include "platform/sdl/main_thread.h"

namespace plat::sdl {
namespace {

// Compares the contents, not just the id, so that a picture changed under the same id is noticed.
bool same_image(const CursorImage& a, const CursorImage& b) {
  return a.width == b.width && a.height == b.height && a.pixels == b.pixels && a.palette == b.palette &&
         a.hot_spot == b.hot_spot;
}

SDL_SystemCursor sdl_shape(SystemCursor shape) {
  switch (shape) {
    case SystemCursor::TextBeam:
      return SDL_SYSTEM_CURSOR_IBEAM;
    case SystemCursor::Busy:
      return SDL_SYSTEM_CURSOR_WAIT;
    default:
      return SDL_SYSTEM_CURSOR_ARROW;
  }
}

}  // namespace

// Answers null for an empty size or too few pixels, which keeps the loop from reading past the
// end. The caller frees the surface.
SDL_Surface* cursor_surface(const CursorImage& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() < static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
    return nullptr;
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  for (int y = 0; y < image.height; ++y) {
    // The pitch counts bytes and may exceed width * 4, so each row is found in bytes before the
    // cast.
    auto* row =
        reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t index = image.pixels[static_cast<std::size_t>(y) * image.width + x];
      const Rgb& c = image.palette[index];
      // Palette index 0 is fully transparent whatever its colour; the others are opaque, so {255,
      // 128, 0} becomes 0xFFFF8000.
      row[x] = index == 0 ? 0u : 0xFF000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
    }
  }
  return surface;
}

SDL_Cursor* make_color_cursor(const CursorImage& image) {
  SDL_Surface* surface = cursor_surface(image);
  if (!surface) return nullptr;
  SDL_Cursor* cursor = SDL_CreateColorCursor(surface, image.hot_spot.x, image.hot_spot.y);
  // SDL's cursor does not need the surface once it is made.
  SDL_FreeSurface(surface);
  return cursor;
}

SdlCursor::SdlCursor(SdlDisplay& display, SdlEvents& events) : display_(display), events_(events) {
  events_.on_geometry_change([this] { reapply_confinement(); });
}

SdlCursor::~SdlCursor() {
  // The callback holds this object's address, so it has to go before the object does.
  events_.on_geometry_change(nullptr);
  on_main([&] {
    // Puts SDL's own cursor up first, so that none of those freed next is still the current one.
    SDL_SetCursor(SDL_GetDefaultCursor());
    for (auto& [shape, cursor] : system_) SDL_FreeCursor(cursor);
    for (auto& [id, cached] : images_) SDL_FreeCursor(cached.cursor);
  });
}

void SdlCursor::set_system(SystemCursor shape) {
  on_main([&] {
    // Hidden makes no cursor of its own: the last one stays set and is only switched off.
    shape_hidden_ = shape == SystemCursor::Hidden;
    if (!shape_hidden_) {
      SDL_Cursor*& cursor = system_[shape];
      // A creation that failed leaves null in the cache and is tried again the next time this
      // shape is set.
      if (!cursor) cursor = SDL_CreateSystemCursor(sdl_shape(shape));
      if (cursor) SDL_SetCursor(cursor);
    }
    apply_visibility();
  });
}

void SdlCursor::set_image(int id, const CursorImage& image) {
  on_main([&] {
    CachedImage& cached = images_[id];
    // The cursor is made again only when the picture differs or an earlier attempt gave none.
    if (!cached.cursor || !same_image(cached.image, image)) {
      if (cached.cursor) SDL_FreeCursor(cached.cursor);
      cached.cursor = make_color_cursor(image);
      cached.image = image;
    }
    shape_hidden_ = false;
    SDL_SetCursor(cached.cursor ? cached.cursor : SDL_GetDefaultCursor());
    apply_visibility();
  });
}

void SdlCursor::show(bool visible) {
  on_main([&] {
    shown_ = visible;
    apply_visibility();
  });
}

// Both flags must agree: after a Hidden shape, show(true) reveals nothing until another shape or
// an image is set.
void SdlCursor::apply_visibility() {
  SDL_ShowCursor(shown_ && !shape_hidden_ ? SDL_ENABLE : SDL_DISABLE);
}

void SdlCursor::warp(Point p) {
  on_main([&] {
    SDL_Window* window = display_.window();
    if (!window) return;
    const Point w = display_.logical_to_window(p);
    // A window system that holds the pointer in a rectangle may refuse to move it at all while it does (X11
    // with its pointer barriers): the hold is let go for the move and taken again after it.
    const SDL_Rect* held = SDL_GetWindowMouseRect(window);
    if (held == nullptr) {
      SDL_WarpMouseInWindow(window, w.x, w.y);
      return;
    }
    // Copied because SDL's pointer refers to the window's own record, which the next call clears.
    const SDL_Rect rect = *held;
    SDL_SetWindowMouseRect(window, nullptr);
    SDL_WarpMouseInWindow(window, w.x, w.y);
    SDL_SetWindowMouseRect(window, &rect);
  });
}

void SdlCursor::confine(std::optional<Rect> area) {
  confined_ = area;
  reapply_confinement();
}

void SdlCursor::reapply_confinement() {
  on_main([&] {
    // The clamp is dropped first, so it stays in force only when the attempt below fails.
    events_.set_clamp(std::nullopt);
    SDL_Window* window = display_.window();
    if (!confined_) {
      if (window) SDL_SetWindowMouseRect(window, nullptr);
      return;
    }
    // Both corners are converted, so the size follows the window's scale: at twice the size with
    // no offset, {10, 10, 110, 60} gives 20, 20 and 200 x 100.
    const Point top_left = display_.logical_to_window({confined_->left, confined_->top});
    const Point bottom_right = display_.logical_to_window({confined_->right, confined_->bottom});
    const SDL_Rect rect{top_left.x, top_left.y, bottom_right.x - top_left.x, bottom_right.y - top_left.y};
    // Where the system cannot hold the pointer, the positions the program sees are held inside instead.
    if (!window || SDL_SetWindowMouseRect(window, &rect) != 0) events_.set_clamp(confined_);
  });
}

// While captured, SDL goes on reporting the mouse when it is outside the window, as a drag needs.
void SdlCursor::capture(bool on) {
  captured_ = on;
  on_main([&] { SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE); });
}

}  // namespace plat::sdl
