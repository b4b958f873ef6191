#include "classroom/shell/activity/activity_scene.h"

#include <algorithm>

#include "classroom/shell/activity/game_thread.h"
#include "classroom/shell/activity/medal_meter.h"
#include "classroom/shell/activity/save_progress.h"
#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/controls/script_pictures.h"
#include "classroom/shell/panels/button_panel.h"
#include "classroom/shell/progress/player_progress.h"
#include "classroom/shell/scenes/scene_table.h"
#include "framework/app/mm_application.h"
#include "framework/scene/mm_applicator.h"

ActivityScene::ActivityScene()
    : level(static_cast<std::int8_t>(std::min<int>(PlayerLevel, kLevels - 1))),
      levelCounters(new std::array<std::int16_t, kLevels>{}) {}

ActivityScene::~ActivityScene() {
  delete levelCounters;
}

void ActivityScene::SetLevel(int value) {
  level = static_cast<std::int8_t>(std::clamp(value, 0, kLevels - 1));
}

void ActivityScene::StartForNewChild() {
  reloadLevel = 1;
  levelCounters->fill(0);
}

void ActivityScene::Enter() {
  if (reloadLevel != 0) {
    SetLevel(PlayerLevel);
    reloadLevel = 0;
  }
  TitleScene::Enter();
  levelPanel_ = new ButtonPanel(this, kLevelPanelRecord, SceneEvent::kSetLevel, level, 0);
  Add(levelPanel_);
  std::uint16_t frame = kFrameRecord;
  if (alternateLayout != 0) {
    Add(new ButtonPanel(this, kSecondPanelRecord, SceneEvent::kPanelChoice, 0, 0));
    frame = kAlternateFrameRecord;
  }
  if (noHomeButton == 0) Add(MakeScriptPicture(frame));
}

void ActivityScene::Exit() {
  // The game reads the meter, the presenter and the scene's members: it stops before any of them goes.
  StopGame();
  // A progress that cannot be written is told and stays unsaved in memory: a later save writes it.
  SaveProgressIfChanged();
  levelPanel_ = nullptr;
  medalMeter = nullptr;
  TitleScene::Exit();
}

void ActivityScene::StartGame(GameThread* game) {
  StopGame();
  game_ = game;
  workerThread = game;
  if (game != nullptr) game->Activate();
}

void ActivityScene::StopGame() {
  if (game_ == nullptr) return;
  if (game_->GetState() != MMCooperativeThread::kInactive) game_->Terminate();
  if (workerThread == game_) workerThread = nullptr;
  delete game_;
  game_ = nullptr;
}

int ActivityScene::SaveProgressIfChanged() {
  if (CurrentProgress == nullptr || !CurrentProgress->IsDirty()) return 1;
  return SaveCurrentProgress();
}

void ActivityScene::HandleEvent(std::uint8_t code, std::int16_t value) {
  switch (code) {
    case SceneEvent::kSetLevel:
      if (value != level) SetLevel(value & 0xFF);
      if (game_ != nullptr) game_->HandleEvent(code, value);
      break;
    case SceneEvent::kQuitRule:
      if (value != 0 || QuitMessageShown != 0) {
        GoToHub();
      } else {
        ShowQuitMessage();
      }
      break;
    case SceneEvent::kGoOn:
      // Asked after a game that has ended (its progress could not be saved): going on is playing the
      // activity again, with a new game.
      if (GameEnded()) PlayAgain();
      break;
    default:
      TitleScene::HandleEvent(code, value);
      break;
  }
}

void ActivityScene::ShowLevelOnMeter() {
  if (medalMeter != nullptr) medalMeter->Set(MedalKind(), LevelCounters()[static_cast<std::size_t>(level)]);
}

void ActivityScene::PassHomeToGame(std::uint8_t code, std::int16_t value) {
  // A game that has ended can no longer say goodbye: home is the scene's own.
  if (game_ == nullptr || GameEnded()) return ActivityScene::HandleEvent(code, value);
  game_->HandleEvent(code, -1);
}

bool ActivityScene::GameEnded() const {
  return game_ != nullptr && game_->BodyDone();
}

void ActivityScene::PlayAgain() {
  if (MMCurrentApplication == nullptr) return;
  MMCommand* command = MMCurrentApplication->MakeChangeScenesCommand(this, nullptr);
  if (command == nullptr) return;
  command->Post();
  delete command;
}

ActivityScene* ActivitySceneAt(int slot) {
  return dynamic_cast<ActivityScene*>(SceneAt(slot));
}

void ReloadActivityLevels() {
  for (int slot = 0; slot < kSceneCount; ++slot) {
    if (ActivityScene* scene = ActivitySceneAt(slot)) scene->StartForNewChild();
  }
}
