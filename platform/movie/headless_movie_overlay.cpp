/*
 * Each frame shown replaces the stored pixels but is appended to the log, repeats included.
 */
#include "platform/movie/headless_movie_overlay.h"

namespace plat {

std::uint64_t frame_hash(std::span<const std::uint8_t> bytes) {
  // Empty input returns this starting value unchanged.
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (const std::uint8_t b : bytes) {
    hash ^= b;
    hash *= 0x100000001b3ull;
  }
  return hash;
}

void HeadlessMovieOverlay::show_frame(Rect frame, int width, int height, std::span<const std::uint8_t> rgb) {
  pixels_.assign(rgb.begin(), rgb.end());
  width_ = width;
  height_ = height;
  showing_ = true;
  log_.push_back({clock_.now_ms(), frame, frame_hash(rgb)});
}

}  // namespace plat
