// The first scene of a run: a sequence of logo animations and still pictures from the data, each with its own
// palette, cut short by a click; then a closing picture and the title animation, after which the sign-in
// scene follows through the iris.
#pragma once

#include <cstdint>

#include "classroom/shell/scenes/title_scene.h"
#include "framework/graphics/palette.h"
#include "framework/tasks/mm_cooperative_thread.h"
#include "framework/transitions/mm_transition.h"

class MMAnimation;
class MMApplicator;
class MMArtistApplicator;
class MMInteractiveApplicator;
class MMManualSemaphore;
class MMPictureArtist;
class SplashScene;
class Timer;

// Starts and stops the splash animations on a thread step of its own, so that a request never runs inside
// the event that made it.
class SplashAnimationManager : public MMLightweightThread {
 public:
  static constexpr std::uint8_t kNoRequest = 255;
  static constexpr std::uint8_t kStart = 14;
  static constexpr std::uint8_t kStop = 15;

  explicit SplashAnimationManager(SplashScene* scene);
  // Deletes a pending animation that is not a scene member.
  ~SplashAnimationManager() override;
  void Request(std::uint8_t code, MMAnimation* animation);
  // Idle: the last request is done and the next may come.
  int IsWaiting() const;
  int Body() override;

 private:
  void StartAnimation();
  void StopAnimation();
  SplashScene* scene_;
  MMManualSemaphore* semaphore_;
  std::uint8_t request_ = kNoRequest;
  MMAnimation* animation_ = nullptr;
};

class SplashCommand : public MMCommand {
 public:
  SplashCommand(SplashAnimationManager* manager, std::uint8_t code, MMAnimation* animation)
      : MMCommand("Splash command"), manager_(manager), code_(code), animation_(animation) {}
  MMCommand* Clone() const override { return new SplashCommand(manager_, code_, animation_); }
  void Perform() override {
    if (manager_ != nullptr) manager_->Request(code_, animation_);
  }

 private:
  SplashAnimationManager* manager_;
  std::uint8_t code_;
  MMAnimation* animation_;
};

class SplashTransition : public MMTransition {
 public:
  int Effect(const MMRect& box) override { return Dissolve(box); }
};

class SplashScene : public TitleScene {
 public:
  static constexpr std::uint16_t kSplashRecord = 3351;
  static constexpr std::uint8_t kRunStepEvent = 14;
  static constexpr std::uint8_t kSkipEvent = 15;
  static constexpr std::uint8_t kPaletteEvent = 43;
  static constexpr std::uint8_t kToSignInEvent = 55;
  static constexpr std::uint8_t kClosingEvent = 56;
  static constexpr std::uint8_t kClosingPictureEvent = 67;
  // The change to the sign-in scene goes through this private event, so that a click and the title
  // animation's end together change scenes once.
  static constexpr std::uint8_t kEnterSignInEvent = 68;
  static constexpr std::int16_t kFrontLayer = 30000;
  static constexpr std::int32_t kPaletteDelayMs = 50;

  // No home button: the hub comes after the sign-in.
  SplashScene() { noHomeButton = 1; }
  void Enter() override;
  void Exit() override;
  void HandleEvent(std::uint8_t code, std::int16_t value) override;

  void RunStep(int step);
  void Skip();
  void SetPaletteFromPicture(std::uint16_t pictureId);
  void BeginClosing();
  void ShowClosingPicture(std::uint16_t pictureId);
  void GoToSignIn();

  MMAnimation* CurrentAnimation() const { return currentAnimation_; }
  SplashAnimationManager* Manager() const { return manager_; }
  MMApplicator* BlackCover() const { return blackCover_; }
  MMPictureArtist* StillArtist() const { return stillArtist_; }
  bool StillShown() const;
  // The step the splash is at (-1 before the first, the step count once closing).
  int Step() const { return step_; }
  bool Closing() const { return closing_; }

 private:
  friend class SplashAnimationManager;
  void RunAnimationStep(int step, std::uint16_t stepRecord);
  void RunStillStep(int step, std::uint16_t stepRecord);
  void MakeStepAnimation(int step, std::uint16_t animationId, std::uint16_t advanceAtDataId);
  void ShowStill(std::uint16_t pictureId, std::int16_t layer);
  void HideStill();
  void SetCoverLayer(std::int16_t layer);
  void ReplaceSkipBox(MMCommand* command);
  void ReplacePaletteTimer(std::uint8_t code, std::int16_t value);
  void ReplaceStillTimer(std::int32_t ms, std::uint8_t code, std::int16_t value);
  void EnterSignIn();

  MMPalette savedPalette_;
  MMPalette workPalette_;
  MMAnimation* currentAnimation_ = nullptr;
  SplashAnimationManager* manager_ = nullptr;
  MMApplicator* blackCover_ = nullptr;
  MMArtistApplicator* still_ = nullptr;
  MMPictureArtist* stillArtist_ = nullptr;
  MMInteractiveApplicator* skipBox_ = nullptr;
  Timer* lastCommandTimer_ = nullptr;
  Timer* paletteTimer_ = nullptr;
  std::int32_t toSignIn_ = 1;
  bool enteredSignIn_ = false;
  bool closing_ = false;
  int step_ = -1;
  SplashTransition* transition_ = nullptr;
  MMArtistApplicator* placeholder_ = nullptr;
};

// The farewell: a main animation with side animations beside it and a looping sound; its end or a click ends
// the program.
class IntroScene : public TitleScene {
 public:
  static constexpr std::uint16_t kIntroRecord = 3345;
  static constexpr std::uint8_t kSideAnimationEvent = 14;

  IntroScene() { noHomeButton = 1; }
  void Enter() override;
  void Exit() override;
  void HandleEvent(std::uint8_t code, std::int16_t value) override;
  void PlaySideAnimation(int n);
  MMAnimation* MainAnimation() const { return mainAnimation_; }
  // How many side animations were started in this visit.
  int SideAnimationsStarted() const { return sideStarted_; }

 private:
  MMAnimation* mainAnimation_ = nullptr;
  int sideStarted_ = 0;
  bool quitting_ = false;
};

extern SplashScene* TheSplashScene;
extern IntroScene* TheIntroScene;
