// An activity of the tests' own making on the shared activity layer: a screen with a right and a wrong answer
// box and a finish box, a medal meter, and a game that counts the problems it sets up. Its game record and
// animations are added to the demo disc by TestActivityData.
#pragma once

#include <cstdint>
#include <vector>

#include "classroom/shell/activity/activity_scene.h"
#include "classroom/shell/activity/game_thread.h"
#include "classroom/shell/activity/medal_meter.h"
#include "classroom/shell/controls/script_pictures.h"
#include "datakit/classroom/classroom_records.h"
#include "datakit/framework/animation_record_builder.h"
#include "demo/lumora/lumora_demo_disc.h"
#include "demo/lumora/shell/lumora_demo_activity.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/mm_applicator.h"
#include "framework/tasks/mm_application_clock.h"

namespace test_activity {

// The game record and its animations.
constexpr std::uint16_t kGameRecord = 3590;
constexpr std::uint16_t kIntroAnimation = 3591;
constexpr std::uint16_t kInstructionsAnimation = 3592;
constexpr std::uint16_t kQuestionAnimation = 3593;
constexpr std::uint16_t kHintAnimation = 3594;
// Colours of the figures the animations show at the presenter's place, and where to look for them.
constexpr std::uint8_t kIntroIndex = 30;
constexpr std::uint8_t kQuestionIndex = 25;
constexpr std::uint8_t kHintIndex = 31;
constexpr int kFigureX = 291, kFigureY = 193, kFigureCentreX = 331, kFigureCentreY = 253;
constexpr int kAnimationFrameMs = 300;
// The boxes of the screen.
constexpr MMRect kRightBox{80, 300, 160, 380};
constexpr MMRect kWrongBox{440, 300, 520, 380};
constexpr MMRect kFinishBox{280, 40, 360, 100};
constexpr std::uint8_t kRightIndex = 21, kWrongIndex = 27, kFinishIndex = 29;
constexpr std::uint8_t kProgressGroup = 1;

constexpr int Centre(int a, int b) {
  return (a + b) / 2;
}

// The disc's extra data: three figure pictures and the game's animations (two frames each, then the end).
inline void AddData(datakit::ScriptFileWriter& script, std::vector<datakit::PictureSpec>& pictures) {
  const int first = static_cast<int>(pictures.size());
  for (std::uint8_t colour : {kIntroIndex, kQuestionIndex, kHintIndex}) {
    datakit::PictureSpec figure;
    figure.width = 80;
    figure.height = 120;
    figure.pixels.assign(80 * 120, colour);
    pictures.push_back(figure);
  }
  const auto animation = [&](std::uint16_t id, int pictureIndex) {
    datakit::AnimationRecordBuilder(script.record(id))
        .layers(1)
        .frame(1, kAnimationFrameMs)
        .layer(0, 0, kFigureX, kFigureY)
        .picture(static_cast<std::uint16_t>(0x4000 | (first + pictureIndex)))
        .frame(2, kAnimationFrameMs)
        .layer(0, 0, kFigureX, kFigureY)
        .picture(static_cast<std::uint16_t>(0x4000 | (first + pictureIndex)));
  };
  animation(kIntroAnimation, 0);
  animation(kInstructionsAnimation, 0);
  animation(kQuestionAnimation, 1);
  animation(kHintAnimation, 2);
  auto& game = script.record(kGameRecord);
  datakit::classroom::long_row(game, 6, kIntroAnimation);
  datakit::classroom::long_row(game, 0, kInstructionsAnimation);
  datakit::classroom::long_row(game, 3, kInstructionsAnimation);
  datakit::classroom::long_row(game, 8, kQuestionAnimation);
  datakit::classroom::long_row(game, 9, kHintAnimation);
}

class TestGame : public GameThread {
 public:
  using GameThread::GameThread;
  static inline int runningBodies = 0;
  void Body() override {
    ++runningBodies;
    GameThread::Body();
    --runningBodies;
  }
  int SetUpProblem(int first) override {
    problems.push_back({MMApplicationTime(), first});
    return 1;
  }
  struct Problem {
    std::int32_t time;
    int first;
  };
  std::vector<Problem> problems;
};

class TestActivity : public ActivityScene {
 public:
  static constexpr std::uint8_t kRightEvent = 90, kWrongEvent = 91, kFinishEvent = 92;

  TestActivity() { progressIndex = kProgressGroup; }
  void Enter() override {
    Add(new MMApplicator(new MMRectArtist({0, 0, 640, 480}, 22, 0)));
    ActivityScene::Enter();
    medalMeter = new MedalMeter(0, 0, 100, MedalMeter::kDefaultPosition);
    Add(medalMeter);
    Box(kRightBox, kRightIndex, kRightEvent);
    Box(kWrongBox, kWrongIndex, kWrongEvent);
    Box(kFinishBox, kFinishIndex, kFinishEvent);
    game = new TestGame(this, kGameRecord);
    StartGame(game);
  }
  void Exit() override {
    game = nullptr;
    ActivityScene::Exit();
  }
  void HandleEvent(std::uint8_t code, std::int16_t value) override {
    if (Game() == nullptr) return ActivityScene::HandleEvent(code, value);
    switch (code) {
      case kRightEvent:
        Game()->SetSolved(1);
        Game()->HandleEvent(SceneEvent::kAnswer, 1);
        break;
      case kWrongEvent:
        Game()->HandleEvent(SceneEvent::kAnswer, 0);
        break;
      case kFinishEvent:
        Game()->HandleEvent(SceneEvent::kGoHome, -1);
        break;
      default:
        ActivityScene::HandleEvent(code, value);
    }
  }
  TestGame* game = nullptr;

 private:
  void Box(const MMRect& box, std::uint8_t colour, std::uint8_t code) {
    Add(new MMApplicator(new MMRectArtist(box, colour, 200)));
    Add(MakeClickArea(box, 201, new EventCommand(this, code, -1)));
  }
};

}  // namespace test_activity
