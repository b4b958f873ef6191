// The word cards file and the games' pure rules: suitcase pairs by stage and language, the rugs' deal.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "adventure/activities/activity_rules.h"
#include "adventure/activities/card_file.h"
#include "datakit/adventure/cards_writer.h"

namespace {

using vorrit::CardSet;

// Set 0 holds cat0 to cat4, in lower case so that the reader's upper-casing shows. Set 1 fills
// just its first card, with a 16-letter word and two words containing punctuation, and leaves its
// other cards empty.
std::vector<datakit::adv::CardSetSpec> TwoSets() {
  std::vector<datakit::adv::CardSetSpec> sets(2);
  for (std::size_t c = 0; c < 5; ++c) sets[0][c] = {"cat" + std::to_string(c), "chat", "gato"};
  sets[1][0] = {"ABCDEFGHIJKLMNOP", "it's", "a/b c"};
  return sets;
}

TEST(CardFile, ReadsASetUpperCasedAndBoundsItsWords) {
  const auto file = datakit::adv::write_cards(TwoSets());
  CardSet words;
  std::string error;
  ASSERT_TRUE(vorrit::ReadCardSet(file, 0, words, error)) << error;
  EXPECT_EQ(words[3].word[0], "CAT3");
  EXPECT_EQ(words[3].word[1], "CHAT");
  EXPECT_EQ(words[3].word[2], "GATO");
  ASSERT_TRUE(vorrit::ReadCardSet(file, 1, words, error));
  EXPECT_EQ(words[0].word[0], "ABCDEFGHIJKLMNO") << "a word without its end stops at 15 characters";
  EXPECT_EQ(words[0].word[1], "IT'S");
  EXPECT_EQ(words[1].word[0], "") << "an empty card";
}

TEST(CardFile, RefusesSetsTheFileDoesNotHold) {
  const auto file = datakit::adv::write_cards(TwoSets());
  struct Case {
    std::size_t size;
    int set;
  };
  // Two sets are written, so 2 is one past the last and -1 is below the first. Taking one byte off
  // the end cuts set 1 short, and it is refused whole rather than read in part.
  for (const Case c : {Case{file.size(), 2}, Case{file.size(), -1}, Case{file.size() - 1, 1}, Case{0, 0},
                       Case{287, 0}}) {
    CardSet words;
    words[0].word[0] = "OLD";
    std::string error;
    EXPECT_FALSE(vorrit::ReadCardSet(std::span(file).first(c.size), c.set, words, error)) << c.size << " " << c.set;
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(words[0].word[0], "") << "nothing of before is left";
  }
}

TEST(CardFile, TypeableWords) {
  // Capitals, spaces, apostrophes and slashes can be typed; a digit, a hyphen or an empty word
  // cannot. The escape \xC9 ends at the T, which is no hex digit, so the last word is three bytes.
  const std::map<std::string, bool> cases = {{"CAT", true}, {"IT'S", true}, {"A/B C", true}, {"", false},
                                             {"CAT1", false}, {"A-B", false}, {"\xC9T\xC9", false}};
  for (const auto& [word, typeable] : cases) EXPECT_EQ(vorrit::TypeableWord(word), typeable) << word;
}

TEST(SuitcasePairs, PairsByStageAndLanguage) {
  struct Case {
    int stage, language, a, b;
    bool pair;
  };
  // Stage 0 pairs equal numbers. Stage 1 pairs numbers 5 apart in either order, such as 2 with 7.
  // In stage 2 the language decides: 6 goes with 11 in language 0 and with 16 in language 1.
  // Stages outside 0 to 2 pair nothing, and neither does 99 with itself.
  const Case cases[] = {
      {0, 0, 3, 3, true},   {0, 0, 3, 4, false},  {0, 1, 0, 0, true},    {0, 0, 3, 8, false},
      {1, 0, 2, 7, true},   {1, 0, 7, 2, true},   {1, 0, 2, 2, false},   {1, 0, 2, 12, false},
      {1, 0, 2, 8, false},  {1, 1, 4, 9, true},   {2, 0, 6, 11, true},   {2, 0, 6, 16, false},
      {2, 1, 6, 16, true},  {2, 1, 6, 11, false}, {2, 1, 1, 6, false},   {2, 0, 11, 16, false},
      {-1, 0, 3, 3, false}, {3, 0, 3, 3, false},  {2, 0, 99, 99, false}, {0, 0, 99, 99, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(vorrit::SuitcasePair(c.stage, c.language, c.a, c.b), c.pair)
        << "stage " << c.stage << " language " << c.language << ": " << c.a << " and " << c.b;
}

TEST(RugDeal, ExactlyOnePairWhateverTheDraws) {
  for (unsigned seed = 0; seed < 300; ++seed) {
    std::mt19937 engine(seed);
    // The draw answers 0 to n - 1. Taking the remainder of the engine's own output makes a seed
    // give the same deal with each standard library, so a failing seed can be run again.
    const auto patterns =
        vorrit::DealRugPatterns([&engine](int n) { return static_cast<int>(engine() % static_cast<unsigned>(n)); });
    std::map<int, int> count;
    for (int p : patterns) {
      ASSERT_GE(p, 0) << "seed " << seed;
      ASSERT_LT(p, 14) << "seed " << seed;
      ++count[p];
    }
    int pairs = 0;
    // Only patterns that were dealt are in the map. With no count above 2, a single count of 2
    // means that the other rugs all differ.
    for (const auto& [pattern, n] : count) {
      EXPECT_LE(n, 2) << "seed " << seed;
      pairs += n == 2 ? 1 : 0;
    }
    EXPECT_EQ(pairs, 1) << "seed " << seed;
  }
}

}  // namespace
