/*
 * Builds the device as nested outputs: written bytes pass the 8-bit widening first, then go to the
 * server or SDL.
 */
#include "platform/sdl/audio/sdl_wave_out.h"

#include <chrono>
#include <memory>

#include "platform/sdl/audio/server_or_sdl_output.h"
#include "platform/sdl/audio/signed_sample_output.h"

namespace plat::sdl {
namespace {

// Steady, so a change of the system's wall clock cannot disturb retry and stall times.
std::uint64_t steady_ms() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

}  // namespace

SdlWaveOut::SdlWaveOut(SoundNotices& notices)
    : RecoveringWaveOut(std::make_unique<SignedSampleOutput>(std::make_unique<ServerOrSdlOutput>()),
                        &steady_ms, notices) {}

}  // namespace plat::sdl
