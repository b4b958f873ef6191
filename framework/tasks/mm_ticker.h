// The ticker keeps time-critical work (the sound mixer) going while the program is busy: the frame loop ticks
// it every frame, and code about to block ticks it first with how long it expects to block.
#pragma once

#include <cstdint>

#include "framework/util/mm_list.h"

class MMTickable {
 public:
  virtual ~MMTickable() = default;
  // Keep going for at least ms milliseconds from now.
  virtual void Tick(std::uint32_t ms) = 0;
};

class MMTicker {
 public:
  std::uint32_t minimumMs = 20;
  std::uint32_t frameTickMs = 250;
  std::uint32_t readOverheadMs = 500;
  std::uint32_t readRate = 307200;  // bytes per second of a double-speed disc drive

  void Add(MMTickable* tickable) { tickables_.Append(tickable); }
  void Remove(MMTickable* tickable);
  // Ticks every registered object, in registration order, with at least minimumMs.
  void Tick(std::uint32_t ms);
  // The tick to give before a blocking read of `bytes` bytes.
  std::uint32_t ReadTickMs(std::uint32_t bytes) const;
  // Ticks with ReadTickMs: what code about to read from the disc calls first.
  void TickForRead(std::uint32_t bytes) { Tick(ReadTickMs(bytes)); }

 private:
  MMList tickables_;
};

// The one ticker of the program.
MMTicker& MMTheTicker();
