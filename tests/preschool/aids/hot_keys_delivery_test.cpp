// How the hot keys reach the engine and what they read of the scene: the window's characters (only with
// option C), keys pressed during a wait, the End-key pause, the outline cycle and the goal history.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datakit/preschool/stream_file.h"
#include "preschool/runtime/aids/debug_hot_keys.h"
#include "preschool/runtime/display/backgrounds.h"
#include "preschool/runtime/engine/animation_starts.h"
#include "preschool/runtime/engine/wait_loop.h"
#include "preschool/runtime/media.h"
#include "tests/preschool/display/media_fixture.h"
#include "tests/preschool/program/program_fixture.h"

namespace pebbrin::testing {
namespace {

// The pixel value expected of a frame; it differs from the background's 7, so a drawn edge can't
// be mistaken for it.
constexpr std::uint8_t kOutline = 249;

// A scene with one rectangle per outline set (set n at x = 100 * n + 10) and a goal history.
class OutlineScene : public SceneInterface {
 public:
  // Keeps the sets in the order they were requested, which shows the cycle even where two presses
  // draw the same frame.
  std::vector<outline_set> asked;
  // While this is empty there is no goal to report, and the goal key must trace nothing.
  std::optional<std::string> previous_goal;
  void load() override {}
  std::uint16_t dispatch_scene_event(int, const EventPos*) override { return 0; }
  bool is_idle() override { return true; }
  void end_scene() override {}
  // Each rectangle is 30 wide and 40 high, and neighbours start 100 apart, so no two frames touch
  // and each can be checked by its own pixels.
  std::vector<rect16> debug_outlines(outline_set which) override {
    asked.push_back(which);
    const auto left = static_cast<std::int16_t>(100 * static_cast<int>(which) + 10);
    return {rect16{left, 20, static_cast<std::int16_t>(left + 30), 60}};
  }
  std::optional<std::string> previous_goal_name() override { return previous_goal; }
  std::optional<int> mood_index() override { return 5; }
  std::vector<std::string> typed;
  // The answer is the same whatever was typed, so a test can tell a name taken from the scene from
  // one cut out of the dialog's text.
  std::string perform_typed_command(const std::string& text) override {
    typed.push_back(text);
    return "FIRST";
  }
};

// A drawn background with a recording scene in the engine. The tests call the key table directly,
// so neither the window nor option C plays a part.
class SceneKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    h.write_assets({{"PNB___10.BMP",
                     datakit::preschool::write_picture(datakit::preschool::filled_picture(640, 480, 7))}});
    Media& media = h.start();
    load_background(media);
    show_first_background(media);
    auto made = std::make_unique<OutlineScene>();
    // The plain pointer is taken before the move, because the engine owns the scene afterwards. It
    // holds only as long as the engine keeps that scene.
    scene = made.get();
    h.engine->scene = std::move(made);
    h.engine->hooks.trace_output = [this](const std::string& t) { traces.push_back(t); };
  }
  MediaHarness h;
  OutlineScene* scene = nullptr;
  std::vector<std::string> traces;
};

// Seven presses in alternating case must ask for the four sets in order, then host and objects
// once more, then host again as the cycle restarts.
TEST_F(SceneKeys, TheOutlineKeyCyclesThroughSixOutlinesAndStartsAgain) {
  using set = SceneInterface::outline_set;
  // This is the corner of the first rectangle before any press, so the outline value found there
  // later must come from the key.
  EXPECT_EQ(h.pixel(10, 20), 7);
  for (int i = 0; i < 7; ++i) debug_hot_keys(*h.media, i % 2 == 0 ? 'H' : 'h');
  EXPECT_EQ(scene->asked, (std::vector<set>{set::host, set::objects, set::places, set::floor, set::host,
                                            set::objects, set::host}));
  // Each rectangle is framed on the screen, its inside left as it was.
  for (int n = 0; n < 4; ++n) {
    SCOPED_TRACE(n);
    const int left = 100 * n + 10;
    // For n = 2 the rectangle runs from (210, 20) to (240, 60). Both corners carry the frame, so
    // the right and bottom edges belong to it, and the middle at (225, 40) keeps the background.
    EXPECT_EQ(h.pixel(left, 20), kOutline);
    EXPECT_EQ(h.pixel(left + 30, 60), kOutline);
    EXPECT_EQ(h.pixel(left + 15, 40), 7);
  }
}

// With no goal the key is silent; with one it traces the bare name once. The empty list of boxes
// shows that the developer's message stays off the screen.
TEST_F(SceneKeys, ThePreviousGoalGoesToTheTraceOutputOnly) {
  debug_hot_keys(*h.media, 'G');
  EXPECT_TRUE(traces.empty());
  scene->previous_goal = "FINDBALL";
  debug_hot_keys(*h.media, 'g');
  EXPECT_EQ(traces, std::vector<std::string>{"FINDBALL"});
  EXPECT_TRUE(h.box_texts().empty());
}

TEST_F(SceneKeys, TheMoodKeyShowsTheScenesMoodIndex) {
  debug_hot_keys(*h.media, 'm');
  EXPECT_EQ(h.box_texts(), std::vector<std::string>{"5"});
}

// Two answers are queued, one for each opening of the dialog: a command, then a cancel. The cancel
// must leave the scene uncalled and both the kept text and the kept name as they were.
TEST_F(SceneKeys, TheAssetDialogPerformsWhatIsTypedAndKeepsItsFirstWord) {
  h.headless->queue_input(std::string("STOREVAR seen yes"));
  h.headless->queue_input(std::nullopt);  // cancelled: nothing performed, nothing forgotten
  debug_hot_keys(*h.media, 'I');
  EXPECT_EQ(scene->typed, std::vector<std::string>{"STOREVAR seen yes"});
  // The name is the scene's answer, not the word STOREVAR that was typed.
  EXPECT_EQ(h.media->debug.developer_name, "FIRST");
  EXPECT_FALSE(h.media->debug.clip_suspended);
  debug_hot_keys(*h.media, 'i');
  EXPECT_EQ(scene->typed.size(), 1u);
  EXPECT_EQ(h.media->debug.asset_dialog_text, "STOREVAR seen yes");
  EXPECT_EQ(h.media->debug.developer_name, "FIRST");
}

// The time is a reading of the platform clock, not a delay, so callers add their offset to the
// current time.
void schedule_key(MediaHarness& h, std::uint32_t at, plat::Key key) {
  plat::Event event;
  event.type = plat::EventType::KeyDown;
  event.key = key;
  h.headless->schedule(at, event);
}

// The pause runs inside the key call, which returns only when End arrives. The timer and the K key
// give it something to swallow meanwhile: ticks every 125 ms and a key at 200 ms.
TEST_F(SceneKeys, ThePauseKeyHoldsUntilEndAndSwallowsTicksAndKeys) {
  const std::uint32_t start = h.engine->platform.clock().now_ms();
  h.engine->platform.events().set_timer(125);
  schedule_key(h, start + 200, plat::Key{'K'});  // taken while paused, not acted on
  schedule_key(h, start + 600, plat::Key::End);
  debug_hot_keys(*h.media, 'S');
  // The timer is stopped before the queue is examined, so that a fresh tick can't be taken for one
  // the pause left behind.
  h.engine->platform.events().set_timer(0);
  EXPECT_GE(h.engine->platform.clock().now_ms() - start, 600u);
  EXPECT_EQ(traces, (std::vector<std::string>{"   WAIT!!! Press End to restart", "   WAIT!!! Restarted   "}));
  // This switch starts on and K would turn it off, so finding it on shows that the key was taken
  // without being acted on.
  EXPECT_TRUE(h.media->debug.sparkle_target_mode);
  EXPECT_FALSE(h.engine->platform.events().peek(plat::kKeyEvents | plat::kTimerEvents).has_value());
}

// No End key is scheduled, so only the close request at 300 ms can end the pause; the bound of
// 1000 ms shows that it did.
TEST_F(SceneKeys, ThePauseEndsAtACloseRequestWhichStaysForTheWindow) {
  const std::uint32_t start = h.engine->platform.clock().now_ms();
  plat::Event close;
  close.type = plat::EventType::Close;
  h.headless->schedule(start + 300, close);
  debug_hot_keys(*h.media, 's');
  EXPECT_LT(h.engine->platform.clock().now_ms() - start, 1000u);
  // The pause may notice the request but must not consume it, or the window would never learn that
  // it was asked to close.
  const auto pending = h.engine->platform.events().peek(plat::kWindowEvents);
  ASSERT_TRUE(pending.has_value());
  EXPECT_EQ(pending->type, plat::EventType::Close);
}

// All three keys fall within the awaited play. J must act, Alt with K must not, and Escape must
// request the quit, which shows that the wait hands on plain keys only.
TEST(HotKeysInAWait, AKeyPressedWhileAPlayIsAwaitedActs) {
  MediaHarness h;
  datakit::preschool::WfWriter wf;
  // The pictures are due from 0 to 400 ms, so the play is still running when the keys arrive at
  // 50, 70 and 100 ms.
  for (int i = 0; i < 5; ++i) wf.picture("BMPN", 0, i * 100, 400, 50, solid_bmp(20, 20, 90));
  h.write_assets({
      {"PNB___10.BMP", datakit::preschool::write_picture(datakit::preschool::filled_picture(640, 480, 7))},
      {"JMP.WF", wf.bytes()},
  });
  Media& media = h.start();
  load_background(media);
  show_first_background(media);
  h.engine->window.click_guard = false;
  h.engine->options.set('C', true);
  // The wait loop reaches the key table through this hook, so the test has to install it before
  // the wait begins.
  media.hot_keys = [&media](std::uint8_t code) { debug_hot_keys(media, code); };
  const std::uint32_t now = h.engine->platform.clock().now_ms();
  schedule_key(h, now + 50, plat::Key{'J'});
  plat::Event alt_k;  // a system key: not a hot key
  alt_k.type = plat::EventType::KeyDown;
  alt_k.key = plat::Key{'K'};
  alt_k.mods = plat::kAlt;
  h.headless->schedule(now + 70, alt_k);
  schedule_key(h, now + 100, plat::Key::Escape);
  ASSERT_NE(start_anim_stream(media, "JMP.WF", -1, false, nullptr, 0, -1), nullptr);
  wait_til_done(media);
  EXPECT_TRUE(media.debug.imager_debug);
  // Still on, as it was at the start: had Alt with K counted as a hot key, it would have turned
  // this off.
  EXPECT_TRUE(media.debug.sparkle_target_mode);
  EXPECT_TRUE(h.engine->window.quit_requested);
}

// The program's own window: characters reach the hot keys only with option C, and the wait loop's hook is
// the same table.
TEST(HotKeysInTheWindow, CharactersActOnlyWithOptionC) {
  for (const bool with_c : {false, true}) {
    SCOPED_TRACE(with_c);
    ProgramRun run;
    run.start();
    // The k should flip the sparkle mode and character 27, Escape, should quit, but both only when
    // the option is given.
    for (const auto& [at, ch] : std::vector<std::pair<std::uint32_t, std::uint8_t>>{{500, 'k'}, {1000, 27}}) {
      plat::Event event;
      event.type = plat::EventType::Char;
      event.ch = ch;
      run.platform().schedule(at, event);
    }
    // Ends the run that ignores Escape; in the other run Escape has already ended it by then.
    run.alt_f4(3000);
    ASSERT_EQ(run.run(with_c ? std::vector<std::string>{"-c"} : std::vector<std::string>{}), 0);
    ASSERT_NE(run.program().media, nullptr);
    // The mode starts on, so it is off here only if the k reached the table.
    EXPECT_EQ(run.program().media->debug.sparkle_target_mode, !with_c);
    std::uint32_t quit_at = 0;
    for (const SceneCall& c : run.calls)
      if (c.code == kEventQuit) quit_at = c.time_ms;
    // The time of the quit tells what caused it: just after 1000 ms it was Escape, from 3000 ms on
    // it was Alt+F4.
    if (with_c) {
      EXPECT_GE(quit_at, 1000u);
      EXPECT_LT(quit_at, 1200u);
    } else {
      EXPECT_GE(quit_at, 3000u);
    }
    ASSERT_TRUE(run.program().media->hot_keys);
    // The hook is called directly and acts whether or not the option was given. It flips the mode
    // once more: on to off without the option, off to on with it, so the result equals with_c.
    run.program().media->hot_keys('K');
    EXPECT_EQ(run.program().media->debug.sparkle_target_mode, with_c);
  }
}

// While stepping, the window lets the cursor go: coming back to the front confines it only once the step key
// is pressed again.
TEST(HotKeysInTheWindow, TheFreeCursorIsNotConfinedWhenTheWindowComesBack) {
  // Runs the program through one loss and return of the front, and returns how often the cursor
  // was confined after its first release. Confinements made at the start, before any release, are
  // left out.
  const auto confines_after_release = [](bool stepping) {
    ProgramRun run;
    run.start();
    const auto character = [&](std::uint32_t at, std::uint8_t ch) {
      plat::Event event;
      event.type = plat::EventType::Char;
      event.ch = ch;
      run.platform().schedule(at, event);
    };
    // Stepping is switched on before the window loses the front and off again at 2000 ms, after it
    // has come back, so the activation at 1500 ms falls within it.
    if (stepping) character(500, 'P');
    run.schedule(1000, plat::EventType::Deactivate);
    run.schedule(1500, plat::EventType::Activate);
    if (stepping) character(2000, 'P');
    character(2200, 'Y');  // back to the front: confined again
    run.alt_f4(3000);
    EXPECT_EQ(run.run({"-c"}), 0);
    int count = 0;
    bool released = false;
    for (const auto& record : run.platform().cursor_history()) {
      if (record.kind != plat::headless::CursorRecord::Kind::Confine) continue;
      // A record without an area is a release; one with an area confines the cursor to it.
      if (!record.area)
        released = true;
      else if (released)
        ++count;
    }
    return count;
  };
  const int plain = confines_after_release(false);
  EXPECT_GE(plain, 2);  // at the activation and at the key
  // Exactly one confinement is missing from the stepping run, the one at the activation; the one
  // at the later key remains.
  EXPECT_EQ(confines_after_release(true), plain - 1);
}

}  // namespace
}  // namespace pebbrin::testing
