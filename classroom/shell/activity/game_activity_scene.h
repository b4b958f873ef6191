// An activity scene with its game of a known type: the scene reaches its game as that type, and answers the
// two events every activity answers alike. A new level sets the level, tells the game and shows the level on
// the medal meter; "home" goes to the game. A scene does its own part of either event, then passes it on
// here.
#pragma once

#include <cstdint>

#include "classroom/shell/activity/activity_scene.h"
#include "classroom/shell/events/event_command.h"

template <typename GameType>
class GameActivityScene : public ActivityScene {
 public:
  // The running game; null before Enter starts it and after Exit.
  GameType* Game() const { return static_cast<GameType*>(ActivityScene::Game()); }

  void HandleEvent(std::uint8_t code, std::int16_t value) override {
    switch (code) {
      case SceneEvent::kSetLevel:
        ActivityScene::HandleEvent(code, value);
        ShowLevelOnMeter();
        break;
      case SceneEvent::kGoHome:
        PassHomeToGame(code, value);
        break;
      default:
        ActivityScene::HandleEvent(code, value);
        break;
    }
  }
};
