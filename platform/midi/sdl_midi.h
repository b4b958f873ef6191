// The music device of the SDL backend: FluidSynth renders the file through the General MIDI sound font, and
// an SDL audio device of its own plays the samples beside the wave-out device. The end of a track is posted
// as a MusicDone event. When the output goes away the device lets SDL's audio go (sdl_audio.h) and renders
// the track unheard at the real pace as events are read (keep_output), so a track still ends in its time; it
// opens the output again once one is there. A device that found no output at all is looked for again at the
// next open.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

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

  // Notices that the output went away, plays on unheard while it is, and at most once a second opens it again
  // where one is there. Called on the main thread as events are read.
  void keep_output();

 private:
  static void fill(void* self, Uint8* stream, int length);
  // Renders the next samples and announces the end of the track.
  void render(std::span<std::int16_t> stereo);
  bool start_synthesiser();
  // Takes SDL's audio and opens a device (main thread); false, holding nothing, when there is no output.
  bool open_device();
  void close_device();
  bool time_to_try(std::uint64_t now);
  // Renders, unheard, what the track played since the output went away.
  void play_on_unheard(std::uint64_t now);

  Events& events_;
  std::unique_ptr<FluidSynthPlayer> player_;
  bool tried_ = false;  // a synthesiser was looked for (once: a missing sound font stays missing)
  SDL_AudioDeviceID device_ = 0;
  std::uint64_t next_try_ms_ = 0;
  bool lost_ = false;                 // the output went away and none is open: playing unheard
  std::uint64_t lost_at_ms_ = 0;      // when it went
  std::uint64_t unheard_frames_ = 0;  // frames rendered since then
  std::vector<std::int16_t> unheard_;
  std::atomic<bool> playing_{false};
  bool open_ = false;
};

}  // namespace plat::sdl
