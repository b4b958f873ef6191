// An item the child can pick up: a picture that changes to its hover picture under the pointer, a click that
// performs a command, and an optional list of target points handed out one after another.
#pragma once

#include <cstdint>
#include <vector>

#include "classroom/shell/events/event_command.h"
#include "framework/pictures/picture.h"
#include "framework/scene/mm_object.h"

class MMHotSpotArtist;
class MMPictureArtist;
class RolloverClickHandler;

class DragItem : public MMObject, public EventTarget {
 public:
  DragItem(std::uint16_t itemRecord, MMCommand* command);
  ~DragItem() override;
  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;
  void HandleEvent(std::uint8_t code, std::int16_t value) override;

  void SetEnabled(int flag);
  // The next target point, in row order; the last one once the list is used up, (0, 0) without any.
  MMPoint NextTarget();
  void SetLayer(std::int16_t layer);

  MMPictureArtist* Artist() const { return artist_; }
  int TargetCount() const { return static_cast<int>(targets_.size()); }

 protected:
  MMPictureArtist* artist_;
  MMPicture normal_;
  MMPicture hover_;
  MMHotSpotArtist* hotSpot_ = nullptr;
  RolloverClickHandler* handler_;
  std::vector<MMPoint> targets_;
  std::int16_t nextTarget_ = 0;
};
