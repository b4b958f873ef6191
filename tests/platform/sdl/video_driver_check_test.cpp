/*
 * Checks off_screen_driver_not_asked_for against a table of driver names and requests, both passed
 * as arguments, so the result doesn't depend on the environment the test runs in.
 */
#include "platform/sdl/video_driver_check.h"

#include <gtest/gtest.h>

namespace plat::sdl {
namespace {

// A driver that draws into memory counts as a display only when SDL_VIDEODRIVER names it.
TEST(VideoDriverCheck, AnOffScreenDriverCountsOnlyWhenNamed) {
  // The request can be a comma-separated list, matched by whole name and in either case: "x11,
  // offscreen" admits offscreen, "offscreenx" does not.
  const struct {
    const char* driver;
    const char* requested;
    bool refused;
  } cases[] = {
      {"offscreen", nullptr, true},      {"offscreen", "", true},
      {"dummy", nullptr, true},          {"offscreen", "x11", true},
      {"offscreen", "offscreen", false}, {"dummy", "dummy", false},
      {"dummy", "DUMMY", false},         {"offscreen", "x11, offscreen", false},
      {"offscreen", "offscreenx", true}, {"x11", nullptr, false},
      {"wayland", "offscreen", false},   {"KMSDRM", nullptr, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(off_screen_driver_not_asked_for(c.driver, c.requested), c.refused)
        << c.driver << " with SDL_VIDEODRIVER=" << (c.requested ? c.requested : "(unset)");
  }
}

}  // namespace
}  // namespace plat::sdl
