// Several computers or accounts running from one installation folder, each with settings of its own: a SAVE
// or a LOAD acts on the slots as the folder holds them when it acts, not as they were when the menu opened.
#include <gtest/gtest.h>

#include <array>
#include <barrier>
#include <filesystem>
#include <functional>
#include <set>
#include <thread>

#include "adventure/saves/progress_fields.h"
#include "datakit/adventure/save_writer.h"
#include "expected_texts.h"
#include "menu_walk.h"
#include "platform/files/files.h"
#include "tests/run_limits.h"
#include "title_run.h"

namespace {

namespace dv = demo::vorrit;
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using vorrit_test::StartToTheMenu;
using vorrit_test::TitleRun;

// `name`'s new game, on to the menu from the street (or from the harbour); answers the time.
std::uint32_t NewGameAtTheMenu(TitleRun& run, const std::string& name, bool via_harbour = false) {
  std::uint32_t t = StartToTheMenu(run, name);
  run.ClickAt(dv::kMenuNewPoint, t += 100);
  run.RunUntil(t += 8000);
  EXPECT_EQ(run.game().current_scene(), dv::kStreetScene);
  if (via_harbour) {
    run.ClickAt(dv::kStreetOnPoint, t += 100);
    run.RunUntil(t += 4000);
    EXPECT_EQ(run.game().current_scene(), dv::kHarbourScene);
  }
  run.ClickAt(dv::kMenuButtonPoint, t += 100);
  run.RunUntil(t += 4000);
  EXPECT_EQ(run.game().current_scene(), dv::kMenuScene);
  return t;
}

// SAVE on the menu and the time it takes.
void Save(TitleRun& run, std::uint32_t& t) {
  run.ClickAt(dv::kMenuSavePoint, t += 100);
  run.RunUntil(t += 10000);
}

fs::path Slot(const fs::path& install, int slot) {
  return install / (std::to_string(slot) + ".sav");
}

// The names of the games the slots hold, one for each slot with a file.
std::multiset<std::string> SlotNames(const fs::path& install) {
  std::multiset<std::string> names;
  for (int slot = 0; slot < 10; ++slot) {
    if (!fs::exists(Slot(install, slot))) continue;
    const Bytes file = datakit::read_file(Slot(install, slot));
    names.insert(std::string(file.begin(), std::find(file.begin(), file.end(), 0)));
  }
  return names;
}

Bytes SaveOf(const std::string& name, std::uint8_t page_colour) {
  datakit::adv::SaveRecordFields fields;
  fields.name = name;
  fields.resume_scene = dv::kStreetScene;
  std::array<Bytes, 10> pages;
  for (auto& page : pages) page.assign(211080, page_colour);
  return datakit::adv::write_save_file(datakit::adv::write_progress_record(fields), pages);
}

// All ten slots full: slot 0 holds `first`'s game, the others kid1 to kid9's; answers the files.
std::array<Bytes, 10> FillTheSlots(const fs::path& install, const std::string& first) {
  std::array<Bytes, 10> files;
  for (int slot = 0; slot < 10; ++slot) {
    files[static_cast<std::size_t>(slot)] =
        SaveOf(slot == 0 ? first : "kid" + std::to_string(slot), static_cast<std::uint8_t>(slot + 1));
    EXPECT_EQ(plat::write_file_atomic(Slot(install, slot).string(), files[static_cast<std::size_t>(slot)]),
              plat::FileError::None);
  }
  return files;
}

std::string ReplaceQuestion(const std::string& name) {
  return "All ten places for saved games are taken.\nSave your game over " + name + "'s game?\n" + name +
         "'s game will be lost.";
}

// Two children on two computers save new games at the same moment (each held just before SAVE, let go
// together), four times over: every installation folder holds both games.
TEST(SharedInstallation, TwoNewGamesSavedAtTheSameMomentTakeTwoSlots) {
  testing_titles::RunWatchdog watchdog{"four pairs of runs saving at once"};
  for (int pair = 0; pair < 4; ++pair) {
    SCOPED_TRACE("pair " + std::to_string(pair));
    TitleRun first;
    TitleRun second;
    second.NameInstallation(first.paths.install);
    std::barrier held(2);
    const auto play = [&held](TitleRun& run, const std::string& name) {
      std::uint32_t t = NewGameAtTheMenu(run, name);
      held.arrive_and_wait();
      Save(run, t);
    };
    std::thread ann(play, std::ref(first), "ann");
    play(second, "bob");
    ann.join();
    EXPECT_TRUE(first.game().destroyed());
    EXPECT_TRUE(second.game().destroyed());
    EXPECT_EQ(SlotNames(first.paths.install), (std::multiset<std::string>{"ann", "bob"}));
    EXPECT_TRUE(first.BoxTexts().empty()) << first.BoxTexts().front();
    EXPECT_TRUE(second.BoxTexts().empty()) << second.BoxTexts().front();
  }
}

// "ab" plays a new game on A and waits at the menu; "ab" saves a new game on B; A's SAVE then goes to the
// slot that holds ab's game now: one slot is named ab, holding A's game.
TEST(SharedInstallation, OneChildSavingNewGamesOnTwoComputersHasOneSlot) {
  TitleRun a;
  TitleRun b;
  b.NameInstallation(a.paths.install);
  std::uint32_t ta = NewGameAtTheMenu(a, "ab");
  ASSERT_EQ(a.game().current_slot(), -1) << "no save of ab when A's menu opened";
  std::uint32_t tb = NewGameAtTheMenu(b, "ab", true);
  Save(b, tb);
  ASSERT_TRUE(b.game().destroyed());
  ASSERT_EQ(SlotNames(a.paths.install), std::multiset<std::string>{"ab"});
  EXPECT_EQ(datakit::read_file(Slot(a.paths.install, 0))[16], dv::kHarbourScene) << "B's game";

  Save(a, ta);
  EXPECT_TRUE(a.game().destroyed());
  EXPECT_TRUE(a.BoxTexts().empty()) << a.BoxTexts().front();
  EXPECT_EQ(SlotNames(a.paths.install), std::multiset<std::string>{"ab"});
  EXPECT_EQ(datakit::read_file(Slot(a.paths.install, 0))[16], dv::kStreetScene) << "A's game, saved last";
}

// Ten slots full, slot 0 ab's. ab plays on B, with her game loaded (at the menu again, or still playing) or
// only the menu open; zz on A says yes to saving over ab's game, and does. B's SAVE then leaves zz's game
// where it is and tells ab why nothing was saved; a second SAVE asks, as when all ten are full, about another
// place than the one zz's game took. B's LOAD loads nothing of zz's and says why.
TEST(SharedInstallation, ASlotTakenMeanwhileIsNeitherWrittenOverNorLoaded) {
  enum class Then { Save, Load };
  const struct {
    const char* what;
    bool loaded;       // ab's game loaded on B before zz saves
    bool at_the_menu;  // B at the menu while zz saves, not playing
    Then then;
  } cases[] = {
      {"ab's game loaded, then SAVE", true, true, Then::Save},
      {"ab's game loaded, zz saving while she plays, then SAVE", true, false, Then::Save},
      {"the menu open with LOAD, then LOAD", false, true, Then::Load},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TitleRun a;
    TitleRun b;
    b.NameInstallation(a.paths.install);
    std::array<Bytes, 10> files = FillTheSlots(a.paths.install, "ab");
    std::uint32_t tb = StartToTheMenu(b, "ab");
    ASSERT_EQ(b.game().current_slot(), 0);
    if (c.loaded) {
      b.ClickAt(dv::kMenuLoadPoint, tb += 100);
      b.RunUntil(tb += 4000);
      ASSERT_EQ(b.game().current_scene(), dv::kStreetScene);
    }
    const auto to_the_menu = [&] {
      b.ClickAt(dv::kMenuButtonPoint, tb += 100);
      b.RunUntil(tb += 4000);
      ASSERT_EQ(b.game().current_scene(), dv::kMenuScene);
    };
    if (c.loaded && c.at_the_menu) to_the_menu();

    std::uint32_t ta = NewGameAtTheMenu(a, "zz");
    a.headless().queue_answer(plat::Answer::Yes);
    Save(a, ta);
    ASSERT_EQ(a.BoxTexts(), std::vector<std::string>{ReplaceQuestion("ab")});
    ASSERT_TRUE(a.game().destroyed());
    files[0] = datakit::read_file(Slot(a.paths.install, 0));
    ASSERT_EQ(std::string(reinterpret_cast<const char*>(files[0].data())), "zz");
    if (!c.at_the_menu) to_the_menu();

    const std::string slot0 = Slot(a.paths.install, 0).string();
    const std::size_t boxes_before = b.BoxTexts().size();
    if (c.then == Then::Save) {
      Save(b, tb);
      b.headless().queue_answer(plat::Answer::No);
      Save(b, tb);
    } else {
      b.ClickAt(dv::kMenuLoadPoint, tb += 100);
      b.RunUntil(tb += 4000);
    }
    const std::vector<std::string> texts = b.BoxTexts();
    const std::vector<std::string> told(texts.begin() + static_cast<std::ptrdiff_t>(boxes_before),
                                        texts.end());
    if (c.then == Then::Save)
      EXPECT_EQ(told, (std::vector<std::string>{"Game is NOT saved: " + slot0 +
                                                    " no longer holds ab's game: zz's game was saved there "
                                                    "meanwhile.\nChoose SAVE again to save ab's game in "
                                                    "another place.",
                                                ReplaceQuestion("kid1")}));
    else
      EXPECT_EQ(told, std::vector<std::string>{"save game NOT loaded\n" + slot0 +
                                               ": it no longer holds ab's game: zz's game was saved there "
                                               "meanwhile."});
    EXPECT_FALSE(b.game().destroyed());
    EXPECT_EQ(b.game().current_scene(), dv::kMenuScene);
    EXPECT_EQ(vorrit::PlayerName(b.game().progress()), "ab") << "B plays no game of zz's";
    for (int slot = 0; slot < 10; ++slot)
      EXPECT_EQ(datakit::read_file(Slot(a.paths.install, slot)), files[static_cast<std::size_t>(slot)])
          << "slot " << slot << " as it was";
  }
}

// A player says yes to saving over another child's game; the folder changes while the question is open.
// Where that game was saved again meanwhile, it is not written over, and the player is told; where a slot
// was freed meanwhile, the game goes there and the other child's game stays.
TEST(SharedInstallation, AGameAgreedToMakeWayIsWrittenOverOnlyAsItWasWhenAsked) {
  const struct {
    const char* what;
    std::function<void(const fs::path&)> meanwhile;
    int written;  // the slot that holds zz's game then, -1 none
  } cases[] = {
      {"ann saved again meanwhile",
       [](const fs::path& install) {
         ASSERT_EQ(plat::write_file_atomic(Slot(install, 0).string(), SaveOf("ann", 99)),
                   plat::FileError::None);
       },
       -1},
      {"a slot freed meanwhile", [](const fs::path& install) { fs::remove(Slot(install, 6)); }, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TitleRun run;
    FillTheSlots(run.paths.install, "ann");
    std::uint32_t t = NewGameAtTheMenu(run, "zz");
    std::array<Bytes, 10> files;
    run.headless().queue_answer(plat::Answer::Yes);
    run.dialogs().on_box = [&](const plat::MessageBoxRequest& box) {
      if (box.text != ReplaceQuestion("ann")) return;
      c.meanwhile(run.paths.install);
      for (int slot = 0; slot < 10; ++slot)
        if (fs::exists(Slot(run.paths.install, slot)))
          files[static_cast<std::size_t>(slot)] = datakit::read_file(Slot(run.paths.install, slot));
    };
    Save(run, t);
    const std::vector<std::string> texts = run.BoxTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), ReplaceQuestion("ann"));
    if (c.written < 0) {
      EXPECT_EQ(
          std::vector<std::string>(texts.begin() + 1, texts.end()),
          std::vector<std::string>{"Game is NOT saved: ann's game in " + Slot(run.paths.install, 0).string() +
                                   " was changed meanwhile, so it was not written over.\nChoose SAVE "
                                   "again to be asked again."});
      EXPECT_FALSE(run.game().destroyed());
    } else {
      EXPECT_EQ(texts.size(), 1u);
      EXPECT_TRUE(run.game().destroyed());
    }
    for (int slot = 0; slot < 10; ++slot) {
      if (slot == c.written)
        EXPECT_EQ(datakit::read_file(Slot(run.paths.install, slot))[0], 'z') << "zz's game in slot " << slot;
      else
        EXPECT_EQ(datakit::read_file(Slot(run.paths.install, slot)), files[static_cast<std::size_t>(slot)])
            << "slot " << slot << " as it was";
    }
  }
}

}  // namespace
