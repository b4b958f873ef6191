/*
 * Runs the farewell: a main animation plays while side animations follow one another in a ring,
 * and the program is asked to quit when the main animation ends or the canvas is clicked. Enter
 * starts the first side animation through HandleEvent, and each side animation's end command
 * brings the next index back through the same event. Exit silences the button channel and frees
 * the main animation before the base class leaves.
 */
#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/controls/script_pictures.h"
#include "classroom/shell/random/random_sequence.h"
#include "classroom/shell/records/grade_rows.h"
#include "classroom/shell/scenes/opening/splash_scene.h"
#include "classroom/shell/timers/timer.h"
#include "framework/animation/mm_animation.h"
#include "framework/animation/mm_animation_thread.h"
#include "framework/app/mm_application.h"
#include "framework/scene/mm_applicator.h"
#include "framework/sound/sound_channel.h"
#include "framework/sound/sound_handle.h"

IntroScene* TheIntroScene = nullptr;

namespace {
constexpr MMRect kWholeCanvas{0, 0, 640, 480};
constexpr std::int16_t kAnimationLayerOffset = 100;
}  // namespace

void IntroScene::Enter() {
  TitleScene::Enter();
  quitting_ = false;
  sideStarted_ = 0;
  Add(MakeClickArea(kWholeCanvas, kCoverLayer, new EventCommand(this, SceneEvent::kQuit, -1)));
  const MMScriptRecord record(kIntroRecord, kKeyedRowWidth);
  const std::uint16_t background = GradeMediaRow(record, 2);
  if (background != kNoId) Add(new MMArtistApplicator(background, MMPoint{0, 0}, 1));
  mainAnimation_ = new MMAnimation(GradeIdRow(record, 0), MMAnimation::kLoadWhenAttached);
  mainAnimation_->SetEndCommand(new EventCommand(this, SceneEvent::kQuit, -1));
  mainAnimation_->SetLayerOffset(kAnimationLayerOffset);
  Add(mainAnimation_);
  mainAnimation_->Goto(1);
  HandleEvent(kSideAnimationEvent, 0);
  const MMScriptRecord sounds(kSceneSoundsRecord, kKeyedRowWidth);
  // A negative pick means there is no row to play, and the scene then goes on without a sound.
  const std::int32_t pick = PickRandomRow(CountTaggedRows(sounds, 0));
  if (pick >= 0 && ButtonChannel != nullptr)
    ButtonChannel->Play(MMSoundHandle(MediaRow(sounds, 0, static_cast<int>(pick))), 1);
}

void IntroScene::Exit() {
  if (ButtonChannel != nullptr && !ButtonChannel->IsSilent()) ButtonChannel->Stop();
  if (mainAnimation_ != nullptr) {
    if (mainAnimation_->IsRunning() != 0) mainAnimation_->Stop();
    // The animation leaves the scene before it is deleted, so that the base Exit finds no dangling
    // member.
    Remove(mainAnimation_);
    delete mainAnimation_;
    mainAnimation_ = nullptr;
  }
  TitleScene::Exit();
}

void IntroScene::HandleEvent(std::uint8_t code, std::int16_t value) {
  switch (code) {
    case SceneEvent::kQuit:
      // The animation's end and a click may both ask; the program is asked to quit once.
      if (!quitting_) {
        quitting_ = true;
        QuitProgram();
      }
      break;
    case kSideAnimationEvent:
      PlaySideAnimation(value);
      break;
    default:
      break;
  }
}

void IntroScene::PlaySideAnimation(int n) {
  const MMScriptRecord record(kIntroRecord, kKeyedRowWidth);
  const int count = CountTaggedRows(record, 1);
  // Without side animations there is nothing to cycle through.
  if (count <= 0) return;
  // In C++ the remainder keeps the sign of n, so the sign is dropped first: with 3 animations, -4
  // becomes 4 and then index 1.
  if (n < 0) n = -n;
  n %= count;
  auto* animation = new MMAnimation(IdRow(record, 1, n), MMAnimation::kUseWhileAttached);
  if (animation->Thread() != nullptr) animation->Thread()->SetPriority(PriorityAheadOfTasks());
  // The next index wraps to 0 after the last: with 3 animations, n = 2 asks for 0. A single
  // animation asks for itself again.
  animation->SetEndCommand(
      new EventCommand(this, kSideAnimationEvent, static_cast<std::int16_t>((n + 1) % count)));
  animation->SetOffset(GradePointRow(record, 3));
  Add(animation);
  animation->Goto(1);
  ++sideStarted_;
}
