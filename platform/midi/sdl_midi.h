// The music device of the SDL backend: FluidSynth renders the file through the General MIDI sound font, and
// an SDL audio device of its own plays the samples beside the wave-out device. The end of a track is posted
// as a MusicDone event.
#pragma once

#include <SDL.h>

#include <atomic>
#include <memory>
#include <string>

#include "platform/input/events.h"
#include "platform/midi/fluid_synth_player.h"
#include "platform/midi/midi.h"

namespace plat::sdl {

class SdlMidi : public Midi {
 public:
  explicit SdlMidi(Events& events) : events_(events) {}
  ~SdlMidi() override;
  SdlMidi(const SdlMidi&) = delete;
  SdlMidi& operator=(const SdlMidi&) = delete;

  MidiResult open(const std::string& path) override;
  MidiResult play() override;
  void stop() override;
  void close() override;
  bool playing() override;

 private:
  static void fill(void* self, Uint8* stream, int length);
  bool start_device();

  Events& events_;
  std::unique_ptr<FluidSynthPlayer> player_;
  bool tried_ = false;  // a synthesiser was looked for (once: a missing sound font stays missing)
  bool audio_started_ = false;
  SDL_AudioDeviceID device_ = 0;
  std::atomic<bool> playing_{false};
  bool open_ = false;
};

}  // namespace plat::sdl
