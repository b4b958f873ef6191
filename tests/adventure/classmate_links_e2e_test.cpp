// Two ordinary accounts of one group share the installation folder (2775, the group's, as the README says).
// The classmate plants a link, or a hard link, at saves.lock leading to a file of the player's (a stand-in
// for ~/.profile, 0644): the player's SAVE leaves that file as it was (content, mode, group, still closed to
// the classmate's writes), the game is kept, and a box names the link in the way.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "adventure/saves/save_file.h"
#include "menu_walk.h"
#include "platform/files/files.h"
#include "tests/player_account.h"
#include "title_run.h"

namespace {

namespace dv = demo::vorrit;
namespace fs = std::filesystem;
using player_account::AsAccount;
using player_account::kClassGid;
using player_account::kClassmateUid;
using player_account::kPlayerUid;
using vorrit_test::StartToTheMenu;
using vorrit_test::TitleRun;

constexpr std::string_view kProfile = "# the player's own start-up file\n";

TEST(ClassmateLinks, ALinkAtTheSavesLockLeavesThePlayersFileAsItWas) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as two accounts";
  const struct {
    const char* label;
    bool hard;
    bool saved;        // the slot is written
    const char* told;  // words a box says
  } cases[] = {
      {"a link", false, false, "saves.lock"},
      {"a hard link", true, true, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TitleRun run;
    const fs::path install = run.paths.install;
    const fs::path top = install.parent_path().parent_path();
    player_account::GiveToPlayer(top);
    for (fs::path folder = install; folder != top.parent_path(); folder = folder.parent_path())
      ::chmod(folder.c_str(), 0755);
    ASSERT_EQ(::chown(install.c_str(), 0, kClassGid), 0);
    ASSERT_EQ(::chmod(install.c_str(), 02775), 0);
    const fs::path home = top / "home";
    fs::create_directory(home);
    const fs::path profile = home / ".profile";
    ASSERT_EQ(plat::write_file_atomic(profile.string(), kProfile), plat::FileError::None);
    for (const fs::path& path : {home, profile}) ASSERT_EQ(::chown(path.c_str(), kPlayerUid, kPlayerUid), 0);
    ::chmod(home.c_str(), 0755);
    ::chmod(profile.c_str(), 0644);
    const fs::path lock = install / "saves.lock";
    ::unlink(lock.c_str());
    // The system lets only root make a hard link to a file of the player's that the classmate may not write.
    if (c.hard)
      ASSERT_EQ(::link(profile.c_str(), lock.c_str()), 0);
    else
      AsAccount(kClassmateUid, {kClassGid}, [&] { ASSERT_EQ(::symlink(profile.c_str(), lock.c_str()), 0); });
    struct stat before {};
    ASSERT_EQ(::stat(profile.c_str(), &before), 0);

    AsAccount(kPlayerUid, {kClassGid}, [&] {
      std::uint32_t t = StartToTheMenu(run, "ann");
      run.ClickAt(dv::kMenuNewPoint, t += 100);
      run.RunUntil(t += 8000);
      run.ClickAt(dv::kMenuButtonPoint, t += 100);
      run.RunUntil(t += 4000);
      run.ClickAt(dv::kMenuSavePoint, t += 100);
      run.RunUntil(t += 10000);
      EXPECT_EQ(run.game().destroyed(), c.saved) << "SAVE said goodbye only when it saved";
      EXPECT_EQ(fs::exists(install / "0.sav"), c.saved);
      bool told = c.told == nullptr;
      for (const std::string& box : run.BoxTexts()) {
        told = told || (box.find(c.told) != std::string::npos &&
                        box.find("a link another account made stands in its way") != std::string::npos);
      }
      EXPECT_TRUE(told) << "no box names " << (c.told ? c.told : "");
    });

    struct stat after {};
    ASSERT_EQ(::stat(profile.c_str(), &after), 0);
    EXPECT_EQ(datakit::read_file(profile), std::vector<std::uint8_t>(kProfile.begin(), kProfile.end()));
    EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
    EXPECT_EQ(after.st_gid, before.st_gid);
    AsAccount(kClassmateUid, {kClassGid}, [&] {
      EXPECT_LT(::open(profile.c_str(), O_WRONLY | O_NONBLOCK), 0) << "the classmate can write it";
    });
    struct stat planted {};
    ASSERT_EQ(::lstat(lock.c_str(), &planted), 0);
    EXPECT_EQ(S_ISLNK(planted.st_mode), !c.hard) << "the link stays";
  }
}

}  // namespace
