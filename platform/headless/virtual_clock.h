// A clock that moves only when the program waits, sleeps, pumps events or idles, so every run is repeatable.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/clock.h"

namespace plat::headless {

class VirtualClock : public Clock {
 public:
  explicit VirtualClock(std::uint32_t start_ms = 0) : now_(start_ms) {}

  // Reading the clock many times in a row without any other platform call lets 1 ms pass, so that a loop that
  // only polls the clock still ends.
  std::uint32_t now_ms() override;
  void sleep_ms(std::uint32_t ms) override { advance(ms); }
  void wait_until(std::uint32_t deadline) override;
  // Milliseconds the clock has moved since it was made, without the wrap of now_ms(); reading it is no
  // idle read. Listeners measure how far a time lies against it.
  std::uint64_t elapsed_ms() const { return elapsed_; }
  // The time now, read without counting as an idle read (for recording when output happened).
  std::uint32_t current_ms() const { return now_; }

  // Moves time forward and tells every listener, in the order they were added.
  void advance(std::uint32_t ms);
  // Called after every advance with the new time (the headless audio device, scripted input, screenshots).
  void add_listener(std::function<void(std::uint32_t now)> listener);
  // Resets the count of idle reads; platform calls that hand the program something new (an event) do this.
  void note_activity() { reads_without_activity_ = 0; }
  // Counts as one idle read without reading: queries that find nothing new (an empty peek, the mouse
  // position), so that a loop spinning on them still sees time pass.
  void note_idle_read();

  static constexpr int kReadsPerIdleMillisecond = 64;

 private:
  std::uint32_t now_;
  std::uint64_t elapsed_ = 0;
  int reads_without_activity_ = 0;
  std::vector<std::function<void(std::uint32_t)>> listeners_;
  bool advancing_ = false;
  bool advanced_while_telling_ = false;
};

}  // namespace plat::headless
