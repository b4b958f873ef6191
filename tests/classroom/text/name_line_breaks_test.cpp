// A name wider than its line is cut between whole letters: a letter keeps the marks written after it, and a
// conjunct (consonants a virama joins, with their vowel sign) stays on one line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classroom/shell/text/fitted_lines.h"
#include "platform/screen/code_page.h"

namespace {

TEST(NameLineBreaks, WordsAreCutBetweenWholeLetters) {
  const struct {
    const char* label;
    const char* name;  // UTF-8
    int width;         // in bytes of box text, as each kept character takes 1 + its UTF-8 length
    std::vector<const char*> lines;
  } cases[] = {
      {"Devanagari conjuncts", "प्रियाशर्मा", 16, {"प्रि", "याश", "र्मा"}},
      {"Vietnamese, marks apart", "Nguye\xCC\x82\xCC\x83n", 6, {"Nguy", "e\xCC\x82\xCC\x83", "n"}},
      {"Latin", "Abcdef", 4, {"Abcd", "ef"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> expected;
    for (const char* line : c.lines) expected.push_back(plat::utf8_to_box_text(line));
    const std::vector<std::string> lines = BreakIntoLines(
        plat::utf8_to_box_text(c.name), c.width, [](std::string_view s) { return static_cast<int>(s.size()); });
    EXPECT_EQ(lines, expected) << c.label;
  }
}

}  // namespace
