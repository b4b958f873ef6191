// Two small scenes that tests put in the hub's place to try the shared layer alone: the first scene with the
// presenter, a level panel and a door; and a room behind the door with the home button, which goes back
// through the cover screen.
#pragma once

#include <cstdint>
#include <vector>

#include "classroom/shell/scenes/title_scene.h"

class ButtonPanel;
class Timer;
class Tracker;

class DemoFirstScene : public TitleScene {
 public:
  static constexpr std::uint8_t kTalkEvent = 100;
  static constexpr std::uint8_t kDoorEvent = 101;
  static constexpr std::uint8_t kLevelEvent = SceneEvent::kSetLevel;

  void Enter() override;
  void Exit() override;
  void HandleEvent(std::uint8_t code, std::int16_t value) override;

  ButtonPanel* LevelPanel() const { return panel_; }
  // The levels the panel reported, in order.
  const std::vector<int>& ChosenLevels() const { return chosen_; }

 private:
  ButtonPanel* panel_ = nullptr;
  std::vector<int> chosen_;
};

class DemoRoomScene : public TitleScene {
 public:
  static constexpr std::uint8_t kLeaveEvent = 102;
  // How long the cover screen shows before the way home goes on.
  static constexpr std::int32_t kCoverMs = 1500;

  void Enter() override;
  void Exit() override;
  void HandleEvent(std::uint8_t code, std::int16_t value) override;
  Tracker* PointerTracker() const { return tracker_; }

 private:
  Tracker* tracker_ = nullptr;
  Timer* coverTimer_ = nullptr;
  bool leaving_ = false;
  std::uint16_t pointerPicture_ = 0xFFFF;
  MMPoint pointerSpot_;
};

extern DemoFirstScene* TheDemoFirstScene;
extern DemoRoomScene* TheDemoRoomScene;
