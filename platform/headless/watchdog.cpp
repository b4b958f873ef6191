/*
 * Ends a hung run by aborting the process, on one of two measures of time. A helper thread sleeps
 * until it is cancelled or the real-time limit passes, while the virtual-time limit is checked by
 * a clock listener, on whichever thread advances the clock.
 */
#include "platform/headless/watchdog.h"

#include <cstdio>
#include <cstdlib>

namespace plat::headless {

Watchdog::Watchdog(std::chrono::milliseconds limit, std::string what) : what_(std::move(what)) {
  thread_ = std::thread([this, limit] { watch(limit); });
}

Watchdog::~Watchdog() {
  cancel();
  thread_.join();
}

void Watchdog::cancel() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    cancelled_ = true;
  }
  wake_.notify_all();
}

void Watchdog::watch(std::chrono::milliseconds limit) {
  std::unique_lock<std::mutex> lock(mutex_);
  // The flag is tested before sleeping too, so a cancel() that comes before this thread gets here
  // is not lost.
  if (wake_.wait_for(lock, limit, [this] { return cancelled_; })) return;
  std::fprintf(stderr, "watchdog: %s did not finish within %lld ms of real time\n", what_.c_str(),
               static_cast<long long>(limit.count()));
  std::fflush(stderr);
  std::abort();
}

void limit_virtual_time(VirtualClock& clock, std::uint32_t limit_ms, std::string what) {
  const std::uint64_t start = clock.elapsed_ms();
  // The clock keeps its listeners no longer than it lives, so the listener may hold it.
  clock.add_listener([&clock, start, limit_ms, what = std::move(what)](std::uint32_t) {
    // Landing exactly on the limit passes: from 500 with a limit of 1000, 1500 goes on and 1501
    // aborts.
    if (clock.elapsed_ms() - start <= limit_ms) return;
    std::fprintf(stderr, "watchdog: %s ran past %u ms of virtual time\n", what.c_str(), limit_ms);
    std::fflush(stderr);
    std::abort();
  });
}

}  // namespace plat::headless
