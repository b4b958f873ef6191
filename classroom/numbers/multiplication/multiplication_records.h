// The script records and title strings of the multiplication drill.
#pragma once

#include <cstdint>

#include "classroom/shell/activity/shared_records.h"

namespace multiplication {

constexpr std::uint16_t kActivityRecord = 1916;
constexpr std::uint16_t kAnswerButtonRecord = 1917;
constexpr std::uint16_t kSentenceLabelRecord = 1918;
constexpr std::uint16_t kGameRecord = 1919;
constexpr std::uint16_t kPresenterRecord = 1920;

// Keys of the activity record.
enum ActivityKey : int {
  kBackground = 0,
  kGridPictures = 1,
  kLevelTable = 4,
  kPraiseSounds = 5,
  kTalkSets = 7,
  kMarkerPicture = 8,
  kFlashPicture = 9,
  kShadowPicture = 10,
  kDecoration = 11,
  kLevelTwoDecoration = 12,
  kDecorationPoint = 13,
  kLevelTwoDecorationPoint = 14,
  kCornerDecoration = 16,
  kCornerDecorationPoint = 17,
  kColumnSound = 18,
  kFirstBuildDelay = 19,
  kStepPause = 20,
  kColumnPause = 21,
  kFlashTime = 22,
  kLabelPause = 23,
  kColumnPictures = 24,
  kLayouts = 25,
  kColumnOffsets = 26,
  kRowPositions = 27,
  kWrongAnimation = 28,
};

// Keys of a level's problem record.
enum LevelKey : int { kMaxDistractor = 0, kWrongChoices = 1, kProblems = 2, kButtonPositions = 3 };

// Keys of a layout record: where each sentence label stands.
enum LayoutKey : int { kFirstFactorAt = 0, kSecondFactorAt = 1, kEqualsAt = 2, kTimesAt = 3, kAnswerAt = 4 };

// Title strings.
constexpr int kFactorText = 1;
constexpr int kEqualsText = 53;
constexpr int kAnswerText = 54;
constexpr int kAlternativeEqualsText = 55;
constexpr int kTimesText = 56;

// Scene events.
constexpr std::uint8_t kNumberChosen = 9;
constexpr std::uint8_t kNewProblem = 13;
constexpr std::uint8_t kEndOfProblem = 15;

}  // namespace multiplication
