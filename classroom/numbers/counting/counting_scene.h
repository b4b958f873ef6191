// The counting game: objects appear one at a time, then a row of number buttons; the child clicks how many
// there are. A wrong number is crossed out and stays; the right one is spoken and then counted under activity
// group 1.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "classroom/shell/activity/game_activity_scene.h"
#include "classroom/shell/activity/game_thread.h"
#include "framework/tasks/mm_stack_thread.h"
#include "framework/util/mm_rect.h"

class CountingScene;
class MMArtist;
class MMArtistApplicator;
class MMInteractiveApplicator;

namespace counting {
constexpr std::uint16_t kSceneRecord = 1941;
constexpr std::uint16_t kRemarksRecord = 1922;
constexpr std::uint8_t kNumberClicked = 9;
constexpr std::uint8_t kNewProblem = 13;
constexpr std::uint8_t kEndOfProblem = 15;
constexpr std::uint8_t kRightNumberSpoken = 65;
// Where the presenter stands to ask the counting question, from the second hint of a game on.
constexpr MMPoint kQuestionPosition{146, 273};
constexpr int kSmallButtons = 8;
constexpr int kLargeButtons = 15;
constexpr int kPlaces = 20;
}  // namespace counting

// Shows the current problem's objects every 600 ms and then the number buttons; the scene's request flag is
// its only stop signal.
class CountingThread : public MMStackThread {
 public:
  static constexpr std::int32_t kObjectPauseMs = 600;
  static constexpr std::int32_t kAfterRightMs = 4000;

  explicit CountingThread(CountingScene* scene);
  ~CountingThread() override;
  void Body() override;

  // Replaces the objects by n new ones (hidden) and asks for them to be shown.
  void MakeObjects(int n);
  void ClearFlags() {
    request_ = false;
    pause_ = false;
  }
  void SetPause() { pause_ = true; }
  bool IsShowing() const { return showing_; }
  // Asked to show the current objects (and then the buttons); cleared to stop the showing.
  bool IsRequested() const { return request_; }
  const std::vector<MMArtistApplicator*>& Objects() const { return objects_; }

 private:
  void RemoveObjects();
  CountingScene* scene_;
  std::vector<MMArtistApplicator*> objects_;
  bool request_ = true;
  bool pause_ = false;
  bool showing_ = false;
  // Counts the object sets made, so that a walk over an older set stops.
  int generation_ = 0;
};

class CountingGame : public GameThread {
 public:
  CountingGame(CountingScene* scene, std::uint16_t gameRecord);
  int SetUpProblem(int first) override;
  int EndRound() override;
  int PlayWrongRemark() override;
  // The first hint of a game plays the game record's hint; later ones ask how many of the objects there are.
  int PlayHint() override;

 private:
  CountingScene* countingScene_;
  bool firstHint_ = true;
};

class CountingScene : public GameActivityScene<CountingGame> {
 public:
  static constexpr std::uint8_t kProgressGroup = 1;
  CountingScene();
  ~CountingScene() override;

  void Enter() override;
  void Exit() override;
  void HandleEvent(std::uint8_t code, std::int16_t value) override;
  // The medal kind of each level comes from the scene record.
  std::int16_t MedalKind() const override;

  std::int16_t Count() const { return count_; }
  // The right number was clicked and is being spoken (or was spoken) for the current problem.
  bool Answered() const { return answered_; }
  int ObjectSet() const { return objectSet_; }
  void SetObjectSet(int set) { objectSet_ = set; }
  // Shows the level's buttons: all of its range at levels 0 and 1, five around the count at level 2.
  void ShowNumberButtons();
  void HideNumberButtons();
  // The button of number m of the set in use; null when there is none.
  MMArtist* NumberButton(int m) const;
  CountingThread* Thread() const { return thread_; }

 private:
  void NewProblem();
  void OnNumberClicked(int m);
  // The right number is being said and the game has not been told, or has been told and not taken it yet:
  // the child leaving now (home, a level, the window closed) would lose it, so it is counted at once.
  void CountAnswerBeingSaid();
  bool LargeSet() const { return level == 2; }

  std::int16_t count_ = 0;
  int objectSet_ = -1;
  bool answered_ = false;
  // The right number was taken; the game hears of it when the number has been said.
  bool rightBeingSaid_ = false;
  std::array<MMInteractiveApplicator*, counting::kSmallButtons> small_{};
  std::array<MMArtistApplicator*, counting::kSmallButtons> smallWrong_{};
  std::array<MMInteractiveApplicator*, counting::kLargeButtons> large_{};
  std::array<MMArtistApplicator*, counting::kLargeButtons> largeWrong_{};
  CountingThread* thread_ = nullptr;
};
