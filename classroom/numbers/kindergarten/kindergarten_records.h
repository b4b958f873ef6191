// The script records, keys, title strings and events of the kindergarten sums.
#pragma once

#include <cstdint>

#include "classroom/shell/activity/shared_records.h"

namespace kindergarten {

constexpr std::uint16_t kActivityRecord = 3316;
constexpr std::uint16_t kSentenceLabelRecord = 3309;
constexpr std::uint16_t kPraiseRecord = 1024;

// Keys of the activity record.
enum ActivityKey : int {
  kMoveSound = 0,
  kBackground = 1,
  kGame = 3,
  kLevelTable = 4,
  kFirstBox = 5,
  kSecondBox = 6,
  kShadowOffset = 7,
  kShadowPicture = 8,
  kItemPictures = 9,
  kFirstLayouts = 10,
  kSecondLayouts = 11,
  kSignPicture = 12,
  kSignPoint = 13,
  kLabelPositions = 14,
  kAnswerButton = 15,
  kThreeButtonPlaces = 16,
  kFourButtonPlaces = 17,
  kPresenter = 18,
  kTalkAnimations = 20,
  kAdditionWords = 21,
  kSubtractionWords = 22,
};

// Keys of a level record.
enum LevelKey : int { kLargestNumber = 0, kButtonCount = 1, kAdditions = 2, kSubtractions = 3 };

// Keys of a box record.
enum BoxKey : int { kBoxPosition = 0, kBoxPicture = 1, kBoxLitPicture = 2 };

// Keys of the label position record.
enum LabelKey : int { kFirstNumberAt = 0, kSignAt = 1, kSecondNumberAt = 2, kEqualsAt = 3, kAnswerAt = 4 };

// Keys of a words record: the spoken operation and equals words.
enum WordKey : int { kOperationWord = 1, kEqualsWord = 2 };

// The game record's wrong-answer animation.
constexpr int kWrongAnimationRow = 13;

// Title strings.
constexpr int kEqualsText = 53;
constexpr int kAnswerText = 54;
constexpr int kPlusText = 57;
constexpr int kMinusText = 58;

// Events: an answer button (to the setup thread, value = its index), and the scene's own.
constexpr std::uint8_t kButtonClicked = 9;
constexpr std::uint8_t kNewProblem = 13;
constexpr std::uint8_t kEndOfProblem = 15;

// Layers of the board.
constexpr std::int16_t kBoxLayer = 500;
constexpr std::int16_t kLitBoxLayer = 501;
constexpr std::int16_t kAnswerLabelLayer = 501;
constexpr std::int16_t kShadowLayer = 600;
constexpr std::int16_t kItemLayer = 650;

}  // namespace kindergarten
