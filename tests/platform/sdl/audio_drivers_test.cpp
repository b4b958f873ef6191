// The way a sound device takes to the speakers: the sound server through the titles' own client whenever the
// drivers asked for allow it, and SDL never on its PulseAudio driver, whatever the person asked for.
#include "platform/sdl/audio/audio_drivers.h"

#include <gtest/gtest.h>

namespace plat::sdl {
namespace {

// SDL 2.26's drivers, in its order.
const std::vector<std::string> kAvailable{"pulseaudio", "alsa", "sndio", "pipewire", "dsp", "disk", "dummy"};

struct DriverCase {
  const char* asked;
  bool server;
  const char* sdl_tries;
};

TEST(AudioDriversTest, TheServerIsOursAndSdlTriesTheRest) {
  const DriverCase cases[] = {
      {nullptr, true, "alsa,sndio,pipewire,dsp"},
      {"", true, "alsa,sndio,pipewire,dsp"},
      {"pulseaudio", true, ""},
      {"pulse", true, ""},
      {"PulseAudio,alsa", true, "alsa"},
      {"alsa,pulse", true, "alsa"},
      {"dummy", false, "dummy"},
      {"alsa", false, "alsa"},
      {"pipe,dummy", false, "pipewire,dummy"},
      {"nonesuch", false, ""},
  };
  for (const DriverCase& c : cases) {
    SCOPED_TRACE(c.asked == nullptr ? "(none asked)" : c.asked);
    EXPECT_EQ(sound_server_allowed(c.asked, kAvailable), c.server);
    EXPECT_EQ(sdl_drivers_to_try(c.asked, kAvailable), c.sdl_tries);
  }
}

}  // namespace
}  // namespace plat::sdl
