/*
 * Checks the rules of a small sums drill, from making a problem and filling its answer buttons to
 * stepping through the show and lighting the boxes. The rules are called as plain functions, with
 * no scene running. Those that draw numbers take a callable source, seeded so that a run repeats,
 * and passed through std::ref so that draws advance the test's own object and not a copy.
 */
#include "classroom/numbers/kindergarten/kindergarten_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "draw_sources.h"

namespace {

using namespace kindergarten;

// At least one of the two flags must be set, because the expected set below falls back to
// subtraction alone when additions is false.
struct ProblemCase {
  int d;
  bool additions, subtractions;
};

TEST(KindergartenProblem, EveryNumberStaysWithinTheLevelAndTheSentenceHolds) {
  const ProblemCase cases[] = {{2, true, false}, {2, false, true}, {3, true, false}, {5, true, true},
                               {9, false, true}, {10, true, true}};
  for (const ProblemCase& c : cases) {
    std::set<bool> kinds;
    // The many seeds matter for the mixed cases, where both kinds must have turned up at least
    // once by the end of the loop.
    for (unsigned seed = 0; seed < 300; ++seed) {
      draw_sources::Uniform range(seed);
      const Problem p = MakeProblem(c.d, c.additions, c.subtractions, std::ref(range));
      kinds.insert(p.addition);
      EXPECT_GE(p.a, 1);
      EXPECT_GE(p.b, 1);
      EXPECT_GE(p.r, 1);
      EXPECT_LE(p.a, c.d);
      EXPECT_LE(p.r, c.d);
      EXPECT_EQ(p.r, p.addition ? p.a + p.b : p.a - p.b);
      if (!p.addition) {
        // A strictly smaller b keeps the difference at 1 or more, so at d = 2 the only subtraction
        // left is 2 - 1.
        EXPECT_LT(p.b, p.a);
      }
    }
    const std::set<bool> expected = c.additions && c.subtractions ? std::set<bool>{false, true}
                                    : c.additions                 ? std::set<bool>{true}
                                                                  : std::set<bool>{false};
    EXPECT_EQ(kinds, expected) << "d " << c.d;
  }
}

TEST(KindergartenProblem, TheSmallestLevelHasOneSumAndOneDifference) {
  draw_sources::Uniform range(7);
  const Problem add = MakeProblem(2, true, false, std::ref(range));
  EXPECT_EQ((std::array{add.a, add.b, add.r}), (std::array{1, 1, 2}));
  const Problem sub = MakeProblem(2, false, true, std::ref(range));
  EXPECT_EQ((std::array{sub.a, sub.b, sub.r}), (std::array{2, 1, 1}));
  // A level below 2 in the data still gives a sentence whose numbers are at least 1.
  const Problem low = MakeProblem(1, true, false, std::ref(range));
  // The lower bound wins over the level here: 1 + 1 = 2 although d is 1.
  EXPECT_EQ(low.r, 2);
}

TEST(KindergartenButtons, TheAnswerIsOnItsButtonOnceAndTheOthersAreDistinct) {
  for (int n : {3, 4}) {
    for (int d : {3, 5, 10}) {
      for (int r = 1; r <= d; ++r) {
        for (unsigned seed = 0; seed < 20; ++seed) {
          draw_sources::Passes values(1, d, seed);
          // The seed also walks the right answer through the places: for n = 3, seeds 0, 1, 2, 3
          // give places 0, 1, 2, 0.
          const int right = static_cast<int>(seed % static_cast<unsigned>(n));
          const std::vector<int> shown = AnswerButtonValues(n, d, r, right, std::ref(values));
          ASSERT_EQ(shown.size(), static_cast<std::size_t>(n));
          EXPECT_EQ(shown[static_cast<std::size_t>(right)], r);
          EXPECT_EQ(std::count(shown.begin(), shown.end(), r), 1);
          // Four buttons at d = 3 cannot all differ, so that pairing is held only to the checks on
          // r above.
          if (n <= d) {
            EXPECT_EQ(std::set<int>(shown.begin(), shown.end()).size(), shown.size());
            for (int v : shown) EXPECT_TRUE(v >= 1 && v <= d) << v;
          }
        }
      }
    }
  }
}

TEST(KindergartenButtons, MoreButtonsThanValuesNeitherRepeatsNorHangs) {
  draw_sources::Passes values(1, 2, 3);
  const std::vector<int> shown = AnswerButtonValues(4, 2, 2, 0, std::ref(values));
  EXPECT_EQ(shown[0], 2);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), 1), 1);
  // With 1..2 to choose from, 2 is the answer and 1 the only wrong value, so the two remaining
  // buttons hold 0, meaning no value.
  EXPECT_EQ(std::count(shown.begin(), shown.end(), 0), 2);
}

// A step's third field is the next state. An item state repeats until done reaches the last item:
// with b = 4, state 5 returns itself at done 0 and goes on at done 3, straight to 7, since state 6
// belongs to subtraction.
TEST(KindergartenSteps, TheAdditionScript) {
  const int a = 2, b = 4;
  struct Row {
    int state, done;
    Step step;
  };
  const Row rows[] = {
      {0, 0, {StepAction::kTalk, 0, 1, 300}},
      {1, 0, {StepAction::kShowFirstBox, -1, 2, 1000}},
      {2, 0, {StepAction::kAddFirstItem, -1, 2, 300}},
      {2, 1, {StepAction::kAddFirstItem, -1, 3, 1000}},
      {3, 0, {StepAction::kShowSign, 1, 4, 300}},
      {4, 0, {StepAction::kShowSecondBox, -1, 5, 1000}},
      {5, 0, {StepAction::kAddSecondItem, -1, 5, 550}},
      {5, 3, {StepAction::kAddSecondItem, -1, 7, 550}},
      {7, 0, {StepAction::kShowAnswer, 2, 8, 2000}},
      {8, 0, {StepAction::kNothing, -1, 8, 1000}},
  };
  for (const Row& r : rows) EXPECT_EQ(NextStep(r.state, true, a, b, r.done), r.step) << r.state << "/" << r.done;
}

// State 4 branches to 6 here instead of 5, and the talk, sign and answer indices are each 3 higher
// than in the addition script.
TEST(KindergartenSteps, TheSubtractionScriptMovesItemsInsteadOfAddingThem) {
  const int a = 5, b = 3;
  struct Row {
    int state, done;
    Step step;
  };
  const Row rows[] = {
      {0, 0, {StepAction::kTalk, 3, 1, 300}},
      {3, 0, {StepAction::kShowSign, 4, 4, 300}},
      {4, 0, {StepAction::kShowSecondBox, -1, 6, 1000}},
      {6, 0, {StepAction::kMoveItem, -1, 6, 433}},
      {6, 2, {StepAction::kMoveItem, -1, 7, 433}},
      {7, 0, {StepAction::kShowAnswer, 5, 8, 2000}},
  };
  for (const Row& r : rows) EXPECT_EQ(NextStep(r.state, false, a, b, r.done), r.step) << r.state << "/" << r.done;
  // The items taken away are the last b of the first group, in order.
  EXPECT_EQ(MovedItemIndex(5, 0, 3), 2);
  // The count already moved sits between a and b in the arguments: 5 - 3 + 2 = 4, the last item of
  // five.
  EXPECT_EQ(MovedItemIndex(5, 2, 3), 4);
}

TEST(KindergartenSteps, AfterTheRightAnswerTheShowStandsStill) {
  EXPECT_EQ(NextStep(kAnsweredState, true, 2, 1, 0), (Step{StepAction::kNothing, -1, kAnsweredState, 1000}));
}

TEST(KindergartenButtons, OnlyButtonsThatAreUpTakeAClick) {
  // States 0..6 build the board, 7 and 8 wait for the answer, 9 follows the right answer (and a stopped show).
  for (int state = 0; state <= kAnsweredState; ++state) EXPECT_EQ(AcceptsAnswer(state), state == 7 || state == 8) << state;
}

TEST(KindergartenButtons, ThreeAndFourButtonsHavePlacesOthersKeepTheirOwn) {
  // The second number is the key expected for that many buttons, with -1 standing for no key.
  const std::pair<int, int> cases[] = {{1, -1}, {2, -1}, {3, 16}, {4, 17}, {5, -1}};
  for (const auto& [n, key] : cases) EXPECT_EQ(ButtonPlacesKey(n), key) << n;
}

TEST(KindergartenSentence, TheBoxesLightInStepWithTheWords) {
  using C = BoxLights;
  // Praise, a, the sign, b, equals, r: a lights the first box, the sign puts it out, b lights the second,
  // equals puts that out, the result lights both.
  const BoxLights expected[] = {{C::kKeep, C::kKeep, false, false}, {C::kShow, C::kKeep, false, false},
                                {C::kHide, C::kKeep, true, false},  {C::kKeep, C::kShow, false, false},
                                {C::kKeep, C::kHide, false, true},  {C::kShow, C::kShow, false, false},
                                {C::kKeep, C::kKeep, false, false}};
  for (int item = 0; item < 7; ++item) EXPECT_EQ(SentenceLights(item), expected[item]) << item;
  // An index before the first word must give the default lights and not read ahead of the
  // sentence.
  EXPECT_EQ(SentenceLights(-1), BoxLights{});
}

}  // namespace
