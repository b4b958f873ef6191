// Limits for end-to-end runs, so that a hang fails the test instead of stalling it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "platform/headless/virtual_clock.h"

namespace plat::headless {

// Aborts the process with a message naming `what` unless cancelled (or destroyed) within `limit` of real
// time.
class Watchdog {
 public:
  Watchdog(std::chrono::milliseconds limit, std::string what);
  ~Watchdog();
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  void cancel();

 private:
  void watch(std::chrono::milliseconds limit);

  std::string what_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool cancelled_ = false;
  std::thread thread_;
};

// Aborts the process with a message naming `what` once `clock` has moved `limit_ms` past its value now. The
// clock keeps the check for its whole life.
void limit_virtual_time(VirtualClock& clock, std::uint32_t limit_ms, std::string what);

}  // namespace plat::headless
