// What the application needs of the scene model: scenes (molecules) attach to the canvas root, report the
// interactor under a point, and take characters and key commands; the root brings the canvas to the screen.
#pragma once

#include <cstdint>

#include "framework/memory/mm_heap.h"

class MMTransition;
struct MMPalette;
class MMCanvasRoot;

// One mouse event in canvas coordinates. Flags: bit 0 a button is down, 1 pressed now, 2 released now, 0x10
// the right button, 0x20 Shift, 0x40 Control.
struct MMInputEvent {
  std::int16_t x = -1;
  std::int16_t y = -1;
  std::uint16_t flags = 0;
  friend bool operator==(const MMInputEvent&, const MMInputEvent&) = default;
};

enum MMInputFlag : std::uint16_t {
  kMMButtonDown = 0x01,
  kMMPressedNow = 0x02,
  kMMReleasedNow = 0x04,
  kMMRightButton = 0x10,
  kMMShiftKey = 0x20,
  kMMControlKey = 0x40,
};

class MMInteractor : public MMHeapObject {
 public:
  virtual ~MMInteractor();
  // Non-zero keeps the mouse captured for this interactor.
  virtual int HandleEvent(const MMInputEvent& event) = 0;
  // The interactor that receives mouse events now; null for none.
  static void SetCurrent(MMInteractor* interactor) { current_ = interactor; }
  static MMInteractor* GetCurrent() { return current_; }

 private:
  static inline MMInteractor* current_ = nullptr;
};

class MMMolecule : public MMHeapObject {
 public:
  virtual ~MMMolecule() = default;
  // Entering: the scene builds itself into the root. Leaving: it takes its members out again.
  virtual void AttachToEnclosure(MMCanvasRoot* root) = 0;
  virtual void DetachFromEnclosure() = 0;
  // The interactor of the artist under a canvas point, or null.
  virtual MMInteractor* ForwardToEnclosure(std::int16_t x, std::int16_t y) = 0;
  virtual void HandleChar(std::uint16_t code) = 0;
  // Non-zero when the key command was taken.
  virtual int HandleKeyCommand(int id) = 0;
};

class MMCanvasRoot : public MMHeapObject {
 public:
  virtual ~MMCanvasRoot() = default;
  // Redraws what is damaged and brings it to the screen through the transition (a plain copy when null); with
  // a palette the whole canvas goes up with the new colours.
  virtual void Update(MMTransition* transition, const MMPalette* palette) = 0;
  // Copies part of the canvas to the screen again.
  virtual void RedrawRect(int left, int top, int right, int bottom) = 0;
};
