#include "platform/midi/sdl_midi.h"

#include <algorithm>
#include <chrono>

#include "platform/sdl/audio/sdl_audio.h"
#include "platform/sdl/audio/sound_notices.h"
#include "platform/sdl/main_thread.h"

namespace plat::sdl {

namespace {

constexpr int kSampleRate = 44100;
constexpr std::size_t kFrames = 1024;  // per SDL callback, and per step of the unheard rendering

std::uint64_t steady_ms() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

}  // namespace

SdlMidi::~SdlMidi() {
  close();
  close_device();
  player_.reset();
}

bool SdlMidi::start_synthesiser() {
  if (tried_) return player_ != nullptr;
  tried_ = true;
  const auto font = find_general_midi_sound_font();
  if (!font) return false;
  player_ = FluidSynthPlayer::create(*font, kSampleRate);
  return player_ != nullptr;
}

bool SdlMidi::time_to_try(std::uint64_t now) {
  if (now < next_try_ms_) return false;
  next_try_ms_ = now + kRetryMs;
  return true;
}

bool SdlMidi::open_device() {
  return on_main([&] {
    std::string why;
    if (!start_sdl_audio(why)) return false;
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kFrames;
    want.callback = &SdlMidi::fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
  });
}

void SdlMidi::close_device() {
  if (device_ == 0) return;
  on_main([&] {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  });
  device_ = 0;
}

void SdlMidi::play_on_unheard(std::uint64_t now) {
  const std::uint64_t due = (now - lost_at_ms_) * kSampleRate / 1000;
  if (!playing_) {
    unheard_frames_ = due;
    return;
  }
  unheard_.resize(2 * kFrames);
  while (unheard_frames_ < due && playing_) {
    const std::size_t frames =
        static_cast<std::size_t>(std::min<std::uint64_t>(kFrames, due - unheard_frames_));
    render(std::span<std::int16_t>(unheard_.data(), 2 * frames));
    unheard_frames_ += frames;
  }
  unheard_frames_ = std::max(unheard_frames_, due);
}

void SdlMidi::keep_output() {
  const std::uint64_t now = steady_ms();
  if (lost_) {
    play_on_unheard(now);
    if (!time_to_try(now) || !open_device()) return;
    lost_ = false;
    sound_notices().back();
    return;
  }
  if (device_ == 0 || SDL_GetAudioDeviceStatus(device_) != SDL_AUDIO_STOPPED) return;
  close_device();
  // Tried at once: where another output stands in, nothing is told.
  next_try_ms_ = 0;
  if (time_to_try(now) && open_device()) return;
  lost_ = true;
  lost_at_ms_ = now;
  unheard_frames_ = 0;
  sound_notices().lost();
}

void SdlMidi::render(std::span<std::int16_t> stereo) {
  player_->render(stereo);
  if (playing_ && !player_->playing()) {
    playing_ = false;
    Event done;
    done.type = EventType::MusicDone;
    events_.post(done);
  }
}

// On SDL's audio thread, with the device locked.
void SdlMidi::fill(void* self, Uint8* stream, int length) {
  static_cast<SdlMidi*>(self)->render(std::span<std::int16_t>(
      reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(length) / sizeof(std::int16_t)));
}

MidiResult SdlMidi::open(const std::string& path) {
  close();
  if (!start_synthesiser()) return MidiResult::NoDevice;
  // No output when last looked (and none lost since): looked for again, at most once a second.
  if (device_ == 0 && !lost_ && !(time_to_try(steady_ms()) && open_device())) return MidiResult::NoDevice;
  SDL_LockAudioDevice(device_);
  const MidiResult result = player_->load(path);
  SDL_UnlockAudioDevice(device_);
  open_ = result == MidiResult::Ok;
  return result;
}

MidiResult SdlMidi::play() {
  if (!open_) return MidiResult::NotOpen;
  SDL_LockAudioDevice(device_);
  const MidiResult result = player_->start();
  playing_ = result == MidiResult::Ok;
  SDL_UnlockAudioDevice(device_);
  return result;
}

void SdlMidi::stop() {
  if (!open_) return;
  SDL_LockAudioDevice(device_);
  playing_ = false;
  player_->stop();
  SDL_UnlockAudioDevice(device_);
}

void SdlMidi::close() {
  if (!open_) return;
  SDL_LockAudioDevice(device_);
  playing_ = false;
  player_->unload();
  SDL_UnlockAudioDevice(device_);
  open_ = false;
}

bool SdlMidi::playing() {
  return playing_;
}

}  // namespace plat::sdl
