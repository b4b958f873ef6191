/*
 * Runs the application frame by frame on a headless platform and checks what one frame does: the
 * pump, the task pass, the ticks and the scene switch at its end. Input is queued or scheduled on
 * a virtual clock, so a test knows in which frame it arrives. Small tickable, thread and task
 * classes record when a frame calls them. The tickable and the counting task live on the stack and
 * are registered by address, so they are removed before the test returns.
 */
#include <gtest/gtest.h>

#include "app_test_support.h"
#include "framework/app/mm_key_commands.h"
#include "framework/tasks/mm_cooperative_thread.h"

namespace {

class CountingTickable : public MMTickable {
 public:
  void Tick(std::uint32_t ms) override { ticks.push_back(ms); }
  std::vector<std::uint32_t> ticks;
};

using FrameLoop = RunningAppTest;

TEST_F(FrameLoop, TheCanvasWindowIsCentredOnTheScreen) {
  // The canvas is 640 wide, so a screen of 800 leaves (800 - 640) / 2 = 80 columns on each side.
  EXPECT_EQ(app->CanvasOrigin(), (plat::Point{80, 60}));
  EXPECT_EQ(platform->display().width(), 800);
  EXPECT_EQ(app->CurrentScene(), app->sceneA.get());
}

TEST_F(FrameLoop, AClickedChangeScenesCommandSwitchesAtTheEndOfTheNextFrame) {
  std::unique_ptr<MMCommand> change(app->MakeChangeScenesCommand(app->sceneB.get(), nullptr));
  EXPECT_STREQ(change->Name(), "Change Scenes");
  app->sceneA->button.command = change.get();
  CountingTickable tickable;
  MMTheTicker().Add(&tickable);
  AtCanvas(plat::EventType::MouseDown, 150, 150, plat::MouseButton::Left);
  app->RunOnce();  // the pump hands the press to the button, which posts the command at 30000
  EXPECT_EQ(log, (Log{"A button pressed"}));
  // The press has only posted the command, so no scene is asked for until the next task pass
  // performs it.
  EXPECT_EQ(app->NextScene(), nullptr);
  EXPECT_EQ(tickable.ticks, (std::vector<std::uint32_t>{250}));
  app->RunOnce();  // the command performs in the task pass; the switch ends this frame, without a pump
  EXPECT_EQ(log, (Log{"A button pressed", "A exit", "purge unused", "B enter", "load used"}));
  EXPECT_EQ(app->CurrentScene(), app->sceneB.get());
  EXPECT_EQ(tickable.ticks,
            (std::vector<std::uint32_t>{250, 250, 250}));  // ticked twice in the switching frame
  MMTheTicker().Remove(&tickable);
}

TEST_F(FrameLoop, OnlyTheLastSceneAskedForInAFrameIsEntered) {
  app->SetNextScene(app->sceneB.get(), nullptr);
  // Asking for the scene already showing still counts as a switch: A exits and is entered again,
  // and B leaves no trace in the log.
  app->SetNextScene(app->sceneA.get(), nullptr);
  app->RunOnce();
  EXPECT_EQ(log, (Log{"A exit", "purge unused", "A enter", "load used"}));
}

TEST(FrameLoopRun, EscapeBoundToQuitEndsTheLoopAndShutdownUndoesEveryStep) {
  auto platform = MakeHeadless(640, 480, 60000);
  Log log;
  TestApp app(*platform, log);
  app.KeyCommands().Add(kMMKeyEscape, app.MakeQuitCommand());
  platform->schedule(300, KeyEvent(plat::Key::Escape));
  EXPECT_EQ(app.Run(), 1);
  EXPECT_LT(platform->virtual_clock().now_ms(), 1000u);  // long before the run's end time
  EXPECT_EQ(app.sceneA, nullptr);                        // the scenes were released by their undo step
  // Guards the iterator arithmetic below, which would point before the start of a shorter log.
  ASSERT_GE(log.size(), 16u);
  EXPECT_EQ(Log(log.end() - 16, log.end()),
            (Log{"UninitTitleObjects", "UninitScenes", "UninitAccelerators", "UninitCanvas", "UninitPalette",
                 "UninitMovies", "UninitSounds", "UninitPictures", "UninitScripts", "UninitCursors",
                 "UninitWindows", "UninitFonts", "UninitDirectories", "UninitListHeap", "UninitHeap",
                 "UninitSystem"}));
}

// A thread that notes the system time at which it wakes from a 1000 ms sleep.
class SleepyThread : public MMLightweightThread {
 public:
  explicit SleepyThread(TestApp& app) : MMLightweightThread("sleepy"), app_(app) {}
  // Runs once in state kActive, where it notes the time and goes to sleep, and again after waking,
  // when the state is a different one and the second branch notes the time.
  int Body() override {
    if (GetState() == kActive) {
      sleptAt = app_.GetTime();
      Sleep(1000);
      return 1;
    }
    wokeAt = app_.GetTime();
    return 0;
  }
  std::uint32_t sleptAt = 0;
  std::uint32_t wokeAt = 0;

 private:
  TestApp& app_;
};

TEST_F(FrameLoop, TheApplicationClockLeavesOutTheTimeSpentDeactivated) {
  SleepyThread thread(*app);
  thread.Activate();
  app->RunOnce();
  const std::uint32_t start = thread.sleptAt;
  platform->schedule(start + 200, WindowEvent(plat::EventType::Deactivate));
  platform->schedule(start + 5200, WindowEvent(plat::EventType::Activate));
  // The sleep uses up 200 ms before the deactivation and the other 800 ms after the activation at
  // start + 5200, so the thread wakes at about start + 6000. The limit of 5000 rounds ends the
  // loop if it never wakes.
  for (int i = 0; i < 5000 && thread.wokeAt == 0; ++i) app->RunOnce();
  ASSERT_NE(thread.wokeAt, 0u);
  EXPECT_GE(thread.wokeAt, start + 6000);
  EXPECT_LT(thread.wokeAt, start + 6100);
}

// Counts the task passes, that is the frames.
class PassCounter : public MMTask {
 public:
  PassCounter() : MMTask("pass counter") {}
  int Step() override {
    ++passes;
    return 1;
  }
  void Abort() override {}
  int passes = 0;
};

TEST_F(FrameLoop, NoFrameRunsWhileInactiveAndTheActivatingClickIsDropped) {
  PassCounter counter;
  MMTheTaskManager->Add(&counter, 10);
  const std::uint32_t t = Now();
  Queue(WindowEvent(plat::EventType::Deactivate));
  // Screen 230, 210 less the canvas origin 80, 60 is canvas 150, 150, which is on the button. The
  // press is scheduled ahead of the activation at the same time, so it arrives while the window is
  // still inactive.
  platform->schedule(t + 1000, MouseEvent(plat::EventType::MouseDown, 230, 210, plat::MouseButton::Left));
  platform->schedule(t + 1000, WindowEvent(plat::EventType::Activate));
  app->RunOnce();  // takes the deactivation, then waits inside the pump until the activation
  EXPECT_EQ(counter.passes, 1);
  EXPECT_TRUE(app->IsActive());
  EXPECT_GE(Now(), t + 1000);
  EXPECT_TRUE(app->sceneA->button.events.empty());
  MMTheTaskManager->Remove(&counter);
}

}  // namespace
