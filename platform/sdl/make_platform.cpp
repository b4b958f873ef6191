#include <cstdio>

#include "platform/harness.h"
#include "platform/headless/make_headless_platform.h"
#include "platform/sdl/sdl_platform.h"

namespace plat {

std::unique_ptr<Platform> make_platform(const HarnessOptions& options, std::string& error) {
  if (options.headless || !display_available()) return headless::make_headless_platform(options, error);
  std::string sdl_error;
  auto platform = sdl::SdlPlatform::create(sdl_error);
  if (!platform) {
    std::fprintf(stderr, "%s; running without a window.\n", sdl_error.c_str());
    return headless::make_headless_platform(options, error);
  }
  if (options.fullscreen) platform->display().set_fullscreen(true);
  return platform;
}

}  // namespace plat
