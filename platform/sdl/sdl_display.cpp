#include "platform/sdl/sdl_display.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/screen/code_page.h"
#include "platform/sdl/main_thread.h"
#include "platform/sdl/sdl_memory.h"

namespace plat::sdl {
namespace {

constexpr int kMinWidth = 640;
constexpr int kMinHeight = 480;

std::uint32_t argb(const Rgb& c) {
  return 0xFF000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | std::uint32_t{c.b};
}

// The largest whole multiple of the logical size that fits the desktop with room to spare, so that a small
// screen does not open as a postage stamp on a large monitor.
int initial_scale(int width, int height) {
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return 1;
  const int scale = std::min(mode.w * 9 / 10 / width, mode.h * 9 / 10 / height);
  return std::max(scale, 1);
}

}  // namespace

SdlDisplay::SdlDisplay() = default;

SdlDisplay::~SdlDisplay() {
  on_main([&] {
    if (texture_) SDL_DestroyTexture(texture_);
    for (OverlayLayer& layer : layers_) {
      if (layer.texture) SDL_DestroyTexture(layer.texture);
    }
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
  });
}

DisplayCaps SdlDisplay::caps() const {
  // The window shows whatever logical size the program opens, scaled; so the screen the program sees is the
  // smallest it may open, and the palette is emulated.
  return DisplayCaps{8, true, kMinWidth, kMinHeight};
}

void SdlDisplay::set_title(const std::string& title) {
  title_ = title;
  on_main([&] {
    if (window_) SDL_SetWindowTitle(window_, cp1252_to_utf8(title).c_str());
  });
}

bool SdlDisplay::open(int width, int height, const std::string& title) {
  if (width < kMinWidth || height < kMinHeight) return false;
  return on_main([&] {
    const bool new_window = !window_;
    if (new_window && !create_window(width, height, title)) return false;
    SDL_SetWindowTitle(window_, cp1252_to_utf8(title).c_str());
    title_ = title;
    SDL_RenderSetLogicalSize(renderer_, width, height);
    // The opened screen is all index 0, which a new window can show before the texture and the kept screen
    // exist: made after, they hold the same pixels, and the first frame need not wait for their memory.
    if (new_window) show_uniform(screen_.palette()[0]);
    if (texture_ && (screen_.width() != width || screen_.height() != height)) {
      SDL_DestroyTexture(texture_);
      texture_ = nullptr;
    }
    if (!texture_) {
      const PopulatedSdlBlocks populated;
      texture_ =
          SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
      if (!texture_) return false;
    }
    screen_.resize(width, height);
    shown_.assign(screen_.pixels().size(), 0);
    shown_valid_ = false;
    convert_and_show(screen_.bounds());
    return true;
  });
}

bool SdlDisplay::create_window(int width, int height, const std::string& title) {
  const int scale = initial_scale(width, height);
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(cp1252_to_utf8(title).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             width * scale, height * scale, flags);
  if (!window_) return false;
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  SDL_SetWindowMinimumSize(window_, width / 2, height / 2);
  return true;
}

void SdlDisplay::present(const Pixels8View& src, Rect src_rect, Point dst) {
  convert_and_show(screen_.present(src, src_rect, dst));
}

void SdlDisplay::scroll(Rect box, int dx, int dy) {
  convert_and_show(screen_.scroll(box, dx, dy));
}

void SdlDisplay::fill(Rect rect, std::uint8_t index) {
  convert_and_show(screen_.fill(rect, index));
}

void SdlDisplay::set_palette(int first, std::span<const Rgb> colours) {
  screen_.set_palette(first, colours);
  // A palette display recolours everything already shown.
  convert_and_show(screen_.bounds());
}

void SdlDisplay::convert_and_show(Rect r) {
  if (r.empty()) return;
  const Palette& palette = screen_.palette();
  // The window shows every pixel through shown_palette_: a pixel is unchanged when the same colour comes out
  // of the current palette. A new palette, or a new texture, calls for the whole screen.
  if (!shown_valid_ || shown_palette_ != palette) r = screen_.bounds();
  const int width = screen_.width();
  const std::vector<std::uint8_t>& indices = screen_.pixels();
  bool changed = !shown_valid_;
  for (int y = r.top; y < r.bottom && !changed; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * width;
    for (int x = r.left; x < r.right && !changed; ++x)
      changed = palette[indices[row + x]] != shown_palette_[shown_[row + x]];
  }
  // A present that changes no pixel on the screen costs nothing: the window already shows it.
  if (!changed) return;
  std::array<std::uint32_t, 256> colours;
  for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = argb(palette[i]);
  const bool written = on_main([&] {
    const SDL_Rect area{r.left, r.top, r.width(), r.height()};
    void* locked = nullptr;
    int pitch = 0;
    if (!texture_ || SDL_LockTexture(texture_, &area, &locked, &pitch) != 0) return false;
    // Every pixel of the locked area is written, so the texture's old pixels there do not matter.
    for (int y = r.top; y < r.bottom; ++y) {
      const std::size_t row = static_cast<std::size_t>(y) * width;
      auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(locked) +
                                                   static_cast<std::ptrdiff_t>(y - r.top) * pitch);
      for (int x = r.left; x < r.right; ++x) out[x - r.left] = colours[indices[row + x]];
    }
    SDL_UnlockTexture(texture_);
    return true;
  });
  if (!written) return;
  for (int y = r.top; y < r.bottom; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * width;
    std::memcpy(&shown_[row + r.left], &indices[row + r.left], static_cast<std::size_t>(r.width()));
  }
  shown_palette_ = palette;
  shown_valid_ = true;
  if (!last_repaint_ms_ || SDL_GetTicks() - *last_repaint_ms_ >= kRepaintPeriodMs)
    repaint();
  else
    repaint_pending_ = true;
}

std::uint32_t SdlDisplay::shown_pixel(int x, int y) const {
  return argb(shown_palette_[shown_[static_cast<std::size_t>(y) * screen_.width() + x]]);
}

void SdlDisplay::show_pending() {
  if (repaint_pending_) repaint();
}

std::optional<std::uint32_t> SdlDisplay::show_held_repaint_when_due() {
  if (!repaint_pending_) return std::nullopt;
  const std::uint32_t since = SDL_GetTicks() - last_repaint_ms_.value_or(0);
  if (since < kRepaintPeriodMs) return kRepaintPeriodMs - since;
  repaint();
  return std::nullopt;
}

void SdlDisplay::show_uniform(Rgb colour) {
  last_repaint_ms_ = SDL_GetTicks();
  // As repaint() does it: black bars around the scaled screen.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, 255);
  SDL_RenderFillRect(renderer_, nullptr);
  SDL_RenderPresent(renderer_);
}

void SdlDisplay::repaint() {
  repaint_pending_ = false;
  last_repaint_ms_ = SDL_GetTicks();
  on_main([&] {
    if (!renderer_ || !texture_) return;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    for (const OverlayLayer& layer : layers_) {
      if (!layer.shown || !layer.texture) continue;
      const SDL_Rect to{layer.frame.left, layer.frame.top, layer.frame.width(), layer.frame.height()};
      SDL_RenderCopy(renderer_, layer.texture, nullptr, &to);
    }
    SDL_RenderPresent(renderer_);
  });
}

void SdlDisplay::show_layer(Layer which, Rect frame, int width, int height,
                            std::span<const std::uint8_t> rgb) {
  if (width <= 0 || height <= 0 || rgb.size() < static_cast<std::size_t>(width) * height * 3) return;
  OverlayLayer& layer = layers_[static_cast<std::size_t>(which)];
  on_main([&] {
    if (!renderer_) return;
    if (layer.texture && (layer.width != width || layer.height != height)) {
      SDL_DestroyTexture(layer.texture);
      layer.texture = nullptr;
    }
    if (!layer.texture) {
      layer.texture =
          SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, width, height);
      if (!layer.texture) return;
      layer.width = width;
      layer.height = height;
    }
    SDL_UpdateTexture(layer.texture, nullptr, rgb.data(), width * 3);
    layer.frame = frame;
    layer.shown = true;
  });
  repaint();
}

void SdlDisplay::hide_layer(Layer which) {
  OverlayLayer& layer = layers_[static_cast<std::size_t>(which)];
  if (!layer.shown) return;
  layer.shown = false;
  repaint();
}

void SdlDisplay::bring_to_front() {
  on_main([&] {
    if (!window_) return;
    if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0) SDL_RestoreWindow(window_);
    // Window managers refuse a plain raise from a window that has no focus; the user asked for it by starting
    // the program again.
    SDL_SetHint(SDL_HINT_FORCE_RAISEWINDOW, "1");
    SDL_RaiseWindow(window_);
  });
  repaint();
}

void SdlDisplay::set_fullscreen(bool on) {
  fullscreen_ = on;
  on_main([&] {
    if (window_) SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  });
  repaint();
}

Point SdlDisplay::window_to_logical(int x, int y) const {
  if (!renderer_) return {x, y};
  float lx = 0;
  float ly = 0;
  SDL_RenderWindowToLogical(renderer_, x, y, &lx, &ly);
  return {static_cast<int>(std::floor(lx)), static_cast<int>(std::floor(ly))};
}

Point SdlDisplay::logical_to_window(Point p) const {
  if (!renderer_) return p;
  int x = 0;
  int y = 0;
  SDL_RenderLogicalToWindow(renderer_, static_cast<float>(p.x), static_cast<float>(p.y), &x, &y);
  return {x, y};
}

}  // namespace plat::sdl
