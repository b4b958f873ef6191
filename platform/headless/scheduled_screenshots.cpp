/*
 * Saves the display as PNG files when the virtual clock reaches the scripted times. The
 * constructor sorts the shots and registers a clock listener, which holds a shared link rather
 * than the object, so the destructor can cut it by nulling the pointer. Each clock move then takes
 * the shots that have come due.
 */
#include "platform/headless/scheduled_screenshots.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace plat::headless {

ScheduledScreenshots::ScheduledScreenshots(VirtualClock& clock, const Display& display, std::string dir,
                                           std::vector<ScriptShot> shots)
    : link_(std::make_shared<ScheduledScreenshots*>(this)),
      clock_(clock),
      display_(display),
      dir_(std::move(dir)),
      shots_(std::move(shots)) {
  start_ = clock.now_ms();
  start_elapsed_ = clock.elapsed_ms();
  clock.note_activity();  // the read above is ours, not the program's
  // A stable sort keeps shots of equal time in script order.
  std::stable_sort(shots_.begin(), shots_.end(),
                   [](const ScriptShot& a, const ScriptShot& b) { return a.time_ms < b.time_ms; });
  clock.add_listener([link = link_](std::uint32_t) {
    if (*link != nullptr) (*link)->on_clock();
  });
}

ScheduledScreenshots::~ScheduledScreenshots() {
  *link_ = nullptr;
}

void ScheduledScreenshots::on_clock() {
  const std::uint64_t elapsed = clock_.elapsed_ms() - start_elapsed_;
  // Times are clock values; one before the start is taken at the first move of the clock.
  while (next_ < shots_.size()) {
    const auto ahead = static_cast<std::int32_t>(shots_[next_].time_ms - start_);
    // One long clock jump can make several shots due; they are all taken now, from the same
    // display contents.
    if (static_cast<std::uint64_t>(std::max(ahead, 0)) > elapsed) break;
    const std::string path = dir_ + "/" + shots_[next_].name + ".png";
    if (display_.write_png(path)) {
      written_.push_back(path);
    } else {
      std::fprintf(stderr, "headless: could not write screenshot %s\n", path.c_str());
      failed_.push_back(path);
    }
    // Advances after a failed write too, so no shot is tried twice.
    ++next_;
  }
}

}  // namespace plat::headless
