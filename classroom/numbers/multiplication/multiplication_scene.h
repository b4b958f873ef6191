// The multiplication drill: a × b shown as a column of a items that grows into an a × b grid, the sentence
// a × b = ? written out, and numbered answer buttons. The scene judges the chosen number; its game counts it
// under activity group 0.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "classroom/shell/activity/game_activity_scene.h"
#include "classroom/shell/random/random_sequence.h"

class LabelledPicture;
class MMApplicator;
class MultiplicationGame;
class MultiplicationSetupThread;

class MultiplicationScene : public GameActivityScene<MultiplicationGame> {
 public:
  static constexpr std::uint8_t kProgressGroup = 0;

  MultiplicationScene();
  ~MultiplicationScene() override;

  void Enter() override;
  void Exit() override;
  void HandleEvent(std::uint8_t code, std::int16_t value) override;

  std::int16_t FactorA() const { return factorA_; }
  std::int16_t FactorB() const { return factorB_; }
  int Product() const { return factorA_ * factorB_; }
  // The problem record of the current level.
  std::uint16_t LevelRecord() const;
  LabelledPicture* AnswerLabel() const { return answerLabel_; }
  MultiplicationSetupThread* SetupThread() const { return setupThread_; }

 private:
  void PickProblem();
  void NewProblem();
  void EndProblem();
  void NumberChosen(int n);
  void StopSetupThread();

  std::int16_t factorA_ = 0;
  std::int16_t factorB_ = 0;
  LabelledPicture* answerLabel_ = nullptr;
  // One order of problems per level, kept across visits.
  std::array<std::unique_ptr<RandomSequence>, kLevels> problemOrder_;
  MMApplicator* decoration_ = nullptr;
  MMApplicator* levelTwoDecoration_ = nullptr;
  MultiplicationSetupThread* setupThread_ = nullptr;
};
