// The music device: standard MIDI files read for their length, the headless device's log and end event, and
// FluidSynth rendering through the General MIDI sound font.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>

#include "datakit/adventure/midi_writer.h"
#include "datakit/temp_dir.h"
#include "platform/headless/headless_platform.h"
#include "platform/midi/fluid_synth_player.h"
#include "platform/midi/midi_file.h"

namespace {

using datakit::adv::MidiNote;
using datakit::adv::write_midi;

// Four quarter notes one after another: two seconds at the default tempo.
std::vector<MidiNote> FourNotes() {
  return {{60, 0, 96}, {64, 96, 96}, {67, 192, 96}, {72, 288, 96}};
}

TEST(MidiFile, LengthFollowsTheTempo) {
  std::string error;
  auto info = plat::read_midi_file(write_midi(FourNotes()), error);
  ASSERT_TRUE(info) << error;
  EXPECT_EQ(info->tracks, 1);
  EXPECT_EQ(info->length_ms, 2000u);
  datakit::adv::MidiOptions fast;
  fast.tempo = 250000;
  info = plat::read_midi_file(write_midi(FourNotes(), fast), error);
  ASSERT_TRUE(info) << error;
  EXPECT_EQ(info->length_ms, 1000u);
}

// SMPTE time counts frames and ticks per frame, whatever the tempo: 4500 ticks at 100 a frame are 45 frames.
TEST(MidiFile, SmpteTimeCountsFramesAtTheirRate) {
  struct Case {
    int frames;  // the header's frame rate byte
    std::uint32_t length_ms;
  };
  const Case cases[] = {{-24, 1875}, {-25, 1800}, {-29, 1501}, {-30, 1500}};
  for (const Case& c : cases) {
    datakit::adv::MidiOptions options;
    options.smpte_frames = c.frames;
    options.division = 100;
    options.tempo = 250000;  // no part in SMPTE time
    std::string error;
    const auto info = plat::read_midi_file(write_midi({{60, 0, 4500}}, options), error);
    ASSERT_TRUE(info) << c.frames << ": " << error;
    EXPECT_EQ(info->division & 0x8000, 0x8000) << c.frames;
    EXPECT_EQ(info->length_ms, c.length_ms) << c.frames << " frames a second";
  }
}

// The length is the longest track's, every track starting at the beginning; format 2 files are timed so too.
TEST(MidiFile, TracksAreTimedTogetherInEveryFormat) {
  for (const int format : {1, 2}) {
    datakit::adv::MidiOptions options;
    options.format = format;
    options.more_tracks = {{{62, 0, 96}}, FourNotes(), {{64, 0, 192}}};  // half, two and one second(s)
    std::string error;
    const auto info = plat::read_midi_file(write_midi({{60, 0, 48}}, options), error);
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->format, format);
    EXPECT_EQ(info->tracks, 4);
    EXPECT_EQ(info->length_ms, 2000u) << "format " << format;
  }
}

TEST(MidiFile, BrokenFilesAreRefused) {
  const auto good = write_midi(FourNotes());
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<Case> cases = {
      {"empty", {}},
      {"not a MIDI file", {'R', 'I', 'F', 'F', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96}},
      {"cut inside its track", std::vector<std::uint8_t>(good.begin(), good.end() - 10)},
      {"cut inside its header", std::vector<std::uint8_t>(good.begin(), good.begin() + 10)},
  };
  auto no_status = good;
  no_status[22 + 1] = 0x40;  // the track's first event (after its delta) without a status byte
  cases.push_back({"a first event without status", no_status});
  auto long_meta = good;
  long_meta[22 + 3] = 0x7F;  // the tempo event claims more bytes than the track has
  cases.push_back({"a meta event past the track", long_meta});
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(plat::read_midi_file(c.bytes, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

class HeadlessMusic : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    platform_ = plat::headless::HeadlessPlatform::create({}, error);
    ASSERT_TRUE(platform_) << error;
    song_ = dir_.write("song.mid", write_midi(FourNotes())).string();
  }
  datakit::TempDir dir_;
  std::unique_ptr<plat::headless::HeadlessPlatform> platform_;
  std::string song_;
};

TEST_F(HeadlessMusic, ATrackPlaysOnceAndAnnouncesItsEnd) {
  using Kind = plat::headless::MidiLogEntry::Kind;
  plat::Midi& midi = platform_->midi();
  ASSERT_EQ(midi.open(song_), plat::MidiResult::Ok);
  ASSERT_EQ(midi.play(), plat::MidiResult::Ok);
  EXPECT_TRUE(midi.playing());
  platform_->clock().wait_until(1999);
  EXPECT_TRUE(midi.playing());
  EXPECT_FALSE(platform_->events().peek(plat::kMusicEvents));
  platform_->clock().wait_until(2000);
  EXPECT_FALSE(midi.playing());
  const auto done = platform_->events().take(plat::kMusicEvents);
  ASSERT_TRUE(done);
  EXPECT_EQ(done->type, plat::EventType::MusicDone);
  midi.close();
  const auto& log = platform_->headless_midi().log();
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0], (plat::headless::MidiLogEntry{Kind::Open, 0, song_}));
  EXPECT_EQ(log[1], (plat::headless::MidiLogEntry{Kind::Play, 0, song_}));
  EXPECT_EQ(log[2], (plat::headless::MidiLogEntry{Kind::End, 2000, song_}));
  EXPECT_EQ(log[3], (plat::headless::MidiLogEntry{Kind::Close, 2000, song_}));
}

TEST_F(HeadlessMusic, FailuresAreAnswersNotCrashes) {
  plat::Midi& midi = platform_->midi();
  EXPECT_EQ(midi.play(), plat::MidiResult::NotOpen);
  EXPECT_EQ(midi.open(dir_.file("none.mid").string()), plat::MidiResult::NotFound);
  EXPECT_EQ(midi.open(dir_.write("bad.mid", std::string_view("MThd nonsense")).string()),
            plat::MidiResult::BadFile);
  platform_->headless_midi().set_no_device(true);
  EXPECT_EQ(midi.open(song_), plat::MidiResult::NoDevice);
  EXPECT_TRUE(platform_->headless_midi().log().empty());
}

TEST(FluidSynthMusic, RendersAFileThroughTheSoundFont) {
  const auto font = plat::find_general_midi_sound_font();
  ASSERT_TRUE(font) << "the dependency script installs a General MIDI sound font";
  auto player = plat::FluidSynthPlayer::create(*font, 22050);
  ASSERT_TRUE(player);
  datakit::TempDir dir;
  datakit::adv::MidiOptions fast;
  fast.tempo = 125000;  // half a second in all
  const auto song = dir.write("song.mid", write_midi(FourNotes(), fast)).string();
  ASSERT_EQ(player->load(song), plat::MidiResult::Ok);
  ASSERT_EQ(player->start(), plat::MidiResult::Ok);
  std::vector<std::int16_t> samples(2 * 22050 / 4);
  player->render(samples);
  const auto loud =
      std::count_if(samples.begin(), samples.end(), [](std::int16_t s) { return std::abs(s) > 100; });
  EXPECT_GT(loud, 1000) << "the notes are heard";
  EXPECT_TRUE(player->playing());
  for (int i = 0; i < 12; ++i) player->render(samples);  // three more seconds
  EXPECT_FALSE(player->playing()) << "a track plays once";
  player->stop();
  player->render(samples);
  // Played again from its start after stopping.
  ASSERT_EQ(player->start(), plat::MidiResult::Ok);
  player->render(samples);
  EXPECT_TRUE(player->playing());

  EXPECT_EQ(player->load(dir.file("none.mid").string()), plat::MidiResult::NotFound);
  EXPECT_EQ(player->load(dir.write("cut.mid", std::vector<std::uint8_t>(20, 'M')).string()),
            plat::MidiResult::BadFile);
}

TEST(FluidSynthMusic, AMissingSoundFontGivesNoSynthesiser) {
  EXPECT_FALSE(plat::FluidSynthPlayer::create("/nonexistent/none.sf2", 22050));
  datakit::TempDir dir;
  EXPECT_FALSE(
      plat::FluidSynthPlayer::create(dir.write("fake.sf2", std::string_view("RIFF")).string(), 22050));
}

}  // namespace

namespace {

// The loudness of a rendering: the root mean square of its samples in decibels below full scale, and how many
// samples hit the limits.
struct Level {
  double rms_dbfs = -200;
  std::size_t clipped = 0;
};

Level LevelOf(std::span<const std::int16_t> samples) {
  double sum = 0;
  Level level;
  for (const std::int16_t s : samples) {
    sum += static_cast<double>(s) * s;
    if (s == 32767 || s == -32768) ++level.clipped;
  }
  if (sum > 0) level.rms_dbfs = 10 * std::log10(sum / static_cast<double>(samples.size()) / (32768.0 * 32768.0));
  return level;
}

// Music must sit at the level of the sound effects: an 8-bit effect of a middle loudness (a sine wave of 40
// steps either side of 128) is about 13 dB below full scale. Tunes of one and of three voices are held to
// within 8 dB of it, without clipping.
TEST(FluidSynthMusic, MusicPlaysAtTheLevelOfTheSoundEffects) {
  const auto font = plat::find_general_midi_sound_font();
  ASSERT_TRUE(font);
  std::vector<std::int16_t> effect(22050);
  for (std::size_t n = 0; n < effect.size(); ++n)
    effect[n] = static_cast<std::int16_t>(40 * 256 * std::sin(2 * M_PI * 440 * static_cast<double>(n) / 22050));
  const double effect_level = LevelOf(effect).rms_dbfs;
  const struct {
    const char* name;
    std::vector<MidiNote> notes;
  } tunes[] = {
      {"one voice", FourNotes()},
      {"three voices",
       {{60, 0, 384}, {64, 0, 384}, {67, 0, 384, 1, 10}, {48, 96, 288, 2, 32}, {72, 192, 192, 1, 10}}},
  };
  for (const auto& tune : tunes) {
    SCOPED_TRACE(tune.name);
    auto player = plat::FluidSynthPlayer::create(*font, 22050);
    ASSERT_TRUE(player);
    datakit::TempDir dir;
    ASSERT_EQ(player->load(dir.write("tune.mid", write_midi(tune.notes)).string()), plat::MidiResult::Ok);
    ASSERT_EQ(player->start(), plat::MidiResult::Ok);
    std::vector<std::int16_t> samples(2 * 22050 * 2);  // the two seconds the notes sound
    player->render(samples);
    const Level level = LevelOf(samples);
    std::printf("%s: music %.1f dBFS, effect %.1f dBFS\n", tune.name, level.rms_dbfs, effect_level);
    EXPECT_GT(level.rms_dbfs, effect_level - 8);
    EXPECT_LT(level.rms_dbfs, effect_level + 4);
    EXPECT_LT(level.clipped, samples.size() / 1000);
  }
}

}  // namespace
