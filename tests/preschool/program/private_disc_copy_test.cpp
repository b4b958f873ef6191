// A copy of the demo disc the player's account may not read (another account's private copy, as `cp -a` of
// a stick mounted for that account leaves it, or a few of its files closed): when the title cannot go on, one
// box says so and why, naming every file it may not read and what to ask for, and no box before it promises
// play; where the title can go on without the one file, its box says so once the play is on, and it is.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "datakit/temp_dir.h"
#include "disc_copies.h"
#include "preschool/core/variables.h"
#include "preschool/runtime/program.h"
#include "program_fixture.h"
#include "tests/player_account.h"

namespace pebbrin::testing {
namespace {

namespace fs = std::filesystem;
using player_account::AsPlayer;

const std::string kAdvice = "Ask whoever looks after this computer to let this account read the game's files";
const std::string kUnreadable = " cannot be read (this account may not read it)";
const std::string kGoesOn = "goes on";

// A change to the player's disc folder, made as root before the run.
using Change = std::function<void(const fs::path& disc)>;

void give_to_another_account(const fs::path& path, fs::perms mode) {
  ASSERT_EQ(::lchown(path.c_str(), player_account::kNobodyUid, player_account::kNobodyUid), 0) << path;
  fs::permissions(path, mode);
}

// Everything below the disc folder another account's with private modes (files 0600, folders 0700); the
// disc folder itself too when `whole`, else left open to every account (0755) as the folder copied into.
Change private_copy(bool whole) {
  return [whole](const fs::path& disc) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(disc))
      ASSERT_NO_FATAL_FAILURE(give_to_another_account(
          entry.path(),
          entry.is_directory() ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write));
    ASSERT_NO_FATAL_FAILURE(give_to_another_account(
        disc, whole ? fs::perms::owner_all
                    : fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                          fs::perms::others_read | fs::perms::others_exec));
  };
}

Change closed(std::vector<std::string> files) {
  return [files](const fs::path& disc) {
    for (const std::string& file : files)
      ASSERT_NO_FATAL_FAILURE(
          give_to_another_account(disc / file, fs::perms::owner_read | fs::perms::owner_write));
  };
}

// The file moved into a folder of the player's alone, and a link to it put at its name by another account,
// which may not go there: a link that is not followed.
Change behind_foreign_link(std::string file) {
  return [file](const fs::path& disc) {
    const fs::path own = disc.parent_path() / "players-own";
    fs::create_directories(own);
    fs::rename(disc / file, own / file);
    fs::create_symlink(own / file, disc / file);
    ASSERT_EQ(::lchown((disc / file).c_str(), player_account::kNobodyUid, player_account::kNobodyUid), 0);
    player_account::GiveToPlayer(own);
    fs::permissions(own, fs::perms::owner_all);
  };
}

// The disc moved into another account's home (0750, a group the player is not in) in `homes` (a folder
// every account may pass, as /home), with `closed_there` of its files private there, and copied back for the
// player as that account's tree of links (`cp -rs`), as a parent copies a disc for a child's account: every
// link leads through a folder the player cannot enter.
Change linked_from_closed_home(fs::path homes, std::vector<std::string> closed_there) {
  return [homes, closed_there](const fs::path& disc) {
    const fs::path home = homes / "parent";
    fs::create_directories(home);
    fs::permissions(homes, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
    ASSERT_EQ(std::system(("cp -r '" + disc.string() + "' '" + (home / "disc").string() + "'").c_str()), 0);
    fs::remove_all(disc);
    for (const std::string& file : closed_there) fs::permissions(home / "disc" / file, fs::perms::owner_read);
    ASSERT_EQ(std::system(("cp -rs '" + (home / "disc").string() + "' '" + disc.string() + "'").c_str()), 0);
    for (const fs::path& copy : {home, disc}) {
      for (const fs::directory_entry& entry : fs::recursive_directory_iterator(copy))
        ASSERT_EQ(::lchown(entry.path().c_str(), player_account::kNobodyUid, player_account::kNobodyUid), 0);
      ASSERT_EQ(::lchown(copy.c_str(), player_account::kNobodyUid, player_account::kNobodyUid), 0);
    }
    fs::permissions(home, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  };
}

// The containers unpacked into loose files, and `file` emptied.
Change loose_and_emptied(std::string file) {
  return [file](const fs::path& disc) {
    ASSERT_NO_FATAL_FAILURE(unpack_containers(disc / "data"));
    fs::resize_file(disc / file, 0);
  };
}

Change both(Change first, Change second) {
  return [first, second](const fs::path& disc) {
    ASSERT_NO_FATAL_FAILURE(first(disc));
    ASSERT_NO_FATAL_FAILURE(second(disc));
  };
}

Change removed(std::vector<std::string> files) {
  return [files](const fs::path& disc) {
    for (const std::string& file : files) ASSERT_TRUE(fs::remove(disc / file)) << file;
  };
}

std::string all_texts(const std::vector<Box>& boxes) {
  std::string texts;
  for (const Box& box : boxes) texts += "[" + box.caption + "] " + box.text + "\n";
  return texts;
}

std::string with_disc(std::string text, const fs::path& disc) {
  for (auto at = text.find("{disc}"); at != std::string::npos; at = text.find("{disc}"))
    text.replace(at, 6, disc.string());
  return text;
}

// Writes the demo disc for `run`, gives it to the player and makes the change.
void players_disc(ProgramRun& run, const Change& change, fs::path& disc) {
  run.script_scene = true;
  std::string error;
  ASSERT_TRUE(run.start_on_demo(error)) << error;
  disc = run.dir.path() / "demo" / "disc";
  player_account::GiveToPlayer(run.dir.path());
  ASSERT_NO_FATAL_FAILURE(change(disc));
}

struct EndCase {
  std::string what;
  Change change;
  // All in the one box; "{disc}" stands for the disc folder.
  std::vector<std::string> told;
  std::vector<std::string> untold;
};

// The title cannot go on: exactly one box, which tells every file it names and none of the untrue texts, and
// the program exits with 1.
TEST(PrivateDiscCopy, ADiscTheTitleCannotGoOnWithoutIsOneBoxThatSaysWhy) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as the player and another account";
  const datakit::TempDir homes;
  const std::vector<EndCase> cases = {
      {"another account's private copy in an open folder",
       private_copy(false),
       {"{disc}/IX.INP" + kUnreadable, "so the game cannot go on", "{disc}/memsize.dta", "{disc}/cary.txt",
        "{disc}/Sparkle.00", kAdvice},
       {kGoesOn, "disk drawer", "missing"}},
      {"another account's private copy, its folder too",
       private_copy(true),
       {"{disc}: a folder this account cannot enter (its owner: the account nobody)",
        "Ask the account nobody to let this account read the game's files"},
       {kGoesOn, "disk drawer", "missing", "whoever looks after"}},
      {"the carry table and the script closed",
       closed({"cary.txt", "IX.INP"}),
       {"{disc}/IX.INP" + kUnreadable, "so the game cannot go on", "{disc}/cary.txt", kAdvice},
       {kGoesOn, "disk drawer", "missing", "memsize.dta", "Sparkle"}},
      {"the carry table behind another account's link and the script closed",
       both(behind_foreign_link("cary.txt"), closed({"IX.INP"})),
       {"{disc}/IX.INP" + kUnreadable, "so the game cannot go on",
        "{disc}/cary.txt cannot be read (a link another account made is not followed)", kAdvice,
        "Ask whoever looks after this computer to put the game's own files in place of that link"},
       {kGoesOn, "disk drawer", "missing"}},
      {"the carry table closed and the background damaged",
       both(closed({"cary.txt"}), loose_and_emptied("data/P/N/PNB___10.BMP")),
       {"Could not load background PNB___10.BMP: {disc}/data/P/N/PNB___10.BMP is damaged (",
        "{disc}/cary.txt", kAdvice},
       {kGoesOn, "disk drawer", "missing"}},
      {"another account's links into its closed home, the carry table private there too",
       linked_from_closed_home(homes.path(), {"cary.txt"}),
       {homes.path().string() + "/parent" + kUnreadable, "so the game cannot go on", kAdvice},
       {kGoesOn, "disk drawer", "missing", "a link another account made", "This account may not read"}},
      {"the carry table and the script removed",
       removed({"cary.txt", "IX.INP"}),
       {"disk drawer", "IX.INP is missing"},
       {kGoesOn}},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramRun run;
    fs::path disc;
    ASSERT_NO_FATAL_FAILURE(players_disc(run, c.change, disc));
    run.alt_f4(40000);
    AsPlayer([&] {
      EXPECT_EQ(run.run({"-W", "-E", "-B"}), 1);
      const std::vector<Box> boxes = run.boxes();
      ASSERT_EQ(boxes.size(), 1u) << all_texts(boxes);
      for (const std::string& text : c.told)
        EXPECT_NE(boxes[0].text.find(with_disc(text, disc)), std::string::npos) << text << "\n"
                                                                                << all_texts(boxes);
      for (const std::string& text : c.untold)
        EXPECT_EQ(boxes[0].text.find(text), std::string::npos) << text << "\n" << all_texts(boxes);
    });
  }
}

// Only the carry table closed: the title plays on without its host, so its box says so, once the play is on
// screen, and the child then takes the ball.
TEST(PrivateDiscCopy, OnlyTheCarryTableClosedIsToldOnceThePlayIsOn) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as the player and another account";
  ProgramRun run;
  fs::path disc;
  ASSERT_NO_FATAL_FAILURE(players_disc(run, closed({"cary.txt"}), disc));
  // The ball, clicked once it may be taken (the scene takes no click in its first ten seconds).
  const plat::Point ball{120, 420};
  run.schedule(12000, plat::EventType::MouseMove, ball);
  run.schedule(12050, plat::EventType::MouseDown, ball, plat::MouseButton::Left);
  run.schedule(12100, plat::EventType::MouseUp, ball, plat::MouseButton::Left);
  run.alt_f4(15000);
  AsPlayer([&] {
    std::size_t boxes_before_play = 0;
    bool play_seen = false;
    run.platform().virtual_clock().add_listener([&](std::uint32_t) {
      if (play_seen || !run.program().engine.window.display_live) return;
      play_seen = true;
      boxes_before_play = run.platform().boxes().size();
    });
    std::string picked;
    run.program().on_phase = [&](Program& program, std::int32_t state) {
      if (state != 4) return;
      const std::string* value = program.engine.globals->variables.get_value("picked");
      picked = value != nullptr ? *value : "-";
    };
    EXPECT_EQ(run.run({"-W", "-E", "-B"}), 0);
    const std::vector<Box> boxes = run.boxes();
    ASSERT_EQ(boxes.size(), 1u) << all_texts(boxes);
    EXPECT_NE(boxes[0].text.find(with_disc("{disc}/cary.txt" + kUnreadable, disc)), std::string::npos)
        << all_texts(boxes);
    EXPECT_NE(boxes[0].text.find("The game goes on without its host."), std::string::npos)
        << all_texts(boxes);
    EXPECT_NE(boxes[0].text.find(kAdvice), std::string::npos) << all_texts(boxes);
    EXPECT_TRUE(play_seen);
    EXPECT_EQ(boxes_before_play, 0u) << "the box came before the play was on screen";
    EXPECT_EQ(picked, "ball") << "the child could not take the ball";
  });
}

}  // namespace
}  // namespace pebbrin::testing
