// Two ordinary accounts of the class's group share the class folder (2775). The classmate swaps that folder
// back and forth (renameat2 with RENAME_EXCHANGE) with a link of hers to a private folder of the player's,
// over and over, while child C signs in and plays a counting round thirty times: nothing is ever made in the
// private folder, no box speaks of a round lost or of a cause that is not the one at hand (the link is named
// as a link of another account's, never as a file or as a folder removed mid-write), and once the swapping
// stops, one more sign-in leaves every round played in her file.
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
#include <string>

#include "classroom/numbers/number_scenes.h"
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

// C signs in again and leaves from the hub, playing nothing.
std::string SignInAndLeave() {
  demo::lumora::TourScript tour("C signs in and leaves.");
  tour.line(500, demo::lumora::TourScript::click(320, 240));
  tour.line(1000, demo::lumora::TourScript::click(320, 240));
  tour.line(3000, demo::lumora::TourScript::click(320, 240));
  const auto [x, y] = demo::lumora::key_centre('C');
  tour.line(6000, demo::lumora::TourScript::click(x, y));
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
         {"It is lost.", "removed it while it was being written", "is a file, not a folder", "no error"})
      EXPECT_EQ(box.text.find(untrue), std::string::npos) << "sign-in " << signIn << ": " << box.text;
  }
}

TEST(ClassFolderSwap, AClassFolderSwappedForALinkLosesNoRound) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as the class's accounts";
  RegisterNumberScenes();
  TitleRun run;
  const fs::path room = run.data.path();
  const fs::path data = room / "Data";
  fs::create_directories(data);
  std::ofstream(data / "roster.txt") << "1\nC,C.DAT,0\n";
  std::ofstream(data / "C.DAT") << "";
  for (const auto& entry : fs::directory_iterator(data)) {
    ASSERT_EQ(::chown(entry.path().c_str(), 0, kClassGid), 0);
    ASSERT_EQ(::chmod(entry.path().c_str(), 0664), 0);
  }
  for (const fs::path& path : {room, data}) {
    ASSERT_EQ(::chown(path.c_str(), 0, kClassGid), 0);
    ASSERT_EQ(::chmod(path.c_str(), 02775), 0);
  }
  // C has played here before: the settings name the class folder as that run wrote them.
  std::ofstream(run.settings.path() / "LUMORA.INI") << "[Preferences]\r\nSaveDir=C:\\Data\\\r\n";
  player_account::GiveToPlayer(run.settings.path());
  fs::permissions(run.disc.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
  // The player's private folder, and the classmate's link to it beside the class folder.
  datakit::TempDir home;
  ASSERT_EQ(::chmod(home.path().c_str(), 0755), 0);
  const fs::path secret = home.path() / "private";
  fs::create_directory(secret);
  ASSERT_EQ(::chown(secret.c_str(), kPlayerUid, kPlayerUid), 0);
  ASSERT_EQ(::chmod(secret.c_str(), 0700), 0);
  const fs::path swap = room / "swap";
  ASSERT_EQ(::symlink(secret.c_str(), swap.c_str()), 0);
  ASSERT_EQ(::lchown(swap.c_str(), kClassmateUid, kClassmateUid), 0);

  const pid_t swapper = ::fork();
  ASSERT_GE(swapper, 0);
  if (swapper == 0) {
    const gid_t groups[] = {kClassGid};
    if (::setgroups(1, groups) != 0 || ::setresgid(kClassmateUid, kClassmateUid, kClassmateUid) != 0 ||
        ::setresuid(kClassmateUid, kClassmateUid, kClassmateUid) != 0)
      ::_exit(3);
    for (;;) (void)::renameat2(AT_FDCWD, data.c_str(), AT_FDCWD, swap.c_str(), RENAME_EXCHANGE);
  }
  const std::string tour = demo::lumora::counting_tour().second;
  player_account::AsAccount(
      kPlayerUid, {kClassGid},
      [&] {
        for (int signIn = 0; signIn < kSignIns; ++signIn) {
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
    ASSERT_EQ(::renameat2(AT_FDCWD, data.c_str(), AT_FDCWD, swap.c_str(), RENAME_EXCHANGE), 0);
  ASSERT_TRUE(fs::is_directory(data) && !fs::is_symlink(data));
  EXPECT_TRUE(fs::is_empty(secret)) << "nothing is made in the player's private folder";

  // The swapping stopped: one more sign-in carries whatever was kept meanwhile into her file.
  player_account::AsAccount(kPlayerUid, {kClassGid}, [&] {
    run.Make(SignInAndLeave(), 30000);
    EXPECT_EQ(run.Run(), 1);
    ExpectNoUntrueBox(run, kSignIns);
  });
  // Every round once: one right and one wrong answer and one problem solved in each.
  const std::array<int, 4> rounds = CountingRounds(data / "C.DAT");
  EXPECT_EQ(rounds[0], kSignIns);
  EXPECT_EQ(rounds[1], kSignIns);
  EXPECT_EQ(rounds[3], kSignIns);
  EXPECT_TRUE(fs::is_empty(secret));
}

}  // namespace
