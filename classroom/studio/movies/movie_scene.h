// The movie room: a list of the grade's movies, the chosen one played in a window on the canvas with a
// play/pause panel, and the presenter who greets the child, remarks on request and says goodbye. Switching to
// another program pauses a playing movie and coming back resumes it, whichever scene is current.
#pragma once

#include <cstdint>
#include <set>

#include "classroom/shell/scenes/title_scene.h"

class ButtonPanel;
class MMInteractiveApplicator;
class MMMoviePlayer;

class MovieScene : public TitleScene {
 public:
  static constexpr std::uint16_t kLayoutRecord = 1570;
  static constexpr std::uint16_t kBackgroundRecord = 1565;
  static constexpr std::uint16_t kDecorationRecord = 1573;
  static constexpr std::uint16_t kListPanelRecords = 1587;    // + GradeIndex
  static constexpr std::uint16_t kMovieNumberRecords = 1566;  // + GradeIndex, rows of 2 bytes
  static constexpr std::uint16_t kPlayPauseRecord = 1576;
  static constexpr std::uint16_t kPresenterRecord = 1572;
  static constexpr std::uint16_t kRemarksRecord = 1571;
  static constexpr std::uint8_t kNoMovie = 255;

  // Events of the scene (codes 2, 15, 27 and 36 are the shared ones).
  static constexpr std::uint8_t kPlayPauseEvent = 4;
  static constexpr std::uint8_t kListEvent = 5;
  static constexpr std::uint8_t kFinishedEvent = 8;
  static constexpr std::int16_t kClickAreaLayer = 500;

  MovieScene();
  ~MovieScene() override;

  void Enter() override;
  void Exit() override;
  void HandleEvent(std::uint8_t code, std::int16_t value) override;

  // 0 pauses a playing movie (remembering that this did it); 1 resumes only a movie paused that way.
  void SetPaused(int resume);
  void TitleActivated(int active) override { SetPaused(active); }
  void Stop();
  // A movie that cannot be played leaves nothing playing and the pause button shown selected; the first time
  // in a run that movie fails (for a missing movie library: the first time any movie fails) a box says which
  // movie and why. A child who asks again is not shown the box again.
  void PlayMovie(std::uint8_t n);

  MMMoviePlayer* Player() const { return player_; }
  std::uint8_t CurrentMovie() const { return currentMovie_; }
  ButtonPanel* PlayPausePanel() const { return playPausePanel_; }
  ButtonPanel* ListPanel() const { return listPanel_; }
  MMInteractiveApplicator* ClickArea() const { return clickArea_; }
  bool Leaving() const { return leaving_ != 0; }
  bool MoviePlayed() const { return moviePlayed_ != 0; }
  bool PausedByDeactivation() const { return pausedByDeactivation_ != 0; }
  // The movie number of a list button; 255 for a button without a row.
  static std::uint8_t MovieNumberOf(int button);

 private:
  bool HoldsMovie() const;
  void SetClickAreaShown(bool shown);
  // The presenter plays the animation; a missing animation or presenter runs the done event at once.
  void Speak(std::uint16_t animation, std::uint8_t doneCode, std::int16_t doneValue);
  void Remark();
  void FinishGoodbye();
  void TellUnplayable(std::uint8_t n);

  MMMoviePlayer* player_ = nullptr;
  std::uint8_t currentMovie_ = kNoMovie;
  ButtonPanel* playPausePanel_ = nullptr;
  ButtonPanel* listPanel_ = nullptr;
  MMInteractiveApplicator* clickArea_ = nullptr;
  std::int32_t leaving_ = 0;
  std::int32_t moviePlayed_ = 0;
  std::int32_t pausedByDeactivation_ = 0;
  // The goodbye's end and a click that cuts it short both lead to the hub: the scene changes once.
  bool hubRequested_ = false;
  // What was told of movies that cannot be played, for the whole run (the scene outlives its visits).
  std::set<std::uint8_t> unplayableTold_;
  bool noMovieLibraryTold_ = false;
};

extern MovieScene* TheMovieScene;
