// The 25 numbered scenes by which the title names its screens. Slots whose scene has not been built yet stay
// empty.
#pragma once

#include <cstdint>

class TitleScene;

constexpr int kSceneCount = 25;
extern TitleScene* SceneTable[kSceneCount];

enum SceneSlot : int {
  kHubSlot = 0,
  kAttributeRuleSlot = 1,
  kCountingSlot = 2,
  kMissingLetterSlot = 3,
  kGeneralStoreSlot = 4,
  kFlipCardSlot = 5,
  kCompareSlot = 6,
  kPatternSlot = 7,
  kKindergartenAddSubSlot = 8,
  kWordPictureSlot = 9,
  kStoryReaderSlot = 10,
  kCoinSlot = 11,
  kMultiplicationSlot = 12,
  kBoxQuizSlot = 13,
  kPaintPageSlot = 14,
  kMovieSlot = 15,
  kFrameChoiceSlot = 16,
  kPrintPictureSlot = 17,
  kAddSubSlot = 18,
  kLetterGameSlot = 19,
  kShapeRuleSlot = 20,
  kSignInSlot = 21,
  kProgressReportSlot = 22,
  kAnimationBrowserSlot = 23,
  kWordToolSlot = 24,
};

// The scene of a slot; null for an index outside the table or an empty slot.
TitleScene* SceneAt(int index);
