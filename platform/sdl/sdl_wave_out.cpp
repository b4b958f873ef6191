/*
 * Plays wave buffers through an SDL audio queue and tells which are finished by counting bytes.
 * Opening takes a device or, failing that, turns to a silent playback driven by the clock; each
 * write records the running total at which its buffer ends, and update marks the buffers whose end
 * has been passed. Queued buffers are held by pointer, so they must stay alive until marked done,
 * which happens only inside calls to this class.
 */
#include "platform/sdl/sdl_wave_out.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mutex>

#include "platform/sdl/main_thread.h"

namespace plat::sdl {

SdlWaveOut::~SdlWaveOut() {
  // Comes before the audio subsystem ends, while the device can still be cleared and closed.
  close();
  if (audio_started_) on_main([] { SDL_QuitSubSystem(SDL_INIT_AUDIO); });
}

namespace {

std::uint64_t steady_ms() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

}  // namespace

void SdlWaveOut::play_silently(const WaveFormat& format, const std::string& why) {
  static std::once_flag told;
  // The flag is static, so the message appears once per process, however many devices fall back to
  // silence.
  std::call_once(told, [&] {
    std::fprintf(stderr, "No sound device found (%s): playing without sound.\n", why.c_str());
  });
  silent_ = true;
  silent_playback_.start(format.bytes_per_second(), steady_ms());
}

WaveResult SdlWaveOut::open(const WaveFormat& format) {
  if (is_open()) return WaveResult::Busy;
  if (!wave_format_playable(format)) return WaveResult::BadFormat;
  queued_total_ = 0;
  pending_.clear();
  return on_main([&] {
    // The subsystem outlives close, so a later open reuses it; after a failed start the flag stays
    // false and the next open tries again.
    if (!audio_started_) {
      if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        play_silently(format, SDL_GetError());
        return WaveResult::Ok;
      }
      audio_started_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(format.samples_per_second);
    want.format = format.bits_per_sample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    want.channels = static_cast<Uint8>(format.channels);
    want.samples = 512;  // small, so that done flags trail the sound by little
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware plays.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
      // SDL converts any playable format, so a refusal here means there is no device to play on.
      play_silently(format, SDL_GetError());
      return WaveResult::Ok;
    }
    // SDL opens a device paused; without this the queue would not drain and no buffer would become
    // done.
    SDL_PauseAudioDevice(device_, 0);
    return WaveResult::Ok;
  });
}

WaveResult SdlWaveOut::write(WaveBuffer& buffer) {
  if (!is_open()) return WaveResult::NotOpen;
  // Still waiting to be played: queuing it twice would play it twice and mark it done half-way.
  if (std::any_of(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.buffer == &buffer; }))
    return WaveResult::Busy;
  buffer.done = false;
  buffer.queued = true;
  if (silent_) {
    silent_playback_.queue(buffer.data.size(), steady_ms());
  } else if (!buffer.data.empty() &&
             SDL_QueueAudio(device_, buffer.data.data(), static_cast<Uint32>(buffer.data.size())) != 0) {
    buffer.queued = false;
    // Marked done here because the buffer never enters pending_, where update would find it.
    buffer.done = true;
    return WaveResult::NoDevice;
  }
  queued_total_ += buffer.data.size();
  // Buffers of 1000 and 500 bytes end at 1000 and 1500; with 1200 bytes consumed, only the first
  // is done. An empty buffer shares the end of the one before it.
  pending_.push_back({&buffer, queued_total_});
  return WaveResult::Ok;
}

std::uint64_t SdlWaveOut::consumed() {
  if (silent_) return silent_playback_.consumed(steady_ms());
  if (device_ == 0) return 0;
  const std::uint64_t still_queued = SDL_GetQueuedAudioSize(device_);
  // With 1500 bytes written and 300 still queued, 1200 are consumed. The comparison keeps the
  // unsigned subtraction from wrapping.
  return still_queued >= queued_total_ ? 0 : queued_total_ - still_queued;
}

void SdlWaveOut::update() {
  const std::uint64_t played = consumed();
  // Ends never decrease along the queue, so the first buffer not yet reached stops the search.
  while (!pending_.empty() && pending_.front().end <= played) {
    pending_.front().buffer->done = true;
    pending_.pop_front();
  }
}

std::uint64_t SdlWaveOut::position_bytes() {
  return consumed();
}

void SdlWaveOut::reset() {
  if (device_ != 0) SDL_ClearQueuedAudio(device_);
  if (silent_) silent_playback_.reset(steady_ms());
  queued_total_ = 0;
  // Buffers dropped unplayed are marked done too, so that nobody waits for them.
  for (Pending& p : pending_) p.buffer->done = true;
  pending_.clear();
}

void SdlWaveOut::close() {
  if (!is_open()) return;
  reset();
  if (silent_) {
    silent_ = false;
    return;
  }
  on_main([&] { SDL_CloseAudioDevice(device_); });
  device_ = 0;
}

}  // namespace plat::sdl
