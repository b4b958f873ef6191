// The wave-out device of the SDL backend: the sound server's output, else an SDL audio queue
// (server_or_sdl_output.h), that a buffer is done with once the output has taken all its bytes. 8-bit sound
// reaches it as signed 16-bit, whose silence is the zero an output fills a stream run dry with
// (signed_sample_output.h). When there is no sound device at all, the output goes away or it does not take
// the sound at its pace, the device plays silently at the format's rate, so that a machine without sound
// still runs the titles; it takes the output again once one is there (recovering_wave_out.h).
#pragma once

#include "platform/sdl/audio/recovering_wave_out.h"

namespace plat::sdl {

class SdlWaveOut : public RecoveringWaveOut {
 public:
  // `notices` tells on stderr unless given.
  explicit SdlWaveOut(SoundNotices& notices = sound_notices());
};

}  // namespace plat::sdl
