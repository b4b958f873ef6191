// The keyboard side of interaction: one focusable object at a time receives typed characters and key
// commands. A holder may refuse to give the focus up.
#pragma once

#include <cstdint>

#include "framework/scene/mm_object.h"

class MMCommand;

class MMFocusable : public MMObject {
 public:
  // Drops the focus when this object holds it.
  void DetachFromEnclosure(MMEnclosure* enclosure) override;
  virtual void FocusGained() { focused = 1; }
  // 1 = agreed; a subclass may refuse with 0.
  virtual int FocusLost() {
    focused = 0;
    return 1;
  }
  // 1 when the character or key command was taken.
  virtual int HandleChar(std::uint16_t) { return 0; }
  virtual int HandleKeyCommand(int) { return 0; }

  std::int32_t focused = 0;
};

class MMFocus {
 public:
  // The old holder must agree to lose the focus (else nothing changes and the result is 0); then the new one
  // (which may be null) holds it and is told so, and the result is 1.
  int SetFocus(MMFocusable* focusable);
  // Lets go of the holder without asking it (it is leaving).
  void Drop(MMFocusable* focusable);
  MMFocusable* GetFocus() const { return holder_; }
  // Passed to the holder; 1 when there is one and it took it.
  int HandleChar(std::uint16_t code);
  int HandleKeyCommand(int id);

 private:
  MMFocusable* holder_ = nullptr;
};

// The program's keyboard focus.
MMFocus& MMTheFocus();

// A command named "set focus" that gives `focusable` the focus of `holder` when it runs.
MMCommand* MMMakeSetFocusCommand(MMFocus* holder, MMFocusable* focusable);
