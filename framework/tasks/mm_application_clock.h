// The application clock: milliseconds of active time, standing still within a frame. Thread wake times and
// animation frames are measured on it. The application object provides it while it runs.
#pragma once

#include <cstdint>

class MMApplicationClockSource {
 public:
  virtual ~MMApplicationClockSource() = default;
  virtual std::int32_t ApplicationTime() const = 0;
};

extern const MMApplicationClockSource* MMTheApplicationClock;

// The application clock now; 0 while no source is set.
std::int32_t MMApplicationTime();
