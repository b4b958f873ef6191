// Every way the title's start-up can fail ends in its message, and the window goes.
#include <gtest/gtest.h>

#include "adventure/install_key.h"
#include "adventure/texts.h"
#include "datakit/adventure_scene_records.h"
#include "datakit/editor_text.h"
#include "platform/files/file_lock.h"
#include "platform/files/files.h"
#include "platform/files/settings.h"
#include "tests/adventure/expected_texts.h"
#include "tests/fat_stick.h"
#include "tests/run_limits.h"
#include "title_run.h"

namespace {

using vorrit_test::TitleRun;
namespace dv = demo::vorrit;

// The watchdog is a member, so it is built before each test body and lives until that test is
// over.
class Startup : public ::testing::Test {
 protected:
  testing_titles::RunWatchdog watchdog_{"an adventure start-up test"};
};

// Replaces the installation folder recorded in this run's settings. It has to come before the game
// starts. A failed ASSERT leaves only this helper, not the test that called it, so the caller
// carries on with the failure recorded.
void SetInstallValue(TitleRun& run, const std::string& value) {
  const auto settings = plat::Settings::locate(vorrit::kSettingsTitle, run.paths.config.string());
  ASSERT_TRUE(settings);
  ASSERT_EQ(settings->registry().set(vorrit::kInstallKey, vorrit::kInstallValue, value),
            plat::FileError::None);
}

// Each row breaks one thing in an otherwise working set-up, then runs the title and expects the
// same ending: exit code 1, the window destroyed, one message box and no scene shown. It is a
// plain TEST, so it brings its own watchdog, which spans the whole table.
TEST(StartupPaths, EachFailureShowsItsMessageAndEndsTheProgram) {
  testing_titles::RunWatchdog watchdog{"the start-up failure table"};
  struct Case {
    const char* name;
    std::function<void(TitleRun&)> arrange;
    std::string message;
    // The last two fields have defaults, so most rows leave them out. A row that needs only the
    // file passes {} here to keep the default platform.
    plat::headless::HeadlessConfig headless{};
    std::string file = {};  // the disc's file the message names on a line of its own
  };
  plat::headless::HeadlessConfig kNoSound;
  kNoSound.wave_out_fails = true;
  // Writes over scene 0's record file, the one that the damaged-file row has the title read.
  const auto write_records = [](TitleRun& run, const std::vector<std::uint8_t>& bytes) {
    ASSERT_EQ(plat::write_file_atomic((run.paths.disc / "tsl000" / "tsl000.DAT").string(), bytes),
              plat::FileError::None);
  };
  // The rows about the installation folder cover a missing record, an empty value, a missing
  // folder, a file in its place and a folder that refuses new files. /proc serves for the last
  // because Linux lets nobody create files there, not even root.
  std::vector<Case> cases = {
      {"no disc holds the probe file",
       [](TitleRun& run) { std::filesystem::remove(run.paths.disc / "tsl000" / "scrn000.pcx"); },
       expected::kCdMissing},
      {"no installation recorded",
       [](TitleRun& run) { std::filesystem::remove(run.paths.config / "registry.ini"); },
       expected::kNotInstalled},
      {"an empty installation directory", [](TitleRun& run) { SetInstallValue(run, ""); },
       expected::kNotInstalled},
      {"an installation directory that is not there",
       [](TitleRun& run) { SetInstallValue(run, (run.paths.install / "gone").string()); },
       expected::kNotInstalled},
      {"an installation directory that is a file",
       [](TitleRun& run) { SetInstallValue(run, (run.paths.disc / "tsl000" / "tsl000.DAT").string()); },
       expected::kNotInstalled},
      {"an installation directory that takes no files", [](TitleRun& run) { SetInstallValue(run, "/proc"); },
       "Tamsel Voyavellen cannot write into its installation folder /proc\n"
       " (saved games and pages are kept there).\n Program will exit"},
      {"too little memory", [](TitleRun& run) { run.config.memory_available = 1000000; },
       expected::kNoMemory},
      {"no sound device", [](TitleRun&) {}, expected::kSoundFailure, kNoSound},
      {"no display", [](TitleRun& run) { run.display().fail_open = true; }, expected::kDisplayFailure},
      {"no record file for scene 0",
       [](TitleRun& run) { std::filesystem::remove(run.paths.disc / "tsl000" / "tsl000.DAT"); },
       expected::kCannotOpenScript,
       {},
       "tsl000/tsl000.DAT"},
      {"a record file without its end",
       [&](TitleRun& run) {
         // The record itself is well formed, a single background, but no end record follows it, so
         // reading reaches the end of the file first.
         write_records(run, datakit::adv::SceneRecordWriter().background("scrn000.pcx").bytes());
       },
       "This script file is damaged: it has no end record.",
       {},
       "tsl000/tsl000.DAT"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    TitleRun run(c.headless);
    // Must come before Run, since the changes to files, config and display are what the start-up
    // is to meet.
    c.arrange(run);
    // The callback only sets a limit of 60000 on the run's clock. The checks below tell a program
    // that ended by itself from one that was stopped there.
    EXPECT_EQ(run.game().Run([&] { return run.now() > 60000; }), 1) << "the exit code of a failed start";
    EXPECT_TRUE(run.game().destroyed());
    EXPECT_LT(run.now(), 60000u) << "the program ended by itself";
    // Messages about a disc file carry its full path on a second line. It is put together here
    // because the disc folder is known only once the run exists.
    const std::string message =
        c.file.empty() ? c.message : c.message + "\n" + (run.paths.disc / c.file).string();
    // Comparing the whole list also rules out a second box. It is an ASSERT because the next line
    // reads the first box, which must exist.
    ASSERT_EQ(run.BoxTexts(), std::vector<std::string>{message});
    EXPECT_EQ(run.headless().boxes()[0].first.caption, expected::kErrorCaption);
    EXPECT_TRUE(run.scenes_shown.empty());
  }
}

TEST_F(Startup, TheCurrentDirectoryServesWhenNoDiscHoldsTheProbe) {
  TitleRun run;
  // With no volumes left, the probe file can be found only through the current directory, which is
  // pointed at the disc folder.
  run.config.volumes.clear();
  run.config.current_directory = run.paths.disc.string();
  // The title would go on playing, so the callback ends the run after 3000; a run stopped this way
  // returns 0.
  EXPECT_EQ(run.game().Run([&] { return run.now() > 3000; }), 0);
  EXPECT_TRUE(run.BoxTexts().empty());
  EXPECT_EQ(run.game().disc_root(), run.paths.disc.string());
  EXPECT_EQ(run.scenes_shown, std::vector<int>{0});
}

TEST_F(Startup, AVolumeWithoutTheProbeIsPassedOver) {
  TitleRun run;
  datakit::TempDir other;
  // The empty folder goes in front of the real disc, so a search that settled for the first volume
  // would give the wrong root.
  run.config.volumes.insert(run.config.volumes.begin(), plat::Volume{other.path().string(), "", true});
  // Create alone is enough here: it settles both the disc root and the installation folder, and no
  // scene has to run.
  ASSERT_TRUE(run.game().Create());
  EXPECT_EQ(run.game().disc_root(), run.paths.disc.string());
  EXPECT_EQ(run.game().install_dir(), run.paths.install.string());
}

TEST_F(Startup, ADisplayOfMoreColoursAsksFirst) {
  for (plat::Answer answer : {plat::Answer::Yes, plat::Answer::No}) {
    plat::headless::HeadlessConfig headless;
    headless.caps.bits_per_pixel = 24;
    headless.caps.palettized = false;
    TitleRun run(headless);
    // The answer is queued before the run, so that it is ready when the question comes up during
    // start-up.
    run.headless().queue_answer(answer);
    // Declining to play is no error.
    EXPECT_EQ(run.game().Run([&] { return run.now() > 3000; }), 0);
    ASSERT_EQ(run.BoxTexts(), std::vector<std::string>{expected::kNot256Colours});
    const auto& box = run.headless().boxes()[0].first;
    EXPECT_EQ(box.caption, expected::kQuestionCaption);
    EXPECT_EQ(box.buttons, plat::Buttons::YesNo);
    EXPECT_TRUE(box.system_modal);
    if (answer == plat::Answer::Yes) {
      EXPECT_TRUE(run.game().palette_less());
      EXPECT_EQ(run.scenes_shown, std::vector<int>{0});
      // Without a palette the picture must still come out in its own colours, so one point of the
      // title scene is compared with the backdrop's colour.
      EXPECT_EQ(run.ShownColour({320, 400}), dv::backdrop_colour(dv::kTitleScene));
    } else {
      EXPECT_TRUE(run.scenes_shown.empty());
      // The run may last until 3000, so a clock below 1000 shows that the title ended on the
      // answer and was not stopped by the callback.
      EXPECT_LT(run.now(), 1000u);
    }
  }
}

TEST_F(Startup, ASecondCopyEndsAtOnceWithoutAWord) {
  TitleRun first;
  first.config.single_instance = plat::InstanceOptions{true, ""};
  // Takes the name before the title starts and keeps it until the end of the test. Both sides use
  // the same title and options, otherwise they would not compete for one name.
  const auto holder = plat::SingleInstance::claim(vorrit::kWindowTitle, *first.config.single_instance);
  ASSERT_TRUE(holder->holds_name());
  EXPECT_EQ(first.game().Run([&] { return first.now() > 3000; }), 0);
  EXPECT_TRUE(first.BoxTexts().empty());
  EXPECT_TRUE(first.scenes_shown.empty());
  // Not a single picture may reach the screen, so the copy has to give up before it draws.
  EXPECT_EQ(first.headless().present_count(), 0);
}

// A later start's call to come to the front is taken, and dropped: the title never comes forward on request,
// but nothing is left queued for the next start to run into.
TEST_F(Startup, CallsFromLaterStartsAreTakenWhileTheTitleRuns) {
  TitleRun run;
  run.config.single_instance = plat::InstanceOptions{false, run.paths.config.string()};
  std::unique_ptr<plat::SingleInstance> later;
  // The test plays the later start from inside the title's own run: the callback claims the name
  // once, then calls the holder every 200 on the run's clock. After 40 calls, at about 8000, it
  // ends the run.
  int sent = 0;
  int heard = 0;
  std::uint32_t last = 0;
  EXPECT_EQ(run.game().Run([&] {
    if (run.now() < last + 200) return false;
    last = run.now();
    if (!later) later = plat::SingleInstance::claim(vorrit::kWindowTitle, *run.config.single_instance);
    // If the name is not held elsewhere, the title has let go of it. The run then ends early with
    // fewer than 40 calls sent, which the ASSERT after the run reports.
    if (later->state() != plat::InstanceState::Elsewhere || sent == 40) return true;
    ++sent;
    heard += later->signal_holder() ? 1 : 0;
    return false;
  }),
            0);
  ASSERT_EQ(sent, 40) << "the title holds its name while it runs";
  EXPECT_EQ(heard, sent);
}

}  // namespace

namespace {

// The demo names its installation from its settings folder: moved whole, it still reads as installed.
TEST_F(Startup, AMovedDemoFolderIsStillInstalled) {
  TitleRun run;
  // The folder that holds disc, config and install together is renamed to a neighbour of itself.
  // run.paths still names the old place, so the volume and the settings folder are set anew below,
  // while the recorded installation value stays as it was.
  const std::filesystem::path moved = run.paths.disc.parent_path().parent_path() / "moved";
  std::filesystem::rename(run.paths.disc.parent_path(), moved);
  run.config.volumes = {plat::Volume{(moved / "disc").string(), "", true}};
  run.config.config_dir = (moved / "config").string();
  EXPECT_EQ(run.game().Run([&] { return run.now() > 3000; }), 0);
  EXPECT_TRUE(run.BoxTexts().empty());
  // Both sides are resolved on disk, because the title may spell the folder differently, for
  // instance with ".." in it. canonical throws if a folder does not exist, so this also needs the
  // moved installation to be there.
  EXPECT_EQ(std::filesystem::canonical(run.game().install_dir()),
            std::filesystem::canonical(moved / "install"));
  EXPECT_EQ(run.scenes_shown, std::vector<int>{0});
}

// A relative installation folder is taken from the settings folder, not from the current directory.
TEST_F(Startup, ARelativeInstallationFolderIsReadFromTheSettingsFolder) {
  const struct {
    const char* name;
    const char* value;
    bool installed;
  } cases[] = {{"beside the settings", "../install", true},
               {"inside the settings", "inside", true},
               {"not there", "../gone", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TitleRun run;
    // Made for each row, so that "inside" can be found; the row that is not there still fails,
    // because nothing creates "../gone".
    std::filesystem::create_directories(run.paths.config / "inside");
    SetInstallValue(run, c.value);
    run.game().Run([&] { return run.now() > 3000; });
    if (c.installed) {
      EXPECT_TRUE(run.BoxTexts().empty());
      EXPECT_EQ(std::filesystem::weakly_canonical(run.game().install_dir()),
                std::filesystem::weakly_canonical(run.paths.config / c.value));
    } else {
      EXPECT_EQ(run.BoxTexts(), std::vector<std::string>{expected::kNotInstalled});
    }
  }
}

// registry.ini as the editors save it (UTF-16 with its mark, code page 1252, lone CR line ends) names the
// installation folder all the same: the title starts there, untold.
TEST_F(Startup, ARegistryFileAsAnyEditorSavesItNamesTheInstallation) {
  // The key whose default value, written @=, names the installation folder. The rows differ in
  // encoding and line ends, and their values are relative to the settings folder.
  const std::string section = "[HKEY_CLASSES_ROOT\\Yarrowind\\TamselVoyavellen]";
  const struct {
    const char* name;
    std::string registry;  // relative to the settings folder
    // Given in UTF-8, whatever the registry text uses: the ü is the single byte FC in code page
    // 1252 but C3 BC here. A lone FC is not valid UTF-8, so that row cannot be read as UTF-8 text.
    const char* folder;    // the installation folder there, as the host names it
  } cases[] = {
      {"UTF-16 little-endian", datakit::utf16_text(section + "\r\n@=\"Install\"\r\n"), "Install"},
      {"UTF-16 big-endian", datakit::utf16_text(section + "\n@=\"Spiele M\xC3\xBCller\"\n", true),
       "Spiele M\xC3\xBCller"},
      {"code page 1252",
       section + "\r\n@=\"Spiele M\xFC"
                 "ller\"\r\n",
       "Spiele M\xC3\xBCller"},
      {"lone CR", section + "\r@=\"Install\"\r", "Install"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TitleRun run;
    // The folder must exist before the start, since a missing one counts as not installed.
    std::filesystem::create_directories(run.paths.config / c.folder);
    ASSERT_EQ(plat::write_file_atomic((run.paths.config / "registry.ini").string(), c.registry),
              plat::FileError::None);
    EXPECT_EQ(run.game().Run([&] { return run.now() > 3000; }), 0);
    EXPECT_TRUE(run.BoxTexts().empty());
    EXPECT_EQ(std::filesystem::path(run.game().install_dir()).lexically_normal(),
              (run.paths.config / c.folder).lexically_normal());
    EXPECT_EQ(run.scenes_shown, std::vector<int>{0});
  }
}

}  // namespace

namespace {

// Temporary files of saves and pages cut short by a kill go at the next start, with the page folder of a run
// that died; other files stay. While another computer sharing the installation holds its lock, they may be
// its save being written: the start leaves them, and starts all the same.
TEST_F(Startup, LeftoverTemporaryFilesOfSavesAndPagesGo) {
  for (const bool other_computer_saving : {false, true}) {
    SCOPED_TRACE(other_computer_saving ? "another computer saving" : "nobody else");
    TitleRun run;
    // Keeps the start short while the lock is held, as the title waits for the shared folder
    // before it goes on.
    run.config.shared_folder_wait = std::chrono::milliseconds{200};
    // Names that must go: a dot, a single digit or a scratch page, then .tmp- and six characters,
    // together with the whole folder of the dead run.
    const std::vector<std::string> leftovers = {".0.sav.tmp-a1B2c3", ".9.sav.tmp-ZZZZZZ",
                                                ".SCRATCH4.TMP.tmp-x9y8z7", ".pages-died01/SCRATCH0.TMP",
                                                ".pages-died01/run.lock"};
    // Each name misses the pattern in one way: a finished save, another stem, no leading dot, a
    // two-digit number, or three characters at the end in place of six.
    const std::vector<std::string> kept = {"0.sav", ".notes.tmp-abcdef", "0.sav.tmp-abcdef",
                                           ".10.sav.tmp-abcdef", ".0.sav.tmp-abc"};
    const auto put = [&run](const std::string& name, std::uint8_t fill) {
      std::filesystem::create_directories((run.paths.install / name).parent_path());
      ASSERT_EQ(plat::write_file((run.paths.install / name).string(), std::vector<std::uint8_t>(9, fill)),
                plat::FileError::None);
    };
    for (const auto& name : leftovers) put(name, 1);
    for (const auto& name : kept) put(name, 2);
    // Declared outside the if, so that the lock is still held during Start and the checks after
    // it.
    std::optional<plat::FileLockAttempt> lock;
    if (other_computer_saving) lock = plat::lock_file((run.paths.install / "saves.lock").string());
    ASSERT_TRUE(run.Start());
    // Holding the lock turns the expectation round: the leftovers stay when it is held and are
    // gone when it is not.
    for (const auto& name : leftovers)
      EXPECT_EQ(std::filesystem::exists(run.paths.install / name), other_computer_saving) << name;
    // The contents are compared too, so a kept file that was emptied or rewritten would also fail.
    for (const auto& name : kept)
      EXPECT_EQ(datakit::read_file(run.paths.install / name), std::vector<std::uint8_t>(9, 2)) << name;
    EXPECT_TRUE(run.BoxTexts().empty());
    // The run's own page file must be there, so the clearing has not touched the folder the title
    // is using now.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(run.game().pages_dir()) / "SCRATCH0.TMP"));
  }
}

// Played from a FAT stick mounted through FUSE (which keeps a file removed while open in its folder under a
// hidden name), runs that end leave no folder of their pages in the installation folder.
TEST_F(Startup, RunsFromAFuseStickLeaveNoPagesFolder) {
  // Declared outside the loop, so the stick outlives both runs and can still be listed afterwards.
  // Where it cannot be set up, the test is skipped and gives the reason.
  testing_titles::FatStick stick;
  if (!stick.ok()) GTEST_SKIP() << stick.why_not();
  // The second run starts in the folder the first one left behind, so anything the first failed to
  // remove is there to be met.
  for (int played = 0; played < 2; ++played) {
    TitleRun run;
    run.NameInstallation(stick.folder());
    ASSERT_TRUE(run.Start());
    // Makes sure the pages really lie on the stick; otherwise the search at the end would pass
    // without testing anything.
    ASSERT_EQ(std::filesystem::path(run.game().pages_dir()).parent_path(), stick.folder());
    run.RunUntil(run.now() + 2000);
    // The title is ended explicitly while the run still exists, and this is when its page folder
    // has to go. A file removed while still open would stay under a .fuse_hidden name and keep the
    // folder from being deleted.
    run.game().Destroy();
  }
  for (const auto& entry : std::filesystem::directory_iterator(stick.folder())) {
    const std::string name = entry.path().filename();
    EXPECT_FALSE(name.starts_with(".pages-") || name.starts_with(".fuse_hidden")) << name;
  }
}

}  // namespace
