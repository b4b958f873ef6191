/*
 * Checks how a text table of keys, each with up to two numbers and a branch name, is read and
 * searched. Text goes in through read_text() or from files, and entries come back through a search
 * by key, as an entry, as its numbers or as its branch. The parametrised suite covers the form of
 * a single line, and the tests after it cover rules across lines and files: where reading stops,
 * which of several equal keys counts, and how long names are cut. Every test builds its own table,
 * so their order does not matter.
 */
#include "preschool/runtime/carylist.h"

#include <gtest/gtest.h>

#include <string>

#include "datakit/temp_dir.h"
#include "tests/case_name.h"

namespace pebbrin {
namespace {

// One line of text and the entry expected from it. A number of -1 means that the line gave none;
// key is often spelled in another case than in text, as searching ignores case.
struct LineCase {
  const char* text;
  const char* key;
  std::int32_t first;
  std::int32_t second;
  const char* branch;  // null: none
};

class CarryLines : public testing::TestWithParam<LineCase> {};

TEST_P(CarryLines, ReadsOneEntry) {
  const LineCase& c = GetParam();
  carylist_table table;
  table.read_text(c.text);
  const carylist* entry = table.carylist_find(c.key);
  ASSERT_NE(entry, nullptr) << c.text;
  EXPECT_EQ(entry->first, c.first);
  EXPECT_EQ(entry->second, c.second);
  if (c.branch == nullptr) {
    EXPECT_EQ(carylist_branch(entry), nullptr);
  } else {
    // Asserted first, because the string comparison below needs a real string.
    ASSERT_NE(carylist_branch(entry), nullptr);
    EXPECT_STREQ(carylist_branch(entry), c.branch);
  }
}

// Spaces and commas separate fields, and a run of them counts as one, so "grip,12,,-3" gives 12
// and -3. A word in a number's place leaves that number at -1 and becomes the branch, in capitals;
// a later one replaces it, so "two A B" ends with B. The fourth field is the branch even when it
// is a digit, as in "KEY NAME 5 7". Numbers too large for 32 bits stop at the limits.
INSTANTIATE_TEST_SUITE_P(
    Table, CarryLines,
    testing::Values(LineCase{"MEMSIZE 8000 4000\n", "MEMSIZE", 8000, 4000, nullptr},
                    LineCase{"actwlkrt 0 0 WALKR.WF\n", "ACTWLKRT", 0, 0, "WALKR.WF"},
                    LineCase{"behindact SHADOW\n", "behindact", -1, -1, "SHADOW"},
                    LineCase{"KEY NAME 5 7\n", "key", -1, 5, "7"},
                    LineCase{"grip,12,,-3\n", "GRIP", 12, -3, nullptr},
                    LineCase{"  lonely\n", "LONELY", -1, -1, nullptr},
                    LineCase{"two A B\n", "TWO", -1, -1, "B"}, LineCase{"neg -5 x9\n", "NEG", -5, -1, "X9"},
                    LineCase{"crlf 1 2\r\nnext 3 4\r\n", "CRLF", 1, 2, nullptr},
                    LineCase{"big 99999999999 -99999999999\n", "BIG", 2147483647, -2147483647 - 1, nullptr}),
    [](const auto& info) { return testing_names::case_name(info.index, info.param.key); });

TEST(CarryTable, CommentsBlankLinesAndRepeatedKeys) {
  carylist_table table;
  table.read_text(
      "; a comment line\n"
      "nearlr 4 4\n"
      ";nearlr 9 9\n"
      "NearLR 5 6\n"
      "putgdxy 20 0\n"
      "\n"
      "after 1 1\n");
  std::int32_t first = 0;
  std::int32_t second = 0;
  EXPECT_TRUE(table.carylist_numbers("nearlr", &first, &second));
  EXPECT_EQ(first, 5);  // the later line wins
  EXPECT_EQ(second, 6);
  // Either number may be left out by passing null.
  EXPECT_TRUE(table.carylist_numbers("PUTGDXY", nullptr, &second));
  EXPECT_EQ(second, 0);
  EXPECT_FALSE(table.carylist_numbers("after", &first, &second));  // past the blank line
  // Both nearlr lines are kept as entries beside putgdxy, and the search picks the later one.
  // Comment lines make no entry and, unlike a blank line, do not end the reading.
  EXPECT_EQ(table.size(), 3u);
}

// A line without any field counts as blank even if it holds commas, so b is not read.
TEST(CarryTable, ALineOfDelimitersEndsTheFile) {
  carylist_table table;
  table.read_text("a 1\n , ,\nb 2\n");
  EXPECT_NE(table.carylist_find("A"), nullptr);
  EXPECT_EQ(table.carylist_find("B"), nullptr);
}

TEST(CarryTable, LookUpLeavesTheCallersKeyAlone) {
  carylist_table table;
  table.read_text("actstand 0 0 HSTAND.WF\n");
  std::string key = "actstand";
  EXPECT_STREQ(table.carylist_first_branch(key), "HSTAND.WF");
  // Searching ignores case but must not change the caller's text, which matters most for the
  // literal below, since writing to one is undefined.
  EXPECT_EQ(key, "actstand");
  const char* literal = "actstand";
  EXPECT_STREQ(table.carylist_first_branch(literal), "HSTAND.WF");
  EXPECT_EQ(table.carylist_first_branch("nothing"), nullptr);
}

TEST(CarryTable, LongNamesAreCutAndLongLinesRead) {
  carylist_table table;
  const std::string key(200, 'k');
  table.read_text(key + " 1 2 " + std::string(150, 'b') + "\n");
  // The search uses the full 200 letters although the stored name is shorter, so the cut must not
  // stop a long key from being found.
  const carylist* entry = table.carylist_find(key);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->name.size(), carylist::kMaxName);
  EXPECT_EQ(std::string(carylist_branch(entry)).size(), carylist::kMaxName);
}

TEST(CarryTable, FilesAppendAndAMissingFileReadsNothing) {
  datakit::TempDir dir;
  dir.write("cary.txt", "actstand 0 0 HSTAND.WF\n");
  dir.write("more.txt", "actstand 0 0 OTHER.WF\n");
  carylist_table table;
  EXPECT_FALSE(table.carylist_read(dir.file("absent.txt")));
  EXPECT_EQ(table.size(), 0u);
  EXPECT_TRUE(read_carry_table(table, dir.path()));
  // Added without carylist_free() in between: a key repeated in a later file wins, just as a later
  // line does within one text.
  EXPECT_TRUE(table.carylist_read(dir.file("more.txt")));
  EXPECT_STREQ(table.carylist_first_branch("ACTSTAND"), "OTHER.WF");
  table.carylist_free();
  EXPECT_EQ(table.carylist_find("actstand"), nullptr);
}

}  // namespace
}  // namespace pebbrin
