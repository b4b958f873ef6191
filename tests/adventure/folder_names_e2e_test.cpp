// The title installed under folders whose names are not plain ASCII ("Spiele für Kinder/李明"): every box
// that names one of its files shows the folder as the other titles' boxes do, in the boxes' character set
// (Windows-1252, where "ü" is one letter, and a character the set lacks is kept as the host's own character),
// never the bytes of the name's UTF-8 read as Windows-1252 ("fÃ¼r").
#include <gtest/gtest.h>

#include <filesystem>

#include "creative_scene.h"
#include "tests/immutable_file.h"

namespace {

namespace dv = demo::vorrit;
namespace fs = std::filesystem;
using vorrit_test::TitleRun;

constexpr const char* kHostFolders = "Spiele f\xC3\xBCr Kinder/\xE6\x9D\x8E\xE6\x98\x8E";  // UTF-8
// Box text: "ü" in Windows-1252, each of the two Chinese letters kept behind the host character mark.
constexpr const char* kShownFolders = "Spiele f\xFCr Kinder/\x81\xE6\x9D\x8E\x81\xE6\x98\x8E";
constexpr const char* kGarbled = "f\xC3\x83\xC2\xBC";  // "fÃ¼": UTF-8 bytes taken for Windows-1252 letters

// Moves the demo's disc, settings and installation under kHostFolders; answers the installation folder as a
// box shows it.
std::string InstallUnderOtherLetters(TitleRun& run) {
  const fs::path demo = run.paths.disc.parent_path();
  const fs::path moved = demo.parent_path() / kHostFolders / "demo";
  fs::create_directories(moved.parent_path());
  fs::rename(demo, moved);
  run.paths = dv::demo_paths(moved);
  run.config.volumes = {plat::Volume{run.paths.disc.string(), "", true}};
  run.config.config_dir = run.paths.config.string();
  return (demo.parent_path() / kShownFolders / "demo" / "install").string();
}

void ExpectNoGarbledName(TitleRun& run) {
  for (const std::string& text : run.BoxTexts()) EXPECT_EQ(text.find(kGarbled), std::string::npos) << text;
}

// The installation folder that the account cannot write, told at the start.
TEST(FolderNames, TheStartNamesAnUnwritableInstallationFolderAsItIsNamed) {
  TitleRun run;
  const std::string shown = InstallUnderOtherLetters(run);
  const testing_titles::Immutable fixed(run.paths.install);
  if (!fixed.ok()) GTEST_SKIP() << "folders cannot be made immutable here";
  EXPECT_EQ(run.game().Run([&] { return run.now() > 60000; }), 1);
  EXPECT_EQ(run.BoxTexts(),
            std::vector<std::string>{"Tamsel Voyavellen cannot write into its installation folder " + shown +
                                     "\n (saved games and pages are kept there).\n Program will exit"});
}

// The scrapbook's boxes: pages that could not be written from the start (a folder stands at page file 5), and
// a painting that cannot be kept once the run's pages folder refuses files.
TEST(FolderNames, TheScrapbookNamesItsFolderAsItIsNamed) {
  TitleRun run;
  const std::string shown_install = InstallUnderOtherLetters(run);
  run.config.on_pages_folder_made = [](const std::string& folder) {
    fs::create_directory(fs::path(folder) / "SCRATCH5.TMP");
  };
  ASSERT_TRUE(run.Start());
  // The run's pages folder, inside the installation folder, as a box shows it.
  const std::string shown = shown_install + "/" + fs::path(run.game().pages_dir()).filename().string();
  vorrit_test::GoTo(run, dv::kScrapbookScene, 3000);
  run.Click(dv::kNextSpreadPoint);  // page 2, in page file 5
  ASSERT_EQ(run.BoxTexts(),
            std::vector<std::string>{"Can't open SCRATCH5.TMP\nA page of the scrapbook could not be "
                                     "written in " +
                                     shown +
                                     ":\nSCRATCH5.TMP: is a folder.\nPaintings on this page cannot be "
                                     "kept."});
  run.Click(dv::kPreviousSpreadPoint);
  run.Click(dv::kRightPagePoint);  // page 0, in page file 8
  run.RunUntil(run.now() + 3000);
  ASSERT_EQ(run.game().current_scene(), dv::kDecoratingScene);
  {
    const testing_titles::Immutable fixed(run.game().pages_dir());
    if (!fixed.ok()) GTEST_SKIP() << "folders cannot be made immutable here";
    run.Click(dv::kToScrapbookPoint);
    run.RunUntil(run.now() + 3000);
  }
  ASSERT_EQ(run.BoxTexts().size(), 2u);
  EXPECT_EQ(run.BoxTexts()[1], "CAN'T OPEN THIS FILE!!!\n" + shown +
                                   "/SCRATCH8.TMP: access denied.\nThis painting cannot be kept.");
}

// SAVE into a folder that refuses files: the box names the file in the folder as it is named.
TEST(FolderNames, AFailedSaveNamesItsFolderAsItIsNamed) {
  TitleRun run;
  const std::string shown = InstallUnderOtherLetters(run);
  ASSERT_TRUE(run.Start());
  vorrit_test::GoTo(run, dv::kMenuScene, 3000);
  run.Click(dv::kMenuNewPoint);
  run.RunUntil(run.now() + 14000);
  ASSERT_EQ(run.game().current_scene(), dv::kStreetScene);
  run.Click(dv::kMenuButtonPoint);
  run.RunUntil(run.now() + 3000);
  ASSERT_EQ(run.game().current_scene(), dv::kMenuScene);
  {
    const testing_titles::Immutable fixed(run.paths.install);
    if (!fixed.ok()) GTEST_SKIP() << "folders cannot be made immutable here";
    run.Click(dv::kMenuSavePoint);
    run.RunUntil(run.now() + 3000);
  }
  ASSERT_FALSE(run.BoxTexts().empty());
  EXPECT_NE(run.BoxTexts().back().find(shown + "/0.sav"), std::string::npos) << run.BoxTexts().back();
  ExpectNoGarbledName(run);
}

}  // namespace
