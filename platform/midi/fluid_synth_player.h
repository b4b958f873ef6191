// A General MIDI synthesiser (FluidSynth with a sound font) that renders one standard MIDI file at a time
// into 16-bit stereo samples. It owns no audio device: whoever calls render() sends the samples on, and must
// not call render() at the same time as any other member. FluidSynth itself lives in a module of its own
// (fluidsynth/), loaded the first time a synthesiser is made.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/midi/midi.h"

namespace plat {

// The General MIDI sound font Debian installs (the default-GM alternatives first), or nullopt.
std::optional<std::string> find_general_midi_sound_font();

// Every member is inline so that the module and the programs share the interface without sharing code.
class FluidSynthPlayer {
 public:
  // nullptr when the module or the synthesiser cannot start or the sound font does not load.
  static std::unique_ptr<FluidSynthPlayer> create(const std::string& sound_font, int sample_rate);
  FluidSynthPlayer() = default;
  virtual ~FluidSynthPlayer() = default;
  FluidSynthPlayer(const FluidSynthPlayer&) = delete;
  FluidSynthPlayer& operator=(const FluidSynthPlayer&) = delete;

  // Loads a file (checked first, so that a damaged file is refused rather than half played).
  virtual MidiResult load(const std::string& path) = 0;
  // Plays the loaded file from its start.
  virtual MidiResult start() = 0;
  // Stops and silences every voice; the file stays loaded.
  virtual void stop() = 0;
  // Forgets the file.
  virtual void unload() = 0;
  // Fills `stereo` (left, right, left, ...) with the next samples; silence when nothing plays.
  virtual void render(std::span<std::int16_t> stereo) = 0;
  // True while a started file has not reached its end.
  virtual bool playing() const = 0;
};

// The module's entry point, looked up by this name.
inline constexpr const char* kCreateFluidSynthPlayerSymbol = "titles_create_fluidsynth_player";
using CreateFluidSynthPlayerFunction = FluidSynthPlayer* (*)(const std::string& sound_font, int sample_rate);

}  // namespace plat
