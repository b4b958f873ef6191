/*
 * Turns lists of notes into the bytes of a standard MIDI file. The header chunk comes first, then
 * one track chunk for the main list and one for each extra list. A track is built whole before it
 * is appended, because its byte count stands in front of it. Within a track, events are gathered
 * at absolute ticks, sorted, and then written with the time since the previous event.
 */
#include "datakit/adventure/midi_writer.h"

#include <algorithm>
#include <set>

#include "datakit/byte_writer.h"

namespace datakit::adv {

namespace {

// Splits v into 7-bit groups, lowest first, then emits them in reverse with the top bit set on all
// but the last. 200 splits into 0x48 and 0x01 and is written as 0x81 0x48. The do loop gives zero
// its one byte; four groups hold values up to 0x0FFFFFFF.
void varlen(std::vector<std::uint8_t>& out, std::uint32_t v) {
  std::uint8_t bytes[4];
  int n = 0;
  do {
    bytes[n++] = static_cast<std::uint8_t>(v & 0x7F);
    v >>= 7;
  } while (v != 0 && n < 4);
  for (int i = n - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(bytes[i] | (i > 0 ? 0x80 : 0)));
}

struct Event {
  int tick;
  // The full ranking at one tick is 0 tempo, 1 program change, 2 note off, 3 note on, so a
  // repeated key is released before it is struck again.
  int order;  // offs before ons at the same tick
  std::vector<std::uint8_t> bytes;
};

std::vector<std::uint8_t> track_bytes(const std::vector<MidiNote>& notes, const MidiOptions& options) {
  std::vector<Event> events;
  events.push_back(
      {0,
       0,
       {0xFF, 0x51, 0x03, static_cast<std::uint8_t>(options.tempo >> 16),
        static_cast<std::uint8_t>(options.tempo >> 8), static_cast<std::uint8_t>(options.tempo)}});
  std::set<int> programmed;
  for (const MidiNote& n : notes) {
    const auto ch = static_cast<std::uint8_t>(n.channel & 0x0F);
    if (programmed.insert(n.channel).second)
      events.push_back(
          {0, 1, {static_cast<std::uint8_t>(0xC0 | ch), static_cast<std::uint8_t>(n.program & 0x7F)}});
    events.push_back(
        {n.start, 3, {static_cast<std::uint8_t>(0x90 | ch), static_cast<std::uint8_t>(n.key), 100}});
    events.push_back(
        {n.start + n.length, 2, {static_cast<std::uint8_t>(0x80 | ch), static_cast<std::uint8_t>(n.key), 0}});
  }
  // A stable sort keeps notes that start together in the order of the list.
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });
  std::vector<std::uint8_t> track;
  int at = 0;
  for (const Event& e : events) {
    varlen(track, static_cast<std::uint32_t>(e.tick - at));
    at = e.tick;
    track.insert(track.end(), e.bytes.begin(), e.bytes.end());
  }
  varlen(track, 0);
  track.insert(track.end(), {0xFF, 0x2F, 0x00});
  return track;
}

}  // namespace

std::vector<std::uint8_t> write_midi(const std::vector<MidiNote>& notes, const MidiOptions& options) {
  // SMPTE time: the high byte holds the negative frame rate, the low byte the ticks per frame.
  const auto division =
      options.smpte_frames != 0
          ? static_cast<std::uint16_t>((options.smpte_frames & 0xFF) << 8 | (options.division & 0xFF))
          : static_cast<std::uint16_t>(options.division);
  ByteWriter out(ByteOrder::Big);
  out.raw("MThd").u32(6).u16(static_cast<std::uint16_t>(options.format));
  out.u16(static_cast<std::uint16_t>(1 + options.more_tracks.size())).u16(division);
  const auto first = track_bytes(notes, options);
  out.raw("MTrk").u32(static_cast<std::uint32_t>(first.size())).raw(first);
  for (const auto& more : options.more_tracks) {
    const auto track = track_bytes(more, options);
    out.raw("MTrk").u32(static_cast<std::uint32_t>(track.size())).raw(track);
  }
  std::vector<std::uint8_t> bytes = out.take();
  if (options.cut_to != 0 && options.cut_to < bytes.size()) bytes.resize(options.cut_to);
  return bytes;
}

}  // namespace datakit::adv
