/*
 * Applies presents to an in-memory indexed screen and logs the time and clipped area of each one.
 */
#include "platform/headless/headless_display.h"

namespace plat::headless {

bool HeadlessDisplay::open(int width, int height, const std::string& title) {
  if (width < 640 || height < 480) return false;
  screen_.resize(width, height);
  title_ = title;
  return true;
}

void HeadlessDisplay::present(const Pixels8View& src, Rect src_rect, Point dst) {
  ++present_count_;
  const Rect shown = screen_.present(src, src_rect, dst);
  presents_.push_back({now_ ? now_() : 0, shown});
  // Trimming waits for twice the limit so that the costly erase at the front is rare: the 32769th
  // record cuts the log to the latest 16384.
  if (presents_.size() > 2 * kKeptPresents)
    presents_.erase(presents_.begin(), presents_.end() - static_cast<std::ptrdiff_t>(kKeptPresents));
}

}  // namespace plat::headless
