/*
 * Forwards time queries to whichever clock source the global pointer names.
 */
#include "framework/tasks/mm_application_clock.h"

const MMApplicationClockSource* MMTheApplicationClock = nullptr;

std::int32_t MMApplicationTime() {
  return MMTheApplicationClock != nullptr ? MMTheApplicationClock->ApplicationTime() : 0;
}
