// Seeds for the adventure title's media readers (zav clips, avc movies) and for MIDI files, from the datakit
// writers, with broken variants.
#include <cstdint>
#include <vector>

#include "datakit/adventure/avc_writer.h"
#include "datakit/adventure/midi_writer.h"
#include "datakit/adventure/zav_writer.h"
#include "fuzz/seeds/seeds.h"

namespace fuzz_seeds {

namespace {

// Makes one clip frame of a single colour in which every fifth pixel, starting with the first, is
// 254, so no stretch of the plain colour is longer than four pixels. Without sound the sound block
// stays empty.
datakit::adv::ZavFrameSpec frame(std::int16_t x, std::int16_t y, int w, int h, std::uint8_t colour,
                                 bool sound) {
  datakit::adv::ZavFrameSpec f;
  f.x = x;
  f.y = y;
  f.width = w;
  f.height = h;
  f.pixels.assign(static_cast<std::size_t>(w) * h, colour);
  for (std::size_t i = 0; i < f.pixels.size(); i += 5) f.pixels[i] = 254;
  if (sound) f.sound.assign(2758, 100);
  return f;
}

}  // namespace

// Writes one sound clip, then variants that each change one thing through a copy of the frames or
// through the writer's options, so a failure points at that one field.
Seeds adventure_zav_seeds() {
  using datakit::adv::write_zav;
  // The second frame is silent and reaches to x 660 and y 490; the third starts at negative
  // coordinates.
  std::vector<datakit::adv::ZavFrameSpec> frames = {
      frame(0, 0, 12, 8, 40, true), frame(600, 470, 60, 20, 41, false), frame(-5, -5, 10, 10, 42, true)};
  frames[1].extra.assign(17, 9);
  datakit::adv::ZavOptions last;
  last.last_frame_offset = true;
  auto oversized = frames;
  // More than 16 bits can hold (65535).
  oversized[1].packed_size = 70000;
  auto wrong = frames;
  // The first frame really has 12 * 8 = 96 pixels.
  wrong[0].unpacked_size = 3;
  datakit::adv::ZavOptions many;
  // The writer still gets three frames, so the count disagrees with the data.
  many.frame_count = 201;
  Seeds seeds{
      {"three.zav", write_zav(frames)},        {"last_offset.zav", write_zav(frames, last)},
      {"oversized.zav", write_zav(oversized)}, {"wrong_size.zav", write_zav(wrong)},
      {"many.zav", write_zav(frames, many)},
  };
  add_truncations(seeds, seeds[0]);
  return seeds;
}

// The first frame carries a whole picture, a palette and sound; the second carries a line delta
// against that picture, so the order inside each movie matters.
Seeds adventure_avc_seeds() {
  using datakit::adv::AvcFrameSpec;
  std::vector<std::uint8_t> screen(640 * 480, 7);
  AvcFrameSpec first;
  first.kind = 3;
  first.picture = datakit::adv::encode_byte_runs(screen, 480);
  first.palette = std::vector<std::uint8_t>(768, 50);
  first.sound.assign(2758, 120);
  std::vector<std::uint8_t> next = screen;
  // Changes columns 100 to 299 of row 200 alone, which leaves the other 479 lines equal for the
  // delta.
  for (int x = 100; x < 300; ++x) next[200 * 640 + x] = 9;
  AvcFrameSpec second;
  second.kind = 2;
  second.picture = datakit::adv::encode_line_delta(screen, next);
  AvcFrameSpec bad;
  bad.kind = 9;
  // Runs of three between single pixels: as many packets on a line as a count byte can hold and more.
  std::vector<std::uint8_t> short_runs(640 * 480);
  // Each group of four is 1, 1, 1, 2. A line of 640 has 160 groups and so 320 runs, above the 255
  // of a count byte.
  for (std::size_t i = 0; i < short_runs.size(); ++i) short_runs[i] = i % 4 == 3 ? 2 : 1;
  AvcFrameSpec many_packets;
  many_packets.kind = 3;
  many_packets.picture = datakit::adv::encode_byte_runs(short_runs, 480);
  Seeds seeds{
      {"movie.avc", datakit::adv::write_avc({first, second, second})},
      {"bad_kind.avc", datakit::adv::write_avc({first, bad, second})},
      {"short_runs.avc", datakit::adv::write_avc({many_packets, second})},
  };
  add_truncations(seeds, seeds[0]);
  return seeds;
}

Seeds midi_file_seeds() {
  using datakit::adv::write_midi;
  const std::vector<datakit::adv::MidiNote> notes = {{60, 0, 96}, {64, 96, 96, 1, 40}, {67, 96, 192, 2, 73}};
  datakit::adv::MidiOptions slow;
  slow.division = 480;
  slow.tempo = 900000;
  datakit::adv::MidiOptions drop_frame;
  // A negative frame rate selects SMPTE timing, where division counts ticks per frame instead of
  // ticks per quarter note; -29 is the MIDI file's code for 30 drop-frame.
  drop_frame.smpte_frames = -29;
  drop_frame.division = 80;
  Seeds seeds{{"tune.mid", write_midi(notes)},
              {"slow.mid", write_midi(notes, slow)},
              {"drop_frame.mid", write_midi(notes, drop_frame)}};
  add_truncations(seeds, seeds[0]);
  return seeds;
}

}  // namespace fuzz_seeds
