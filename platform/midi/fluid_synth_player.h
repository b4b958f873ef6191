// A General MIDI synthesiser (FluidSynth with a sound font) that renders one standard MIDI file at a time
// into 16-bit stereo samples. It owns no audio device: whoever calls render() sends the samples on, and must
// not call render() at the same time as any other member.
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

class FluidSynthPlayer {
 public:
  // nullptr when the synthesiser cannot start or the sound font does not load.
  static std::unique_ptr<FluidSynthPlayer> create(const std::string& sound_font, int sample_rate);
  ~FluidSynthPlayer();
  FluidSynthPlayer(const FluidSynthPlayer&) = delete;
  FluidSynthPlayer& operator=(const FluidSynthPlayer&) = delete;

  // Loads a file (checked first, so that a damaged file is refused rather than half played).
  MidiResult load(const std::string& path);
  // Plays the loaded file from its start.
  MidiResult start();
  // Stops and silences every voice; the file stays loaded.
  void stop();
  // Forgets the file.
  void unload();
  // Fills `stereo` (left, right, left, ...) with the next samples; silence when nothing plays.
  void render(std::span<std::int16_t> stereo);
  // True while a started file has not reached its end.
  bool playing() const;

 private:
  struct Parts;
  explicit FluidSynthPlayer(std::unique_ptr<Parts> parts);
  std::unique_ptr<Parts> parts_;
};

}  // namespace plat
