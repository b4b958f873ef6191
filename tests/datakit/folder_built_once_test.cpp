/*
 * Counts how often a builder runs when copies are asked for under one key, and reads the copies
 * back to see what each caller received. The builders capture the counter by reference, so it goes
 * on counting across the calls of a case.
 */
#include "datakit/folder_built_once.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "datakit/temp_dir.h"

namespace datakit {
namespace {

// The parent folders are made first because an ofstream does not create them.
void put(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string text_of(const std::filesystem::path& path) {
  const auto bytes = read_file(path);
  return {bytes.begin(), bytes.end()};
}

TEST(FolderBuiltOnce, BuildsOnceAndGivesEveryCallerItsOwnCopy) {
  int builds = 0;
  const FolderBuilder build = [&](const std::filesystem::path& out, std::string&) {
    ++builds;
    put(out / "sub" / "file.txt", "built");
    return true;
  };
  TempDir first;
  TempDir second;
  std::string error;
  ASSERT_TRUE(copy_folder_built_once("two copies", build, first.path() / "copy", error)) << error;
  // The first copy is changed before the second is asked for, so a second copy taken from the
  // first, or sharing its files, would show the change.
  put(first.path() / "copy" / "sub" / "file.txt", "changed by its user");
  ASSERT_TRUE(copy_folder_built_once("two copies", build, second.path(), error)) << error;
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(text_of(second.path() / "sub" / "file.txt"), "built") << "a change to one copy reached the next";
}

TEST(FolderBuiltOnce, AFailedBuildIsReportedAndTriedAgain) {
  int builds = 0;
  const FolderBuilder build = [&](const std::filesystem::path& out, std::string& error) {
    if (++builds == 1) {
      error = "first build fails";
      return false;
    }
    put(out / "file.txt", "second build");
    return true;
  };
  TempDir target;
  std::string error;
  EXPECT_FALSE(copy_folder_built_once("retried", build, target.path() / "a", error));
  EXPECT_EQ(error, "first build fails");
  // The key is the same as in the failed call: a remembered failure would return false here
  // without running the builder, whose second run succeeds.
  ASSERT_TRUE(copy_folder_built_once("retried", build, target.path() / "b", error)) << error;
  EXPECT_EQ(text_of(target.path() / "b" / "file.txt"), "second build");
}

}  // namespace
}  // namespace datakit
