/*
 * Computes a clip's pictures and sound from the numbers in MovieClip alone, so equal clips give
 * equal bytes on every call.
 */
#include "datakit/framework/movie_writer.h"

#include <algorithm>

namespace datakit {

std::vector<std::uint8_t> movie_clip_frame(const MovieClip& clip, int index) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(clip.width) * clip.height * 3);
  const int side = std::max(4, clip.height / 4);
  // Spreads the travel so that the last frame touches the right edge: for 64 by 48 and 10 frames
  // the side is 12, frame 4 starts at 4 * 52 / 9 = 23 and frame 9 at 52. A single frame stays at
  // 0, which avoids dividing by zero.
  const int square_x = clip.frames > 1 ? index * (clip.width - side) / (clip.frames - 1) : 0;
  const int square_y = (clip.height - side) / 2;
  for (int y = 0; y < clip.height; ++y) {
    for (int x = 0; x < clip.width; ++x) {
      std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * clip.width + x) * 3];
      const bool in_square = x >= square_x && x < square_x + side && y >= square_y && y < square_y + side;
      if (in_square) {
        p[0] = 255, p[1] = 255, p[2] = 255;
      } else {
        // Red wraps around: frame 7 gives 280 % 256 = 24.
        p[0] = static_cast<std::uint8_t>(40 * index % 256);
        p[1] = static_cast<std::uint8_t>(y * 255 / std::max(1, clip.height - 1));
        p[2] = static_cast<std::uint8_t>(200 - 20 * (index % 8));
      }
    }
  }
  return rgb;
}

std::vector<std::uint8_t> movie_clip_sound(const MovieClip& clip) {
  const std::size_t count = static_cast<std::size_t>(clip.sound_rate) * clip.frames / clip.frames_per_second;
  std::vector<std::uint8_t> samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t second = i / static_cast<std::size_t>(clip.sound_rate);
    // The half wave grows by 5 samples each second, so the pitch falls: at 11025 samples a second,
    // about 551 Hz and then 368 Hz.
    const std::size_t half_period = 10 + 5 * second;
    samples[i] = (i / half_period) % 2 ? 0xA0 : 0x60;
  }
  return samples;
}

}  // namespace datakit
