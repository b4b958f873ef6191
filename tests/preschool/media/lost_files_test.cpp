// Play requests and their probes on a disc that lacks files. A probe that has an answer for "not there"
// (a combo's bases, a base or priority change, a sprite's first-frame sound) and a request that finds
// another form of what it asked for play on without a box. A request that finds nothing at all, after every
// fallback, ends the program with the disc message naming the group's container on a disc made of
// containers; on a disc of loose files a file that is not there is one the disc never had, skipped or told
// in the request's own box as when a container does not list it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "datakit/preschool/stream_file.h"
#include "datakit/preschool/wave_file.h"
#include "preschool/core/program_exit.h"
#include "preschool/runtime/display/backgrounds.h"
#include "preschool/runtime/engine/animate_step.h"
#include "preschool/runtime/engine/animation_starts.h"
#include "preschool/runtime/engine/host_requests.h"
#include "preschool/runtime/engine/play_requests.h"
#include "preschool/runtime/engine/priority_changes.h"
#include "preschool/runtime/engine/wait_loop.h"
#include "tests/preschool/display/media_fixture.h"

namespace pebbrin::testing {
namespace {

constexpr std::int16_t kBaseHandle = 5;

enum class Disc {
  // Every group in its container, except the BA group: its container is gone and some of its files lie
  // loose (BAHOP.WAV, BAPIC.BMP).
  ContainersWithoutBa,
  // No container at all: every file loose.
  AllLoose,
};

struct Files {
  std::vector<datakit::preschool::ContainerAsset> grouped;  // in containers, or loose on the loose disc
  std::vector<datakit::preschool::ContainerAsset> loose;    // always loose
};

Files disc_files() {
  datakit::preschool::WfWriter jump;
  jump.sound(0, datakit::preschool::square_wave(2205, 40, 20));
  jump.picture("BMPN", 0, 0, 100, 100, solid_bmp(20, 20, 21));
  return {{
              {"PNB___10.BMP",
               datakit::preschool::write_picture(datakit::preschool::filled_picture(640, 480, 7))},
              {"KBASE.BMP", solid_bmp(40, 40, 60)},
              {"KJUMP.WF", jump.bytes()},
          },
          {
              {"BAHOP.WAV", datakit::preschool::write_wave(std::vector<std::uint8_t>(2205, 150))},
              {"BAPIC.BMP", solid_bmp(20, 20, 70)},
          }};
}

struct LostDisc {
  MediaHarness h;
  Media* media = nullptr;

  explicit LostDisc(Disc disc) {
    const Files files = disc_files();
    if (disc == Disc::AllLoose) {
      for (const auto& asset : files.grouped) h.write_loose(asset.name, asset.bytes);
    } else {
      h.write_assets(files.grouped);
    }
    for (const auto& asset : files.loose) h.write_loose(asset.name, asset.bytes);
    media = &h.start();
    load_background(*media);
    show_first_background(*media);
    EXPECT_EQ(h.engine->platform.wave_out().open({22050, 8, 1}), plat::WaveResult::Ok);
    h.engine->window.click_guard = false;
    sprite* base = create_anim_sprite(*media, "KBASE.BMP", 300, 200, -1, 0);
    base->name.handle = kBaseHandle;
    animate_tick(*media);
  }
  std::size_t bytes_played() { return h.headless->headless_wave_out().played().size(); }
  std::string boxes() {
    std::string texts;
    for (const std::string& text : h.box_texts()) texts += text + "\n";
    return texts;
  }
};

TEST(LostFiles, AProbeOrAFallbackPlaysOnAndWhatIsFoundNowhereNamesWhatTheDiscLacks) {
  struct Case {
    const char* what;
    Disc disc;
    std::function<void(Media&)> request;
    const char* told;  // the file the disc message names, inside the data folder; null: no disc message
    bool sounds = false;
    // Without a disc message: the request's own boxes ("{data}" for the data folder), and whether it ends
    // the program as the title does for that request.
    std::vector<std::string> boxes = {};
    bool ends = false;
  };
  combo_request lost_base;
  lost_base.item = "KJUMP.WF";
  lost_base.before = "BAGONE.BMP";
  combo_request hop;
  hop.item = "BAHOP.WF";
  const std::vector<Case> cases = {
      // What falls back to a form of it that is there.
      {"a play falls back to the loose wave", Disc::ContainersWithoutBa,
       [](Media& m) { play_anim(m, "BAHOP.WF", kBaseHandle, -1, -1, kOnTopAllButHost, false); }, nullptr,
       true},
      {"a host play falls back to the loose wave", Disc::ContainersWithoutBa,
       [](Media& m) { host_play(m, "BAHOP.WF", kPlayHostBase, 0, false); }, nullptr, true},
      {"a combo falls back to the loose wave", Disc::ContainersWithoutBa,
       [hop](Media& m) { play_combo(m, hop); }, nullptr, true},
      {"a play falls back to the loose wave (all loose)", Disc::AllLoose,
       [](Media& m) { play_anim(m, "BAHOP.WF", kBaseHandle, -1, -1, kOnTopAllButHost, false); }, nullptr,
       true},
      // Probes that have an answer for "not there".
      {"a combo's before base", Disc::ContainersWithoutBa,
       [lost_base](Media& m) { play_combo(m, lost_base); }, nullptr, true},
      {"a combo's before base (all loose)", Disc::AllLoose,
       [lost_base](Media& m) { play_combo(m, lost_base); }, nullptr, true},
      {"a base change's new base", Disc::ContainersWithoutBa,
       [](Media& m) {
         play_anim_change_base(m, "KJUMP.WF", kBaseHandle, "BAGONE.BMP", 9, -1, -1, kOnTopAllButHost, false);
       },
       nullptr},
      {"a priority change", Disc::ContainersWithoutBa,
       [](Media& m) { change_priority(m, "BAGONE.BMP", kBaseHandle, "", -1, kToFront); }, nullptr},
      {"a priority change's reference (all loose)", Disc::AllLoose,
       [](Media& m) { change_priority(m, "KBASE.BMP", kBaseHandle, "BAGONE.BMP", -1, kInFrontOf); }, nullptr},
      {"a first frame's sound", Disc::ContainersWithoutBa,
       [](Media& m) {
         sprite* s = create_anim_sprite(m, "BAPIC.BMP", 10, 10, -1, 0);
         s->play_flags |= kPlaySound;
         animate_tick(m);
         wait_til_done(m);
       },
       nullptr},
      // What is found nowhere.
      {"a play", Disc::ContainersWithoutBa,
       [](Media& m) { play_anim(m, "BAGONE.WF", kBaseHandle, -1, -1, kOnTopAllButHost, false); }, "BA.CON"},
      {"a host play", Disc::AllLoose, [](Media& m) { host_play(m, "BAGONE.WF", kPlayHostBase, 0, false); },
       nullptr},
      {"a sound", Disc::ContainersWithoutBa, [](Media& m) { play_sound(m, "BAGONE.WAV", false); }, "BA.CON"},
      {"a sound (all loose)", Disc::AllLoose, [](Media& m) { play_sound(m, "CHIME.WAV", false); }, nullptr},
      {"a stream started without a frame list",
       Disc::AllLoose,
       [](Media& m) { start_anim_stream(m, "BAGONE.WF", -1, false, nullptr, 0, -1); },
       nullptr,
       false,
       {"no stream(.wf):BAGONE.WF: it is missing from {data}"}},
      {"a speech (all loose)",
       Disc::AllLoose,
       [](Media& m) { start_speech(m, "BAGONE.LIP", -1, false, nullptr); },
       nullptr,
       false,
       {"no stream(.wf):BAGO.STR", "BAGO.STR does NOT exist"}},
      {"a speech", Disc::ContainersWithoutBa,
       [](Media& m) { start_speech(m, "BAGONE.LIP", -1, false, nullptr); }, "BA.CON"},
      {"a still's picture (all loose)",
       Disc::AllLoose,
       [](Media& m) {
         create_anim_sprite(m, "BAGONE.BMP", 10, 10, -1, 0);
         animate_tick(m);
       },
       nullptr,
       false,
       {"Cant load BAGONE.BMP: it is missing from {data}"}},
      {"an object for the host to get", Disc::ContainersWithoutBa,
       [](Media& m) { host_get(m, host_item{"BAGONE.BMP"}, false); }, "BA.CON"},
      {"an object for the host to get (all loose)", Disc::AllLoose,
       [](Media& m) { host_get(m, host_item{"BAGONE.BMP"}, false); }, nullptr},
      {"a still's picture", Disc::ContainersWithoutBa,
       [](Media& m) {
         create_anim_sprite(m, "BAGONE.BMP", 10, 10, -1, 0);
         animate_tick(m);
       },
       "BA.CON"},
      {"a background", Disc::ContainersWithoutBa, [](Media& m) { load_background(m, "BAGONE.BMP", true); },
       "BA.CON"},
      {"a background (all loose)",
       Disc::AllLoose,
       [](Media& m) { load_background(m, "PNGONE.BMP", true); },
       nullptr,
       false,
       {"Could not load background PNGONE.BMP: it is missing from {data}"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LostDisc run(c.disc);
    ASSERT_TRUE(run.h.box_texts().empty());
    const std::size_t played_before = run.bytes_played();
    if (c.told == nullptr) {
      if (c.ends) {
        EXPECT_THROW(c.request(*run.media), ProgramExit);
      } else {
        EXPECT_NO_THROW(c.request(*run.media));
      }
      std::vector<std::string> boxes = c.boxes;
      for (std::string& text : boxes)
        if (const auto at = text.find("{data}"); at != std::string::npos)
          text.replace(at, 6, run.h.data().string());
      EXPECT_EQ(run.h.box_texts(), boxes) << run.boxes();
      if (c.sounds) EXPECT_GT(run.bytes_played(), played_before);
      continue;
    }
    EXPECT_THROW(c.request(*run.media), ProgramExit);
    const std::vector<std::string> boxes = run.h.box_texts();
    ASSERT_EQ(boxes.size(), 1u) << run.boxes();
    EXPECT_NE(boxes[0].find("A serious CD problem has been detected."), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find((run.h.data() / c.told).string() + " is missing"), std::string::npos) << boxes[0];
    if (c.disc == Disc::AllLoose) EXPECT_EQ(boxes[0].find(".CON"), std::string::npos) << boxes[0];
  }
}

}  // namespace
}  // namespace pebbrin::testing
