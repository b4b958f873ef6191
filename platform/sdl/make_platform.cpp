#include <string>
#include <utility>

#include "platform/harness.h"
#include "platform/headless/make_headless_platform.h"
#include "platform/process/termination.h"
#include "platform/sdl/sdl_platform.h"

namespace plat {

std::unique_ptr<Platform> make_platform(const HarnessOptions& options, std::string& error) {
  catch_termination_signals();
  if (options.headless) return headless::make_headless_platform(options, error);
  // A window nobody can see would leave the program running for ever: without one, say how to run headless.
  constexpr const char* kHowToRunHeadless = "; to run without a window, add --headless (see --help)";
  if (!display_available()) {
    error = std::string("no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)") + kHowToRunHeadless;
    return nullptr;
  }
  // The headless options would be dropped in a window: they are refused rather than left unheard.
  if (auto refusal = headless_only_refusal(options)) {
    error = std::move(*refusal);
    return nullptr;
  }
  std::string sdl_error;
  auto platform = sdl::SdlPlatform::create(sdl_error);
  if (!platform) {
    error = sdl_error + kHowToRunHeadless;
    return nullptr;
  }
  if (options.fullscreen) platform->display().set_fullscreen(true);
  return platform;
}

}  // namespace plat
