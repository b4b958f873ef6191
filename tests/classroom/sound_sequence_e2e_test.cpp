// Sound sequences and the presenter inside the running title: list items one after the other with the
// listener told as each starts, the done command after the last, and a stop that ends a list silently.
#include <vector>

#include "classroom/shell/drag/tracker.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/sound/sound_sequence.h"
#include "framework/app/mm_cursor_manager.h"
#include "framework/sound/sound_handle.h"
#include "tests/classroom/harness/harness_scenes.h"
#include "title_run.h"

namespace {

using namespace demo::lumora;

// Keeps each event it receives together with the application time of its arrival, so a test can
// check order and spacing once the run is over.
class Recorder : public EventTarget {
 public:
  explicit Recorder(MMApplication& app) : app_(app) {}
  void HandleEvent(std::uint8_t code, std::int16_t value) override {
    heard.push_back({code, value, app_.GetTime()});
  }
  struct Heard {
    int code;
    int value;
    std::uint32_t time;
  };
  std::vector<Heard> heard;

 private:
  // Read on each event, so the application must still exist whenever one arrives.
  MMApplication& app_;
};

TEST(ShellSound, AListPlaysItemAfterItemAndTheDoneCommandFollowsTheLast) {
  TitleRun run;
  auto& app = run.Make("", 4000, true);
  Recorder listener(app), done(app);
  std::unique_ptr<SoundSequence> list, stopped;
  const std::uint16_t voice = sound_id(kShortVoice), click = sound_id(kClickSoundIndex);
  // Each entry pairs an application time with a step to run then. The steps capture locals by
  // reference, so those locals must stay alive until Run returns.
  app.checks = {
      {200,
       [&] {
         list = std::make_unique<SoundSequence>();
         list->SetListener(&listener);
         const std::uint16_t ids[] = {voice, voice};
         // Both lists report to the same recorder with code 15; only the value, 9 here and 7 for
         // the stopped list, tells which one finished.
         list->PlayList(ids, 2, new EventCommand(&done, 15, 9));
         stopped = std::make_unique<SoundSequence>();
         const std::uint16_t three[] = {voice, click, voice};
         stopped->PlayList(three, 3, new EventCommand(&done, 15, 7));
         // Without a done command the waiter does not start.
         SoundSequence quiet;
         quiet.Play(MMSoundHandle(click), nullptr, 0);
         EXPECT_EQ(quiet.Waiter()->GetState(), MMCooperativeThread::kInactive);
       }},
      {400, [&] { stopped->Stop(); }},
      {2500,
       [&] {
         // Two 500 ms items started at 200 end near 1200, so at 2500 the list has long been idle.
         EXPECT_EQ(list->IsPlaying(), 0);
         EXPECT_EQ(stopped->IsPlaying(), 0);
         // The sequences live on the application's heap: they go before it does.
         list.reset();
         stopped.reset();
       }},
  };
  EXPECT_EQ(run.Run(), 1);
  // Only the first list has a listener, so two entries mean one per item. The value is the item's
  // index, 0 then 1.
  ASSERT_EQ(listener.heard.size(), 2u);
  EXPECT_EQ(listener.heard[0].code, 63);
  EXPECT_EQ(listener.heard[0].value, 0);
  EXPECT_EQ(listener.heard[1].value, 1);
  // Each item lasts 500 ms; the second follows the first within a frame or two.
  EXPECT_NEAR(static_cast<int>(listener.heard[1].time - listener.heard[0].time), 500, 60);
  ASSERT_EQ(done.heard.size(), 1u);  // the stopped list never reports
  EXPECT_EQ(done.heard[0].value, 9);
  // Two items of 500 ms put the done command about 1000 ms after the first start; the tolerance is
  // wider because two item endings add their frame delays.
  EXPECT_NEAR(static_cast<int>(done.heard[0].time - listener.heard[0].time), 1000, 80);
}

TEST(ShellSound, StoppingThePresenterRunsNoDoneCommand) {
  TitleRun run;
  auto& app = run.Make("", 4000, true);
  Recorder done(app);
  app.checks = {
      {200,
       [&] {
         Presenter* presenter = TheDemoFirstScene->GetPresenter();
         // Code 1 marks the speech that gets stopped. Had its command run, the recorder would hold
         // two entries at the end instead of one.
         presenter->TalkOne(sound_id(kGreetingSound), new EventCommand(&done, 1, 1), 0);
         EXPECT_EQ(presenter->IsBusy(), 1);
       }},
      {700, [&] { TheDemoFirstScene->GetPresenter()->Stop(); }},
      {800, [&] { EXPECT_EQ(TheDemoFirstScene->GetPresenter()->IsBusy(), 0); }},
      {1000,
       [&] {
         // A second speech shows that the presenter still works after a stop, and that the
         // recorder does hear a command which is allowed to run.
         TheDemoFirstScene->GetPresenter()->TalkOne(sound_id(kShortVoice), new EventCommand(&done, 2, 2), 0);
       }},
  };
  EXPECT_EQ(run.Run(), 1);
  ASSERT_EQ(done.heard.size(), 1u);
  EXPECT_EQ(done.heard[0].code, 2);
  // Started at 1000, the 500 ms voice ends near 1500 on the application clock.
  EXPECT_NEAR(static_cast<int>(done.heard[0].time), 1500, 60);
}

TEST(ShellTracker, TheSpriteFollowsTheMouseLessTheGrabOffsetAndHidesOutsideTheScreen) {
  TitleRun run;
  // Each check below falls between two of these moves. Columns 639 and 640 straddle the right edge
  // of the screen, and row 479 is still inside.
  auto& app = run.Make("100 move 100 100\n1000 move 639 10\n1500 move 640 10\n2000 move 5 479\n", 3000, true);
  std::unique_ptr<Tracker> tracker;
  app.checks = {
      {50,
       [&] {
         tracker = std::make_unique<Tracker>(TheDemoFirstScene, 15000, 0xFFFF, MMPoint{0, 0}, nullptr);
         // Stopped before its first step, it leaves the pointer alone.
         tracker->Start(picture_id(kPointerHand), {10, 20}, nullptr);
         tracker->Stop();
         EXPECT_EQ(MMTheCursorManager->defaultCursor->Shape(), MMTheCursorManager->arrowShape);
         tracker->Start(picture_id(kPointerHand), {10, 20}, nullptr);
       }},
      {500,
       [&] {
         // Mouse (100, 100) less the grab offset (10, 20) gives (90, 80).
         EXPECT_EQ(tracker->Sprite()->GetPosition(), (MMPoint{90, 80}));
         EXPECT_EQ(tracker->Sprite()->IsHidden(), 0);
         EXPECT_EQ(MMTheCursorManager->defaultCursor->Shape(), MMTheCursorManager->noneShape);
       }},
      {1200, [&] { EXPECT_EQ(tracker->Sprite()->IsHidden(), 0); }},
      {1700,
       [&] {
         // Hiding depends on the mouse, not the sprite's corner: at (639, 10) the corner is (629,
         // -10), yet the sprite stayed visible. With the mouse outside, the arrow returns in its
         // place.
         EXPECT_EQ(tracker->Sprite()->IsHidden(), 1);
         EXPECT_EQ(MMTheCursorManager->defaultCursor->Shape(), MMTheCursorManager->arrowShape);
       }},
      {2200,
       [&] {
         // Coming back inside shows the sprite again without a new Start.
         EXPECT_EQ(tracker->Sprite()->IsHidden(), 0);
         tracker->Stop();
         EXPECT_EQ(MMTheCursorManager->defaultCursor->Shape(), MMTheCursorManager->arrowShape);
         // Released within the run, while the scene it was built on still exists.
         tracker.reset();
       }},
  };
  EXPECT_EQ(run.Run(), 1);
}

}  // namespace
