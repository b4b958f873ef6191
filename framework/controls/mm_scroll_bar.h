// A scroll bar: a value from 0 to a maximum shown by a bar artist, changed by the arrows (one line), the page
// areas (a page less one) and by dragging the thumb. Every change the user makes posts the change command.
#pragma once

#include <cstdint>

#include "framework/controls/mm_scroll_bar_artist.h"
#include "framework/scene/mm_interactor.h"
#include "framework/scene/mm_object.h"

class MMCommand;
class MMScrollBar;

class MMScrollBarInteractor : public MMInteractor {
 public:
  MMScrollBarInteractor(MMScrollBar* owner, MMScrollBarArtist* bar) : owner(owner), bar(bar) {}
  // Non-zero while a part is held.
  int HandleEvent(const MMInputEvent& event) override;

 private:
  MMScrollBar* owner;
  MMScrollBarArtist* bar;
  std::uint8_t pressed = 0;
};

class MMScrollBar : public MMObject {
 public:
  // Takes the bar (owned).
  MMScrollBar(MMScrollBarArtist* bar, std::int16_t layer);
  MMScrollBar(MMScrollBarArtist* bar, std::int16_t maximum, std::int16_t pageSize, std::int16_t layer);
  ~MMScrollBar() override;

  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;

  void SetMaximum(std::int16_t maximum);
  void SetPageSize(std::int16_t pageSize);
  void SetChangeCommand(MMCommand* command);
  // No command.
  void SetValue(std::int16_t value);
  // Posts the change command when the value changes.
  void ChangeValue(std::int16_t value);
  void Step(int part);
  void ValueFromThumb();
  void UpdateThumb();

  std::int16_t GetValue() const { return value; }
  std::int16_t GetMaximum() const { return maximum; }
  std::int16_t GetPageSize() const { return pageSize; }
  MMScrollBarArtist* GetBar() const { return bar; }

 private:
  MMScrollBarArtist* bar;
  MMScrollBarInteractor* interactor;
  std::int16_t maximum = 0;
  std::int16_t lineStep = 1;
  std::int16_t pageSize = 1;
  MMCommand* changeCommand = nullptr;
  std::int16_t value = 0;
};
