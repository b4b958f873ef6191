// The box quiz's rules without a board: which objects stand in the boxes of a question and where, how an
// object is centred in its frame, how a click on a box is judged, and what the presenter does when the
// pointer has rested on a box.
#pragma once

#include <cstdint>
#include <vector>

#include "classroom/numbers/common/draws.h"

namespace box_quiz {

constexpr std::uint16_t kNoObject = 0xFFFF;

struct QuestionBoxes {
  // Object record ids, the right object first; places[i] is the layout row of box i.
  std::vector<std::uint16_t> objects;
  std::vector<int> places;
};

// The right object and `boxCount` - 1 wrong ones: box i (from 1) takes the wrong entry that `pickWrong` draws
// (a sequence over boxCount - 1 values); a missing entry, or one that names the right object again, gives no
// box. Every box then takes the layout row that `pickPlace` (a sequence over boxCount values) draws.
QuestionBoxes BuildQuestion(std::uint16_t right, const std::vector<std::uint16_t>& wrongs, int boxCount,
                            const NextDraw& pickWrong, const NextDraw& pickPlace);

// Where a picture of `picture` pixels starts inside a frame of `frame` pixels so that it sits in its middle.
inline int CentreOffset(int frame, int picture) {
  return frame / 2 - picture / 2;
}

enum class BoxClick { Ignored, Right, Wrong };
// A box's value is its object record, or -1 once it was marked wrong.
BoxClick JudgeBox(bool boxesActive, int boxValue, int rightObject);

struct HoverStep {
  bool stopTalk = false;  // the name said before is cut short
  bool say = false;       // the presenter names the box under the pointer
};
// After the pointer rested on a box: nothing while the quiz is quiet or solved; a name still being said is
// cut short; a new name is said unless the presenter is busy (with something else) or no box is under the
// pointer (value -1).
HoverStep DecideHover(bool quiet, bool solved, bool talking, bool presenterBusy, int boxValue);

}  // namespace box_quiz
