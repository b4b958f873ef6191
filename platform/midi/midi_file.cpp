/*
 * Computes how long a MIDI file plays without playing it. read_midi_file() checks the header, then
 * hands each track chunk to read_track(), which adds up delta times and appends tempo changes to
 * one list shared by all tracks. Only when every track is read does ticks_to_ms() turn the longest
 * track's tick count into milliseconds, since a later track may still change the tempo of earlier
 * ones. Cursor checks bounds on each read except take(), whose callers compare with remaining()
 * first.
 */
#include "platform/midi/midi_file.h"

#include <algorithm>
#include <vector>

namespace plat {

namespace {

constexpr std::uint32_t kDefaultTempo = 500000;  // microseconds per quarter note

struct TempoChange {
  std::uint64_t tick;
  std::uint32_t tempo;
};

class Cursor {
 public:
  explicit Cursor(std::span<const std::uint8_t> data) : data_(data) {}
  bool at_end() const { return pos_ >= data_.size(); }
  bool u8(std::uint8_t& v) {
    if (pos_ >= data_.size()) return false;
    v = data_[pos_++];
    return true;
  }
  bool skip(std::uint64_t n) {
    // Compared with what is left rather than added to pos_, so that a huge n cannot wrap round and
    // pass.
    if (n > data_.size() - pos_) return false;
    pos_ += static_cast<std::size_t>(n);
    return true;
  }
  // A variable-length quantity: at most four bytes of seven bits.
  bool varlen(std::uint32_t& v) {
    // Each byte gives its low seven bits, highest group first, and a clear top bit ends the
    // number: 0x81 0x48 is 1 * 128 + 72 = 200. A fourth byte that still has its top bit set is
    // refused.
    v = 0;
    for (int i = 0; i < 4; ++i) {
      std::uint8_t b;
      if (!u8(b)) return false;
      v = (v << 7) | (b & 0x7Fu);
      if ((b & 0x80) == 0) return true;
    }
    return false;
  }
  bool be(int bytes, std::uint32_t& v) {
    v = 0;
    for (int i = 0; i < bytes; ++i) {
      std::uint8_t b;
      if (!u8(b)) return false;
      v = (v << 8) | b;
    }
    return true;
  }
  // Needs n <= remaining(): subspan() does not check it.
  std::span<const std::uint8_t> take(std::size_t n) {
    const auto part = data_.subspan(pos_, n);
    pos_ += n;
    return part;
  }
  std::size_t remaining() const { return data_.size() - pos_; }

 private:
  std::span<const std::uint8_t> data_;
  std::size_t pos_ = 0;
};

// Walks one track's events; answers its last tick, and collects its tempo changes.
bool read_track(std::span<const std::uint8_t> track, std::uint64_t& end_tick,
                std::vector<TempoChange>& tempos, std::string& error) {
  Cursor in(track);
  std::uint64_t tick = 0;
  // The last channel status, which later events may leave out; 0 means none has been seen yet.
  // Meta and system-exclusive events leave it as it is.
  std::uint8_t running = 0;
  while (!in.at_end()) {
    std::uint32_t delta;
    if (!in.varlen(delta)) return error = "a track event's time runs past the track", false;
    tick += delta;
    std::uint8_t status;
    if (!in.u8(status)) return error = "a track ends inside an event", false;
    if (status == 0xFF) {
      std::uint8_t type;
      std::uint32_t length;
      if (!in.u8(type) || !in.varlen(length) || length > in.remaining())
        return error = "a meta event runs past the track", false;
      const auto body = in.take(length);
      if (type == 0x51 && length == 3) {
        const std::uint32_t tempo = static_cast<std::uint32_t>(body[0]) << 16 | body[1] << 8 | body[2];
        // A tempo of zero would make the rest of the track last no time, so the default stands in
        // for it.
        tempos.push_back({tick, tempo == 0 ? kDefaultTempo : tempo});
      }
      // Whatever follows in the chunk is ignored. A track without this event is accepted too and
      // ends with its last event.
      if (type == 0x2F) break;  // end of track
      continue;
    }
    if (status == 0xF0 || status == 0xF7) {
      std::uint32_t length;
      if (!in.varlen(length) || !in.skip(length))
        return error = "a system-exclusive event runs past the track", false;
      continue;
    }
    int data_bytes;
    // With the top bit set the byte is a new status and its data is still to come. Otherwise it is
    // already data under the running status: after 90 3C 40, the bytes 00 3E 40 are a delta of 0
    // and another 90 event, whose 3E has just been read as `status`, leaving one byte to skip.
    if (status & 0x80) {
      if (status >= 0xF0) return error = "a track holds a system message that files do not carry", false;
      running = status;
      const std::uint8_t kind = status & 0xF0;
      data_bytes = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
    } else {
      if (running == 0) return error = "a track's first event has no status", false;
      const std::uint8_t kind = running & 0xF0;
      data_bytes = (kind == 0xC0 || kind == 0xD0) ? 0 : 1;  // this byte was the first data byte
    }
    if (!in.skip(static_cast<std::uint64_t>(data_bytes)))
      return error = "a track ends inside an event", false;
  }
  end_tick = tick;
  return true;
}

// Takes the tempo list by value in order to sort it. At division 480, 960 ticks with a change to
// 250000 at tick 480 give 500000 + 250000 microseconds, which is 750 ms. Results too large for 32
// bits are held at the largest value.
std::uint32_t ticks_to_ms(std::uint64_t end_tick, int division, std::vector<TempoChange> tempos) {
  if (division & 0x8000) {
    // SMPTE time: the high byte is the negative frame rate, the low byte the ticks per frame. -29 is
    // drop-frame time, which runs at 30000 / 1001 (29.97) frames a second.
    const int frames = -static_cast<std::int8_t>(division >> 8);
    const int per_frame = division & 0xFF;
    const long double frames_per_second = frames == 29 ? 30000.0L / 1001 : std::max(frames, 1);
    const long double ms = static_cast<long double>(end_tick) * 1000 / (frames_per_second * std::max(per_frame, 1));
    return ms >= 4294967295.0L ? 0xFFFFFFFFu : static_cast<std::uint32_t>(ms);
  }
  // The list holds one track's changes after another's. A stable sort keeps changes at the same
  // tick in reading order, so the last one read takes effect.
  std::stable_sort(tempos.begin(), tempos.end(),
                   [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
  long double us = 0;
  std::uint64_t at = 0;
  std::uint32_t tempo = kDefaultTempo;
  for (const TempoChange& change : tempos) {
    // A change at or after the end affects nothing, and stopping here keeps end_tick - at from
    // going below zero.
    if (change.tick >= end_tick) break;
    us += static_cast<long double>(change.tick - at) * tempo / division;
    at = change.tick;
    tempo = change.tempo;
  }
  us += static_cast<long double>(end_tick - at) * tempo / division;
  const long double ms = us / 1000;
  return ms >= 4294967295.0L ? 0xFFFFFFFFu : static_cast<std::uint32_t>(ms);
}

}  // namespace

std::optional<MidiFileInfo> read_midi_file(std::span<const std::uint8_t> file, std::string& error) {
  Cursor in(file);
  std::uint32_t magic, length, format, tracks, division;
  // The order matters: each read moves the cursor on. A header longer than six bytes is allowed
  // and its extra bytes are skipped.
  if (!in.be(4, magic) || magic != 0x4D546864 || !in.be(4, length) || length < 6 || !in.be(2, format) ||
      !in.be(2, tracks) || !in.be(2, division) || !in.skip(length - 6)) {
    error = "not a standard MIDI file";
    return std::nullopt;
  }
  if (format > 2 || tracks == 0 || division == 0) {
    error = "a MIDI header with an unknown format, no tracks or no time division";
    return std::nullopt;
  }
  std::vector<TempoChange> tempos;
  std::uint64_t longest = 0;
  std::uint32_t found = 0;
  while (found < tracks) {
    std::uint32_t id, size;
    if (!in.be(4, id) || !in.be(4, size) || size > in.remaining()) {
      error = "a MIDI file that ends before its last track";
      return std::nullopt;
    }
    const auto body = in.take(size);
    // The body has been taken already, so the cursor stands at the next chunk; `found` does not
    // grow, as the header counts tracks only.
    if (id != 0x4D54726B) continue;  // chunks of other kinds are skipped
    std::uint64_t end = 0;
    if (!read_track(body, end, tempos, error)) return std::nullopt;
    longest = std::max(longest, end);
    ++found;
  }
  MidiFileInfo info;
  info.format = static_cast<int>(format);
  info.tracks = static_cast<int>(tracks);
  info.division = static_cast<int>(division);
  info.length_ms = ticks_to_ms(longest, info.division, std::move(tempos));
  return info;
}

}  // namespace plat
