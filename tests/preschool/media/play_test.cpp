// Play requests end to end on the headless platform: a PLAY of a stream blocks in the wait loop until the
// stream ends, its pictures reach the screen in their windows of virtual time, its sound reaches the device
// in order, the base is hidden meanwhile and comes back; NO_WAIT, clicks and Alt+F4 during a wait, a sound
// mixed into the stream, the play-kind choice and the placement rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "datakit/preschool/stream_file.h"
#include "datakit/preschool/wave_file.h"
#include "platform/process/termination.h"
#include "preschool/core/variables.h"
#include "preschool/runtime/backdrop.h"
#include "preschool/runtime/display/backgrounds.h"
#include "preschool/runtime/display/compositor.h"
#include "preschool/runtime/engine/animate_step.h"
#include "preschool/runtime/engine/animation_starts.h"
#include "preschool/runtime/engine/media_release.h"
#include "preschool/runtime/engine/play_requests.h"
#include "preschool/runtime/engine/wait_loop.h"
#include "tests/preschool/display/media_fixture.h"

namespace pebbrin::testing {
namespace {

constexpr std::uint8_t kBack = 7;
constexpr std::uint8_t kBase = 60;
constexpr std::int16_t kBaseHandle = 5;
constexpr std::uint8_t kFrames[] = {21, 22, 23, 24};

class PlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pcm = datakit::preschool::square_wave(22050 * 4 / 10, 40, 20);  // 400 ms
    datakit::preschool::WfWriter wf;
    wf.sound(0, pcm);
    for (int i = 0; i < 4; ++i) wf.picture("BMPN", 0, i * 100, 100, 100, solid_bmp(40, 40, kFrames[i]));
    h.write_assets({
        {"PNB___10.BMP",
         datakit::preschool::write_picture(datakit::preschool::filled_picture(640, 480, kBack))},
        {"BALLB.BMP", solid_bmp(40, 40, kBase)},
        {"BALLJMP.WF", wf.bytes()},
        {"DING.WAV", datakit::preschool::write_wave(std::vector<std::uint8_t>(2205, 150))},
        {"TALK.WF", datakit::preschool::WfWriter().picture("BMPN", 0, 0, 0, 0, solid_bmp(8, 8, 30)).bytes()},
        {"ONLY.LIP", {1, 2, 3}},
        {"INTRCRED.WF",
         datakit::preschool::WfWriter().picture("BMPN", 0, 0, 0, 0, solid_bmp(8, 8, 31)).bytes()},
        {"FLIST.STR", text("FLB 50 100 120 700 30")},
        {"BADLIST.STR", text("..\\UP 50 1 2")},
        // The containers of the missing names (GONE, NOWHERE) are there, without them.
        {"GOAL.DAT", {0}},
        {"NOTE.DAT", {0}},
    });
    // Numbered frames lie in the loose-file tree.
    for (const std::uint8_t colour : {41, 42, 43})
      h.write_loose("FLB.0" + std::to_string(colour - 41), solid_bmp(8, 8, colour));
    Media& media = h.start();
    load_background(media);
    show_first_background(media);
    media.display.display_factor = 100;
    ASSERT_EQ(h.engine->platform.wave_out().open({22050, 8, 1}), plat::WaveResult::Ok);
    h.engine->window.click_guard = false;
    base = create_anim_sprite(media, "BALLB.BMP", 300, 200, -1, 0);
    base->name.handle = kBaseHandle;
    animate_tick(media);
    // Watch the screen as virtual time passes.
    h.headless->virtual_clock().add_listener([this](std::uint32_t now) {
      for (const auto& [id, stream] : h.media->handlist)
        if (stream->state() == kStreamPlaying) stream_start = stream->start_time();
      const std::uint8_t shown = h.pixel(110, 110);
      if (first_seen.find(shown) == first_seen.end()) first_seen[shown] = now;
      // From the animation's first frame on, until it has ended, the base is hidden.
      base_seen_during_play |=
          !h.media->handlist.empty() && first_seen.count(kFrames[0]) != 0 && h.pixel(310, 210) == kBase;
    });
  }

  static std::vector<std::uint8_t> text(std::string_view words) { return {words.begin(), words.end()}; }
  std::uint32_t now() { return h.engine->platform.clock().now_ms(); }
  const std::vector<std::uint8_t>& played() { return h.headless->headless_wave_out().played(); }
  void schedule_click(std::uint32_t at, plat::MouseButton button = plat::MouseButton::Left,
                      plat::EventType type = plat::EventType::MouseDown) {
    plat::Event event;
    event.type = type;
    event.button = button;
    h.headless->schedule(at, event);
  }

  MediaHarness h;
  sprite* base = nullptr;
  std::vector<std::uint8_t> pcm;
  std::map<std::uint8_t, std::uint32_t> first_seen;
  std::uint32_t stream_start = 0;
  bool base_seen_during_play = false;
};

TEST_F(PlayTest, APlayBlocksUntilTheStreamEndsWithPicturesAndSoundInTime) {
  EXPECT_EQ(h.pixel(310, 210), kBase);
  play_anim(*h.media, "BALLJMP.WF", kBaseHandle, -1, -1, kOnTopAllButHost, false);
  EXPECT_FALSE(plays_running(*h.media));
  EXPECT_TRUE(h.media->handlist.empty());
  ASSERT_NE(stream_start, 0u);
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(first_seen.count(kFrames[i])) << i;
    const auto at = static_cast<std::int32_t>(first_seen[kFrames[i]] - stream_start);
    EXPECT_GE(at, i * 100 - 25) << i;  // L/4 early at most
    EXPECT_LE(at, i * 100 + 30) << i;
  }
  EXPECT_FALSE(base_seen_during_play);
  EXPECT_EQ(h.pixel(310, 210), kBase);  // the base is back
  EXPECT_EQ(h.pixel(110, 110), kBack);  // the animation is gone
  h.engine->platform.clock().sleep_ms(500);
  EXPECT_EQ(played(), pcm);
  EXPECT_TRUE(h.box_texts().empty());
}

TEST_F(PlayTest, NoWaitReturnsAtOnceAndTheStreamPlaysOn) {
  const std::uint32_t before = now();
  play_anim(*h.media, "BALLJMP.WF", kBaseHandle, -1, -1, kOnTopAllButHost, true);
  EXPECT_LT(now() - before, 100u);
  EXPECT_FALSE(h.media->handlist.empty());
  EXPECT_FALSE(plays_running(*h.media));  // not awaited
  for (int i = 0; i < 1500 && !h.media->handlist.empty(); ++i) wait_pass(*h.media);
  EXPECT_TRUE(h.media->handlist.empty());
  EXPECT_EQ(h.pixel(310, 210), kBase);
}

TEST_F(PlayTest, AClickInTheInterruptSectionEndsThePlay) {
  h.engine->script.interrupt_section = true;
  schedule_click(now() + 150, plat::MouseButton::Right);
  const std::uint32_t before = now();
  play_anim(*h.media, "BALLJMP.WF", kBaseHandle, -1, -1, kOnTopAllButHost, false);
  EXPECT_LT(now() - before, 500u);
  EXPECT_TRUE(h.engine->script.interrupted);
  EXPECT_TRUE(h.media->plays.plays_interrupted);
  EXPECT_TRUE(h.media->handlist.empty());
  EXPECT_EQ(h.pixel(310, 210), kBase);
}

TEST_F(PlayTest, ReleasesMovesAndClicksBeforeTheGuardDoNotInterrupt) {
  h.engine->script.interrupt_section = true;
  schedule_click(now() + 50, plat::MouseButton::Left, plat::EventType::MouseUp);
  schedule_click(now() + 60, plat::MouseButton::None, plat::EventType::MouseMove);
  h.engine->window.click_guard = true;
  h.engine->window.click_guard_start = now();
  schedule_click(now() + 100);
  play_anim(*h.media, "BALLJMP.WF", kBaseHandle, -1, -1, kOnTopAllButHost, false);
  EXPECT_FALSE(h.engine->script.interrupted);
  EXPECT_TRUE(first_seen.count(kFrames[3]));  // played to its end
}

TEST_F(PlayTest, AltF4DuringAWaitQuits) {
  plat::Event event;
  event.type = plat::EventType::KeyDown;
  event.key = plat::Key::F4;
  event.mods = plat::kAlt;
  h.headless->schedule(now() + 120, event);
  play_anim(*h.media, "BALLJMP.WF", kBaseHandle, -1, -1, kOnTopAllButHost, false);
  EXPECT_TRUE(h.engine->window.quit_requested);
  EXPECT_FALSE(first_seen.count(kFrames[3]));
  EXPECT_TRUE(h.media->handlist.empty());
}

// The system's request to end was taken as a close by the window before the play began (a script's first
// plays, started while the window already quits): the wait ends the plays all the same.
TEST_F(PlayTest, AWaitBegunAfterTheSystemsCloseWasTakenEndsThePlays) {
  plat::request_termination();
  const std::optional<plat::Event> close = h.headless->events().poll();
  ASSERT_TRUE(close && close->shutdown);
  const std::uint32_t before = now();
  play_anim(*h.media, "BALLJMP.WF", kBaseHandle, -1, -1, kOnTopAllButHost, false);
  EXPECT_LT(now() - before, 100u);
  EXPECT_TRUE(h.engine->window.quit_requested);
  EXPECT_FALSE(first_seen.count(kFrames[3]));
  EXPECT_TRUE(h.media->handlist.empty());
}

TEST_F(PlayTest, ASoundDuringTheStreamIsMixedIntoIt) {
  play_anim(*h.media, "BALLJMP.WF", kBaseHandle, -1, -1, kOnTopAllButHost, true);
  for (int i = 0; i < 1000 && !h.media->sound.stream_sound_queued(); ++i) wait_pass(*h.media);
  for (int i = 0; i < 50; ++i) wait_pass(*h.media);
  play_sound(*h.media, "DING.WAV", false);
  for (int i = 0; i < 1500 && !h.media->handlist.empty(); ++i) wait_pass(*h.media);
  h.engine->platform.clock().sleep_ms(500);
  h.media->sound.service_slots();
  const auto& bytes = played();
  ASSERT_GE(bytes.size(), pcm.size());
  // Where the effect (150) meets the stream's square wave (148 and 108), the mix table's sums are heard.
  EXPECT_GT(std::count(bytes.begin(), bytes.end(), 170), 500);  // 148 + 150 - 128
  EXPECT_GT(std::count(bytes.begin(), bytes.end(), 130), 500);  // 108 + 150 - 128
}

TEST_F(PlayTest, HoldingTheDisplayStopsThePlaysSoundUnlessKept) {
  for (const bool keep : {true, false}) {
    h.media->sound.stop_audio();
    h.media->sound.play_sound_chunk(9, std::vector<std::uint8_t>(22050, 90));
    hold_display(*h.media, keep);
    EXPECT_EQ(h.media->sound.stream_sound_queued(), keep) << keep;
    release_display(*h.media);
  }
}

TEST_F(PlayTest, AMissingStreamFallsBackToItsFrameList) {
  std::map<std::uint8_t, std::pair<int, int>> placed;  // colour -> where it was first drawn
  h.headless->virtual_clock().add_listener([&](std::uint32_t) {
    for (const auto& [colour, at] : std::vector<std::pair<std::uint8_t, std::pair<int, int>>>{
             {41, {102, 122}}, {42, {12, 22}}, {43, {12, 22}}})
      if (h.pixel(at.first, at.second) == colour) placed.emplace(colour, at);
  });
  sprite* s = start_stream_sprite(*h.media, "FLIST.STR", -1, false, nullptr, "", 0);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->interval, 50u);
  start_sprite(*h.media, *s);
  s->x = 10;
  s->y = 20;
  wait_til_done(*h.media);
  EXPECT_TRUE(placed.count(41));  // frame 0 at (100, 120) as listed
  EXPECT_TRUE(placed.count(42));  // frame 1's x above 640 leaves it unplaced: the sprite's own place
  EXPECT_TRUE(placed.count(43));  // frame 2 is not in the list: the sprite's own place too
  EXPECT_EQ(h.box_texts(), std::vector<std::string>{"no stream(.wf):FLIST.STR"});

  EXPECT_EQ(start_stream_sprite(*h.media, "NOWHERE.STR", -1, false, nullptr, "", 0), nullptr);
  EXPECT_EQ(start_stream_sprite(*h.media, "BADLIST.STR", -1, false, nullptr, "", 0), nullptr);
  const auto texts = h.box_texts();
  ASSERT_EQ(texts.size(), 5u);
  EXPECT_EQ(texts[1], "no stream(.wf):NOWHERE.STR");
  EXPECT_EQ(texts[2], "NOWHERE.STR does NOT exist");
  EXPECT_EQ(texts[4], "Can't Read BADLIST.STR");
  EXPECT_TRUE(h.engine->window.quit_on_trouble)
      << "a frame list that cannot be read ends with a failing exit";
}

TEST_F(PlayTest, ReleasingTheMediaStopsSoundAndRemovesTheScenesSprites) {
  play_anim(*h.media, "BALLJMP.WF", kBaseHandle, -1, -1, kOnTopAllButHost, true);
  play_sound(*h.media, "DING.WAV", true);
  for (int i = 0; i < 400 && !h.media->sound.stream_sound_queued(); ++i) wait_pass(*h.media);
  release_media(*h.media);
  EXPECT_TRUE(h.media->handlist.empty());
  EXPECT_EQ(h.media->sprites.find_by_handle(kBaseHandle), nullptr);
  EXPECT_FALSE(h.media->sound.stream_sound_queued());
  EXPECT_FALSE(h.media->sound.effect_running());
  EXPECT_EQ(h.media->effects.loaded(), 0u);
}

TEST_F(PlayTest, AnIntroStreamKeepsTheClickGuardUpUntilTenSecondsAfterItStarted) {
  WindowState& window = h.engine->window;
  window.click_guard = true;
  window.click_guard_start = now();
  h.engine->script.interrupt_section = true;
  h.headless->virtual_clock().advance(20000);  // the window's own ten seconds are long past
  bool finished = false;
  sprite* intro = start_anim_stream(
      *h.media, "INTRCRED.WF", -1, false, [&] { finished = true; }, 0, -1);
  ASSERT_NE(intro, nullptr);
  EXPECT_TRUE(window.intro_stream_flag);
  schedule_click(now() + 100);
  wait_til_done(*h.media);
  EXPECT_TRUE(finished);  // played to its end: the click did not interrupt
  EXPECT_FALSE(h.engine->script.interrupted);
  EXPECT_FALSE(window.intro_stream_flag);  // the end of the stream clears the mark
  EXPECT_GT(window.click_guard_start, now() - 1000);
  EXPECT_FALSE(clicks_allowed(*h.engine));
  // Ten seconds from the stream's playing time 0 (which lies a little after its only picture was shown).
  h.headless->virtual_clock().advance(window.click_guard_start + 10000 - now());
  EXPECT_TRUE(clicks_allowed(*h.engine));
}

TEST_F(PlayTest, PlayKindsAndTheirFallbacks) {
  // requested name, kind -> resolved kind, resolved name
  const std::vector<std::tuple<std::string, int, int, std::string>> cases = {
      {"TALK.LIP", kPlayByName, kPlayLip, "TALK.WF"},
      {"TALK.STR", kPlayByName, kPlayStream, "TALK.WF"},
      {"BALLJMP.WF", kPlayByName, kPlayStream, "BALLJMP.WF"},
      {"DING.WAV", kPlayByName, kPlayWave, "DING.WAV"},
      {"BALLB.BMP", kPlayByName, kPlayMissing, "BALLB.BMP"},
      {"ONLY.WF", kPlayHostBase, kPlayHostBase, "ONLY.LIP"},  // only the .LIP exists: a host base
      {"DING.WF", kPlayStream, kPlayWave, "DING.WAV"},
      {"GONE.LIP", kPlayByName, kPlayMissing, "GONE.LIP"},
      {"A.B.LONGNAME.LIP", kPlayByName, kPlayMissing, "A.B.LONGNAME.WF"},  // rebuilt, never written past
  };
  for (const auto& [requested, kind, expected_kind, expected_name] : cases) {
    std::string name = requested;
    const int got = resolve_play_file(*h.media, name, kind);
    EXPECT_EQ(got, expected_kind) << requested;
    if (expected_kind != kPlayMissing || requested == "A.B.LONGNAME.LIP") {
      EXPECT_EQ(name, expected_name) << requested;
    }
  }
  const std::uint32_t before = now();
  host_play(*h.media, "GONE.WF", kPlayHostBase, 0, false);  // nothing there: returns at once
  EXPECT_EQ(now(), before);
  EXPECT_EQ(speech_fallback_name("AB.LIP"), "AB.STR");
  EXPECT_EQ(speech_fallback_name("TALKING.LIP"), "TALK.STR");
}

TEST_F(PlayTest, SpeechPlaysTheStreamOnlyWhenTheHostIsReady) {
  sprite* talk = start_speech(*h.media, "TALK.LIP", -1, false, nullptr);
  ASSERT_NE(talk, nullptr);
  EXPECT_NE(talk->succession_flags & kSuccSpeech, 0);
  wait_til_done(*h.media);
  EXPECT_TRUE(h.media->handlist.empty());
  // A busy sprite: nothing is started and nothing awaited.
  ASSERT_NE(start_anim_stream(*h.media, "BALLJMP.WF", -1, false, nullptr, 0, -1), nullptr);
  EXPECT_EQ(start_speech(*h.media, "TALK.LIP", -1, false, nullptr), nullptr);
}

TEST_F(PlayTest, PlacementRules) {
  Media& media = *h.media;
  remove_scene_sprites(media);
  sprite* first = start_anim_stream(media, "BALLJMP.WF", -1, true, nullptr, 0, -1);
  sprite* second = start_anim_stream(media, "TALK.WF", -1, true, nullptr, 0, -1);
  ASSERT_TRUE(first && second);
  // The second takes the front level and moves the first one step back: never the same number.
  EXPECT_EQ(second->priority, 10);
  EXPECT_EQ(first->priority, 11);
  EXPECT_EQ(choose_free_priority(media, nullptr, -1), 12);
  remove_scene_sprites(media);

  sprite* host = create_anim_sprite(media, "BALLB.BMP", 0, 0, 20, 0);
  host->motion_flags |= kMotionHostActor;
  media.behind_host_text = "JMP";
  sprite* behind = start_anim_stream(media, "BALLJMP.WF", -1, true, nullptr, kPlayFlagFront, -1);
  ASSERT_NE(behind, nullptr);
  EXPECT_EQ(behind->priority, host->priority + 1);  // "behindact" wins over the front level
  sprite* front = start_anim_stream(media, "TALK.WF", -1, true, nullptr, kPlayFlagFront, -1);
  EXPECT_EQ(front->priority, 10);
  sprite* ordinary = start_anim_stream(media, "TALK.WF", -1, true, nullptr, 0, -1);
  EXPECT_EQ(ordinary->priority, host->priority + 1);  // just behind the host
  EXPECT_EQ(get_priority_handle(media, -1, kByPriority), -1);
}

TEST_F(PlayTest, ADeletingCompletionInsideANestedWaitLeavesTheOuterStepSound) {
  // The completion of the first play starts a second play and waits for it (a nested wait), and removes the
  // base: the outer step must not touch the sprites that went.
  bool nested_done = false;
  sprite* outer = start_anim_stream(
      *h.media, "TALK.WF", -1, false,
      [&] {
        remove_sprite(*h.media, h.media->sprites.find_by_handle(kBaseHandle));
        play_anim(*h.media, "BALLJMP.WF", -1, -1, -1, kOnTopAllButHost, false);
        nested_done = true;
      },
      0, -1);
  ASSERT_NE(outer, nullptr);
  wait_til_done(*h.media);
  EXPECT_TRUE(nested_done);
  EXPECT_TRUE(h.media->handlist.empty());
  EXPECT_EQ(h.media->sprites.find_by_handle(kBaseHandle), nullptr);
  EXPECT_TRUE(first_seen.count(kFrames[3]));
}

// A sound whose file is there but cannot be played (damaged, a file of another kind, a format the device does
// not take) is told once a run, by its name, its file and why, however often it is asked for; nothing of it
// sounds.
TEST_F(PlayTest, ASoundThatCannotBePlayedIsToldOnceByItsFileAndWhy) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* why;
  };
  const std::vector<Case> cases = {
      {"DINGZ.WAV", std::vector<std::uint8_t>(2000, 0), "not a RIFF wave file"},
      {"DINGP.WAV", solid_bmp(8, 8, 7), "not a RIFF wave file"},
      {"DINGW.WAV", datakit::preschool::write_wave(std::vector<std::uint8_t>(2000, 9), {.rate = 11025}),
       "not 8-bit mono PCM at 22050 Hz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    h.write_loose(c.name, c.bytes);
    const std::size_t told_before = h.box_texts().size();
    const std::uint64_t played_before = h.headless->headless_wave_out().played_count();
    play_sound(*h.media, c.name, false);
    play_sound(*h.media, c.name, false);
    const std::vector<std::string> texts = h.box_texts();
    ASSERT_EQ(texts.size(), told_before + 1);
    const std::string file = (h.data() / "D" / "I" / c.name).string();
    EXPECT_EQ(texts.back().rfind("Cant play " + std::string(c.name) + ": " + file + " is damaged (", 0), 0u)
        << texts.back();
    EXPECT_NE(texts.back().find(c.why), std::string::npos) << texts.back();
    EXPECT_EQ(h.headless->headless_wave_out().played_count(), played_before);
  }
}

}  // namespace
}  // namespace pebbrin::testing
