// Writes standard MIDI files (format 0, one track, unless more are asked for) from lists of notes, for the
// adventure title's music.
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
  int division = 96;             // ticks per quarter note, or ticks per frame with smpte_frames
  std::uint32_t tempo = 500000;  // microseconds per quarter note
  std::size_t cut_to = 0;        // cut the file to this many bytes (0: whole)
  int smpte_frames = 0;          // -24, -25, -29 (drop-frame) or -30: SMPTE time; 0: musical time
  int format = 0;                // the header's format field
  std::vector<std::vector<MidiNote>> more_tracks;  // tracks after the first, each with the same tempo event
};

std::vector<std::uint8_t> write_midi(const std::vector<MidiNote>& notes, const MidiOptions& options = {});

}  // namespace datakit::adv
