// Interactors are the input side of artists: the application makes the interactor of the artist under the
// mouse current and hands it every mouse event; the interactor decides whether the event concerns it and, if
// so, posts its command.
#pragma once

#include <cstdint>

#include "framework/memory/mm_heap.h"
#include "framework/scene/mm_input_event.h"
#include "framework/util/mm_rect.h"

class MMArtist;
class MMCommand;
class MMCursor;

class MMInteractor : public MMHeapObject {
 public:
  // No command, the cursor manager's default cursor.
  MMInteractor();
  // Takes the command (owned from now on); the cursor is only pointed to.
  MMInteractor(MMCommand* command, MMCursor* cursor);
  // Stops being current when it is, then deletes the command.
  virtual ~MMInteractor();
  MMInteractor(const MMInteractor&) = delete;
  MMInteractor& operator=(const MMInteractor&) = delete;

  // Shows the interactor's cursor.
  virtual void Activate();
  // Non-zero keeps the mouse captured for this interactor.
  virtual int HandleEvent(const MMInputEvent& event) = 0;
  virtual void Deactivate() {}
  // Posts a copy of the command, when there is one.
  virtual void Fire();
  // The artist the interactor belongs to; interactors without a target ignore it.
  virtual void SetTarget(MMArtist*) {}

  // The current interactor changes: the old one is deactivated, the new one activated (or, with none, the
  // default cursor shown).
  static void SetCurrent(MMInteractor* interactor);
  static MMInteractor* GetCurrent() { return current_; }

  // (flags AND mask) = value.
  int Matches(const MMInputEvent& event) const { return (event.flags & mask) == value ? 1 : 0; }
  // Deletes the old command and keeps the new one.
  void SetCommand(MMCommand* command);
  MMCommand* GetCommand() const { return command_; }
  // Stores the cursor and shows it at once while this interactor is current.
  void SetCursor(MMCursor* cursor);
  MMCursor* GetCursor() const { return cursor_; }

  // The event filter; by default a button press.
  std::int16_t mask = kMMPressedNow;
  std::int16_t value = kMMPressedNow;

 private:
  MMCommand* command_ = nullptr;
  MMCursor* cursor_ = nullptr;
  static inline MMInteractor* current_ = nullptr;
};

// Fires on every event that passes the filter and that the interactor accepts; never captures the mouse.
class MMEventInteractor : public MMInteractor {
 public:
  MMEventInteractor(MMCommand* command, MMCursor* cursor) : MMInteractor(command, cursor) {}
  int HandleEvent(const MMInputEvent& event) override;
  virtual int Accepts(MMPoint) { return 1; }
};

// An event interactor that accepts only points over its artist.
class MMHitInteractor : public MMEventInteractor {
 public:
  MMHitInteractor(MMArtist* target, MMCommand* command, MMCursor* cursor)
      : MMEventInteractor(command, cursor), target_(target) {}
  int Accepts(MMPoint p) override;
  void SetTarget(MMArtist* target) override { target_ = target; }
  MMArtist* GetTarget() const { return target_; }

 private:
  MMArtist* target_;
};

// Does nothing with any event: what stands in front of everything below a modal box.
class MMNullInteractor : public MMInteractor {
 public:
  MMNullInteractor() = default;
  int HandleEvent(const MMInputEvent&) override { return 0; }
};
