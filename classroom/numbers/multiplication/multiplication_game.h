// The multiplication drill's game: it asks the scene for each new problem and waits while the first one
// builds, clears the board at the end of a problem, praises by naming the whole sentence, and remarks on
// wrong answers now and then.
#pragma once

#include "classroom/shell/activity/game_thread.h"

class MultiplicationScene;

class MultiplicationGame : public GameThread {
 public:
  static constexpr std::int32_t kFirstBuildWaitMs = 15000;
  static constexpr std::int32_t kShortestPraiseMs = 5000;

  explicit MultiplicationGame(MultiplicationScene* scene);

  int SetUpProblem(int first) override;
  int EndRound() override;
  int PlayPraise() override;
  int PlayWrongRemark() override;
  int IsInterruptEvent(std::uint8_t code) override;

 private:
  MultiplicationScene* multiplicationScene_;
};
