// The box quiz's game: the question talk with its follow-up and the first-question hint, the name of a box
// said after the pointer rested on it, and the reveal of the right object as the praise.
#pragma once

#include <cstdint>

#include "classroom/shell/activity/game_thread.h"

class BoxQuizScene;
class MMAnimation;

class BoxQuizGame : public GameThread {
 public:
  static constexpr std::int32_t kHoverRestMs = 700;
  BoxQuizGame(BoxQuizScene* scene, std::uint16_t gameRecord);
  ~BoxQuizGame() override;

  int SetUpProblem(int first) override;
  int EndRound() override;
  int DispatchEvent() override;
  int PlayPraise() override;
  int PlayWrongRemark() override;
  int PlayMedalEarned() override;
  int PlayMilestone() override;
  int AnnounceLevel() override;
  void Finish() override;

  void ClearTalking() { talking_ = false; }
  bool Quiet() const { return quiet_; }
  bool Talking() const { return talking_; }
  bool FirstQuestionHintPending() const { return firstQuestionHint_; }
  MMAnimation* RevealAnimation() const { return reveal_; }

 private:
  int SayHoveredBox();
  void AskTheQuestion(std::uint16_t sound);
  void AfterQuestionTalk();
  void QuestionDone();
  int Reveal();
  // Replaces the reveal animation by a new one of `animation`; its data slot 0 (or its end, when it has no
  // data slot) or its end releases the game.
  void StartRevealAnimation(std::uint16_t animation, bool releaseAtDataPoint);
  void DropRevealAnimation();
  bool RevealRunning() const;
  std::uint16_t SceneResource(int key, int n = 0) const;

  BoxQuizScene* quiz_;
  bool firstQuestionHint_ = true;
  bool talking_ = false;
  bool quiet_ = true;
  MMAnimation* reveal_ = nullptr;
};
