// The wave-out device of the SDL backend: an SDL audio queue (sdl_queue_output.h) that a buffer is done with
// once the device has taken all its bytes. When SDL finds no sound device at all, or the output goes away
// while playing, the device plays silently at the format's rate and says so once on stderr, so that a machine
// without sound still runs the titles; it takes the output again once one is there (recovering_wave_out.h).
#pragma once

#include "platform/sdl/audio/recovering_wave_out.h"

namespace plat::sdl {

class SdlWaveOut : public RecoveringWaveOut {
 public:
  // `notices` tells on stderr unless given.
  explicit SdlWaveOut(SoundNotices& notices = sound_notices());
};

}  // namespace plat::sdl
