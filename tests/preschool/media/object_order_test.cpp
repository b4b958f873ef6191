// The object verbs through the program's real media side, headless: two overlapping objects on the floor
// change their drawing order by MOVETOFRONT, MOVETOBACK and CHANGEPRIORITY, and a toy slides off its shelf
// and falls to the floor. Between the verbs a short stream lets virtual time pass, while which object shows
// where they overlap, and where the toy stands, are watched on the screen.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "datakit/preschool/container_writer.h"
#include "datakit/preschool/preschool_bmp.h"
#include "datakit/preschool/script_verbs.h"
#include "datakit/preschool/stream_file.h"
#include "datakit/preschool_script_writer.h"
#include "datakit/preschool_text_files.h"
#include "preschool/core/variables.h"
#include "preschool/runtime/media.h"
#include "tests/preschool/program/program_fixture.h"

namespace pebbrin::testing {
namespace {

constexpr std::uint8_t kBack = 7, kRed = 70, kBlue = 71, kToy = 72, kTick = 31;
// red stands at 300..339 and blue at 320..359 on the floor at y 240: they overlap at 320..339.
constexpr int kOverlapX = 330, kOverlapY = 220;
// The toy stands on the shelf (200..400 at y 150) at x 220; sliding left moves it off the shelf's left end.
constexpr int kToyX = 230, kToyY = 130;

datakit::ScriptCommand verb(std::string_view name, std::string block = " ") {
  return datakit::ScriptCommand{datakit::verb_code(name), {std::move(block)}};
}

std::vector<std::uint8_t> solid(int width, int height, std::uint8_t index) {
  return datakit::preschool::write_picture(datakit::preschool::filled_picture(width, height, index));
}

datakit::ScriptObject block(const std::string& name, std::int16_t x, std::int16_t y) {
  datakit::ScriptObject o;
  o.name = name;
  o.asset = name + ".BMP";
  o.position = {x, y, 0};
  o.hotspot = {{{x, y, static_cast<std::int16_t>(x + 39), static_cast<std::int16_t>(y + 39)}}, x, y};
  o.flags = datakit::kScriptEnabled | datakit::kScriptVisible;
  return o;
}

class ObjectOrder : public ::testing::Test {
 protected:
  // The intro set runs the verbs, each followed by a step number and a short stream.
  void make_disc(const std::vector<std::string>& steps) {
    std::vector<datakit::ScriptCommand> begin;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      const std::size_t blank = steps[i].find(' ');
      begin.push_back(verb(steps[i].substr(0, blank), steps[i].substr(blank + 1)));
      begin.push_back(verb("STOREVAR", "step " + std::to_string(i + 1)));
      begin.push_back(verb("PLAY", "TICK.WF ORIGIN"));
    }
    datakit::PreschoolScriptWriter w;
    datakit::ScriptEnvironment env;
    env.name = "env";
    env.delay_seconds = 60;
    env.backgrounds = {"PNB___10.BMP"};
    env.swap = 1;
    env.mouse_position = {620, 460, 0};
    w.add(env);
    w.add(datakit::ScriptFloor{"floor", 240, {}, {}});
    datakit::ScriptShelf shelf;
    shelf.name = "shelf1";
    shelf.position = {200, 150, 0};
    shelf.width = 200;
    w.add(shelf);
    w.add(block("TOY", 220, 110));
    w.add(block("RED", 300, 200));
    w.add(block("BLUE", 320, 200));
    w.add_intro("intro", {"begin"});
    w.add(datakit::ScriptSet{"begin", begin});
    const std::vector<std::uint8_t> script = w.bytes();
    const std::filesystem::path dir = run.dir.path();
    std::ofstream(dir / "IX.INP", std::ios::binary)
        .write(reinterpret_cast<const char*>(script.data()), static_cast<std::streamsize>(script.size()));
    datakit::write_zep_drv(dir, "data\\");
    datakit::preschool::WfWriter tick;
    tick.picture("BMPN", 0, 0, 600, 10, solid(8, 8, kTick));
    tick.picture("BMPN", 0, 150, 600, 10, solid(8, 8, kTick + 1));
    const std::vector<datakit::preschool::ContainerAsset> assets = {
        {"PNB___10.BMP", solid(640, 480, kBack)},
        {"RED.BMP", solid(40, 40, kRed)},
        {"BLUE.BMP", solid(40, 40, kBlue)},
        {"TOY.BMP", solid(40, 40, kToy)},
        {"TICK.WF", tick.bytes()},
    };
    std::string error;
    ASSERT_TRUE(datakit::preschool::write_container_directory(dir / "data", assets, true, error)) << error;
  }


  // Runs the program; for every step, the last colours seen at the overlap and at the probe points while
  // the stream after it plays.
  void run_program() {
    run.script_scene = true;
    run.start();
    run.alt_f4(4000);
    run.platform().virtual_clock().add_listener([this](std::uint32_t) {
      Media* media = run.program().media.get();
      if (media == nullptr) return;
      // Only while the stream after a verb plays: the verb has done its work, the next has not begun.
      bool ticking = false;
      for (const auto& [id, stream] : media->handlist) ticking |= stream->state() == kStreamPlaying;
      if (!ticking) return;
      const std::string step = run.live_var("step");

      overlap[step] = run.pixel(kOverlapX, kOverlapY);
      toy_on_shelf[step] = run.pixel(kToyX, kToyY);
      for (int x = 0; x < 640; x += 2) {
        if (run.pixel(x, 220) == kToy) {
          toy_floor_left[step] = x;
          break;
        }
      }
    });
    EXPECT_EQ(run.run({"-W", "-E", "-B"}), 0);
    EXPECT_TRUE(run.boxes().empty());
  }

  ProgramRun run;
  std::map<std::string, std::uint8_t> overlap, toy_on_shelf;
  std::map<std::string, int> toy_floor_left;
};

TEST_F(ObjectOrder, TheVerbsChangeWhichObjectIsDrawnInFront) {
  make_disc({"MOVETOFRONT RED", "MOVETOBACK RED", "CHANGEPRIORITY RED INFRONT_OF BLUE",
             "CHANGEPRIORITY RED BEHIND_OF BLUE", "MOVETOFRONT RED"});
  run_program();
  EXPECT_EQ(overlap["1"], kRed);
  // Behind all: also behind blue, which was the back-most sprite (taking its priority would push blue one
  // step further back, behind red).
  EXPECT_EQ(overlap["2"], kBlue);
  EXPECT_EQ(overlap["3"], kRed);
  EXPECT_EQ(overlap["4"], kBlue);
  EXPECT_EQ(overlap["5"], kRed);
}

TEST_F(ObjectOrder, SlideOffShelfMovesTheToyOffItsShelf) {
  make_disc({"MOVETOFRONT RED", "SLIDEOFFSHELF shelf1"});
  run_program();
  EXPECT_EQ(toy_on_shelf["1"], kToy);
  EXPECT_NE(toy_on_shelf["2"], kToy);
  // Slid left until its right edge met the shelf's left end (x 200), it fell to the floor.
  ASSERT_TRUE(toy_floor_left.count("2"));
  EXPECT_GE(toy_floor_left["2"], 158);
  EXPECT_LE(toy_floor_left["2"], 162);
}

}  // namespace
}  // namespace pebbrin::testing
