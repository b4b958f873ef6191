#include "platform/midi/sdl_midi.h"

#include <span>

#include "platform/sdl/main_thread.h"

namespace plat::sdl {

namespace {

constexpr int kSampleRate = 44100;

}  // namespace

SdlMidi::~SdlMidi() {
  close();
  on_main([&] {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (audio_started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  });
  player_.reset();
}

bool SdlMidi::start_device() {
  if (tried_) return player_ != nullptr && device_ != 0;
  tried_ = true;
  const auto font = find_general_midi_sound_font();
  if (!font) return false;
  player_ = FluidSynthPlayer::create(*font, kSampleRate);
  if (!player_) return false;
  return on_main([&] {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    audio_started_ = true;
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlMidi::fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) return false;
    SDL_PauseAudioDevice(device_, 0);
    return true;
  });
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
  if (!start_device()) return MidiResult::NoDevice;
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
