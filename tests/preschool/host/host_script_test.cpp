// The host driven by the scene's own script through the real program, headless, on a small disc: the host
// stands when the scene starts, fetches the ball (GET), carries it to the shelf and puts it down (PUTIT), the
// shelf's drop set runs and the program ends with EXITGAME; and the host's own plays (HOSTPLAY, HOSTSPEECH,
// DORLI, POINTTO) reach the host actor and play on it. The child's own carry by the mouse runs on the same
// disc: the host sparkles under the carried ball, and the shelf's drop set and the object goal follow the
// drop.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "datakit/preschool/container_writer.h"
#include "datakit/preschool/preschool_bmp.h"
#include "datakit/preschool/script_verbs.h"
#include "datakit/preschool/stream_file.h"
#include "datakit/preschool_script_writer.h"
#include "datakit/preschool_text_files.h"
#include "preschool/core/play/scripted_scene.h"
#include "preschool/core/variables.h"
#include "preschool/runtime/engine/animation_starts.h"
#include "preschool/runtime/host/host_actor.h"
#include "preschool/runtime/media.h"
#include "tests/preschool/program/program_fixture.h"

namespace pebbrin::testing {
namespace {

// Every picture has a colour of its own, so that the screen tells which one shows.
constexpr std::uint8_t kBack = 7, kStand = 40, kWalkLeft = 41, kWalkRight = 42, kPickup = 43, kCarryLeft = 44,
                       kCarryRight = 45, kCarryStand = 46, kDrop = 47, kTalk = 48, kPointLeft = 49,
                       kPointRight = 50, kBall = 60, kNewBall = 61;
constexpr int kHostW = 40, kHostH = 80, kBallSize = 40;
// The carrying pictures hold the ball at this point of the host's picture; the carry table grips the ball at
// its bottom middle.
constexpr int kHandX = 30, kHandY = 40, kGripX = 20, kGripY = 40;
// The host stands at (300, 360), its feet on the floor at 440; the ball lies at (100, 401); the shelf's top
// is at y 260, from x 420 to 580.
constexpr int kHostX = 300, kHostY = 360, kBallX = 100, kBallY = 401, kShelfX = 420, kShelfY = 260,
              kShelfW = 160;
// Where the shelf's take-down shows its animations.
constexpr int kTakeDownX = 10, kTakeDownY = 10;

datakit::ScriptCommand verb(std::string_view name, std::string block = " ") {
  return datakit::ScriptCommand{datakit::verb_code(name), {std::move(block)}};
}

std::vector<std::uint8_t> solid(int width, int height, std::uint8_t index) {
  return datakit::preschool::write_picture(datakit::preschool::filled_picture(width, height, index));
}

std::string hand_text() {
  return "CX " + std::to_string(kHandX) + " CY " + std::to_string(kHandY) + " CZ 1";
}

// `count` pictures 100 ms apart, each `dx` further across; with `hand`, each holds the carried object.
std::vector<std::uint8_t> moving_stream(std::uint8_t colour, int count, int dx, bool hand) {
  datakit::preschool::WfWriter wf;
  for (int i = 0; i < count; ++i)
    wf.picture("BMPN", 0, static_cast<std::uint32_t>(i * 100), i * dx, 0, solid(kHostW, kHostH, colour),
               hand ? hand_text() : "");
  return wf.bytes();
}

// The pick-up reaches down first and then holds the object; the put-down holds it and then lets go.
std::vector<std::uint8_t> reach_stream(std::uint8_t colour, bool holding_first) {
  datakit::preschool::WfWriter wf;
  for (int i = 0; i < 3; ++i) {
    const bool holds = holding_first ? i == 0 : i > 0;
    wf.picture("BMPN", 0, static_cast<std::uint32_t>(i * 100), 0, 0, solid(kHostW, kHostH, colour),
               holds ? hand_text() : "");
  }
  return wf.bytes();
}

struct Sample {
  std::uint32_t at = 0;
  std::uint8_t host_colour = 0;   // what the screen shows at the host's feet
  std::uint8_t start_colour = 0;  // what the screen shows where the host's feet were at the start
  int host_x = -1, host_y = -1;   // the host's picture
  int ball_x = -1, ball_y = -1;
};

class HostScript : public ::testing::Test {
 protected:
  void make_disc(const std::vector<datakit::ScriptCommand>& idle,
                 const std::vector<datakit::ScriptCommand>& begin, int delay_seconds = 1) {
    datakit::PreschoolScriptWriter w;
    datakit::ScriptEnvironment env;
    env.name = "env";
    env.delay_seconds = static_cast<std::int16_t>(delay_seconds);
    env.timeout = {"idle"};
    env.backgrounds = {"PNB___10.BMP"};
    env.swap = 1;
    env.mouse_position = {20, 20, 0};
    w.add(env);
    w.add(datakit::ScriptFloor{"floor", 440, {}, {}});
    datakit::ScriptShelf shelf;
    shelf.name = "shelf1";
    shelf.position = {kShelfX, kShelfY, 0};
    shelf.width = kShelfW;
    shelf.dropset = {"onShelf"};
    w.add(shelf);
    datakit::ScriptObject ball;
    ball.name = "ball";
    ball.asset = "BALL.BMP";
    ball.position = {kBallX, kBallY, 0};
    ball.hotspot = {{{kBallX, kBallY, kBallX + kBallSize - 1, kBallY + kBallSize - 1}}, kBallX, kBallY};
    ball.flags = datakit::kScriptMoveable | datakit::kScriptEnabled | datakit::kScriptVisible;
    w.add(ball);
    datakit::ScriptHost host;
    host.name = "host";
    host.hotspot = {{{kHostX, kHostY, kHostX + kHostW - 1, kHostY + kHostH - 1}}, kHostX, kHostY};
    host.eyes_hotspot = host.hotspot;
    host.delay_seconds = 60;
    host.labels = {{"home", kHostX, kHostY}};
    host.point_left = "PTLEFT.WF";
    host.point_right = "PTRIGHT.WF";
    w.add(host);
    w.add_intro("intro", {"begin"});
    w.add(datakit::ScriptSet{"begin", begin});
    w.add(datakit::ScriptSet{"idle", idle});
    w.add(datakit::ScriptSet{"tooFar", {verb("STOREVAR", "phase unreachable")}});
    w.add(datakit::ScriptSet{"onShelf", on_shelf});
    // The shelf's take-down: the ball's picture leads through the talk stream into the new-ball frame, at the
    // top left corner.
    datakit::ScriptRblock rb;
    rb.name = "rb";
    rb.area = {"shelf1"};
    rb.frames = {"BALL2.BMP"};
    rb.position = {kTakeDownX, kTakeDownY, 0};
    rb.before_anim = "TALK.WF";
    rb.object = "ball";
    w.add(rb);
    // The goal the mouse carry is judged against (current only when `begin` changes to it): its object goal
    // for the ball always holds.
    w.add(datakit::ScriptSet{"goalHit", {verb("ADDLISTITEM", "drops goal")}});
    datakit::ScriptGoal goal;
    goal.name = "g";
    goal.object_goals = {{"og"}};
    w.add(goal);
    datakit::ScriptObjectGoal og;
    og.name = "og";
    og.object = "ball";
    og.on_true = {"goalHit"};
    og.condition = {datakit::ScriptConditionItem{"x", "x", 9, 1, 0, 0}};
    w.add(og);
    const std::vector<std::uint8_t> script = w.bytes();
    const std::filesystem::path dir = run.dir.path();
    std::ofstream(dir / "IX.INP", std::ios::binary)
        .write(reinterpret_cast<const char*>(script.data()), static_cast<std::streamsize>(script.size()));
    datakit::write_zep_drv(dir, "data\\");
    const std::vector<datakit::KeyedLine> carry = {
        {"actstand", 0, 0, "HSTAND.WF"},        {"actwlklf", 0, 0, "HWALKL.WF"},
        {"actwlkrt", 0, 0, "HWALKR.WF"},        {"actpickup", 0, 0, "HPICKUP.WF"},
        {"actgetdb", 0, 0, "HPICKUP.WF"},       {"actcrylf", 0, 0, "HCARRYL.WF"},
        {"actcryrt", 0, 0, "HCARRYR.WF"},       {"actcryst", 0, 0, "HCARST.WF"},
        {"standcarry", 0, 0, "HCARST.WF"},      {"actdroph", 0, 0, "HDROP.WF"},
        {"nearlr", 4, 4, std::nullopt},         {"nearud", 4, 4, std::nullopt},
        {"getgdxy", 20, 0, std::nullopt},       {"putgdxy", 20, 0, std::nullopt},
        {"getgdxyy", 0, 0, std::nullopt},       {"putgdxyy", 0, 0, std::nullopt},
        {"BALL", kGripX, kGripY, std::nullopt},
    };
    ASSERT_FALSE(datakit::write_cary_txt(dir, carry).empty());

    datakit::preschool::WfWriter talk;  // ends 20 px right of where it began
    talk.picture("BMPN", 0, 0, 0, 0, solid(kHostW, kHostH, kTalk));
    talk.picture("BMPN", 0, 100, 10, 0, solid(kHostW, kHostH, kTalk));
    talk.picture("BMPN", 0, 200, 20, 0, solid(kHostW, kHostH, kTalk));
    const std::vector<datakit::preschool::ContainerAsset> assets = {
        {"PNB___10.BMP", solid(640, 480, kBack)},
        {"BALL.BMP", solid(kBallSize, kBallSize, kBall)},
        {"BALL2.BMP", solid(kBallSize, kBallSize, kNewBall)},
        {"HSTAND.WF", moving_stream(kStand, 1, 0, false)},
        {"HWALKL.WF", moving_stream(kWalkLeft, 4, -20, false)},
        {"HWALKR.WF", moving_stream(kWalkRight, 4, 20, false)},
        {"HPICKUP.WF", reach_stream(kPickup, false)},
        {"HCARRYL.WF", moving_stream(kCarryLeft, 4, -20, true)},
        {"HCARRYR.WF", moving_stream(kCarryRight, 4, 20, true)},
        {"HCARST.WF", moving_stream(kCarryStand, 1, 0, true)},
        {"HDROP.WF", reach_stream(kDrop, true)},
        {"TALK.WF", talk.bytes()},
        {"PTLEFT.WF", moving_stream(kPointLeft, 2, 0, false)},
        {"PTRIGHT.WF", moving_stream(kPointRight, 2, 0, false)},
    };
    std::string error;
    ASSERT_TRUE(datakit::preschool::write_container_directory(dir / "data", assets, true, error)) << error;
  }

  scene* current_scene() {
    auto* scripted = dynamic_cast<ScriptedScene*>(run.program().engine.scene.get());
    return scripted != nullptr ? scripted->current() : nullptr;
  }

  // Runs the program, sampling the host, the ball and the variables at every step of virtual time.
  int run_program(std::uint32_t until, std::function<void()> each_step = {}) {
    run.script_scene = true;
    run.start();
    if (after_start) after_start();
    // A walk style left over from before (7 and 8 choose walk bases this disc lacks): building the scene puts
    // the default back.
    run.program().engine.make_scene = [this, make = run.program().engine.make_scene](Engine& engine) {
      if (run.program().media) run.program().media->host.walk_style = 8;
      return make(engine);
    };
    run.alt_f4(until);
    run.platform().virtual_clock().add_listener([this, each_step](std::uint32_t now) {
      Media* media = run.program().media.get();
      if (media == nullptr) return;
      Sample sample;
      sample.at = now;
      sample.start_colour = run.pixel(kHostX + 5, kHostY + kHostH - 5);
      if (sprite* host = host_actor_sprite(*media)) {
        if (const frame_cell* c = current_cell(*host); c != nullptr && c->picture) {
          sample.host_x = c->x;
          sample.host_y = c->y;
          sample.host_colour = run.pixel(c->x + 5, c->y + kHostH - 5);
        }
      }
      if (sprite* ball = media->sprites.find_sprite("BALL.BMP")) {
        sample.ball_x = ball->x;
        sample.ball_y = ball->y;
      }
      samples.push_back(sample);
      if (each_step) each_step();
      for (const char* name : {"phase", "landed", "G_lastObj"}) {
        const std::string value = run.live_var(name);
        if (value == "-") continue;
        // When each value was first seen.
        const std::string key = std::string(name) + "=" + value;
        if (!set_at.count(key)) set_at[key] = now;
        values[name] = value;
      }
      if (scene* s = current_scene(); s != nullptr && s->host_definition) {
        host_spot_x = s->host_definition->current_spot.x;
        host_spot_y = s->host_definition->current_spot.y;
      }
      if (scene* s = current_scene()) {
        for (auto& o : s->objects)
          if (o->name_text() == std::string("ball")) ball_support = o->support_name;
      }
    });
    return run.run({"-W", "-E", "-B"});
  }

  std::string var(const std::string& name) { return values.count(name) ? values[name] : "-"; }
  // The samples whose host picture shows `colour`.
  std::vector<Sample> showing(std::uint8_t colour) const {
    std::vector<Sample> out;
    for (const Sample& s : samples)
      if (s.host_colour == colour) out.push_back(s);
    return out;
  }

  std::function<void()> after_start;  // what is set up once the platform exists (scheduled input)
  std::vector<datakit::ScriptCommand> on_shelf = {verb("STOREVAR", "landed <G_lastObj>")};
  ProgramRun run;
  std::vector<Sample> samples;
  std::map<std::string, std::uint32_t> set_at;
  std::map<std::string, std::string> values;
  int host_spot_x = -1, host_spot_y = -1;
  std::string ball_support;
};

TEST_F(HostScript, TheHostFetchesTheBallAndPutsItOnTheShelf) {
  make_disc({verb("GET", "ball tooFar"), verb("PUTIT", "shelf1 FREE"), verb("STOREVAR", "phase done"),
             verb("EXITGAME")},
            {verb("STOREVAR", "phase ready")});
  EXPECT_EQ(run_program(12000), 0);
  EXPECT_TRUE(run.boxes().empty());
  for (const auto& box : run.boxes()) ADD_FAILURE() << box.text;
  EXPECT_EQ(var("phase"), "done");
  EXPECT_EQ(var("landed"), "ball");
  EXPECT_EQ(var("G_lastObj"), "ball");
  EXPECT_EQ(ball_support, "shelf1");
  ASSERT_TRUE(set_at.count("phase=done"));
  EXPECT_LT(set_at["phase=done"], 12000u);  // ended by the script, not by the Alt+F4 at the end

  // The host stood when the scene started, at its hot spot's point.
  const std::vector<Sample> standing = showing(kStand);
  ASSERT_FALSE(standing.empty());
  EXPECT_EQ(standing.front().host_x, kHostX);
  EXPECT_EQ(standing.front().host_y, kHostY);

  // It walked left to the ball (nearer at every picture) while the ball lay where it was.
  const std::vector<Sample> walking = showing(kWalkLeft);
  ASSERT_GE(walking.size(), 3u);
  EXPECT_GE(walking.front().at, standing.front().at);
  for (std::size_t i = 1; i < walking.size(); ++i) EXPECT_LE(walking[i].host_x, walking[i - 1].host_x);
  EXPECT_LT(walking.back().host_x, kHostX - 100);
  for (const Sample& s : walking) {
    EXPECT_EQ(s.ball_x, kBallX);
    EXPECT_EQ(s.ball_y, kBallY);
  }
  // It picked the ball up where the walk ended: the pick-up follows the walk.
  const std::vector<Sample> picking = showing(kPickup);
  ASSERT_FALSE(picking.empty());
  EXPECT_GT(picking.front().at, walking.back().at);
  EXPECT_EQ(picking.front().host_x, walking.back().host_x);

  // It carried the ball right to the shelf, the ball at its hand at every step.
  const std::vector<Sample> carrying = showing(kCarryRight);
  ASSERT_GE(carrying.size(), 3u);
  EXPECT_GT(carrying.front().at, picking.back().at);
  for (std::size_t i = 1; i < carrying.size(); ++i) EXPECT_GE(carrying[i].host_x, carrying[i - 1].host_x);
  EXPECT_GT(carrying.back().host_x, kShelfX - kHostW - 40);
  int held = 0;
  for (const Sample& s : carrying) {
    if (s.ball_x != s.host_x + kHandX - kGripX || s.ball_y != s.host_y + kHandY - kGripY) continue;
    ++held;
  }
  EXPECT_GE(held, static_cast<int>(carrying.size()) - 1);  // the screen may lag the sprite by one step

  // It put the ball down after the carry; the shelf's drop set ran after that.
  const std::vector<Sample> dropping = showing(kDrop);
  ASSERT_FALSE(dropping.empty());
  EXPECT_GT(dropping.front().at, carrying.back().at);
  ASSERT_TRUE(set_at.count("landed=ball"));
  EXPECT_GE(set_at["landed=ball"], dropping.front().at);
  EXPECT_LE(set_at["landed=ball"], set_at["phase=done"]);

  // The ball rests on the shelf: its bottom on the shelf's top, within the shelf.
  const Sample& last = samples.back();
  EXPECT_EQ(last.ball_y + kBallSize - 1, kShelfY);
  EXPECT_GE(last.ball_x, kShelfX);
  EXPECT_LE(last.ball_x + kBallSize - 1, kShelfX + kShelfW);
  // The ball no longer follows the host once it is put down.
  for (const Sample& s : samples) {
    if (s.at <= dropping.back().at) continue;
    EXPECT_EQ(s.ball_x, last.ball_x) << s.at;
    EXPECT_EQ(s.ball_y, last.ball_y) << s.at;
  }
  // The host's definition follows its sprite.
  EXPECT_EQ(host_spot_x, last.host_x);
  EXPECT_EQ(host_spot_y, last.host_y);
}

// Put on the shelf and given another picture, the ball is taken down: the before animation plays at the
// take-down's place and ends in its frame, and the ball stands where it started with its first picture.
TEST_F(HostScript, TheShelfsTakeDownPutsTheBallBackWithItsPicture) {
  std::vector<std::uint8_t> corner_colours;  // what shows at the take-down's place, in order
  bool done_seen = false;
  std::uint8_t home_colour = 0, corner_after = 0;  // at the ball's first place and the take-down's, after it
  make_disc({verb("GET", "ball tooFar"), verb("PUTIT", "shelf1 FREE"),
             verb("UPDATEFIELD", "ball ASSET BALL2.BMP"), verb("STOREVAR", "phase changed"),
             verb("TAKEDOWN", "rb"), verb("STOREVAR", "phase done"), verb("EXITGAME")},
            {verb("STOREVAR", "phase ready")});
  EXPECT_EQ(run_program(16000,
                        [&] {
                          if (run.live_var("phase") == "done" && !done_seen) {
                            done_seen = true;
                            home_colour = run.pixel(kBallX + 20, kBallY + 20);
                            corner_after = run.pixel(kTakeDownX + 5, kTakeDownY + 5);
                          }
                          if (run.live_var("phase") != "changed") return;
                          const std::uint8_t shown = run.pixel(kTakeDownX + 5, kTakeDownY + 5);
                          if (corner_colours.empty() || corner_colours.back() != shown)
                            corner_colours.push_back(shown);
                        }),
            0);
  EXPECT_TRUE(run.boxes().empty());
  for (const auto& box : run.boxes()) ADD_FAILURE() << box.text;
  EXPECT_EQ(var("phase"), "done");
  // The talk stream, then the frame it led into.
  const auto talk = std::find(corner_colours.begin(), corner_colours.end(), kTalk);
  ASSERT_NE(talk, corner_colours.end());
  EXPECT_NE(std::find(talk, corner_colours.end(), kNewBall), corner_colours.end());
  // The ball is home with its first picture, and the frame has gone.
  ASSERT_TRUE(done_seen);
  EXPECT_EQ(home_colour, kBall);
  EXPECT_EQ(corner_after, kBack);
  EXPECT_EQ(samples.back().ball_x, kBallX);
  EXPECT_EQ(samples.back().ball_y, kBallY);
  EXPECT_EQ(ball_support, "floor");
}

TEST_F(HostScript, AGrabbedBallIsCarriedToTheShelfToo) {
  // GRAB takes the ball into the host's hands where the host stands; PUTIT then carries it to the shelf.
  make_disc(
      {verb("GRAB", "ball"), verb("PUTIT", "shelf1 FREE"), verb("STOREVAR", "phase done"), verb("EXITGAME")},
      {verb("STOREVAR", "phase ready")});
  EXPECT_EQ(run_program(12000), 0);
  EXPECT_TRUE(run.boxes().empty());
  EXPECT_EQ(var("phase"), "done");
  EXPECT_EQ(var("landed"), "ball");
  EXPECT_EQ(ball_support, "shelf1");
  // The carrying stand shows where the host stood (no walk to the ball), the ball at its hand, until the
  // carry begins.
  const auto holding = std::find_if(samples.begin(), samples.end(),
                                    [](const Sample& s) { return s.start_colour == kCarryStand; });
  ASSERT_NE(holding, samples.end());
  EXPECT_TRUE(showing(kWalkLeft).empty());
  EXPECT_EQ(holding->ball_x, kHostX + kHandX - kGripX);
  EXPECT_EQ(holding->ball_y, kHostY + kHandY - kGripY);
  const std::vector<Sample> carrying = showing(kCarryRight);
  ASSERT_FALSE(carrying.empty());
  EXPECT_GT(carrying.front().at, holding->at);
  EXPECT_EQ(samples.back().ball_y + kBallSize - 1, kShelfY);
}

TEST_F(HostScript, TheHostSpeaksWhileTheBallTakesANewBase) {
  std::vector<std::uint8_t> ball_colours;  // what shows at the ball's place, in order
  make_disc({verb("HOSTSPEECHCHANGEBASE", "TALK.WF ball BALL2.BMP"), verb("STOREVAR", "phase done"),
             verb("EXITGAME")},
            {verb("STOREVAR", "phase ready")});
  EXPECT_EQ(run_program(6000,
                        [&] {
                          const std::uint8_t shown = run.pixel(kBallX + 20, kBallY + 20);
                          if (ball_colours.empty() || ball_colours.back() != shown)
                            ball_colours.push_back(shown);
                        }),
            0);
  EXPECT_TRUE(run.boxes().empty());
  EXPECT_EQ(var("phase"), "done");
  const std::vector<Sample> talking = showing(kTalk);
  ASSERT_FALSE(talking.empty());
  EXPECT_GE(set_at["phase=done"], talking.back().at);
  // The old ball shows until the speech ends, then the new base stands in its place.
  ASSERT_FALSE(ball_colours.empty());
  EXPECT_EQ(ball_colours.back(), kNewBall);
  const auto old_seen = std::find(ball_colours.begin(), ball_colours.end(), kBall);
  EXPECT_NE(old_seen, ball_colours.end());
  EXPECT_LT(old_seen, std::find(ball_colours.begin(), ball_colours.end(), kNewBall));
  EXPECT_EQ(samples.back().host_colour, kStand);
}

// The child carries the ball with the mouse: a press picks it up, the moves drag it over the host (which
// sparkles while the ball's centre is over it) and on above the shelf, and a second press lets it go. It
// falls onto the shelf, whose drop set runs, then the current goal's object goal for the ball, unless the
// drop set answered 1.
struct MouseCarryCase {
  std::string name;
  std::vector<datakit::ScriptCommand> on_shelf;
  std::vector<std::string> drops;
};

void PrintTo(const MouseCarryCase& c, std::ostream* out) {
  *out << c.name;
}

class MouseCarry : public HostScript, public ::testing::WithParamInterface<MouseCarryCase> {};

TEST_P(MouseCarry, TheDropSetRunsBeforeTheObjectGoal) {
  on_shelf = GetParam().on_shelf;
  make_disc({}, {verb("STOREVAR", "phase ready"), verb("CHANGEGOAL", "g")}, 60);
  // Over the host the ball's centre is (kHostX + 19, 399); above the shelf the ball hangs 41 px over it.
  constexpr int kOverHostX = kHostX, kOverHostY = 380, kAboveShelfX = 480, kAboveShelfY = 180;
  after_start = [this] {
    run.schedule(1500, plat::EventType::MouseMove, {kBallX + 10, kBallY + 10});
    run.schedule(1600, plat::EventType::MouseDown, {kBallX + 10, kBallY + 10}, plat::MouseButton::Left);
    run.schedule(1800, plat::EventType::MouseMove, {200, 390});
    run.schedule(2000, plat::EventType::MouseMove, {kOverHostX, kOverHostY});
    run.schedule(2800, plat::EventType::MouseMove, {kAboveShelfX, kAboveShelfY});
    run.schedule(3400, plat::EventType::MouseDown, {kAboveShelfX, kAboveShelfY}, plat::MouseButton::Left);
  };
  std::vector<std::uint32_t> host_sparkling;  // the steps at which the host's hit rectangles sparkle
  std::vector<std::string> drops;
  bool carried = false;
  EXPECT_EQ(run_program(6000,
                        [&] {
                          Media* media = run.program().media.get();
                          scene* s = current_scene();
                          if (s == nullptr || !s->host_definition) return;
                          if (run.program().engine.script.carry.carrying) carried = true;
                          if (media->sparkle.sparkles_active() &&
                              media->sparkle_target == &s->host_definition->current_spot)
                            host_sparkling.push_back(samples.back().at);
                          if (const variable_list* l = run.program().engine.globals->lists.find("drops")) {
                            drops.clear();
                            for (const pebbrin::var& item : l->items()) drops.push_back(item.value);
                          }
                        }),
            0);
  EXPECT_TRUE(run.boxes().empty());
  for (const auto& box : run.boxes()) ADD_FAILURE() << box.text;
  EXPECT_TRUE(carried);
  // The host sparkled only while the ball was over it: after the move onto it, before the move away.
  ASSERT_FALSE(host_sparkling.empty());
  EXPECT_GE(host_sparkling.front(), 2000u);
  EXPECT_LT(host_sparkling.back(), 2800u + 130u);
  // The ball followed the mouse over the host, then fell onto the shelf where it was let go.
  const auto over_host = std::find_if(samples.begin(), samples.end(), [](const Sample& s) {
    return s.ball_x == kOverHostX && s.ball_y == kOverHostY;
  });
  EXPECT_NE(over_host, samples.end());
  const Sample& last = samples.back();
  EXPECT_EQ(last.ball_x, kAboveShelfX);
  EXPECT_EQ(last.ball_y + kBallSize - 1, kShelfY);
  EXPECT_EQ(ball_support, "shelf1");
  EXPECT_EQ(drops, GetParam().drops);
}

INSTANTIATE_TEST_SUITE_P(
    DropSets, MouseCarry,
    ::testing::Values(MouseCarryCase{"then_the_object_goal",
                                     {verb("ADDLISTITEM", "drops shelf:<G_lastObj>")},
                                     {"shelf:ball", "goal"}},
                      MouseCarryCase{"answering_1_keeps_the_object_goal_back",
                                     {verb("ADDLISTITEM", "drops shelf:<G_lastObj>"), verb("RETURNTOUSER")},
                                     {"shelf:ball"}}),
    [](const ::testing::TestParamInfo<MouseCarryCase>& info) { return info.param.name; });

// A host verb's play: the stream plays on the host actor (its colour shows where the host stands) and the
// host's definition afterwards stands where its sprite does.
struct HostPlayCase {
  std::string name;
  std::vector<datakit::ScriptCommand> commands;
  std::uint8_t colour;      // the picture that must show on the host
  int moved_by;             // where the host stands afterwards, from where it stood
  std::uint8_t end_colour;  // what the host shows afterwards: its stand, or the relocated play's last picture
};

void PrintTo(const HostPlayCase& c, std::ostream* out) {
  *out << c.name;
}

class HostPlays : public HostScript, public ::testing::WithParamInterface<HostPlayCase> {};

TEST_P(HostPlays, ThePlayShowsOnTheHost) {
  std::vector<datakit::ScriptCommand> commands = GetParam().commands;
  commands.push_back(verb("STOREVAR", "phase done"));
  commands.push_back(verb("EXITGAME"));
  make_disc(commands, {verb("STOREVAR", "phase ready")});
  EXPECT_EQ(run_program(6000), 0);
  EXPECT_TRUE(run.boxes().empty());
  EXPECT_EQ(var("phase"), "done");
  const std::vector<Sample> shown = showing(GetParam().colour);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front().host_x, kHostX);
  ASSERT_TRUE(set_at.count("phase=done"));
  EXPECT_GE(set_at["phase=done"], shown.back().at);  // the verb waited for its play
  const Sample& last = samples.back();
  EXPECT_EQ(last.host_colour, GetParam().end_colour);
  EXPECT_EQ(last.host_x, kHostX + GetParam().moved_by);
  EXPECT_EQ(host_spot_x, last.host_x);
}

INSTANTIATE_TEST_SUITE_P(
    Verbs, HostPlays,
    ::testing::Values(
        HostPlayCase{"hostplay", {verb("HOSTPLAY", "TALK.WF")}, kTalk, 0, kStand},
        HostPlayCase{"hostplay_relocate", {verb("HOSTPLAYRELOCATE", "TALK.WF")}, kTalk, 20, kTalk},
        HostPlayCase{"nonint_hostplay", {verb("NONINT_HOSTPLAY", "TALK.WF")}, kTalk, 0, kStand},
        HostPlayCase{"hostspeech", {verb("HOSTSPEECH", "TALK.WF")}, kTalk, 0, kStand},
        HostPlayCase{"hostspeech_relocate", {verb("HOSTSPEECH", "TALK.WF DO_RELOCATE")}, kTalk, 20, kTalk},
        HostPlayCase{"dorli", {verb("SETRLI", "TALK.WF PTRIGHT.WF"), verb("DORLI")}, kTalk, 0, kStand},
        HostPlayCase{"pointto", {verb("POINTTO", "ball")}, kPointLeft, 0, kStand}),
    [](const ::testing::TestParamInfo<HostPlayCase>& info) { return info.param.name; });

}  // namespace
}  // namespace pebbrin::testing
