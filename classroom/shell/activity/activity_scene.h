// The base of every activity scene: the child's level with its level buttons, an optional second button
// panel, the frame picture, the medal meter the game reads, the group under which results are counted in the
// progress file, and the quit rule. The scene is the one owner of its game: it starts it, and stops and
// deletes it before anything else of the scene goes.
#pragma once

#include <array>
#include <cstdint>

#include "classroom/shell/scenes/title_scene.h"

class ButtonPanel;
class GameThread;
class MedalMeter;

class ActivityScene : public TitleScene {
 public:
  static constexpr std::uint16_t kLevelPanelRecord = 4;
  static constexpr std::uint16_t kSecondPanelRecord = 12;
  static constexpr std::uint16_t kFrameRecord = 5;
  static constexpr std::uint16_t kAlternateFrameRecord = 6;
  static constexpr std::uint8_t kNoProgress = 255;
  static constexpr int kLevels = 3;

  ActivityScene();
  ~ActivityScene() override;

  void Enter() override;
  // Stops the game, saves the child's counts when they changed, then the title scene's Exit.
  void Exit() override;
  void HandleEvent(std::uint8_t code, std::int16_t value) override;

  // Makes `game` the scene's running game and starts it; the scene deletes it.
  void StartGame(GameThread* game);
  // Terminates the game (its waits return 0 and it unwinds) and deletes it.
  void StopGame();
  GameThread* Game() const { return game_; }
  // The game has played to its end (it said goodbye, or its progress could not be saved).
  bool GameEnded() const;
  // Leaves the scene and enters it again: a new game from its start.
  void PlayAgain();
  // Saves the progress file when counts were added since the last save; 1 when nothing is left unsaved.
  int SaveProgressIfChanged();

  // Levels outside 0..2 are taken as the nearest one.
  void SetLevel(int level);
  std::int8_t Level() const { return level; }
  MedalMeter* GetMedalMeter() const { return medalMeter; }
  std::uint8_t ProgressIndex() const { return progressIndex; }
  std::array<std::int16_t, kLevels>& LevelCounters() { return *levelCounters; }
  ButtonPanel* LevelPanel() const { return levelPanel_; }
  bool IsFirstVisit() const { return firstVisit != 0; }
  void ClearFirstVisit() { firstVisit = 0; }
  // A new child signed in: the next Enter takes the level from PlayerLevel again, and the medal meter of
  // every level starts empty, since it holds the last child's solved problems.
  void StartForNewChild();
  // The medal kind the meter shows at the current level; the level itself unless the activity says otherwise.
  virtual std::int16_t MedalKind() const { return level; }

 protected:
  // The meter shows the current level's medal and count.
  void ShowLevelOnMeter();
  // "Home" goes to the game, which says goodbye and leaves; without a game the scene leaves at once.
  void PassHomeToGame(std::uint8_t code, std::int16_t value);

  std::int8_t level;
  MedalMeter* medalMeter = nullptr;
  std::array<std::int16_t, kLevels>* levelCounters;
  std::uint8_t progressIndex = kNoProgress;
  std::int32_t reloadLevel = 1;

 private:
  ButtonPanel* levelPanel_ = nullptr;
  GameThread* game_ = nullptr;
};

// Every activity scene of the scene table starts for the child just signed in: at that child's level, with
// empty medal meters.
void ReloadActivityLevels();
// The scene of a table slot when it is an activity scene; null otherwise.
ActivityScene* ActivitySceneAt(int slot);
