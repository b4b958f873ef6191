// The general store rules: letters without regard to case, the buttons' looks while a letter is sought, the
// next-letter phrase, the letter sounds, the covered word's layout, the spelling's lighting and the list.
#include "classroom/words/general_store/general_store_rules.h"

#include <gtest/gtest.h>

namespace {

using namespace general_store;

TEST(Letters, CompareWithoutRegardToCase) {
  EXPECT_TRUE(LetterMatches('a', 'A'));
  EXPECT_TRUE(LetterMatches('B', 'b'));
  EXPECT_FALSE(LetterMatches('a', 'B'));
  EXPECT_FALSE(LetterMatches('1', 'A'));
}

TEST(Letters, TheLastLetterIsAskedForWithItsOwnPhrase) {
  EXPECT_EQ(NextLetterPhraseKey(true), 6);
  EXPECT_EQ(NextLetterPhraseKey(false), 5);
}

TEST(Letters, TheSoundIsTheFirstEntryOfTheLetterInEitherCase) {
  const std::vector<std::string> texts = {"a", "B", "", "b", "c"};
  EXPECT_EQ(LetterSoundIndex(texts, 'A'), 0);
  EXPECT_EQ(LetterSoundIndex(texts, 'b'), 1);
  EXPECT_EQ(LetterSoundIndex(texts, 'C'), 4);
  EXPECT_EQ(LetterSoundIndex(texts, 'Z'), -1);
}

TEST(Buttons, AWrongLetterDimsOnlyItsButtonUntilTheNextRightLetter) {
  ButtonLooks looks(4);
  looks.LightAll();
  looks.Wrong(1);
  looks.Wrong(3);
  EXPECT_TRUE(looks.IsLit(0));
  EXPECT_FALSE(looks.IsLit(1));
  EXPECT_TRUE(looks.IsLit(2));
  EXPECT_FALSE(looks.IsLit(3));
  looks.Right(false);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(looks.IsLit(i)) << i;
  // The word's last letter leaves them as they are (the praise dims them all).
  looks.Wrong(2);
  looks.Right(true);
  EXPECT_FALSE(looks.IsLit(2));
  looks.Wrong(9);  // no such button: nothing happens
  EXPECT_FALSE(looks.IsLit(9));
}

// A press of the letter just judged, within the double-click time, is the same press again where judging it
// would find it wrong; where the word seeks that letter now (a doubled letter), it is an answer of its own.
struct PressCase {
  const char* name;
  char first;
  char second;
  char sought;  // what the word asks for at the second press; '\0' while it asks for none
  std::uint32_t afterMs;
  bool judged;
};

class SecondPress : public testing::TestWithParam<PressCase> {};

TEST_P(SecondPress, IsTheSamePressOnlyWhereItWouldBeWrong) {
  const PressCase c = GetParam();
  LetterPresses presses;
  constexpr std::uint32_t kAt = 0xFFFFFF00u;  // the clock wraps between the presses of some cases
  ASSERT_TRUE(presses.IsAnswer(c.first, 'A', kAt, 500));
  EXPECT_EQ(presses.IsAnswer(c.second, c.sought, kAt + c.afterMs, 500), c.judged);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SecondPress,
    testing::Values(PressCase{"DoubleClickWhileTheNextLetterDiffers", 'A', 'A', 'B', 250, false},
                    PressCase{"DoubleClickBeforeTheWordMovedOn", 'A', 'a', '\0', 0, false},
                    PressCase{"DoubledLetterSoughtNext", 'A', 'A', 'A', 250, true},
                    PressCase{"DoubledLetterInEitherCase", 'a', 'A', 'a', 250, true},
                    PressCase{"LaterThanADoubleClick", 'A', 'A', 'B', 500, true},
                    PressCase{"AnotherLetterSoon", 'A', 'B', 'B', 50, true},
                    PressCase{"AnotherWrongLetterSoon", 'A', 'C', 'B', 50, true},
                    PressCase{"WrongLetterDoubleClicked", 'X', 'X', 'A', 100, false}),
    [](const testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

// The press a judged doubled letter became is what the next ones are compared with.
TEST(SecondPress, ATripleClickOnADoubledLetterIsTwoAnswers) {
  LetterPresses presses;
  EXPECT_TRUE(presses.IsAnswer('P', 'P', 1000, 500));
  EXPECT_TRUE(presses.IsAnswer('P', 'P', 1200, 500));
  EXPECT_FALSE(presses.IsAnswer('P', 'L', 1400, 500));
  EXPECT_TRUE(presses.IsAnswer('L', 'L', 1500, 500));
}

TEST(WordLayout, EachLetterFollowsTheOneBeforeAndTheWordIsCentredUnderTheLabel) {
  // Slots 24 apart from 400; letters of widths 30, 20, 25: x = 400, 433, 456 (3 after each right edge), then
  // moved right by (200 - 75) / 2 = 62.
  EXPECT_EQ(LayOutLetters({400, 424, 448}, {{0, 30}, {0, 20}, {0, 25}}, 200),
            (std::vector<int>{462, 495, 518}));
  // An empty box keeps the next letter on its slot.
  EXPECT_EQ(LayOutLetters({0, 50}, {{0, 0}, {0, 10}}, 10), (std::vector<int>{0, 50}));
  // Wider than the label: moved left, halved toward zero.
  EXPECT_EQ(LayOutLetters({10}, {{0, 15}}, 10), (std::vector<int>{8}));
}

TEST(WordLayout, AWordLongerThanTheSlotsShowsOnlyAsManyLetters) {
  EXPECT_EQ(ShownLetters(5, 3), 3);
  EXPECT_EQ(ShownLetters(2, 8), 2);
  EXPECT_EQ(ShownLetters(2, -1), 0);
  EXPECT_EQ(LayOutLetters({0, 10}, {{0, 5}, {0, 5}, {0, 5}}, 10).size(), 2u);
}

TEST(Spelling, EachStartingItemLightsItsLetterAndRestoresTheOneBefore) {
  struct Case {
    int b, plain, lit;
  };
  for (const Case c : {Case{0, -1, 0}, Case{1, 0, 1}, Case{2, 1, -1}, Case{3, -1, -1}, Case{-1, -1, -1}}) {
    const SpellLight light = LightForSpelledItem(c.b, 2);
    EXPECT_EQ(light.plain, c.plain) << c.b;
    EXPECT_EQ(light.lit, c.lit) << c.b;
  }
}

TEST(ShoppingList, AUsedUpListAsksForANewOne) {
  EXPECT_EQ(NextItem(0, 6), 0);
  EXPECT_EQ(NextItem(5, 6), 5);
  EXPECT_EQ(NextItem(6, 6), -1);
  EXPECT_EQ(NextItem(0, 0), -1);
}

}  // namespace
