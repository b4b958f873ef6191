// The base of every scene of the title: the home button, the presenter, the shared background sound, the
// standard events and the cover screen.
#pragma once

#include <cstdint>

#include "classroom/shell/events/event_command.h"
#include "framework/scene/mm_molecule.h"

class MMCooperativeThread;
class Presenter;
class RandomSequence;
class ScriptStateButton;

class TitleScene : public MMMolecule, public EventTarget {
 public:
  static constexpr std::uint16_t kHomeButtonRecord = 7;
  static constexpr std::uint16_t kAlternateHomeButtonRecord = 8;
  static constexpr std::uint16_t kCoverRecord = 25;
  static constexpr std::uint16_t kSceneSoundsRecord = 1200;
  static constexpr std::int16_t kCoverLayer = 30000;
  static constexpr std::uint16_t kQuitTextNumber = 36;
  static constexpr std::int16_t kQuitMessageLayer = 31000;

  TitleScene();
  ~TitleScene() override;

  void Enter() override;
  void Exit() override;
  int HandleChar(std::uint16_t code) override { return MMMolecule::HandleChar(code); }
  void HandleEvent(std::uint8_t code, std::int16_t value) override;
  virtual void ShowOverlayScreen();
  // The title came to the front (1) or went to the background (0); told to every scene of the table, current
  // or not.
  virtual void TitleActivated(int /*active*/) {}

  void QuitProgram();
  void GoToHub();
  // The quit question (message record 1018, text 36) over the scene; its buttons' events come to the scene.
  void ShowQuitMessage();
  void PlayBackgroundSound();
  void StopBackgroundSound();
  // Whether this scene is the one in slot 0 of the scene table (which never shows a home button).
  bool IsHubScene() const;

  Presenter* GetPresenter() const { return presenter; }
  ScriptStateButton* HomeButton() const { return homeButton; }

  static RandomSequence* SceneSounds() { return sceneSounds_; }

 protected:
  Presenter* presenter = nullptr;
  ScriptStateButton* homeButton = nullptr;
  std::int32_t firstVisit = 1;
  std::int32_t alternateLayout = 0;
  MMCooperativeThread* workerThread = nullptr;
  std::int32_t noHomeButton = 0;

 private:
  static RandomSequence* MakeSceneSounds();
  static inline std::int16_t instances_ = 0;
  static inline RandomSequence* sceneSounds_ = nullptr;
};

// The preference under title string 50; 1 when unset.
std::int16_t ReadBackgroundSoundSetting();
void WriteBackgroundSoundSetting(std::int16_t value);
