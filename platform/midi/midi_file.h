// Standard MIDI files: the header, the track chunks and their events, read far enough to know how long the
// music lasts. Every track starts at the beginning, so the length is that of the longest track, and a tempo
// change in any track applies to all, as format 0 and 1 files play. A format 2 file is taken the same way: its
// tracks are timed as if they played together, not one after another.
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
  std::uint32_t length_ms = 0;  // from the start to the last event of the longest track (rounded down)
};

// Reads a whole file; nullopt with `error` set when it is not a standard MIDI file or any part of it runs
// past its end.
std::optional<MidiFileInfo> read_midi_file(std::span<const std::uint8_t> file, std::string& error);

}  // namespace plat
