// The word and picture rules without a display: language keys, initials, the letter-list distractors, the
// choice of a problem's words at each level, the judging of a drop and the end of a problem.
#include "classroom/words/word_picture/word_picture_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace word_picture;

// The sound keys 8, 4 and 6 follow no even step beside the text keys 1, 3 and 5, so neither can be
// worked out from the other by a fixed offset. Languages outside 0 to 2, negative ones included,
// give kNoKey for both.
TEST(WordPictureRules, LanguagesReadTheirOwnTextAndSoundKeys) {
  struct Case {
    int language, text, sound;
  };
  for (const Case c :
       {Case{0, 1, 8}, Case{1, 3, 4}, Case{2, 5, 6}, Case{3, kNoKey, kNoKey}, Case{-1, kNoKey, kNoKey}}) {
    EXPECT_EQ(TextKey(c.language), c.text) << c.language;
    EXPECT_EQ(SoundKey(c.language), c.sound) << c.language;
  }
}

TEST(WordPictureRules, OnlyCapitalInitialsHaveALetterList) {
  // The row is the distance of the first character from A, so CAT gives 2 and ZOO 25. The
  // characters @ and [ are the direct neighbours of A and Z in ASCII and test both ends of the
  // range; the byte \xC9 lies outside ASCII.
  const std::vector<std::pair<std::string, int>> cases = {{"APPLE", 0},  {"CAT", 2},       {"ZOO", 25},
                                                          {"apple", -1}, {"@", -1},        {"[", -1},
                                                          {"", -1},      {"\xC9TOILE", -1}};
  for (const auto& [text, row] : cases) EXPECT_EQ(LetterRow(text), row) << text;
  EXPECT_TRUE(SameInitialText("CAT", "CUP"));
  // Case counts, and an empty text matches only another empty one. Two words without text
  // therefore pass as having the same initial, which matters to callers that look up unknown ids.
  EXPECT_FALSE(SameInitialText("CAT", "cup"));
  EXPECT_FALSE(SameInitialText("CAT", ""));
  EXPECT_TRUE(SameInitialText("", ""));
}

// The word 10 stands in rows 0 and 2, and the later row wins. A missing word and an empty list
// both give -1.
TEST(WordPictureRules, TheCardRowIsTheLastRowOfTheWord) {
  const std::vector<std::uint16_t> list = {10, 11, 10, 12};
  EXPECT_EQ(CardRow(list, 10), 2);
  EXPECT_EQ(CardRow(list, 12), 3);
  EXPECT_EQ(CardRow(list, 13), -1);
  EXPECT_EQ(CardRow({}, 10), -1);
}

// A sequence factory whose draws are a seeded shuffle.
SequenceFactory Shuffles(unsigned seed) {
  // Each call of the factory starts a new sequence from the same seed, so equal counts give equal
  // orders and a failing seed can be replayed.
  return [seed](int count) {
    // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
    // size. The order and the position are shared pointers so that copies of the returned function
    // go on with one sequence.
    auto order = std::make_shared<std::vector<int>>(static_cast<std::size_t>(std::max(count, 0)));
    std::iota(order->begin(), order->end(), 0);
    std::shuffle(order->begin(), order->end(), std::mt19937(seed));
    auto next = std::make_shared<std::size_t>(0);
    return std::function<int()>([order, next] {
      // Returning early for an empty order also keeps the remainder below from dividing by zero.
      if (order->empty()) return -1;
      // After the last value the sequence starts over in the same order: 2, 0, 1 would go on with
      // 2, 0, 1.
      return (*order)[(*next)++ % order->size()];
    });
  };
}

// With three words the other two are the only choice, so no seed may change the result, not even
// the order of the pair.
TEST(WordPictureRules, AThreeWordLetterListGivesTheOtherTwoInRowOrder) {
  const std::vector<std::uint16_t> list = {20, 21, 22};
  for (unsigned seed = 0; seed < 20; ++seed) {
    const auto none = [](std::uint16_t) { return false; };
    EXPECT_EQ(PickFromLetterList(list, 20, none, Shuffles(seed)),
              (std::pair<std::uint16_t, std::uint16_t>{21, 22}));
    EXPECT_EQ(PickFromLetterList(list, 21, none, Shuffles(seed)),
              (std::pair<std::uint16_t, std::uint16_t>{20, 22}));
    EXPECT_EQ(PickFromLetterList(list, 22, none, Shuffles(seed)),
              (std::pair<std::uint16_t, std::uint16_t>{20, 21}));
  }
}

TEST(WordPictureRules, LongerLettersListsGiveTwoDifferentFreeWords) {
  const std::vector<std::uint16_t> list = {30, 31, 32, 33, 34};
  for (unsigned seed = 0; seed < 50; ++seed) {
    // Word 33 is in use and 31 is the word itself, which leaves 30, 32 and 34 for the two picks.
    const auto used = [](std::uint16_t w) { return w == 33; };
    const auto [a, b] = PickFromLetterList(list, 31, used, Shuffles(seed));
    EXPECT_NE(a, b);
    for (const std::uint16_t w : {a, b}) {
      EXPECT_TRUE(w == 30 || w == 32 || w == 34) << w;
    }
  }
}

// When too few words are free, the missing picks are kNoWord and the found one comes first. The
// list of 5 and 6 asked for 5 gives 6 and kNoWord, never 6 twice.
TEST(WordPictureRules, ShortOrUsedLetterListsGiveNoWordRatherThanADouble) {
  const auto none = [](std::uint16_t) { return false; };
  const std::pair<std::uint16_t, std::uint16_t> nothing{kNoWord, kNoWord};
  EXPECT_EQ(PickFromLetterList({}, 5, none, Shuffles(1)), nothing);
  EXPECT_EQ(PickFromLetterList(std::vector<std::uint16_t>{5}, 5, none, Shuffles(1)), nothing);
  EXPECT_EQ(PickFromLetterList(std::vector<std::uint16_t>{5, 6}, 5, none, Shuffles(1)),
            (std::pair<std::uint16_t, std::uint16_t>{6, kNoWord}));
  // A three-word list whose other words include a word the problem already has: that word is never offered.
  const auto usesSeven = [](std::uint16_t w) { return w == 7; };
  EXPECT_EQ(PickFromLetterList(std::vector<std::uint16_t>{5, 6, 7}, 5, usesSeven, Shuffles(1)),
            (std::pair<std::uint16_t, std::uint16_t>{6, kNoWord}));
  // A word missing from its own list still gets words of the list.
  const auto [a, b] = PickFromLetterList(std::vector<std::uint16_t>{6, 7, 8}, 5, none, Shuffles(2));
  EXPECT_NE(a, kNoWord);
  EXPECT_NE(b, kNoWord);
  EXPECT_NE(a, b);
}

// Words as a table: a seeded shuffled order, forbidden pairs, letter lists by initial.
class TableSource : public WordSource {
 public:
  // Shuffle uses both the texts and the generator, so it can run only after the initialisers have
  // set them.
  TableSource(std::vector<std::string> texts, unsigned seed) : texts_(std::move(texts)), rng_(seed) {
    Shuffle();
  }
  int Count() const override { return static_cast<int>(texts_.size()); }
  // Hands out every word once per pass and shuffles again when the pass is used up. A word can
  // thus return in a later pass, and the caller has to reject the ones its problem already holds.
  std::uint16_t NextDrawn() override {
    if (texts_.empty()) return kNoWord;
    if (position_ == order_.size()) Shuffle();
    // Counted so that a test can put a limit on how long the rules go on drawing.
    ++draws;
    return static_cast<std::uint16_t>(order_[position_++]);
  }
  std::string Text(std::uint16_t word) const override {
    // An id beyond the table gives an empty text instead of reading past its end.
    return word < texts_.size() ? texts_[word] : std::string();
  }
  bool MayPair(std::uint16_t a, std::uint16_t b) const override {
    // The pair is sorted before the lookup, so the question may be asked in either order, but
    // entries of forbidden must have the smaller id first.
    return !forbidden.count({std::min(a, b), std::max(a, b)});
  }
  std::pair<std::uint16_t, std::uint16_t> SameInitialDistractors(
      std::uint16_t word, const std::function<bool(std::uint16_t)>& used) override {
    // The list is built in id order and contains the word itself, which PickFromLetterList then
    // leaves out. Requiring a row of at least 0 keeps two words without a capital initial, both
    // -1, from matching.
    std::vector<std::uint16_t> list;
    for (std::uint16_t w = 0; w < texts_.size(); ++w)
      if (LetterRow(texts_[w]) >= 0 && LetterRow(texts_[w]) == LetterRow(Text(word))) list.push_back(w);
    // Takes a new seed from the shared generator for each call, so picks vary within a run yet
    // repeat for the same source seed.
    return PickFromLetterList(list, word, used, Shuffles(static_cast<unsigned>(rng_())));
  }
  std::set<std::pair<std::uint16_t, std::uint16_t>> forbidden;
  int draws = 0;

 private:
  // Starts again from ids in ascending order, and the position must go back to 0 or the next draw
  // would read past the end.
  void Shuffle() {
    order_.resize(texts_.size());
    std::iota(order_.begin(), order_.end(), 0);
    std::shuffle(order_.begin(), order_.end(), rng_);
    position_ = 0;
  }
  std::vector<std::string> texts_;
  std::mt19937 rng_;
  std::vector<int> order_;
  std::size_t position_ = 0;
};

// A word's id is its index here, so CAT is 0 and DOG 6. C, S, D and T have three words each while
// A, B and F have one, and APPLE, BREAD and TRAIN are the five-letter ones.
const std::vector<std::string> kTexts = {"CAT",  "CAR",   "CUP",   "SUN",  "STAR",  "SHIP", "DOG", "DUCK",
                                         "DRUM", "APPLE", "BREAD", "FISH", "TRAIN", "TREE", "TENT"};

// Every place starts as kNoWord, so a place the rules leave unfilled can be told from a chosen
// word. The arrays may be longer than the number of words a level asks for.
ProblemWords Arrays(int targets, int distractors) {
  ProblemWords words;
  words.targets.assign(static_cast<std::size_t>(targets), kNoWord);
  words.distractors.assign(static_cast<std::size_t>(distractors), kNoWord);
  return words;
}

// Drops the unfilled places, so the size of the result is the number of words really chosen.
std::vector<std::uint16_t> Chosen(const std::vector<std::uint16_t>& array) {
  std::vector<std::uint16_t> chosen;
  for (const std::uint16_t w : array)
    if (w != kNoWord) chosen.push_back(w);
  return chosen;
}

// Runs 200 seeds because a single lucky draw could hide a broken rule. Two targets are asked for
// in an array of three and three distractors in an array of four, so one place of each stays
// empty.
TEST(WordPictureRules, TheFirstLevelNeverTakesAFiveLetterWordAndPairsOnlyWhatTheDataAllows) {
  for (unsigned seed = 0; seed < 200; ++seed) {
    TableSource source(kTexts, seed);
    source.forbidden = {{0, 6}};  // CAT and DOG are never asked together
    ProblemWords words = Arrays(3, 4);
    ChooseTargets(0, 2, source, words);
    ChooseDistractors(0, 3, source, words);
    const auto targets = Chosen(words.targets);
    const auto distractors = Chosen(words.distractors);
    ASSERT_EQ(targets.size(), 2u);
    ASSERT_EQ(distractors.size(), 3u);
    std::set<std::uint16_t> all(targets.begin(), targets.end());
    all.insert(distractors.begin(), distractors.end());
    // Two targets and three distractors make 5 only if no word occurs twice, since a set drops
    // repeats.
    EXPECT_EQ(all.size(), 5u) << "a word used twice";
    for (const std::uint16_t w : all) EXPECT_NE(source.Text(w).size(), 5u) << source.Text(w);
    for (const std::uint16_t d : distractors) {
      // Initial and allowed pair are checked against the first target only; nothing is claimed
      // here about the second.
      EXPECT_FALSE(SameInitialText(source.Text(d), source.Text(targets[0])));
      EXPECT_TRUE(source.MayPair(d, targets[0]));
    }
  }
}

TEST(WordPictureRules, TheSecondLevelPairsEveryTargetWithWordsOfItsInitial) {
  for (unsigned seed = 0; seed < 200; ++seed) {
    TableSource source(kTexts, seed);
    ProblemWords words = Arrays(3, 4);
    // Three targets: the second and third may share an initial, and the letter list of the second then holds
    // the third.
    ChooseTargets(1, 3, source, words);
    ChooseDistractors(1, 4, source, words);
    ASSERT_NE(words.targets[0], kNoWord);
    // The second and third target are each compared with the first but not with each other, since
    // those two may share an initial.
    EXPECT_FALSE(SameInitialText(source.Text(words.targets[2]), source.Text(words.targets[0])));
    ASSERT_NE(words.targets[1], kNoWord);
    EXPECT_FALSE(SameInitialText(source.Text(words.targets[1]), source.Text(words.targets[0])));
    std::set<std::uint16_t> all(words.targets.begin(), words.targets.end());
    for (int d = 0; d < 4; ++d) {
      const std::uint16_t w = words.distractors[static_cast<std::size_t>(d)];
      if (w == kNoWord) continue;  // a letter with too few words (A, B, F) gives fewer
      // Distractors belong to targets in twos through d / 2: places 0 and 1 go with target 0,
      // places 2 and 3 with target 1. The third target has none of its own.
      EXPECT_TRUE(
          SameInitialText(source.Text(w), source.Text(words.targets[static_cast<std::size_t>(d / 2)])));
      // The set already holds the targets, so a failed insert reveals a distractor that repeats a
      // target as well as one that repeats another distractor.
      EXPECT_TRUE(all.insert(w).second) << "distractor " << source.Text(w) << " is already in the problem";
    }
  }
  // One target is chosen at the second level even when the level asks for none.
  TableSource source(kTexts, 3);
  ProblemWords words = Arrays(3, 4);
  ChooseTargets(1, 0, source, words);
  EXPECT_NE(words.targets[0], kNoWord);
}

// Three targets and four distractors fill all seven places from fifteen words, so here an empty
// place is a failure, as is a repeated word.
TEST(WordPictureRules, TheThirdLevelTakesAnyWordOncePerProblem) {
  for (unsigned seed = 0; seed < 50; ++seed) {
    TableSource source(kTexts, seed);
    ProblemWords words = Arrays(3, 4);
    ChooseTargets(2, 3, source, words);
    ChooseDistractors(2, 4, source, words);
    std::set<std::uint16_t> all;
    for (const auto& array : {words.targets, words.distractors})
      for (const std::uint16_t w : array) EXPECT_TRUE(w != kNoWord && all.insert(w).second);
  }
}

TEST(WordPictureRules, AWordListThatRunsOutEndsTheDrawsInsteadOfLoopingForEver) {
  // Only five-letter words: the first level finds no target; three words: a third level of seven finds three.
  TableSource fives({"APPLE", "BREAD", "TRAIN"}, 1);
  ProblemWords words = Arrays(3, 4);
  ChooseTargets(0, 2, fives, words);
  EXPECT_EQ(words.targets, (std::vector<std::uint16_t>{kNoWord, kNoWord, kNoWord}));
  // For this list of three words and two wanted targets the limit is 12 draws. Without a bound, a
  // list in which no word fits would keep the choice drawing for ever.
  EXPECT_LE(fives.draws, 2 * 3 * 2);
  TableSource three({"CAT", "SUN", "DOG"}, 2);
  words = Arrays(3, 4);
  ChooseTargets(2, 3, three, words);
  // The three targets have used up the list, so the distractors must stay empty instead of
  // repeating a target.
  ChooseDistractors(2, 4, three, words);
  EXPECT_EQ(Chosen(words.targets).size(), 3u);
  EXPECT_TRUE(Chosen(words.distractors).empty());
  // An empty list has to be survived by both choices, even at the level that otherwise insists on
  // one target.
  TableSource empty({}, 3);
  words = Arrays(3, 4);
  ChooseTargets(1, 2, empty, words);
  ChooseDistractors(0, 2, empty, words);
  EXPECT_TRUE(Chosen(words.targets).empty());
  EXPECT_TRUE(Chosen(words.distractors).empty());
}

// A wrong target tile may be tried again because it still belongs to another picture, while a
// wrong distractor is spent. Two kNoWord values are equal and yet not right, so an empty slot
// can't be filled by an empty hand.
TEST(WordPictureRules, ADropIsRightOnlyOnItsOwnPicture) {
  struct Case {
    std::uint16_t slotWord, carried;
    bool distractor, right, usedLook, enableAgain;
  };
  for (const Case c :
       {Case{4, 4, false, true, false, false}, Case{4, 5, false, false, false, true},
        Case{4, 5, true, false, true, false}, Case{kNoWord, kNoWord, false, false, false, true},
        Case{kNoWord, 5, true, false, true, false}}) {
    const DropOutcome outcome = JudgeDrop(c.slotWord, c.carried, c.distractor);
    EXPECT_EQ(outcome.right, c.right);
    EXPECT_EQ(outcome.showUsedLook, c.usedLook);
    EXPECT_EQ(outcome.enableAgain, c.enableAgain);
  }
}

// Only the first flags, as many as the problem has pictures, are looked at: {true, false, true}
// with 2 fails on its second flag, and {true, true, false} with 2 passes.
TEST(WordPictureRules, AProblemEndsWhenItsPicturesAllHaveTheirWords) {
  EXPECT_TRUE(IsRoundComplete({true, true, false}, 2));
  EXPECT_FALSE(IsRoundComplete({true, false, true}, 2));
  EXPECT_TRUE(IsRoundComplete({true}, 3));  // more than there are flags: the flags there are
  EXPECT_TRUE(IsRoundComplete({}, 0));
  // The front layer is given when the two points agree; the second case differs only in x, 45
  // against 225, and goes to the back.
  EXPECT_EQ(PlacedTileLayer({225, 200}, {225, 200}), kPlacedFrontLayer);
  EXPECT_EQ(PlacedTileLayer({45, 200}, {225, 200}), kPlacedBackLayer);
}

}  // namespace
