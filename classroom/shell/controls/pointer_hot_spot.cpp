/*
 * Turns enter, leave and click events on an invisible area into starts and stops of a tracker. The
 * rollover handler sits on the area and is given this object as its event target, and HandleEvent
 * checks the tracker's state so that it starts only from state 0 and stops only from another
 * state. The tracker belongs to the caller and is not deleted here.
 */
#include "classroom/shell/controls/pointer_hot_spot.h"

#include "classroom/shell/controls/click_handlers.h"
#include "classroom/shell/drag/tracker.h"
#include "classroom/shell/records/keyed_rows.h"
#include "framework/resources/script_record.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/mm_enclosure.h"

PointerHotSpot::PointerHotSpot(const MMRect& rect, Tracker* tracker, std::int16_t layer, MMCommand* command)
    : area_(new MMHotSpotArtist(rect, layer)), tracker_(tracker) {
  handler_ = new RolloverClickHandler(command, this, area_, ClickHandler::kNoSound, StandardCursor());
  area_->SetInteractor(handler_);
  const MMScriptRecord record(kPointerRecord, kKeyedRowWidth);
  pointerPicture_ = MediaRow(record, 0);
  pointerSpot_ = PointRow(record, 1);
}

PointerHotSpot::~PointerHotSpot() {
  delete handler_;
  delete area_;
}

void PointerHotSpot::AttachToEnclosure(MMEnclosure* enclosure) {
  enclosure->AddArtist(area_);
}

void PointerHotSpot::DetachFromEnclosure(MMEnclosure* enclosure) {
  enclosure->RemoveArtist(area_);
}

void PointerHotSpot::HandleEvent(std::uint8_t code, std::int16_t) {
  // A null tracker is allowed; the events then change nothing here.
  if (tracker_ == nullptr) return;
  if (code == SceneEvent::kPointerEntered && tracker_->GetState() == 0)
    tracker_->Start(pointerPicture_, pointerSpot_, nullptr);
  // After a click this object starts the tracker again only on the next enter event.
  if ((code == SceneEvent::kPointerLeft || code == SceneEvent::kClicked) && tracker_->GetState() != 0)
    tracker_->Stop();
}

void PointerHotSpot::SetHidden(int hidden) {
  area_->SetHidden(hidden);
}

int PointerHotSpot::IsHidden() const {
  return area_->IsHidden();
}
