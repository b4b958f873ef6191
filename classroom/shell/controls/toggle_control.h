#pragma once

#include <cstdint>

#include "classroom/shell/events/event_command.h"
#include "framework/scene/mm_object.h"

class MMCommand;
class MMSoundChannel;
class MMTwoStateArtist;
class ToggleClickHandler;

// Two pictures (rows 0 and 5) that swap while pressed; a hover sound (row 8) plays on the button channel when
// nothing else plays there.
class ToggleControl : public MMObject, public EventTarget {
 public:
  ToggleControl(std::uint16_t record, MMCommand* command, MMSoundChannel* channel);
  ~ToggleControl() override;
  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;
  void HandleEvent(std::uint8_t code, std::int16_t value) override;
  MMTwoStateArtist* Artist() const { return artist_; }
  ToggleClickHandler* Handler() const { return handler_; }

 private:
  MMTwoStateArtist* artist_;
  ToggleClickHandler* handler_;
  MMSoundChannel* channel_;
  std::uint16_t hoverSound_ = 0xFFFF;
};
