/*
 * Checks rate, sample width and channel count independently against short lists: the default
 * format (22050, 8, 1) passes, while 48000 samples a second fails.
 */
#include "platform/wave_out.h"

namespace plat {

bool wave_format_playable(const WaveFormat& format) {
  const bool rate_ok = format.samples_per_second == 11025 || format.samples_per_second == 22050 ||
                       format.samples_per_second == 44100;
  const bool bits_ok = format.bits_per_sample == 8 || format.bits_per_sample == 16;
  const bool channels_ok = format.channels == 1 || format.channels == 2;
  return rate_ok && bits_ok && channels_ok;
}

}  // namespace plat
