// The box quiz's rules: the boxes of a question, the centring of an object in its frame, the judging of a
// click on a box, and what the presenter does after the pointer rested on one.
#include "classroom/numbers/box_quiz/box_quiz_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "tests/classroom_numbers/draw_sources.h"

namespace {

using namespace box_quiz;

TEST(BoxQuizRules, TheRightObjectComesFirstAndEveryBoxHasAPlaceOfItsOwn) {
  const std::vector<std::uint16_t> wrongs = {11, 12, 13, 14};
  for (const int boxCount : {1, 2, 3, 5}) {
    for (unsigned seed = 0; seed < 50; ++seed) {
      draw_sources::Passes wrongDraw(0, boxCount - 2, seed);
      draw_sources::Passes placeDraw(0, boxCount - 1, seed + 1000);
      const QuestionBoxes boxes = BuildQuestion(10, wrongs, boxCount, wrongDraw, placeDraw);
      ASSERT_EQ(boxes.objects.size(), static_cast<std::size_t>(boxCount)) << boxCount;
      EXPECT_EQ(boxes.objects[0], 10);
      // The wrong objects are distinct, drawn from the first boxCount - 1 entries.
      const std::set<std::uint16_t> distinct(boxes.objects.begin(), boxes.objects.end());
      EXPECT_EQ(distinct.size(), boxes.objects.size());
      for (std::size_t i = 1; i < boxes.objects.size(); ++i) EXPECT_LE(boxes.objects[i], 10 + boxCount - 1);
      std::vector<int> places = boxes.places;
      std::sort(places.begin(), places.end());
      for (int i = 0; i < boxCount; ++i) EXPECT_EQ(places[static_cast<std::size_t>(i)], i);
    }
  }
}

TEST(BoxQuizRules, MissingOrRepeatedWrongObjectsGiveNoBoxInsteadOfAnEmptyOne) {
  struct Case {
    std::vector<std::uint16_t> wrongs;
    int boxCount;
    std::size_t boxes;
  };
  const Case cases[] = {
      {{}, 3, 1},            // no wrong objects at all
      {{11}, 3, 2},          // one too few
      {{10, 11}, 3, 2},      // the right object again
      {{0xFFFF, 11}, 3, 2},  // an absent record
      {{11, 12}, 0, 0},      // a layout without places
  };
  for (const Case& c : cases) {
    draw_sources::Passes wrongDraw(0, c.boxCount - 2, 7);
    draw_sources::Passes placeDraw(0, c.boxCount - 1, 8);
    const QuestionBoxes boxes = BuildQuestion(10, c.wrongs, c.boxCount, wrongDraw, placeDraw);
    EXPECT_EQ(boxes.objects.size(), c.boxes) << c.boxCount;
    EXPECT_EQ(boxes.places.size(), c.boxes);
    EXPECT_EQ(std::count(boxes.objects.begin(), boxes.objects.end(), 10), c.boxes > 0 ? 1 : 0);
  }
  draw_sources::Passes none(0, -1, 1);
  EXPECT_TRUE(BuildQuestion(kNoObject, {11}, 2, none, none).objects.empty());
}

TEST(BoxQuizRules, AnObjectIsCentredOnItsFrameWithHalvesRoundedTowardZero) {
  EXPECT_EQ(CentreOffset(100, 60), 20);
  EXPECT_EQ(CentreOffset(101, 60), 20);
  EXPECT_EQ(CentreOffset(100, 61), 20);
  EXPECT_EQ(CentreOffset(60, 100), -20);
  EXPECT_EQ(CentreOffset(61, 100), -20);
}

TEST(BoxQuizRules, AClickCountsOnlyOnAnActiveUnmarkedBox) {
  EXPECT_EQ(JudgeBox(true, 10, 10), BoxClick::Right);
  EXPECT_EQ(JudgeBox(true, 11, 10), BoxClick::Wrong);
  EXPECT_EQ(JudgeBox(true, -1, 10), BoxClick::Ignored);   // marked wrong before
  EXPECT_EQ(JudgeBox(false, 10, 10), BoxClick::Ignored);  // before the question, or after the right box
}

TEST(BoxQuizRules, TheNameOfARestedOnBoxIsSaidOnlyWhenNothingElseSpeaks) {
  struct Case {
    bool quiet, solved, talking, busy;
    int value;
    bool stop, say;
  };
  const Case cases[] = {
      {false, false, false, false, 10, false, true},
      {true, false, false, false, 10, false, false},   // the question is being asked
      {false, true, false, false, 10, false, false},   // solved
      {false, false, true, true, 11, true, true},      // the name of the box before is cut short
      {false, false, false, true, 10, false, false},   // the presenter says something else
      {false, false, false, false, -1, false, false},  // no box, or a marked one
      {false, false, true, true, -1, true, false},
  };
  for (const Case& c : cases) {
    const HoverStep step = DecideHover(c.quiet, c.solved, c.talking, c.busy, c.value);
    EXPECT_EQ(step.stopTalk, c.stop) << c.quiet << c.solved << c.talking << c.busy << c.value;
    EXPECT_EQ(step.say, c.say) << c.quiet << c.solved << c.talking << c.busy << c.value;
  }
}

}  // namespace
