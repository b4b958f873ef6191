// The wave output: the mixer, wave files, stream slots at the device's pace, effects alone and mixed into
// stream sound, and the sound handle list.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "datakit/preschool/wave_file.h"
#include "platform/headless/headless_platform.h"
#include "preschool/runtime/sound/mix_bytes.h"
#include "preschool/runtime/sound/sound_effects.h"
#include "preschool/runtime/sound/wave_data.h"
#include "preschool/runtime/sound/wave_output.h"

namespace pebbrin {
namespace {

using datakit::preschool::WaveOptions;
using datakit::preschool::write_wave;

// Works up through the sound layers: byte mixing first, then wave files turned into sound blocks,
// then wave_output on a headless device, and last sound_effects on top of it. Samples are unsigned
// bytes with 128 as silence, so a mix is a + b - 128, held within 0 to 255. The wave_output tests
// compare the exact bytes the device has played. They queue stream chunks and effect blocks, then
// move the clock on with run_for, which also services the slots. At 22050 Hz, 8-bit mono, one
// millisecond is about 22 bytes, and the expected positions and times come from that.
TEST(MixBytes, TableOfSums) {
  // 200 + 200 - 128 is 272 and is held at 255; 10 + 10 - 128 is -108 and is held at 0. 128 on
  // either side leaves the other byte as it is, and 0 with 255 gives 127.
  const std::vector<std::tuple<int, int, int>> cases = {{200, 200, 255}, {10, 10, 0},   {128, 37, 37},
                                                        {128, 255, 255}, {90, 128, 90}, {0, 255, 127}};
  for (const auto& [a, b, expected] : cases) {
    std::vector<std::uint8_t> destination{static_cast<std::uint8_t>(a)};
    const std::vector<std::uint8_t> source{static_cast<std::uint8_t>(b)};
    mix_bytes(destination, source);
    EXPECT_EQ(destination[0], expected) << a << " + " << b;
  }
}

TEST(MixBytes, MixesTheTailOfAnUnevenCount) {
  // Seven bytes are one group of four and a tail of three. The destination is silence, so the mix
  // must equal the source in all seven places.
  std::vector<std::uint8_t> destination(7, 128);
  const std::vector<std::uint8_t> source(7, 140);
  mix_bytes(destination, source);
  EXPECT_EQ(destination, std::vector<std::uint8_t>(7, 140));  // no byte of the last group of four is lost
}

// The block's size is the lead plus all seven samples, yet the first four samples are turned to
// silence as well: 1, 2, 3, 4 come out as 128 and only 5, 6, 7 keep their values. The extra chunk
// in the file has to be stepped over to reach the samples.
TEST(WaveData, LeadOfSilenceThenTheSamples) {
  const std::vector<std::uint8_t> samples = {1, 2, 3, 4, 5, 6, 7};
  std::string error;
  const auto block = load_wave_data(write_wave(samples, {.extra_chunk = true}), error);
  ASSERT_TRUE(block) << error;
  EXPECT_EQ(block->samples, 7u);
  ASSERT_EQ(block->bytes.size(), kSoundLead + 7);
  EXPECT_TRUE(std::all_of(block->bytes.begin(), block->bytes.begin() + kSoundLead + 4,
                          [](std::uint8_t b) { return b == 128; }));
  EXPECT_EQ(std::vector<std::uint8_t>(block->bytes.begin() + kSoundLead + 4, block->bytes.end()),
            (std::vector<std::uint8_t>{5, 6, 7}));
}

// With one sample the block is still as long as the lead and the whole silenced part, not the lead
// plus one, so silencing the first samples cannot write beyond its end.
TEST(WaveData, FewerThanFourSamplesStayInsideTheBlock) {
  std::string error;
  const auto block = load_wave_data(write_wave(std::vector<std::uint8_t>{9}), error);
  ASSERT_TRUE(block) << error;
  EXPECT_EQ(block->bytes.size(), kSoundLead + kSilencedSamples);
}

// A format chunk, then an odd-length chunk that ends the file without its pad byte, and no data chunk.
std::vector<std::uint8_t> odd_last_chunk_without_pad() {
  std::vector<std::uint8_t> file = write_wave(std::vector<std::uint8_t>(4, 100));
  // The - 1 leaves out the literal's terminating zero, so the search is for the four letters
  // alone. Erasing from there to the end drops the data chunk's header together with its samples.
  const auto data = std::search(file.begin(), file.end(), std::begin("data"), std::end("data") - 1);
  file.erase(data, file.end());
  for (const char c : std::string("LIST")) file.push_back(static_cast<std::uint8_t>(c));
  // The length 3, little-endian, and then three bytes. RIFF chunks are padded to an even length,
  // so a reader stepping over this one lands one byte past the end of the file.
  const std::uint8_t tail[] = {3, 0, 0, 0, 'a', 'b', 'c'};
  file.insert(file.end(), std::begin(tail), std::end(tail));
  return file;
}

TEST(WaveData, RefusesFilesItCannotPlay) {
  const std::vector<std::uint8_t> samples(40, 100);
  const std::vector<std::uint8_t> whole = write_wave(samples);
  // The cut at 30 bytes ends inside the format chunk, whose 16 bytes of content begin at byte 20.
  // Each refusal must also leave a text in error, not just return nothing.
  const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> cases = {
      {"16-bit", write_wave(samples, {.bits = 16})},
      {"stereo", write_wave(samples, {.channels = 2})},
      {"11025 Hz", write_wave(samples, {.rate = 11025})},
      {"not PCM", write_wave(samples, {.format_tag = 2})},
      {"data first", write_wave(samples, {.data_first = true})},
      {"data past the end", write_wave(samples, {.data_length = 5000})},
      {"truncated", std::vector<std::uint8_t>(whole.begin(), whole.begin() + 30)},
      {"not RIFF", std::vector<std::uint8_t>(60, 'x')},
      {"odd last chunk without its pad byte", odd_last_chunk_without_pad()},
  };
  for (const auto& [name, file] : cases) {
    std::string error;
    EXPECT_FALSE(load_wave_data(file, error)) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
}

// Every header form that holds 8-bit mono PCM at 22050 Hz gives the same samples.
TEST(WaveData, EveryHeaderFormOfTheRightSamplesIsRead) {
  // Seven samples, because the first four are silenced on loading: only 50, 60 and 70 are left to
  // compare, while the sample count still says 7.
  const std::vector<std::uint8_t> samples = {10, 20, 30, 40, 50, 60, 70};
  const std::vector<std::pair<std::string, WaveOptions>> forms = {
      {"plain", {}},
      {"extensible PCM", {.extensible = true}},
      {"with a fact chunk", {.fact_chunk = true}},
      {"with a LIST chunk", {.extra_chunk = true}},
      {"extensible with fact and LIST chunks", {.extra_chunk = true, .extensible = true, .fact_chunk = true}},
  };
  for (const auto& [name, options] : forms) {
    std::string error;
    const auto block = load_wave_data(write_wave(samples, options), error);
    ASSERT_TRUE(block) << name << ": " << error;
    EXPECT_EQ(block->samples, 7u) << name;
    EXPECT_EQ(std::vector<std::uint8_t>(block->bytes.begin() + kSoundLead + 4, block->bytes.end()),
              (std::vector<std::uint8_t>{50, 60, 70}))
        << name;
  }
}

// A refusal names what the file holds, so that whoever made it knows what to change.
TEST(WaveData, RefusalsSayWhatTheFileHolds) {
  const std::vector<std::uint8_t> samples(40, 100);
  // The texts are compared whole, so a change of wording in the loader has to be made here too. A
  // wrong format is named first, then bits, channels and rate; one channel reads as mono, two as
  // stereo, and six as a number.
  const std::vector<std::pair<WaveOptions, std::string>> cases = {
      {{.channels = 2, .rate = 44100, .bits = 16}, "holds 16-bit stereo 44100 Hz, not 8-bit mono PCM at 22050 Hz"},
      {{.rate = 11025}, "holds 8-bit mono 11025 Hz, not 8-bit mono PCM at 22050 Hz"},
      {{.channels = 6}, "holds 8-bit 6-channel 22050 Hz, not 8-bit mono PCM at 22050 Hz"},
      {{.format_tag = 2}, "holds format 2 (not PCM), 8-bit mono 22050 Hz, not 8-bit mono PCM at 22050 Hz"},
      {{.extensible = true, .sub_format = 3},
       "holds an extensible format whose sub-format is not PCM, 8-bit mono 22050 Hz, not 8-bit mono PCM at "
       "22050 Hz"},
      {{.channels = 2, .bits = 16, .extensible = true},
       "holds 16-bit stereo 22050 Hz, not 8-bit mono PCM at 22050 Hz"},
  };
  for (const auto& [options, message] : cases) {
    std::string error;
    EXPECT_FALSE(load_wave_data(write_wave(samples, options), error)) << message;
    EXPECT_EQ(error, message);
  }
  // An extensible chunk too short for its extension.
  std::vector<std::uint8_t> cut = write_wave(samples, {.extensible = true});
  // The length is little-endian and small enough for one byte, so changing its first byte is
  // enough.
  cut[16] = 18;  // the format chunk's length: the plain form and its size field only
  std::string error;
  EXPECT_FALSE(load_wave_data(cut, error));
  EXPECT_EQ(error, "short extensible format chunk");
}

// Only what follows the last dot counts as an extension. WF and WAV are replaced, but the four
// letters of WAVE are kept and the new extension is added after them.
TEST(ReplaceExtension, Examples) {
  EXPECT_EQ(replace_extension("ABC", "BMP"), "ABC.BMP");
  EXPECT_EQ(replace_extension("AB.WF", "BMP"), "AB.BMP");
  EXPECT_EQ(replace_extension("A.B.WAVE", "BMP"), "A.B.WAVE.BMP");
  EXPECT_EQ(replace_extension("BALL.WAV", "WF"), "BALL.WF");
}

class WaveOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    platform = plat::headless::HeadlessPlatform::create({}, error);
    ASSERT_EQ(platform->wave_out().open({22050, 8, 1}), plat::WaveResult::Ok);
    output = std::make_unique<wave_output>(platform->wave_out(), platform->clock());
  }
  const std::vector<std::uint8_t>& played() { return platform->headless_wave_out().played(); }
  // Goes in steps of one millisecond, so that the slots are serviced close to the moment a buffer
  // ends and not once after a long jump.
  void run_for(std::uint32_t ms) {
    for (std::uint32_t i = 0; i < ms; ++i) {
      platform->clock().sleep_ms(1);
      output->service_slots();
    }
  }
  // Fills the whole block with one value, without the lead and silenced samples of a loaded file,
  // so that a test can count the effect's bytes exactly in what was played.
  static std::shared_ptr<sound_block> block_of(std::size_t count, std::uint8_t value) {
    auto block = std::make_shared<sound_block>();
    block->bytes.assign(count, value);
    block->samples = static_cast<std::uint32_t>(count);
    return block;
  }

  // Members are destroyed in reverse order, so output goes before the platform whose device and
  // clock it was given.
  std::unique_ptr<plat::headless::HeadlessPlatform> platform;
  std::unique_ptr<wave_output> output;
};

TEST_F(WaveOutputTest, StreamChunksPlayInOrderAtTheDevicePace) {
  const std::uint32_t start = platform->clock().now_ms();
  output->play_sound_chunk(7, std::vector<std::uint8_t>(2205, 10));
  output->play_sound_chunk(7, std::vector<std::uint8_t>(2205, 20));  // waits until the first nearly ended
  // The second call returns only when about 1000 bytes of the first chunk are left. 1000 / 22 is
  // 45 ms in whole numbers, and with 2 ms of tolerance the earliest time accepted is 100 - 45 - 2
  // = 53 ms.
  const std::uint32_t second_written = platform->clock().now_ms() - start;
  EXPECT_GE(second_written,
            100u - 1000 / 22 - 2);  // 2205 bytes are 100 ms; written 1000 bytes before the end
  EXPECT_LE(second_written, 100u);
  EXPECT_TRUE(output->stream_sound_queued(7));
  EXPECT_FALSE(output->stream_sound_queued(8));
  run_for(200);
  EXPECT_FALSE(output->stream_sound_queued(7));
  ASSERT_EQ(played().size(), 4410u);
  EXPECT_EQ(played()[2204], 10);
  EXPECT_EQ(played()[2205], 20);
  EXPECT_EQ(output->stream_bytes_written(), 4410u);
}

TEST_F(WaveOutputTest, AnEffectAlonePlaysInTheEffectSlot) {
  // 440 bytes last just under 20 ms, so the 25 ms below are enough for the effect to end.
  output->play_wave_block(block_of(440, 150), 0);
  EXPECT_TRUE(output->effect_running());
  EXPECT_FALSE(output->streams_done());  // awaited: about 20 ms
  run_for(25);
  EXPECT_TRUE(output->streams_done());
  EXPECT_FALSE(output->effect_running());
  EXPECT_EQ(played(), std::vector<std::uint8_t>(440, 150));
}

TEST_F(WaveOutputTest, ANotAwaitedEffectDoesNotHoldTheWait) {
  // The same call with kNotAwaited: the effect is still running, about 100 ms of it, but
  // streams_done already answers true.
  output->play_wave_block(block_of(2200, 150), kNotAwaited);
  EXPECT_TRUE(output->effect_running());
  EXPECT_TRUE(output->streams_done());
}

TEST_F(WaveOutputTest, AnEffectDuringStreamSoundIsMixedFromThePlayPosition) {
  output->play_sound_chunk(3, std::vector<std::uint8_t>(2000, 100));
  run_for(20);  // 441 bytes played
  // The effect covers bytes 441 to 2940: 1559 bytes in the first chunk, which was already queued,
  // and the other 941 in the second. It ends within the stream sound, so the total stays at 4000
  // bytes.
  output->play_wave_block(block_of(2500, 150), 0);
  output->play_sound_chunk(3, std::vector<std::uint8_t>(2000, 100));
  run_for(300);
  ASSERT_EQ(played().size(), 4000u);
  EXPECT_EQ(played()[440], 100);
  EXPECT_EQ(played()[441], 122);  // 100 + 150 - 128, from where the device had got to
  EXPECT_EQ(played()[441 + 2499], 122);
  EXPECT_EQ(played()[441 + 2500], 100);
  EXPECT_FALSE(output->effect_running());
}

TEST_F(WaveOutputTest, TheRestOfAnEffectPlaysAloneWhenTheStreamSoundEnds) {
  output->play_sound_chunk(3, std::vector<std::uint8_t>(500, 100));
  // No time has passed, so the effect starts at byte 0. The two chunks hold 1000 bytes and the
  // effect 1300, so 1300 bytes are played in all, not 2300.
  output->play_wave_block(block_of(1300, 150), 0);
  output->play_sound_chunk(3, std::vector<std::uint8_t>(500, 100));
  run_for(200);
  ASSERT_EQ(played().size(), 1300u);
  EXPECT_EQ(played()[999], 122);
  EXPECT_EQ(played()[1000], 150);  // the effect's last 300 bytes, alone
  EXPECT_EQ(played()[1299], 150);
}

TEST_F(WaveOutputTest, StreamSoundJoiningAnEffectAloneTakesItsUnplayedRest) {
  output->play_wave_block(block_of(2200, 150), 0);
  run_for(50);  // about 1100 bytes of it played
  output->play_sound_chunk(4, std::vector<std::uint8_t>(2200, 100));
  run_for(200);
  const auto& bytes = played();
  ASSERT_GE(bytes.size(), 2200u);
  const auto first_mixed = std::find(bytes.begin(), bytes.end(), 122);
  ASSERT_NE(first_mixed, bytes.end());
  const auto position = static_cast<std::size_t>(first_mixed - bytes.begin());
  EXPECT_NEAR(static_cast<double>(position), 1100.0, 30.0);
  // 150 is the effect alone and 122 the effect mixed with the stream's 100. Together they must
  // make up its 2200 bytes, so no part of it is lost or played twice at the change.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 150) + std::count(bytes.begin(), bytes.end(), 122), 2200);
}

TEST_F(WaveOutputTest, ASecondEffectJoinsTheFirstWhereItHasGot) {
  output->play_wave_block(block_of(2200, 150), 0);
  run_for(50);
  output->play_wave_block(block_of(440, 140), 0);
  run_for(200);
  const auto& bytes = played();
  // The second effect is mixed into the first and not queued behind it: 440 bytes hold both, and
  // the other 1760 hold the first alone.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 162), 440);  // 150 + 140 - 128
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 150), 2200 - 440);
}

TEST_F(WaveOutputTest, StopAudioSilencesAndFinishesTheEffect) {
  output->play_sound_chunk(3, std::vector<std::uint8_t>(5000, 100));
  output->play_wave_block(block_of(5000, 150), 0);
  // The clock is not moved on after this call, so the effect and the stream sound must count as
  // finished at once, although 5000 bytes would last about 227 ms.
  output->stop_audio();
  EXPECT_FALSE(output->effect_running());
  EXPECT_TRUE(output->streams_done());
  EXPECT_FALSE(output->stream_sound_queued());
}

TEST_F(WaveOutputTest, SoundEffectsWaitForTheAwaitedOneBefore) {
  sound_effects effects(*output);
  int ticks = 0;
  // Called while play_wave_sound waits for an earlier awaited effect, so the count shows that the
  // program gets turns during the wait.
  effects.tick = [&] { ++ticks; };
  const auto file = write_wave(std::vector<std::uint8_t>(2200, 150));
  ASSERT_TRUE(effects.play_wave_sound(file, 0));
  const std::uint32_t before = platform->clock().now_ms();
  ASSERT_TRUE(effects.play_wave_sound(file, 0));
  EXPECT_GE(platform->clock().now_ms() - before, 95u);  // the first lasts about 100 ms
  EXPECT_GT(ticks, 0);
  EXPECT_EQ(effects.loaded(), 2u);
  // Releasing drops only the blocks that are no longer playing, so the count goes from 2 to 1 here
  // and reaches 0 only after the second effect has ended.
  effects.release_sounds();  // the first is no longer playing; the second is
  EXPECT_EQ(effects.loaded(), 1u);
  run_for(200);
  effects.release_sounds();
  EXPECT_EQ(effects.loaded(), 0u);
  EXPECT_FALSE(effects.play_wave_sound(std::vector<std::uint8_t>(10, 0), 0));
}

}  // namespace
}  // namespace pebbrin
