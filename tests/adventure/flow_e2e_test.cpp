// The game's whole road on the demo disc: the title, the name typed on the title card, the menu, a new game
// through its movie, the street, the harbour, the menu again, a save and goodbye; then a second run that
// loads the save. Also saves and loads that fail.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <functional>
#include <set>

#include "adventure/activities/scrapbook_pages.h"
#include "adventure/flow/flow_texts.h"
#include "adventure/saves/progress_fields.h"
#include "datakit/adventure/save_writer.h"
#include "demo/vorrit/vorrit_demo_creative.h"
#include "expected_texts.h"
#include "menu_walk.h"
#include "platform/files/file_lock.h"
#include "platform/files/files.h"
#include "title_run.h"

namespace {

namespace dv = demo::vorrit;
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using vorrit_test::Key;
using vorrit_test::StartToTheMenu;
using vorrit_test::TitleRun;
using vorrit_test::Type;

// Unpacks one page stream, written here apart from the title's own code.
Bytes Unpack(const Bytes& file, std::size_t at, std::size_t size) {
  Bytes out;
  std::size_t i = at;
  while (i < at + size) {
    const int c = static_cast<std::int8_t>(file.at(i));
    if (c >= 0) {
      out.insert(out.end(), file.begin() + static_cast<std::ptrdiff_t>(i + 1),
                 file.begin() + static_cast<std::ptrdiff_t>(i + 2 + c));
      i += 2 + c;
    } else {
      out.insert(out.end(), static_cast<std::size_t>(1 - c), file.at(i + 1));
      i += 2;
    }
  }
  return out;
}

std::uint32_t U32(const Bytes& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

int MaskAt(TitleRun& run, plat::Point p) {
  return run.game().mask()[static_cast<std::size_t>(p.y) * 640 + p.x];
}

// From the title to the menu with the name "ab" typed (with a Backspace on the way); answers the time.
std::uint32_t ToTheMenu(TitleRun& run) {
  EXPECT_TRUE(run.Start());
  Key(run, 13, 3100);
  run.RunUntil(6000);
  EXPECT_EQ(run.game().current_scene(), dv::kTitleCardScene);
  Key(run, 'a', 6100);
  Key(run, 'b', 6600);
  Key(run, 8, 7100);
  Key(run, 'b', 7600);
  Key(run, 'c', 7650);
  Key(run, 8, 8100);
  run.RunUntil(9000);
  EXPECT_EQ(vorrit::PlayerName(run.game().progress()), "ab");
  // The name shows on the card in its colour, with the text cursor after it.
  const auto& back = run.game().back_buffer();
  int name_pixels = 0;
  for (int y = 85; y < 120; ++y)
    for (int x = 140; x < 320; ++x) name_pixels += back[static_cast<std::size_t>(y) * 640 + x] == 244 ? 1 : 0;
  EXPECT_GT(name_pixels, 0);
  Key(run, 13, 9100);
  run.RunUntil(12000);
  EXPECT_EQ(run.game().current_scene(), dv::kMenuScene);
  return 12000;
}

TEST(GameFlow, NewGameSaveAndGoodbyeThenASecondRunLoads) {
  Bytes saved;
  {
    TitleRun run;
    std::uint32_t t = ToTheMenu(run);
    EXPECT_EQ(run.game().current_slot(), -1);
    EXPECT_EQ(MaskAt(run, dv::kMenuLoadPoint), 0) << "no save of this player: no load";
    EXPECT_EQ(MaskAt(run, dv::kMenuSavePoint), 0) << "no game in progress: no save";

    int movie_presents = 0;
    run.display().on_present = [&] { movie_presents += run.game().movie_playing() ? 1 : 0; };
    run.ClickAt(dv::kMenuNewPoint, t += 100);
    run.RunUntil(t += 8000);
    ASSERT_EQ(run.game().current_scene(), dv::kStreetScene);
    EXPECT_GE(movie_presents, 2) << "the opening movie's frames showed on the way";
    run.display().on_present = nullptr;
    run.RunUntil(t += 6000);
    run.ClickAt(dv::kStreetOnPoint, t += 100);
    run.RunUntil(t += 4000);
    ASSERT_EQ(run.game().current_scene(), dv::kHarbourScene);
    run.ClickAt(dv::kMenuButtonPoint, t += 100);
    run.RunUntil(t += 4000);
    ASSERT_EQ(run.game().current_scene(), dv::kMenuScene);
    EXPECT_EQ(MaskAt(run, dv::kMenuSavePoint), 130);
    EXPECT_EQ(MaskAt(run, dv::kMenuLoadPoint), 0);

    run.ClickAt(dv::kMenuSavePoint, t += 100);
    run.RunUntil(t += 10000);
    EXPECT_TRUE(run.game().destroyed());
    EXPECT_EQ(run.scenes_shown.back(), dv::kGoodbyeScene);
    EXPECT_TRUE(run.BoxTexts().empty()) << run.BoxTexts().front();

    saved = datakit::read_file(run.paths.install / "0.sav");
    ASSERT_GT(saved.size(), std::size_t{282});
    datakit::adv::SaveRecordFields expected;
    expected.name = "ab";
    expected.resume_scene = dv::kHarbourScene;
    expected.in_progress = 1;
    for (int scene : {5, 22, 38, 39}) expected.visits[static_cast<std::size_t>(scene)] = 1;
    const Bytes record = datakit::adv::write_progress_record(expected);
    for (std::size_t i = 0; i < record.size(); ++i) EXPECT_EQ(saved[i], record[i]) << "record byte " << i;

    std::size_t at = std::size_t{282};
    for (int n = 0; n < 10; ++n) {
      const std::uint32_t size = U32(saved, 242 + 4 * static_cast<std::size_t>(n));
      Bytes blank = datakit::read_file(run.paths.disc / "TSL320" / dv::kBlankPageNames[n]);
      blank.resize(blank.size() + 2, 0);
      ASSERT_LE(at + size, saved.size());
      EXPECT_EQ(Unpack(saved, at, size), blank) << "page " << n;
      at += size;
    }
    EXPECT_EQ(at, saved.size());
    // The lock that runs sharing the installation take stays: it is only a place for their lock.
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(run.paths.install)) left.insert(entry.path().filename());
    EXPECT_EQ(left, (std::set<std::string>{"0.sav", "saves.lock", "saves2.lock"})) << "only the save is left";
  }
  {
    TitleRun run;
    // The same installation as before: the save is there.
    ASSERT_EQ(plat::write_file_atomic((run.paths.install / "0.sav").string(), saved), plat::FileError::None);
    std::uint32_t t = ToTheMenu(run);
    EXPECT_EQ(run.game().current_slot(), 0);
    EXPECT_EQ(MaskAt(run, dv::kMenuLoadPoint), 129);
    const fs::path page3 = fs::path(run.game().pages_dir()) / "SCRATCH3.TMP";
    ASSERT_EQ(plat::write_file_atomic(page3.string(), std::string_view("scribbled")), plat::FileError::None);

    run.ClickAt(dv::kMenuLoadPoint, t += 100);
    run.RunUntil(t += 4000);
    EXPECT_EQ(run.game().current_scene(), dv::kHarbourScene);
    EXPECT_EQ(run.scenes_shown.back(), dv::kHarbourScene);
    EXPECT_EQ(run.game().progress().Word(vorrit::kInProgressOffset), 1);
    EXPECT_EQ(run.game().progress().Visits(dv::kHarbourScene), 2);
    Bytes blank = datakit::read_file(run.paths.disc / "TSL320" / dv::kBlankPageNames[3]);
    blank.resize(blank.size() + 2, 0);
    EXPECT_EQ(datakit::read_file(page3), blank) << "the saved page replaces the page file";
    EXPECT_TRUE(run.BoxTexts().empty());
  }
}

// Saves of this player that cannot be played from, whether cut short, too long, or whole but with a record or
// a page that does not hold together. None offers a load: a box says so as the name is taken, naming the file
// and what is wrong with it, and the file stays as it was; once told, the menu does not tell again, and
// another player's name hears nothing of it. A save damaged after the menu offered it is refused by the load,
// which names it too and leaves the player on the menu with the page files as they were.
TEST(GameFlow, ADamagedSaveIsNotLoaded) {
  std::array<Bytes, 10> pages;
  for (auto& page : pages) page.assign(211080, 7);
  datakit::adv::SaveRecordFields bad_scene;
  bad_scene.resume_scene = 99;
  datakit::adv::SaveRecordFields bad_page;
  bad_page.poke = {{22, 12}};
  const Bytes good = datakit::adv::write_save_file(datakit::adv::write_progress_record({}), pages);
  datakit::adv::SaveFileOptions huge;
  huge.size_override[1] = 0x40000000;
  datakit::adv::SaveFileOptions more;
  more.trailing = {0, 0, 0};
  const Bytes huge_file = datakit::adv::write_save_file(datakit::adv::write_progress_record({}), pages, huge);
  std::size_t huge_whole = 282;
  for (std::size_t n = 0; n < 10; ++n) huge_whole += U32(huge_file, 242 + 4 * n);
  // The first page's first run of 7s made a literal stretch of two: its length stays, its pages do not add
  // up.
  Bytes bad_run = good;
  ASSERT_EQ(bad_run[282], 0x81);
  bad_run[282] = 0x01;
  const std::string good_size = std::to_string(good.size());
  const struct {
    const char* what;
    Bytes file;
    std::string told;  // what is wrong with the file, after its name
  } cases[] = {
      {"cut short", Bytes(good.begin(), good.begin() + 5000),
       ": the file is cut short (5000 of its " + good_size + " bytes)."},
      {"cut within its size table", Bytes(good.begin(), good.begin() + 250),
       ": the file is cut short (250 bytes)."},
      {"three bytes after its pages",
       datakit::adv::write_save_file(datakit::adv::write_progress_record({}), pages, more),
       ": the file has 3 bytes after its last page."},
      {"a page size of a gigabyte", huge_file,
       ": the file is cut short (" + std::to_string(huge_file.size()) + " of its " +
           std::to_string(huge_whole) + " bytes)."},
      {"scene to resume 99",
       datakit::adv::write_save_file(datakit::adv::write_progress_record(bad_scene), pages),
       ": scene to resume out of range."},
      {"scrapbook page 12",
       datakit::adv::write_save_file(datakit::adv::write_progress_record(bad_page), pages),
       ": scrapbook page out of range."},
      {"a page that does not unpack", bad_run, ": packed page damaged."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TitleRun run;
    const fs::path file = run.paths.install / "0.sav";
    ASSERT_EQ(plat::write_file_atomic(file.string(), c.file), plat::FileError::None);
    std::uint32_t t = ToTheMenu(run);
    EXPECT_EQ(run.game().current_slot(), -1);
    EXPECT_EQ(MaskAt(run, dv::kMenuLoadPoint), 0);
    EXPECT_EQ(run.BoxTexts(),
              std::vector<std::string>{std::string(vorrit::kGameNotLoaded) + "\n" + file.string() + c.told});
    run.ClickAt(dv::kMenuNewPoint, t += 100);
    run.RunUntil(t += 8000);
    ASSERT_EQ(run.game().current_scene(), dv::kStreetScene);
    run.ClickAt(dv::kMenuButtonPoint, t += 100);
    run.RunUntil(t += 4000);
    ASSERT_EQ(run.game().current_scene(), dv::kMenuScene);
    EXPECT_EQ(run.BoxTexts().size(), 1u) << "told once";
    EXPECT_EQ(datakit::read_file(file), c.file);
  }
  {
    SCOPED_TRACE("damaged once the menu offered it");
    TitleRun run;
    const fs::path file = run.paths.install / "0.sav";
    ASSERT_EQ(plat::write_file_atomic(file.string(), good), plat::FileError::None);
    std::uint32_t t = ToTheMenu(run);
    ASSERT_EQ(MaskAt(run, dv::kMenuLoadPoint), 129);
    ASSERT_EQ(plat::write_file_atomic(file.string(), bad_run), plat::FileError::None);
    const Bytes page0 = datakit::read_file(fs::path(run.game().pages_dir()) / "SCRATCH0.TMP");
    run.ClickAt(dv::kMenuLoadPoint, t += 100);
    run.RunUntil(t += 3000);
    EXPECT_EQ(run.BoxTexts(), std::vector<std::string>{std::string(vorrit::kGameNotLoaded) + "\n" +
                                                       file.string() + ": packed page damaged."});
    EXPECT_EQ(run.game().current_scene(), dv::kMenuScene);
    EXPECT_EQ(run.game().progress().Word(vorrit::kInProgressOffset), 0);
    EXPECT_EQ(datakit::read_file(fs::path(run.game().pages_dir()) / "SCRATCH0.TMP"), page0);
    EXPECT_EQ(datakit::read_file(file), bad_run);
  }
  // Another player's name hears nothing of a damaged file.
  TitleRun run;
  datakit::adv::SaveRecordFields other;
  other.name = "zed";
  const Bytes cut = datakit::adv::write_save_file(datakit::adv::write_progress_record(other), pages);
  ASSERT_EQ(
      plat::write_file_atomic((run.paths.install / "0.sav").string(), Bytes(cut.begin(), cut.begin() + 5000)),
      plat::FileError::None);
  ToTheMenu(run);
  EXPECT_TRUE(run.BoxTexts().empty());
}

// From the title into the street with a new game, then back to the menu; answers the time.
std::uint32_t ToTheMenuFromTheStreet(TitleRun& run) {
  std::uint32_t t = ToTheMenu(run);
  run.ClickAt(dv::kMenuNewPoint, t += 100);
  run.RunUntil(t += 8000);
  EXPECT_EQ(run.game().current_scene(), dv::kStreetScene);
  run.ClickAt(dv::kMenuButtonPoint, t += 100);
  run.RunUntil(t += 4000);
  EXPECT_EQ(run.game().current_scene(), dv::kMenuScene);
  return t;
}

// A damaged save of hers is kept in slot 0 while her new game is saved in another slot: from then on her
// name finds her game, LOAD is offered and loads it, and no box speaks of the damaged file as if her game
// were not loaded.
TEST(GameFlow, ADamagedSlotIsToldNoMoreOnceHerGameIsSavedElsewhere) {
  std::array<Bytes, 10> pages;
  for (auto& page : pages) page.assign(211080, 7);
  const Bytes good = datakit::adv::write_save_file(datakit::adv::write_progress_record({}), pages);
  Bytes bad_run = good;
  bad_run[282] = 0x01;
  const struct {
    const char* what;
    Bytes file;
  } cases[] = {
      {"cut short", Bytes(good.begin(), good.begin() + 5000)},
      {"a page that does not unpack", bad_run},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TitleRun first;
    const fs::path damaged = first.paths.install / "0.sav";
    ASSERT_EQ(plat::write_file_atomic(damaged.string(), c.file), plat::FileError::None);
    std::uint32_t t = ToTheMenuFromTheStreet(first);
    ASSERT_EQ(first.BoxTexts().size(), 1u) << "the damaged file is told as her name is taken";
    first.ClickAt(dv::kMenuSavePoint, t += 100);
    first.RunUntil(t += 10000);
    ASSERT_TRUE(first.game().destroyed());
    ASSERT_TRUE(fs::exists(first.paths.install / "1.sav")) << "her game is in the next slot";
    EXPECT_EQ(datakit::read_file(damaged), c.file) << "the damaged file is kept as it was";

    for (int start = 0; start < 2; ++start) {
      SCOPED_TRACE("start " + std::to_string(start));
      TitleRun later;
      later.NameInstallation(first.paths.install);
      std::uint32_t tl = ToTheMenu(later);
      EXPECT_TRUE(later.BoxTexts().empty()) << later.BoxTexts().front();
      EXPECT_EQ(later.game().current_slot(), 1);
      EXPECT_EQ(MaskAt(later, dv::kMenuLoadPoint), 129) << "LOAD is offered";
      later.ClickAt(dv::kMenuLoadPoint, tl += 100);
      later.RunUntil(tl += 4000);
      EXPECT_EQ(later.game().current_scene(), dv::kStreetScene) << "her game is loaded";
      EXPECT_TRUE(later.BoxTexts().empty());
    }
    EXPECT_EQ(datakit::read_file(damaged), c.file);
  }
}

// A save that cannot be written (a disc that fills on the way, the installation folder gone as a stick
// pulled, another computer keeping the saved games busy) is told as not saved, and why, keeps the slot's old
// contents and leaves the player on the menu with the game going on; only an installation folder that is not
// there brings the installation hint. Once the fault is gone, the next save writes the slot and says goodbye.
TEST(GameFlow, AFailedSaveStaysOnTheMenuAndTheNextSaveWritesTheSlot) {
  struct Fault {
    const char* what;
    bool old_save;                              // the player "ab" has a save in slot 0 already
    std::function<void(TitleRun&)> make;        // just before the save is clicked
    std::function<void(TitleRun&)> lift;        // just after
    std::function<void(TitleRun&)> remove;      // once the first save has failed
    std::function<std::string(TitleRun&)> box;  // what the player is told
    const char* said;                           // why stderr says the slot's file refused the save, or none
  };
  rlimit normal{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &normal), 0);
  const auto handler = ::signal(SIGXFSZ, SIG_IGN);
  const auto slot = [](TitleRun& run) { return (run.paths.install / "0.sav").string(); };
  const auto away = [](TitleRun& run) { return fs::path(run.paths.install.string() + ".away"); };
  std::optional<plat::FileLockAttempt> other_computer;
  const Fault faults[] = {
      {"a disc that fills", true,
       [&](TitleRun&) {
         rlimit small = normal;
         small.rlim_cur = 20000;  // less than a save of ten pages
         ::setrlimit(RLIMIT_FSIZE, &small);
       },
       [&](TitleRun&) { ::setrlimit(RLIMIT_FSIZE, &normal); }, [](TitleRun&) {},
       [&](TitleRun& run) { return "Game is NOT saved.\n" + slot(run) + ": no space left."; },
       "no space left"},
      {"the installation folder gone (a stick pulled)", true,
       [&](TitleRun& run) { fs::rename(run.paths.install, away(run)); }, [](TitleRun&) {},
       [&](TitleRun& run) { fs::rename(away(run), run.paths.install); },
       [](TitleRun& run) {
         return "Game is NOT saved.\nThe installation folder cannot be reached.\nGame is NOT properly "
                "Installed. Please refer to the manual for Installation hints.\n" +
                run.paths.install.string() + ": not found.";
       },
       nullptr},
      {"another computer keeping the saved games busy", true,
       [&](TitleRun& run) {
         other_computer = plat::lock_file((run.paths.install / "saves.lock").string());
         ASSERT_TRUE(other_computer->held());
       },
       [](TitleRun&) {}, [&](TitleRun&) { other_computer.reset(); },
       [](TitleRun& run) {
         return "Game is NOT saved.\nAnother computer is saving or loading a game in " +
                run.paths.install.string() + ". Please try again.";
       },
       nullptr},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.what);
    TitleRun run;
    run.config.shared_folder_wait = std::chrono::milliseconds{300};
    datakit::adv::SaveRecordFields other;
    other.resume_scene = 5;
    const Bytes old = datakit::adv::write_save_file(datakit::adv::write_progress_record(other), {});
    if (f.old_save)
      ASSERT_EQ(plat::write_file_atomic((run.paths.install / "0.sav").string(), old), plat::FileError::None);
    std::uint32_t t = ToTheMenuFromTheStreet(run);
    ASSERT_EQ(run.game().current_scene(), dv::kMenuScene);

    ::testing::internal::CaptureStderr();
    f.make(run);
    run.ClickAt(dv::kMenuSavePoint, t += 100);
    f.lift(run);
    run.RunUntil(t += 6000);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(run.BoxTexts(), std::vector<std::string>{f.box(run)});
    ASSERT_FALSE(run.game().destroyed()) << "no goodbye after a failed save";
    EXPECT_EQ(run.game().current_scene(), dv::kMenuScene);
    EXPECT_EQ(run.scenes_shown.back(), dv::kMenuScene);
    EXPECT_EQ(run.game().progress().Word(vorrit::kInProgressOffset), 1) << "the game goes on";
    EXPECT_EQ(MaskAt(run, dv::kMenuSavePoint), 130) << "and can be saved again";
    if (f.said)
      EXPECT_NE(said.find("could not be saved to " + slot(run) + ": " + f.said + "\n"), std::string::npos)
          << said;

    f.remove(run);
    if (f.old_save) EXPECT_EQ(datakit::read_file(run.paths.install / "0.sav"), old) << "the old save is kept";
    for (const auto& entry : fs::directory_iterator(run.paths.install))
      EXPECT_FALSE(entry.path().filename().string().starts_with(".0.sav")) << "no temporary file is left";
    run.ClickAt(dv::kMenuSavePoint, t += 100);
    run.RunUntil(t += 10000);
    EXPECT_TRUE(run.game().destroyed()) << "goodbye after the save that worked";
    EXPECT_EQ(run.scenes_shown.back(), dv::kGoodbyeScene);
    const Bytes saved = datakit::read_file(run.paths.install / "0.sav");
    ASSERT_GT(saved.size(), std::size_t{242});
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(saved.data())), "ab");
    EXPECT_EQ(saved[16], dv::kStreetScene) << "resumes in the street";
    EXPECT_EQ(run.BoxTexts().size(), 1u) << "the second save went without a word";
  }
  ::signal(SIGXFSZ, handler);
}

// With all ten slots in use, a new player's SAVE replaces no other child's game unasked. A box names the
// child whose game would go (the first slot that holds a whole save, so that a damaged file is kept); No
// leaves every file as it was and the player on the menu, the game going on; Yes saves over that child's game
// alone and says goodbye. With no whole save to offer, the save is refused in a box that says why. The
// player's own slot is used again without a question.
TEST(GameFlow, ASaveReplacesNoOtherChildsGameUnasked) {
  const auto save_of = [](const std::string& name, std::uint8_t page_colour) {
    datakit::adv::SaveRecordFields fields;
    fields.name = name;
    fields.resume_scene = dv::kStreetScene;
    std::array<Bytes, 10> pages;
    for (auto& page : pages) page.assign(211080, page_colour);
    return datakit::adv::write_save_file(datakit::adv::write_progress_record(fields), pages);
  };
  std::array<Bytes, 10> others;
  for (std::size_t i = 0; i < 10; ++i)
    others[i] = save_of(i == 0 ? "ann" : "kid" + std::to_string(i), static_cast<std::uint8_t>(i + 1));
  const auto cut = [](const Bytes& file) { return Bytes(file.begin(), file.begin() + 5000); };
  const auto question = [](const std::string& name) {
    return "All ten places for saved games are taken.\nSave your game over " + name + "'s game?\n" + name +
           "'s game will be lost.";
  };
  struct Case {
    const char* what;
    std::function<Bytes(std::size_t)> slot_file;
    std::optional<plat::Answer> answer;
    std::string box;  // the question, or the refusal (caption TAMSEL VOYAVELLEN)
    int written;      // the slot that now holds the player's game, -1 none
    // What the refusal says the slots hold; with `linked`, each slot is a link to one file of that content.
    std::string held = "files that are not whole saved games";
    bool linked = false;
  };
  std::array<Bytes, 10> all_cut;
  for (std::size_t i = 0; i < 10; ++i) all_cut[i] = cut(others[i]);
  const Case cases[] = {
      {"No", [&](std::size_t i) { return others[i]; }, plat::Answer::No, question("ann"), -1},
      {"Yes", [&](std::size_t i) { return others[i]; }, plat::Answer::Yes, question("ann"), 0},
      {"slot 0 damaged, Yes", [&](std::size_t i) { return i == 0 ? cut(others[0]) : others[i]; },
       plat::Answer::Yes, question("kid1"), 1},
      {"slot 0 whole but unplayable, Yes",
       [&](std::size_t i) {
         Bytes file = others[i];
         if (i == 0) file[16] = 99;  // the scene to resume
         return file;
       },
       plat::Answer::Yes, question("kid1"), 1},
      {"the player's own slot", [&](std::size_t i) { return i == 7 ? save_of("AB", 9) : others[i]; },
       std::nullopt, "", 7},
      {"ten damaged files", [&](std::size_t i) { return all_cut[i]; }, std::nullopt, "", -1},
      {"ten links to a text file", [](std::size_t) { return Bytes{'n', 'o', 't', 'e', 's', '\n'}; },
       std::nullopt, "", -1, "files that are not whole saved games (each is a link to ", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TitleRun run;
    std::array<Bytes, 10> before;
    const fs::path notes = run.paths.install.parent_path() / "notes.txt";
    for (std::size_t i = 0; i < 10; ++i) {
      before[i] = c.slot_file(i);
      const fs::path slot = run.paths.install / (std::to_string(i) + ".sav");
      if (c.linked) {
        ASSERT_EQ(plat::write_file_atomic(notes.string(), before[i]), plat::FileError::None);
        fs::create_symlink(notes, slot);
        continue;
      }
      ASSERT_EQ(plat::write_file_atomic(slot.string(), before[i]), plat::FileError::None);
    }
    std::uint32_t t = ToTheMenuFromTheStreet(run);
    ASSERT_EQ(run.game().current_scene(), dv::kMenuScene);
    const std::size_t boxes_before = run.BoxTexts().size();
    if (c.answer) run.headless().queue_answer(*c.answer);
    run.ClickAt(dv::kMenuSavePoint, t += 100);
    run.RunUntil(t += 10000);
    const std::vector<std::string> texts = run.BoxTexts();
    const std::vector<std::string> shown(texts.begin() + static_cast<std::ptrdiff_t>(boxes_before),
                                         texts.end());
    if (c.answer) {
      EXPECT_EQ(shown, std::vector<std::string>{c.box});
      if (!shown.empty()) {
        EXPECT_EQ(run.headless().boxes().back().first.buttons, plat::Buttons::YesNo);
        EXPECT_EQ(run.headless().boxes().back().first.caption, expected::kQuestionCaption);
      }
    } else if (c.written < 0) {
      const std::string refusal = "Game is NOT saved: all ten places for saved games in " +
                                  run.paths.install.string() + " hold " + c.held +
                                  (c.linked ? fs::weakly_canonical(notes).string() + ")." : ".");
      EXPECT_EQ(shown, std::vector<std::string>{refusal}) << "the refusal says why";
      if (!shown.empty()) EXPECT_EQ(run.headless().boxes().back().first.caption, expected::kErrorCaption);
    } else {
      EXPECT_TRUE(shown.empty()) << shown.front();
    }
    for (std::size_t i = 0; i < 10; ++i) {
      const Bytes now = datakit::read_file(run.paths.install / (std::to_string(i) + ".sav"));
      if (static_cast<int>(i) == c.written)
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(now.data())), "ab") << "slot " << i;
      else
        EXPECT_EQ(now, before[i]) << "slot " << i << " is as it was";
    }
    if (c.written >= 0) {
      EXPECT_TRUE(run.game().destroyed()) << "goodbye after the save";
    } else if (run.game().destroyed()) {
      ADD_FAILURE() << "nothing saved, yet goodbye";
    } else {
      EXPECT_EQ(run.game().current_scene(), dv::kMenuScene);
      EXPECT_EQ(run.game().progress().Word(vorrit::kInProgressOffset), 1) << "the game goes on";
      EXPECT_EQ(MaskAt(run, dv::kMenuSavePoint), 130);
    }
  }
}

// Without its movie a new game goes straight on into the street.
TEST(GameFlow, ANewGameWithoutItsMovieStillStarts) {
  TitleRun run;
  fs::remove(run.paths.disc / "tsl000" / "opensmal.avc");
  std::uint32_t t = ToTheMenu(run);
  run.ClickAt(dv::kMenuNewPoint, t += 100);
  run.RunUntil(t += 5000);
  EXPECT_EQ(run.game().current_scene(), dv::kStreetScene);
  EXPECT_EQ(run.scenes_shown.back(), dv::kStreetScene);
}

// The eleventh letter of a name is not taken, and Enter with no name stays on the card.
TEST(GameFlow, NameEntryLimits) {
  TitleRun run;
  ASSERT_TRUE(run.Start());
  Key(run, 13, 3100);
  run.RunUntil(6000);
  Key(run, 13, 6100);
  run.RunUntil(7000);
  EXPECT_EQ(run.game().current_scene(), dv::kTitleCardScene);
  std::uint32_t t = 7000;
  for (char c : std::string("abcdefghijkl")) Key(run, static_cast<std::uint8_t>(c), t += 400);
  Key(run, '7', t += 400);  // not a name key
  run.RunUntil(t += 2000);
  EXPECT_EQ(vorrit::PlayerName(run.game().progress()), "abcdefghij");
  EXPECT_TRUE(run.BoxTexts().empty());
}

// A finished game is not saved, and its slot goes with it: loading it could only replay the end.
TEST(GameFlow, AFinishedGameIsNotSavedAndLosesItsSlot) {
  TitleRun run;
  std::array<Bytes, 10> pages;
  const Bytes old = datakit::adv::write_save_file(datakit::adv::write_progress_record({}), pages);
  ASSERT_EQ(plat::write_file_atomic((run.paths.install / "0.sav").string(), old), plat::FileError::None);
  std::uint32_t t = ToTheMenu(run);
  ASSERT_EQ(run.game().current_slot(), 0);
  run.ClickAt(dv::kMenuNewPoint, t += 100);
  run.RunUntil(t += 8000);
  ASSERT_EQ(run.game().current_scene(), dv::kStreetScene);
  run.game().mutable_progress().SetWord(vorrit::kFinishedOffset, 1);
  run.ClickAt(dv::kMenuButtonPoint, t += 100);
  run.RunUntil(t += 4000);
  ASSERT_EQ(run.game().current_scene(), dv::kMenuScene);
  EXPECT_EQ(MaskAt(run, dv::kMenuSavePoint), 0) << "no save for a finished game";
  EXPECT_EQ(run.game().SaveGame(), vorrit::Game::SaveResult::NotSaved);
  EXPECT_FALSE(fs::exists(run.paths.install / "0.sav"));
}

}  // namespace

namespace {

// A gem taken in the street stays gone: back from the harbour, after resuming from the menu and in a loaded
// game.
TEST(GameFlow, ACollectedGemStaysGone) {
  const auto gem_shown = [](TitleRun& run) {
    const auto& screen = run.display().screen();
    return screen[static_cast<std::size_t>(dv::kStreetGemPoint.y) * 640 + dv::kStreetGemPoint.x] ==
           dv::kGemIndex;
  };
  const auto go = [](TitleRun& run, plat::Point p, std::uint32_t& t, int scene) {
    run.ClickAt(p, t += 100);
    run.RunUntil(t += 5000);
    ASSERT_EQ(run.game().current_scene(), scene);
  };
  Bytes saved;
  {
    TitleRun run;
    std::uint32_t t = ToTheMenu(run);
    run.ClickAt(dv::kMenuNewPoint, t += 100);
    run.RunUntil(t += 8000);
    ASSERT_EQ(run.game().current_scene(), dv::kStreetScene);
    run.RunUntil(t += 6000);
    EXPECT_TRUE(gem_shown(run)) << "the gem rests in the street";
    run.ClickAt(dv::kStreetGemPoint, t += 100);
    run.RunUntil(t += 6000);
    ASSERT_EQ(run.game().progress().Byte(66), 1);
    EXPECT_FALSE(gem_shown(run)) << "taken";

    go(run, dv::kStreetOnPoint, t, dv::kHarbourScene);
    go(run, dv::kHarbourBackPoint, t, dv::kStreetScene);
    EXPECT_FALSE(gem_shown(run)) << "back from the harbour";

    go(run, dv::kMenuButtonPoint, t, dv::kMenuScene);
    go(run, dv::kMenuResumePoint, t, dv::kStreetScene);
    EXPECT_FALSE(gem_shown(run)) << "resumed from the menu";

    go(run, dv::kMenuButtonPoint, t, dv::kMenuScene);
    run.ClickAt(dv::kMenuSavePoint, t += 100);
    run.RunUntil(t += 10000);
    saved = datakit::read_file(run.paths.install / "0.sav");
    ASSERT_FALSE(saved.empty());
  }
  TitleRun run;
  ASSERT_EQ(plat::write_file_atomic((run.paths.install / "0.sav").string(), saved), plat::FileError::None);
  std::uint32_t t = ToTheMenu(run);
  go(run, dv::kMenuLoadPoint, t, dv::kStreetScene);
  EXPECT_EQ(run.game().progress().Byte(66), 1);
  EXPECT_FALSE(gem_shown(run)) << "in the loaded game";
}

}  // namespace

namespace {

// The menu's heading keeps clear of its first button, and the ground along the bottom of a scene is one calm
// colour.
TEST(GameFlow, TheMenuHeadingClearsItsButtonsAndTheGroundIsPlain) {
  TitleRun run;
  ToTheMenu(run);
  const auto& back = run.game().back_buffer();
  for (int y = 88; y < 100; ++y)
    for (int x = 200; x < 440; ++x)
      ASSERT_EQ(back[static_cast<std::size_t>(y) * 640 + x], dv::kBackdropIndex) << "at " << x << "," << y;
  std::set<std::uint8_t> ground;
  for (int y = 440; y < 480; ++y)
    for (int x = 0; x < 100; ++x) ground.insert(back[static_cast<std::size_t>(y) * 640 + x]);
  EXPECT_EQ(ground.size(), 1u);
}

}  // namespace

namespace {

// The menu's language and music zones are buttons a player can see and use: the languages set the words'
// language without a word, the music button leads to the music screen, which plays its track and leads back.
TEST(GameFlow, TheMenuShowsItsLanguageAndMusicButtons) {
  TitleRun run;
  std::uint32_t t = ToTheMenu(run);
  const struct {
    plat::Point point;
    int zone;
  } buttons[] = {{dv::kMenuFrenchPoint, 131}, {dv::kMenuSpanishPoint, 132}, {dv::kMenuMusicPoint, 133}};
  const auto& back = run.game().back_buffer();
  for (const auto& b : buttons) {
    EXPECT_EQ(MaskAt(run, b.point), b.zone);
    // A framed button: the frame's colour differs from the backdrop around it and from the button's inside.
    const std::uint8_t frame = back[static_cast<std::size_t>(b.point.y - 28) * 640 + b.point.x];
    EXPECT_NE(frame, dv::kBackdropIndex) << "zone " << b.zone;
    EXPECT_NE(frame, back[static_cast<std::size_t>(b.point.y - 20) * 640 + b.point.x]) << "zone " << b.zone;
  }
  run.ClickAt(dv::kMenuSpanishPoint, t += 100);
  run.RunUntil(t += 1500);
  EXPECT_EQ(run.game().progress().Byte(vorrit::kLanguageOffset), 1);
  run.ClickAt(dv::kMenuFrenchPoint, t += 100);
  run.RunUntil(t += 1500);
  EXPECT_EQ(run.game().progress().Byte(vorrit::kLanguageOffset), 0);
  EXPECT_EQ(run.game().current_scene(), dv::kMenuScene);

  run.ClickAt(dv::kMenuMusicPoint, t += 100);
  run.RunUntil(t += 5000);
  ASSERT_EQ(run.game().current_scene(), dv::kMusicScene);
  EXPECT_TRUE(run.game().music_playing());
  run.ClickAt(dv::kMusicMenuPoint, t += 100);
  run.RunUntil(t += 5000);
  EXPECT_EQ(run.game().current_scene(), dv::kMenuScene);
  EXPECT_TRUE(run.BoxTexts().empty()) << run.BoxTexts().front();
}

}  // namespace

namespace {

// A name of only blanks is no name, as an empty one is: Enter, or a click on the card's way to the menu, each
// done twice, leave the player on the card without a word; a name typed after the blanks is taken.
TEST(GameFlow, ANameOfOnlyBlanksIsRefused) {
  const plat::Point card_menu_point{320, 300};
  for (const bool click : {false, true}) {
    for (const std::string typed : {"", " ", "   "}) {
      SCOPED_TRACE(std::string(click ? "a click" : "Enter") + " after \"" + typed + "\"");
      TitleRun run;
      ASSERT_TRUE(run.Start());
      run.ClickAt(dv::kTitleStartPoint, 3100);
      // Once the card's introduction has played: clicks during it are not taken.
      run.RunUntil(12000);
      ASSERT_EQ(run.game().current_scene(), dv::kTitleCardScene);
      std::uint32_t t = 12000;
      Type(run, typed, t);
      for (int i = 0; i < 2; ++i) {
        if (click)
          run.ScheduleClick(card_menu_point, t += 100);
        else
          Key(run, 13, t += 100);
      }
      run.RunUntil(t += 3000);
      EXPECT_EQ(run.game().current_scene(), dv::kTitleCardScene);
      EXPECT_EQ(run.scenes_shown.back(), dv::kTitleCardScene);
      EXPECT_EQ(vorrit::PlayerName(run.game().progress()), typed);
      EXPECT_TRUE(run.BoxTexts().empty());
      Type(run, "Zed", t);
      if (click)
        run.ScheduleClick(card_menu_point, t += 200);
      else
        Key(run, 13, t += 200);
      run.RunUntil(t += 3000);
      EXPECT_EQ(run.game().current_scene(), dv::kMenuScene);
      EXPECT_EQ(vorrit::PlayerName(run.game().progress()), typed + "Zed");
    }
  }
}

// START on the title leads to the name card and on to a new game that the menu saves; the save is found
// again by its name whatever its capitals and the blanks around it, and in a file whatever the capitals of
// the file's name (a copy from another system may give "7.SAV"); the next save goes back into that same file.
TEST(GameFlow, StartLeadsToANewGameThatSavesAndLoadsBack) {
  Bytes saved;
  {
    TitleRun run;
    std::uint32_t t = StartToTheMenu(run, "Mia");
    EXPECT_EQ(MaskAt(run, dv::kMenuLoadPoint), 0) << "nothing saved yet";
    run.ClickAt(dv::kMenuNewPoint, t += 100);
    run.RunUntil(t += 8000);
    ASSERT_EQ(run.game().current_scene(), dv::kStreetScene);
    EXPECT_EQ(run.game().progress().Word(vorrit::kInProgressOffset), 1);
    run.ClickAt(dv::kMenuButtonPoint, t += 100);
    run.RunUntil(t += 4000);
    ASSERT_EQ(MaskAt(run, dv::kMenuSavePoint), 130);
    run.ClickAt(dv::kMenuSavePoint, t += 100);
    run.RunUntil(t += 10000);
    EXPECT_TRUE(run.game().destroyed());
    EXPECT_EQ(run.scenes_shown, (std::vector<int>{dv::kTitleScene, dv::kTitleCardScene, dv::kMenuScene,
                                                  dv::kStreetScene, dv::kMenuScene, dv::kGoodbyeScene}));
    EXPECT_TRUE(run.BoxTexts().empty());
    saved = datakit::read_file(run.paths.install / "0.sav");
    ASSERT_GT(saved.size(), std::size_t{282});
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(saved.data())), "Mia");
  }
  const struct {
    const char* typed;
    const char* file;
    int slot;
  } loads[] = {{"Mia", "0.sav", 0},  {"mia", "0.sav", 0},   {"MIA", "0.sav", 0},
               {" mia", "0.sav", 0}, {"mIa  ", "0.sav", 0}, {"mia", "7.SAV", 7}};
  for (const auto& l : loads) {
    SCOPED_TRACE(std::string("typed \"") + l.typed + "\", the save in " + l.file);
    TitleRun run;
    ASSERT_EQ(plat::write_file_atomic((run.paths.install / l.file).string(), saved), plat::FileError::None);
    std::uint32_t t = StartToTheMenu(run, l.typed);
    EXPECT_EQ(run.game().current_slot(), l.slot);
    ASSERT_EQ(MaskAt(run, dv::kMenuLoadPoint), 129);
    run.ClickAt(dv::kMenuLoadPoint, t += 100);
    run.RunUntil(t += 4000);
    EXPECT_EQ(run.game().current_scene(), dv::kStreetScene);
    EXPECT_EQ(run.game().progress().Word(vorrit::kInProgressOffset), 1);
    EXPECT_TRUE(run.BoxTexts().empty());

    run.ClickAt(dv::kMenuButtonPoint, t += 100);
    run.RunUntil(t += 4000);
    run.ClickAt(dv::kMenuSavePoint, t += 100);
    run.RunUntil(t += 10000);
    EXPECT_TRUE(run.game().destroyed());
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(run.paths.install)) left.insert(entry.path().filename());
    EXPECT_EQ(left, (std::set<std::string>{l.file, "saves.lock", "saves2.lock"}))
        << "the slot keeps its one file";
    const Bytes again = datakit::read_file(run.paths.install / l.file);
    ASSERT_GT(again.size(), std::size_t{242});
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(again.data())), "Mia");
    const std::size_t street_visits = 116 + 2 * dv::kStreetScene;
    EXPECT_EQ(again[street_visits], saved[street_visits] + 1) << "saved again, after the loaded game's visit";
    EXPECT_EQ(Bytes(again.begin() + 242, again.end()), Bytes(saved.begin() + 242, saved.end()));
  }
}

// The menu shows its LOAD button only when the player's name has a save: without one there is nothing to
// click that would do nothing.
TEST(GameFlow, TheLoadButtonShowsOnlyWithASaveOfThePlayersName) {
  constexpr plat::Rect kLoadButton{220, 175, 420, 225};
  for (const bool with_save : {false, true}) {
    SCOPED_TRACE(with_save ? "a save of \"ab\"" : "no save");
    TitleRun run;
    if (with_save) {
      datakit::adv::SaveRecordFields fields;
      fields.name = "ab";
      fields.resume_scene = dv::kStreetScene;
      ASSERT_EQ(plat::write_file_atomic(
                    (run.paths.install / "0.sav").string(),
                    datakit::adv::write_save_file(datakit::adv::write_progress_record(fields), {})),
                plat::FileError::None);
    }
    ToTheMenu(run);
    const auto& screen = run.display().screen();
    int drawn = 0;
    for (int y = kLoadButton.top; y < kLoadButton.bottom; ++y)
      for (int x = kLoadButton.left; x < kLoadButton.right; ++x)
        drawn += screen[static_cast<std::size_t>(y) * 640 + x] != dv::kBackdropIndex ? 1 : 0;
    if (with_save)
      EXPECT_GT(drawn, 1000) << "the button with its word";
    else
      EXPECT_EQ(drawn, 0) << "no button";
  }
}

// The menu shows SAVE and BACK only where they can act: before a game is started or loaded there is nothing
// to save and nowhere to go back to, so neither is drawn nor answers a click; in a game both are there and
// work.
TEST(GameFlow, SaveAndBackShowOnlyInAGame) {
  const struct {
    const char* what;
    plat::Rect rect;
    plat::Point point;
    int zone;
  } buttons[] = {{"SAVE", {100, 410, 260, 460}, dv::kMenuSavePoint, 130},
                 {"BACK", {220, 250, 420, 300}, dv::kMenuResumePoint, 134}};
  for (const bool in_game : {false, true}) {
    SCOPED_TRACE(in_game ? "in a game" : "before a game");
    TitleRun run;
    std::uint32_t t = in_game ? ToTheMenuFromTheStreet(run) : ToTheMenu(run);
    ASSERT_EQ(run.game().current_scene(), dv::kMenuScene);
    const auto& screen = run.display().screen();
    for (const auto& b : buttons) {
      int words = 0;
      for (int y = b.rect.top; y < b.rect.bottom; ++y)
        for (int x = b.rect.left; x < b.rect.right; ++x)
          words += screen[static_cast<std::size_t>(y) * 640 + x] == dv::kLabelIndex ? 1 : 0;
      EXPECT_EQ(words > 100, in_game) << b.what << ": " << words << " pixels of its word";
      EXPECT_EQ(MaskAt(run, b.point), in_game ? b.zone : 0) << b.what;
    }
    // A click where BACK would be: nothing before a game, the street in one.
    run.ClickAt(dv::kMenuResumePoint, t += 100);
    run.RunUntil(t += 4000);
    EXPECT_EQ(run.game().current_scene(), in_game ? dv::kStreetScene : dv::kMenuScene);
  }
}

// Closing the window speaks of saving through the menu only while the menu could save the game; before a
// game is started, once it is finished, or during the goodbye after SAVE wrote it, it only asks.
TEST(GameFlow, TheCloseQuestionSpeaksOfTheMenuOnlyWhenItCanSave) {
  const auto to_the_street = [](TitleRun& run) {
    std::uint32_t t = ToTheMenu(run);
    run.ClickAt(dv::kMenuNewPoint, t += 100);
    run.RunUntil(t += 8000);
    EXPECT_EQ(run.game().current_scene(), dv::kStreetScene);
    return t;
  };
  const struct {
    const char* what;
    std::function<std::uint32_t(TitleRun&)> go;
    const char* question;
  } cases[] = {
      {"the title",
       [](TitleRun& run) {
         EXPECT_TRUE(run.Start());
         return 3000u;
       },
       expected::kCloseQuestionNoGame},
      {"the name card",
       [](TitleRun& run) {
         EXPECT_TRUE(run.Start());
         Key(run, 13, 3100);
         run.RunUntil(6000);
         EXPECT_EQ(run.game().current_scene(), dv::kTitleCardScene);
         return 6000u;
       },
       expected::kCloseQuestionNoGame},
      {"the menu before a game", ToTheMenu, expected::kCloseQuestionNoGame},
      {"a new game", to_the_street, expected::kCloseQuestion},
      {"a finished game",
       [&](TitleRun& run) {
         const std::uint32_t t = to_the_street(run);
         run.game().mutable_progress().SetWord(vorrit::kFinishedOffset, 1);
         return t;
       },
       expected::kCloseQuestionNoGame},
      {"the goodbye after a save that was written",
       [&](TitleRun& run) {
         std::uint32_t t = to_the_street(run);
         run.ClickAt(dv::kMenuButtonPoint, t += 100);
         run.RunUntil(t += 4000);
         run.ClickAt(dv::kMenuSavePoint, t += 100);
         run.RunUntil(t += 300);
         EXPECT_EQ(run.game().current_scene(), dv::kGoodbyeScene);
         EXPECT_TRUE(fs::exists(run.paths.install / "0.sav"));
         return t;
       },
       expected::kCloseQuestionNoGame},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TitleRun run;
    const std::uint32_t t = c.go(run);
    const std::size_t boxes = run.BoxTexts().size();
    run.headless().queue_answer(plat::Answer::No);
    plat::Event close;
    close.type = plat::EventType::Close;
    run.headless().schedule(t + 100, close);
    run.RunUntil(t + 1000);
    const std::vector<std::string> texts = run.BoxTexts();
    ASSERT_EQ(texts.size(), boxes + 1);
    EXPECT_EQ(texts.back(), c.question);
    EXPECT_EQ(run.headless().boxes().back().first.caption, expected::kQuestionCaption);
    EXPECT_FALSE(run.game().destroyed()) << "No keeps the game";
  }
}

// Space and Escape, pressed in turn every tenth of a second from the start until `until`.
void PressWhileStarting(TitleRun& run, std::uint32_t until) {
  bool space = true;
  for (std::uint32_t t = 100; t < until; t += 100, space = !space) Key(run, space ? ' ' : 27, t);
}

// Space and Escape pressed again and again while the title starts and the name card fades in are not typed
// into the name: the name card takes only the keys pressed once it shows.
TEST(GameFlow, KeysPressedBeforeTheNameCardAreNotTyped) {
  // When the card has faded in, with keys pressed all along: the same keys up to then give the same run.
  std::uint32_t card_shown = 0;
  {
    TitleRun run;
    run.config.on_scene_shown = [&](int scene) {
      if (scene == dv::kTitleCardScene && card_shown == 0) card_shown = run.now();
    };
    PressWhileStarting(run, 20000);
    ASSERT_TRUE(run.Start(20000));
    ASSERT_NE(card_shown, 0u) << "a key on the title leads to the name card";
  }
  TitleRun run;
  PressWhileStarting(run, card_shown);
  ASSERT_TRUE(run.Start(card_shown + 2000));
  ASSERT_EQ(run.game().current_scene(), dv::kTitleCardScene);
  EXPECT_EQ(vorrit::PlayerName(run.game().progress()), "") << "nothing typed yet";
  std::uint32_t t = run.now();
  Type(run, "Zed", t);
  run.RunUntil(t += 1000);
  EXPECT_EQ(vorrit::PlayerName(run.game().progress()), "Zed");
}

// The key that skips the name card's introduction is spent on it: Space pressed there, its press and the
// character it types arriving together as from a keyboard, leaves the name empty.
TEST(GameFlow, TheKeyThatSkipsTheCardsIntroductionIsNotTyped) {
  TitleRun run;
  std::uint32_t intro_at = 0;
  run.config.on_scene_shown = [&](int scene) {
    if (scene != dv::kTitleCardScene) return;
    // In the introduction, which starts a moment after the card has faded in.
    intro_at = run.now() + 300;
    plat::Event press;
    press.type = plat::EventType::KeyDown;
    press.key = plat::Key::Space;
    run.headless().schedule(intro_at, press);
    Key(run, ' ', intro_at);
  };
  ASSERT_TRUE(run.Start());
  Key(run, 13, 3100);
  run.RunUntil(8000);
  ASSERT_NE(intro_at, 0u);
  ASSERT_EQ(run.game().current_scene(), dv::kTitleCardScene);
  EXPECT_EQ(vorrit::PlayerName(run.game().progress()), "");
  std::uint32_t t = 8000;
  Type(run, "Zed", t);
  run.RunUntil(t += 1000);
  EXPECT_EQ(vorrit::PlayerName(run.game().progress()), "Zed");
}

}  // namespace

namespace {

// Types `name` on the title card, then Enter; answers the time after.
std::uint32_t TypeNameAndEnter(TitleRun& run, const std::string& name, std::uint32_t t) {
  for (const char c : name) Key(run, static_cast<std::uint8_t>(c), t += 500);
  Key(run, 13, t += 500);
  run.RunUntil(t += 3000);
  return t;
}

// Mia begins a new game, takes the gem in the street, paints page file 0 (`painting`) and goes BACK from the
// street, which leads to the title; START brings the name card. Answers the time.
std::uint32_t MiasGameLeftForTheTitle(TitleRun& run, const Bytes& painting) {
  EXPECT_TRUE(run.Start());
  Key(run, 13, 3100);
  run.RunUntil(6000);
  std::uint32_t t = TypeNameAndEnter(run, "Mia", 6000);
  EXPECT_EQ(run.game().current_scene(), dv::kMenuScene);
  run.ClickAt(dv::kMenuNewPoint, t += 100);
  run.RunUntil(t += 8000);
  EXPECT_EQ(run.game().current_scene(), dv::kStreetScene);
  run.RunUntil(t += 6000);
  run.ClickAt(dv::kStreetGemPoint, t += 100);
  run.RunUntil(t += 6000);
  EXPECT_EQ(run.game().progress().Byte(66), 1) << "Mia took the gem";
  EXPECT_EQ(plat::write_file_atomic((fs::path(run.game().pages_dir()) / "SCRATCH0.TMP").string(), painting),
            plat::FileError::None);
  run.ClickAt(dv::kStreetBackPoint, t += 100);
  run.RunUntil(t += 5000);
  EXPECT_EQ(run.game().current_scene(), dv::kTitleScene);
  run.ClickAt(dv::kTitleStartPoint, t += 100);
  run.RunUntil(t += 3000);
  EXPECT_EQ(run.game().current_scene(), dv::kTitleCardScene);
  return t;
}

// A game in progress is the game of the child who began it. Leo has a save; Mia's new game is left at the
// title and another name is typed on the card: Mia's game is never resumed nor saved under that name, and it
// is not left unsaved without asking. No keeps it for Mia; the same name again, in any capitals, resumes it.
TEST(GameFlow, AnotherNameOnTheCardNeitherTakesNorSavesTheGameInProgress) {
  const auto leos_save = [] {
    datakit::adv::SaveRecordFields fields;
    fields.name = "Leo";
    fields.resume_scene = dv::kHarbourScene;
    fields.in_progress = 1;
    fields.poke = {{108, 100}, {74, 1}};  // his plate, an item carried
    std::array<Bytes, 10> pages;
    for (auto& page : pages) page.assign(211080, 9);
    return datakit::adv::write_save_file(datakit::adv::write_progress_record(fields), pages);
  }();
  const Bytes painting(211078, 77);
  const auto question = [](const std::string& typed) {
    return "Playing as " + typed +
           " will NOT save Mia's game.\nTo save it, Mia must go to the menu.\nLeave " + "Mia's game unsaved?";
  };
  struct Case {
    const char* what;
    const char* typed;
    std::optional<plat::Answer> answer;  // the question is asked and answered so
    const char* player;                  // the name the menu is for
    bool mias_game;                      // the menu offers Mia's game: SAVE and BACK
    int saved_slot;                      // SAVE writes this slot (-1: SAVE is not offered)
  };
  const Case cases[] = {
      {"Leo, Yes", "Leo", plat::Answer::Yes, "Leo", false, -1},
      {"Leo, No", "Leo", plat::Answer::No, "Mia", true, 0},
      {"Ava, who has no save, Yes", "Ava", plat::Answer::Yes, "Ava", false, -1},
      {"Mia again", "Mia", std::nullopt, "Mia", true, 0},
      {"Mia in other capitals", "mIA", std::nullopt, "Mia", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TitleRun run;
    ASSERT_EQ(plat::write_file_atomic((run.paths.install / "1.sav").string(), leos_save),
              plat::FileError::None);
    std::uint32_t t = MiasGameLeftForTheTitle(run, painting);
    const std::size_t boxes_before = run.BoxTexts().size();
    if (c.answer) run.headless().queue_answer(*c.answer);
    t = TypeNameAndEnter(run, c.typed, t);
    const std::vector<std::string> texts = run.BoxTexts();
    const std::vector<std::string> shown(texts.begin() + static_cast<std::ptrdiff_t>(boxes_before),
                                         texts.end());
    if (c.answer) {
      ASSERT_EQ(shown, std::vector<std::string>{question(c.typed)});
      EXPECT_EQ(run.headless().boxes().back().first.buttons, plat::Buttons::YesNo);
      EXPECT_EQ(run.headless().boxes().back().first.caption, expected::kQuestionCaption);
    } else {
      EXPECT_EQ(shown, std::vector<std::string>{});
    }
    if (c.answer == plat::Answer::No) {
      // The card shows Mia's name again; her Enter leads her to her game.
      EXPECT_EQ(run.game().current_scene(), dv::kTitleCardScene);
      EXPECT_EQ(vorrit::PlayerName(run.game().progress()), "Mia");
      Key(run, 13, t += 100);
      run.RunUntil(t += 3000);
    }
    ASSERT_EQ(run.game().current_scene(), dv::kMenuScene);
    EXPECT_EQ(vorrit::PlayerName(run.game().progress()), c.player);
    EXPECT_EQ(run.game().progress().Byte(66), c.mias_game ? 1 : 0) << "Mia's gem";
    EXPECT_EQ(MaskAt(run, dv::kMenuSavePoint), c.mias_game ? 130 : 0);
    EXPECT_EQ(MaskAt(run, dv::kMenuResumePoint), c.mias_game ? 134 : 0);
    EXPECT_EQ(MaskAt(run, dv::kMenuLoadPoint), std::string(c.player) == "Leo" ? 129 : 0);

    run.ClickAt(dv::kMenuSavePoint, t += 100);
    run.ClickAt(dv::kMenuResumePoint, t += 2000);
    run.RunUntil(t += 10000);
    EXPECT_EQ(datakit::read_file(run.paths.install / "1.sav"), leos_save) << "Leo's save is as it was";
    for (int slot : {0, 2}) {
      const fs::path file = run.paths.install / (std::to_string(slot) + ".sav");
      if (slot != c.saved_slot) {
        EXPECT_FALSE(fs::exists(file)) << slot;
        continue;
      }
      const vorrit::SaveFileLoad saved = vorrit::DecodeSaveFile(datakit::read_file(file));
      ASSERT_TRUE(saved.ok) << saved.problem;
      EXPECT_EQ(vorrit::PlayerName(saved.record), "Mia");
      EXPECT_EQ(saved.record.Byte(66), 1);
      Bytes page = painting;
      page.resize(vorrit::kPageBlockBytes, 0);
      EXPECT_EQ(saved.pages[0], page) << "Mia's painting";
    }
    if (c.saved_slot >= 0) {
      EXPECT_TRUE(run.game().destroyed()) << "goodbye after Mia's save";
    } else {
      EXPECT_FALSE(run.game().destroyed());
      EXPECT_EQ(run.game().current_scene(), dv::kMenuScene) << "neither SAVE nor BACK is there";
    }
  }
}

// The child who says Yes starts afresh: a new game saved under that name carries neither Mia's items nor her
// painted pages, only the disc's blank pages.
TEST(GameFlow, AGameLeftUnsavedLeavesNothingToTheNextChild) {
  TitleRun run;
  std::uint32_t t = MiasGameLeftForTheTitle(run, Bytes(211078, 77));
  run.headless().queue_answer(plat::Answer::Yes);
  t = TypeNameAndEnter(run, "Ava", t);
  ASSERT_EQ(run.game().current_scene(), dv::kMenuScene);
  run.ClickAt(dv::kMenuNewPoint, t += 100);
  run.RunUntil(t += 8000);
  ASSERT_EQ(run.game().current_scene(), dv::kStreetScene);
  run.ClickAt(dv::kMenuButtonPoint, t += 100);
  run.RunUntil(t += 4000);
  run.ClickAt(dv::kMenuSavePoint, t += 100);
  run.RunUntil(t += 10000);
  ASSERT_TRUE(run.game().destroyed());
  const vorrit::SaveFileLoad saved = vorrit::DecodeSaveFile(datakit::read_file(run.paths.install / "0.sav"));
  ASSERT_TRUE(saved.ok) << saved.problem;
  EXPECT_EQ(vorrit::PlayerName(saved.record), "Ava");
  EXPECT_EQ(saved.record.Byte(66), 0) << "Mia's gem";
  Bytes blank = datakit::read_file(run.paths.disc / "TSL320" / dv::kBlankPageNames[0]);
  blank.resize(vorrit::kPageBlockBytes, 0);
  EXPECT_EQ(saved.pages[0], blank) << "the disc's blank page, not Mia's painting";
}

// Closing the window on the card while Mia's game waits there asks as closing in the game does.
TEST(GameFlow, ClosingOnTheCardWarnsThatTheGameInProgressIsNotSaved) {
  TitleRun run;
  std::uint32_t t = MiasGameLeftForTheTitle(run, Bytes(211078, 77));
  for (const char c : std::string("Leo")) Key(run, static_cast<std::uint8_t>(c), t += 500);
  run.headless().queue_answer(plat::Answer::No);
  plat::Event close;
  close.type = plat::EventType::Close;
  run.headless().schedule(t += 500, close);
  run.RunUntil(t += 1000);
  ASSERT_FALSE(run.BoxTexts().empty());
  EXPECT_EQ(run.BoxTexts().back(), expected::kCloseQuestion);
  EXPECT_FALSE(run.game().destroyed());
}

// From the menu: NEW, the street, MENU and SAVE, which says goodbye; answers the save in slot 0.
vorrit::SaveFileLoad NewGameSaved(TitleRun& run, std::uint32_t t) {
  run.ClickAt(dv::kMenuNewPoint, t += 100);
  run.RunUntil(t += 8000);
  EXPECT_EQ(run.game().current_scene(), dv::kStreetScene);
  run.ClickAt(dv::kMenuButtonPoint, t += 100);
  run.RunUntil(t += 4000);
  run.ClickAt(dv::kMenuSavePoint, t += 100);
  run.RunUntil(t += 10000);
  EXPECT_TRUE(run.game().destroyed());
  return vorrit::DecodeSaveFile(datakit::read_file(run.paths.install / "0.sav"));
}

Bytes BlankPageBlock(TitleRun& run, int file) {
  Bytes blank = datakit::read_file(run.paths.disc / "TSL320" / dv::kBlankPageNames[file]);
  blank.resize(vorrit::kPageBlockBytes, 0);
  return blank;
}

// A language chosen on the menu holds through NEW, and through LOAD, where the save's own language holds
// only when none was chosen: the game plays, and is saved, in it.
TEST(GameFlow, TheLanguageChosenOnTheMenuHoldsThroughNewAndLoad) {
  const struct {
    std::vector<plat::Point> chosen;
    std::optional<int> saved_language;  // Eve's save, loaded, in this language; none: NEW
    int language;
  } cases[] = {
      {{}, std::nullopt, 0},
      {{dv::kMenuSpanishPoint}, std::nullopt, 1},
      {{dv::kMenuSpanishPoint, dv::kMenuFrenchPoint}, std::nullopt, 0},
      {{dv::kMenuFrenchPoint, dv::kMenuSpanishPoint}, std::nullopt, 1},
      {{}, 1, 1},
      {{dv::kMenuSpanishPoint}, 0, 1},
      {{dv::kMenuFrenchPoint}, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.chosen.size() << " chosen, save " << c.saved_language.value_or(-1));
    TitleRun run;
    if (c.saved_language) {
      datakit::adv::SaveRecordFields fields;
      fields.name = "Eve";
      fields.resume_scene = dv::kStreetScene;
      fields.poke = {{vorrit::kLanguageOffset, static_cast<std::uint8_t>(*c.saved_language)}};
      std::array<Bytes, 10> pages;
      for (auto& page : pages) page.assign(211080, 9);
      ASSERT_EQ(plat::write_file_atomic(
                    (run.paths.install / "0.sav").string(),
                    datakit::adv::write_save_file(datakit::adv::write_progress_record(fields), pages)),
                plat::FileError::None);
    }
    EXPECT_TRUE(run.Start());
    Key(run, 13, 3100);
    run.RunUntil(6000);
    std::uint32_t t = TypeNameAndEnter(run, "Eve", 6000);
    ASSERT_EQ(run.game().current_scene(), dv::kMenuScene);
    for (const plat::Point p : c.chosen) run.ClickAt(p, t += 2000);
    vorrit::SaveFileLoad saved;
    if (c.saved_language) {
      run.ClickAt(dv::kMenuLoadPoint, t += 2000);
      run.RunUntil(t += 3000);
      ASSERT_EQ(run.game().current_scene(), dv::kStreetScene);
      EXPECT_EQ(run.game().progress().Byte(vorrit::kLanguageOffset), c.language) << "the game plays in it";
      run.ClickAt(dv::kMenuButtonPoint, t += 100);
      run.RunUntil(t += 4000);
      run.ClickAt(dv::kMenuSavePoint, t += 100);
      run.RunUntil(t += 10000);
      EXPECT_TRUE(run.game().destroyed());
      saved = vorrit::DecodeSaveFile(datakit::read_file(run.paths.install / "0.sav"));
    } else {
      saved = NewGameSaved(run, t += 2000);
    }
    ASSERT_TRUE(saved.ok) << saved.problem;
    EXPECT_EQ(saved.record.Byte(vorrit::kLanguageOffset), c.language);
  }
}

// Before any game, BOOK lets a child paint and the menu lets a child choose a language: what one child did
// there is that child's. Cy picks SPANISH and paints the ROME page, goes BACK from the book to the title and
// the card, where the next name is typed (no game is in progress, so nothing is asked). Another child's NEW
// and SAVE carry only the disc's blank pages, in the first language; Cy again (in any capitals) keeps both.
// The same when the painter took over another child's game by Yes first.
TEST(GameFlow, WhatAChildDidAtTheMenuBeforeAnyGameStaysThatChilds) {
  const struct {
    const char* what;
    bool after_mias_game;  // the painter took over Mia's game in progress by Yes
    const char* painter;
    const char* next;
    bool kept;
  } cases[] = {
      {"Cy, then Bo", false, "Cy", "Bo", false},
      {"Cy, then Cy again", false, "Cy", "Cy", true},
      {"Cy, then Cy in other capitals", false, "Cy", "cY", true},
      {"Bo after Mia's game, then Dee", true, "Bo", "Dee", false},
      {"Bo after Mia's game, then Bo again", true, "Bo", "Bo", true},
  };
  constexpr int kRome = 2;  // the right page of the second spread
  const int rome_file = vorrit::kPageFileOfPage[kRome];
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TitleRun run;
    std::uint32_t t = 0;
    if (c.after_mias_game) {
      t = MiasGameLeftForTheTitle(run, Bytes(211078, 77));
      run.headless().queue_answer(plat::Answer::Yes);
    } else {
      EXPECT_TRUE(run.Start());
      Key(run, 13, 3100);
      run.RunUntil(t = 6000);
    }
    t = TypeNameAndEnter(run, c.painter, t);
    ASSERT_EQ(run.game().current_scene(), dv::kMenuScene);
    run.ClickAt(dv::kMenuSpanishPoint, t += 2000);
    run.ClickAt(dv::kMenuScrapbookPoint, t += 2000);
    run.RunUntil(t += 3000);
    ASSERT_EQ(run.game().current_scene(), dv::kScrapbookScene);
    run.ClickAt(dv::kNextSpreadPoint, t += 100);
    run.ClickAt(dv::kRightPagePoint, t += 1000);
    run.RunUntil(t += 3000);
    ASSERT_EQ(run.game().current_scene(), dv::kDecoratingScene);
    run.ClickAt(dv::kColourFillPoint, t += 100);
    run.ClickAt({400, 200}, t += 1000);  // inside the page's outline
    run.ClickAt(dv::kToScrapbookPoint, t += 1000);
    run.RunUntil(t += 3000);
    const Bytes painted =
        datakit::read_file(fs::path(run.game().pages_dir()) / vorrit::PageFileBaseName(rome_file));
    ASSERT_NE(painted, datakit::read_file(run.paths.disc / "TSL320" / "ROME.BMP")) << "the painting";
    run.ClickAt(dv::kScrapbookBackPoint, t += 100);
    run.RunUntil(t += 5000);
    ASSERT_EQ(run.game().current_scene(), dv::kTitleScene);
    run.ClickAt(dv::kTitleStartPoint, t += 100);
    run.RunUntil(t += 3000);
    ASSERT_EQ(run.game().current_scene(), dv::kTitleCardScene);
    const std::size_t boxes_before = run.BoxTexts().size();
    t = TypeNameAndEnter(run, c.next, t);
    ASSERT_EQ(run.game().current_scene(), dv::kMenuScene);
    EXPECT_EQ(run.BoxTexts().size(), boxes_before) << "nothing is asked: no game is in progress";
    const vorrit::SaveFileLoad saved = NewGameSaved(run, t);
    ASSERT_TRUE(saved.ok) << saved.problem;
    EXPECT_EQ(saved.record.Byte(vorrit::kLanguageOffset), c.kept ? 1 : 0);
    for (int file = 0; file < 10; ++file) {
      SCOPED_TRACE(file);
      Bytes page = file == rome_file && c.kept ? painted : BlankPageBlock(run, file);
      page.resize(vorrit::kPageBlockBytes, 0);
      EXPECT_TRUE(saved.pages[static_cast<std::size_t>(file)] == page)
          << (file == rome_file && c.kept ? "Cy's painting" : "the disc's blank page");
    }
  }
}

}  // namespace
