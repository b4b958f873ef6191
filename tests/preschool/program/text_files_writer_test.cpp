/*
 * Writes small text files with the datakit writers and reads them back, mostly with the program's
 * own table reader, so that the two sides agree on the format the program's tests depend on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "datakit/preschool_text_files.h"
#include "datakit/temp_dir.h"
#include "preschool/runtime/carylist.h"

namespace pebbrin {
namespace {

// The lines cover the mixes of key, numbers and branch; "only" has a second number without a
// first.
TEST(PreschoolTextFiles, CarryTableRoundTrip) {
  datakit::TempDir dir;
  const std::vector<datakit::KeyedLine> lines = {
      {"actstand", 0, 0, "HSTAND.WF"},
      {"nearlr", 4, 4, std::nullopt},
      {"behindact", std::nullopt, std::nullopt, "SHADOW"},
      {"odd", std::nullopt, std::nullopt, "9LIVES"},  // a branch that looks like a number
      {"only", std::nullopt, 7, std::nullopt},
      {"BALL", 20, 40, std::nullopt},
  };
  ASSERT_FALSE(datakit::write_cary_txt(dir.path(), lines).empty());
  carylist_table table;
  ASSERT_TRUE(read_carry_table(table, dir.path()));
  EXPECT_EQ(table.size(), lines.size());
  for (const auto& line : lines) {
    const carylist* entry = table.carylist_find(line.key);
    ASSERT_NE(entry, nullptr) << line.key;
    // A number left out reads as -1, so "only" must come back as -1 and 7, not as 7 and -1.
    EXPECT_EQ(entry->first, line.first.value_or(-1)) << line.key;
    EXPECT_EQ(entry->second, line.second.value_or(-1)) << line.key;
    if (line.branch) {
      EXPECT_STREQ(carylist_branch(entry), line.branch->c_str());
    } else {
      // No branch is a null pointer, not an empty string.
      EXPECT_EQ(carylist_branch(entry), nullptr);
    }
  }
}

TEST(PreschoolTextFiles, MemsizeRoundTripAndMissingKeys) {
  datakit::TempDir dir;
  datakit::MemorySizes sizes{5000, 9000, 6000, 12000};
  const auto file = datakit::write_memsize_dta(dir.path(), sizes);
  carylist_table table;
  ASSERT_TRUE(table.carylist_read(file));
  std::int32_t a = 0, b = 0;
  // Keys are asked for once in small and once in capital letters.
  ASSERT_TRUE(table.carylist_numbers("memsize", &a, &b));
  EXPECT_EQ(a, 5000);
  EXPECT_EQ(b, 9000);
  ASSERT_TRUE(table.carylist_numbers("DISPSIZE", &a, &b));
  EXPECT_EQ(a, 6000);
  EXPECT_EQ(b, 12000);

  sizes.with_memsize = false;
  // A new table, so that the entries of the first read cannot answer.
  carylist_table partial;
  partial.carylist_read(datakit::write_memsize_dta(dir.path(), sizes));
  // Null outputs ask only whether the key is there.
  EXPECT_FALSE(partial.carylist_numbers("MEMSIZE", nullptr, nullptr));
  EXPECT_TRUE(partial.carylist_numbers("DISPSIZE", nullptr, nullptr));
}

TEST(PreschoolTextFiles, ContainerDirectoryFileHoldsTheFolderAsItsFirstWord) {
  datakit::TempDir dir;
  const auto file = datakit::write_zep_drv(dir.path(), "data\\");
  EXPECT_EQ(file.filename(), "zep.drv");
  const auto bytes = datakit::read_file(file);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "data\\\r\n");
}

}  // namespace
}  // namespace pebbrin
