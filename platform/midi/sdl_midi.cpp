#include "platform/midi/sdl_midi.h"

#include <chrono>
#include <span>

#include "platform/sdl/main_thread.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sound_notices.h"

namespace plat::sdl {

namespace {

constexpr int kSampleRate = 44100;

std::uint64_t steady_ms() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

}  // namespace

SdlMidi::~SdlMidi() {
  close();
  on_main([&] {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (audio_started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  });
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

bool SdlMidi::time_to_try() {
  const std::uint64_t now = steady_ms();
  if (now < next_try_ms_) return false;
  next_try_ms_ = now + kRetryMs;
  return true;
}

bool SdlMidi::open_device() {
  return on_main([&] {
    if (!audio_started_) {
      std::string why;
      if (!start_sdl_audio(why)) return false;
      audio_started_ = true;
    } else if (!sdl_output_there()) {
      return false;
    }
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlMidi::fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Opened paused, so that the device it replaces is the only one rendering until it is closed.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) return false;
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = device;
    SDL_PauseAudioDevice(device_, 0);
    return true;
  });
}

void SdlMidi::keep_output() {
  if (device_ == 0 || SDL_GetAudioDeviceStatus(device_) != SDL_AUDIO_STOPPED) return;
  // Tried at once when the loss is found: where another output stands in, nothing is told.
  if (time_to_try() && open_device()) {
    if (told_lost_) sound_notices().back();
    told_lost_ = false;
    return;
  }
  if (!told_lost_) sound_notices().lost();
  told_lost_ = true;
}

// On SDL's audio thread, with the device locked.
void SdlMidi::fill(void* self, Uint8* stream, int length) {
  auto* midi = static_cast<SdlMidi*>(self);
  std::span<std::int16_t> samples(reinterpret_cast<std::int16_t*>(stream),
                                  static_cast<std::size_t>(length) / sizeof(std::int16_t));
  midi->player_->render(samples);
  if (midi->playing_ && !midi->player_->playing()) {
    midi->playing_ = false;
    Event done;
    done.type = EventType::MusicDone;
    midi->events_.post(done);
  }
}

MidiResult SdlMidi::open(const std::string& path) {
  close();
  if (!start_synthesiser()) return MidiResult::NoDevice;
  // No output when last looked: looked for again, at most once a second.
  if (device_ == 0 && !(time_to_try() && open_device())) return MidiResult::NoDevice;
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
