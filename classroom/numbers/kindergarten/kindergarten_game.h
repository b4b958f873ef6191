// The kindergarten sums' game: it asks the scene for each problem (waiting while the first one is shown),
// clears the board at the end of a problem, praises by speaking the whole sentence while the boxes light up,
// remarks on wrong answers now and then, and hints with the game record's hint animation.
#pragma once

#include <cstdint>
#include <vector>

#include "classroom/shell/activity/game_thread.h"

class KindergartenAddSubScene;

class KindergartenGame : public GameThread {
 public:
  static constexpr std::int32_t kFirstProblemWaitMs = 10000;
  static constexpr std::int32_t kShortestPraiseMs = 7000;
  // The sentence: praise, a, the operation word, b, the equals word, r.
  static constexpr int kSentenceItems = 6;

  KindergartenGame(KindergartenAddSubScene* scene, std::uint16_t gameRecord);

  int SetUpProblem(int first) override;
  int EndRound() override;
  int PlayPraise() override;
  int PlayWrongRemark() override;
  int IsInterruptEvent(std::uint8_t code) override;
  int PlayHint() override;

  // The sounds of the answer sentence of the current problem.
  std::vector<std::uint16_t> AnswerSentence() const;

 private:
  KindergartenAddSubScene* kindergartenScene_;
};
