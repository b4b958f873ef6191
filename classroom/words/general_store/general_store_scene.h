// The general store: a shopping list of six items; for each, its picture and its name covered by a label. The
// child spells the name on letter buttons, one letter per round: a right letter is uncovered, a wrong one
// dims its button until the next right letter. Counted under activity group 3.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "classroom/shell/activity/game_activity_scene.h"
#include "classroom/shell/activity/game_thread.h"
#include "classroom/words/general_store/general_store_rules.h"
#include "framework/tasks/mm_cooperative_thread.h"

class GeneralStoreScene;
class GeneralStoreWord;
class MMArtistApplicator;
class MMFont;
class TwoStateButton;

namespace general_store {
constexpr std::uint16_t kGameRecord = 2877;
constexpr std::uint16_t kPresenterRecord = 2878;
constexpr std::uint16_t kMedalRecord = 2879;
constexpr std::uint16_t kStoreRecord = 2880;
constexpr std::uint16_t kItemLists = 2884;
constexpr std::uint16_t kButtonsRecord = 2885;
constexpr std::uint16_t kLetterSoundsRecord = 2886;
constexpr std::uint16_t kLayoutsRecord = 2891;
constexpr std::uint8_t kNextStep = 13;
}  // namespace general_store

// Five seconds after a right letter, unless another letter came, the presenter asks for the next one.
class GeneralStoreTimer : public MMLightweightThread {
 public:
  static constexpr std::int32_t kWaitMs = 5000;
  explicit GeneralStoreTimer(GeneralStoreScene* scene);
  int Body() override;
  void SetSounds(std::uint16_t phrase, std::uint16_t letter);
  bool Spoken() const { return spoken_; }

 private:
  GeneralStoreScene* scene_;
  std::uint16_t sounds_[2] = {0xFFFF, 0xFFFF};
  bool spoken_ = false;
};

class GeneralStoreGame : public GameThread {
 public:
  GeneralStoreGame(GeneralStoreScene* scene, std::uint16_t gameRecord);
  int AskQuestion(int) override { return 1; }
  int SetUpProblem(int first) override;
  int JudgeAnswer(std::int16_t right) override;
  int PlayPraise() override;
  int PlayWrongRemark() override;
  int OnTimeout() override;

 private:
  GeneralStoreScene* storeScene_;
};

class GeneralStoreScene : public GameActivityScene<GeneralStoreGame> {
 public:
  static constexpr std::uint8_t kProgressGroup = 3;
  GeneralStoreScene();
  ~GeneralStoreScene() override;

  void Enter() override;
  void Exit() override;
  void HandleEvent(std::uint8_t code, std::int16_t value) override;
  // The next letter, or the next item of the shopping list (scene event 13).
  virtual void NextStep();
  // A letter button was clicked.
  void OnLetter(char letter);
  void SayLetterHint();
  // The spelling of the finished word, then the closing phrases; `done` when it has been said.
  void SpellWord(MMCommand* done);
  std::uint16_t LetterSound(char letter) const;
  void SetAllButtons(bool lit);
  // After a medal or a milestone: the next item comes from a new list.
  void DropWordAndList();

  GeneralStoreWord* Word() const { return word_; }
  const std::vector<std::uint16_t>& ShoppingList() const { return list_; }
  int ListPosition() const { return position_; }
  std::uint16_t CurrentItem() const { return item_; }
  const std::vector<TwoStateButton*>& Buttons() const { return buttons_; }
  const std::string& ButtonLetters() const { return letters_; }
  const general_store::ButtonLooks& Looks() const { return looks_; }
  GeneralStoreTimer* Timer() const { return timer_; }

 private:
  void DrawShoppingList();
  void RemoveWord();
  void ShowLooks();
  void StopTimer();

  std::vector<TwoStateButton*> buttons_;
  std::string letters_;
  general_store::ButtonLooks looks_{0};
  general_store::LetterPresses presses_;
  MMArtistApplicator* itemPicture_ = nullptr;
  std::vector<std::uint16_t> list_;
  int position_ = 0;
  std::uint16_t item_ = 0xFFFF;
  GeneralStoreWord* word_ = nullptr;
  bool newItem_ = true;
  bool listNeeded_ = true;
  MMFont* font_ = nullptr;
  GeneralStoreTimer* timer_ = nullptr;
};

extern GeneralStoreScene* TheGeneralStoreScene;
