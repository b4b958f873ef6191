// A picture from a script record (0 picture, 1 pointer picture, 2 hot-spot offset, 3 position, 4 layer, 5
// repeat offset, 9 hit-box size) that shows its pointer picture through a tracker while the mouse is over it.
#pragma once

#include <cstdint>

#include "classroom/shell/controls/click_handlers.h"
#include "framework/scene/mm_object.h"
#include "framework/util/mm_rect.h"

class MMArtist;
class MMHotSpotArtist;
class MMPictureArtist;
class Tracker;

class PointerItem : public MMObject, public EventTarget, public Switchable {
 public:
  static constexpr MMPoint kDefaultHotSpot{16, 16};
  // The n-th item of a repeated row is placed `index` repeat offsets from the first.
  PointerItem(std::uint16_t record, MMCommand* command, Tracker* tracker, int index);
  ~PointerItem() override;
  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;
  void HandleEvent(std::uint8_t code, std::int16_t value) override;
  void SetEnabled(int flag) override;
  void SetHidden(int hidden);
  void StopPointer();

  MMPictureArtist* Artist() const { return artist_; }
  MMArtist* ClickTarget() const;
  RolloverClickHandler* Handler() const { return handler_; }

 private:
  void StartPointer();
  MMPictureArtist* artist_;
  MMHotSpotArtist* hitBox_ = nullptr;
  RolloverClickHandler* handler_;
  Tracker* tracker_;
  std::uint16_t pointerPicture_;
  MMPoint hotSpot_ = kDefaultHotSpot;
};
