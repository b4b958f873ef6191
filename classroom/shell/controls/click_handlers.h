// The click handlers of the title's controls: interactors that hit-test one artist, play a click sound on the
// button channel and post their command; some also tell their owner when the pointer enters or leaves.
#pragma once

#include <cstdint>

#include "classroom/shell/events/event_command.h"
#include "framework/scene/mm_interactor.h"

class MMArtist;
class MMTwoStateArtist;

// Something a scene can switch off without knowing its class.
class Switchable {
 public:
  virtual ~Switchable() = default;
  virtual void SetEnabled(int flag) { enabled = flag != 0 ? 1 : 0; }
  std::int32_t enabled = 1;
};

class ClickHandler : public MMInteractor {
 public:
  static constexpr std::uint16_t kNoSound = 0xFFFF;
  ClickHandler(MMCommand* command, std::uint16_t clickSound, MMCursor* cursor);
  // Plays the click sound (when switched on), then posts the command.
  void Fire() override;
  // Switches only the click sound.
  void SetSoundEnabled(int flag) { soundEnabled_ = flag != 0 ? 1 : 0; }
  int SoundEnabled() const { return soundEnabled_; }
  std::uint16_t ClickSound() const { return clickSound_; }

 protected:
  static int Inside(MMArtist* artist, const MMInputEvent& event);

 private:
  std::uint16_t clickSound_;
  std::int32_t soundEnabled_ = 1;
};

class RolloverClickHandler : public ClickHandler, public Switchable {
 public:
  RolloverClickHandler(MMCommand* command, EventTarget* owner, MMArtist* picture, std::uint16_t clickSound,
                       MMCursor* cursor);
  void Activate() override;
  void Deactivate() override;
  int HandleEvent(const MMInputEvent& event) override;

 protected:
  void Tell(std::uint8_t code, std::int16_t value);
  EventTarget* owner_;
  MMArtist* picture_;
};

class PressClickHandler : public ClickHandler, public Switchable {
 public:
  PressClickHandler(MMCommand* command, MMArtist* picture, std::uint16_t clickSound, MMCursor* cursor);
  int HandleEvent(const MMInputEvent& event) override;
  std::int32_t pressed = 0;

 private:
  MMArtist* picture_;
};

class SimpleClickHandler : public ClickHandler {
 public:
  SimpleClickHandler(MMCommand* command, MMArtist* picture, std::uint16_t clickSound, MMCursor* cursor);
  int HandleEvent(const MMInputEvent& event) override;

 private:
  MMArtist* picture_;
};

// Shows the on picture while pressed inside; fires on a release inside.
class PushClickHandler : public ClickHandler {
 public:
  PushClickHandler(MMCommand* command, MMTwoStateArtist* artist, std::uint16_t clickSound, MMCursor* cursor);
  int HandleEvent(const MMInputEvent& event) override;
  bool Tracking() const { return tracking_ != 0; }

 private:
  MMTwoStateArtist* artist_;
  std::int32_t tracking_ = 0;
};

// The cursor every control shows: the cursor manager's standard one.
MMCursor* StandardCursor();
