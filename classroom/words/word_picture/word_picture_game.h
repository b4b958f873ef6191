// The game of word and picture: a right drop counts a right answer and, when it fills the last picture,
// praises (with the distractor tiles hidden first); a wrong drop counts a wrong answer and shows a remark.
#pragma once

#include <cstdint>

#include "classroom/shell/activity/game_thread.h"

class WordPictureScene;

class WordPictureGame : public GameThread {
 public:
  static constexpr std::int32_t kLevelTwoPraisePauseMs = 1500;
  static constexpr int kWrongAnimationRow = 13;

  WordPictureGame(WordPictureScene* scene, std::uint16_t gameRecord);

  int SetUpProblem(int first) override;
  int EndRound() override;
  int IsProblemSolved() override;
  void BeforePraise() override;
  int PlayPraise() override;
  int OnAnswered(int) override { return 1; }
  int PlayWrongRemark() override;
  int IsInterruptEvent(std::uint8_t code) override;
  // The presenter was asked to say the word of a right drop: the answer must not stop it.
  void ClearQuestionFlag() { feedbackTalking = 0; }

 private:
  WordPictureScene* wordScene_;
};
