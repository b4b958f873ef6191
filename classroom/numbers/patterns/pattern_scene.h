// Patterns: a line whose first slots hold a repeating pattern, and a tray of items below; the child continues
// the pattern by clicking, slot after slot, the tray item that comes next, and each right one is carried onto
// the line. The game counts under activity group 1.
#pragma once

#include <cstdint>
#include <vector>

#include "classroom/numbers/patterns/pattern_rules.h"
#include "classroom/shell/activity/game_activity_scene.h"
#include "classroom/shell/activity/game_thread.h"

class MMManualSemaphore;
class PatternAnimThread;
class PatternItem;
class PatternScene;

class PatternGame : public GameThread {
 public:
  explicit PatternGame(PatternScene* scene);
  void HandleEvent(std::uint8_t code, std::int16_t value) override;
  int SetUpProblem(int first) override;
  int EndRound() override;
  int PlayHint() override;

 private:
  // Waits on the scene's shared semaphore until the carrying animations are done.
  int WaitForCarrying();
  PatternScene* patternScene_;
};

class PatternScene : public GameActivityScene<PatternGame> {
 public:
  static constexpr std::uint16_t kActivityRecord = 3273;
  static constexpr std::uint16_t kGameRecord = 3274;
  static constexpr std::uint16_t kHintRecord = 3275;
  static constexpr std::uint8_t kTrayItemClicked = 9;
  static constexpr std::uint8_t kNewProblem = 13;
  static constexpr std::uint8_t kEndOfProblem = 15;
  static constexpr std::uint8_t kAllCarried = 55;

  PatternScene();
  ~PatternScene() override;

  void Enter() override;
  void Exit() override;
  void HandleEvent(std::uint8_t code, std::int16_t value) override;

  void ShowTray();
  int UnitLength() const { return static_cast<int>(unit_.size()); }
  const std::vector<patterns::Item>& Unit() const { return unit_; }
  const std::vector<PatternItem*>& Tray() const { return tray_; }
  const std::vector<PatternItem*>& Line() const { return line_; }
  int Slots() const { return slots_; }
  PatternAnimThread* AnimThread() const { return animThread_; }
  MMManualSemaphore* SharedSemaphore() const { return shared_; }

 private:
  void NewProblem();
  void Clear();
  void PlaceOnLine(PatternItem* item);
  void TrayItemClicked(int choice);
  void SkipAnimations();

  std::uint16_t patternRecord_ = 0xFFFF;
  int slots_ = 0;
  int given_ = 0;
  std::vector<patterns::Item> unit_;
  std::vector<PatternItem*> tray_;
  std::vector<PatternItem*> line_;
  PatternAnimThread* animThread_ = nullptr;
  MMManualSemaphore* shared_ = nullptr;
};
