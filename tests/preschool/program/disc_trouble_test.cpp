// The demo disc with one of its files or folders closed to the player's account, emptied, cut short, zeroed,
// swapped with a file of another kind or made a folder: one box tells that file as what it is (never as
// missing when it is there, never with the disc drawer's advice for a file the account may not read), and the
// program ends with a non-zero exit code where it cannot go on. The program runs as the player, an ordinary
// account; what is closed to it belongs to another account.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "demo/pebbrin/pebbrin_demo_pictures.h"
#include "disc_copies.h"
#include "platform/files/files.h"
#include "preschool/core/variables.h"
#include "preschool/runtime/engine/animation_starts.h"
#include "preschool/runtime/media.h"
#include "program_fixture.h"
#include "tests/player_account.h"

namespace pebbrin::testing {
namespace {

namespace fs = std::filesystem;
using player_account::AsPlayer;

const std::string kAdvice = "Ask whoever looks after this computer to let this account read the game's files";
const std::string kDrawer = "disk drawer";

// A change to the disc folder, made as root before the run.
using Change = std::function<void(const fs::path& disc)>;

// The file or folder given to another account, with `mode` (000: closed; 744: listed, not entered).
Change closed(std::string path, fs::perms mode = fs::perms::none) {
  return [path, mode](const fs::path& disc) {
    ASSERT_TRUE(fs::exists(disc / path)) << path;
    ASSERT_EQ(::lchown((disc / path).c_str(), player_account::kNobodyUid, player_account::kNobodyUid), 0);
    fs::permissions(disc / path, mode);
  };
}

// The file or folder moved into a folder of the player's alone, and a link to it put at its name by another
// account, which may not go there: a link that is not followed.
Change behind_foreign_link(std::string path) {
  return [path](const fs::path& disc) {
    const fs::path own = disc.parent_path() / "players-own";
    fs::create_directories(own);
    const fs::path kept = own / fs::path(path).filename();
    fs::rename(disc / path, kept);
    fs::create_directory_symlink(kept, disc / path);
    ASSERT_EQ(::lchown((disc / path).c_str(), player_account::kNobodyUid, player_account::kNobodyUid), 0);
    player_account::GiveToPlayer(own);
    fs::permissions(own, fs::perms::owner_all);
  };
}

Change emptied(std::string path) {
  return [path](const fs::path& disc) { fs::resize_file(disc / path, 0); };
}

Change cut_short(std::string path) {
  return [path](const fs::path& disc) { fs::resize_file(disc / path, fs::file_size(disc / path) / 3); };
}

Change zeroed(std::string path) {
  return [path](const fs::path& disc) {
    const auto size = fs::file_size(disc / path);
    std::ofstream(disc / path, std::ios::binary | std::ios::trunc) << std::string(size, '\0');
  };
}

// The file replaced by a copy of `other`, a file of another kind.
Change swapped(std::string path, std::string other) {
  return [path, other](const fs::path& disc) {
    fs::copy_file(disc / other, disc / path, fs::copy_options::overwrite_existing);
  };
}

Change made_folder(std::string path) {
  return [path](const fs::path& disc) {
    fs::remove(disc / path);
    fs::create_directory(disc / path);
  };
}

Change removed(std::string path) {
  return [path](const fs::path& disc) { ASSERT_TRUE(fs::remove(disc / path)) << path; };
}

enum class Packing { Packed, Loose };

struct Case {
  std::string what;
  Packing packing;
  Change change;
  int exit_code;
  // All in the one box; "{disc}" stands for the disc folder.
  std::vector<std::string> told;
};

std::string all_texts(const std::vector<Box>& boxes) {
  std::string texts;
  for (const Box& box : boxes) texts += "[" + box.caption + "] " + box.text + "\n";
  return texts;
}

// Writes the demo disc for `run` into `disc`, unpacked into loose files when asked, gives it to the player
// and makes the change (when there is one).
void players_disc(ProgramRun& run, Packing packing, const Change& change, fs::path& disc) {
  run.script_scene = true;
  std::string error;
  ASSERT_TRUE(run.start_on_demo(error)) << error;
  disc = run.dir.path() / "demo" / "disc";
  if (packing == Packing::Loose) ASSERT_NO_FATAL_FAILURE(unpack_containers(disc / "data"));
  player_account::GiveToPlayer(run.dir.path());
  if (change) ASSERT_NO_FATAL_FAILURE(change(disc));
}

// Runs each case on a fresh copy of the demo disc, as the player, until `close_at` (the host fetches the ball
// from about 20 s on and has put it down by 30 s): exactly one box, holding every text told and none that
// would be untrue, and the exit code asked for.
void expect_one_true_box(const std::vector<Case>& cases, std::uint32_t close_at = 40000) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what + (c.packing == Packing::Loose ? " (loose)" : " (packed)"));
    ProgramRun run;
    fs::path disc;
    ASSERT_NO_FATAL_FAILURE(players_disc(run, c.packing, c.change, disc));
    run.alt_f4(close_at);
    AsPlayer([&] {
      EXPECT_EQ(run.run({"-W", "-E", "-B"}), c.exit_code);
      const std::vector<Box> boxes = run.boxes();
      ASSERT_EQ(boxes.size(), 1u) << all_texts(boxes);
      for (std::string text : c.told) {
        for (auto at = text.find("{disc}"); at != std::string::npos; at = text.find("{disc}"))
          text.replace(at, 6, disc.string());
        EXPECT_NE(boxes[0].text.find(text), std::string::npos) << text << "\n" << all_texts(boxes);
      }
      const bool says_unreadable = std::any_of(c.told.begin(), c.told.end(), [](const std::string& text) {
        return text.find("cannot be read") != std::string::npos;
      });
      if (says_unreadable) EXPECT_EQ(boxes[0].text.find(kDrawer), std::string::npos) << all_texts(boxes);
      const bool says_missing = std::any_of(c.told.begin(), c.told.end(), [](const std::string& text) {
        return text.find("missing") != std::string::npos;
      });
      if (!says_missing) EXPECT_EQ(boxes[0].text.find("missing"), std::string::npos) << all_texts(boxes);
    });
  }
}

// The scene's background damaged, swapped, a folder or closed to the account, loose or in its container: the
// box names its file and what is wrong, and the program, which cannot go on without it, exits with 1.
TEST(DiscTrouble, ABackgroundThatCannotBeShownEndsWithAFailingExitCode) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as the player and another account";
  const std::string picture = "data/P/N/PNB___10.BMP";
  const std::string cannot = "Could not load background PNB___10.BMP: ";
  const auto zero_pixels = [](const fs::path& disc) {
    change_container_asset(disc / "data" / "PN.CON", "PNB___10.BMP", [](std::vector<std::uint8_t>& bmp) {
      std::fill(bmp.begin() + 14, bmp.end(), 0);  // the picture's header and pixels zeroed
    });
  };
  expect_one_true_box({
      {"emptied", Packing::Loose, emptied(picture), 1, {cannot + "{disc}/" + picture + " is damaged ("}},
      {"cut short", Packing::Loose, cut_short(picture), 1, {cannot + "{disc}/" + picture + " is damaged ("}},
      {"zeroed", Packing::Loose, zeroed(picture), 1, {cannot + "{disc}/" + picture + " is damaged ("}},
      {"swapped with a stream",
       Packing::Loose,
       swapped(picture, "data/H/D/HDROP.WF"),
       1,
       {cannot + "{disc}/" + picture + " is damaged ("}},
      {"made a folder",
       Packing::Loose,
       made_folder(picture),
       1,
       {cannot + "{disc}/" + picture + " is a folder"}},
      {"closed",
       Packing::Loose,
       closed(picture),
       1,
       {cannot + "{disc}/" + picture + " cannot be read (this account may not read it)", kAdvice}},
      {"its folder listed but not entered",
       Packing::Loose,
       closed("data/P/N", fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read),
       1,
       {cannot + "{disc}/data/P/N cannot be read (this account may not read it)", kAdvice}},
      {"zeroed in its container",
       Packing::Packed,
       zero_pixels,
       1,
       {cannot + "{disc}/data/PN.CON is damaged ("}},
  });
}

// The files and folders the title needs to start or to go on, closed to the account: told as what cannot be
// read, with what a parent can do instead of the disc drawer, and the program ends with 1. Without its carry
// table the title goes on without its host, and says so.
TEST(DiscTrouble, AFileOrFolderTheAccountMayNotReadIsToldAsThat) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as the player and another account";
  const fs::perms listed_only = fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read;
  const std::string unreadable = " cannot be read (this account may not read it)";
  expect_one_true_box({
      {"zep.drv closed", Packing::Packed, closed("zep.drv"), 1, {"{disc}/zep.drv" + unreadable, kAdvice}},
      {"cary.txt closed",
       Packing::Packed,
       closed("cary.txt"),
       0,
       {"{disc}/cary.txt" + unreadable, "The game goes on without its host.", kAdvice}},
      {"the script closed", Packing::Packed, closed("IX.INP"), 1, {"{disc}/IX.INP" + unreadable, kAdvice}},
      {"the memory figures closed",
       Packing::Packed,
       closed("memsize.dta"),
       0,
       {"Error reading Memory parameters from {disc}/memsize.dta: {disc}/memsize.dta" + unreadable}},
      {"a sparkle's frame closed",
       Packing::Packed,
       closed("Sparkle.03"),
       0,
       {"can't get sparkles: {disc}/Sparkle.03" + unreadable}},
      {"the data folder listed but not entered",
       Packing::Packed,
       closed("data", listed_only),
       1,
       {"{disc}/data" + unreadable, kAdvice}},
      {"the background's container closed",
       Packing::Packed,
       closed("data/PN.CON"),
       1,
       {"{disc}/data/PN.CON" + unreadable, kAdvice}},
      // Opened only when the host first walks.
      {"the walks' container closed",
       Packing::Packed,
       closed("data/HW.CON"),
       1,
       {"{disc}/data/HW.CON" + unreadable, kAdvice}},
      {"the ball's folder closed",
       Packing::Packed,
       closed("data/B/A"),
       0,
       {"Cant load BALL.BMP: {disc}/data/B/A" + unreadable}},
      {"the ball's folder listed but not entered",
       Packing::Packed,
       closed("data/B/A", listed_only),
       0,
       {"Cant load BALL.BMP: {disc}/data/B/A" + unreadable}},
      {"the walks' folder listed but not entered",
       Packing::Loose,
       closed("data/H/W", listed_only),
       0,
       {"Cant load HWALKL.WF: {disc}/data/H/W" + unreadable}},
  });
}

// A file or folder of the disc behind a link another account made, which leads where that account may not
// go: the box names the link and says it is not followed (never missing, never the disc drawer), with what a
// parent can do, and the program ends with 1 where it cannot go on without what the link hides.
TEST(DiscTrouble, ALinkAnotherAccountMadeIsToldAsThat) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as the player and another account";
  const std::string not_followed = " cannot be read (a link another account made is not followed)";
  const std::string advice =
      "Ask whoever looks after this computer to put the game's own files in place of "
      "that link";
  expect_one_true_box({
      {"zep.drv",
       Packing::Packed,
       behind_foreign_link("zep.drv"),
       1,
       {"{disc}/zep.drv" + not_followed, advice}},
      {"the carry table",
       Packing::Packed,
       behind_foreign_link("cary.txt"),
       0,
       {"{disc}/cary.txt" + not_followed, "The game goes on without its host.", advice}},
      {"the data folder",
       Packing::Packed,
       behind_foreign_link("data"),
       1,
       {"{disc}/data" + not_followed, advice}},
      {"the background's container",
       Packing::Packed,
       behind_foreign_link("data/PN.CON"),
       1,
       {"{disc}/data/PN.CON" + not_followed, advice}},
      {"the walks' container",
       Packing::Packed,
       behind_foreign_link("data/HW.CON"),
       1,
       {"{disc}/data/HW.CON" + not_followed, advice}},
      {"the ball's folder",
       Packing::Packed,
       behind_foreign_link("data/B/A"),
       0,
       {"Cant load BALL.BMP: {disc}/data/B/A" + not_followed}},
      {"the walks' folder",
       Packing::Loose,
       behind_foreign_link("data/H/W"),
       0,
       {"Cant load HWALKL.WF: {disc}/data/H/W" + not_followed}},
  });
}

// A folder standing at the name of a file of the disc: told as a folder, not as missing; the program ends
// with the disc message where it cannot go on without the file, and plays on where it can.
TEST(DiscTrouble, AFolderAtAFilesNameIsToldAsAFolder) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as the player and another account";
  const std::string folder = " is a folder, not a file";
  expect_one_true_box({
      {"zep.drv", Packing::Packed, made_folder("zep.drv"), 1, {"{disc}/zep.drv" + folder}},
      {"the script", Packing::Packed, made_folder("IX.INP"), 1, {kDrawer, "{disc}/IX.INP" + folder}},
      {"a container",
       Packing::Packed,
       made_folder("data/PN.CON"),
       1,
       {kDrawer, "{disc}/data/PN.CON" + folder}},
      {"the carry table",
       Packing::Packed,
       made_folder("cary.txt"),
       0,
       {"{disc}/cary.txt" + folder, "The game goes on without its host."}},
      {"the memory figures",
       Packing::Packed,
       made_folder("memsize.dta"),
       0,
       {"Error reading Memory parameters from {disc}/memsize.dta: {disc}/memsize.dta" + folder}},
      {"a sparkle's frame", Packing::Packed, made_folder("Sparkle.03"), 0, {"{disc}/Sparkle.03" + folder}},
  });
}

// The scene's chime closed, damaged, swapped or a folder, loose or in its container: one box names it, where
// it lies and why; the title plays on without the sound.
TEST(DiscTrouble, ASoundThatCannotBePlayedIsToldByNameAndWhy) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as the player and another account";
  const std::string chime = "data/C/H/CHIME.WAV";
  const std::string damaged = "Cant play CHIME.WAV: {disc}/" + chime + " is damaged (not a RIFF wave file)";
  const auto cut_in_container = [](const fs::path& disc) {
    change_container_asset(disc / "data" / "CH.CON", "CHIME.WAV",
                           [](std::vector<std::uint8_t>& wav) { wav.resize(20); });
  };
  expect_one_true_box({
      {"closed",
       Packing::Loose,
       closed(chime),
       0,
       {"Cant load CHIME.WAV: {disc}/" + chime + " cannot be read (this account may not read it)"}},
      {"emptied", Packing::Loose, emptied(chime), 0, {damaged}},
      {"zeroed", Packing::Loose, zeroed(chime), 0, {damaged}},
      {"swapped with a picture", Packing::Loose, swapped(chime, "data/B/A/BALL.BMP"), 0, {damaged}},
      {"made a folder",
       Packing::Loose,
       made_folder(chime),
       0,
       {"Cant load CHIME.WAV: {disc}/" + chime + " is a folder, not a file"}},
      {"cut short in its container",
       Packing::Packed,
       cut_in_container,
       0,
       {"Cant play CHIME.WAV: CHIME.WAV in {disc}/data/CH.CON is damaged ("}},
  });
}

// A loose stream of the host's moves removed, or a folder at its name: one box for the one file.
TEST(DiscTrouble, AHostStreamThatIsNotThereIsOneBox) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as the player and another account";
  expect_one_true_box({
      {"the walk to the left removed",
       Packing::Loose,
       removed("data/H/W/HWALKL.WF"),
       0,
       {"HWALKL.WF", "it is missing from {disc}/data"}},
      {"the carry to the right removed",
       Packing::Loose,
       removed("data/H/C/HCARRYR.WF"),
       0,
       {"HCARRYR.WF", "it is missing from {disc}/data"}},
      {"a folder at the carry's name",
       Packing::Loose,
       made_folder("data/H/C/HCARRYR.WF"),
       0,
       {"Cant load HCARRYR.WF: {disc}/data/H/C/HCARRYR.WF is a folder, not a file"}},
  });
}

// The put-down stream missing or closed to the account, from the start or from the moment the host carries
// the ball to the shelf, or not named by the carry table at all: one box tells it, the host's move that
// cannot be shown ends with the ball where the child can take it (in front of the host), and after the fetch
// a click on the ball takes it and play goes on.
TEST(DiscTrouble, WithoutThePutDownTheChildTakesTheBallAgain) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as the player and another account";
  constexpr std::uint32_t kCarrying = 23500;  // the host walks to the shelf with the ball
  constexpr std::uint32_t kTakeAgain = 34000;
  const std::string drop = "data/H/D/HDROP.WF";
  const std::string unreadable = "Cant load HDROP.WF: {disc}/" + drop + " cannot be read";
  struct PutDownCase {
    std::string what;
    Packing packing;
    Change change;  // before the run, as root
    Change later;   // by the player, while the host carries the ball
    std::string told;
    bool on_shelf = true;  // false: the carry itself cannot be shown, and the ball lies where the host stands
  };
  const auto chmod_000 = [drop](const fs::path& disc) { fs::permissions(disc / drop, fs::perms::none); };
  // Another account's link beside the put-down, to the player's own copy of it, put over it while the host
  // carries the ball.
  const std::string beside = drop + ".other";
  const auto foreign_link_beside = [drop, beside](const fs::path& disc) {
    fs::copy_file(disc / drop, disc / beside);
    behind_foreign_link(beside)(disc);
  };
  const auto foreign_link_over = [drop, beside](const fs::path& disc) {
    fs::rename(disc / beside, disc / drop);
  };
  const std::vector<PutDownCase> cases = {
      {"closed from the start", Packing::Loose, closed(drop), nullptr, unreadable},
      {"closed while the host carries", Packing::Loose, nullptr, chmod_000, unreadable},
      {"behind another account's link from the start", Packing::Loose, behind_foreign_link(drop), nullptr,
       "Cant load HDROP.WF: {disc}/" + drop +
           " cannot be read (a link another account made is not followed)"},
      {"behind another account's link while the host carries", Packing::Loose, foreign_link_beside,
       foreign_link_over,
       "Cant load HDROP.WF: {disc}/" + drop +
           " cannot be read (a link another account made is not followed)"},
      {"removed from the start", Packing::Loose, removed(drop), nullptr,
       "HDROP.WF arrival file doesn't exist"},
      {"removed while the host carries", Packing::Loose, nullptr, removed(drop),
       "HDROP.WF arrival file doesn't exist"},
      {"a name the disc lacks", Packing::Packed,
       [](const fs::path& disc) { rename_put_down_stream(disc / "cary.txt"); }, nullptr,
       "HDROPX.WF arrival file doesn't exist"},
      {"neither the put-down onto a higher place nor the drop it falls back on named", Packing::Packed,
       [](const fs::path& disc) {
         leave_out_carry_entries(disc / "cary.txt", {"PUTRTT", "actdroph"});
       },
       nullptr, "cary.txt doesn't have actdroph"},
      {"the carry to the shelf removed", Packing::Loose, removed("data/H/C/HCARRYR.WF"), nullptr,
       "no stream(.wf):HCARRYR.WF", false},
      {"the carry to the shelf closed", Packing::Loose, closed("data/H/C/HCARRYR.WF"), nullptr,
       "Cant load HCARRYR.WF: {disc}/data/H/C/HCARRYR.WF cannot be read", false},
  };
  // Where the ball lies once the host has put it on the shelf with his put-down shown.
  const auto ball_place = [](ProgramRun& run, std::uint32_t at, plat::Point& place) {
    run.platform().virtual_clock().add_listener([&run, at, &place](std::uint32_t now) {
      if (run.program().media == nullptr || now < at || place.x != -1) return;
      if (sprite* ball = run.program().media->sprites.find_sprite("BALL.BMP")) place = {ball->x, ball->y};
    });
  };
  plat::Point on_shelf{-1, -1};
  {
    ProgramRun run;
    run.script_scene = true;
    std::string error;
    ASSERT_TRUE(run.start_on_demo(error)) << error;
    ball_place(run, kTakeAgain, on_shelf);
    run.alt_f4(kTakeAgain + 100);
    ASSERT_EQ(run.run({"-W", "-E", "-B"}), 0);
    ASSERT_NE(on_shelf.x, -1);
  }
  for (const PutDownCase& c : cases) {
    SCOPED_TRACE(c.what + (c.packing == Packing::Loose ? " (loose)" : " (packed)"));
    ProgramRun run;
    fs::path disc;
    ASSERT_NO_FATAL_FAILURE(players_disc(run, c.packing, c.change, disc));
    run.alt_f4(kTakeAgain + 3000);
    AsPlayer([&] {
      bool changed = false, clicked = false;
      std::string phase_at_click;
      run.platform().virtual_clock().add_listener([&](std::uint32_t now) {
        if (run.program().media == nullptr) return;
        if (!changed && now >= kCarrying) {
          changed = true;
          if (c.later) c.later(disc);
        }
        if (clicked || now < kTakeAgain) return;
        sprite* ball = run.program().media->sprites.find_sprite("BALL.BMP");
        if (ball == nullptr) return;
        clicked = true;
        phase_at_click = run.live_var("phase");
        // The host stands plainly, his arms at his sides, not round a ball he no longer holds.
        sprite* host = host_actor_sprite(*run.program().media);
        const frame_cell* shown = host != nullptr ? current_cell(*host) : nullptr;
        ASSERT_NE(shown, nullptr);
        for (const int arm_x : {12, 47})
          EXPECT_EQ(run.pixel(shown->x + arm_x, shown->y + 60), demo::kHostShirtIndex) << "arm at " << arm_x;
        if (c.on_shelf) {
          EXPECT_EQ(ball->x, on_shelf.x) << "the ball lies on the shelf, as a put-down shown leaves it";
          EXPECT_EQ(ball->y, on_shelf.y);
        }
        const plat::Point at{ball->x + 20, ball->y + 20};
        run.schedule(now + 10, plat::EventType::MouseMove, at);
        run.schedule(now + 30, plat::EventType::MouseDown, at, plat::MouseButton::Left);
        run.schedule(now + 80, plat::EventType::MouseUp, at, plat::MouseButton::Left);
      });
      std::string phase, picked;
      run.program().on_phase = [&](Program& program, std::int32_t state) {
        if (state != 4) return;
        const variable_list& vars = program.engine.globals->variables;
        phase = vars.get_value("phase") ? *vars.get_value("phase") : "-";
        picked = vars.get_value("picked") ? *vars.get_value("picked") : "-";
      };
      EXPECT_EQ(run.run({"-W", "-E", "-B"}), 0);
      EXPECT_TRUE(clicked);
      EXPECT_EQ(phase_at_click, "done") << "the host's fetch was over";
      EXPECT_EQ(picked, "ball");
      EXPECT_EQ(phase, "picked") << "the child took the ball after the fetch";
      const std::vector<Box> boxes = run.boxes();
      ASSERT_EQ(boxes.size(), 1u) << all_texts(boxes);
      std::string told = c.told;
      if (const auto at = told.find("{disc}"); at != std::string::npos) told.replace(at, 6, disc.string());
      EXPECT_NE(boxes[0].text.find(told), std::string::npos) << all_texts(boxes);
    });
  }
}

}  // namespace
}  // namespace pebbrin::testing
