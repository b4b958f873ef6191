#include "platform/sdl/sdl_display.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/sdl/cp1252.h"
#include "platform/sdl/main_thread.h"

namespace plat::sdl {
namespace {

constexpr int kMinWidth = 640;
constexpr int kMinHeight = 480;

std::uint32_t argb(const Rgb& c) {
  return 0xFF000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | std::uint32_t{c.b};
}

Rect intersect(Rect a, Rect b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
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

SdlDisplay::SdlDisplay() : palette_(system_palette()) {}

SdlDisplay::~SdlDisplay() {
  on_main([&] {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
  });
}

DisplayCaps SdlDisplay::caps() const {
  // The window shows whatever logical size the program opens, scaled; so the screen the program sees is the
  // smallest it may open, and the palette is emulated.
  return DisplayCaps{8, true, kMinWidth, kMinHeight};
}

bool SdlDisplay::open(int width, int height, const std::string& title) {
  if (width < kMinWidth || height < kMinHeight) return false;
  return on_main([&] {
    const int old_width = width_;
    const int old_height = height_;
    width_ = width;
    height_ = height;
    if (!window_ && !create_window(title)) {
      width_ = old_width;
      height_ = old_height;
      return false;
    }
    SDL_SetWindowTitle(window_, cp1252_to_utf8(title).c_str());
    if (texture_ && (old_width != width || old_height != height)) {
      SDL_DestroyTexture(texture_);
      texture_ = nullptr;
    }
    if (!texture_) {
      texture_ =
          SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
      if (!texture_) return false;
    }
    SDL_RenderSetLogicalSize(renderer_, width, height);
    screen_.assign(static_cast<std::size_t>(width) * height, 0);
    shown_.assign(screen_.size(), 0);
    convert_and_show({0, 0, width_, height_});
    return true;
  });
}

bool SdlDisplay::create_window(const std::string& title) {
  const int scale = initial_scale(width_, height_);
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(cp1252_to_utf8(title).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             width_ * scale, height_ * scale, flags);
  if (!window_) return false;
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  SDL_SetWindowMinimumSize(window_, width_ / 2, height_ / 2);
  return true;
}

Rect SdlDisplay::clip_to_screen(Rect r) const {
  return intersect(r, {0, 0, width_, height_});
}

void SdlDisplay::present(const Pixels8View& src, Rect src_rect, Point dst) {
  if (screen_.empty() || src.pixels == nullptr) return;
  // Clip the source to its image, move the destination along, then clip the destination to the screen.
  const Rect in_src = intersect(src_rect, {0, 0, src.width, src.height});
  const Rect at_dst{dst.x + in_src.left - src_rect.left, dst.y + in_src.top - src_rect.top,
                    dst.x + in_src.right - src_rect.left, dst.y + in_src.bottom - src_rect.top};
  const Rect target = clip_to_screen(at_dst);
  if (in_src.empty() || target.empty()) return;
  const int sx = in_src.left + (target.left - at_dst.left);
  const int sy = in_src.top + (target.top - at_dst.top);
  for (int y = 0; y < target.height(); ++y) {
    const std::uint8_t* from = src.row(sy + y) + sx;
    std::memcpy(&screen_[static_cast<std::size_t>(target.top + y) * width_ + target.left], from,
                static_cast<std::size_t>(target.width()));
  }
  convert_and_show(target);
}

void SdlDisplay::scroll(Rect box, int dx, int dy) {
  box = clip_to_screen(box);
  if (box.empty()) return;
  // The part of the box that receives pixels from inside the box.
  const Rect target = intersect({box.left + dx, box.top + dy, box.right + dx, box.bottom + dy}, box);
  if (target.empty()) return;
  const auto w = static_cast<std::size_t>(target.width());
  auto copy_row = [&](int y) {
    std::memmove(&screen_[static_cast<std::size_t>(y) * width_ + target.left],
                 &screen_[static_cast<std::size_t>(y - dy) * width_ + (target.left - dx)], w);
  };
  if (dy > 0) {
    for (int y = target.bottom - 1; y >= target.top; --y) copy_row(y);
  } else {
    for (int y = target.top; y < target.bottom; ++y) copy_row(y);
  }
  convert_and_show(box);
}

void SdlDisplay::fill(Rect rect, std::uint8_t index) {
  rect = clip_to_screen(rect);
  if (rect.empty()) return;
  for (int y = rect.top; y < rect.bottom; ++y) {
    std::memset(&screen_[static_cast<std::size_t>(y) * width_ + rect.left], index,
                static_cast<std::size_t>(rect.width()));
  }
  convert_and_show(rect);
}

void SdlDisplay::set_palette(int first, std::span<const Rgb> colours) {
  if (first < 0 || first >= 256) return;
  const std::size_t count = std::min<std::size_t>(colours.size(), static_cast<std::size_t>(256 - first));
  std::copy_n(colours.begin(), count, palette_.begin() + first);
  // A palette display recolours everything already shown.
  convert_and_show({0, 0, width_, height_});
}

void SdlDisplay::convert_and_show(Rect r) {
  if (screen_.empty() || r.empty()) return;
  for (int y = r.top; y < r.bottom; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * width_;
    for (int x = r.left; x < r.right; ++x) shown_[row + x] = argb(palette_[screen_[row + x]]);
  }
  on_main([&] {
    const SDL_Rect area{r.left, r.top, r.width(), r.height()};
    SDL_UpdateTexture(texture_, &area, &shown_[static_cast<std::size_t>(r.top) * width_ + r.left],
                      width_ * static_cast<int>(sizeof(std::uint32_t)));
  });
  repaint();
}

void SdlDisplay::repaint() {
  on_main([&] {
    if (!renderer_ || !texture_) return;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  });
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
