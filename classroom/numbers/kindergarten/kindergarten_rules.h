// The rules of the kindergarten sums that need no screen: choosing a problem within the level's largest
// number, the numbers of the answer buttons, and the step script that drops, signs and moves the items.
#pragma once

#include <vector>

#include "classroom/numbers/common/draws.h"

namespace kindergarten {

struct Problem {
  bool addition = true;
  int a = 0;
  int b = 0;
  int r = 0;
};

// An addition a + b = r or a subtraction a − b = r with every number in 1..d (d below 2 is taken as 2).
// With both kinds asked, `range(0, 1)` == 1 picks an addition.
Problem MakeProblem(int d, bool additions, bool subtractions, const RangeDraw& range);

// The numbers of n buttons: r on the button `rightIndex`, the others from `nextValue` (a shuffled 1..d),
// passing over r and any value already shown. Fewer distinct values than buttons leave the rest at 0.
std::vector<int> AnswerButtonValues(int n, int d, int r, int rightIndex, const NextDraw& nextValue);

enum class StepAction {
  kTalk,
  kShowFirstBox,
  kAddFirstItem,
  kShowSign,
  kShowSecondBox,
  kAddSecondItem,
  kMoveItem,
  kShowAnswer,
  kNothing,
};

struct Step {
  StepAction action;
  int talk;  // the talk animation key to play with it, -1 for none
  int next;  // the state after it
  int pauseMs;
  friend bool operator==(const Step&, const Step&) = default;
};

// One step of the show in `state`; `done` counts the items of the current group already added (or moved)
// before this step.
Step NextStep(int state, bool addition, int a, int b, int done);

// The item that moves as the i-th of the b taken away: one of the last b of the `shown` items.
constexpr int MovedItemIndex(int shown, int i, int b) {
  return shown + i - b;
}

// The state the show stops in after the right answer: nothing more happens until the next problem.
constexpr int kAnsweredState = 9;

// Answer buttons are there to be clicked only once the show has put them up (states 7 and 8); a click that
// arrives in any other state (a stale one of an ended problem, or one after the right answer) is passed over.
constexpr bool AcceptsAnswer(int state) {
  return state == 7 || state == 8;
}

// The key of the activity record holding the places of n answer buttons; -1 when the buttons keep their
// own place.
constexpr int ButtonPlacesKey(int n) {
  return n == 3 ? 16 : n == 4 ? 17 : -1;
}

// How the boxes light up as item i of the spoken sentence (praise, a, sign, b, equals, r) starts.
struct BoxLights {
  enum Change : int { kKeep, kShow, kHide };
  Change firstLit = kKeep;
  Change secondLit = kKeep;
  bool showFirstPlain = false;
  bool showSecondPlain = false;
  friend bool operator==(const BoxLights&, const BoxLights&) = default;
};
BoxLights SentenceLights(int item);

}  // namespace kindergarten
