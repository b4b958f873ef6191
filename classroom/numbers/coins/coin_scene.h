// Paying with coins: an item with its price on a counter, the child's purse in a coin tray, and the amount
// paid so far. Every coin that does not pay too much is a right answer and the exact price solves the
// problem; paying too much is a wrong answer and the same price comes again with a full purse. The game
// counts under activity group 4.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "classroom/numbers/coins/coin_rules.h"
#include "classroom/shell/activity/game_activity_scene.h"
#include "classroom/shell/activity/game_thread.h"
#include "classroom/shell/activity/shared_records.h"
#include "classroom/shell/random/random_sequence.h"

class AmountDisplay;
class CoinScene;
class CoinTray;
class MMAnimation;
class MMArtistApplicator;

namespace coins {
constexpr std::uint16_t kGameRecord = 1670;
constexpr std::uint16_t kPresenterRecord = 1671;
constexpr std::uint8_t kEndOfProblem = 15;
constexpr std::uint8_t kPraiseDataPoint = 50;
constexpr std::uint8_t kProgressGroup = 4;
}  // namespace coins

// Which problem record of a level comes next, and the price at the third level.
struct ProblemPicker {
  bool reset = true;
  std::unique_ptr<RandomSequence> order;
  // The next value of a sequence over n values, made again first when the reset flag is set.
  int Next(int n);
};

class CoinGame : public GameThread {
 public:
  explicit CoinGame(CoinScene* scene);
  int AskQuestion(int repeat) override;
  int SetUpProblem(int first) override;
  int EndRound() override;
  int PlayPraise() override;
  int PlayWrongRemark() override;
  int IsInterruptEvent(std::uint8_t code) override;
  int PlayHint() override;

 private:
  int PlayPraiseAnimation();
  CoinScene* coinScene_;
};

class CoinScene : public GameActivityScene<CoinGame> {
 public:
  CoinScene();
  ~CoinScene() override;

  void Enter() override;
  void Exit() override;
  void HandleEvent(std::uint8_t code, std::int16_t value) override;

  // The game's part of a new problem: item, price, purse, and the question to ask (sounds in order). False
  // when the data gives no problem that can be played.
  bool SetUpProblem(std::vector<std::uint16_t>& question);
  // The praise animation of the next key-31 row, made and started; null without one.
  MMAnimation* StartPraiseAnimation(MMCommand* done);
  void EndPraiseAnimation();
  void KeepProblem() { newProblem_ = false; }
  // The game's own wrong-answer remarks alternate over the whole run (the scene lives as long as the run).
  int NextWrongRemark() { return wrongRemarks_++; }
  void NextProblemIsNew() { newProblem_ = true; }

  CoinTray* Tray() const { return tray_.get(); }
  AmountDisplay* PriceDisplay() const { return priceDisplay_.get(); }
  AmountDisplay* PaidDisplay() const { return paidDisplay_.get(); }
  int Price() const { return price_; }
  int PurseValue() const { return purseValue_; }
  std::uint16_t ProblemRecord() const { return problemRecord_; }
  MMAnimation* PraiseAnimation() const { return praiseAnimation_; }

 private:
  std::uint16_t ChooseProblemRecord();
  bool FillPurse(std::uint16_t record);
  // How many prices the third level's range holds.
  int ThirdLevelRange() const;
  void PlaceItem();
  void RemoveItem();
  void CoinPaid(int kind);
  void PraiseDataPoint();
  void StopPraiseAnimation();
  void StopTray();

  std::unique_ptr<CoinTray> tray_;
  int purseValue_ = 0;
  int price_ = 0;
  std::uint16_t problemRecord_ = 0xFFFF;
  bool newProblem_ = true;
  int wrongRemarks_ = 0;
  bool stopPresenterOnCoin_ = true;
  MMArtistApplicator* item_ = nullptr;
  MMArtistApplicator* counterFront_ = nullptr;
  MMAnimation* praiseAnimation_ = nullptr;
  MMArtistApplicator* praiseDecoration_ = nullptr;
  std::vector<MMArtistApplicator*> decorations_;
  std::unique_ptr<AmountDisplay> priceDisplay_;
  std::unique_ptr<AmountDisplay> paidDisplay_;
  std::unique_ptr<RandomSequence> praiseOrder_;
  std::unique_ptr<RandomSequence> phraseOrder_;
  std::unique_ptr<RandomSequence> pictureOrder_;
  int itemPhrase_ = 0;
  ProblemPicker picker_;
};
