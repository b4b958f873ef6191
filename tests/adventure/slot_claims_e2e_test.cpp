// The save slots of an installation folder that the player's account shares with a classmate's or a
// parent's (2775, the group's): a game goes into a slot only where it replaces no other game, whatever
// stands at the lock names; one that cannot go back where it was loaded from goes to a free slot, and the
// player hears where; a save in other capitals is found behind whatever stands at its usual name.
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
#include "menu_walk.h"
#include "platform/files/files.h"
#include "shared_installation.h"
#include "tests/player_account.h"
#include "title_run.h"

namespace {

namespace dv = demo::vorrit;
namespace fs = std::filesystem;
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

// From the menu: NEW, on to the street, back to the menu.
void NewGame(TitleRun& run, std::uint32_t& t) {
  run.ClickAt(dv::kMenuNewPoint, t += 100);
  run.RunUntil(t += 8000);
  EXPECT_EQ(run.game().current_scene(), dv::kStreetScene);
  run.ClickAt(dv::kMenuButtonPoint, t += 100);
  run.RunUntil(t += 4000);
}

// SAVE on the menu; answers whether it said goodbye.
bool Save(TitleRun& run, std::uint32_t& t) {
  run.ClickAt(dv::kMenuSavePoint, t += 100);
  run.RunUntil(t += 10000);
  return run.game().destroyed();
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

}  // namespace
