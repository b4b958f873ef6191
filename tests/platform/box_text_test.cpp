#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/dialogs.h"

namespace plat {
namespace {

TEST(BoxText, LongLinesAreWrappedAtBlanksAndLineBreaksKept) {
  const struct {
    const char* text;
    std::size_t columns;
    const char* wrapped;
  } cases[] = {
      {"short", 10, "short"},
      {"", 10, ""},
      {"one two three four", 9, "one two\nthree\nfour"},
      {"exactly 9 x", 9, "exactly 9\nx"},
      {"first line\nsecond one here", 10, "first line\nsecond one\nhere"},
      {"abcdefghijklmnop", 5, "abcde\nfghij\nklmno\np"},  // a word longer than a line is cut
      {"a   b", 1, "a\nb"},                               // the blanks at a break go
      {"ends with a break\n", 40, "ends with a break\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(wrap_box_text(c.text, c.columns), c.wrapped) << c.text;
  }
}

TEST(BoxText, NoLineIsLongerThanTheLimit) {
  const std::string text =
      "Exiting this way will NOT save your game. You must exit through the menu to save your game. Are you "
      "sure you want to quit? "
      "C:\\A\\VERY\\LONG\\PATH\\WITHOUT\\ANY\\BLANK\\THAT\\GOES\\ON\\AND\\ON\\FOR\\EVER";
  const std::string wrapped = wrap_box_text(text, 60);
  std::size_t start = 0;
  while (start <= wrapped.size()) {
    const std::size_t end = std::min(wrapped.find('\n', start), wrapped.size());
    EXPECT_LE(end - start, 60u) << wrapped.substr(start, end - start);
    start = end + 1;
  }
  // Nothing but blanks and line breaks changed.
  const auto letters = [](const std::string& s) {
    std::string out;
    for (const char c : s)
      if (c != ' ' && c != '\n') out += c;
    return out;
  };
  EXPECT_EQ(letters(wrapped), letters(text));
}

}  // namespace
}  // namespace plat
