// The story reader's rules: the layout of a page's pieces (its own word wrapping), the cut of the last word,
// the words that fill an open place, which lines a reading lights up, and what follows a completed page.
#include "classroom/words/story_reader/story_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace story;

// Ten pixels a character, lines 20 high, a marker of 40 by 6.
Metrics Monospace() {
  Metrics m;
  m.textWidth = [](std::string_view text) { return static_cast<int>(text.size()) * 10; };
  m.lineHeight = 20;
  m.markerWidth = 40;
  m.markerHeight = 6;
  return m;
}

struct Laid {
  std::string text;
  int x, y;
  std::int32_t sound;
  bool continues;
};

std::vector<Laid> Lay(const std::vector<std::pair<std::string, std::int32_t>>& pieces, int right = 300,
                      int bottom = 400) {
  PageLayout layout({right, bottom}, Monospace(), {kLeftMargin, 100});
  for (const auto& [piece, sound] : pieces) layout.AddPiece(piece, sound);
  std::vector<Laid> out;
  for (const LaidLine& line : layout.Lines())
    out.push_back({line.text, line.at.x, line.at.y, line.sound, line.continues});
  return out;
}

void ExpectLines(const std::vector<Laid>& got, const std::vector<Laid>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].text, want[i].text) << i;
    EXPECT_EQ(got[i].x, want[i].x) << i;
    EXPECT_EQ(got[i].y, want[i].y) << i;
    EXPECT_EQ(got[i].sound, want[i].sound) << i;
    EXPECT_EQ(got[i].continues, want[i].continues) << i;
  }
}

TEST(StoryLayout, PiecesFollowOneAnotherAndHashStartsALine) {
  // "The" ends at 100; the next piece starts 5 further.
  ExpectLines(Lay({{"The", 1}, {"cat", 2}}), {{"The", 70, 100, 1, false}, {"cat", 105, 100, 2, false}});
  ExpectLines(Lay({{"The", 1}, {"#", -1}, {"cat", 2}}),
              {{"The", 70, 100, 1, false}, {"cat", 70, 124, 2, false}});
}

TEST(StoryLayout, AFullStopSitsFivePixelsCloserThanOtherPieces) {
  const auto lines = Lay({{"sat", 1}, {".", -1}});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].x, lines[0].x + 30 + kPieceGap - kFullStopShift);
}

TEST(StoryLayout, APieceStartingTooNearTheRightEdgeMovesWhole) {
  // "abcdefghijklmnopqrstu" ends at 280; the next piece starts at 285, 11 from the edge: it moves whole when
  // it does not fit there, and stays when it does.
  ExpectLines(Lay({{"abcdefghijklmnopqrstu", 1}, {"xy", 2}}, 296),
              {{"abcdefghijklmnopqrstu", 70, 100, 1, false}, {"xy", 70, 124, 2, false}});
  ExpectLines(Lay({{"abcdefghijklmnopqrstu", 1}, {"x", 2}}, 296),
              {{"abcdefghijklmnopqrstu", 70, 100, 1, false}, {"x", 285, 100, 2, false}});
  // With 12 pixels left there is room: a piece of two words is cut, not moved.
  ExpectLines(
      Lay({{"abcdefghijklmnopqrstu", 1}, {"x yz", 2}}, 297),
      {{"abcdefghijklmnopqrstu", 70, 100, 1, false}, {"x", 285, 100, 2, true}, {"yz", 70, 124, -1, false}});
}

TEST(StoryLayout, ALongPieceIsSplitAtBlanksAndOnlyItsFirstPartHasTheSound) {
  // 23 characters fit from 70 to 300.
  ExpectLines(Lay({{"one two three four five six seven eight", 7}}),
              {{"one two three four five", 70, 100, 7, true}, {"six seven eight", 70, 124, -1, false}});
  // Three lines: the middle one continues as well.
  ExpectLines(Lay({{"aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk", 3}}, 210),
              {{"aaaa bbbb cccc", 70, 100, 3, true},
               {"dddd eeee ffff", 70, 124, -1, true},
               {"gggg hhhh iiii", 70, 148, -1, true},
               {"jjjj kkkk", 70, 172, -1, false}});
}

TEST(StoryLayout, AWordWiderThanWhatIsLeftStartsALineOfItsOwn) {
  ExpectLines(Lay({{"ab", 1}, {"abcdefghijklmnopqrst", 2}}, 250),
              {{"ab", 70, 100, 1, false}, {"abcdefghijklmnopqrst", 70, 124, 2, false}});
}

TEST(StoryLayout, AWordWiderThanTheWholeBoxEndsInsteadOfLoopingForEver) {
  // Wider than the box even alone at the margin, with words around it and the box's bottom reached.
  const auto wide = Lay({{"ab", 1}, {"xx abcdefghijklmnopqrst yy", 2}}, 200, 130);
  ASSERT_FALSE(wide.empty());
  std::string all;
  for (const Laid& l : wide) all += l.text + "|";
  EXPECT_NE(all.find("abcdefghijklmnopqrst|"), std::string::npos) << all;
  EXPECT_NE(all.find("yy"), std::string::npos) << all;
  EXPECT_NE(all.find("xx"), std::string::npos) << all;
  // Past the bottom: every word still gets a line.
  const auto low = Lay({{"aaaa bbbb cccc dddd", 1}}, 130, 90);
  std::string words;
  for (const Laid& l : low) words += l.text + " ";
  EXPECT_EQ(words, "aaaa bbbb cccc dddd ");
}

TEST(StoryLayout, AnOpenPlaceIsMeasuredByItsMarkerWhichSitsBelowIt) {
  PageLayout layout({300, 400}, Monospace(), {kLeftMargin, 100});
  layout.AddPiece("on the", 1);
  layout.AddPiece(" ", -1);
  layout.AddPiece(".", -1);
  const auto& lines = layout.Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(lines[1].open);
  EXPECT_EQ(lines[1].at.x, 135);
  EXPECT_EQ(lines[1].marker.x, 135);
  EXPECT_EQ(lines[1].marker.y, 100 + kMarkerDrop);
  // The full stop follows the marker's right edge.
  EXPECT_EQ(lines[2].at.x, 135 + 40 + kPieceGap - kFullStopShift);
  // A marker that does not fit goes to the next line.
  PageLayout narrow({200, 400}, Monospace(), {kLeftMargin, 100});
  narrow.AddPiece("abcdefghijk", 1);
  narrow.AddPiece(" ", -1);
  EXPECT_EQ(narrow.Lines()[1].at.x, kLeftMargin);
  EXPECT_EQ(narrow.Lines()[1].at.y, 124);
}

TEST(StoryLayout, TheLastWordIsCutAtTheBlankBeforeIt) {
  struct Case {
    std::string text, kept, cut;
    bool noBreak;
  };
  const Case cases[] = {
      {"the cat sat", "the cat", "sat", false},
      {"the cat  ", "the", "cat", false},
      {"alone", "alone", "", true},
      {" lead", " lead", "", true},  // the blank at the start is no place to cut
      {"a abcdefghijklmnopqrstuvwxyz", "a", "abcdefghijklmnopqrstuvwx", false},  // 24 characters kept
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    bool noBreak = false;
    EXPECT_EQ(CutLastWord(text, noBreak), c.cut) << c.text;
    EXPECT_EQ(text, c.kept) << c.text;
    EXPECT_EQ(noBreak, c.noBreak) << c.text;
  }
}

TEST(StoryRules, BothWordsOfAnOpenPlaceFitInAnyLetterCase) {
  EXPECT_TRUE(IsQuestionWord("mat", "mat", "rug"));
  EXPECT_TRUE(IsQuestionWord("RUG", "mat", "rug"));
  EXPECT_TRUE(IsQuestionWord("Mat", "mat", "rug"));
  EXPECT_FALSE(IsQuestionWord("hat", "mat", "rug"));
  EXPECT_FALSE(IsQuestionWord("mats", "mat", "rug"));
  EXPECT_FALSE(IsQuestionWord("", "mat", ""));
}

TEST(StoryRules, ALabelIsCentredOverItsPictureWithTheHalfRoundedTowardZero) {
  EXPECT_EQ(CentreShift(110, 40), 35);
  EXPECT_EQ(CentreShift(110, 41), 34);
  EXPECT_EQ(CentreShift(40, 61), -10);
}

TEST(StoryReading, LinesLightUpPieceByPieceAndOpenPlacesStopALaterReading) {
  // "The" / "cat sat on" (continues) / "the" / open place / "."
  const std::vector<ReaderLine> lines = {
      {false, false, 11}, {false, true, 12}, {false, false, -1}, {true, false, -1}, {false, false, -1}};
  struct Case {
    int at;
    bool first;
    bool pastEnd, stops;
    int from, to;
    std::int32_t sound;
    int next;
  };
  const Case cases[] = {
      {0, true, false, false, 0, 0, 11, 1},
      {1, true, false, false, 1, 2, 12, 3},  // a piece cut over two lines lights up whole
      {3, true, false, false, 3, 3, 99, 4},  // the first reading plays the open-place sound
      {3, false, false, true, 3, 3, -1, 3},  // a later reading stops there
      {4, false, false, false, 4, 4, -1, 5},
      {5, true, true, false, -1, -1, -1, 5},  // past the last line
  };
  for (const Case& c : cases) {
    const LineRead read = ReadLineAt(lines, c.at, c.first, 99);
    EXPECT_EQ(read.pastEnd, c.pastEnd) << c.at << c.first;
    EXPECT_EQ(read.stopsAtOpenPlace, c.stops) << c.at << c.first;
    EXPECT_EQ(read.first, c.from) << c.at << c.first;
    EXPECT_EQ(read.last, c.to) << c.at << c.first;
    EXPECT_EQ(read.sound, c.sound) << c.at << c.first;
    EXPECT_EQ(read.next, c.next) << c.at << c.first;
  }
}

TEST(StoryRules, AMedalAMilestoneOrEveryEighthPageEndsTheStory) {
  struct Case {
    int count, target, counter;
    PageEnd end;
  };
  const Case cases[] = {
      {3, 3, 3, PageEnd::Medal},    {6, 3, 6, PageEnd::Milestone}, {4, 3, 8, PageEnd::EighthPage},
      {4, 3, 4, PageEnd::NextPage}, {1, 0, 1, PageEnd::NextPage},  {2, 3, 16, PageEnd::EighthPage},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PageEndAfter(c.count, c.target, c.counter), c.end) << c.count << c.counter;
}

}  // namespace
