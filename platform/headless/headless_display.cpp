#include "platform/headless/headless_display.h"

#include <algorithm>
#include <cstring>

namespace plat::headless {
namespace {

Rect intersect(Rect a, Rect b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

}  // namespace

bool HeadlessDisplay::open(int width, int height, const std::string& title) {
  if (width < 640 || height < 480) return false;
  width_ = width;
  height_ = height;
  title_ = title;
  screen_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  return true;
}

Rect HeadlessDisplay::clip_to_screen(Rect r) const {
  return intersect(r, {0, 0, width_, height_});
}

void HeadlessDisplay::present(const Pixels8View& src, Rect src_rect, Point dst) {
  ++present_count_;
  if (src.pixels == nullptr) return;
  // Clip to the source first, moving the destination along, then to the screen, moving the source along. In
  // 64 bits, since a caller's rectangle may lie anywhere.
  const Rect from = intersect(src_rect, {0, 0, src.width, src.height});
  if (from.empty()) return;
  const long long to_x = static_cast<long long>(dst.x) + (from.left - static_cast<long long>(src_rect.left));
  const long long to_y = static_cast<long long>(dst.y) + (from.top - static_cast<long long>(src_rect.top));
  const long long left = std::max(to_x, 0LL);
  const long long top = std::max(to_y, 0LL);
  const long long right = std::min(to_x + from.width(), static_cast<long long>(width_));
  const long long bottom = std::min(to_y + from.height(), static_cast<long long>(height_));
  if (right <= left || bottom <= top) return;
  const int src_x = from.left + static_cast<int>(left - to_x);
  const int src_y = from.top + static_cast<int>(top - to_y);
  const auto row_bytes = static_cast<std::size_t>(right - left);
  for (int y = 0; y < bottom - top; ++y) {
    const std::uint8_t* in = src.row(src_y + y) + src_x;
    std::uint8_t* out =
        screen_.data() + static_cast<std::size_t>(top + y) * width_ + static_cast<std::size_t>(left);
    std::memcpy(out, in, row_bytes);
  }
}

void HeadlessDisplay::scroll(Rect box, int dx, int dy) {
  const Rect area = clip_to_screen(box);
  // A move as large as the box leaves nothing of it inside: every pixel keeps its own.
  if (area.empty() || dx <= -area.width() || dx >= area.width() || dy <= -area.height() ||
      dy >= area.height())
    return;
  // Each pixel of the box takes the one (dx, dy) before it, if that lies in the box; the rest keep theirs.
  const std::vector<std::uint8_t> before = screen_;
  const Rect target = intersect(area, {area.left + dx, area.top + dy, area.right + dx, area.bottom + dy});
  for (int y = target.top; y < target.bottom; ++y) {
    const std::uint8_t* in = before.data() + static_cast<std::size_t>(y - dy) * width_ + (target.left - dx);
    std::uint8_t* out = screen_.data() + static_cast<std::size_t>(y) * width_ + target.left;
    std::memcpy(out, in, static_cast<std::size_t>(target.width()));
  }
}

void HeadlessDisplay::fill(Rect rect, std::uint8_t index) {
  const Rect area = clip_to_screen(rect);
  if (area.empty()) return;
  for (int y = area.top; y < area.bottom; ++y) {
    std::memset(screen_.data() + static_cast<std::size_t>(y) * width_ + area.left, index,
                static_cast<std::size_t>(area.width()));
  }
}

void HeadlessDisplay::set_palette(int first, std::span<const Rgb> colours) {
  // Entries outside 0-255 are ignored; the screen keeps its indices, so it shows the new colours at once.
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const long entry = static_cast<long>(first) + static_cast<long>(i);
    if (entry >= 0 && entry < 256) palette_[static_cast<std::size_t>(entry)] = colours[i];
  }
}

}  // namespace plat::headless
