// The flip cards' game: deals the cards of a card list face down, turns the cards the child clicks, compares
// each second card with the first one, counts pairs as right and non-pairs as wrong, and deals again when
// every pair is found.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "classroom/shell/activity/game_thread.h"

class FlipCard;
class FlipCardScene;
class MMFont;

class FlipCardGame : public GameThread {
 public:
  static constexpr std::uint8_t kCardClicked = 3;
  static constexpr std::int32_t kDealPauseMs = 400;
  static constexpr std::int32_t kLookMs = 600;
  FlipCardGame(FlipCardScene* scene, std::uint16_t gameRecord);
  ~FlipCardGame() override;

  void HandleEvent(std::uint8_t code, std::int16_t value) override;
  int SetUpProblem(int first) override;
  int DispatchEvent() override;
  int PlayWrongRemark() override;
  int IsInterruptEvent(std::uint8_t code) override;

  const std::vector<FlipCard*>& Cards() const { return cards_; }
  FlipCard* FirstCard() const { return first_; }
  int RemovedCount() const { return removed_; }
  int RemarkCounter() const { return remarkCounter_; }
  bool Dealing() const { return dealing_; }
  std::uint16_t DealRecord() const { return dealRecord_; }
  // Every card shows its word in the language.
  void ShowLanguage(int language);
  // The pair of cards the child turned up that the game has not judged yet is counted at once, as its
  // judgement would count it, without a word: the child leaves (home, a level, the window closed) before the
  // cards have turned and been looked at and the word said. Nothing when no pair waits.
  void CountTakenPair();

 private:
  void RemoveCards();
  int OnCardClicked(int index);
  int Deal();
  // After an interrupting event (home, a level) cut a wait for the pair short: the pair is counted.
  int LeaveTakenPair();

  // The second card turned is the child's answer: it is taken then, judged after the turn and the look.
  struct TakenPair {
    bool taken = false;
    bool pair = false;
    bool solves = false;        // the last pair of the deal
    bool meterCounted = false;  // the level's counter has this problem already
  };

  FlipCardScene* flipScene_;
  std::vector<FlipCard*> cards_;
  // Clicks on cards taken while the game was busy with an earlier one, in their order.
  std::deque<int> clicks_;
  FlipCard* first_ = nullptr;
  FlipCard* current_ = nullptr;
  int removed_ = 0;
  int remarkCounter_ = 5;
  std::uint16_t layout_ = 0xFFFF;
  std::uint16_t dealRecord_ = 0xFFFF;
  bool dealing_ = false;
  MMFont* font_ = nullptr;
  TakenPair taken_;
};
