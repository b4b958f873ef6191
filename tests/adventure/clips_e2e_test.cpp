// Clips on the animation channels, end to end on the title scene: a clicked object's clip drawn frame by
// frame with its sound, input held back meanwhile and handed on to what follows; looping decorations; damaged
// clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <type_traits>

#include "adventure/media/clip_channel.h"
#include "adventure/texts.h"
#include "adventure/world/clip_record.h"
#include "media_scene.h"
#include "tests/run_limits.h"

namespace {

using datakit::adv::ClipSpec;
using datakit::adv::ZavFrameSpec;
using datakit::adv::ZoneRect;
using vorrit_test::RewriteTitleScene;
using vorrit_test::ScreenAt;
using vorrit_test::SpriteFrame;
using vorrit_test::TitleRun;
using vorrit_test::WriteDiscFile;

constexpr int kObjectX = 100;
constexpr int kObjectY = 200;
constexpr plat::Point kObjectPoint{110, 400};  // inside zone 96
const ZoneRect kObjectZone{60, 380, 160, 430, 96};
constexpr std::uint8_t kBackdrop = demo::vorrit::kBackdropIndex;

class Clips : public ::testing::Test {
 protected:
  testing_titles::RunWatchdog watchdog_{"an adventure clips test"};
};

// A snapshot of the screen at each present, with the time and the cursor state then.
struct Shot {
  std::uint32_t time;
  int cursor_state;
  std::vector<std::uint8_t> screen;
};

void Record(TitleRun& run, std::vector<Shot>& shots) {
  run.display().on_present = [&run, &shots] {
    shots.push_back({run.now(), run.game().cursor_state(), run.display().screen()});
  };
}

std::uint8_t At(const Shot& shot, int x, int y) {
  return shot.screen[static_cast<std::size_t>(y) * 640 + x];
}

// Frame i of the object clip: 20 x 10 in colour 50 + i at (10 i, 2 i) from the record's place.
bool ShowsObjectFrame(const Shot& shot, int i) {
  const int x = kObjectX + 10 * i, y = kObjectY + 2 * i;
  return At(shot, x + 1, y + 1) == 50 + i && At(shot, x + 19, y + 9) == 50 + i &&
         At(shot, x + 3, y + 3) == kBackdrop;
}

std::vector<ZavFrameSpec> ThreeFramesWithSound() {
  return {SpriteFrame(0, 0, 50, 10), SpriteFrame(10, 2, 51, 11), SpriteFrame(20, 4, 52, 12)};
}

ClipSpec ObjectClip(std::int16_t follow_up) {
  ClipSpec clip;
  clip.slot = 96;
  clip.name = "walk.zav";
  clip.x = kObjectX;
  clip.y = kObjectY;
  clip.follow_up = follow_up;
  clip.draw_state = 5;  // the first frame at rest, the last one once the clip has played
  return clip;
}

TEST_F(Clips, AClickedObjectPlaysItsFramesWithSoundAndHoldsInputBack) {
  TitleRun run;
  RewriteTitleScene(run, {ObjectClip(0)}, {kObjectZone});
  WriteDiscFile(run, "tsl000/walk.zav", datakit::adv::write_zav(ThreeFramesWithSound()));
  ASSERT_TRUE(run.Start());
  std::vector<Shot> shots;
  Record(run, shots);
  run.ScheduleClick(kObjectPoint, 3100);
  run.ScheduleClick(kObjectPoint, 3300);  // while the clip plays: no effect
  run.RunUntil(6000);
  EXPECT_TRUE(run.BoxTexts().empty());

  // Each frame shows in turn, at its offset, with its transparent pixel; the cursor is hidden meanwhile.
  std::vector<int> order;
  for (const Shot& shot : shots) {
    for (int i = 0; i < 3; ++i) {
      if (ShowsObjectFrame(shot, i) && (order.empty() || order.back() != i)) {
        order.push_back(i);
        EXPECT_EQ(shot.cursor_state, vorrit::kInputDisabled) << "frame " << i;
      }
    }
  }
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  // The previous frame is taken away: in the last picture only frame 2 is left.
  EXPECT_EQ(ScreenAt(run, kObjectX + 1, kObjectY + 1), kBackdrop);
  EXPECT_EQ(ScreenAt(run, kObjectX + 21, kObjectY + 5), 52);

  // The last frame is left in the background, and the player has the cursor back.
  const auto& background = run.game().background();
  EXPECT_EQ(background[(kObjectY + 5) * 640 + kObjectX + 21], 52);
  EXPECT_EQ(background[(kObjectY + 1) * 640 + kObjectX + 1], kBackdrop);
  EXPECT_EQ(run.game().cursor_state(), vorrit::kInputEnabled);
  EXPECT_EQ(run.game().FirstFreeChannel(), 0);

  // The sound: one block of silence, then each frame's block, once (the second click started nothing).
  const auto& played = run.headless().headless_wave_out().played();
  ASSERT_EQ(played.size(), 4u * 2758);
  for (int block = 0; block < 4; ++block) {
    const std::uint8_t expected = block == 0 ? 128 : static_cast<std::uint8_t>(9 + block);
    EXPECT_EQ(std::count(played.begin() + block * 2758, played.begin() + (block + 1) * 2758, expected), 2758)
        << "block " << block;
  }
}

TEST_F(Clips, AFollowUpExitEntersItsSceneAfterTheClip) {
  TitleRun run;
  RewriteTitleScene(run, {ObjectClip(1005)}, {kObjectZone});
  WriteDiscFile(run, "tsl000/walk.zav", datakit::adv::write_zav(ThreeFramesWithSound()));
  ASSERT_TRUE(run.Start());
  std::vector<Shot> shots;
  Record(run, shots);
  run.ClickAt(kObjectPoint, 3100);
  run.RunUntil(9000);
  EXPECT_EQ(run.scenes_shown, (std::vector<int>{0, 5}));
  EXPECT_EQ(run.game().current_scene(), 5);

  std::uint32_t last_frame = 0;
  for (const Shot& shot : shots)
    if (ShowsObjectFrame(shot, 2)) last_frame = shot.time;
  ASSERT_NE(last_frame, 0u);
  // Nothing moves towards the next scene until 126 ms after the clip and the 125 ms before an exit.
  std::uint32_t first_fade = 0;
  for (const auto& change : run.display().changes) {
    if (change.time_ms > last_frame) {
      first_fade = change.time_ms;
      break;
    }
  }
  EXPECT_GE(first_fade, last_frame + 126 + 125);
}

// Which of the looper's four frames (colours 70 + i at one place) each present showed, in order, without
// repeats.
std::vector<int> LooperFrames(const std::vector<Shot>& shots, int x, int y) {
  std::vector<int> seen;
  for (const Shot& shot : shots) {
    const int v = At(shot, x + 1, y + 1) - 70;
    if (v >= 0 && v < 4 && (seen.empty() || seen.back() != v)) seen.push_back(v);
  }
  return seen;
}

struct LoopCase {
  std::uint16_t start_frame;
  std::vector<int> cycle;
};

class Loopers : public Clips, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(Loopers, ALooperCyclesFromItsStartFrame) {
  TitleRun run;
  ClipSpec looper;
  looper.slot = 97;
  looper.name = "loop.zav";
  looper.x = 300;
  looper.y = 380;
  looper.loop_marker = 2;
  looper.frame = GetParam().start_frame;
  RewriteTitleScene(run, {looper}, {});
  WriteDiscFile(run, "tsl000/loop.zav",
                datakit::adv::write_zav({SpriteFrame(0, 0, 70), SpriteFrame(0, 0, 71), SpriteFrame(0, 0, 72),
                                         SpriteFrame(0, 0, 73)}));
  std::vector<Shot> shots;
  Record(run, shots);
  ASSERT_TRUE(run.Start(4000));
  EXPECT_EQ(run.game().channel_state(5), vorrit::kChannelLooping) << "the highest free channel";
  run.RunUntil(6000);
  const std::vector<int> seen = LooperFrames(shots, 300, 380);
  ASSERT_GE(seen.size(), 7u);
  const std::vector<int>& cycle = GetParam().cycle;
  for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(seen[i], cycle[i % cycle.size()]) << i;
  // The looper is part of the background it leaves.
  const int shown = At(shots.back(), 301, 381);
  EXPECT_EQ(run.game().background()[381 * 640 + 301], shown);
}

INSTANTIATE_TEST_SUITE_P(StartFrames, Loopers,
                         ::testing::Values(LoopCase{0, {0, 1, 2, 3}}, LoopCase{1, {1, 2, 3}},
                                           LoopCase{2, {2, 3}}));

TEST_F(Clips, SixLoopersLeaveNoChannelAndASeventhIsLeftOut) {
  TitleRun run;
  std::vector<ClipSpec> clips;
  std::vector<ZoneRect> zones;
  for (int i = 0; i < 7; ++i) {
    ClipSpec looper;
    looper.slot = static_cast<std::int16_t>(96 + i);
    looper.name = "loop.zav";
    looper.x = static_cast<std::int16_t>(20 + 80 * i);
    looper.y = 380;
    looper.loop_marker = 2;
    clips.push_back(looper);
  }
  clips.push_back(ObjectClip(0));
  clips.back().slot = 110;
  zones.push_back({60, 440, 160, 470, 110});
  RewriteTitleScene(run, clips, zones);
  WriteDiscFile(run, "tsl000/loop.zav",
                datakit::adv::write_zav({SpriteFrame(0, 0, 70), SpriteFrame(0, 0, 71)}));
  WriteDiscFile(run, "tsl000/walk.zav", datakit::adv::write_zav(ThreeFramesWithSound()));
  ASSERT_TRUE(run.Start(4000));
  for (int channel = 0; channel < 6; ++channel)
    EXPECT_EQ(run.game().channel_state(channel), vorrit::kChannelLooping) << channel;
  EXPECT_EQ(run.game().FirstFreeChannel(), -1);

  run.ClickAt({110, 455}, 4100);  // object 110: nowhere to play
  run.RunUntil(5500);
  EXPECT_EQ(run.game().cursor_state(), vorrit::kInputEnabled);
  EXPECT_TRUE(run.headless().headless_wave_out().played().empty());
  EXPECT_TRUE(run.BoxTexts().empty());
}

// Damaged clips on a clicked object: each ends cleanly, and the player keeps or gets back the cursor.
struct BrokenClip {
  const char* what;
  std::vector<std::uint8_t> bytes;
  int frames_shown;  // how many of the frames appear
  bool cannot_open;  // the clip is refused with its message
  int sound_blocks;  // blocks played: the silence that starts a clip, then one per frame whose header was
                     // read
};

std::vector<BrokenClip> BrokenClips() {
  using datakit::adv::write_zav;
  const auto three = ThreeFramesWithSound();
  auto oversized = three;
  oversized[1].packed_size = 70000;
  auto wrong_size = three;
  wrong_size[2].unpacked_size = 5;
  datakit::adv::ZavOptions too_many;
  too_many.frame_count = 201;
  datakit::adv::ZavOptions cut_in_sound, cut_in_pixels;
  cut_in_sound.cut_to = write_zav({three[0], three[1]}).size() + 100;  // inside the third frame's sound
  cut_in_pixels.cut_to = write_zav(three).size() - 3;                  // inside its pixels
  return {
      {"more than 200 frames", write_zav(three, too_many), 0, true, 0},
      {"oversized packed data in frame 1", write_zav(oversized), 1, false, 2},
      {"a picture size that disagrees with width and height", write_zav(wrong_size), 2, false, 3},
      {"cut inside the third frame's sound", write_zav(three, cut_in_sound), 2, false, 3},
      // The third frame's header and sound are there: its sound plays before its pixels are found missing.
      {"cut inside the third frame's pixels", write_zav(three, cut_in_pixels), 2, false, 4},
      {"only a header", std::vector<std::uint8_t>(30, 0), 0, true, 0},
      {"no file at all", {}, 0, true, 0},
  };
}

TEST_F(Clips, DamagedClipsEndCleanly) {
  for (const BrokenClip& broken : BrokenClips()) {
    SCOPED_TRACE(broken.what);
    TitleRun run;
    ClipSpec clip = ObjectClip(0);
    clip.draw_state = 0;  // nothing at rest or after, so that only the played frames show
    RewriteTitleScene(run, {clip}, {kObjectZone});
    if (!broken.bytes.empty()) WriteDiscFile(run, "tsl000/walk.zav", broken.bytes);
    ASSERT_TRUE(run.Start());
    std::vector<Shot> shots;
    Record(run, shots);
    run.ClickAt(kObjectPoint, 3100);
    run.RunUntil(5000);
    int shown = 0;
    for (int i = 0; i < 3; ++i) {
      for (const Shot& shot : shots) {
        if (ShowsObjectFrame(shot, i)) {
          ++shown;
          break;
        }
      }
    }
    EXPECT_EQ(shown, broken.frames_shown);
    EXPECT_EQ(run.headless().headless_wave_out().played().size(), 2758u * broken.sound_blocks);
    const auto texts = run.BoxTexts();
    EXPECT_EQ(!texts.empty() && texts.back().rfind("Can't open ", 0) == 0, broken.cannot_open);
    EXPECT_EQ(run.game().cursor_state(), vorrit::kInputEnabled);
    EXPECT_EQ(run.game().FirstFreeChannel(), 0);
  }
}

TEST_F(Clips, ASpriteOffTheScreenIsClippedOnEverySide) {
  TitleRun run;
  ClipSpec clip = ObjectClip(0);
  clip.x = -10;
  clip.y = 0;
  RewriteTitleScene(run, {clip}, {kObjectZone});
  // Off the left and top, off the right, and below the bottom (moved up so its bottom row is row 479).
  WriteDiscFile(
      run, "tsl000/walk.zav",
      datakit::adv::write_zav({SpriteFrame(0, -5, 50, 0, 40, 20), SpriteFrame(630, 95, 51, 0, 40, 20),
                               SpriteFrame(300, 475, 52, 0, 40, 20)}));
  ASSERT_TRUE(run.Start());
  std::vector<Shot> shots;
  Record(run, shots);
  run.ClickAt(kObjectPoint, 3100);
  run.RunUntil(5000);
  bool corner = false, right = false, bottom = false;
  for (const Shot& shot : shots) {
    corner = corner || (At(shot, 0, 0) == 50 && At(shot, 29, 14) == 50);
    right = right || (At(shot, 639, 95) == 51 && At(shot, 620, 114) == 51);
    bottom = bottom || (At(shot, 291, 479) == 52 && At(shot, 291, 460) == 52 && At(shot, 291, 459) != 52);
  }
  EXPECT_TRUE(corner);
  EXPECT_TRUE(right);
  EXPECT_TRUE(bottom);
  EXPECT_EQ(run.game().cursor_state(), vorrit::kInputEnabled);
}

}  // namespace

namespace {

// The demo disc as a person plays it: the street's ball bounces with its sound when clicked, the harbour's
// waves roll on their own, and the title scene has its tune.
TEST_F(Clips, TheDemoDiscsBallBouncesAndItsWavesRoll) {
  namespace dv = demo::vorrit;
  TitleRun run;
  ASSERT_TRUE(run.Start());
  EXPECT_TRUE(run.game().music_playing());
  run.ExitTo(dv::kStreetScene, 3100);
  run.RunUntil(8000);
  ASSERT_EQ(run.game().current_scene(), dv::kStreetScene);
  const plat::Point ball_centre{dv::kBallPlace.x + 20, dv::kBallPlace.y + 20};
  EXPECT_EQ(ScreenAt(run, ball_centre.x, ball_centre.y), dv::kBallIndex) << "the ball at rest";

  std::vector<Shot> shots;
  Record(run, shots);
  // The street's greeting has played by now; only the ball's sound counts from here.
  const std::uint64_t played_before = run.headless().headless_wave_out().played_count();
  run.ClickAt(dv::kStreetBallPoint, 8100);
  run.RunUntil(11000);
  std::set<int> ball_tops;
  for (const Shot& shot : shots) {
    for (int y = dv::kBallPlace.y; y < dv::kBallPlace.y + 70; ++y) {
      if (At(shot, ball_centre.x, y) == dv::kBallIndex) {
        ball_tops.insert(y);
        break;
      }
    }
  }
  EXPECT_GE(ball_tops.size(), 4u) << "the ball is seen at several heights";
  EXPECT_EQ(run.headless().headless_wave_out().played_count() - played_before, 9u * 2758)
      << "silence and eight frames of tone";
  EXPECT_EQ(run.game().cursor_state(), vorrit::kInputEnabled);
  EXPECT_EQ(ScreenAt(run, ball_centre.x, ball_centre.y), dv::kBallIndex) << "back at rest";

  run.ClickAt(dv::kStreetOnPoint, 11100);
  run.RunUntil(16000);
  ASSERT_EQ(run.game().current_scene(), dv::kHarbourScene);
  shots.clear();
  run.RunUntil(17000);
  std::set<std::vector<std::uint8_t>> wave_rows;
  for (const Shot& shot : shots) {
    const auto row = shot.screen.begin() + (dv::kHarbourWavesPlace.y + 10) * 640 + dv::kHarbourWavesPlace.x;
    wave_rows.insert(std::vector<std::uint8_t>(row, row + 200));
  }
  EXPECT_EQ(wave_rows.size(), 4u) << "four frames of waves in turn";
}

}  // namespace

namespace {

ClipSpec Waiting() {
  ClipSpec clip = ObjectClip(0);
  clip.draw_state = 0;
  return clip;
}

vorrit::ClipRecord AsRecord(const ClipSpec& clip) {
  const auto bytes = datakit::adv::clip_record_bytes(clip);
  return vorrit::ParseClipRecord(std::span<const std::uint8_t, vorrit::kClipRecordBytes>(bytes.data(), 96));
}

TEST_F(Clips, ABlockingClipPlaysItsFramesAtTheirPace) {
  TitleRun run;
  WriteDiscFile(run, "tsl000/walk.zav", datakit::adv::write_zav(ThreeFramesWithSound()));
  ASSERT_TRUE(run.Start());
  std::vector<Shot> shots;
  Record(run, shots);
  EXPECT_EQ(run.game().PlayZav(2, AsRecord(Waiting())), 1);
  std::vector<std::uint32_t> times;
  for (int i = 0; i < 3; ++i) {
    for (const Shot& shot : shots) {
      if (ShowsObjectFrame(shot, i)) {
        times.push_back(shot.time);
        EXPECT_EQ(shot.cursor_state, vorrit::kInputDisabled);
        break;
      }
    }
  }
  ASSERT_EQ(times.size(), 3u);
  EXPECT_EQ(times[1] - times[0], 124u);
  EXPECT_EQ(times[2] - times[1], 124u);
  EXPECT_EQ(run.game().cursor_state(), vorrit::kInputEnabled);
  EXPECT_EQ(run.game().channel_state(2), vorrit::kChannelFree);
  run.RunUntil(4000);
  const auto& played = run.headless().headless_wave_out().played();
  ASSERT_EQ(played.size(), 3u * 2758) << "no silence block before a blocking clip";
  EXPECT_EQ(played.front(), 10);
  EXPECT_EQ(played.back(), 12);
}

// A clip shows only the rectangles of its own frames, from the first frame on: what the back buffer holds
// elsewhere (pictures erased for the clip's time, for example) stays off the screen.
TEST_F(Clips, AClipShowsOnlyItsOwnFrames) {
  TitleRun run;
  RewriteTitleScene(run, {ObjectClip(0)}, {kObjectZone});
  WriteDiscFile(run, "tsl000/walk.zav", datakit::adv::write_zav(ThreeFramesWithSound()));
  ASSERT_TRUE(run.Start());
  // The three frames lie within this rectangle.
  const plat::Rect frames{kObjectX, kObjectY, kObjectX + 40, kObjectY + 14};
  const auto within = [&frames](plat::Rect r) {
    return r.left >= frames.left && r.top >= frames.top && r.right <= frames.right &&
           r.bottom <= frames.bottom;
  };
  for (const bool blocking : {true, false}) {
    std::vector<plat::Rect> shown;
    run.display().on_present_rect = [&shown](plat::Rect r) { shown.push_back(r); };
    if (blocking) {
      EXPECT_EQ(run.game().PlayZav(2, AsRecord(Waiting())), 1);
    } else {
      run.ClickAt(kObjectPoint, run.now() + 100);
      run.RunUntil(run.now() + 2000);
    }
    run.display().on_present_rect = nullptr;
    ASSERT_GE(shown.size(), 3u) << (blocking ? "played to its end" : "stepped by the tick");
    for (const plat::Rect& r : shown)
      EXPECT_TRUE(within(r)) << (blocking ? "played to its end" : "stepped by the tick") << ": " << r.left
                             << "," << r.top << " to " << r.right << "," << r.bottom;
  }
}

TEST_F(Clips, AKeyEndsASkippableBlockingClip) {
  TitleRun run;
  WriteDiscFile(run, "tsl000/walk.zav", datakit::adv::write_zav(ThreeFramesWithSound()));
  ASSERT_TRUE(run.Start());
  std::vector<Shot> shots;
  Record(run, shots);
  plat::Event key;
  key.type = plat::EventType::KeyDown;
  key.key = plat::Key::Space;
  run.headless().schedule(run.now() + 50, key);
  run.game().SetSkippableClip(true);
  EXPECT_EQ(run.game().PlayZav(0, AsRecord(Waiting())), 1);
  bool later_frames = false;
  for (const Shot& shot : shots) later_frames = later_frames || ShowsObjectFrame(shot, 2);
  EXPECT_FALSE(later_frames);
  EXPECT_EQ(run.game().cursor_state(), vorrit::kInputEnabled);
}

TEST_F(Clips, AStillFrameUnpacksWithoutBeingDrawn) {
  TitleRun run;
  WriteDiscFile(run, "tsl000/walk.zav", datakit::adv::write_zav(ThreeFramesWithSound()));
  ASSERT_TRUE(run.Start());
  ClipSpec clip = Waiting();
  clip.still_frame = 1;
  std::vector<std::uint8_t> pixels;
  const auto header = run.game().DecodeZavFrame(AsRecord(clip), pixels);
  ASSERT_TRUE(header);
  EXPECT_EQ(header->x, 10);
  EXPECT_EQ(pixels, vorrit_test::Sprite(20, 10, 51));
  clip.still_frame = 3;
  EXPECT_FALSE(run.game().DecodeZavFrame(AsRecord(clip), pixels)) << "no such frame";
}

TEST_F(Clips, ABlockingClipWithNoChannelIsRefused) {
  TitleRun run;
  WriteDiscFile(run, "tsl000/walk.zav", datakit::adv::write_zav(ThreeFramesWithSound()));
  ASSERT_TRUE(run.Start());
  EXPECT_EQ(run.game().PlayZav(-1, AsRecord(Waiting())), 0);
  EXPECT_EQ(run.game().cursor_state(), vorrit::kInputEnabled);
  EXPECT_TRUE(run.headless().headless_wave_out().played().empty());
}

// Scene 2's idle step moves the red and green of entries 113 to 121 down each tick, wrapping to 230.
TEST_F(Clips, SceneTwoCyclesItsPaletteWhenIdle) {
  TitleRun run;
  RewriteTitleScene(run, {}, {{0, 0, 640, 480, 2}});
  const auto scene2 =
      datakit::adv::SceneRecordWriter().background("scrn000.pcx").mask("mmedia.pcx").end().bytes();
  WriteDiscFile(run, datakit::adv::scene_record_path(2), scene2);
  std::filesystem::copy_file(run.paths.disc / "tsl000" / "scrn000.pcx",
                             run.paths.disc / "tsl020" / "scrn000.pcx");
  std::filesystem::copy_file(run.paths.disc / "tsl000" / "mmedia.pcx",
                             run.paths.disc / "tsl020" / "mmedia.pcx");
  ASSERT_TRUE(run.Start());
  run.ClickAt({320, 240}, 3100);
  run.RunUntil(8000);
  ASSERT_EQ(run.game().current_scene(), 2);
  const auto before = run.game().working_palette();
  // Each step of the cycle: red down by 14, to 230 once at or below 86; green down by 7, to 230 once at or
  // below 158; blue stays.
  using Palette = std::decay_t<decltype(before)>;
  auto step = [](Palette p) {
    for (int entry = 113; entry < 122; ++entry) {
      const int red = std::max(0, p[entry * 3] - 14), green = std::max(0, p[entry * 3 + 1] - 7);
      p[entry * 3] = static_cast<std::uint8_t>(red <= 86 ? 230 : red);
      p[entry * 3 + 1] = static_cast<std::uint8_t>(green <= 158 ? 230 : green);
    }
    return p;
  };
  // Half a second of idling in one run of the loop (each run starts its own tick count): three steps.
  run.RunUntil(8000 + 4 * 125 + 1);
  const auto now = run.game().working_palette();
  Palette moved = before;
  int steps = 0;
  while (steps < 8 && moved != now) {
    moved = step(moved);
    ++steps;
  }
  EXPECT_EQ(moved, now) << "not a whole number of steps on";
  EXPECT_EQ(steps, 3);
  const auto after = run.game().working_palette();
  for (int entry : {112, 122, 200}) EXPECT_EQ(before[entry * 3], after[entry * 3]) << entry;
  EXPECT_EQ(run.display().palette()[115], (plat::Rgb{after[345], after[346], after[347]}));
}

}  // namespace
