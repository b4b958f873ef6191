// The wave-out device over an output that goes away and comes back, on a stand-in output and a hand-moved
// clock: the buffers keep the clock's pace through the loss, the loss is told once, and the bytes the silence
// had not played yet are heard on the output found again.
#include "platform/sdl/audio/recovering_wave_out.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace plat::sdl {
namespace {

// An output that takes its queue only when told to.
struct StandInOutput : SoundOutput {
  bool there = true;
  bool gone = false;
  bool held = false;  // suspended: there, taking nothing
  bool opened = false;
  int asked = 0;  // times output_there() was asked
  std::vector<std::uint8_t> heard;
  std::uint64_t taken = 0;

  bool open(const WaveFormat&, std::string& why) override {
    if (!there) {
      why = "nothing plugged in";
      return false;
    }
    opened = true;
    gone = false;
    heard.clear();
    taken = 0;
    return true;
  }
  bool lost() override { return opened && gone; }
  bool suspended() override { return opened && held; }
  bool output_there() override {
    ++asked;
    return there;
  }
  bool queue(std::span<const std::uint8_t> bytes) override {
    if (gone) return false;
    heard.insert(heard.end(), bytes.begin(), bytes.end());
    return true;
  }
  std::uint64_t waiting() override { return heard.size() - taken; }
  void clear() override { taken = heard.size(); }
  void close() override { opened = false; }
  void take(std::uint64_t bytes) { taken = std::min<std::uint64_t>(heard.size(), taken + bytes); }
};

class RecoveringWaveOutTest : public ::testing::Test {
 protected:
  RecoveringWaveOutTest() {
    auto output = std::make_unique<StandInOutput>();
    output_ = output.get();
    wave_ = std::make_unique<RecoveringWaveOut>(
        std::move(output), [this] { return now_; }, notices_);
  }
  // Moves the clock and lets the device look at its output.
  void at(std::uint64_t ms) {
    now_ = ms;
    wave_->update();
  }
  // Bytes with a pattern of their own, so that a resumed sound shows where it resumed.
  static std::vector<std::uint8_t> sound(std::size_t bytes, std::uint8_t seed) {
    std::vector<std::uint8_t> data(bytes);
    for (std::size_t i = 0; i < bytes; ++i) data[i] = static_cast<std::uint8_t>(seed + i % 251);
    return data;
  }

  std::uint64_t now_ = 10'000;
  std::vector<std::string> told_;
  SoundNotices notices_{[this](const std::string& line) { told_.push_back(line); }};
  StandInOutput* output_ = nullptr;
  std::unique_ptr<RecoveringWaveOut> wave_;
};

// 22050 bytes a second: 22.05 bytes a millisecond.
TEST_F(RecoveringWaveOutTest, ALostOutputPlaysOnSilentlyAtTheClocksPaceAndIsToldOnce) {
  ASSERT_EQ(wave_->open(WaveFormat{}), WaveResult::Ok);
  const auto first = sound(2205, 1);
  const auto second = sound(2205, 2);
  WaveBuffer a{first};
  WaveBuffer b{second};
  ASSERT_EQ(wave_->write(a), WaveResult::Ok);
  ASSERT_EQ(wave_->write(b), WaveResult::Ok);
  output_->take(1000);
  at(10'000);
  EXPECT_FALSE(wave_->silent());
  EXPECT_EQ(wave_->position_bytes(), 1000u);

  output_->gone = true;
  output_->there = false;
  at(10'000);
  EXPECT_TRUE(wave_->silent());
  EXPECT_TRUE(wave_->is_open());
  EXPECT_FALSE(output_->opened) << "the lost output is let go";
  EXPECT_EQ(wave_->position_bytes(), 1000u) << "the position goes on from where the output was";
  at(10'054);  // 1190 bytes later: a's last byte not yet
  EXPECT_FALSE(a.done);
  at(10'055);
  EXPECT_TRUE(a.done);
  EXPECT_EQ(wave_->position_bytes(), 2212u);
  at(10'154);
  EXPECT_FALSE(b.done);
  at(10'155);
  EXPECT_TRUE(b.done);
  EXPECT_EQ(wave_->position_bytes(), 4410u);
  at(12'500);
  EXPECT_EQ(wave_->position_bytes(), 4410u) << "never more than was written";
  EXPECT_EQ(told_,
            std::vector<std::string>{"The sound output went away: playing without sound until it is back."});
}

TEST_F(RecoveringWaveOutTest, AnOutputBackIsLookedForOnceASecondAndPlaysTheRestFromWhereTheSilenceWas) {
  ASSERT_EQ(wave_->open(WaveFormat{}), WaveResult::Ok);
  const auto long_sound = sound(88'200, 7);  // four seconds
  WaveBuffer a{long_sound};
  ASSERT_EQ(wave_->write(a), WaveResult::Ok);
  output_->take(1000);
  output_->gone = true;
  output_->there = false;
  at(10'000);
  ASSERT_TRUE(wave_->silent());
  EXPECT_EQ(output_->asked, 1) << "looked for as the loss is found";

  at(10'999);
  EXPECT_EQ(output_->asked, 1) << "then not before a second has passed";
  at(11'000);
  EXPECT_EQ(output_->asked, 2);
  EXPECT_TRUE(wave_->silent());
  output_->there = true;
  at(11'500);
  at(11'999);
  EXPECT_EQ(output_->asked, 2) << "once a second, not at every look";
  EXPECT_TRUE(wave_->silent());

  at(12'000);  // 1000 + 2000 ms * 22.05 bytes played by then
  EXPECT_FALSE(wave_->silent());
  EXPECT_TRUE(output_->opened);
  const std::vector<std::uint8_t> rest(long_sound.begin() + 45'100, long_sound.end());
  EXPECT_EQ(output_->heard, rest) << "the output hears what the silence had not played, from there on";
  EXPECT_EQ(wave_->position_bytes(), 45'100u);
  output_->take(10'000);
  EXPECT_EQ(wave_->position_bytes(), 55'100u);
  EXPECT_FALSE(a.done);

  // New sound goes to the output found again, behind the rest.
  const auto more = sound(100, 9);
  WaveBuffer b{more};
  ASSERT_EQ(wave_->write(b), WaveResult::Ok);
  EXPECT_EQ(output_->heard.size(), rest.size() + more.size());
  output_->take(rest.size() + more.size());
  at(12'100);
  EXPECT_TRUE(a.done);
  EXPECT_TRUE(b.done);
  EXPECT_EQ(wave_->position_bytes(), 88'300u);
  ASSERT_EQ(told_.size(), 1u);

  // Lost again after it came back: told again.
  output_->gone = true;
  output_->there = false;
  at(12'200);
  EXPECT_TRUE(wave_->silent());
  EXPECT_EQ(told_.size(), 2u);
}

// An output that stands in at once (another speaker, or the same one already back) takes over where the lost
// one stopped: no silence, and nothing to tell.
TEST_F(RecoveringWaveOutTest, AnOutputStandingInAtOnceTakesOverWithoutATale) {
  ASSERT_EQ(wave_->open(WaveFormat{}), WaveResult::Ok);
  const auto tenth = sound(2205, 5);
  WaveBuffer a{tenth};
  ASSERT_EQ(wave_->write(a), WaveResult::Ok);
  output_->take(1000);
  output_->gone = true;
  at(10'010);
  EXPECT_FALSE(wave_->silent());
  EXPECT_EQ(output_->asked, 1);
  EXPECT_EQ(output_->heard, std::vector<std::uint8_t>(tenth.begin() + 1000, tenth.end()));
  EXPECT_EQ(wave_->position_bytes(), 1000u);
  EXPECT_TRUE(told_.empty());
}

TEST_F(RecoveringWaveOutTest, NoOutputAtOpenPlaysSilentlyUntilOneIsThere) {
  output_->there = false;
  ASSERT_EQ(wave_->open(WaveFormat{}), WaveResult::Ok);
  EXPECT_TRUE(wave_->silent());
  const std::vector<std::string> no_device{
      "No sound device found (nothing plugged in): playing without sound."};
  EXPECT_EQ(told_, no_device);
  const auto tenth = sound(2205, 3);  // 100 ms
  WaveBuffer a{tenth};
  ASSERT_EQ(wave_->write(a), WaveResult::Ok);
  at(10'100);
  EXPECT_TRUE(a.done);

  output_->there = true;
  at(11'000);
  EXPECT_FALSE(wave_->silent());
  WaveBuffer b{tenth};
  ASSERT_EQ(wave_->write(b), WaveResult::Ok);
  EXPECT_EQ(output_->heard, tenth);
  EXPECT_EQ(wave_->position_bytes(), 2205u);
  output_->take(2205);
  at(11'001);
  EXPECT_TRUE(b.done);
  EXPECT_EQ(wave_->position_bytes(), 4410u);
  EXPECT_EQ(told_, no_device) << "no output at the start is no loss";
}

// An output that is late, suspended (another program has the sound card) or stops taking the sound is not
// waited for: the position keeps the clock's pace from when the output took over, a suspended output is let
// go at once and one that takes nothing for two seconds then, the device tries it again each second without
// losing time, and plays on it again once it takes the sound.
TEST_F(RecoveringWaveOutTest, AnOutputThatTakesNoSoundIsNotWaitedFor) {
  ASSERT_EQ(wave_->open(WaveFormat{}), WaveResult::Ok);
  const auto long_sound = sound(88'200, 3);  // four seconds
  WaveBuffer a{long_sound};
  const auto tenth = sound(2205, 8);
  WaveBuffer b{tenth};
  ASSERT_EQ(wave_->write(a), WaveResult::Ok);
  ASSERT_EQ(wave_->write(b), WaveResult::Ok);
  output_->take(1000);  // then nothing more
  at(10'200);
  EXPECT_FALSE(wave_->silent());
  EXPECT_EQ(wave_->position_bytes(), 4410u)
      << "the position keeps the clock's pace although the output is late";

  output_->held = true;
  at(10'300);
  EXPECT_TRUE(wave_->silent()) << "a suspended output is let go";
  EXPECT_FALSE(output_->opened);
  EXPECT_EQ(wave_->position_bytes(), 6615u);
  const std::vector<std::string> not_taking{
      "The sound output does not take the sound: playing without sound until it does."};
  EXPECT_EQ(told_, not_taking);

  // Looked at a hundred times a second, the output tried again each second is still suspended.
  int opens = 0;
  std::uint64_t a_done_at = 0;
  for (std::uint64_t t = 10'310; t <= 14'010; t += 10) {
    const bool was_open = output_->opened;
    at(t);
    opens += !was_open && output_->opened;
    if (a.done && a_done_at == 0) a_done_at = t;
  }
  EXPECT_EQ(opens, 3) << "tried once a second";
  EXPECT_GE(a_done_at, 13'990u);
  EXPECT_LE(a_done_at, 14'010u) << "done on time although the output took nothing";
  EXPECT_FALSE(b.done);
  EXPECT_EQ(told_, not_taking) << "told once while it takes no sound";

  // Resumed, it is played on again at its pace.
  output_->held = false;
  const auto more = sound(88'200, 5);
  WaveBuffer c{more};
  ASSERT_EQ(wave_->write(c), WaveResult::Ok);
  for (std::uint64_t t = 14'020; t <= 16'500; t += 10) {
    output_->take(221);
    at(t);
  }
  EXPECT_TRUE(b.done);
  EXPECT_FALSE(wave_->silent());
  EXPECT_FALSE(output_->heard.empty());

  // Then it takes nothing more, with nothing said of it: let go after two seconds, and told again.
  at(18'490);
  EXPECT_FALSE(wave_->silent());
  at(18'500);
  EXPECT_TRUE(wave_->silent());
  EXPECT_EQ(told_.size(), 2u);
  wave_->close();
}

// A reset or a close while silent leaves nothing of the silence behind: the next open plays on the output.
TEST_F(RecoveringWaveOutTest, ResetAndCloseWhileSilentStartAfresh) {
  ASSERT_EQ(wave_->open(WaveFormat{}), WaveResult::Ok);
  const auto second = sound(22'050, 4);
  WaveBuffer a{second};
  ASSERT_EQ(wave_->write(a), WaveResult::Ok);
  output_->gone = true;
  output_->there = false;
  at(10'500);
  ASSERT_TRUE(wave_->silent());
  wave_->reset();
  EXPECT_TRUE(a.done);
  EXPECT_EQ(wave_->position_bytes(), 0u);
  ASSERT_EQ(wave_->write(a), WaveResult::Ok);
  at(10'600);
  EXPECT_EQ(wave_->position_bytes(), 2205u);
  wave_->close();
  EXPECT_FALSE(wave_->is_open());
  EXPECT_TRUE(a.done);

  output_->there = true;
  ASSERT_EQ(wave_->open(WaveFormat{}), WaveResult::Ok);
  EXPECT_FALSE(wave_->silent());
  ASSERT_EQ(wave_->write(a), WaveResult::Ok);
  EXPECT_EQ(output_->heard, second);
  EXPECT_EQ(wave_->position_bytes(), 0u);
}

}  // namespace
}  // namespace plat::sdl
