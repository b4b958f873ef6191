// A data folder whose name is not ASCII, named in the box that says its memory figures are missing: in the
// boxes' own text (Windows-1252), and in UTF-8 where the box is written to stderr.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sdl/sdl_platform.h"
#include "tests/platform/sdl/sdl_test_support.h"
#include "tests/preschool/program/program_fixture.h"

namespace pebbrin::testing {
namespace {

constexpr const char* kHostName = "zo\xC3\xAB";  // "zoë" as the host names it

TEST(PebbrinHostFolder, TheMemoryBoxNamesTheFolderInTheBoxesText) {
  ProgramRun run;
  run.start();
  const std::filesystem::path folder = run.dir.path() / kHostName;
  std::filesystem::create_directories(folder);
  run.program().setup.run_directory = folder;
  run.run({});
  const std::vector<Box> boxes = run.boxes();
  ASSERT_FALSE(boxes.empty());
  const std::string file = run.dir.path().string() + "/zo\xEB/memsize.dta";
  EXPECT_EQ(boxes[0].text, "Error reading Memory parameters from " + file + ": " + file + " is missing");
}

// A box that cannot be shown (SDL's dummy driver has no screen) is written to stderr: the folder's name comes
// out as the host wrote it, not encoded twice.
TEST(PebbrinHostFolder, TheBoxWrittenToStderrNamesTheFolderInUtf8) {
  auto sdl = plat::sdl::make_dummy_platform();
  ASSERT_NE(sdl, nullptr);
  datakit::TempDir dir;
  const std::filesystem::path folder = dir.path() / kHostName;
  std::filesystem::create_directories(folder);
  plat::FixedMemoryStatus memory{memory_kb(64 * 1024, 128 * 1024)};
  ProgramSetup setup;
  setup.run_directory = folder;
  setup.memory = &memory;
  setup.instance.in_process = true;
  Program program(*sdl, std::move(setup));
  ::testing::internal::CaptureStderr();
  program.run(std::vector<std::string>{(folder / "pebbrin").string(), "-X"});
  const std::string said = ::testing::internal::GetCapturedStderr();
  const std::string file = (folder / "memsize.dta").string();
  EXPECT_NE(said.find("  Error reading Memory parameters from " + file + ": " + file + " is missing\n"),
            std::string::npos)
      << said;
}

}  // namespace
}  // namespace pebbrin::testing
