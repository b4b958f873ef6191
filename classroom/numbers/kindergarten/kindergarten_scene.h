// Kindergarten addition and subtraction: one small sum at a time shown with items dropping into two boxes,
// answered with numbered buttons. The scene chooses each problem and hands it to its setup thread; its game
// counts the answers under activity group 2.
#pragma once

#include <cstdint>

#include "classroom/shell/activity/game_activity_scene.h"

class KindergartenGame;
class KindergartenSetupThread;

class KindergartenAddSubScene : public GameActivityScene<KindergartenGame> {
 public:
  static constexpr std::uint8_t kProgressGroup = 2;

  KindergartenAddSubScene();
  ~KindergartenAddSubScene() override;

  void Enter() override;
  void Exit() override;
  void HandleEvent(std::uint8_t code, std::int16_t value) override;

  // The level record of the current level.
  std::uint16_t LevelRecord() const;
  bool Addition() const { return addition_; }
  KindergartenSetupThread* SetupThread() const { return setupThread_; }

 private:
  void NewProblem();
  void StopSetupThread();

  KindergartenSetupThread* setupThread_ = nullptr;
  bool addition_ = true;
};
