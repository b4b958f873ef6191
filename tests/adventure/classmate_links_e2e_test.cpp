// Two ordinary accounts of one group share the installation folder (2775, the group's, as the README says).
// Whatever the classmate leaves at a name the title uses for its own bookkeeping (its locks, its write probe)
// or at a save slot's name keeps no game from being saved and no run from starting: what stands there stays
// as it was, nothing of the player's is written through it, and the game goes where it can.
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>

#include "adventure/saves/save_file.h"
#include "datakit/adventure/save_writer.h"
#include "menu_walk.h"
#include "platform/files/closed_folder.h"
#include "platform/files/files.h"
#include "shared_installation.h"
#include "tests/player_account.h"
#include "title_run.h"

namespace {

namespace dv = demo::vorrit;
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using player_account::AsAccount;
using player_account::kClassGid;
using player_account::kClassmateUid;
using player_account::kPlayerUid;
using vorrit_test::AsClassmate;
using vorrit_test::kProfile;
using vorrit_test::SharedInstallation;
using vorrit_test::Standing;
using vorrit_test::StandingAt;
using vorrit_test::StartToTheMenu;
using vorrit_test::TitleRun;

// The player's new game, from the name card to SAVE; answers whether it said goodbye.
bool NewGameSaved(TitleRun& run, const std::string& name) {
  std::uint32_t t = StartToTheMenu(run, name);
  run.ClickAt(dv::kMenuNewPoint, t += 100);
  run.RunUntil(t += 8000);
  run.ClickAt(dv::kMenuButtonPoint, t += 100);
  run.RunUntil(t += 4000);
  EXPECT_EQ(run.game().current_scene(), dv::kMenuScene);
  run.ClickAt(dv::kMenuSavePoint, t += 100);
  run.RunUntil(t += 10000);
  return run.game().destroyed();
}

void ExpectProfileAsItWas(const fs::path& profile) {
  EXPECT_EQ(datakit::read_file(profile), Bytes(kProfile.begin(), kProfile.end()));
  struct stat after {};
  ASSERT_EQ(::stat(profile.c_str(), &after), 0);
  EXPECT_EQ(after.st_mode & 07777, 0644u);
  EXPECT_EQ(after.st_uid, kPlayerUid);
  AsClassmate(
      [&] { EXPECT_LT(::open(profile.c_str(), O_WRONLY | O_NONBLOCK), 0) << "the classmate can write it"; });
}

// Whatever the classmate (or an older program under another umask) left at the lock names: the player's
// SAVE writes her slot and says goodbye without a box, the thing stays as it was, and a file of hers that a
// link leads to is neither written nor opened to the classmate.
TEST(ClassmateLinks, AnythingAtTheSavesLockKeepsNoGameFromBeingSaved) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as two accounts";
  struct Case {
    const char* label;
    std::vector<const char*> names;  // the lock names it stands at
    std::function<void(const fs::path& at, const fs::path& profile)> plant;
  };
  const auto as_classmate = [](std::function<void(const fs::path&, const fs::path&)> make) {
    return [make](const fs::path& at, const fs::path& profile) { AsClassmate([&] { make(at, profile); }); };
  };
  const Case cases[] = {
      {"a link to the player's file", {"saves.lock"}, as_classmate([](const fs::path& at, const fs::path& p) {
         ASSERT_EQ(::symlink(p.c_str(), at.c_str()), 0);
       })},
      // The system lets only root make a hard link to a file of the player's that the classmate may not
      // write.
      {"a hard link to the player's file",
       {"saves.lock"},
       [](const fs::path& at, const fs::path& p) { ASSERT_EQ(::link(p.c_str(), at.c_str()), 0); }},
      {"the classmate's plain 0644 file",
       {"saves.lock"},
       as_classmate([](const fs::path& at, const fs::path&) {
         const int fd = ::open(at.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
         ASSERT_GE(fd, 0);
         ::fchmod(fd, 0644);
         ::close(fd);
       })},
      {"a pipe", {"saves.lock"}, as_classmate([](const fs::path& at, const fs::path&) {
         ASSERT_EQ(::mkfifo(at.c_str(), 0666), 0);
       })},
      {"a folder", {"saves.lock"}, as_classmate([](const fs::path& at, const fs::path&) {
         ASSERT_EQ(::mkdir(at.c_str(), 0755), 0);
       })},
      {"a dangling link", {"saves.lock"}, as_classmate([](const fs::path& at, const fs::path&) {
         ASSERT_EQ(::symlink("/nowhere/at/all", at.c_str()), 0);
       })},
      {"folders at both lock names",
       {"saves.lock", "saves2.lock"},
       as_classmate([](const fs::path& at, const fs::path&) { ASSERT_EQ(::mkdir(at.c_str(), 0755), 0); })},
      {"0644 files at both lock names",
       {"saves.lock", "saves2.lock"},
       as_classmate([](const fs::path& at, const fs::path&) {
         const int fd = ::open(at.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
         ASSERT_GE(fd, 0);
         ::fchmod(fd, 0644);
         ::close(fd);
       })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TitleRun run;
    const fs::path install = run.paths.install;
    const fs::path profile = SharedInstallation(run);
    std::vector<Standing> before;
    for (const char* name : c.names) {
      ::unlink((install / name).c_str());
      c.plant(install / name, profile);
      before.push_back(StandingAt(install / name));
    }

    AsAccount(kPlayerUid, {kClassGid}, [&] {
      EXPECT_TRUE(NewGameSaved(run, "ann")) << "SAVE said goodbye";
      EXPECT_TRUE(vorrit::DecodeSaveFile(datakit::read_file(install / "0.sav")).ok) << "the slot was written";
      EXPECT_TRUE(run.BoxTexts().empty()) << run.BoxTexts().front();
    });

    for (std::size_t i = 0; i < c.names.size(); ++i)
      EXPECT_EQ(StandingAt(install / c.names[i]), before[i]) << c.names[i] << " stays as it was";
    ExpectProfileAsItWas(profile);
  }
}

// The classmate's link at the write probe's name: the title starts as ever, saves, and leaves the link and
// what it leads to as they were.
TEST(ClassmateLinks, ALinkAtTheWriteProbesNameKeepsNoRunFromStarting) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as two accounts";
  const fs::path targets[] = {"/dev/zero", "private", "/proc/self/fd/0"};
  for (const fs::path& target : targets) {
    SCOPED_TRACE(target);
    TitleRun run;
    const fs::path install = run.paths.install;
    const fs::path profile = SharedInstallation(run);
    const fs::path probe = install / ".write-test";
    ::chmod(install.parent_path().c_str(), 0777);
    fs::path leads_to = target;
    if (target.is_relative()) {
      // A file of the classmate's own that only the classmate may read.
      leads_to = install.parent_path() / "classmates-private";
      AsClassmate([&] {
        ASSERT_EQ(plat::write_file_atomic(leads_to.string(), std::string_view("mine")),
                  plat::FileError::None);
        ::chmod(leads_to.c_str(), 0600);
      });
    }
    AsClassmate([&] { ASSERT_EQ(::symlink(leads_to.c_str(), probe.c_str()), 0); });
    const Standing before = StandingAt(probe);

    AsAccount(kPlayerUid, {kClassGid}, [&] {
      EXPECT_TRUE(NewGameSaved(run, "ann")) << "the title started and SAVE said goodbye";
      EXPECT_TRUE(vorrit::DecodeSaveFile(datakit::read_file(install / "0.sav")).ok) << "the slot was written";
      EXPECT_TRUE(run.BoxTexts().empty()) << run.BoxTexts().front();
    });

    EXPECT_EQ(StandingAt(probe), before) << "the link stays as it was";
    if (target.is_relative()) EXPECT_EQ(datakit::read_file(leads_to), Bytes({'m', 'i', 'n', 'e'}));
    ExpectProfileAsItWas(profile);
  }
}

// A new player's game goes to the lowest slot nothing stands in: a folder, a dangling link of the classmate's
// and a link of the classmate's to a save of hers elsewhere (as a parent's `cp -rs` copy of an installation
// holds) at slots 0 to 2 are passed over and left as they were, and the game is saved in slot 3.
TEST(ClassmateLinks, ANewPlayerSavesInTheFirstSlotNothingStandsIn) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as two accounts";
  TitleRun run;
  const fs::path install = run.paths.install;
  SharedInstallation(run);
  const fs::path elsewhere = install.parent_path() / "parents-copy";
  datakit::adv::SaveRecordFields fields;
  fields.name = "kim";
  fields.resume_scene = dv::kStreetScene;
  const Bytes parents_save = datakit::adv::write_save_file(datakit::adv::write_progress_record(fields), {});
  ::chmod(install.parent_path().c_str(), 0777);
  AsClassmate([&] {
    ASSERT_EQ(::mkdir((install / "0.sav").c_str(), 0755), 0);
    ASSERT_EQ(::symlink("/nowhere/0.sav", (install / "1.sav").c_str()), 0);
    ASSERT_EQ(::mkdir(elsewhere.c_str(), 0755), 0);
    ASSERT_EQ(plat::write_file_atomic((elsewhere / "2.sav").string(), parents_save), plat::FileError::None);
    ::chmod((elsewhere / "2.sav").c_str(), 0644);
    ASSERT_EQ(::symlink((elsewhere / "2.sav").c_str(), (install / "2.sav").c_str()), 0);
  });
  std::vector<Standing> before;
  for (int slot = 0; slot < 3; ++slot)
    before.push_back(StandingAt(install / (std::to_string(slot) + ".sav")));

  AsAccount(kPlayerUid, {kClassGid}, [&] {
    EXPECT_TRUE(NewGameSaved(run, "ann")) << "SAVE said goodbye";
    EXPECT_TRUE(run.BoxTexts().empty()) << run.BoxTexts().front();
  });

  const vorrit::SaveFileLoad saved = vorrit::DecodeSaveFile(datakit::read_file(install / "3.sav"));
  ASSERT_TRUE(saved.ok) << "the game is in slot 3";
  EXPECT_EQ(vorrit::PlayerName(saved.record), "ann");
  for (int slot = 0; slot < 3; ++slot)
    EXPECT_EQ(StandingAt(install / (std::to_string(slot) + ".sav")), before[static_cast<std::size_t>(slot)])
        << "slot " << slot << " stays as it was";
  EXPECT_TRUE(fs::is_empty(install / "0.sav")) << "nothing went into the folder";
  EXPECT_FALSE(fs::exists("/nowhere/0.sav"));
  EXPECT_EQ(datakit::read_file(elsewhere / "2.sav"), parents_save) << "the parent's save is as it was";
  EXPECT_FALSE(fs::exists(install / "4.sav"));
}

// The installation folder as the settings name it is out of this account's reach, or reached through the
// classmate's link: the start ends with a box that names what stands in the way and whose it is, never one
// saying the title is not installed or that its folder takes no files.
TEST(ClassmateLinks, AnInstallationFolderOutOfReachIsToldAsWhatStandsInTheWay) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as two accounts";
  struct Case {
    const char* label;
    const char* named;  // the folder the settings name, in the test's folder
    const char* told;   // what the box names, in the test's folder, then its words
    const char* words;
  };
  const Case cases[] = {
      {"inside the classmate's closed home", "home-kim/vorrit", "home-kim",
       ": a folder this account cannot enter (its owner: the account number 4243)"},
      {"the classmate's link to a folder of the classmate's", "linked", "linked",
       ": a link that the account number 4243 made; saved games are not written through it"},
      {"the classmate's link to the player's private folder", "linked-private", "linked-private",
       ": a link that the account number 4243 made, leading where this account may not be taken through it"},
      {"the classmate's own 0700 installation folder", "kims-0700", "kims-0700",
       ": a folder this account cannot enter (its owner: the account number 4243).\n Ask the account number "
       "4243 to let this account into it"},
      {"the classmate's own 0750 installation folder", "kims-0750", "kims-0750",
       ": a folder this account cannot enter (its owner: the account number 4243).\n Ask the account number "
       "4243 to let this account into it"},
      {"the classmate's own 0711 installation folder", "kims-0711", "kims-0711",
       ": a folder this account cannot write into (its owner: the account number 4243).\n Ask the account "
       "number 4243 to let this account save games in it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TitleRun run;
    SharedInstallation(run);
    const fs::path top = run.paths.install.parent_path();
    ::chmod(top.c_str(), 0777);
    const fs::path secret = top / "private";
    fs::create_directory(secret);
    ASSERT_EQ(::chown(secret.c_str(), kPlayerUid, kPlayerUid), 0);
    ::chmod(secret.c_str(), 0700);
    AsClassmate([&] {
      ASSERT_EQ(::mkdir((top / "home-kim").c_str(), 0750), 0);
      ASSERT_EQ(::mkdir((top / "home-kim" / "vorrit").c_str(), 0777), 0);
      ASSERT_EQ(::mkdir((top / "kims-folder").c_str(), 0777), 0);
      ASSERT_EQ(::symlink((top / "kims-folder").c_str(), (top / "linked").c_str()), 0);
      ASSERT_EQ(::symlink(secret.c_str(), (top / "linked-private").c_str()), 0);
      for (const mode_t mode : {0700, 0750, 0711}) {
        const fs::path own = top / ("kims-0" + std::to_string(mode >> 6) + std::to_string((mode >> 3) & 7) +
                                    std::to_string(mode & 7));
        ASSERT_EQ(::mkdir(own.c_str(), 0700), 0);
        ASSERT_EQ(::chmod(own.c_str(), mode), 0);
      }
    });
    run.NameInstallation(top / c.named);

    AsAccount(kPlayerUid, {kClassGid}, [&] {
      EXPECT_FALSE(run.Start());
      const std::vector<std::string> boxes = run.BoxTexts();
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_NE(boxes[0].find((top / c.told).string() + c.words), std::string::npos) << boxes[0];
      EXPECT_EQ(boxes[0].find("not installed"), std::string::npos) << boxes[0];
      EXPECT_EQ(boxes[0].find("cannot write into its installation folder"), std::string::npos) << boxes[0];
    });
    EXPECT_TRUE(fs::is_empty(top / "kims-folder")) << "nothing was made through the link";
    EXPECT_TRUE(fs::is_empty(secret)) << "nothing was made in the player's folder";
  }
}

// A closed folder whose owner cannot be looked up (one inside the classmate's closed home, as a FUSE mount
// that lets in its own account alone keeps even its own folder from a look) is told so, and whom to ask is
// whoever looks after the computer: no made-up name stands for a person.
TEST(ClassmateLinks, AClosedFolderWhoseOwnerCannotBeLearnedNamesNoOne) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as two accounts";
  const datakit::TempDir top;
  ::chmod(top.path().c_str(), 0777);
  const fs::path inner = top.path() / "home-kim" / "vorrit";
  AsClassmate([&] {
    ASSERT_EQ(::mkdir(inner.parent_path().c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(inner.c_str(), 0700), 0);
  });
  AsAccount(kPlayerUid, {kClassGid}, [&] {
    const plat::ClosedFolderWords words =
        plat::closed_folder_words("SHOWN", inner.string(), plat::FolderRefusal::Entry);
    EXPECT_EQ(words.what, "SHOWN: a folder this account cannot enter (its owner cannot be learned)");
    EXPECT_EQ(words.ask, "Ask whoever looks after this computer");
  });
}

// While the classmate swaps the installation folder, over and over, for a link of hers to a private folder
// of the player's, the player starts the title thirty times and saves a new game each time it starts: every
// start that sees the folder saves in it, a start that sees the link is told that link and its owner, no box
// speaks of a game not saved or a title not installed, and nothing is made in the private folder.
TEST(ClassmateLinks, AnInstallationFolderSwappedForALinkLosesNoGame) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as two accounts";
  TitleRun first;
  SharedInstallation(first);
  const fs::path install = first.paths.install;
  const fs::path top = install.parent_path();
  ASSERT_EQ(::chown(top.c_str(), 0, kClassGid), 0);
  ASSERT_EQ(::chmod(top.c_str(), 02775), 0);
  const fs::path secret = top / "private";
  fs::create_directory(secret);
  ASSERT_EQ(::chown(secret.c_str(), kPlayerUid, kPlayerUid), 0);
  ::chmod(secret.c_str(), 0700);

  // Each start with a disc and settings of its own, handed to the player, all naming the one installation.
  std::vector<std::unique_ptr<TitleRun>> runs;
  for (int start = 0; start < 30; ++start) {
    runs.push_back(std::make_unique<TitleRun>());
    const fs::path own = runs.back()->paths.install.parent_path().parent_path();
    player_account::GiveToPlayer(own);
    ::chmod(own.c_str(), 0755);
    runs.back()->NameInstallation(install);
  }

  const pid_t swapper = ::fork();
  ASSERT_GE(swapper, 0);
  if (swapper == 0) {
    const gid_t groups[] = {kClassGid};
    if (::setgroups(1, groups) != 0 || ::setresgid(kClassmateUid, kClassmateUid, kClassmateUid) != 0 ||
        ::setresuid(kClassmateUid, kClassmateUid, kClassmateUid) != 0)
      ::_exit(3);
    // Each swap is one exchange, so the name always holds the folder or her link: a start never meets the
    // name empty, whatever the load, and every box must name what stood there.
    const fs::path link = top / "install.link";
    if (::symlink(secret.c_str(), link.c_str()) != 0) ::_exit(4);
    for (;;) {
      ::usleep(3000);
      (void)::renameat2(AT_FDCWD, install.c_str(), AT_FDCWD, link.c_str(), RENAME_EXCHANGE);
    }
  }

  int started = 0;
  AsAccount(
      kPlayerUid, {kClassGid},
      [&] {
        for (int start = 0; start < 30; ++start) {
          SCOPED_TRACE("start " + std::to_string(start));
          TitleRun& run = *runs[static_cast<std::size_t>(start)];
          if (run.Start()) {
            ++started;
            run.ClickAt(dv::kTitleStartPoint, 3100);
            run.RunUntil(7000);
            std::uint32_t t = 7000;
            vorrit_test::Type(run, "ann", t);
            vorrit_test::Key(run, 13, t += 100);
            run.RunUntil(t += 3000);
            run.ClickAt(dv::kMenuNewPoint, t += 100);
            run.RunUntil(t += 8000);
            run.ClickAt(dv::kMenuButtonPoint, t += 100);
            run.RunUntil(t += 4000);
            run.ClickAt(dv::kMenuSavePoint, t += 100);
            run.RunUntil(t += 10000);
            EXPECT_TRUE(run.game().destroyed()) << "SAVE said goodbye";
          }
          for (const std::string& box : run.BoxTexts()) {
            EXPECT_EQ(box.find("NOT saved"), std::string::npos) << box;
            EXPECT_EQ(box.find("not installed"), std::string::npos) << box;
            EXPECT_NE(box.find(install.string() + ": a link that the account number 4243 made"),
                      std::string::npos)
                << box;
          }
        }
        std::cout << started << " of 30 starts saw the folder\n";
      },
      600);
  ::kill(swapper, SIGKILL);
  ::waitpid(swapper, nullptr, 0);
  if (fs::is_symlink(install))
    ASSERT_EQ(
        ::renameat2(AT_FDCWD, install.c_str(), AT_FDCWD, (top / "install.link").c_str(), RENAME_EXCHANGE), 0);
  ASSERT_TRUE(fs::is_directory(install) && !fs::is_symlink(install));
  EXPECT_TRUE(fs::is_empty(secret)) << "nothing was made in the player's private folder";
}

}  // namespace
