// The save slots of an installation folder that the player's account shares with a classmate's or a
// parent's (2775, the group's): a game goes into a slot only where it replaces no other game, whatever
// stands at the lock names; one that cannot go back where it was loaded from goes to a free slot, and the
// player hears where; a save in other capitals is found behind whatever stands at its usual name.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "adventure/saves/save_file.h"
#include "datakit/adventure/save_writer.h"
#include "menu_walk.h"
#include "platform/files/files.h"
#include "shared_installation.h"
#include "tests/player_account.h"
#include "title_run.h"

namespace {

namespace dv = demo::vorrit;
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using player_account::kPlayerUid;
using vorrit_test::AsClassmate;
using vorrit_test::AsGroupPlayer;
using vorrit_test::SharedInstallation;
using vorrit_test::StandingAt;
using vorrit_test::StartToTheMenu;
using vorrit_test::TitleRun;

fs::path Slot(const fs::path& install, int slot) {
  return install / (std::to_string(slot) + ".sav");
}

// The player whose game the file holds; empty when it holds no whole save.
std::string SavedName(const fs::path& file) {
  const vorrit::SaveFileLoad load = vorrit::DecodeSaveFile(datakit::read_file(file));
  return load.ok ? vorrit::PlayerName(load.record) : std::string();
}

Bytes SaveOf(const std::string& name) {
  datakit::adv::SaveRecordFields fields;
  fields.name = name;
  fields.resume_scene = dv::kStreetScene;
  return datakit::adv::write_save_file(datakit::adv::write_progress_record(fields), {});
}

// From the menu: NEW, on to the street, back to the menu.
void NewGame(TitleRun& run, std::uint32_t& t) {
  run.ClickAt(dv::kMenuNewPoint, t += 100);
  run.RunUntil(t += 8000);
  EXPECT_EQ(run.game().current_scene(), dv::kStreetScene);
  run.ClickAt(dv::kMenuButtonPoint, t += 100);
  run.RunUntil(t += 4000);
}

// From the menu: LOAD, which resumes in the street, and back to the menu.
void LoadGame(TitleRun& run, std::uint32_t& t) {
  run.ClickAt(dv::kMenuLoadPoint, t += 100);
  run.RunUntil(t += 4000);
  EXPECT_EQ(run.game().current_scene(), dv::kStreetScene) << "the game is loaded";
  run.ClickAt(dv::kMenuButtonPoint, t += 100);
  run.RunUntil(t += 4000);
  EXPECT_EQ(run.game().current_scene(), dv::kMenuScene);
}

// SAVE on the menu; answers whether it said goodbye.
bool Save(TitleRun& run, std::uint32_t& t) {
  run.ClickAt(dv::kMenuSavePoint, t += 100);
  run.RunUntil(t += 10000);
  return run.game().destroyed();
}

std::string ReplaceQuestion(const std::string& name) {
  return "All ten places for saved games are taken.\nSave your game over " + name + "'s game?\n" + name +
         "'s game will be lost.";
}

// Writes `name`'s game at `path` as the classmate, last changed `age` minutes before the others' ages count
// from (the larger, the longer ago).
void ClassmatesSave(const fs::path& path, const std::string& name, int age) {
  AsClassmate([&] {
    ASSERT_EQ(plat::write_file_atomic(path.string(), SaveOf(name)), plat::FileError::None);
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  });
  const timespec when[2] = {{1700000000 - 60 * age, 0}, {1700000000 - 60 * age, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), when, AT_SYMLINK_NOFOLLOW), 0);
}

std::string SavedElsewhere(const std::string& player, const fs::path& saved, const std::string& then) {
  return player + "'s game is saved in " + saved.string() + ".\n" + then;
}

// Holds the first two saves of a process between choosing a slot and putting the file there until both
// have chosen (within a bound): the moment two computers without a lock both find the same slot free.
class BothChooseFirst {
 public:
  BothChooseFirst() {
    plat::set_whole_write_pause([this](const std::string& path) { Hold(path); });
  }
  ~BothChooseFirst() { plat::set_whole_write_pause(nullptr); }
  BothChooseFirst(const BothChooseFirst&) = delete;
  BothChooseFirst& operator=(const BothChooseFirst&) = delete;

 private:
  void Hold(const std::string& path) {
    if (!path.ends_with(".sav")) return;
    std::unique_lock lock(mutex_);
    if (++arrived_ > 2) return;
    arrival_.notify_all();
    arrival_.wait_for(lock, std::chrono::seconds(60), [this] { return arrived_ >= 2; });
  }

  std::mutex mutex_;
  std::condition_variable arrival_;
  int arrived_ = 0;
};

// Two children save new games at the same moment while nothing can serve as the installation folder's lock
// (what the classmate left at both lock names), both having found slot 0 free, round after round: both
// games are kept every time, and the child whose game went on to slot 1 is told so.
TEST(SlotClaims, TwoGamesSavedAtOnceWithoutALockAreBothKept) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as two accounts";
  const struct {
    const char* what;
    std::function<void(const fs::path&)> plant;
  } cases[] = {
      {"folders", [](const fs::path& at) { ASSERT_EQ(::mkdir(at.c_str(), 0755), 0); }},
      {"pipes", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0666), 0); }},
      {"the classmate's 0644 files",
       [](const fs::path& at) {
         ASSERT_EQ(plat::write_file_atomic(at.string(), std::string_view()), plat::FileError::None);
         ASSERT_EQ(::chmod(at.c_str(), 0644), 0);
       }},
  };
  for (const auto& c : cases) {
    for (int round = 0; round < 4; ++round) {
      SCOPED_TRACE(std::string(c.what) + " at both lock names, round " + std::to_string(round));
      TitleRun first;
      TitleRun second;
      SharedInstallation(first);
      vorrit_test::JoinSharedInstallation(second, first);
      const fs::path install = first.paths.install;
      AsClassmate([&] {
        for (const char* name : {"saves.lock", "saves2.lock"}) c.plant(install / name);
      });
      const auto lock_names = {StandingAt(install / "saves.lock"), StandingAt(install / "saves2.lock")};

      AsGroupPlayer([&] {
        const BothChooseFirst held;
        const auto play = [](TitleRun& run, const std::string& name) {
          std::uint32_t t = StartToTheMenu(run, name);
          NewGame(run, t);
          EXPECT_TRUE(Save(run, t)) << name << "'s SAVE said goodbye";
        };
        std::thread ann(play, std::ref(first), "ann");
        play(second, "bob");
        ann.join();

        const std::multiset<std::string> kept = {SavedName(Slot(install, 0)), SavedName(Slot(install, 1))};
        ASSERT_EQ(kept, (std::multiset<std::string>{"ann", "bob"}));
        EXPECT_FALSE(fs::exists(Slot(install, 2)));
        const std::string earlier = SavedName(Slot(install, 0));
        const std::string later = SavedName(Slot(install, 1));
        std::vector<std::string> told = first.BoxTexts();
        for (const std::string& text : second.BoxTexts()) told.push_back(text);
        EXPECT_EQ(told,
                  std::vector<std::string>{SavedElsewhere(later, Slot(install, 1),
                                                          Slot(install, 0).string() + " took " + earlier +
                                                              "'s game, saved there at the same moment.")});
      });
      EXPECT_EQ((std::vector{StandingAt(install / "saves.lock"), StandingAt(install / "saves2.lock")}),
                std::vector(lock_names))
          << "what stands at the lock names stays";
    }
  }
}

// Her game is in slot 0 as a parent's link to the parent's readable copy of it (a copy made with cp -rs):
// LOAD plays it, SAVE puts it in the first free slot and says where, the link and the copy stay as they
// were, and her next LOAD, on another computer, takes the game she saved.
TEST(SlotClaims, AGameLoadedThroughAParentsLinkIsSavedInAFreeSlot) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as two accounts";
  TitleRun run;
  TitleRun next;
  SharedInstallation(run);
  vorrit_test::JoinSharedInstallation(next, run);
  const fs::path install = run.paths.install;
  const fs::path copy = install.parent_path() / "parents-copy";
  const Bytes parents_save = SaveOf("ann");
  ::chmod(install.parent_path().c_str(), 0777);
  AsClassmate([&] {
    ASSERT_EQ(::mkdir(copy.c_str(), 0755), 0);
    ASSERT_EQ(plat::write_file_atomic((copy / "0.sav").string(), parents_save), plat::FileError::None);
    ::chmod((copy / "0.sav").c_str(), 0644);
    ASSERT_EQ(::symlink((copy / "0.sav").c_str(), Slot(install, 0).c_str()), 0);
  });
  const vorrit_test::Standing link = StandingAt(Slot(install, 0));

  AsGroupPlayer([&] {
    std::uint32_t t = StartToTheMenu(run, "ann");
    ASSERT_EQ(run.game().current_slot(), 0) << "LOAD is offered";
    LoadGame(run, t);
    EXPECT_TRUE(Save(run, t)) << "SAVE said goodbye";
    EXPECT_EQ(run.BoxTexts(),
              std::vector<std::string>{SavedElsewhere(
                  "ann", Slot(install, 1),
                  Slot(install, 0).string() +
                      ", where it was loaded from, is a link that the account number 4243 made: the game "
                      "cannot go back there, and it is left as it is.")});
    EXPECT_EQ(SavedName(Slot(install, 1)), "ann");

    std::uint32_t tn = StartToTheMenu(next, "ann");
    EXPECT_EQ(next.game().current_slot(), 1) << "her next LOAD takes the game she saved";
    LoadGame(next, tn);
  });
  EXPECT_EQ(StandingAt(Slot(install, 0)), link) << "the parent's link stays";
  EXPECT_EQ(datakit::read_file(copy / "0.sav"), parents_save) << "the parent's copy is as it was";
  EXPECT_FALSE(fs::exists(Slot(install, 2)));
}

// A link of the player's own, or root's, at 0.sav, into a stick's folder that is not there: a new player's
// game goes to slot 1 without a word; a game loaded through it before the stick was pulled (while she played,
// or with the menu open) goes there too, and the box names the folder that is missing. The link stays.
TEST(SlotClaims, ALinkIntoAFolderThatIsNotThereIsPassedOverAndNamedByThatFolder) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as two accounts";
  enum class Pulled { BeforeTheStart, WhileShePlays, AtTheMenu };
  const struct {
    const char* what;
    Pulled pulled;
  } cases[] = {{"a new player", Pulled::BeforeTheStart},
               {"her game loaded, the stick pulled while she plays", Pulled::WhileShePlays},
               {"her game loaded, the stick pulled at the menu", Pulled::AtTheMenu}};
  for (const uid_t owner : {kPlayerUid, uid_t{0}}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(owner == 0 ? "root's" : "the player's") + " link, " + c.what);
      const bool loaded = c.pulled != Pulled::BeforeTheStart;
      TitleRun run;
      SharedInstallation(run);
      const fs::path install = run.paths.install;
      const fs::path stick = install.parent_path() / "stick";
      const fs::path saves = stick / "saves";
      fs::create_directories(saves);
      ASSERT_EQ(plat::write_file_atomic((saves / "0.sav").string(), SaveOf("ann")), plat::FileError::None);
      player_account::GiveToPlayer(stick);
      if (!loaded) fs::rename(saves, stick / "pulled");
      fs::create_symlink(saves / "0.sav", Slot(install, 0));
      ASSERT_EQ(::lchown(Slot(install, 0).c_str(), owner, owner), 0);
      const vorrit_test::Standing link = StandingAt(Slot(install, 0));

      AsGroupPlayer([&] {
        std::uint32_t t = StartToTheMenu(run, loaded ? "ann" : "bob");
        if (!loaded) {
          NewGame(run, t);
        } else {
          ASSERT_EQ(run.game().current_slot(), 0);
          run.ClickAt(dv::kMenuLoadPoint, t += 100);
          run.RunUntil(t += 4000);
          EXPECT_EQ(run.game().current_scene(), dv::kStreetScene) << "the game is loaded";
          if (c.pulled == Pulled::WhileShePlays) fs::rename(saves, stick / "pulled");
          run.ClickAt(dv::kMenuButtonPoint, t += 100);
          run.RunUntil(t += 4000);
          EXPECT_EQ(run.game().current_scene(), dv::kMenuScene);
          if (c.pulled == Pulled::AtTheMenu) fs::rename(saves, stick / "pulled");
        }
        EXPECT_TRUE(Save(run, t)) << "SAVE said goodbye";
        std::vector<std::string> told;
        if (loaded)
          told.push_back(SavedElsewhere(
              "ann", Slot(install, 1),
              Slot(install, 0).string() + ", where it was loaded from, is a link into " + saves.string() +
                  ", a folder that is not there: the game cannot go back there, and it is left as it is."));
        EXPECT_EQ(run.BoxTexts(), told);
        EXPECT_EQ(SavedName(Slot(install, 1)), loaded ? "ann" : "bob");
      });
      EXPECT_EQ(StandingAt(Slot(install, 0)), link) << "the link stays";
      EXPECT_FALSE(fs::exists(saves)) << "nothing made the stick's folder";
    }
  }
}

// Her save, copied from another computer as 0.SAV, behind a folder of the classmate's at 0.sav: LOAD is
// offered and plays it, and SAVE writes it back there, not into another slot; the folder stays empty.
TEST(SlotClaims, ASaveInCapitalsBehindAStrayFolderIsLoadedAndSavedBack) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as two accounts";
  TitleRun run;
  SharedInstallation(run);
  const fs::path install = run.paths.install;
  const fs::path hers = install / "0.SAV";
  ASSERT_EQ(plat::write_file_atomic(hers.string(), SaveOf("ann")), plat::FileError::None);
  ASSERT_EQ(::chown(hers.c_str(), kPlayerUid, kPlayerUid), 0);
  AsClassmate([&] { ASSERT_EQ(::mkdir(Slot(install, 0).c_str(), 0755), 0); });
  struct stat before {};
  ASSERT_EQ(::stat(hers.c_str(), &before), 0);

  AsGroupPlayer([&] {
    std::uint32_t t = StartToTheMenu(run, "ann");
    ASSERT_EQ(run.game().current_slot(), 0) << "LOAD is offered";
    LoadGame(run, t);
    EXPECT_TRUE(Save(run, t)) << "SAVE said goodbye";
    EXPECT_TRUE(run.BoxTexts().empty()) << run.BoxTexts().front();
  });
  struct stat after {};
  ASSERT_EQ(::stat(hers.c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino) << "0.SAV was written anew";
  EXPECT_EQ(SavedName(hers), "ann");
  EXPECT_TRUE(fs::is_directory(Slot(install, 0)) && fs::is_empty(Slot(install, 0)));
  for (int slot = 1; slot < 10; ++slot) EXPECT_FALSE(fs::exists(Slot(install, slot))) << slot;
}

// All ten places taken in a family's folder: 0.sav a parent's link to fay's game in the parent's copy, the
// others tom's games, saved at different times (perhaps one by the player's own account). SAVE asks about the
// player's own older game first, else the game saved longest ago, never the link, which nobody can write
// through; yes saves there, and the link stays. Where no place can be written, the box says why.
TEST(SlotClaims, WithAllTenTakenSaveOffersAPlaceThePlayerMayWrite) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as two accounts";
  const struct {
    const char* what;
    std::string player;
    bool loads;        // the player's game is loaded through the parent's link first
    bool own_game;     // 9.sav holds ted's game, saved from the player's account, the latest of all
    bool all_links;    // every place is a link of the parent's
    int written;       // the slot that takes her game, -1 none
    std::string then;  // the box after the question, or the only box
  } cases[] = {
      {"fay, her game loaded through the link", "fay", true, false, false, 6,
       "link that the account number 4243 made"},
      {"bo, a new game", "bo", false, false, false, 6, ""},
      {"bo, a game of his account's in 9.sav", "bo", false, true, false, 9, ""},
      {"bo, every place a link", "bo", false, false, true, -1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TitleRun run;
    SharedInstallation(run);
    const fs::path install = run.paths.install;
    const fs::path copy = install.parent_path() / "parents-copy";
    ::chmod(install.parent_path().c_str(), 0777);
    AsClassmate([&] { ASSERT_EQ(::mkdir(copy.c_str(), 0755), 0); });
    for (int slot = 0; slot < 10; ++slot) {
      const bool linked = slot == 0 || c.all_links;
      const fs::path file = linked ? copy / Slot(install, slot).filename() : Slot(install, slot);
      // 6.sav was saved longest ago; 0.sav, fay's game, before any other.
      ClassmatesSave(file, slot == 0 ? "fay" : "tom", slot == 0 ? 100 : slot == 6 ? 50 : 10 - slot);
      if (linked) AsClassmate([&] { ASSERT_EQ(::symlink(file.c_str(), Slot(install, slot).c_str()), 0); });
    }
    if (c.own_game) {
      ASSERT_EQ(plat::write_file_atomic(Slot(install, 9).string(), SaveOf("ted")), plat::FileError::None);
      ASSERT_EQ(::chown(Slot(install, 9).c_str(), kPlayerUid, kPlayerUid), 0);
    }
    std::vector<Bytes> before;
    for (int slot = 0; slot < 10; ++slot) before.push_back(datakit::read_file(Slot(install, slot)));
    const vorrit_test::Standing link = StandingAt(Slot(install, 0));

    AsGroupPlayer([&] {
      std::uint32_t t = StartToTheMenu(run, c.player);
      if (c.loads)
        LoadGame(run, t);
      else
        NewGame(run, t);
      run.headless().queue_answer(plat::Answer::Yes);
      EXPECT_EQ(Save(run, t), c.written >= 0) << "goodbye only after a save";
      std::vector<std::string> told;
      if (c.written < 0) {
        told.push_back("Game is NOT saved: all ten places for saved games in " + install.string() +
                       " hold games that this account may not replace.");
      } else {
        told.push_back(ReplaceQuestion(c.own_game ? "ted" : "tom"));
        if (!c.then.empty())
          told.push_back(SavedElsewhere(c.player, Slot(install, c.written),
                                        Slot(install, 0).string() + ", where it was loaded from, is a " +
                                            c.then +
                                            ": the game cannot go back there, and it is left as it is."));
      }
      EXPECT_EQ(run.BoxTexts(), told);
    });
    for (int slot = 0; slot < 10; ++slot) {
      if (slot == c.written)
        EXPECT_EQ(SavedName(Slot(install, slot)), c.player) << "slot " << slot;
      else
        EXPECT_EQ(datakit::read_file(Slot(install, slot)), before[static_cast<std::size_t>(slot)])
            << "slot " << slot << " as it was";
    }
    EXPECT_EQ(StandingAt(Slot(install, 0)), link) << "the parent's link stays";
  }
}

// All ten places full of tom's games, 0.sav saved longest ago, and the lock names unusable (the classmate's
// files): fay and bo, on two computers, say yes to replacing tom's game in 0.sav at the same moment, ten
// times over. Only one game takes its place; the other child is told that it changed meanwhile, and her
// SAVE again asks about another of tom's games, not the game just saved: both games are kept.
TEST(SlotClaims, TwoChildrenReplacingOneGameAtOnceWithoutALockKeepBothGames) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as two accounts";
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    TitleRun first;
    TitleRun second;
    SharedInstallation(first);
    vorrit_test::JoinSharedInstallation(second, first);
    const fs::path install = first.paths.install;
    for (int slot = 0; slot < 10; ++slot) ClassmatesSave(Slot(install, slot), "tom", 10 - slot);
    AsClassmate([&] {
      for (const char* name : {"saves.lock", "saves2.lock"}) {
        ASSERT_EQ(plat::write_file_atomic((install / name).string(), std::string_view()),
                  plat::FileError::None);
        ASSERT_EQ(::chmod((install / name).c_str(), 0644), 0);
      }
    });
    std::vector<Bytes> before;
    for (int slot = 0; slot < 10; ++slot) before.push_back(datakit::read_file(Slot(install, slot)));

    AsGroupPlayer([&] {
      const BothChooseFirst held;
      const auto play = [](TitleRun& run, const std::string& name) {
        std::uint32_t t = StartToTheMenu(run, name);
        NewGame(run, t);
        run.headless().queue_answer(plat::Answer::Yes);
        run.headless().queue_answer(plat::Answer::Yes);
        if (!Save(run, t)) EXPECT_TRUE(Save(run, t)) << name << "'s second SAVE said goodbye";
      };
      std::thread fay(play, std::ref(first), "fay");
      play(second, "bo");
      fay.join();
      const std::multiset<std::string> kept = {SavedName(Slot(install, 0)), SavedName(Slot(install, 1))};
      EXPECT_EQ(kept, (std::multiset<std::string>{"bo", "fay"}));
      for (int slot = 2; slot < 10; ++slot)
        EXPECT_EQ(datakit::read_file(Slot(install, slot)), before[static_cast<std::size_t>(slot)]) << slot;
      const std::vector<std::string> asked_once{ReplaceQuestion("tom")};
      const std::vector<std::string> told_and_asked_again{
          ReplaceQuestion("tom"),
          "Game is NOT saved: tom's game in " + Slot(install, 0).string() +
              " was changed meanwhile, so it was not written over.\nChoose SAVE again to be asked again.",
          ReplaceQuestion("tom")};
      const bool fay_first = SavedName(Slot(install, 0)) == "fay";
      EXPECT_EQ(first.BoxTexts(), fay_first ? asked_once : told_and_asked_again);
      EXPECT_EQ(second.BoxTexts(), fay_first ? told_and_asked_again : asked_once);
    });
  }
}

}  // namespace
