// scripts/measure-footprint.py gives every run of a program a runtime folder of its own: a run's folder goes
// when the run is over, with whatever the program left in it, so that a measuring session leaves nothing in
// the temporary folder however many runs it makes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/footprint/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// Loads the script as a module and makes one launch under the probe and one timed launch of a command that
// notes its runtime folder in a file and leaves a file in that folder, as a title's instance lock does.
constexpr const char* kDriver = R"(import importlib.util, sys
found = importlib.util.spec_from_file_location("measure_footprint", sys.argv[1])
measure = importlib.util.module_from_spec(found)
found.loader.exec_module(measure)
note = ["sh", "-c", 'touch "$XDG_RUNTIME_DIR/lock" && echo "$XDG_RUNTIME_DIR" >> "$0"', sys.argv[2]]
env = measure.environment(False)
measure.probe_run(note, env, "", set())
measure.timed(note, env)
)";

std::vector<std::string> Lines(const fs::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(MeasureFootprintScript, EachRunsRuntimeFolderGoesWhenTheRunIsOver) {
  footprint::ScratchFolder scratch;
  ASSERT_FALSE(scratch.path().empty());
  const fs::path temporary = scratch.path() / "tmp";
  fs::create_directories(temporary);
  const fs::path driver = scratch.path() / "driver.py";
  std::ofstream(driver) << kDriver;
  const fs::path noted = scratch.path() / "runtime-folders.txt";
  const std::string command = "TMPDIR='" + temporary.string() + "' python3 '" + driver.string() + "' '" +
                              MEASURE_FOOTPRINT_SCRIPT + "' '" + noted.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  const std::vector<std::string> folders = Lines(noted);
  ASSERT_EQ(folders.size(), 2u) << "both runs had a runtime folder to write in";
  EXPECT_NE(folders[0], folders[1]) << "each run a folder of its own";
  for (const std::string& folder : folders) {
    EXPECT_EQ(fs::path(folder).parent_path(), temporary) << folder;
    EXPECT_FALSE(fs::exists(folder)) << folder << " is left";
  }
  EXPECT_TRUE(fs::is_empty(temporary)) << "nothing else is left in the temporary folder";
}

}  // namespace
