// Writes standard MIDI files (format 0, one track) from a list of notes, for the adventure title's music.
#pragma once

#include <cstdint>
#include <vector>

namespace datakit::adv {

struct MidiNote {
  int key = 60;
  int start = 0;    // in ticks
  int length = 96;  // in ticks
  int channel = 0;
  int program = 0;  // General MIDI instrument, set once per channel before its first note
};

struct MidiOptions {
  int division = 96;             // ticks per quarter note
  std::uint32_t tempo = 500000;  // microseconds per quarter note
  std::size_t cut_to = 0;        // cut the file to this many bytes (0: whole)
};

std::vector<std::uint8_t> write_midi(const std::vector<MidiNote>& notes, const MidiOptions& options = {});

}  // namespace datakit::adv
