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
  screen_.present(src, src_rect, dst);
}

}  // namespace plat::headless
