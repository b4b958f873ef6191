// The letter tiles rules: the layout by word length, the tiles' letters and extra letters, the shuffle, the
// judging of drops and typed letters, and the praise's spelling.
#include "classroom/words/letter_tiles/letter_tiles_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

namespace {

using namespace letter_tiles;

// Only one word length per level has a layout of its own: 3 at level 0 and 4 at level 1. Shorter
// and longer words share the level's other layout, so lengths 2 and 4 at level 0 both give 1549.
// Level 2 has no layout.
TEST(Layouts, AThreeLetterWordAtLevelZeroAndAFourLetterWordAtLevelOneUseTheirOwn) {
  struct Case {
    int level;
    std::size_t length;
    std::uint16_t layout;
  };
  for (const Case c : {Case{0, 3, 1548}, Case{0, 4, 1549}, Case{0, 2, 1549}, Case{1, 4, 1550},
                       Case{1, 3, 1551}, Case{1, 5, 1551}, Case{2, 3, kNoLayout}})
    EXPECT_EQ(ChooseLayout(c.level, c.length), c.layout) << c.level << " " << c.length;
}

TEST(TileLetters, LevelZeroGivesTheWordsLettersAsCapitals) {
  // The 2 asks for extra letters, which level 0 ignores: three tiles come back, none of them
  // extra.
  const auto tiles = TileLetters(0, "cat", 3, 2, [] { return 0; });
  ASSERT_EQ(tiles.size(), 3u);
  EXPECT_EQ(std::string() + tiles[0].letter + tiles[1].letter + tiles[2].letter, "CAT");
  EXPECT_TRUE(std::none_of(tiles.begin(), tiles.end(), [](const TileLetter& t) { return t.extra; }));
  EXPECT_EQ(SlotCount(tiles), 3);
}

TEST(TileLetters, ALayoutOfOtherSizeNeverReadsPastTheWordNorLeavesItUnsolvable) {
  // More rows than letters: only the letters get tiles; fewer: only the places with a tile get a slot.
  EXPECT_EQ(TileLetters(0, "CAT", 6, 0, [] { return 0; }).size(), 3u);
  // Seven letters on four rows give four tiles and four slots, so no slot waits for a letter that
  // has no tile.
  const auto shortLayout = TileLetters(0, "BALLOON", 4, 0, [] { return 0; });
  EXPECT_EQ(shortLayout.size(), 4u);
  EXPECT_EQ(SlotCount(shortLayout), 4);
}

TEST(TileLetters, ExtraLettersAreNeverTheWordsAndTheLastDiffersFromTheOneBefore) {
  for (unsigned seed = 0; seed < 300; ++seed) {
    std::mt19937 engine(seed);
    // The source returns 0 to 25, an index into the capitals. Seeding the engine from the loop
    // makes a failing deal repeatable from the printed seed.
    const auto tiles = TileLetters(1, "TOOT", 7, 3, [&] { return static_cast<int>(engine() % 26); });
    ASSERT_EQ(tiles.size(), 7u);
    EXPECT_EQ(SlotCount(tiles), 4);
    // The word's own letters fill indexes 0 to 3, so the extras start at 4.
    for (std::size_t i = 4; i < tiles.size(); ++i) {
      EXPECT_TRUE(tiles[i].extra);
      EXPECT_EQ(std::string("TOOT").find(tiles[i].letter), std::string::npos) << seed;
    }
    // Only the last pair must differ; tiles 4 and 5 may carry the same letter.
    EXPECT_NE(tiles[6].letter, tiles[5].letter) << seed;
  }
}

TEST(TileLetters, ASourceStuckOnTheWordsLettersStillEnds) {
  // Always 'C', a letter of the word: the first free capital is taken.
  const auto tiles = TileLetters(1, "CAB", 5, 2, [] { return 2; });
  ASSERT_EQ(tiles.size(), 5u);
  // A, B and C are all in the word, so the search stops at D. For the last tile D is ruled out as
  // well, which leaves E.
  EXPECT_EQ(tiles[3].letter, 'D');
  EXPECT_EQ(tiles[4].letter, 'E') << "the last extra letter differs from the one before";
}

TEST(Shuffle, IsKeptOnlyWhenTheTilesDoNotSpellTheWordFromLeftToRight) {
  // The values are the tiles' x positions in spelling order. A shuffle passes once some tile lies
  // left of the one before it, as 20 does after 30; equal positions or a single tile never pass.
  EXPECT_FALSE(ShuffleAccepted({10, 20, 30}));
  EXPECT_FALSE(ShuffleAccepted({10, 10, 10}));
  EXPECT_FALSE(ShuffleAccepted({10}));
  EXPECT_TRUE(ShuffleAccepted({10, 30, 20}));
  EXPECT_TRUE(ShuffleAccepted({30, 10, 20}));
}

TEST(Shuffle, TheTilesAreNeverLaidOutInSpellingOrder) {
  const std::vector<int> xs = {60, 150, 240};
  for (unsigned seed = 0; seed < 100; ++seed) {
    std::mt19937 engine(seed);
    // Entry i of the result is the index in xs where letter i goes. The identity would give 60,
    // 150, 240, the spelling order, so it has to be drawn again.
    const std::vector<int> places = ShufflePlaces(xs, [&] {
      std::vector<int> p(3);
      std::iota(p.begin(), p.end(), 0);
      std::shuffle(p.begin(), p.end(), engine);
      return p;
    });
    EXPECT_NE(places, (std::vector<int>{0, 1, 2})) << seed;
  }
}

TEST(Shuffle, ALayoutThatCanNeverPassStillEnds) {
  int calls = 0;
  // With three equal x positions every draw is refused. The tries are bounded, and the refused
  // draw is still returned as a usable permutation.
  const std::vector<int> places = ShufflePlaces({100, 100, 100}, [&] {
    ++calls;
    return std::vector<int>{2, 0, 1};
  });
  EXPECT_EQ(places, (std::vector<int>{2, 0, 1}));
  EXPECT_GT(calls, 1);
  EXPECT_LE(calls, 1000);
}

TEST(Drops, RightOnlyOnAnEmptySlotOfTheSameLetter) {
  EXPECT_TRUE(DropIsRight(false, 'A', 'A'));
  EXPECT_TRUE(DropIsRight(false, 'a', 'A'));
  EXPECT_FALSE(DropIsRight(false, 'A', 'T'));
  EXPECT_FALSE(DropIsRight(true, 'A', 'A')) << "a filled slot sends the tile back";
  // Either tile of a doubled letter fits either of its slots.
  EXPECT_TRUE(DropIsRight(false, 'L', 'L'));
}

TEST(Typing, TheNextLetterInEitherCaseIsRightALaterOneWrongOtherKeysAreNotJudged) {
  struct Case {
    int shown;
    char typed;
    Typed outcome;
  };
  // The shown count is also the index of the letter sought, so 'a' is wrong at 0 and right at 1.
  // At 3 CAT is whole and even a letter is ignored.
  for (const Case c :
       {Case{0, 'c', Typed::Right}, Case{0, 'C', Typed::Right}, Case{0, 'a', Typed::Wrong},
        Case{0, 'x', Typed::Wrong}, Case{1, 'a', Typed::Right}, Case{2, 't', Typed::Right},
        Case{0, '1', Typed::Ignored}, Case{0, ' ', Typed::Ignored}, Case{3, 'c', Typed::Ignored}})
    EXPECT_EQ(TypeOutcome("CAT", c.shown, c.typed), c.outcome) << c.shown << " " << c.typed;
}

TEST(Spelling, OneLetterSoundRowPerLetter) {
  EXPECT_EQ(SpellingRows("CAT"), (std::vector<int>{2, 0, 19}));
  // Rows count from A as 0 in either case. The hyphen keeps its place as -1, so the result stays
  // in step with the word's letters.
  EXPECT_EQ(SpellingRows("a-z"), (std::vector<int>{0, -1, 25}));
}

}  // namespace
