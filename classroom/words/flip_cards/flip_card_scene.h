// The flip cards: a memory game of face-down cards, two turned at a time; a word and the same word, or a word
// and its picture, make a pair that stays face up and is spoken. Counted under group 3 (group 4 at grade 0).
#pragma once

#include <cstdint>

#include "classroom/shell/activity/game_activity_scene.h"

class FlipCardGame;

namespace flip_cards {
constexpr std::uint16_t kActivityRecord = 1534;
constexpr std::uint16_t kMedalRecord = 1535;
constexpr std::uint16_t kGameRecordFirstGrade = 1536;
constexpr std::uint16_t kGameRecord = 1537;
constexpr std::uint16_t kLanguageAnnouncements = 1538;
constexpr std::uint16_t kPresenterRecord = 1539;
// Deal records by level: grade index 0, and the others (the grade-2 deals serve every grade but 0).
constexpr std::uint16_t kDealsFirstGrade[3] = {1540, 1541, 1542};
constexpr std::uint16_t kDeals[3] = {1543, 1544, 1545};
enum ActivityKey : int {
  kFirstGradeBackground = 0,
  kBackground = 1,
  kFaceUpPicture = 2,
  kFontName = 3,
  kFontSize = 4,
  kTextColour = 5,
  kFlipSound = 6,
  kBacks = 7,
  kFlipAnimations = 8,
  kWrongRemarks = 9,
};
}  // namespace flip_cards

class FlipCardScene : public GameActivityScene<FlipCardGame> {
 public:
  FlipCardScene();
  void Enter() override;
  void Exit() override;
  void HandleEvent(std::uint8_t code, std::int16_t value) override;

  // The group the answers count under: 4 at grade index 0, else 3.
  static std::uint8_t ProgressGroupFor(int gradeIndex) { return gradeIndex == 0 ? 4 : 3; }
  // The deal record for a grade index and level.
  static std::uint16_t DealRecordFor(int gradeIndex, int level);
  int Language() const { return language_; }

 private:
  std::uint8_t language_ = 0;
};
