// Picture buttons whose look follows a small state: a push button (normal, pressed), a toggle button and a
// radio button (off, off pressed, on, on pressed), radio buttons exclusive within their group. Each tracks
// press and release with its own interactor and posts its command when released over itself.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "framework/scene/mm_interactor.h"
#include "framework/scene/mm_object.h"

class MMArtist;
class MMCommand;
class MMStateButton;

class MMStateButtonTracker : public MMInteractor {
 public:
  explicit MMStateButtonTracker(MMStateButton* owner) : owner(owner) {}
  // Non-zero while the button is held.
  int HandleEvent(const MMInputEvent& event) override;
  bool IsPressed() const { return pressed != 0; }

 private:
  std::int32_t pressed = 0;
  MMStateButton* owner;
};

class MMStateButton : public MMObject {
 public:
  MMStateButton();
  ~MMStateButton() override;

  virtual void SetState(int state);
  // Whether the event's point (canvas coordinates) hits the artist on show.
  virtual int HitTest(const MMInputEvent& event);
  virtual MMArtist* GetArtist() = 0;
  virtual void Press();
  virtual void Release(bool inside);

  // Takes the command (owned).
  void SetCommand(MMCommand* command);
  int GetState() const { return state; }
  MMStateButtonTracker* GetTracker() const { return tracker; }

 protected:
  std::int32_t state = 0;
  MMCommand* command = nullptr;
  MMStateButtonTracker* tracker;
};

class MMValueButtonPart : public virtual MMStateButton {
 public:
  virtual void SetValue(int v) { value = v != 0 ? 1 : 0; }
  int GetValue() const { return value; }

 protected:
  std::int32_t value = 0;
};

class MMToggleButtonPart : public MMValueButtonPart {
 public:
  void Release(bool inside) override;
};

class MMRadioButtonPart : public MMValueButtonPart {
 public:
  ~MMRadioButtonPart() override;
  void SetValue(int v) override;
  void Release(bool inside) override;
  // Splices the two groups into one.
  void JoinGroup(MMRadioButtonPart* other);
  void LeaveGroup();
  MMRadioButtonPart* Next() const { return next; }

 private:
  MMRadioButtonPart* next = this;
};

class MMPictureStateButton : public virtual MMStateButton {
 public:
  // Keeps the artists (owned); the first is on show.
  explicit MMPictureStateButton(std::initializer_list<MMArtist*> artists);
  ~MMPictureStateButton() override;

  void AttachToEnclosure(MMEnclosure* enclosure) override { ShowArtist(enclosure, current); }
  void DetachFromEnclosure(MMEnclosure*) override { ShowArtist(nullptr, current); }
  MMArtist* GetArtist() override { return current; }
  void ShowArtist(MMEnclosure* enclosure, MMArtist* artist);
  void ShowArtistAt(int index);
  int GetArtistCount() const { return static_cast<int>(artists.size()); }

 private:
  MMEnclosure* enclosure = nullptr;
  MMArtist* current = nullptr;
  std::vector<MMArtist*> artists;
};

class MMPushStateButton : public MMPictureStateButton {
 public:
  MMPushStateButton(MMArtist* normal, MMArtist* pressed) : MMPictureStateButton({normal, pressed}) {}
  void SetState(int s) override;
};

class MMToggleStateButton : public MMPictureStateButton, public MMToggleButtonPart {
 public:
  MMToggleStateButton(MMArtist* off, MMArtist* offPressed, MMArtist* on, MMArtist* onPressed)
      : MMPictureStateButton({off, offPressed, on, onPressed}) {}
  void SetState(int s) override;
  void SetValue(int v) override;
};

class MMRadioStateButton : public MMPictureStateButton, public MMRadioButtonPart {
 public:
  MMRadioStateButton(MMArtist* off, MMArtist* offPressed, MMArtist* on, MMArtist* onPressed)
      : MMPictureStateButton({off, offPressed, on, onPressed}) {}
  void SetState(int s) override;
  void SetValue(int v) override;
};
