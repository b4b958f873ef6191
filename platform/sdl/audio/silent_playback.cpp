#include "platform/sdl/audio/silent_playback.h"

#include <algorithm>

namespace plat::sdl {

void SilentPlayback::start(std::uint32_t bytes_per_second, std::uint64_t now_ms) {
  rate_ = bytes_per_second;
  reset(now_ms);
}

void SilentPlayback::catch_up(std::uint64_t now_ms) {
  if (now_ms > last_ms_) {
    carry_ += (now_ms - last_ms_) * rate_;
    const std::uint64_t bytes = carry_ / 1000;
    carry_ %= 1000;
    consumed_ = std::min(queued_, consumed_ + bytes);
  }
  last_ms_ = std::max(last_ms_, now_ms);
  // A device that ran dry waits for the next buffer; it does not bank the idle time.
  if (consumed_ == queued_) carry_ = 0;
}

void SilentPlayback::queue(std::uint64_t bytes, std::uint64_t now_ms) {
  catch_up(now_ms);
  queued_ += bytes;
}

std::uint64_t SilentPlayback::consumed(std::uint64_t now_ms) {
  catch_up(now_ms);
  return consumed_;
}

void SilentPlayback::reset(std::uint64_t now_ms) {
  queued_ = 0;
  consumed_ = 0;
  carry_ = 0;
  last_ms_ = now_ms;
}

}  // namespace plat::sdl
