// The teacher's save-folder message names a folder of the host whose name is not ASCII in the boxes' own text
// (Windows-1252), as the box's font draws it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/classroom/harness/script_lines.h"
#include "tests/classroom/title_run.h"

namespace {

using title_script::Click;

TEST(SaveFolderMessage, NamesAFolderOutsideAsciiInTheBoxesText) {
  TitleRun run;
  // The program's folder under a name of the host ("zoë"), with a file where the save folder would be made.
  const std::filesystem::path program = run.data.path() / "zo\xC3\xAB";
  std::filesystem::create_directories(program);
  std::ofstream(program / "Data") << "not a folder";

  ResetTitleGlobals();
  RegisterStudioScenes();
  plat::headless::HeadlessConfig config;
  config.script = Click(500, 320, 240) + Click(1000, 320, 240) + Click(3000, 320, 240) +
                  "6000 text \"ab\"\n6300 key return\n";
  config.until_ms = 9000;
  run.platform = plat::headless::HeadlessPlatform::create(config, run.error);
  ASSERT_NE(run.platform, nullptr) << run.error;
  TitleApp::Config folders;
  folders.programFolder = program.string();
  folders.volumes = {plat::Volume{run.disc.path().string(), "TSLTGD", false}};
  folders.settingsFolder = run.settings.path().string();
  run.app = std::make_unique<ObservedTitleApp>(*run.platform, folders);
  EXPECT_EQ(run.Run(), 1);

  ASSERT_EQ(run.platform->boxes().size(), 1u);
  const std::string& text = run.platform->boxes()[0].first.text;
  const std::string folder = run.data.path().string() + "/zo\xEB/Data";
  EXPECT_NE(
      text.find("Unable to create the save folder " + folder + ": " + folder + " is a file, not a folder."),
      std::string::npos)
      << text;
}

}  // namespace
