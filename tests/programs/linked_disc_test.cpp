// A disc copied as a tree of links (cp -rs), by the account that plays it or by root, plays as the disc
// itself does for an ordinary account: the same boxes, the same exit code, the same pictures. So does a
// preschool disc whose data folder is a link of that account's to the data elsewhere.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "datakit/temp_dir.h"
#include "tests/fat_stick.h"
#include "tests/platform/process_test_support.h"
#include "tests/player_account.h"
#include "tests/programs/run_command.h"

namespace {

namespace fs = std::filesystem;

using program_test::Result;
using program_test::RunCommand;

std::string Quote(const fs::path& path) {
  return "'" + path.string() + "'";
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The pictures a run left, by name.
std::map<std::string, std::string> Pictures(const fs::path& folder) {
  std::map<std::string, std::string> pictures;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error))
    pictures[entry.path().filename().string()] = ReadAll(entry.path());
  return pictures;
}

struct Title {
  const char* name;
  const char* program;
  const char* make_demo;
  const char* script;  // the headless input of the run
  std::uint32_t until;
};

const Title kTitles[] = {
    {"lumora", LUMORA_PROGRAM, MAKE_DEMO_LUMORA,
     "500 click 320 240\n1000 click 320 240\n3000 click 320 240\n5500 screenshot sign-in\n"
     "6600 text \"ab\"\n7800 key return\n10500 screenshot hub\n",
     12000},
    {"vorrit", VORRIT_PROGRAM, MAKE_DEMO_VORRIT,
     "3000 screenshot title\n3100 char 13\n6100 text \"ab\"\n9100 char 13\n12000 screenshot menu\n", 13000},
    {"pebbrin", PEBBRIN_PROGRAM, MAKE_DEMO_PEBBRIN, "3000 screenshot logo\n7900 screenshot scene\n", 8000},
};

// The run of `title` as the player on the disc `disc` of the demo in `demo`, with its own copy of the
// demo's writable folders under `run`: what it said, with the run's own folders named alike for every run,
// and the pictures it took.
struct Played {
  Result result;
  std::map<std::string, std::string> pictures;
};

Played Play(const Title& title, const fs::path& demo, const fs::path& disc, const fs::path& run) {
  Played played;
  player_account::AsPlayer(
      [&] {
        ASSERT_EQ(RunCommand("cp -r " + Quote(demo / "config") + " " + Quote(run / "config")).code, 0);
        std::string folders = " --config-dir " + Quote(run / "config");
        if (fs::exists(demo / "data")) {
          ASSERT_EQ(RunCommand("cp -r " + Quote(demo / "data") + " " + Quote(run / "data")).code, 0);
          folders += " --data " + Quote(run / "data");
        } else {
          folders += " --data " + Quote(disc);  // the preschool title's run folder is its disc
        }
        if (fs::exists(demo / "install"))
          ASSERT_EQ(RunCommand("cp -r " + Quote(demo / "install") + " " + Quote(run / "install")).code, 0);
        std::ofstream(run / "play.script") << title.script;
        fs::create_directory(run / "shots");
        const Result result = RunCommand(
            "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "
            "ASAN_OPTIONS=detect_leaks=0 HOME=" +
            Quote(run) + " XDG_CONFIG_HOME=" + Quote(run / "xdg-config") + " XDG_DATA_HOME=" +
            Quote(run / "xdg-data") + " XDG_STATE_HOME=" + Quote(run / "xdg-state") + " " + title.program +
            " --headless --disc " + Quote(disc) + folders + " --script " + Quote(run / "play.script") +
            " --screenshot " + Quote(run / "shots") + " --until " + std::to_string(title.until));
        std::ofstream(run / "result") << result.code << "\n" << result.out;
      },
      600);
  std::istringstream kept(ReadAll(run / "result"));
  kept >> played.result.code;
  kept.ignore(1);
  played.result.out.assign(std::istreambuf_iterator<char>(kept), {});
  // The folders of the runs are theirs: named alike, the runs say the same.
  for (const fs::path& own : {disc, run}) {
    for (std::size_t at = played.result.out.find(own.string()); at != std::string::npos;
         at = played.result.out.find(own.string(), at))
      played.result.out.replace(at, own.string().size(), "<folder>");
  }
  played.pictures = Pictures(run / "shots");
  return played;
}

TEST(LinkedDisc, ADiscCopiedAsATreeOfLinksPlaysAsTheDiscItself) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as the player";
  for (const Title& title : kTitles) {
    SCOPED_TRACE(title.name);
    datakit::TempDir top;
    const fs::path demo = top.path() / title.name;
    ASSERT_EQ(RunCommand(std::string(title.make_demo) + " " + Quote(demo)).code, 0);
    player_account::GiveToPlayer(top.path());
    ::chmod(top.path().c_str(), 0755);
    const fs::path disc = demo / "disc";

    // The player's own copy of links, and root's (an administrator's for every account).
    player_account::AsPlayer([&] {
      ASSERT_EQ(RunCommand("cp -rs " + Quote(disc) + " " + Quote(demo / "players-links")).code, 0);
    });
    ASSERT_EQ(RunCommand("cp -rs " + Quote(disc) + " " + Quote(demo / "roots-links")).code, 0);
    std::vector<std::pair<std::string, fs::path>> copies = {{"the player's links", demo / "players-links"},
                                                            {"root's links", demo / "roots-links"}};
    // A teacher's account sets the disc up for the class in a folder of its own, with links to a disc every
    // account may read.
    const fs::path teachers = top.path() / "teacher";
    fs::create_directory(teachers);
    ::chown(teachers.c_str(), player_account::kNobodyUid, player_account::kNobodyUid);
    {
      const plat::testing::HoldingProcess teacher(true, [&] {
        return RunCommand("cp -rs " + Quote(disc) + " " + Quote(teachers / "disc")).code == 0;
      });
      ASSERT_TRUE(teacher.ready());
    }
    copies.emplace_back("another account's links to a disc it may read", teachers / "disc");
    // The preschool disc's data folder (zep.drv names it) as the player's link to the data elsewhere.
    if (fs::is_directory(disc / "data")) {
      const fs::path copy = demo / "data-linked";
      ASSERT_EQ(RunCommand("cp -r " + Quote(disc) + " " + Quote(copy)).code, 0);
      fs::remove_all(copy / "data");
      fs::create_symlink(disc / "data", copy / "data");
      player_account::GiveToPlayer(copy);
      copies.emplace_back("a data folder that is the player's link", copy);
    }

    // Each run writes in a folder of the player's own.
    const auto runFolder = [&](std::size_t run) {
      const fs::path folder = top.path() / ("run-" + std::to_string(run));
      fs::create_directories(folder);
      player_account::GiveToPlayer(folder);
      return folder;
    };
    const Played original = Play(title, demo, disc, runFolder(0));
    ASSERT_EQ(original.result.code, 0) << original.result.out;
    ASSERT_FALSE(original.pictures.empty()) << original.result.out;
    for (std::size_t i = 0; i < copies.size(); ++i) {
      SCOPED_TRACE(copies[i].first);
      const Played linked = Play(title, demo, copies[i].second, runFolder(i + 1));
      EXPECT_EQ(linked.result.code, original.result.code);
      EXPECT_EQ(linked.result.out, original.result.out);
      EXPECT_TRUE(linked.pictures == original.pictures) << "the pictures differ";
    }
  }
}

// A teacher's account links the disc for the class, but to a copy of the player's that only the player may
// enter: the link is not followed, and the title says so, naming it; it tells no disc or file missing.
TEST(LinkedDisc, AnotherAccountsLinkToWhereItMayNotGoIsToldAsSuch) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as the player and another account";
  for (const Title& title : kTitles) {
    SCOPED_TRACE(title.name);
    datakit::TempDir top;
    const fs::path demo = top.path() / title.name;
    ASSERT_EQ(RunCommand(std::string(title.make_demo) + " " + Quote(demo)).code, 0);
    const fs::path closed = top.path() / "closed";
    ASSERT_EQ(RunCommand("cp -r " + Quote(demo / "disc") + " " + Quote(closed)).code, 0);
    player_account::GiveToPlayer(top.path());
    ::chmod(top.path().c_str(), 0755);
    ::chmod(closed.c_str(), 0700);
    const fs::path teachers = top.path() / "teacher";
    fs::create_directory(teachers);
    ::chown(teachers.c_str(), player_account::kNobodyUid, player_account::kNobodyUid);
    const fs::path link = teachers / "disc";
    fs::create_symlink(closed, link);
    ASSERT_EQ(::lchown(link.c_str(), player_account::kNobodyUid, player_account::kNobodyUid), 0);
    const fs::path run = top.path() / "run";
    fs::create_directory(run);
    player_account::GiveToPlayer(run);

    const Played played = Play(title, demo, link, run);
    EXPECT_NE(played.result.code, 0);
    const std::string& out = played.result.out;
    EXPECT_NE(out.find("a link another account made is not followed"), std::string::npos) << out;
    EXPECT_NE(out.find("<folder>"), std::string::npos) << "the link is named:\n" << out;
    for (const char* wrong : {"missing", "not found", "damaged"})
      EXPECT_EQ(out.find(wrong), std::string::npos) << out;
  }
}

// A parent's account copies the disc for a child's account as a tree of links (cp -rs) from a copy in the
// parent's home, which other accounts may not enter (0750): what keeps the disc away is that folder, and
// the title names it, not the parent's links.
TEST(LinkedDisc, AParentsLinksIntoAHomeTheChildMayNotEnterAreToldByThatHome) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as the player and another account";
  for (const Title& title : kTitles) {
    SCOPED_TRACE(title.name);
    datakit::TempDir top;
    const fs::path demo = top.path() / title.name;
    ASSERT_EQ(RunCommand(std::string(title.make_demo) + " " + Quote(demo)).code, 0);
    player_account::GiveToPlayer(top.path());
    ::chmod(top.path().c_str(), 0755);
    const fs::path home = top.path() / "parent";
    const fs::path shared = top.path() / "for-the-child";
    for (const fs::path& folder : {home, shared}) {
      fs::create_directory(folder);
      ::chown(folder.c_str(), player_account::kNobodyUid, player_account::kNobodyUid);
    }
    ::chmod(home.c_str(), 0750);
    ::chmod(shared.c_str(), 0755);
    {
      const plat::testing::HoldingProcess parent(true, [&] {
        return RunCommand("cp -r " + Quote(demo / "disc") + " " + Quote(home / "disc")).code == 0 &&
               RunCommand("cp -rs " + Quote(home / "disc") + " " + Quote(shared / "disc")).code == 0;
      });
      ASSERT_TRUE(parent.ready());
    }
    const fs::path run = top.path() / "run";
    fs::create_directory(run);
    player_account::GiveToPlayer(run);

    const Played played = Play(title, demo, shared / "disc", run);
    EXPECT_NE(played.result.code, 0);
    const std::string& out = played.result.out;
    // The home itself, not a file below it.
    bool named = false;
    for (std::size_t at = out.find(home.string()); at != std::string::npos && !named;
         at = out.find(home.string(), at + 1))
      named = out.compare(at + home.string().size(), 1, "/") != 0;
    EXPECT_TRUE(named) << "the parent's home is named:\n" << out;
    for (const char* wrong : {"a link another account made", "missing", "not found", "damaged"})
      EXPECT_EQ(out.find(wrong), std::string::npos) << out;
  }
}

// Whether `out` names `folder` itself with `why`, as "FOLDER: WHY" (not a file below it).
bool NamesFolderAs(const std::string& out, const fs::path& folder, const std::string& why) {
  return out.find(folder.string() + ": " + why) != std::string::npos ||
         out.find(folder.string() + "\": " + why) != std::string::npos;
}

// Whether `out` tells that `folder` cannot be read for `why`, in either of the ways the titles' boxes put it.
bool TellsFolderUnreadAs(const std::string& out, const fs::path& folder, const std::string& why) {
  return NamesFolderAs(out, folder, why) ||
         out.find(folder.string() + " cannot be read: " + why) != std::string::npos;
}

// The disc where the player cannot reach it, as families set discs up: a copy in a parent's home that other
// accounts may not enter (0750), given as the disc folder itself; an image the computer's administrator
// mounted through FUSE without letting other accounts in (its folder opens, its status is refused). Each
// title names that folder and why it cannot be used, never a disc or folder missing.
TEST(LinkedDisc, ADiscOutOfTheAccountsReachIsToldByWhatKeepsItAway) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as the player and another account";
  const std::string closed = "a folder this account cannot enter";
  for (const Title& title : kTitles) {
    SCOPED_TRACE(title.name);
    datakit::TempDir top;
    const fs::path demo = top.path() / title.name;
    ASSERT_EQ(RunCommand(std::string(title.make_demo) + " " + Quote(demo)).code, 0);
    player_account::GiveToPlayer(top.path());
    ::chmod(top.path().c_str(), 0755);
    const fs::path home = top.path() / "parent";
    fs::create_directory(home);
    ASSERT_EQ(RunCommand("cp -r " + Quote(demo / "disc") + " " + Quote(home / "disc")).code, 0);
    ASSERT_EQ(RunCommand("chown -R nobody: " + Quote(home)).code, 0);
    ::chmod(home.c_str(), 0750);
    std::vector<std::pair<std::string, fs::path>> discs = {{"a disc in a parent's home", home / "disc"}};
    testing_titles::FatStick image;
    if (image.ok()) {
      ::chmod(image.folder().parent_path().c_str(), 0755);
      ASSERT_EQ(RunCommand("cp -r " + Quote(demo / "disc") + "/. " + Quote(image.folder())).code, 0);
      discs.emplace_back("an image mounted through FUSE for root alone", image.folder());
    } else {
      std::fprintf(stderr, "no FUSE image here: %s\n", image.why_not().c_str());
    }
    for (std::size_t i = 0; i < discs.size(); ++i) {
      const auto& [what, disc] = discs[i];
      SCOPED_TRACE(what);
      const fs::path run = top.path() / ("run-" + std::to_string(i));
      fs::create_directory(run);
      player_account::GiveToPlayer(run);
      Played played = Play(title, demo, disc, run);
      // Play names the disc itself "<folder>": the folder that keeps it away is named as it is.
      std::string& out = played.result.out;
      for (std::size_t at = out.find("<folder>"); at != std::string::npos; at = out.find("<folder>", at))
        out.replace(at, 8, disc.string());
      EXPECT_NE(played.result.code, 0);
      const fs::path keeping = disc == home / "disc" ? home : disc;
      EXPECT_TRUE(NamesFolderAs(out, keeping, closed)) << keeping << "\n" << out;
      for (const char* wrong : {"missing", "not found", "does not exist", "damaged", "another account made"})
        EXPECT_EQ(out.find(wrong), std::string::npos) << out;
      // Whom to ask: the parent who owns the home; for the image, whose owner cannot be learned, no one
      // made up.
      if (keeping == home) {
        EXPECT_TRUE(TellsFolderUnreadAs(out, keeping, closed + " (its owner: the account nobody)")) << out;
        EXPECT_NE(out.find("Ask the account nobody to let this account read"), std::string::npos) << out;
      } else {
        EXPECT_TRUE(TellsFolderUnreadAs(out, keeping, closed + " (its owner cannot be learned)")) << out;
        EXPECT_NE(out.find("Ask whoever looks after this computer to let this account read"),
                  std::string::npos)
            << out;
      }
      EXPECT_EQ(out.find("unknown"), std::string::npos) << out;
    }
  }
}

// A parent's copy of the disc, given as the disc folder itself, which other accounts may not enter (0700, or
// 0750 of the parent's own group), or for the preschool title, which lists its data folder, not list (0711):
// every title names that folder, that it cannot be entered (or listed), whose it is and that the box asks
// that account, never a disc or a file missing.
TEST(LinkedDisc, ADiscFolderClosedToTheAccountIsToldWithItsOwner) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as the player and another account";
  const std::string cannot_enter = "a folder this account cannot enter";
  const std::string cannot_list = "a folder whose files this account cannot list";
  struct Case {
    const char* title;
    mode_t mode;
    const std::string& refused;
  };
  const Case cases[] = {
      {"lumora", 0700, cannot_enter}, {"lumora", 0750, cannot_enter},  {"vorrit", 0700, cannot_enter},
      {"vorrit", 0750, cannot_enter}, {"pebbrin", 0700, cannot_enter}, {"pebbrin", 0750, cannot_enter},
      {"pebbrin", 0711, cannot_list},
  };
  for (const Case& c : cases) {
    const Title& title = *std::find_if(std::begin(kTitles), std::end(kTitles),
                                       [&](const Title& t) { return std::string_view(t.name) == c.title; });
    SCOPED_TRACE(std::string(title.name) + ", the disc folder 0" + std::to_string(c.mode >> 6) +
                 std::to_string((c.mode >> 3) & 7) + std::to_string(c.mode & 7));
    datakit::TempDir top;
    const fs::path demo = top.path() / title.name;
    ASSERT_EQ(RunCommand(std::string(title.make_demo) + " " + Quote(demo)).code, 0);
    player_account::GiveToPlayer(top.path());
    ::chmod(top.path().c_str(), 0755);
    const fs::path disc = top.path() / "parents-disc";
    ASSERT_EQ(RunCommand("cp -r " + Quote(demo / "disc") + " " + Quote(disc)).code, 0);
    ASSERT_EQ(RunCommand("chown -R nobody:nogroup " + Quote(disc)).code, 0);
    ::chmod(disc.c_str(), c.mode);
    const fs::path run = top.path() / "run";
    fs::create_directory(run);
    player_account::GiveToPlayer(run);

    Played played = Play(title, demo, disc, run);
    std::string& out = played.result.out;
    for (std::size_t at = out.find("<folder>"); at != std::string::npos; at = out.find("<folder>", at))
      out.replace(at, 8, disc.string());
    EXPECT_NE(played.result.code, 0);
    EXPECT_TRUE(TellsFolderUnreadAs(out, disc, c.refused + " (its owner: the account nobody)")) << out;
    EXPECT_NE(out.find("Ask the account nobody to let this account read"), std::string::npos) << out;
    for (const char* wrong :
         {"missing", "not found", "does not exist", "damaged", "another account made", "whoever looks after"})
      EXPECT_EQ(out.find(wrong), std::string::npos) << out;
  }
}

// A disc copy whose folders may be searched but not listed (0711): the classroom and adventure titles play
// it as the disc itself. (The preschool title looks for its containers by listing its data folder: one that
// cannot be listed is told as a folder this account may not read.)
TEST(LinkedDisc, ADiscWhoseFoldersMayOnlyBeSearchedPlaysAsTheDiscItself) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as the player";
  for (const Title& title : kTitles) {
    if (std::string_view(title.name) == "pebbrin") continue;
    SCOPED_TRACE(title.name);
    datakit::TempDir top;
    const fs::path demo = top.path() / title.name;
    ASSERT_EQ(RunCommand(std::string(title.make_demo) + " " + Quote(demo)).code, 0);
    const fs::path searched = top.path() / "searched";
    ASSERT_EQ(RunCommand("cp -r " + Quote(demo / "disc") + " " + Quote(searched)).code, 0);
    ASSERT_EQ(RunCommand("find " + Quote(searched) + " -type d -exec chmod 0711 {} +").code, 0);
    player_account::GiveToPlayer(top.path());
    ::chmod(top.path().c_str(), 0755);
    ASSERT_EQ(RunCommand("chown -R root: " + Quote(searched)).code, 0);
    const auto runFolder = [&](const char* name) {
      const fs::path folder = top.path() / name;
      fs::create_directories(folder);
      player_account::GiveToPlayer(folder);
      return folder;
    };
    const Played original = Play(title, demo, demo / "disc", runFolder("run-original"));
    ASSERT_EQ(original.result.code, 0) << original.result.out;
    const Played played = Play(title, demo, searched, runFolder("run-searched"));
    EXPECT_EQ(played.result.code, original.result.code);
    EXPECT_EQ(played.result.out, original.result.out);
    EXPECT_TRUE(played.pictures == original.pictures) << "the pictures differ";
  }
}

}  // namespace
