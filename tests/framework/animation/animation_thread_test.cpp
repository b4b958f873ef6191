// The animation thread's records and timing: late frames dropped on a clock-synced item, repeat blocks, jumps
// on silent channels, sounds that restart the frame clock, and records whose operands name what the item
// does not have.
#include <gtest/gtest.h>

#include "animation_test_support.h"

namespace {

// Logs the label of every frame record that plays.
class LabelLoggingThread : public MMAnimationThread {
 public:
  explicit LabelLoggingThread(std::vector<int>& labels) : labels_(labels) {}
  void OnFrameRecord(std::int16_t label, std::int16_t duration, std::int16_t perPass,
                     std::int16_t passes) override {
    labels_.push_back(label);
    MMAnimationThread::OnFrameRecord(label, duration, perPass, passes);
  }

 private:
  std::vector<int>& labels_;
};

using AnimationThreadTest = AnimationTest;

// Six frames of 100 ms; frame k moves layer 0 to x = k.
void SixFrames(datakit::AnimationRecordBuilder item, bool sync) {
  item.layers(1).clock_sync(sync);
  for (std::int16_t k = 0; k < 6; ++k) item.frame(k, 100).layer(0, 0, k, 0);
}

TEST_F(AnimationThreadTest, OnAClockSyncedItemLateFramesRunUnseenAndTheScheduleHolds) {
  SixFrames(Item(1), true);
  OpenFiles();
  std::vector<int> labels;
  MMAnimation& animation = Make(1, MMAnimation::kLoadOnUse, new LabelLoggingThread(labels));
  animation.AttachToEnclosure(&enclosure);
  animation.Goto(0);
  SliceAt(1000);  // frame 0; its time counts from the next slice
  SliceAt(1010);
  SlicesUntil(1110);  // frame 1 at 1110; frame 2 is due at T = 1210
  EXPECT_EQ(labels, (std::vector<int>{0, 1}));
  EXPECT_EQ(animation.Thread()->WakeTime(), 1210);
  // The next slice comes 160 ms late: frames 2 and 3 are more than half a frame behind, so 2, 3 and 4 all
  // run in it and only 4 is seen; the thread then sleeps until T + 300.
  SliceAt(1370);
  EXPECT_EQ(labels, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(animation.GetLayer(0)->GetPosition().x, 4);
  EXPECT_EQ(animation.Thread()->WakeTime(), 1510);
  SlicesUntil(1500);
  EXPECT_EQ(labels.size(), 5u);
  SliceAt(1510);
  EXPECT_EQ(labels.back(), 5);
}

TEST_F(AnimationThreadTest, WithoutClockSyncNoFrameIsDroppedAndEachWaitsItsDuration) {
  SixFrames(Item(1), false);
  OpenFiles();
  std::vector<int> labels;
  MMAnimation& animation = Make(1, MMAnimation::kLoadOnUse, new LabelLoggingThread(labels));
  animation.AttachToEnclosure(&enclosure);
  animation.Goto(0);
  SliceAt(1000);
  SliceAt(1010);
  SlicesUntil(1110);
  SliceAt(1370);
  EXPECT_EQ(labels, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(animation.Thread()->WakeTime(), 1470);
}

struct RepeatCase {
  const char* name;
  std::int16_t passes;
  std::vector<int> labels;
};

class AnimationRepeats : public AnimationTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(AnimationRepeats, PlayTheBlockAsOftenAsAsked) {
  // Frames of 100 ms: 1 starts a block of two frames (1, 2), then 3 follows. Channel 0 plays a 300 ms sound
  // started in frame 0.
  Item(1)
      .layers(0)
      .channels(1)
      .frame(0, 50)
      .channel(0, false)
      .sound(Sound(0))
      .frame(1, 100, 2, GetParam().passes)
      .frame(2, 100)
      .frame(3, 100);
  OpenFiles();
  std::vector<int> labels;
  MMAnimation& animation = Make(1, MMAnimation::kLoadOnUse, new LabelLoggingThread(labels));
  animation.Goto(0);
  SlicesUntil(3000);
  EXPECT_EQ(labels, GetParam().labels);
  EXPECT_EQ(animation.IsRunning(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AnimationRepeats,
    ::testing::Values(RepeatCase{"ThreePasses", 3, {0, 1, 2, 1, 2, 1, 2, 3}},
                      RepeatCase{"OnePass", 1, {0, 1, 2, 3}},
                      // Until channel 0 is silent: the 300 ms sound (ended within a buffer and a slice)
                      // outlasts the first pass of 200 ms but not the second.
                      RepeatCase{"UntilChannelSilent", -1, {0, 1, 2, 1, 2, 3}},
                      // A channel the item does not have counts as silent: one pass.
                      RepeatCase{"MissingChannel", -5, {0, 1, 2, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimationThreadTest, JumpIfSilentFallsThroughWhileTheChannelPlaysAndJumpsOnceItIsSilent) {
  // Frame 1 loops on itself while channel 0 plays; a silent channel sends it to 9.
  Item(1)
      .layers(0)
      .channels(1)
      .frame(0, 10)
      .channel(0, false)
      .sound(Sound(0))  // 300 ms
      .frame(1, 100)
      .jump_if_silent(0, 9)
      .jump(1)
      .frame(9, 100);
  OpenFiles();
  std::vector<int> labels;
  MMAnimation& animation = Make(1, MMAnimation::kLoadOnUse, new LabelLoggingThread(labels));
  animation.Goto(0);
  SlicesUntil(2000);
  ASSERT_GE(labels.size(), 4u);
  EXPECT_EQ(labels.front(), 0);
  EXPECT_EQ(labels.back(), 9);
  // Frame 1 played while the sound lasted (three to four times in 300-400 ms), then once more to jump.
  const auto ones = std::count(labels.begin(), labels.end(), 1);
  EXPECT_GE(ones, 3);
  EXPECT_LE(ones, 5);
}

TEST_F(AnimationThreadTest, ASoundOnChannelZeroRestartsTheFrameClockOfASyncedItem) {
  Item(1)
      .layers(1)
      .channels(1)
      .clock_sync(true)
      .frame(0, 100)
      .layer(0, 0, 0, 0)
      .frame(1, 100)
      .layer(0, 0, 1, 0)
      .channel(0, false)
      .sound(Sound(0))
      .frame(2, 100)
      .layer(0, 0, 2, 0);
  OpenFiles();
  std::vector<int> labels;
  MMAnimation& animation = Make(1, MMAnimation::kLoadOnUse, new LabelLoggingThread(labels));
  animation.AttachToEnclosure(&enclosure);
  animation.Goto(0);
  SliceAt(1000);
  SliceAt(1010);      // frame 0 due at 1110
  SlicesUntil(1110);  // frame 1 starts the sound: its 100 ms count from the next slice
  EXPECT_EQ(labels.back(), 1);
  SliceAt(1150);  // the sound starts; frame 2 is due 100 ms from here
  EXPECT_EQ(animation.Thread()->WakeTime(), 1250);
  EXPECT_FALSE(animation.GetSoundChannel(0)->IsSilent());
}

TEST_F(AnimationThreadTest, RecordsNamingWhatTheItemDoesNotHaveAreIgnored) {
  // Two layers, one channel, one data slot; every operand below lies outside them.
  Item(1)
      .layers(2)
      .channels(1)
      .data_slots(1)
      .frame(1, 100)
      .layer(5, 0, 10, 10)
      .picture(Picture(0))  // no current layer: ignored
      .layer(-1, 0, 10, 10)
      .channel(3, true)
      .sound(Sound(0))  // no current channel: ignored
      .channel(-2, false)
      .data_command(9)
      .data_command(-1)
      .jump_if_silent(7, 5)
      .jump_if_silent(-3, 5)
      .row(0x7F, 1, 2, 3, 4)  // a type nobody knows
      .frame(2, 100)
      .layer(1, 0, 20, 20)
      .picture(Picture(9))  // a picture past the file's count: an empty picture
      .channel(0, false)
      .sound(0x8000 | 0x3FFF)  // a sound past the file's count: nothing plays
      .frame(5, 100);
  OpenFiles();
  std::vector<int> labels;
  MMAnimation& animation = Make(1, MMAnimation::kUseWhileAttached, new LabelLoggingThread(labels));
  std::vector<std::string> log;
  animation.SetDataCommand(0, new LogCommand(log, "slot 0"));
  animation.SetDataCommand(9, new LogCommand(log, "slot 9"));  // no such slot: deleted, nothing kept
  EXPECT_EQ(animation.GetDataCommand(9), nullptr);
  animation.AttachToEnclosure(&enclosure);
  animation.Goto(1);
  SlicesUntil(1000);
  EXPECT_EQ(labels, (std::vector<int>{1, 2, 5}));  // no jump was taken
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(animation.GetLayer(0)->GetPicture().GetId(), -1);
  EXPECT_TRUE(animation.GetLayer(1)->GetPicture().IsEmpty());
  EXPECT_TRUE(animation.GetSoundChannel(0)->IsSilent());
  EXPECT_TRUE(platform().headless_wave_out().played().empty());
}

TEST_F(AnimationThreadTest, AnAnimationPlaysItsSoundsIntoTheMix) {
  Item(1).layers(0).channels(2).frame(1, 400).channel(0, false).sound(Sound(0)).channel(1, false).sound(
      Sound(0));
  OpenFiles();
  MMAnimation& animation = Make(1);
  animation.Goto(1);
  SlicesUntil(1000);
  // Two voices of 0x90: 0x90 + 0x90 - 128 = 0xA0, for the 300 ms of the sound.
  EXPECT_EQ(platform().headless_wave_out().played(), std::vector<std::uint8_t>(6615, 0xA0));
  EXPECT_EQ(animation.IsRunning(), 0);
}

}  // namespace
