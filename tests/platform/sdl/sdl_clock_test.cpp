// The real clock's waits: they last as long as asked, a repaint held back is shown while they run, and they
// end soon once the program is ending.
#include "platform/sdl/sdl_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "platform/process/termination.h"

namespace plat::sdl {
namespace {

using Steady = std::chrono::steady_clock;

std::int64_t ms_since(Steady::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - start).count();
}

// A repaint held back from the start, due `due_ms` later; records when it was shown.
class HeldFor : public HeldRepaint {
 public:
  explicit HeldFor(std::uint32_t due_ms) : held_since_(Steady::now()), due_ms_(due_ms) {}
  std::optional<std::uint32_t> show_held_repaint_when_due() override {
    if (shown_at_) return std::nullopt;
    const std::int64_t since = ms_since(held_since_);
    if (since < due_ms_) return static_cast<std::uint32_t>(due_ms_ - since);
    shown_at_ = since;
    return std::nullopt;
  }
  std::optional<std::int64_t> shown_at() const { return shown_at_; }

 private:
  Steady::time_point held_since_;
  std::int64_t due_ms_;
  std::optional<std::int64_t> shown_at_;
};

TEST(SteadyClock, WaitsReachTheirDeadline) {
  SteadyClock clock;
  const std::uint32_t began = clock.now_ms();
  clock.wait_until(began + 30);
  EXPECT_TRUE(time_reached(clock.now_ms(), began + 30));
  const std::uint32_t slept_from = clock.now_ms();
  clock.sleep_ms(20);
  EXPECT_GE(clock.now_ms() - slept_from, 20u);
  // A deadline already passed returns at once.
  const auto start = Steady::now();
  clock.wait_until(began);
  EXPECT_LT(ms_since(start), 20);
}

// Both kinds of wait show the held repaint when it is due, not when they end, and still last their time.
TEST(SteadyClock, AWaitShowsAHeldRepaintWhenItIsDue) {
  for (const bool sleep : {false, true}) {
    HeldFor held(15);
    SteadyClock clock(&held);
    const auto start = Steady::now();
    if (sleep)
      clock.sleep_ms(300);
    else
      clock.wait_until(clock.now_ms() + 300);
    EXPECT_GE(ms_since(start), 300) << (sleep ? "sleep" : "wait");
    ASSERT_TRUE(held.shown_at().has_value()) << (sleep ? "sleep" : "wait");
    EXPECT_GE(*held.shown_at(), 15) << (sleep ? "sleep" : "wait");
    EXPECT_LT(*held.shown_at(), 150) << (sleep ? "sleep" : "wait");
  }
}

// A termination request ends a long wait soon, whether it comes during the wait or before it, and also once
// the event loop has taken it.
TEST(SteadyClock, AWaitEndsSoonOnceTheProgramIsEnding) {
  ProgramEnding ending;
  SteadyClock clock(nullptr, &ending);
  std::thread signaller([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    request_termination();
  });
  auto start = Steady::now();
  clock.wait_until(clock.now_ms() + 5000);
  const std::int64_t waited = ms_since(start);
  signaller.join();
  EXPECT_GE(waited, 90);
  EXPECT_LT(waited, 400);

  start = Steady::now();
  clock.sleep_ms(5000);
  EXPECT_LT(ms_since(start), 100) << "a sleep begun while the request waits";
  ASSERT_TRUE(ending.take_request());
  start = Steady::now();
  clock.wait_until(clock.now_ms() + 5000);
  EXPECT_LT(ms_since(start), 100) << "a wait begun after the request was taken";
}

}  // namespace
}  // namespace plat::sdl
