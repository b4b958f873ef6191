// A script's own PLAY and PLAYSOUND through the program's real media side, headless: the program starts on a
// small disc whose intro set plays a stream on an object. The play blocks in the wait loop until the stream
// ends, its pictures reach the screen in their windows of virtual time, its sound reaches the device in
// order, and the object's base is hidden meanwhile; NO_WAIT, a click inside an interrupt section, Alt+F4
// during the wait and a sound mixed into a stream, each from the script.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "datakit/preschool/container_writer.h"
#include "datakit/preschool/preschool_bmp.h"
#include "datakit/preschool/script_verbs.h"
#include "datakit/preschool/stream_file.h"
#include "datakit/preschool/wave_file.h"
#include "datakit/preschool_script_writer.h"
#include "datakit/preschool_text_files.h"
#include "preschool/core/play/scripted_scene.h"
#include "preschool/core/variables.h"
#include "preschool/runtime/media.h"
#include "tests/preschool/program/program_fixture.h"

namespace pebbrin::testing {
namespace {

constexpr std::uint8_t kBack = 7;
constexpr std::uint8_t kBase = 60;
constexpr std::uint8_t kNewBase = 61;
constexpr std::uint8_t kFrames[] = {21, 22, 23, 24};
constexpr std::uint8_t kTick = 31;
// The ball stands at (300, 200); the stream's pictures are placed relative to it.
constexpr int kProbeX = 310, kProbeY = 210;

datakit::ScriptCommand verb(std::string_view name, std::string block = " ") {
  return datakit::ScriptCommand{datakit::verb_code(name), {std::move(block)}};
}

std::vector<std::uint8_t> solid(int width, int height, std::uint8_t index) {
  return datakit::preschool::write_picture(datakit::preschool::filled_picture(width, height, index));
}

class ScriptPlay : public ::testing::Test {
 protected:
  void SetUp() override { pcm = datakit::preschool::square_wave(22050 * 4 / 10, 40, 20); }

  // The disc: the script (its intro set runs `begin`), the background, the ball's base, a 400 ms stream of
  // four pictures and a sound, a short stream of two pictures, and a sound effect.
  void make_disc(const std::vector<datakit::ScriptCommand>& begin) {
    datakit::PreschoolScriptWriter w;
    datakit::ScriptEnvironment env;
    env.name = "env";
    env.delay_seconds = 60;
    env.backgrounds = {"PNB___10.BMP"};
    env.swap = 1;
    env.mouse_position = {620, 460, 0};
    w.add(env);
    w.add(datakit::ScriptFloor{"floor", 240, {}, {}});  // the ball stands on it
    datakit::ScriptObject ball;
    ball.name = "ball";
    ball.asset = "BALLB.BMP";
    ball.position = {300, 200, 0};
    ball.hotspot = {{{300, 200, 339, 239}}, 300, 200};
    ball.flags = datakit::kScriptEnabled | datakit::kScriptVisible;
    w.add(ball);
    w.add_intro("intro", {"begin"});
    w.add(datakit::ScriptSet{"begin", begin});
    const std::vector<std::uint8_t> script = w.bytes();
    const std::filesystem::path dir = run.dir.path();
    std::ofstream(dir / "IX.INP", std::ios::binary)
        .write(reinterpret_cast<const char*>(script.data()), static_cast<std::streamsize>(script.size()));
    datakit::write_zep_drv(dir, "data\\");

    datakit::preschool::WfWriter jump;
    jump.sound(0, pcm);
    for (int i = 0; i < 4; ++i)
      jump.picture("BMPN", 0, static_cast<std::uint32_t>(i * 100), 0, 0, solid(40, 40, kFrames[i]));
    datakit::preschool::WfWriter tick;
    tick.picture("BMPN", 0, 0, 600, 10, solid(8, 8, kTick));
    tick.picture("BMPN", 0, 150, 600, 10, solid(8, 8, kTick + 1));
    const std::vector<datakit::preschool::ContainerAsset> assets = {
        {"PNB___10.BMP", solid(640, 480, kBack)},
        {"BALLB.BMP", solid(40, 40, kBase)},
        {"BALLB2.BMP", solid(40, 40, kNewBase)},
        {"BALLJMP.WF", jump.bytes()},
        {"TICK.WF", tick.bytes()},
        {"DING.WAV", datakit::preschool::write_wave(std::vector<std::uint8_t>(2205, 150))},
    };
    std::string error;
    ASSERT_TRUE(datakit::preschool::write_container_directory(dir / "data", assets, true, error)) << error;
  }

  // A variable's value as last seen during the run (the game-wide data ends with the run); "-" for none.
  std::string var(const std::string& name) { return values.count(name) ? values[name] : "-"; }

  // Starts the program and watches the screen, the streams and the variables as virtual time passes.
  int run_program(std::vector<std::string> options = {"-W", "-E", "-B"}, std::uint32_t until = 4000) {
    run.script_scene = true;
    run.start();
    run.alt_f4(until);
    run.platform().virtual_clock().add_listener([this](std::uint32_t now) {
      Media* media = run.program().media.get();
      if (media == nullptr) return;
      for (const auto& [id, stream] : media->handlist)
        if (stream->state() == kStreamPlaying && starts.insert(stream->start_time()).second) {
          last_start = stream->start_time();
          if (on_stream_start) on_stream_start(last_start);
        }
      const std::uint8_t shown = run.pixel(kProbeX, kProbeY);
      for (const std::uint8_t frame : kFrames)
        if (shown == frame && !seen[last_start].count(frame)) seen[last_start][frame] = now;
      if (run.pixel(602, 12) == kTick && tick_seen == 0) tick_seen = now;
      // Between the first and the last picture of a stream, the base stays hidden.
      const auto& current = seen[last_start];
      base_seen_while_playing |=
          current.count(kFrames[0]) && !current.count(kFrames[3]) && (shown == kBase || shown == kNewBase);
      for (const char* name : {"mid", "after", "phase", "flag"}) {
        const std::string value = run.live_var(name);
        if (value == "-") continue;
        if (!set_at.count(name)) set_at[name] = now;
        values[name] = value;
      }
      if (watch) watch(*media);
    });
    const int code = run.run(options);
    ended_on = run.pixel(kProbeX, kProbeY);
    return code;
  }

  const std::vector<std::uint8_t>& played() { return run.platform().headless_wave_out().played(); }
  // Where `part` occurs in what the device played, from `from` on; npos when it does not.
  std::size_t find_played(const std::vector<std::uint8_t>& part, std::size_t from = 0) {
    const auto& bytes = played();
    if (from >= bytes.size()) return std::string::npos;
    const auto it =
        std::search(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end(), part.begin(), part.end());
    return it == bytes.end() ? std::string::npos : static_cast<std::size_t>(it - bytes.begin());
  }

  void schedule_click(std::uint32_t at) {
    plat::Event event;
    event.type = plat::EventType::MouseDown;
    event.button = plat::MouseButton::Left;
    event.pos = {600, 400};
    run.platform().schedule(at, event);
  }

  ProgramRun run;
  std::vector<std::uint8_t> pcm;
  std::set<std::uint32_t> starts;  // the start times of the streams played
  std::uint32_t last_start = 0;
  std::map<std::uint32_t, std::map<std::uint8_t, std::uint32_t>>
      seen;                                     // stream start -> frame -> first shown
  std::map<std::string, std::uint32_t> set_at;  // variable -> when it was first set
  std::map<std::string, std::string> values;    // variable -> its last value seen
  std::uint32_t tick_seen = 0;
  bool base_seen_while_playing = false;
  std::uint8_t ended_on = 0;
  std::function<void(std::uint32_t start)> on_stream_start;  // with the stream's start time
  std::function<void(Media&)> watch;                         // at every step, after the variables
};

// What stands once the script's "phase" is "done": the sprites of the ball's pictures and of the stream.
struct StandingAfter {
  bool seen = false;
  bool stream_listed = false;
  bool old_listed = false;
  bool new_listed = false, new_visible = false;
  bool new_is_the_balls = false;  // the new picture's sprite is the one the ball knows by its asset's id
};

StandingAfter look_when_done(Media& media, Engine& engine, const std::string& phase) {
  StandingAfter out;
  if (phase != "done") return out;
  out.seen = true;
  out.stream_listed = media.sprites.find_sprite("BALLJMP.WF") != nullptr;
  out.old_listed = media.sprites.find_sprite("BALLB.BMP") != nullptr;
  sprite* fresh = media.sprites.find_sprite("BALLB2.BMP");
  out.new_listed = fresh != nullptr;
  out.new_visible = fresh != nullptr && fresh->visible();
  auto* scripted = dynamic_cast<ScriptedScene*>(engine.scene.get());
  if (scene* current = scripted != nullptr ? scripted->current() : nullptr; current != nullptr && fresh) {
    for (auto& o : current->objects)
      if (o->name_text() == std::string("ball"))
        out.new_is_the_balls =
            fresh->name.handle == o->asset.handle && o->asset.name() == std::string("BALLB2.BMP");
  }
  return out;
}

TEST_F(ScriptPlay, APlayBlocksUntilItsStreamEndsAndTheNextPlayFollows) {
  make_disc({verb("INTERRUPTON"), verb("PLAY", "BALLJMP.WF ball"), verb("STOREVAR", "mid <G_interruptFlag>"),
             verb("PLAY", "BALLJMP.WF ball"), verb("INTERRUPTOFF"), verb("STOREVAR", "phase done")});
  EXPECT_EQ(run_program(), 0);
  EXPECT_TRUE(run.boxes().empty());
  ASSERT_EQ(starts.size(), 2u);
  const std::uint32_t first = *starts.begin(), second = *starts.rbegin();
  for (const std::uint32_t start : {first, second}) {
    for (int i = 0; i < 4; ++i) {
      ASSERT_TRUE(seen[start].count(kFrames[i])) << start << " " << i;
      const auto at = static_cast<std::int32_t>(seen[start][kFrames[i]] - start);
      EXPECT_GE(at, i * 100 - 25) << i;
      EXPECT_LE(at, i * 100 + 30) << i;
    }
  }
  // The command after the first PLAY ran once its stream had shown its last picture, and before the second.
  ASSERT_TRUE(set_at.count("mid"));
  EXPECT_GE(set_at["mid"], seen[first][kFrames[3]]);
  EXPECT_LE(set_at["mid"], second);
  EXPECT_GE(set_at["phase"], seen[second][kFrames[3]]);
  EXPECT_EQ(var("mid"), "FALSE");
  EXPECT_EQ(var("phase"), "done");
  // The base is hidden while the animation plays and is back afterwards.
  EXPECT_FALSE(base_seen_while_playing);
  EXPECT_EQ(ended_on, kBase);
  // Both streams' sound reached the device, in order.
  const std::size_t one = find_played(pcm);
  ASSERT_NE(one, std::string::npos);
  EXPECT_NE(find_played(pcm, one + pcm.size()), std::string::npos);
}

TEST_F(ScriptPlay, ANewBaseStandsWhereTheOldOneStoodOnceThePlayEnds) {
  make_disc({verb("PLAYCHANGEBASE", "BALLJMP.WF ball BALLB2.BMP"), verb("STOREVAR", "phase done")});
  EXPECT_EQ(run_program(), 0);
  EXPECT_TRUE(run.boxes().empty());
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_TRUE(seen[*starts.begin()].count(kFrames[3]));
  EXPECT_GE(set_at["phase"], seen[*starts.begin()][kFrames[3]]);
  EXPECT_FALSE(base_seen_while_playing);
  EXPECT_EQ(ended_on, kNewBase);
}

TEST_F(ScriptPlay, NoWaitGoesOnAtOnceWhileTheStreamPlaysOn) {
  make_disc({verb("PLAY", "BALLJMP.WF ball ANIM_ONTOPOFALL NO_WAIT"), verb("STOREVAR", "after yes")});
  EXPECT_EQ(run_program(), 0);
  ASSERT_EQ(starts.size(), 1u);
  const std::uint32_t start = *starts.begin();
  ASSERT_TRUE(set_at.count("after"));
  EXPECT_LT(set_at["after"], start + 100);  // before the stream's second picture
  // The stream plays on meanwhile, stepped by the program's engine ticks, and the base comes back.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(seen[start].count(kFrames[i])) << i;
  EXPECT_EQ(ended_on, kBase);
}

TEST_F(ScriptPlay, AClickInsideTheSectionEndsThePlayAndSkipsThePlaysUntilInterruptOff) {
  // Without option B the click guard holds clicks for 10 seconds after the window is set up; the set waits
  // that out first.
  make_disc({verb("PAUSEGAME", "11"), verb("INTERRUPTON"), verb("PLAY", "BALLJMP.WF ball"),
             verb("PLAY", "BALLJMP.WF ball"), verb("PLAYSOUND", "DING.WAV"), verb("INTERRUPTOFF"),
             verb("STOREVAR", "flag <G_interruptFlag>"), verb("PLAY", "TICK.WF ORIGIN"),
             verb("STOREVAR", "phase done")});
  on_stream_start = [this](std::uint32_t start) {
    if (starts.size() == 1) schedule_click(start + 150);
  };
  EXPECT_EQ(run_program({"-W", "-E"}, 14000), 0);
  EXPECT_TRUE(run.boxes().empty());
  ASSERT_EQ(starts.size(), 2u);  // the first PLAY and the one after INTERRUPTOFF
  const std::uint32_t first = *starts.begin();
  EXPECT_TRUE(seen[first].count(kFrames[1]));
  EXPECT_FALSE(seen[first].count(kFrames[3]));  // cut short
  EXPECT_NE(tick_seen, 0u);
  EXPECT_EQ(var("flag"), "TRUE");
  EXPECT_EQ(var("phase"), "done");
  EXPECT_FALSE(run.program().engine.script.interrupted);
  EXPECT_EQ(std::count(played().begin(), played().end(), 150), 0);  // the skipped sound
  EXPECT_EQ(ended_on, kBase);
}

TEST_F(ScriptPlay, AClickInsideTheGuardDoesNotInterrupt) {
  make_disc({verb("INTERRUPTON"), verb("PLAY", "BALLJMP.WF ball"), verb("INTERRUPTOFF"),
             verb("STOREVAR", "flag <G_interruptFlag>")});
  on_stream_start = [this](std::uint32_t start) { schedule_click(start + 150); };
  EXPECT_EQ(run_program({"-W", "-E"}), 0);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_TRUE(seen[*starts.begin()].count(kFrames[3]));
  EXPECT_EQ(var("flag"), "FALSE");
}

TEST_F(ScriptPlay, AltF4DuringTheWaitQuits) {
  make_disc({verb("PLAY", "BALLJMP.WF ball"), verb("STOREVAR", "after yes")});
  std::uint32_t asked = 0;
  on_stream_start = [&](std::uint32_t start) {
    asked = start + 120;
    run.alt_f4(asked);
  };
  EXPECT_EQ(run_program({"-W", "-E", "-B"}, 30000), 0);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_FALSE(seen[*starts.begin()].count(kFrames[3]));
  EXPECT_EQ(var("after"), "-");  // nothing runs once quitting
  EXPECT_LT(run.platform().clock().now_ms(), asked + 1000);
}

// PAUSEGAME reads no input while it waits, but a close request ends its wait: nothing after it runs.
TEST_F(ScriptPlay, AltF4DuringAPauseQuits) {
  make_disc({verb("STOREVAR", "mid yes"), verb("PAUSEGAME", "30"), verb("STOREVAR", "after yes")});
  constexpr std::uint32_t kClose = 3000;
  EXPECT_EQ(run_program({"-W", "-E", "-B"}, kClose), 0);
  EXPECT_EQ(var("mid"), "yes");  // the pause had begun
  EXPECT_EQ(var("after"), "-");
  EXPECT_LT(run.platform().clock().now_ms(), kClose + 1000);
}

TEST_F(ScriptPlay, ASoundDuringAStreamIsMixedIntoIt) {
  make_disc({verb("PLAY", "BALLJMP.WF ball ANIM_ONTOPOFALL NO_WAIT"), verb("PLAY", "TICK.WF ORIGIN"),
             verb("PLAYSOUND", "DING.WAV"), verb("STOREVAR", "after yes")});
  EXPECT_EQ(run_program(), 0);
  EXPECT_EQ(var("after"), "yes");
  const auto& bytes = played();
  // Where the effect (150) meets the stream's square wave (148 and 108), the mix table's sums are heard.
  EXPECT_GT(std::count(bytes.begin(), bytes.end(), 170), 500);  // 148 + 150 - 128
  EXPECT_GT(std::count(bytes.begin(), bytes.end(), 130), 500);  // 108 + 150 - 128
}

// The ball's picture goes (no exit animation), then comes back as a new picture through its entrance
// animation: the stream plays its pictures while the new picture waits out of sight, and when the stream has
// ended the new picture stands where the ball stood and the stream's sprite is gone.
TEST_F(ScriptPlay, AnEntranceAnimationLeadsIntoTheArrivingAsset) {
  make_disc({verb("UPDATEFIELD", "ball ASSET NULL"), verb("UPDATEFIELD", "ball ENTRANCE_ANIM BALLJMP.WF"),
             verb("UPDATEFIELD", "ball ASSET BALLB2.BMP"), verb("STOREVAR", "phase done")});
  StandingAfter after;
  watch = [&](Media& media) {
    if (!after.seen) after = look_when_done(media, run.program().engine, run.live_var("phase"));
  };
  EXPECT_EQ(run_program(), 0);
  EXPECT_TRUE(run.boxes().empty());
  ASSERT_EQ(starts.size(), 1u);
  const std::uint32_t start = *starts.begin();
  for (const std::uint8_t frame : kFrames) EXPECT_TRUE(seen[start].count(frame)) << int(frame);
  ASSERT_TRUE(set_at.count("phase"));
  EXPECT_GE(set_at["phase"], seen[start][kFrames[3]]);  // the change waited for the entrance to end
  EXPECT_FALSE(base_seen_while_playing);
  ASSERT_TRUE(after.seen);
  EXPECT_FALSE(after.stream_listed);
  EXPECT_FALSE(after.old_listed);
  EXPECT_TRUE(after.new_listed);
  EXPECT_TRUE(after.new_visible);
  EXPECT_TRUE(after.new_is_the_balls);
  EXPECT_EQ(ended_on, kNewBase);
}

// The ball's picture goes through its exit animation: hidden when the stream shows its first picture, and
// gone with the stream when it ends, leaving the background.
TEST_F(ScriptPlay, AnExitAnimationEndsTheAsset) {
  make_disc({verb("UPDATEFIELD", "ball EXIT_ANIM BALLJMP.WF"), verb("UPDATEFIELD", "ball ASSET NULL"),
             verb("STOREVAR", "phase done")});
  StandingAfter after;
  watch = [&](Media& media) {
    if (!after.seen) after = look_when_done(media, run.program().engine, run.live_var("phase"));
  };
  EXPECT_EQ(run_program(), 0);
  EXPECT_TRUE(run.boxes().empty());
  ASSERT_EQ(starts.size(), 1u);
  const std::uint32_t start = *starts.begin();
  for (const std::uint8_t frame : kFrames) EXPECT_TRUE(seen[start].count(frame)) << int(frame);
  ASSERT_TRUE(set_at.count("phase"));
  EXPECT_GE(set_at["phase"], seen[start][kFrames[3]]);
  EXPECT_FALSE(base_seen_while_playing);
  ASSERT_TRUE(after.seen);
  EXPECT_FALSE(after.stream_listed);
  EXPECT_FALSE(after.old_listed);
  EXPECT_EQ(ended_on, kBack);
}

}  // namespace
}  // namespace pebbrin::testing
