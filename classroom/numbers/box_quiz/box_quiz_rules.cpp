/*
 * Decides everything from plain values and drawn numbers, so the same draws give the same boxes.
 */
#include "classroom/numbers/box_quiz/box_quiz_rules.h"

namespace box_quiz {

QuestionBoxes BuildQuestion(std::uint16_t right, const std::vector<std::uint16_t>& wrongs, int boxCount,
                            const NextDraw& pickWrong, const NextDraw& pickPlace) {
  QuestionBoxes boxes;
  if (boxCount < 1 || right == kNoObject) return boxes;
  boxes.objects.push_back(right);
  // Each pass spends one draw even when it gives no box: with four boxes and two wrong entries,
  // the draws 0, 2, 1 leave three boxes.
  for (int box = 1; box < boxCount; ++box) {
    const int entry = pickWrong();
    if (entry < 0 || entry >= static_cast<int>(wrongs.size())) continue;
    const std::uint16_t wrong = wrongs[static_cast<std::size_t>(entry)];
    if (wrong == kNoObject || wrong == right) continue;
    boxes.objects.push_back(wrong);
  }
  // Places are drawn for the boxes kept, not for `boxCount`, so both lists stay equally long.
  for (std::size_t i = 0; i < boxes.objects.size(); ++i) boxes.places.push_back(pickPlace());
  return boxes;
}

BoxClick JudgeBox(bool boxesActive, int boxValue, int rightObject) {
  if (!boxesActive || boxValue < 0) return BoxClick::Ignored;
  return boxValue == rightObject ? BoxClick::Right : BoxClick::Wrong;
}

HoverStep DecideHover(bool quiet, bool solved, bool talking, bool presenterBusy, int boxValue) {
  // Both flags start false, so the early return means "do nothing".
  HoverStep step;
  if (quiet || solved) return step;
  step.stopTalk = talking;
  // A stopped name leaves the presenter free.
  const bool busy = presenterBusy && !talking;
  step.say = !busy && boxValue >= 0;
  return step;
}

}  // namespace box_quiz
