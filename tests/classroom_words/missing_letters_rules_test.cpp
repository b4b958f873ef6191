// The missing letters rules: the puzzle of each level, the letters to find, the extra letters, the tile row
// and the written word's states.
#include "classroom/words/missing_letters/missing_letters_rules.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

namespace {

using namespace missing_letters;

struct PuzzleCase {
  int level;
  const char* word;
  const char* data;
  const char* puzzle;
  const char* missing;
};

class Puzzles : public testing::TestWithParam<PuzzleCase> {};

TEST_P(Puzzles, TheLevelChoosesTheBlankPlaces) {
  const PuzzleCase c = GetParam();
  const std::string puzzle = PuzzleText(c.level, c.word, c.data);
  EXPECT_EQ(puzzle, c.puzzle);
  EXPECT_EQ(MissingLetters(c.word, puzzle), c.missing);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, Puzzles,
    testing::Values(PuzzleCase{0, "CAT", "", " AT", "C"}, PuzzleCase{1, "CAT", "", "CA ", "T"},
                    PuzzleCase{0, "BALLOON", "", " ALLOON", "B"},
                    PuzzleCase{1, "BALLOON", "", "BALLOO ", "N"}, PuzzleCase{2, "CAT", "C  ", "C  ", "AT"},
                    PuzzleCase{2, "BALL", " A L", " A L", "BL"},
                    // Level 0 and 1 ignore whatever the data says.
                    PuzzleCase{0, "DOG", "D  ", " OG", "D"},
                    // A data puzzle longer than its word names no place past the word's end; a shorter one
                    // leaves the rest of the word written.
                    PuzzleCase{2, "CAT", "C      ", "C  ", "AT"}, PuzzleCase{2, "CATS", " ", " ATS", "C"},
                    PuzzleCase{0, "", "", "", ""}, PuzzleCase{1, "A", "", " ", "A"}));

TEST(Puzzles, AWordPastTheLongestIsCutAndNeverOverrunsThePuzzle) {
  const std::string longWord(40, 'Q');
  const std::string puzzle = PuzzleText(1, longWord + "Z", "");
  EXPECT_EQ(puzzle.size(), kMaxWord);
  EXPECT_EQ(puzzle.back(), ' ');
  EXPECT_EQ(WordLetters(longWord).Letters().size(), kMaxWord);
}

TEST(ExtraLetters, NeverRepeatAndNeverOneOfTheMissingLetters) {
  for (unsigned seed = 0; seed < 200; ++seed) {
    std::mt19937 engine(seed);
    const std::string missing = seed % 2 == 0 ? "AT" : "C";
    std::string extras;
    for (int i = 0; i < 6; ++i) {
      const char c = PickExtraLetter(missing, extras, [&] { return static_cast<int>(engine() % 26); });
      ASSERT_GE(c, 'A');
      ASSERT_LE(c, 'Z');
      EXPECT_EQ(missing.find(c), std::string::npos) << seed;
      EXPECT_EQ(extras.find(c), std::string::npos) << seed;
      extras += c;
    }
  }
}

TEST(ExtraLetters, ASourceThatOffersNothingNewStillEnds) {
  // Always 'A', which is missing: the first free capital from A is taken instead.
  EXPECT_EQ(PickExtraLetter("A", "", [] { return 0; }), 'B');
  EXPECT_EQ(PickExtraLetter("A", "BC", [] { return -1; }), 'D');
  // Every letter taken: none.
  std::string all;
  for (char c = 'A'; c <= 'Z'; ++c) all += c;
  EXPECT_EQ(PickExtraLetter(all.substr(0, 13), all.substr(13), [] { return 5; }), '\0');
}

TEST(ExtraLetters, ARowSmallerThanTheMissingLettersGetsNone) {
  EXPECT_EQ(ExtraLetterCount(3, 1), 2);
  EXPECT_EQ(ExtraLetterCount(2, 2), 0);
  EXPECT_EQ(ExtraLetterCount(1, 3), 0);
}

TEST(TileRow, TilesTouchAndTheRowIsCentredAsIfItHadGaps) {
  // 3 tiles of 50 with a gap of 10 on 330: start 330 - 90 = 240, slots at 250, 300, 350.
  EXPECT_EQ(TileLefts(3, 50, 10, 330, {0, 1, 2}), (std::vector<int>{250, 300, 350}));
  EXPECT_EQ(TileLefts(3, 50, 10, 330, {2, 0, 1}), (std::vector<int>{350, 250, 300}));
  // Halved toward zero: 5 x 7 = 35 -> 17.
  EXPECT_EQ(TileLefts(1, 5, 2, 0, {0}), (std::vector<int>{-3 + 2}));
  // A missing slot keeps the list place.
  EXPECT_EQ(TileLefts(2, 10, 0, 10, {-1}), (std::vector<int>{0, 10}));
}

TEST(HintLetter, TheFirstAtLevelZeroTheLastAtLevelOneNoneAtLevelTwo) {
  EXPECT_EQ(HintLetterIndex(0, 3), 0);
  EXPECT_EQ(HintLetterIndex(1, 3), 2);
  EXPECT_EQ(HintLetterIndex(2, 3), -1);
  EXPECT_EQ(HintLetterIndex(1, 0), -1);
}

TEST(WordLetters, ADoubledLetterFillsTheFirstPlaceStillMissing) {
  WordLetters word("BALL");
  word.MarkBlanks("BA  ");
  EXPECT_FALSE(word.IsComplete());
  EXPECT_EQ(word.FillLetter('l'), 2);  // lower case finds the capital
  EXPECT_FALSE(word.IsComplete());
  EXPECT_EQ(word.FillLetter('L'), 3);
  EXPECT_TRUE(word.IsComplete());
  EXPECT_EQ(word.FillLetter('L'), -1);
  EXPECT_EQ(word.FillLetter('B'), -1) << "a letter that was never missing is not filled";
}

TEST(WordLetters, BlinkingShowsTheMissingLettersAndLeavesFilledOnesPlain) {
  WordLetters word("cat");
  EXPECT_EQ(word.Letters()[0].c, 'C');
  word.MarkBlanks("C  ");
  word.FillLetter('A');
  word.Blink(false);
  EXPECT_FALSE(word.Letters()[2].blank);
  EXPECT_TRUE(word.Letters()[2].missing);
  word.Blink(true);
  EXPECT_TRUE(word.Letters()[2].blank);
  EXPECT_FALSE(word.Letters()[1].blank);
  EXPECT_TRUE(word.Letters()[1].filled);
  // A letter filled while the blanks are shown plainly still fills.
  word.Blink(false);
  EXPECT_EQ(word.FillLetter('T'), 2);
  EXPECT_TRUE(word.IsComplete());
}

}  // namespace
