#include "platform/screen/indexed_screen.h"

#include <algorithm>
#include <cstring>

namespace plat {

void IndexedScreen::resize(int width, int height) {
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
}

Rect IndexedScreen::present(const Pixels8View& src, Rect src_rect, Point dst) {
  if (src.pixels == nullptr) return {};
  // Clip to the source first, moving the destination along, then to the screen, moving the source along. In
  // 64 bits, since a caller's rectangle may lie anywhere.
  const Rect from = intersect(src_rect, {0, 0, src.width, src.height});
  if (from.empty()) return {};
  const long long to_x = static_cast<long long>(dst.x) + (from.left - static_cast<long long>(src_rect.left));
  const long long to_y = static_cast<long long>(dst.y) + (from.top - static_cast<long long>(src_rect.top));
  const long long left = std::max(to_x, 0LL);
  const long long top = std::max(to_y, 0LL);
  const long long right = std::min(to_x + from.width(), static_cast<long long>(width_));
  const long long bottom = std::min(to_y + from.height(), static_cast<long long>(height_));
  if (right <= left || bottom <= top) return {};
  const Rect target{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                    static_cast<int>(bottom)};
  const int src_x = from.left + static_cast<int>(left - to_x);
  const int src_y = from.top + static_cast<int>(top - to_y);
  for (int y = 0; y < target.height(); ++y) {
    std::memcpy(row(target.top + y) + target.left, src.row(src_y + y) + src_x,
                static_cast<std::size_t>(target.width()));
  }
  return target;
}

Rect IndexedScreen::scroll(Rect box, int dx, int dy) {
  const Rect area = intersect(box, bounds());
  // A move as large as the box leaves nothing of it inside: every pixel keeps its own.
  if (area.empty() || dx <= -area.width() || dx >= area.width() || dy <= -area.height() ||
      dy >= area.height())
    return {};
  // Each pixel of the box takes the one (dx, dy) before it, if that lies in the box; the rest keep theirs.
  // Rows are copied in the order that reads every source row before it is overwritten.
  const Rect target = intersect(area, {area.left + dx, area.top + dy, area.right + dx, area.bottom + dy});
  const auto copy_row = [&](int y) {
    std::memmove(row(y) + target.left, row(y - dy) + (target.left - dx),
                 static_cast<std::size_t>(target.width()));
  };
  if (dy > 0) {
    for (int y = target.bottom - 1; y >= target.top; --y) copy_row(y);
  } else {
    for (int y = target.top; y < target.bottom; ++y) copy_row(y);
  }
  return area;
}

Rect IndexedScreen::fill(Rect rect, std::uint8_t index) {
  const Rect area = intersect(rect, bounds());
  if (area.empty()) return {};
  for (int y = area.top; y < area.bottom; ++y)
    std::memset(row(y) + area.left, index, static_cast<std::size_t>(area.width()));
  return area;
}

void IndexedScreen::set_palette(int first, std::span<const Rgb> colours) {
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const long entry = static_cast<long>(first) + static_cast<long>(i);
    if (entry >= 0 && entry < 256) palette_[static_cast<std::size_t>(entry)] = colours[i];
  }
}

}  // namespace plat
