// Standard MIDI files (format 0 or 1): the header, the track chunks and their events, read far enough to know
// how long the music lasts.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace plat {

struct MidiFileInfo {
  int format = 0;
  int tracks = 0;
  int division = 0;             // ticks per quarter note (a positive value), or SMPTE when the top bit is set
  std::uint32_t length_ms = 0;  // from the start to the last event of the longest track
};

// Reads a whole file; nullopt with `error` set when it is not a standard MIDI file or any part of it runs
// past its end.
std::optional<MidiFileInfo> read_midi_file(std::span<const std::uint8_t> file, std::string& error);

}  // namespace plat
