// The word cards and the suitcase pairs on the demo disc: the set is read from the cards' colours on the
// screen, its words typed (wrong letters, either case, the on-screen letters), the languages switched; the
// suitcases are opened pair by pair through their three stages, their state read from the screen.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>

#include "activity_walk.h"
#include "tests/run_limits.h"

namespace {

namespace dv = demo::vorrit;
using vorrit_test::ActivityWalk;

class CardsAndSuitcases : public ::testing::Test {
 protected:
  testing_titles::RunWatchdog watchdog_{"an adventure cards and suitcases test"};
};

// Into the cards scene; answers the set its cards show.
int ToCards(ActivityWalk& walk) {
  EXPECT_TRUE(walk.ToStreet());
  walk.Click(dv::kStreetCardsPoint, ActivityWalk::kSceneChangeMs + 2000);
  EXPECT_EQ(walk.Scene(), dv::kCardsScene);
  const int set = (walk.Back(dv::card_point(0)) - dv::kCardIndex) / 5;
  EXPECT_GE(set, 0);
  EXPECT_LT(set, 10);
  for (int card = 0; card < 5; ++card)
    EXPECT_EQ(walk.Back(dv::card_point(card)), dv::kCardIndex + 5 * set + card) << "card " << card;
  EXPECT_EQ(walk.Progress().Byte(34), set);
  return set;
}

// The typed letters show in colour 85 in the typing area.
int TypedPixels(ActivityWalk& walk) {
  int n = 0;
  for (int y = 266; y < 300; ++y)
    for (int x = 210; x < 510; ++x) n += walk.Back({x, y}) == 85 ? 1 : 0;
  return n;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

TEST_F(CardsAndSuitcases, WrongLettersDoNothingAnyCaseTypesAndFiveWordsLeadToTheSuitcases) {
  ActivityWalk walk;
  const int set = ToCards(walk);
  const auto& words = dv::demo_card_words()[static_cast<std::size_t>(set)];

  // Before a card is chosen a key has no word to go into.
  walk.Type(std::string(1, words[0][0][0]), 500);
  EXPECT_EQ(TypedPixels(walk), 0);

  std::size_t from = walk.opened.size();
  walk.Click(dv::card_point(0), 2500);
  EXPECT_GE(walk.Opened("tsl340\\x" + std::to_string(set) + "_0f.zav", from), 1) << "the word is spoken";
  EXPECT_EQ(walk.Back(dv::kChosenCardPoint), dv::kCardIndex + 5 * set) << "shown large";
  EXPECT_NE(walk.Back(dv::card_point(0)), dv::kCardIndex + 5 * set) << "gone from the row";

  const std::string first = words[0][0];
  const char wrong = first[0] == 'Z' ? 'Y' : 'Z';
  const auto before = walk.run.game().back_buffer();
  from = walk.opened.size();
  walk.Type({wrong, static_cast<char>(std::tolower(wrong)), '1', '#'}, 800);
  EXPECT_EQ(walk.run.game().back_buffer(), before) << "wrong letters change nothing";
  EXPECT_EQ(walk.opened.size(), from) << "and say nothing";

  // Another card cannot be chosen while this one is in play.
  from = walk.opened.size();
  walk.Click(dv::card_point(1), 800);
  EXPECT_EQ(walk.Opened("tsl340\\x" + std::to_string(set) + "_1f.zav", from), 0);
  EXPECT_EQ(walk.Back(dv::kChosenCardPoint), dv::kCardIndex + 5 * set);

  walk.Type(Lower(first.substr(0, 1)), 800);
  EXPECT_GT(TypedPixels(walk), 0) << "a lower-case letter is taken";
  walk.Type(Lower(first.substr(1)), 5000);
  EXPECT_NE(walk.Back(dv::kChosenCardPoint), dv::kCardIndex + 5 * set) << "the typed card is put away";
  from = walk.opened.size();
  walk.Click(dv::card_point(0), 800);
  EXPECT_EQ(walk.Opened("tsl340\\x" + std::to_string(set) + "_0f.zav", from), 0) << "a typed card stays done";

  // Card 1 through the on-screen letters, the others from the keyboard.
  walk.Click(dv::card_point(1), 2500);
  for (char c : std::string(words[1][0])) walk.Click(dv::letter_point(c), 600);
  walk.Wait(4000);
  EXPECT_NE(walk.Back(dv::kChosenCardPoint), dv::kCardIndex + 5 * set + 1) << "typed by its letters";
  for (int card = 2; card < 5; ++card) {
    walk.Click(dv::card_point(card), 2500);
    walk.Type(words[static_cast<std::size_t>(card)][0], 6000);
  }
  walk.Wait(ActivityWalk::kSceneChangeMs);
  EXPECT_EQ(walk.Scene(), dv::kBagsScene) << "five words lead to the suitcases";
  EXPECT_EQ(walk.Progress().Byte(34), set + 1) << "the next set is due";
  EXPECT_EQ(walk.Opened("tsl400\\stmp101.zav"), 1) << "the first stage";
  EXPECT_EQ(walk.run.BoxTexts(), std::vector<std::string>{});
}

TEST_F(CardsAndSuitcases, TheLanguageZonesEnterTheCardsAgainWithTheSameSet) {
  ActivityWalk walk;
  const int set = ToCards(walk);
  const int visits = walk.Progress().Visits(dv::kCardsScene);
  walk.Click(dv::kCardsLanguage0Point, 1500);
  EXPECT_EQ(walk.Progress().Visits(dv::kCardsScene), visits) << "the language it has already";

  std::size_t from = walk.opened.size();
  walk.Click(dv::kCardsLanguage1Point, ActivityWalk::kSceneChangeMs + 2000);
  EXPECT_EQ(walk.Progress().Byte(35), 1);
  EXPECT_EQ(walk.Progress().Visits(dv::kCardsScene), visits + 1);
  EXPECT_EQ(walk.Progress().Byte(34), set) << "the same set";
  EXPECT_EQ(walk.Back(dv::card_point(2)), dv::kCardIndex + 5 * set + 2);
  EXPECT_GE(walk.Opened("tsl340\\scrn340s.pcx", from), 1);
  walk.Click(dv::card_point(2), 2500);
  EXPECT_GE(walk.Opened("tsl340\\x" + std::to_string(set) + "_2s.zav", from), 1) << "spoken in language 1";

  from = walk.opened.size();
  walk.Click(dv::kCardsLanguage0Point, ActivityWalk::kSceneChangeMs + 2000);
  EXPECT_EQ(walk.Progress().Byte(35), 0);
  EXPECT_GE(walk.Opened("tsl340\\scrn340f.pcx", from), 1);
  EXPECT_EQ(walk.Back(dv::card_point(2)), dv::kCardIndex + 5 * set + 2) << "card 2 is back in the row";
  EXPECT_EQ(walk.run.BoxTexts(), std::vector<std::string>{});
}

// A damaged or missing cards file is refused with a message; the scene has no word to type, and its cards
// stay out of the row.
TEST_F(CardsAndSuitcases, ADamagedOrMissingCardsFileIsRefusedWithAMessage) {
  struct Case {
    std::vector<std::uint8_t> file;  // empty: no file
    std::string message;
  };
  const Case cases[] = {{std::vector<std::uint8_t>(100, 'A'), "The word cards file holds no set"},
                        {{}, "Can't open cards.dat"}};
  for (const Case& c : cases) {
    ActivityWalk walk;
    const auto path = walk.run.paths.disc / "tsl340" / "cards.dat";
    std::filesystem::remove(path);
    if (!c.file.empty()) vorrit_test::WriteDiscFile(walk.run, "tsl340/cards.dat", c.file);
    ASSERT_TRUE(walk.ToStreet());
    walk.Click(dv::kStreetCardsPoint, ActivityWalk::kSceneChangeMs + 2000);
    ASSERT_EQ(walk.Scene(), dv::kCardsScene);
    const auto boxes = walk.run.BoxTexts();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind(c.message, 0), 0u) << boxes[0];
    for (int card = 0; card < 5; ++card)
      EXPECT_LT(walk.Back(dv::card_point(card)), dv::kCardIndex) << "no word to type on card " << card;
    walk.Click(dv::card_point(0), 1000);
    walk.Type("CAT", 1000);
    EXPECT_EQ(TypedPixels(walk), 0);
    walk.Click(dv::kCardsLeavePoint, ActivityWalk::kSceneChangeMs);
    EXPECT_EQ(walk.Scene(), dv::kRoomScene) << "the scene is left as ever";
  }
}

bool IsOpen(ActivityWalk& walk, int place) {
  return walk.Back(dv::bag_frame_point(place)) == dv::kBagOpenIndex;
}

// Opens pairs until every suitcase is matched: each unmatched place with each later one. Answers the number
// of wrong pairs, each of which must have closed again.
int PlayStage(ActivityWalk& walk, int set, int stage) {
  int wrong = 0;
  const int visits = walk.Progress().Visits(dv::kBagsScene);
  const auto stage_over = [&] {
    return walk.Scene() != dv::kBagsScene || walk.run.game().scene_change_pending() ||
           walk.Progress().Visits(dv::kBagsScene) != visits;
  };
  for (int i = 0; i < 10; ++i) {
    for (int j = i + 1; j < 10 && !IsOpen(walk, i); ++j) {
      if (IsOpen(walk, j)) continue;
      walk.Click(dv::bag_point(i), 700);
      EXPECT_TRUE(IsOpen(walk, i));
      const std::uint8_t shown = walk.Back(dv::bag_point(i));
      if (stage == 0) {
        EXPECT_EQ(shown / 5, (dv::kCardIndex + 5 * set) / 5) << "a picture of the set in stage 0";
      }
      walk.Click(dv::bag_point(j), 1800);
      if (stage_over()) return wrong;
      if (!IsOpen(walk, i)) {
        ++wrong;
        EXPECT_FALSE(IsOpen(walk, j)) << "a wrong pair closes again";
      } else if (stage == 0) {
        EXPECT_EQ(walk.Back(dv::bag_point(j)), shown) << "a pair of the same picture";
      }
    }
  }
  return wrong;
}

// A wrong pair stays open with both cards showing for over a second before the suitcases shut.
TEST_F(CardsAndSuitcases, AWrongPairShowsBothCardsBeforeItShuts) {
  ActivityWalk walk;
  const int set = ToCards(walk);
  walk.Click(dv::kCardsBagsPoint, ActivityWalk::kSceneChangeMs + 2000);
  ASSERT_EQ(walk.Scene(), dv::kBagsScene);
  const auto card_of_set = [set](std::uint8_t v) {
    return v >= dv::kCardIndex + 5 * set && v < dv::kCardIndex + 5 * set + 5;
  };
  // Pairs in turn until one is wrong (a matching pair stays open and is passed over).
  for (int i = 0; i < 10; ++i) {
    for (int j = i + 1; j < 10 && !IsOpen(walk, i); ++j) {
      if (IsOpen(walk, j)) continue;
      vorrit_test::PairOnScreen watch;
      watch.Watch(walk.run, dv::bag_point(i), dv::bag_point(j), card_of_set,
                  [](std::uint8_t v) { return v == dv::kBagOpenIndex || v == dv::kBagInsideIndex; });
      walk.Click(dv::bag_point(i), 700);
      walk.Click(dv::bag_point(j), 3000);
      watch.Stop(walk.run);
      if (IsOpen(walk, i)) continue;  // a pair: both stay open
      EXPECT_GE(watch.longest_ms, 1000u)
          << "both cards on the screen together, suitcases " << i << " and " << j;
      EXPECT_EQ(watch.stray, std::nullopt) << "only cards and suitcases, shut or open, show there";
      EXPECT_FALSE(IsOpen(walk, j)) << "then both shut";
      EXPECT_EQ(walk.Screen(dv::bag_point(i)), dv::kBagClosedIndex);
      EXPECT_EQ(walk.run.BoxTexts(), std::vector<std::string>{});
      return;
    }
  }
  FAIL() << "no wrong pair";
}

TEST_F(CardsAndSuitcases, ThreeStagesFollowOnReentryAndTheLastGoesBackToTheCards) {
  ActivityWalk walk;
  const int set = ToCards(walk);
  // Straight on to the suitcases, before the set is typed: they deal the set the cards show.
  walk.Click(dv::kCardsBagsPoint, ActivityWalk::kSceneChangeMs + 2000);
  ASSERT_EQ(walk.Scene(), dv::kBagsScene);
  for (int p = 0; p < 10; ++p) ASSERT_FALSE(IsOpen(walk, p)) << p;
  EXPECT_EQ(walk.Opened("tsl400\\stmp100.zav"), 1) << "the first visit";
  EXPECT_EQ(walk.Opened("tsl400\\stmp101.zav"), 1) << "stage 0";

  // Clicks on an open suitcase or outside the suitcases do nothing.
  walk.Click(dv::bag_point(4), 700);
  walk.Click(dv::bag_point(4), 700);
  walk.Click({320, 460}, 700);
  EXPECT_TRUE(IsOpen(walk, 4));
  walk.Click(dv::bag_point(4), 700);
  EXPECT_TRUE(IsOpen(walk, 4));
  walk.Click(dv::bag_point(5), 1800);  // the pair completed, whatever it was

  const char* next_prompt[] = {"tsl400\\stmp102.zav", "tsl400\\stmp103.zav"};
  int wrong_pairs = 0;
  for (int stage = 0; stage < 3; ++stage) {
    const int visits = walk.Progress().Visits(dv::kBagsScene);
    const std::size_t from = walk.opened.size();
    wrong_pairs += PlayStage(walk, set, stage);
    walk.Wait(ActivityWalk::kSceneChangeMs + 3000);
    if (stage < 2) {
      ASSERT_EQ(walk.Scene(), dv::kBagsScene) << "stage " << stage << " enters the suitcases again";
      EXPECT_EQ(walk.Progress().Visits(dv::kBagsScene), visits + 1);
      EXPECT_EQ(walk.Opened(next_prompt[stage], from), 1) << "the next stage follows " << stage;
      for (int p = 0; p < 10; ++p) EXPECT_FALSE(IsOpen(walk, p)) << "a fresh deal, place " << p;
    }
  }
  EXPECT_EQ(walk.Scene(), dv::kCardsScene) << "the third stage goes back to the cards";
  EXPECT_GT(wrong_pairs, 0) << "some pair went wrong on the way";
  EXPECT_EQ(walk.run.BoxTexts(), std::vector<std::string>{});
}

}  // namespace
