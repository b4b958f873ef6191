// The sound-channel semaphore: open while its channel is silent, so a thread waiting on it wakes when the
// sound it started has ended.
#include "framework/sound/sound_channel_semaphore.h"

#include <gtest/gtest.h>

#include <functional>

#include "framework/tasks/mm_application_clock.h"
#include "framework/tasks/mm_stack_thread.h"
#include "framework/tasks/mm_task_manager.h"
#include "sound_test_support.h"

namespace {

// The application clock follows the virtual clock, as it does in a running title.
class VirtualApplicationClock : public MMApplicationClockSource {
 public:
  explicit VirtualApplicationClock(plat::headless::VirtualClock& clock) : clock_(clock) {}
  std::int32_t ApplicationTime() const override { return static_cast<std::int32_t>(clock_.elapsed_ms()); }

 private:
  plat::headless::VirtualClock& clock_;
};

class BodyThread : public MMStackThread {
 public:
  explicit BodyThread(std::function<void(BodyThread&)> body) : MMStackThread("sound waiter"), body_(body) {}
  void Body() override { body_(*this); }

 private:
  std::function<void(BodyThread&)> body_;
};

class SoundSemaphoreTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    MMTheTaskManager = new MMTaskManager;
    appClock_ = std::make_unique<VirtualApplicationClock>(platform().virtual_clock());
    MMTheApplicationClock = appClock_.get();
  }
  void TearDown() override {
    delete MMTheTaskManager;
    MMTheTaskManager = nullptr;
    MMTheApplicationClock = nullptr;
    SoundTest::TearDown();
  }
  // A frame of the frame loop: the task pass, then the sound work.
  void LoopFrame() {
    MMTheTaskManager->RunAll();
    Frame();
  }

 private:
  std::unique_ptr<VirtualApplicationClock> appClock_;
};

TEST_F(SoundSemaphoreTest, OpenOnlyWhileTheChannelHasNeitherACurrentNorAQueuedSound) {
  ASSERT_NE(OpenSounds({datakit::constant_sound(2205, 0x90)}), nullptr);
  PreloadAll();
  StartMixer();
  MMSoundChannel channel("watched");
  MMSoundChannelSemaphore semaphore("", &channel);
  EXPECT_STREQ(semaphore.Name(), "sound channel semaphore");
  EXPECT_EQ(semaphore.Evaluate(), 1);
  channel.Play(MMSoundHandle(0), 0);
  EXPECT_EQ(semaphore.Evaluate(), 0);  // queued
  Frame();
  EXPECT_EQ(semaphore.Evaluate(), 0);  // current
  channel.Stop();
  EXPECT_EQ(semaphore.Evaluate(), 1);
}

TEST_F(SoundSemaphoreTest, AStackThreadWaitingOnTheChannelWakesWhenAStreamedSoundEnds) {
  datakit::SoundSpec sound = datakit::ramp_sound(44100, 0, 5);  // 2 s
  sound.streamed = true;
  ASSERT_NE(OpenSounds({sound}), nullptr);
  PreloadAll();
  StartMixer();
  MMSoundChannel channel("voice");
  MMSoundChannelSemaphore semaphore("voice over", &channel);
  std::int32_t startedAt = -1;
  std::int32_t wokeAt = -1;
  bool channelSilentOnWaking = false;
  BodyThread thread([&](BodyThread& self) {
    channel.Play(MMSoundHandle(0), 0);
    startedAt = MMApplicationTime();
    if (self.WaitFor(&semaphore) == 0) return;
    wokeAt = MMApplicationTime();
    channelSilentOnWaking = channel.IsSilent();
  });
  thread.Activate();
  for (int i = 0; i < 200 && !thread.BodyDone(); ++i) LoopFrame();
  ASSERT_TRUE(thread.BodyDone());
  EXPECT_TRUE(channelSilentOnWaking);
  // Two seconds of sound, ended within a buffer and two frames (the channel's step, then the semaphore's
  // evaluation in the next pass).
  EXPECT_GE(wokeAt - startedAt, 2000);
  EXPECT_LE(wokeAt - startedAt, 2000 + 93 + 60);
  EXPECT_EQ(Played(), sound.samples8);
}

}  // namespace
