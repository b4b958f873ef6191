/*
 * Works out the sums and their show as plain values, with randomness passed in as functions. The
 * show is a state machine: the caller feeds the state and the count of items done to NextStep,
 * carries out the step and goes on with its next state.
 */
#include "classroom/numbers/kindergarten/kindergarten_rules.h"

#include <algorithm>

namespace kindergarten {

Problem MakeProblem(int d, bool additions, bool subtractions, const RangeDraw& range) {
  d = std::max(d, 2);
  Problem p;
  // With neither kind asked for, this gives a subtraction.
  p.addition = additions && subtractions ? range(0, 1) == 1 : additions;
  if (p.addition) {
    // For d = 5, a = 3 leaves b in 1..2, so r is at most 5. A subtraction keeps b below a, so r is
    // at least 1.
    p.a = range(1, d - 1);
    p.b = range(1, d - p.a);
    p.r = p.a + p.b;
  } else {
    p.a = range(2, d);
    p.b = range(1, p.a - 1);
    p.r = p.a - p.b;
  }
  return p;
}

std::vector<int> AnswerButtonValues(int n, int d, int r, int rightIndex, const NextDraw& nextValue) {
  std::vector<int> values(static_cast<std::size_t>(std::max(n, 0)), 0);
  if (values.empty()) return values;
  rightIndex = std::clamp(rightIndex, 0, n - 1);
  // Placed first, so that shown() also rejects r for the other buttons.
  values[static_cast<std::size_t>(rightIndex)] = r;
  const auto shown = [&](int v) { return std::find(values.begin(), values.end(), v) != values.end(); };
  // Two passes of the shuffled range meet every value in it: the search always ends.
  int tries = 2 * std::max(d, 0) + 2;
  for (int i = 0; i < n; ++i) {
    if (i == rightIndex) continue;
    while (tries-- > 0) {
      const int v = nextValue();
      if (v < 1 || v > d || shown(v)) continue;
      values[static_cast<std::size_t>(i)] = v;
      break;
    }
  }
  return values;
}

// With a = 2, state 2 repeats at done = 0 and moves to 3 at done = 1. Pauses shrink as b grows:
// 2200 / 4 gives 550 ms.
Step NextStep(int state, bool addition, int a, int b, int done) {
  const int groupPause = std::max(b, 1);
  switch (state) {
    case 0:
      return {StepAction::kTalk, addition ? 0 : 3, 1, 300};
    case 1:
      return {StepAction::kShowFirstBox, -1, 2, 1000};
    case 2:
      return done + 1 < a ? Step{StepAction::kAddFirstItem, -1, 2, 300}
                          : Step{StepAction::kAddFirstItem, -1, 3, 1000};
    case 3:
      return {StepAction::kShowSign, addition ? 1 : 4, 4, 300};
    case 4:
      return {StepAction::kShowSecondBox, -1, addition ? 5 : 6, 1000};
    case 5:
      return {StepAction::kAddSecondItem, -1, done + 1 < b ? 5 : 7, 2200 / groupPause};
    case 6:
      return {StepAction::kMoveItem, -1, done + 1 < b ? 6 : 7, 1300 / groupPause};
    case 7:
      return {StepAction::kShowAnswer, addition ? 2 : 5, 8, 2000};
    default:
      return {StepAction::kNothing, -1, state, 1000};
  }
}

BoxLights SentenceLights(int item) {
  using C = BoxLights;
  switch (item) {
    case 1:
      return {C::kShow, C::kKeep, false, false};
    case 2:
      return {C::kHide, C::kKeep, true, false};
    case 3:
      return {C::kKeep, C::kShow, false, false};
    case 4:
      return {C::kKeep, C::kHide, false, true};
    case 5:
      return {C::kShow, C::kShow, false, false};
    default:
      return {};
  }
}

}  // namespace kindergarten
