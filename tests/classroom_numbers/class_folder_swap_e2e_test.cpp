// Two ordinary accounts of the class's group share the class folder (2775). The classmate swaps that folder
// back and forth (renameat2 with RENAME_EXCHANGE) with a link of hers to a private folder of the player's,
// over and over, while child C signs in and plays a counting round thirty times: nothing is ever made in the
// private folder, no box speaks of a round lost or of a cause that is not the one at hand (the link is named
// as a link of another account's, never as a file or as a folder removed mid-write), and once the swapping
// stops, one more sign-in leaves every round played in her file. ZED, whose name is typed in full, plays 31
// rounds so: each lands once in her own file, whatever was kept meanwhile carried once, and no other file is
// ever made or listed for her.
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "classroom/numbers/number_scenes.h"
#include "classroom/shell/class_list/roster_file.h"
#include "classroom/shell/progress/player_progress.h"
#include "demo/lumora/common/lumora_demo_tour.h"
#include "demo/lumora/numbers/lumora_demo_counting.h"
#include "tests/classroom/harness/other_computer.h"
#include "tests/classroom/title_run.h"
#include "tests/player_account.h"

namespace {

namespace fs = std::filesystem;
using player_account::kClassGid;
using player_account::kClassmateUid;
using player_account::kPlayerUid;

constexpr int kSignIns = 30;

// The counters of group 1 (counting) in C's file, summed over the levels: right, wrong, medals, solved.
std::array<int, 4> CountingRounds(const fs::path& file) {
  const std::string text = other_computer::ReadText(file);
  ProgressCounters counters{};
  EXPECT_EQ(ParseProgressText({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, counters),
            ProgressReadResult::kComplete)
      << file << ":\n"
      << text;
  std::array<int, 4> sum{};
  for (const auto& cell : counters[1])
    for (std::size_t i = 0; i < sum.size(); ++i) sum[i] += cell[i];
  return sum;
}

// The letters of `child` typed on the sign-in's keyboard from 6 s on, each after the pointer moved there.
std::string TypedName(std::string_view child) {
  std::string lines;
  int at = 5600;
  for (const char letter : child) {
    const auto [x, y] = demo::lumora::key_centre(letter);
    lines += std::to_string(at) + " move " + std::to_string(x) + " " + std::to_string(y) + "\n";
    lines += std::to_string(at + 300) + " " + demo::lumora::TourScript::click(x, y) + "\n";
    at += 500;
  }
  return lines;
}

// The counting walk with `child` typed in place of C: the lines of its sign-in's key (5 to 7 s) replaced.
std::string CountingTourOf(std::string_view child) {
  std::istringstream walk(demo::lumora::counting_tour().second);
  std::string tour;
  bool typed = false;
  for (std::string line; std::getline(walk, line);) {
    const bool timed = !line.empty() && std::isdigit(static_cast<unsigned char>(line[0]));
    const int ms = timed ? std::stoi(line) : 0;
    if (timed && ms >= 5000 && ms < 7000) continue;
    if (timed && ms >= 7000 && !typed) {
      tour += TypedName(child);
      typed = true;
    }
    tour += line + "\n";
  }
  return tour;
}

// The child signs in again and leaves from the hub, playing nothing.
std::string SignInAndLeave(std::string_view child) {
  demo::lumora::TourScript tour("The child signs in and leaves.");
  tour.line(500, demo::lumora::TourScript::click(320, 240));
  tour.line(1000, demo::lumora::TourScript::click(320, 240));
  tour.line(3000, demo::lumora::TourScript::click(320, 240));
  for (std::size_t i = 0; i < child.size(); ++i) {
    const auto [x, y] = demo::lumora::key_centre(child[i]);
    tour.line(6000 + 500 * static_cast<int>(i), demo::lumora::TourScript::click(x, y));
  }
  tour.line(7800, "key return");
  tour.line(11000, demo::lumora::TourScript::click(320, 240), "the closing line");
  tour.leave_from_hub(14000);
  return tour.named("sign-in.script").second;
}

// What no box may say while the class folder is swapped for a link: the round is never lost, and the link
// is neither a folder taken away mid-write nor a file. A folder that could not be made is told as the link
// of another account's that stood in its place, or as not there when it was away each time it was looked for.
void ExpectNoUntrueBox(TitleRun& run, int signIn) {
  for (const auto& [box, answer] : run.platform->boxes()) {
    if (box.text.starts_with("Unable to create the save folder"))
      EXPECT_TRUE(box.text.find("Data: a link another account made is not followed") != std::string::npos ||
                  box.text.find("Data is not there") != std::string::npos)
          << "sign-in " << signIn << ": " << box.text;
    for (const char* untrue :
         {"It is lost.", "removed it while it was being written", "is a file, not a folder", "no error",
          "may not open", "another computer sharing the folder", "free file name"})
      EXPECT_EQ(box.text.find(untrue), std::string::npos) << "sign-in " << signIn << ": " << box.text;
  }
}

// What the class folder and the settings folder hold once the swapping stopped and the child signed in once
// more.
struct SwapOutcome {
  std::array<int, 4> rounds{};
  std::vector<std::string> playerFiles;  // the progress files in the class folder
  std::string roster;                    // the class list as it stands
  std::vector<std::string> keptFiles;    // whatever of the child's work still waits in the settings folder
};

// The child `child` (her file `file`, listed) signs in and plays a counting round `signIns` times while a
// classmate swaps the class folder for her link to the player's private folder; then the swapping stops and
// she signs in once more. No box may be untrue at any sign-in, and nothing is ever made in the private
// folder.
SwapOutcome PlaySwapped(const std::string& child, const std::string& file, int signIns) {
  SwapOutcome outcome;
  RegisterNumberScenes();
  TitleRun run;
  const fs::path room = run.data.path();
  const fs::path data = room / "Data";
  fs::create_directories(data);
  std::ofstream(data / "roster.txt") << "1\n" << child << "," << file << ",0\n";
  std::ofstream(data / file) << "";
  for (const auto& entry : fs::directory_iterator(data)) {
    EXPECT_EQ(::chown(entry.path().c_str(), 0, kClassGid), 0);
    EXPECT_EQ(::chmod(entry.path().c_str(), 0664), 0);
  }
  for (const fs::path& path : {room, data}) {
    EXPECT_EQ(::chown(path.c_str(), 0, kClassGid), 0);
    EXPECT_EQ(::chmod(path.c_str(), 02775), 0);
  }
  // C has played here before: the settings name the class folder as that run wrote them.
  std::ofstream(run.settings.path() / "LUMORA.INI") << "[Preferences]\r\nSaveDir=C:\\Data\\\r\n";
  player_account::GiveToPlayer(run.settings.path());
  fs::permissions(run.disc.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
  // The player's private folder, and the classmate's link to it beside the class folder.
  datakit::TempDir home;
  EXPECT_EQ(::chmod(home.path().c_str(), 0755), 0);
  const fs::path secret = home.path() / "private";
  fs::create_directory(secret);
  EXPECT_EQ(::chown(secret.c_str(), kPlayerUid, kPlayerUid), 0);
  EXPECT_EQ(::chmod(secret.c_str(), 0700), 0);
  const fs::path swap = room / "swap";
  EXPECT_EQ(::symlink(secret.c_str(), swap.c_str()), 0);
  EXPECT_EQ(::lchown(swap.c_str(), kClassmateUid, kClassmateUid), 0);
  if (::testing::Test::HasFailure()) return outcome;

  const pid_t swapper = ::fork();
  if (swapper < 0) {
    ADD_FAILURE() << "no swapper";
    return outcome;
  }
  if (swapper == 0) {
    const gid_t groups[] = {kClassGid};
    if (::setgroups(1, groups) != 0 || ::setresgid(kClassmateUid, kClassmateUid, kClassmateUid) != 0 ||
        ::setresuid(kClassmateUid, kClassmateUid, kClassmateUid) != 0)
      ::_exit(3);
    for (;;) (void)::renameat2(AT_FDCWD, data.c_str(), AT_FDCWD, swap.c_str(), RENAME_EXCHANGE);
  }
  const std::string tour = CountingTourOf(child);
  player_account::AsAccount(
      kPlayerUid, {kClassGid},
      [&] {
        for (int signIn = 0; signIn < signIns; ++signIn) {
          run.Make(tour, 60000);
          EXPECT_EQ(run.Run(), 1) << "sign-in " << signIn;
          ExpectNoUntrueBox(run, signIn);
          std::error_code error;
          ASSERT_TRUE(fs::is_empty(secret, error)) << "made in the private folder at sign-in " << signIn;
        }
      },
      600);
  ::kill(swapper, SIGKILL);
  ::waitpid(swapper, nullptr, 0);
  if (fs::is_symlink(data))
    EXPECT_EQ(::renameat2(AT_FDCWD, data.c_str(), AT_FDCWD, swap.c_str(), RENAME_EXCHANGE), 0);
  if (!fs::is_directory(data) || fs::is_symlink(data)) {
    ADD_FAILURE() << "the class folder is not back";
    return outcome;
  }
  EXPECT_TRUE(fs::is_empty(secret)) << "nothing is made in the player's private folder";

  // The swapping stopped: one more sign-in carries whatever was kept meanwhile into her file.
  player_account::AsAccount(kPlayerUid, {kClassGid}, [&] {
    run.Make(SignInAndLeave(child), 30000);
    EXPECT_EQ(run.Run(), 1);
    ExpectNoUntrueBox(run, signIns);
  });
  EXPECT_TRUE(fs::is_empty(secret));
  outcome.rounds = CountingRounds(data / file);
  for (const auto& entry : fs::directory_iterator(data))
    if (IsPlayerFileName(entry.path().filename().string()))
      outcome.playerFiles.push_back(entry.path().filename().string());
  outcome.roster = other_computer::ReadText(data / "roster.txt");
  for (const auto& entry : fs::recursive_directory_iterator(run.settings.path()))
    if (IsPlayerFileName(entry.path().filename().string()) || entry.path().filename() == "roster.txt")
      outcome.keptFiles.push_back(entry.path().string());
  return outcome;
}

TEST(ClassFolderSwap, AClassFolderSwappedForALinkLosesNoRound) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as the class's accounts";
  const SwapOutcome outcome = PlaySwapped("C", "C.DAT", kSignIns);
  // Every round once: one right and one wrong answer and one problem solved in each.
  EXPECT_EQ(outcome.rounds[0], kSignIns);
  EXPECT_EQ(outcome.rounds[1], kSignIns);
  EXPECT_EQ(outcome.rounds[3], kSignIns);
}

// ZED types her whole name: every one of her 31 rounds lands once in ZED.DAT, the only progress file there,
// which the list still gives her alone; nothing of hers waits in the settings folder once the folder is back.
TEST(ClassFolderSwap, EveryRoundLandsOnceInHerOwnFileAndNoOtherIsMade) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as the class's accounts";
  constexpr int kRounds = 31;
  const SwapOutcome outcome = PlaySwapped("ZED", "ZED.DAT", kRounds);
  EXPECT_EQ(outcome.rounds, (std::array<int, 4>{kRounds, kRounds, 0, kRounds}));
  EXPECT_EQ(outcome.playerFiles, std::vector<std::string>{"ZED.DAT"});
  EXPECT_EQ(outcome.roster, "1\nZED,ZED.DAT,0\n");
  EXPECT_EQ(outcome.keptFiles, std::vector<std::string>{}) << "work left waiting in the settings folder";
}

}  // namespace
