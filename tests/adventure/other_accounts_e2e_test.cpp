// The title run by an ordinary account whose installation folder (0755, the player's) other accounts of the
// computer can look into but not write: what another account puts there or holds meanwhile neither carries
// a file of the player's into a save, nor hangs the run, nor keeps a SAVE from writing its slot.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "adventure/saves/save_file.h"
#include "adventure/saves/scrapbook_store.h"
#include "menu_walk.h"
#include "platform/files/files.h"
#include "tests/player_account.h"
#include "title_run.h"

namespace {

namespace dv = demo::vorrit;
namespace fs = std::filesystem;
using player_account::AsAnotherAccount;
using player_account::AsPlayer;
using vorrit_test::StartToTheMenu;
using vorrit_test::TitleRun;

constexpr std::string_view kSecret = "the player's own words, for the player's eyes only";

// The run's folders handed to the player, the installation folder and the way to it open to every account's
// look (0755), and a file of the player's that only the player may read; answers that file.
fs::path PlayersInstallation(TitleRun& run) {
  const fs::path top = run.paths.install.parent_path().parent_path();
  const fs::path secret = top / "diary.txt";
  EXPECT_EQ(plat::write_file_atomic(secret.string(), kSecret), plat::FileError::None);
  player_account::GiveToPlayer(top);
  for (fs::path folder = run.paths.install; folder != top.parent_path(); folder = folder.parent_path())
    ::chmod(folder.c_str(), 0755);
  ::chmod(secret.c_str(), 0600);
  return secret;
}

// From the menu, NEW, on to the street.
void NewGameToTheStreet(TitleRun& run, std::uint32_t& t) {
  run.ClickAt(dv::kMenuNewPoint, t += 100);
  run.RunUntil(t += 8000);
  EXPECT_EQ(run.game().current_scene(), dv::kStreetScene);
}

// From the street: the menu, then SAVE.
void SaveFromTheStreet(TitleRun& run, std::uint32_t& t) {
  run.ClickAt(dv::kMenuButtonPoint, t += 100);
  run.RunUntil(t += 4000);
  EXPECT_EQ(run.game().current_scene(), dv::kMenuScene);
  run.ClickAt(dv::kMenuSavePoint, t += 100);
  run.RunUntil(t += 10000);
}

bool Holds(const std::vector<std::uint8_t>& bytes, std::string_view text) {
  return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

// While the player's game waits in the street, another account puts links to a file only the player may read
// in place of the run's page files; the SAVE that follows carries none of that file's bytes.
TEST(OtherAccounts, LinksInPlaceOfThePageFilesCarryNoFileOfThePlayersIntoTheSave) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as the player and another account";
  TitleRun run;
  const fs::path secret = PlayersInstallation(run);
  AsPlayer([&] {
    std::uint32_t t = StartToTheMenu(run, "ann");
    NewGameToTheStreet(run, t);
    const std::string pages = run.game().pages_dir();
    ASSERT_NE(pages, run.paths.install.string()) << "the run has a folder of its own";
    struct stat folder {};
    ASSERT_EQ(::stat(pages.c_str(), &folder), 0);
    EXPECT_EQ(folder.st_uid, player_account::kPlayerUid);
    EXPECT_EQ(folder.st_mode & 07777, 0700u) << "the run's folder is the player's alone";

    auto stranger = AsAnotherAccount([&] {
      for (int page = 0; page < vorrit::kScrapbookPages; ++page) {
        const std::string path = vorrit::PageFilePath(pages, page);
        ::unlink(path.c_str());
        (void)::symlink(secret.c_str(), path.c_str());
      }
      return true;
    });
    ASSERT_TRUE(stranger && stranger->ready());

    SaveFromTheStreet(run, t);
    EXPECT_TRUE(run.game().destroyed()) << "SAVE said goodbye";
    const std::vector<std::uint8_t> save = datakit::read_file(run.paths.install / "0.sav");
    const vorrit::SaveFileLoad load = vorrit::DecodeSaveFile(save);
    ASSERT_TRUE(load.ok) << load.problem;
    for (const auto& page : load.pages)
      EXPECT_FALSE(Holds(page, kSecret)) << "the save carries the player's file";
    EXPECT_FALSE(Holds(save, kSecret));
  });
}

// In an installation folder every account writes (0777), another account renames the run's folder while
// the game waits in the street and puts a link at its name to a folder of the player's that only the player
// may enter: SAVE and the run's end write and remove nothing there, and the run's own folder goes under the
// name it was given.
TEST(OtherAccounts, ARunsFolderRenamedWithALinkInItsPlaceKeepsItsPagesToItself) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as the player and another account";
  TitleRun run;
  const fs::path secret = PlayersInstallation(run);
  const fs::path own = secret.parent_path() / "homework";
  fs::create_directory(own);
  ASSERT_EQ(plat::write_file_atomic((own / "homework.txt").string(), kSecret), plat::FileError::None);
  // A page of the player's own, kept from another time, named as the run's pages are.
  const std::string kept_page = vorrit::PageFilePath(own.string(), 3);
  ASSERT_EQ(plat::write_file_atomic(kept_page, kSecret), plat::FileError::None);
  player_account::GiveToPlayer(own);
  ::chmod(own.c_str(), 0700);
  ::chmod(run.paths.install.c_str(), 0777);
  const fs::path moved = run.paths.install / "moved";
  AsPlayer([&] {
    std::uint32_t t = StartToTheMenu(run, "ann");
    NewGameToTheStreet(run, t);
    const fs::path pages = run.game().pages_dir();
    ASSERT_NE(pages, run.paths.install) << "the run has a folder of its own";
    auto stranger = AsAnotherAccount([&] {
      return ::rename(pages.c_str(), moved.c_str()) == 0 && ::symlink(own.c_str(), pages.c_str()) == 0;
    });
    ASSERT_TRUE(stranger && stranger->ready());
    SaveFromTheStreet(run, t);
    EXPECT_TRUE(run.game().destroyed()) << "SAVE said goodbye";
    const vorrit::SaveFileLoad load = vorrit::DecodeSaveFile(datakit::read_file(run.paths.install / "0.sav"));
    ASSERT_TRUE(load.ok) << load.problem;
  });
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(own)) left.push_back(entry.path().filename());
  std::ranges::sort(left);
  EXPECT_EQ(left, (std::vector<std::string>{fs::path(kept_page).filename(), "homework.txt"}))
      << "a page went through the link, or a file went";
  EXPECT_EQ(datakit::read_file(kept_page), std::vector<std::uint8_t>(kSecret.begin(), kSecret.end()));
  EXPECT_FALSE(fs::exists(moved)) << "the run's own folder outlived it";
}

// A pipe at a slot's name in the installation folder: entering the menu passes it over, the run reaches the
// street, saves into another slot and ends by itself.
TEST(OtherAccounts, APipeAtASlotsNameIsPassedOver) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as the player and another account";
  TitleRun run;
  PlayersInstallation(run);
  const fs::path pipe = run.paths.install / "3.sav";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
  AsPlayer(
      [&] {
        std::uint32_t t = StartToTheMenu(run, "ann");
        NewGameToTheStreet(run, t);
        SaveFromTheStreet(run, t);
        EXPECT_TRUE(run.game().destroyed());
        EXPECT_TRUE(vorrit::DecodeSaveFile(datakit::read_file(run.paths.install / "0.sav")).ok);
      },
      120);
  struct stat status {};
  ASSERT_EQ(::lstat(pipe.c_str(), &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode)) << "the pipe is left where it is";
}

// Another account holds a lock, where it can open the file, on every lock file of the installation folder
// and the run's folder while the game waits in the street: SAVE writes the slot all the same, and no box
// speaks of another computer.
TEST(OtherAccounts, LocksOfAnotherAccountKeepNoSaveOut) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as the player and another account";
  TitleRun run;
  PlayersInstallation(run);
  AsPlayer([&] {
    std::uint32_t t = StartToTheMenu(run, "ann");
    NewGameToTheStreet(run, t);
    const fs::path install = run.paths.install;
    auto stranger = AsAnotherAccount([&] {
      for (const fs::path& lock :
           {install / "saves.lock", install / "saves2.lock", fs::path(run.game().pages_dir()) / "run.lock"}) {
        int fd = ::open(lock.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        short type = F_WRLCK;
        if (fd < 0) {
          fd = ::open(lock.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
          type = F_RDLCK;
        }
        struct flock region {};
        region.l_type = type;
        region.l_whence = SEEK_SET;
        if (fd >= 0) (void)::fcntl(fd, F_OFD_SETLK, &region);  // kept open while the process holds
      }
      return true;
    });
    ASSERT_TRUE(stranger && stranger->ready());
    EXPECT_TRUE(plat::exists((install / "saves.lock").string())) << "the lock file was there to hold";

    SaveFromTheStreet(run, t);
    EXPECT_TRUE(run.game().destroyed()) << "SAVE said goodbye";
    EXPECT_TRUE(vorrit::DecodeSaveFile(datakit::read_file(install / "0.sav")).ok) << "the slot was written";
    for (const std::string& box : run.BoxTexts())
      EXPECT_EQ(box.find("Another computer"), std::string::npos) << box;
  });
}

}  // namespace
