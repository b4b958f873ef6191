// Set-up shared by the tests of the SDL backend: SDL on its dummy video and audio drivers, so that no screen
// and no sound card are needed.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/sdl/sdl_platform.h"

namespace plat::sdl {

// An SDL platform on the dummy video driver and the given audio driver (a missing one shows NoDevice).
inline std::unique_ptr<SdlPlatform> make_dummy_platform(const char* audio_driver = "dummy") {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", audio_driver, 1);
  std::string error;
  auto platform = SdlPlatform::create(error);
  EXPECT_NE(platform, nullptr) << error;
  return platform;
}

// A fresh dummy platform for every test. Derived fixtures that override SetUp call this one first and stop
// when it failed (HasFatalFailure).
class SdlPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform_ = make_dummy_platform();
    ASSERT_NE(platform_, nullptr);
  }

  std::unique_ptr<SdlPlatform> platform_;
};

}  // namespace plat::sdl
