#include "platform/headless/watchdog.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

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
  if (wake_.wait_for(lock, limit, [this] { return cancelled_; })) return;
  std::fprintf(stderr, "watchdog: %s did not finish within %lld ms of real time\n", what_.c_str(),
               static_cast<long long>(limit.count()));
  std::fflush(stderr);
  std::abort();
}

void limit_virtual_time(VirtualClock& clock, std::uint32_t limit_ms, std::string what) {
  struct State {
    std::uint32_t last;
    std::uint64_t elapsed = 0;
    std::string what;
  };
  auto state = std::make_shared<State>(State{clock.now_ms(), 0, std::move(what)});
  clock.note_activity();  // the read above is ours, not the program's
  clock.add_listener([state, limit_ms](std::uint32_t now) {
    state->elapsed += static_cast<std::uint32_t>(now - state->last);
    state->last = now;
    if (state->elapsed <= limit_ms) return;
    std::fprintf(stderr, "watchdog: %s ran past %u ms of virtual time\n", state->what.c_str(), limit_ms);
    std::fflush(stderr);
    std::abort();
  });
}

}  // namespace plat::headless
