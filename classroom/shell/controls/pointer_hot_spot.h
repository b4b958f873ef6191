#pragma once

#include <cstdint>

#include "classroom/shell/events/event_command.h"
#include "framework/scene/mm_object.h"
#include "framework/util/mm_rect.h"

class MMCommand;
class MMHotSpotArtist;
class RolloverClickHandler;
class Tracker;

// An invisible area that shows the pointer picture of script record 1121 through a tracker while the mouse is
// over it.
class PointerHotSpot : public MMObject, public EventTarget {
 public:
  static constexpr std::uint16_t kPointerRecord = 1121;
  PointerHotSpot(const MMRect& rect, Tracker* tracker, std::int16_t layer, MMCommand* command);
  ~PointerHotSpot() override;
  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;
  void HandleEvent(std::uint8_t code, std::int16_t value) override;
  void SetHidden(int hidden);
  int IsHidden() const;
  RolloverClickHandler* Handler() const { return handler_; }

 private:
  MMHotSpotArtist* area_;
  RolloverClickHandler* handler_;
  Tracker* tracker_;
  std::uint16_t pointerPicture_ = 0xFFFF;
  MMPoint pointerSpot_;
};
