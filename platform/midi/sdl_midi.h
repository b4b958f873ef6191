// The music device of the SDL backend: FluidSynth renders the file through the General MIDI sound font, and
// an SDL audio device of its own plays the samples beside the wave-out device. The end of a track is posted
// as a MusicDone event. When the output goes away, SDL goes on asking for samples at the real pace, so a
// track still ends in its time; the device opens the output again once one is there (keep_output), and a
// device that found no output at all is looked for again at the next open.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/input/events.h"
#include "platform/midi/fluid_synth_player.h"
#include "platform/midi/midi.h"

namespace plat::sdl {

class SdlMidi : public Midi {
 public:
  static constexpr std::uint64_t kRetryMs = 1000;

  explicit SdlMidi(Events& events) : events_(events) {}
  ~SdlMidi() override;
  SdlMidi(const SdlMidi&) = delete;
  SdlMidi& operator=(const SdlMidi&) = delete;

  MidiResult open(const std::string& path) override;
  MidiResult play() override;
  void stop() override;
  void close() override;
  bool playing() override;

  // Notices that the output went away and, at most once a second, opens it again where one is there. Called
  // on the main thread as events are read.
  void keep_output();

 private:
  static void fill(void* self, Uint8* stream, int length);
  bool start_synthesiser();
  // Opens a device on the output now there, in place of the one held (main thread).
  bool open_device();
  bool time_to_try();

  Events& events_;
  std::unique_ptr<FluidSynthPlayer> player_;
  bool tried_ = false;  // a synthesiser was looked for (once: a missing sound font stays missing)
  bool audio_started_ = false;
  SDL_AudioDeviceID device_ = 0;
  std::uint64_t next_try_ms_ = 0;
  bool told_lost_ = false;  // this device's loss was told
  std::atomic<bool> playing_{false};
  bool open_ = false;
};

}  // namespace plat::sdl
