/*
 * Exercises a string buffer whose template argument is its capacity including the terminator, so
 * 32 holds 31 characters. The editing calls return 1 when everything fitted and 0 when text was
 * cut, and the buffer keeps as much as it can hold.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/util/mm_fixed_string.h"

namespace {

TEST(FixedString, AssignCutsWhatDoesNotFit) {
  MMFixedString<32> s;
  const std::string forty(40, 'x');
  EXPECT_EQ(s.Assign(forty.c_str()), 0);
  EXPECT_EQ(s.Length(), 31u);
  EXPECT_EQ(s.Assign(std::string(31, 'y').c_str()), 1);
  EXPECT_EQ(s.Assign(std::string(32, 'y').c_str()), 0);
  // Null counts as an empty text: it clears the buffer and is no cut.
  EXPECT_EQ(s.Assign(nullptr), 1);
  EXPECT_STREQ(s.Text(), "");
  s.Assign("abc");
  EXPECT_EQ(s.Assign(s.Text()), 1);  // its own buffer changes nothing
  EXPECT_STREQ(s.Text(), "abc");
}

TEST(FixedString, AppendFillsUpAndReportsTheCut) {
  MMFixedString<10> s("abcdef");
  EXPECT_EQ(s.Append("gh"), 1);
  EXPECT_STREQ(s.Text(), "abcdefgh");
  // Eight of the nine places are taken, so only the i goes in.
  EXPECT_EQ(s.Append("ijk"), 0);
  EXPECT_STREQ(s.Text(), "abcdefghi");
  EXPECT_EQ(s.Append("z"), 0);  // full: unchanged
  EXPECT_STREQ(s.Text(), "abcdefghi");
}

TEST(FixedString, PrependPutsTheNewTextFirst) {
  MMFixedString<13> s("cd");
  EXPECT_EQ(s.Prepend("ab"), 1);
  EXPECT_STREQ(s.Text(), "abcd");
  MMFixedString<10> tight("56789");
  // Five new characters leave four places for the old text, so 5678 stays and the 9 is lost.
  EXPECT_EQ(tight.Prepend("12345"), 0);
  EXPECT_STREQ(tight.Text(), "123455678");  // the old text is what gets cut
}

TEST(FixedString, FormatCutsToTheCapacity) {
  MMFixedString<32> s;
  EXPECT_EQ(s.Format("Unblock %s", "gate"), 1);
  EXPECT_STREQ(s.Text(), "Unblock gate");
  EXPECT_EQ(s.Format("%s-%d", std::string(300, 'q').c_str(), 7), 0);
  EXPECT_EQ(s.Length(), 31u);
}

TEST(FixedString, CopyFromCopiesTheWholeBuffer) {
  MMFixedString<64> a("first");
  MMFixedString<64> b("second");
  b.CopyFrom(a);
  EXPECT_STREQ(b.Text(), "first");
  b.CopyFrom(b);
  EXPECT_STREQ(b.Text(), "first");
}

}  // namespace
