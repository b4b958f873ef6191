/*
 * Tells registered objects how long to keep going, and estimates that time for disc reads.
 */
#include "framework/tasks/mm_ticker.h"

#include <algorithm>

void MMTicker::Remove(MMTickable* tickable) {
  MMListIterator it(tickables_, static_cast<const void*>(tickable));
  if (it.IsValid()) tickables_.RemoveAt(it);
}

void MMTicker::Tick(std::uint32_t ms) {
  ms = std::max(ms, minimumMs);
  for (MMListIterator it(tickables_); it.IsValid(); it.Next()) {
    static_cast<MMTickable*>(tickables_.At(it))->Tick(ms);
  }
}

std::uint32_t MMTicker::ReadTickMs(std::uint32_t bytes) const {
  // The product is 64-bit, since bytes * 1000 overflows 32 bits beyond 4294967 bytes; by default
  // 307200 bytes give 1000 + 500 = 1500 ms.
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(bytes) * 1000 / readRate) + readOverheadMs;
}

MMTicker& MMTheTicker() {
  static MMTicker ticker;
  return ticker;
}
