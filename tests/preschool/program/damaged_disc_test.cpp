// The demo disc with one of its files damaged or missing: the program tells which file and what is wrong with
// it, and a close request still ends it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "datakit/preschool/container_writer.h"
#include "datakit/preschool/preschool_bmp.h"
#include "datakit/preschool/stream_file.h"
#include "datakit/preschool/wave_file.h"
#include "demo/pebbrin/pebbrin_demo_disc.h"
#include "disc_copies.h"
#include "platform/files/files.h"
#include "preschool/core/variables.h"
#include "preschool/runtime/assets/container_table.h"
#include "program_fixture.h"

namespace pebbrin::testing {
namespace {

// BadDefinitionType: the byte at offset 0x1E (the first definition's type, in a compiled script) set to 0x7F.
// RunLengthCodes: a picture file's pixels made run-length codes of random bytes, its headers kept.
enum class Damage { CutInHalf, RandomBytes, Missing, BadDefinitionType, RunLengthCodes };

const char* damage_name(Damage damage) {
  switch (damage) {
    case Damage::CutInHalf:
      return "cut in half";
    case Damage::RandomBytes:
      return "random bytes";
    case Damage::Missing:
      return "missing";
    case Damage::BadDefinitionType:
      return "bad definition type";
    case Damage::RunLengthCodes:
      return "random run-length codes";
  }
  return "?";
}

// The picture file's header made to say run-length, and its pixels random bytes, as many as there were.
void scramble_run_length_codes(std::vector<std::uint8_t>& bmp) {
  ASSERT_GE(bmp.size(), 14u + 40u);
  bmp.at(14 + 16) = 1;  // RLE8
  const std::size_t pixels = bmp[10] | bmp[11] << 8 | bmp[12] << 16 | bmp[13] << 24;
  ASSERT_LT(pixels, bmp.size());
  std::mt19937 random(7);
  for (std::size_t i = pixels; i < bmp.size(); ++i) bmp[i] = static_cast<std::uint8_t>(random() & 0xFF);
}

void damage_file(const std::filesystem::path& file, Damage damage) {
  switch (damage) {
    case Damage::CutInHalf:
      std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
      break;
    case Damage::RandomBytes: {
      const auto size = std::filesystem::file_size(file);
      std::mt19937 random(7);
      std::ofstream out(file, std::ios::binary | std::ios::trunc);
      for (std::uintmax_t i = 0; i < size; ++i) out.put(static_cast<char>(random() & 0xFF));
      break;
    }
    case Damage::Missing:
      std::filesystem::remove(file);
      break;
    case Damage::BadDefinitionType: {
      std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
      out.seekp(0x1E);
      out.put(0x7F);
      break;
    }
    case Damage::RunLengthCodes: {
      std::optional<std::vector<std::uint8_t>> bytes = plat::read_file(file.string());
      ASSERT_TRUE(bytes.has_value()) << file;
      scramble_run_length_codes(*bytes);
      ASSERT_EQ(plat::write_file(file.string(), *bytes), plat::FileError::None);
      break;
    }
  }
}

bool some_box_names(const std::vector<Box>& boxes, const std::string& text) {
  for (const Box& box : boxes)
    if (box.text.find(text) != std::string::npos) return true;
  return false;
}

std::string all_texts(const std::vector<Box>& boxes) {
  std::string texts;
  for (const Box& box : boxes) texts += "[" + box.caption + "] " + box.text + "\n";
  return texts;
}

// The ball's picture damaged (its run-length codes too) or missing: the program says so, naming the picture,
// once; the scene starts all the same (its intro set runs) and Alt+F4 ends the program when it comes.
TEST(DamagedDisc, ABadBallPictureIsToldAndTheSceneGoesOn) {
  for (Damage damage : {Damage::CutInHalf, Damage::RandomBytes, Damage::Missing, Damage::RunLengthCodes}) {
    SCOPED_TRACE(damage_name(damage));
    ProgramRun run;
    run.script_scene = true;
    std::string error;
    ASSERT_TRUE(run.start_on_demo(error)) << error;
    ASSERT_NO_FATAL_FAILURE(
        damage_file(run.dir.path() / "demo" / "disc" / "data" / "B" / "A" / "BALL.BMP", damage));
    constexpr std::uint32_t kClose = 4000;
    run.alt_f4(kClose);
    std::uint32_t ended_at = 0;
    std::string phase;
    run.program().on_phase = [&](Program& program, std::int32_t state) {
      if (state != 4) return;
      ended_at = program.engine.platform.clock().now_ms();
      const std::string* value = program.engine.globals->variables.get_value("phase");
      phase = value != nullptr ? *value : "-";
    };
    EXPECT_EQ(run.run({"-W", "-E", "-B"}), 0);
    EXPECT_GE(ended_at, kClose);
    EXPECT_LT(ended_at, kClose + 500);
    EXPECT_EQ(phase, "ready") << "the scene's intro ran";
    const std::vector<Box> boxes = run.boxes();
    EXPECT_EQ(boxes.size(), 1u) << all_texts(boxes);
    EXPECT_TRUE(some_box_names(boxes, "Cant load BALL.BMP")) << all_texts(boxes);
    EXPECT_TRUE(some_box_names(boxes, damage == Damage::Missing ? "missing" : "damaged")) << all_texts(boxes);
  }
}

// The carry table missing, or without the host's moves: the program says which file and what it lacks
// before its window opens, and plays on (the host is not seen) until it is closed.
TEST(DamagedDisc, ABadCarryTableIsToldByItsName) {
  for (Damage damage : {Damage::CutInHalf, Damage::RandomBytes, Damage::Missing}) {
    SCOPED_TRACE(damage_name(damage));
    ProgramRun run;
    run.script_scene = true;
    std::string error;
    ASSERT_TRUE(run.start_on_demo(error)) << error;
    const std::filesystem::path file = run.dir.path() / "demo" / "disc" / "cary.txt";
    damage_file(file, damage);
    run.alt_f4(3000);
    EXPECT_EQ(run.run({"-W", "-E", "-B"}), 0);
    const std::vector<Box> boxes = run.boxes();
    EXPECT_EQ(boxes.size(), 1u) << all_texts(boxes);
    EXPECT_TRUE(some_box_names(boxes, "Error reading the carry table from " + file.string()))
        << all_texts(boxes);
    EXPECT_TRUE(
        some_box_names(boxes, damage == Damage::Missing ? "the file is missing" : "cary.txt doesn't have "))
        << all_texts(boxes);
    // Cut in half, it keeps the host's stand (its first line): he is seen, and stops where a move is lacking.
    EXPECT_EQ(some_box_names(boxes, "The game goes on without its host."), damage != Damage::CutInHalf)
        << all_texts(boxes);
  }
}

// A file of the disc damaged or missing: the title's own words stand, and the box also names the file and
// what is wrong with it (the person at the window sees no other output).
TEST(DamagedDisc, EachBoxNamesTheFileAndWhatIsWrong) {
  struct Case {
    const char* file;  // inside the disc folder
    Damage damage;
    std::vector<std::string> arguments;
    int exit_code;
    std::vector<std::string> told;  // all in one box
    std::uint32_t close_at = 3000;  // the host's walks and carries come with its fetch, after 20 seconds
  };
  const std::string cd = "A serious CD problem has been detected.";
  const std::string background = "Could not load background PNB___10.BMP";
  const std::string sparkles = "Invalid run directory; can't get sparkles";
  const std::vector<Case> cases = {
      {"IX.INP", Damage::Missing, {}, 1, {cd, "IX.INP", "is missing"}},
      {"IX.INP", Damage::Missing, {"-Inowhere.ini"}, 1, {cd, "NOWHERE.INP", "is missing"}},
      {"data/BA.CON", Damage::CutInHalf, {}, 1, {cd, "BA.CON", "is damaged"}},
      {"data/HC.CON", Damage::RandomBytes, {}, 1, {cd, "HC.CON", "is damaged"}, 40000},
      {"data/HW.CON", Damage::CutInHalf, {}, 1, {cd, "HW.CON", "is damaged"}, 40000},
      {"data/PN.CON", Damage::RandomBytes, {}, 1, {cd, "PN.CON", "is damaged"}},
      {"IX.INP",
       Damage::BadDefinitionType,
       {},
       1,
       {"Bad Definition type located, while loading .INP file", "/IX.INP: definition 1 of ", "at byte 30 ",
        "the type 127"}},
      {"zep.drv", Damage::Missing, {}, 1, {background, "zep.drv", "is missing"}},
      {"zep.drv", Damage::CutInHalf, {}, 1, {background, "zep.drv", "no folder of containers"}},
      {"zep.drv", Damage::RandomBytes, {}, 1, {background, "zep.drv", "no folder of containers"}},
      {"Sparkle.03", Damage::Missing, {}, 0, {sparkles, "Sparkle.03", "is missing"}},
      {"Sparkle.03", Damage::CutInHalf, {}, 0, {sparkles, "Sparkle.03", "is damaged"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + damage_name(c.damage) +
                 (c.arguments.empty() ? "" : " " + c.arguments[0]));
    ProgramRun run;
    run.script_scene = true;
    std::string error;
    ASSERT_TRUE(run.start_on_demo(error)) << error;
    const std::filesystem::path disc = run.dir.path() / "demo" / "disc";
    if (c.arguments.empty()) damage_file(disc / c.file, c.damage);
    run.alt_f4(c.close_at);
    std::vector<std::string> arguments = {"-W", "-E", "-B"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    EXPECT_EQ(run.run(arguments), c.exit_code);
    const std::vector<Box> boxes = run.boxes();
    bool found = false;
    for (const Box& box : boxes) {
      bool all = true;
      for (const std::string& text : c.told) all = all && box.text.find(text) != std::string::npos;
      found = found || all;
    }
    EXPECT_TRUE(found) << all_texts(boxes);
  }
}

// Each container of the disc missing in turn: the disc message names it as missing, before any box about a
// picture or stream that lives in it, and the program ends as that message says.
TEST(DamagedDisc, EachMissingContainerIsNamed) {
  std::vector<std::string> containers;
  {
    ProgramRun demo;
    std::string error;
    ASSERT_TRUE(demo.start_on_demo(error)) << error;
    for (const auto& entry : std::filesystem::directory_iterator(demo.dir.path() / "demo" / "disc" / "data"))
      if (entry.path().extension() == ".CON") containers.push_back(entry.path().filename().string());
  }
  std::sort(containers.begin(), containers.end());
  ASSERT_FALSE(containers.empty());
  for (const std::string& container : containers) {
    SCOPED_TRACE(container);
    ProgramRun run;
    run.script_scene = true;
    std::string error;
    ASSERT_TRUE(run.start_on_demo(error)) << error;
    const std::filesystem::path file = run.dir.path() / "demo" / "disc" / "data" / container;
    std::filesystem::remove(file);
    run.alt_f4(40000);  // after the host's fetch, which uses every container of the demo
    EXPECT_EQ(run.run({"-W", "-E", "-B"}), 1);
    const std::vector<Box> boxes = run.boxes();
    EXPECT_EQ(boxes.size(), 1u) << all_texts(boxes);
    if (boxes.empty()) continue;
    EXPECT_NE(boxes[0].text.find("A serious CD problem has been detected."), std::string::npos)
        << all_texts(boxes);
    EXPECT_NE(boxes[0].text.find(file.string() + " is missing"), std::string::npos) << all_texts(boxes);
  }
}

// The demo's ball group without its container, its bounce kept loose and its hop kept loose only as a wave:
// the ambient bounce and the idle set's hop (which falls back to the wave) play, and the scene goes on to
// the host's fetch, for a minute without a box.
TEST(DamagedDisc, AGroupWithoutItsContainerPlaysFromItsLooseFiles) {
  ProgramRun run;
  run.script_scene = true;
  std::string error;
  ASSERT_TRUE(run.start_on_demo(error)) << error;
  const std::filesystem::path data = run.dir.path() / "demo" / "disc" / "data";
  std::filesystem::remove(data / "BA.CON");
  ASSERT_FALSE(
      datakit::preschool::write_loose_asset(data, "BALLBNC.WF", demo::pebbrin_demo_bounce()).empty());
  ASSERT_FALSE(
      datakit::preschool::write_loose_asset(data, "BALLHOP.WAV", demo::pebbrin_demo_chime()).empty());
  run.alt_f4(60000);
  std::string phase;
  run.program().on_phase = [&](Program& program, std::int32_t state) {
    if (state != 4) return;
    const std::string* value = program.engine.globals->variables.get_value("phase");
    phase = value != nullptr ? *value : "-";
  };
  EXPECT_EQ(run.run({"-W", "-E", "-B"}), 0);
  EXPECT_TRUE(run.boxes().empty()) << all_texts(run.boxes());
  EXPECT_EQ(phase, "done") << "the idle set's hop was played and the host fetched the ball";
}

// Replaces every `from` in the file with `to`, which is as long, so that a compiled script keeps its layout.
void replace_in_file(const std::filesystem::path& file, const std::string& from, const std::string& to) {
  ASSERT_EQ(from.size(), to.size());
  const std::optional<std::vector<std::uint8_t>> bytes = plat::read_file(file.string());
  ASSERT_TRUE(bytes.has_value()) << file;
  std::string text(bytes->begin(), bytes->end());
  std::size_t replaced = 0;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
    ++replaced;
  }
  ASSERT_GT(replaced, 0u) << file;
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// The demo packed in its containers, with every asset loose and no container, or with one group unpacked
// loose: with a file it never had or one taken away, it plays on where the packed demo plays on, each
// request telling what it lacks in its own box; the disc message names a container that is not there, or,
// on a disc without containers, the data folder when that went away during play.
TEST(DamagedDisc, WhatADiscLacksIsToldAlikePackedOrLoose) {
  enum class Packing { Packed, Loose, BallGroupLoose };
  struct Case {
    const char* what;
    Packing packing;
    std::function<void(ProgramRun&, const std::filesystem::path& disc)> change;
    int exit_code;
    // Texts all in one box ("{data}" stands for the data folder); empty: no box, and play reaches the fetch.
    std::vector<std::string> told;
  };
  const std::string cd = "A serious CD problem has been detected.";
  const auto removed = [](const char* file) {
    return [file](ProgramRun&, const std::filesystem::path& disc) {
      ASSERT_TRUE(std::filesystem::remove(disc / "data" / file)) << file;
    };
  };
  const auto chimx = [](ProgramRun&, const std::filesystem::path& disc) {
    replace_in_file(disc / "IX.INP", "CHIME.WAV", "CHIMX.WAV");
  };
  const auto hdropx = [](ProgramRun&, const std::filesystem::path& disc) {
    rename_put_down_stream(disc / "cary.txt");
  };
  // The data folder moved away 6 seconds into play (before the chime), as a disc taken out of its drive.
  const auto taken_out = [](ProgramRun& run, const std::filesystem::path& disc) {
    run.platform().virtual_clock().add_listener([disc](std::uint32_t now) {
      if (now >= 6000 && std::filesystem::exists(disc / "data"))
        std::filesystem::rename(disc / "data", disc / "taken out");
    });
  };
  const std::vector<Case> cases = {
      {"nothing lacking", Packing::Loose, nullptr, 0, {}},
      {"the chime removed", Packing::Loose, removed("C/H/CHIME.WAV"), 0, {}},
      {"the script's chime made CHIMX.WAV", Packing::Packed, chimx, 0, {}},
      {"the script's chime made CHIMX.WAV", Packing::Loose, chimx, 0, {}},
      {"the put-down stream made HDROPX.WF",
       Packing::Packed,
       hdropx,
       0,
       {"HDROPX.WF arrival file doesn't exist"}},
      {"the put-down stream made HDROPX.WF",
       Packing::Loose,
       hdropx,
       0,
       {"HDROPX.WF arrival file doesn't exist"}},
      {"the ball's picture removed",
       Packing::Loose,
       removed("B/A/BALL.BMP"),
       0,
       {"Cant load BALL.BMP: it is missing from {data}"}},
      {"the background removed",
       Packing::Loose,
       removed("P/N/PNB___10.BMP"),
       1,
       {"Could not load background PNB___10.BMP"}},
      {"the host's stand removed", Packing::Loose, removed("H/S/HSTAND.WF"), 0, {"Cant load HSTAND.WF"}},
      {"the host's walk removed",
       Packing::Loose,
       removed("H/W/HWALKL.WF"),
       0,
       {"no stream(.wf):HWALKL.WF: it is missing from {data}"}},
      {"the hop removed from the group kept loose",
       Packing::BallGroupLoose,
       removed("B/A/BALLHOP.WF"),
       1,
       {cd, "{data}/BA.CON is missing"}},
      {"the data folder taken out", Packing::Packed, taken_out, 1, {cd, "{data}/CH.CON is missing"}},
      {"the data folder taken out", Packing::Loose, taken_out, 1, {cd, "{data} is missing"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + (c.packing == Packing::Packed  ? " (packed)"
                                        : c.packing == Packing::Loose ? " (loose)"
                                                                      : " (the ball's group loose)"));
    ProgramRun run;
    run.script_scene = true;
    std::string error;
    ASSERT_TRUE(run.start_on_demo(error)) << error;
    const std::filesystem::path disc = run.dir.path() / "demo" / "disc";
    const std::filesystem::path data = disc / "data";
    if (c.packing == Packing::Loose) unpack_containers(data);
    if (c.packing == Packing::BallGroupLoose) unpack_containers(data, "BA");
    if (c.change) c.change(run, disc);
    run.alt_f4(60000);
    std::string phase;
    run.program().on_phase = [&](Program& program, std::int32_t state) {
      if (state != 4) return;
      const std::string* value = program.engine.globals->variables.get_value("phase");
      phase = value != nullptr ? *value : "-";
    };
    EXPECT_EQ(run.run({"-W", "-E", "-B"}), c.exit_code) << all_texts(run.boxes()) << phase;
    const std::vector<Box> boxes = run.boxes();
    if (c.exit_code == 0) EXPECT_EQ(phase, "done") << "the host fetched the ball";
    if (c.told.empty()) {
      EXPECT_TRUE(boxes.empty()) << all_texts(boxes);
      continue;
    }
    bool found = false;
    for (const Box& box : boxes) {
      bool all = true;
      for (std::string text : c.told) {
        if (const auto at = text.find("{data}"); at != std::string::npos) text.replace(at, 6, data.string());
        all = all && box.text.find(text) != std::string::npos;
      }
      found = found || all;
    }
    EXPECT_TRUE(found) << all_texts(boxes);
    if (c.packing == Packing::Loose) EXPECT_EQ(all_texts(boxes).find(".CON"), std::string::npos);
  }
}

// The disc taken away at some moment of play: the data folder moved, the whole disc folder moved, or the
// ball's container removed with the ball's picture, which lies loose beside it. Whatever the title still
// holds open, the next file it must have and cannot find ends the program with the disc message, naming the
// container of that file's group where it was found, soon after; the message asks for the disc back, then a
// new start. At 21 s the chime and the hop have played and the host has not yet fetched the ball, whose
// group's table the title still holds. With only the container removed, the title still has all it needs
// (what it holds open, and the picture) and plays on to the end of the fetch.
TEST(DamagedDisc, ADiscTakenAwayDuringPlayIsToldByItsContainer) {
  enum class Taken { DataFolder, DiscFolder, BallContainer, BallContainerAndPicture };
  struct Case {
    const char* what;
    Taken taken;
    std::uint32_t at_ms;
    bool loose;         // every asset unpacked loose, no container
    const char* told;   // inside the data folder; empty: the folder itself; null: plays on, nothing told
    bool logo = false;  // started as a person starts it, with the logo and the welcome call
  };
  const std::vector<Case> cases = {
      {"the data folder at 2 s", Taken::DataFolder, 2000, false, "CH.CON"},
      {"the data folder at 9 s", Taken::DataFolder, 9000, false, "CH.CON"},
      {"the data folder at 21 s", Taken::DataFolder, 21000, false, "BA.CON"},
      {"the whole disc at 21 s", Taken::DiscFolder, 21000, false, "BA.CON"},
      {"the ball's container and picture at 21 s", Taken::BallContainerAndPicture, 21000, false, "BA.CON"},
      {"the ball's container alone at 21 s", Taken::BallContainer, 21000, false, nullptr},
      {"the data folder of a loose disc at 21 s", Taken::DataFolder, 21000, true, ""},
      // While the host's fetch opens one stream after another: the message ends the program from inside
      // the stream player.
      {"the data folder of a loose disc at 28.1 s", Taken::DataFolder, 28100, true, "", true},
      {"the data folder of a loose disc at 29.1 s", Taken::DataFolder, 29100, true, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramRun run;
    run.script_scene = true;
    std::string error;
    ASSERT_TRUE(run.start_on_demo(error)) << error;
    const std::filesystem::path disc = run.dir.path() / "demo" / "disc";
    const std::filesystem::path data = disc / "data";
    if (c.loose) unpack_containers(data);
    bool taken = false;
    std::string phase_when_taken;
    std::string last_phase;
    std::uint32_t last_ms = 0;
    run.platform().virtual_clock().add_listener([&](std::uint32_t now) {
      last_ms = now;
      if (run.program().engine.globals) last_phase = run.live_var("phase");
      if (taken || now < c.at_ms) return;
      taken = true;
      phase_when_taken = last_phase;
      switch (c.taken) {
        case Taken::DataFolder:
          std::filesystem::rename(data, disc / "taken out");
          break;
        case Taken::DiscFolder:
          std::filesystem::rename(disc, disc.parent_path() / "taken out");
          break;
        case Taken::BallContainerAndPicture:
          std::filesystem::remove(data / "B" / "A" / "BALL.BMP");
          [[fallthrough]];
        case Taken::BallContainer:
          std::filesystem::remove(data / "BA.CON");
          break;
      }
    });
    run.alt_f4(60000);
    const int exit_code =
        run.run(c.logo ? std::vector<std::string>{} : std::vector<std::string>{"-W", "-E", "-B"});
    ASSERT_TRUE(taken);
    if (c.at_ms == 21000) EXPECT_EQ(phase_when_taken, "called") << "after the hop, before the fetch";
    if (c.told == nullptr) {
      EXPECT_EQ(exit_code, 0);
      EXPECT_TRUE(run.boxes().empty()) << all_texts(run.boxes());
      EXPECT_EQ(last_phase, "done") << "the host fetched the ball";
      continue;
    }
    EXPECT_EQ(exit_code, 1) << all_texts(run.boxes());
    EXPECT_LT(last_ms, c.at_ms + 30000) << "told soon after the disc went";
    const std::vector<Box> boxes = run.boxes();
    EXPECT_EQ(boxes.size(), 1u) << all_texts(boxes);
    if (boxes.empty()) continue;
    const std::string& text = boxes[0].text;
    EXPECT_TRUE(
        text.starts_with("A serious CD problem has been detected.  If the disk drawer is open please "
                         "close it and select OK.  After you select OK to quit playing the game, "
                         "please put the disc back, then start the game again."))
        << text;
    const std::string missing = (*c.told != '\0' ? (data / c.told).string() : data.string()) + " is missing";
    EXPECT_NE(text.find(missing), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace pebbrin::testing

namespace pebbrin::testing {
namespace {

void put_u32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.at(at + i) = static_cast<std::uint8_t>(value >> (8 * i));
}

// The scene's background damaged in its container: a box names the picture and what is wrong with it, none
// speaks of memory (nothing ran short), and the title ends as it does without a background.
TEST(DamagedDisc, ADamagedBackgroundIsToldByNameNotAsMemory) {
  struct Case {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> damage;
    const char* why;
  };
  const std::vector<Case> cases = {
      {"cut to half its length", [](auto& b) { b.resize(b.size() / 2); }, "pixel"},
      {"stored at 24 bits", [](auto& b) { b.at(28) = 24; }, "not an 8-bit picture"},
      {"stored top-down", [](auto& b) { put_u32(b, 22, static_cast<std::uint32_t>(-480)); }, "size"},
      {"32000 x 2", [](auto& b) { put_u32(b, 18, 32000), put_u32(b, 22, 2); }, "size"},
      {"its header cut", [](auto& b) { b.resize(30); }, "header"},
      {"random run-length codes", scramble_run_length_codes, "run-length"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramRun run;
    run.script_scene = true;
    std::string error;
    ASSERT_TRUE(run.start_on_demo(error)) << error;
    const std::filesystem::path container = run.dir.path() / "demo" / "disc" / "data" / "PN.CON";
    change_container_asset(container, "PNB___10.BMP", c.damage);
    run.alt_f4(20000);
    run.run({"-W", "-E", "-B"});
    const std::vector<Box> boxes = run.boxes();
    EXPECT_EQ(all_texts(boxes).find("out of memory"), std::string::npos) << all_texts(boxes);
    EXPECT_EQ(boxes.size(), 1u) << all_texts(boxes);
    EXPECT_TRUE(some_box_names(
        boxes, "Could not load background PNB___10.BMP: " + container.string() + " is damaged ("))
        << all_texts(boxes);
    EXPECT_TRUE(some_box_names(boxes, c.why)) << all_texts(boxes);
    EXPECT_LT(run.platform().clock().now_ms(), 20000u) << "the title ended without a background";
  }
}

constexpr uid_t kNobody = 65534;

// Runs the program (with `arguments`) in a child that gives up root first, when it has it: file modes then
// hold for it as for a person's own account. `told` is what the child reports: its exit code and `note()`
// on the first line, then one line for each box.
void run_as_another_account(ProgramRun& run, const std::vector<std::string>& arguments,
                            const std::function<std::string()>& note, std::string& told) {
  if (::geteuid() == 0) std::filesystem::permissions(run.dir.path(), std::filesystem::perms::all);
  int pipe_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipe_ends[0]);
    if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(2);
    const int code = run.run(arguments);
    const std::string report = std::to_string(code) + (note ? note() : "") + "\n" + all_texts(run.boxes());
    const bool written =
        ::write(pipe_ends[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
    ::_exit(written ? 0 : 3);
  }
  ::close(pipe_ends[1]);
  told.clear();
  char buffer[512];
  for (ssize_t got; (got = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;) told.append(buffer, got);
  ::close(pipe_ends[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "2: root could not be given up";
}

// Every picture chunk of a stream file damaged: its picture's bytes zeroed, or (`scramble`) its run-length
// codes made random bytes, the picture's headers kept.
void damage_stream_pictures(std::vector<std::uint8_t>& wf, bool scramble) {
  constexpr std::size_t kFileHeader = 24, kChunkHeader = 8, kDataHeader = 28, kPictureHeaders = 14 + 40;
  std::mt19937 random(11);
  std::size_t damaged = 0;
  for (std::size_t at = kFileHeader; at + kChunkHeader <= wf.size();) {
    const std::string tag(wf.begin() + static_cast<long>(at), wf.begin() + static_cast<long>(at) + 4);
    const std::size_t length = wf[at + 4] | wf[at + 5] << 8 | wf[at + 6] << 16 | wf[at + 7] << 24;
    const std::size_t data = at + kChunkHeader;
    ASSERT_LE(data + length, wf.size());
    const std::size_t extra = wf[data + 10] | wf[data + 11] << 8;
    if (tag == "BMPN") {
      const std::size_t first = data + kDataHeader + (scramble ? kPictureHeaders : 0);
      for (std::size_t i = first; i < data + length; ++i)
        wf[i] = scramble ? static_cast<std::uint8_t>(random() & 0xFF) : 0;
      ++damaged;
    }
    at = data + length + extra;
  }
  ASSERT_GT(damaged, 0u);
}

// The ball's bounce (loose in the data folder) made a stream of the numbered frames B/A/BA.00 and BA.01 of
// the frame cache, both there.
void make_bounce_show_cached_frames(const std::filesystem::path& data) {
  const std::vector<std::uint8_t> bmp =
      datakit::preschool::write_picture(datakit::preschool::filled_picture(8, 6, 7));
  for (const char* frame : {"BA.00", "BA.01"})
    ASSERT_EQ(plat::write_file((data / "B" / "A" / frame).string(), bmp), plat::FileError::None);
  const std::vector<std::uint8_t> wf =
      datakit::preschool::WfWriter().reference(0, "BA.00").reference(100, "BA.01").bytes();
  ASSERT_EQ(plat::write_file((data / "B" / "A" / "BALLBNC.WF").string(), wf), plat::FileError::None);
}

// A loose file of the disc made unreadable (mode 000; the title runs as an account that may not read it, as
// another account's file would be): at most one box, telling that the file cannot be read and why, none
// calling it missing, however often the title asks for it (the ball's bounce comes back with every ambient
// turn, the host walks to fetch the ball at about 20 s and back). Permissions do not hold back root: the
// title runs in a child that gave up root first, and owns the file so that it can take its own right to
// read it.
TEST(DamagedDisc, AFileThatCannotBeReadIsToldAsSuch) {
  struct Case {
    const char* file;  // inside the data folder
    std::uint32_t at_ms;
    const char* told;  // followed by the file's path and why
    std::uint32_t close_at = 12000;
    void (*prepare)(const std::filesystem::path& data) = nullptr;  // after the file's group is unpacked
  };
  const std::vector<Case> cases = {
      {"B/A/BALL.BMP", 4100, "Cant load BALL.BMP: "},          // just before the ball is first drawn
      {"H/S/HSTAND.WF", 0, "Cant load HSTAND.WF: "},           // the host's stand
      {"B/A/BALLBNC.WF", 0, "Cant load BALLBNC.WF: ", 40000},  // the ambient bounce
      {"H/W/HWALKL.WF", 0, "Cant load HWALKL.WF: ", 40000},    // the host's walk to the left
      {"H/D/HDROP.WF", 0, "Cant load HDROP.WF: ", 60000},      // the put-down, an arrival of the carry
      // A frame of the frame cache, shown with every bounce.
      {"B/A/BA.01", 0, "Cant load BA.01: ", 40000, make_bounce_show_cached_frames},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ProgramRun run;
    run.script_scene = true;
    std::string error;
    ASSERT_TRUE(run.start_on_demo(error)) << error;
    const std::filesystem::path data = run.dir.path() / "demo" / "disc" / "data";
    unpack_containers(data, std::string(c.file).substr(0, 1) + std::string(c.file).substr(2, 1));
    if (c.prepare != nullptr) ASSERT_NO_FATAL_FAILURE(c.prepare(data));
    const std::filesystem::path file = data / c.file;
    ASSERT_TRUE(std::filesystem::exists(file));
    if (::geteuid() == 0) ASSERT_EQ(::chown(file.c_str(), kNobody, kNobody), 0);
    bool taken = false;
    run.platform().virtual_clock().add_listener([&](std::uint32_t now) {
      if (taken || now < c.at_ms) return;
      taken = true;
      std::filesystem::permissions(file, std::filesystem::perms::none);
    });
    run.alt_f4(c.close_at);
    std::string told;
    ASSERT_NO_FATAL_FAILURE(run_as_another_account(
        run, {}, [&] { return std::string(taken ? " taken" : " not taken"); }, told));
    EXPECT_TRUE(told.starts_with("0 taken\n")) << told;
    const std::string boxes = told.substr(told.find('\n') + 1);
    EXPECT_LE(std::count(boxes.begin(), boxes.end(), '\n'), 1) << boxes;
    for (const char* untrue : {"missing", "not found", "does NOT exist", "no stream", "Cant get"})
      EXPECT_EQ(boxes.find(untrue), std::string::npos) << boxes;
    EXPECT_NE(boxes.find(c.told + file.string() + " cannot be read (this account may not read it)"),
              std::string::npos)
        << boxes;
  }
}

// Started with its disc folder, or the data folder inside it that zep.drv names, there but unreadable to the
// account (mode 000, as a copy another account made may be): one box saying that the folder cannot be read
// and why, none calling a file of it missing or the folder no folder of containers; the program ends with
// exit code 1 (before its window opens when the disc folder cannot be read). The disc folder, another
// account's that this one cannot enter, is told with its owner.
TEST(DamagedDisc, AFolderThatCannotBeReadIsToldOnceAsSuch) {
  struct Case {
    const char* folder;  // inside the disc folder; empty: the disc folder itself
    bool window;
    const char* told;  // after the folder's path
  };
  for (const Case& c : {Case{"", false, ": a folder this account cannot enter (its owner: the account root)"},
                        Case{"data", true, " cannot be read (this account may not read it)"}}) {
    SCOPED_TRACE(*c.folder != '\0' ? c.folder : "the disc folder");
    ProgramRun run;
    run.script_scene = true;
    std::string error;
    ASSERT_TRUE(run.start_on_demo(error)) << error;
    const std::filesystem::path disc = run.dir.path() / "demo" / "disc";
    const std::filesystem::path folder = *c.folder != '\0' ? disc / c.folder : disc;
    std::filesystem::permissions(folder, std::filesystem::perms::none);
    bool window = false;
    run.program().on_phase = [&](Program&, std::int32_t state) { window = window || state == 3; };
    run.alt_f4(20000);
    std::string told;
    ASSERT_NO_FATAL_FAILURE(run_as_another_account(
        run, {}, [&] { return std::string(window ? " window" : " no window"); }, told));
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    EXPECT_TRUE(told.starts_with(c.window ? "1 window\n" : "1 no window\n")) << told;
    const std::string boxes = told.substr(told.find('\n') + 1);
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(), '\n'), 1) << boxes;
    for (const char* untrue : {"missing", "no folder of containers"})
      EXPECT_EQ(boxes.find(untrue), std::string::npos) << boxes;
    EXPECT_NE(boxes.find(folder.string() + c.told), std::string::npos) << boxes;
  }
}

// A stream of the ball's group damaged, in its container or loose: its pictures zeroed, or their run-length
// codes random, or (`frame`) the stream made a reference to a numbered frame of the cache (the loose
// B/A/BA.01) whose run-length codes are random. The first play of it (the ambient bounce, at about 7 s) ends
// the title as a damaged container does: one box, the disc message naming the stream, the file that holds it
// and what is wrong, no box calling the stream missing or unreadable, exit code 1.
TEST(DamagedDisc, ADamagedStreamIsToldByNameWhereItLies) {
  struct Case {
    const char* what;
    bool loose;
    bool scramble;
    const char* why;
    bool frame = false;
  };
  const std::vector<Case> cases = {
      {"pictures zeroed", false, false, "picture header does not fit the chunk"},
      {"pictures zeroed, loose", true, false, "picture header does not fit the chunk"},
      {"random run-length codes", false, true, "run-length"},
      {"a frame of the cache with random run-length codes", false, true, "run-length", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramRun run;
    run.script_scene = true;
    std::string error;
    ASSERT_TRUE(run.start_on_demo(error)) << error;
    const std::filesystem::path data = run.dir.path() / "demo" / "disc" / "data";
    std::string where;
    if (c.loose) {
      unpack_containers(data, "BA");
      const std::filesystem::path file = data / "B" / "A" / "BALLBNC.WF";
      std::optional<std::vector<std::uint8_t>> bytes = plat::read_file(file.string());
      ASSERT_TRUE(bytes.has_value());
      ASSERT_NO_FATAL_FAILURE(damage_stream_pictures(*bytes, c.scramble));
      ASSERT_EQ(plat::write_file(file.string(), *bytes), plat::FileError::None);
      where = file.string() + " is damaged (";
    } else if (c.frame) {
      const std::filesystem::path frame = data / "B" / "A" / "BA.01";
      std::vector<std::uint8_t> bmp =
          datakit::preschool::write_picture(datakit::preschool::filled_picture(8, 6, 7), {.rle8 = true});
      ASSERT_NO_FATAL_FAILURE(scramble_run_length_codes(bmp));
      std::filesystem::create_directories(frame.parent_path());
      ASSERT_EQ(plat::write_file(frame.string(), bmp), plat::FileError::None);
      change_container_asset(data / "BA.CON", "BALLBNC.WF", [](std::vector<std::uint8_t>& bytes) {
        bytes = datakit::preschool::WfWriter().reference(0, "BA.01").bytes();
      });
      where =
          "BALLBNC.WF in " + (data / "BA.CON").string() + " is damaged (its frame " + frame.string() + ": ";
    } else {
      change_container_asset(data / "BA.CON", "BALLBNC.WF", [&](std::vector<std::uint8_t>& bytes) {
        damage_stream_pictures(bytes, c.scramble);
      });
      where = "BALLBNC.WF in " + (data / "BA.CON").string() + " is damaged (";
    }
    run.alt_f4(40000);
    EXPECT_EQ(run.run({"-W", "-E", "-B"}), 1);
    EXPECT_LT(run.platform().clock().now_ms(), 40000u) << "the title ended on the damaged stream";
    const std::vector<Box> boxes = run.boxes();
    EXPECT_EQ(boxes.size(), 1u) << all_texts(boxes);
    for (const char* untrue :
         {"no stream", "does NOT exist", "Can't Read", "missing", "cannot be read", "Cant get"})
      EXPECT_EQ(all_texts(boxes).find(untrue), std::string::npos) << all_texts(boxes);
    if (boxes.empty()) continue;
    EXPECT_TRUE(boxes[0].text.starts_with("A serious CD problem has been detected.")) << boxes[0].text;
    EXPECT_NE(boxes[0].text.find(where), std::string::npos) << boxes[0].text;
    EXPECT_NE(boxes[0].text.find(c.why), std::string::npos) << boxes[0].text;
  }
}

// Started with its disc folder not there (the data folder is the disc, as a person lays the demo out): one
// box, the disc message naming the folder, instead of a box for each of its files; the program ends before
// its window opens.
TEST(DamagedDisc, ADiscFolderMissingAtStartIsToldOnceByName) {
  ProgramRun run;
  run.script_scene = true;
  std::string error;
  ASSERT_TRUE(run.start_on_demo(error)) << error;
  const std::filesystem::path disc = run.dir.path() / "demo" / "disc";
  std::filesystem::rename(disc, run.dir.path() / "demo" / "elsewhere");
  bool window = false;
  run.program().on_phase = [&](Program&, std::int32_t state) { window = window || state == 3; };
  run.alt_f4(20000);
  EXPECT_EQ(run.run({}), 1);
  const std::vector<Box> boxes = run.boxes();
  ASSERT_EQ(boxes.size(), 1u) << all_texts(boxes);
  EXPECT_TRUE(boxes[0].text.starts_with("A serious CD problem has been detected.")) << boxes[0].text;
  EXPECT_TRUE(boxes[0].text.ends_with(disc.string() + " is missing")) << boxes[0].text;
  EXPECT_FALSE(window);
}

}  // namespace
}  // namespace pebbrin::testing
