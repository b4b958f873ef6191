/*
 * Shows a record's picture and, while the mouse is over it, runs a tracker with a second picture.
 * The handler sits on the hit box if the record gives one, else on the picture itself, and its
 * events reach StartPointer and StopPointer through HandleEvent. Enabling, disabling and hiding
 * also start or stop the tracker, since they can change what the mouse is over without a mouse
 * move. The tracker is not deleted here and may be null.
 */
#include "classroom/shell/controls/pointer_item.h"

#include "classroom/shell/controls/click_handlers.h"
#include "classroom/shell/drag/tracker.h"
#include "classroom/shell/records/keyed_rows.h"
#include "framework/app/mm_application.h"
#include "framework/pictures/picture.h"
#include "framework/resources/script_record.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/mm_enclosure.h"
#include "framework/tasks/mm_task_manager.h"

namespace {

// Gives the limit that StopPointer compares against and SetEnabled stays one below; 30001 stands
// in when there is no task manager.
std::int16_t FirstTaskPriority() {
  return MMTheTaskManager != nullptr ? MMTheTaskManager->FirstPriority() : static_cast<std::int16_t>(30001);
}
}  // namespace

PointerItem::PointerItem(std::uint16_t recordId, MMCommand* command, Tracker* tracker, int index)
    : tracker_(tracker) {
  const MMScriptRecord record(recordId, kKeyedRowWidth);
  pointerPicture_ = MediaRow(record, 1);
  if (FindTaggedRow(record, 2) >= 0) hotSpot_ = PointRow(record, 2);
  // Item `index` of a row of them stands `index` repeat steps along (no step: all at the same place).
  MMPoint position = PointRow(record, 3);
  const MMPoint repeat = PointRow(record, 5);
  // With position.x 40, repeat.x 30 and index 2, the item stands at x 100.
  position.x = static_cast<std::int16_t>(position.x + index * repeat.x);
  position.y = static_cast<std::int16_t>(position.y + index * repeat.y);
  const std::int16_t layer = ShortRow(record, 4);
  artist_ = new MMPictureArtist(MMPicture(MediaRow(record, 0)), position, layer);
  if (FindTaggedRow(record, 9) >= 0) {
    const MMPoint size = PointRow(record, 9);
    const MMRect box = artist_->GetBounds();
    const int cx = (box.left + box.right) / 2;
    const int cy = (box.top + box.bottom) / 2;
    // The box is centred on the picture, one layer above it. The right edge is the left edge plus
    // the full size, so odd sizes keep their last pixel: bounds 100 to 140 and size.x 25 give 120
    // - 12 = 108 to 133.
    hitBox_ = new MMHotSpotArtist(
        {static_cast<std::int16_t>(cx - size.x / 2), static_cast<std::int16_t>(cy - size.y / 2),
         static_cast<std::int16_t>(cx - size.x / 2 + size.x),
         static_cast<std::int16_t>(cy - size.y / 2 + size.y)},
        static_cast<std::int16_t>(layer + 1));
  }
  // ClickTarget() depends on hitBox_, so the handler can only be made after the box.
  handler_ = new RolloverClickHandler(command, this, ClickTarget(), ClickHandler::kNoSound, StandardCursor());
  ClickTarget()->SetInteractor(handler_);
}

PointerItem::~PointerItem() {
  delete handler_;
  delete hitBox_;
  delete artist_;
}

MMArtist* PointerItem::ClickTarget() const {
  return hitBox_ != nullptr ? static_cast<MMArtist*>(hitBox_) : artist_;
}

void PointerItem::AttachToEnclosure(MMEnclosure* enclosure) {
  enclosure->AddArtist(artist_);
  if (hitBox_ != nullptr) enclosure->AddArtist(hitBox_);
}

void PointerItem::DetachFromEnclosure(MMEnclosure* enclosure) {
  enclosure->RemoveArtist(artist_);
  if (hitBox_ != nullptr) enclosure->RemoveArtist(hitBox_);
}

void PointerItem::StartPointer() {
  if (tracker_ != nullptr && tracker_->GetState() == 0) tracker_->Start(pointerPicture_, hotSpot_, nullptr);
}

void PointerItem::StopPointer() {
  // A tracker at or above the first task priority is left running: with a limit of 30001, priority
  // 30000 is stopped and 30001 is not.
  if (tracker_ != nullptr && tracker_->GetState() != 0 && tracker_->Priority() < FirstTaskPriority())
    tracker_->Stop();
}

void PointerItem::HandleEvent(std::uint8_t code, std::int16_t) {
  if (code == SceneEvent::kPointerEntered) StartPointer();
  if (code == SceneEvent::kPointerLeft || code == SceneEvent::kClicked) StopPointer();
}

void PointerItem::SetEnabled(int flag) {
  Switchable::SetEnabled(flag);
  handler_->SetEnabled(flag);
  if (flag == 0) {
    StopPointer();
    return;
  }
  if (MMCurrentApplication == nullptr || tracker_ == nullptr) return;
  const MMInputEvent& mouse = MMCurrentApplication->LastMouse();
  // The mouse may already rest on the item when it is enabled, so the pointer is started here
  // without waiting for an enter event.
  if (ClickTarget()->HitTestGlobal({mouse.x, mouse.y}) != 0) {
    // One below the limit, so that a later StopPointer can still stop it.
    tracker_->SetPriority(static_cast<std::int16_t>(FirstTaskPriority() - 1));
    StartPointer();
  }
}

void PointerItem::SetHidden(int hidden) {
  if (hidden != 0) {
    StopPointer();
    // Showing the item again does not undo this; clicks come back only through SetEnabled(1).
    handler_->SetEnabled(0);
  }
  artist_->SetHidden(hidden);
  if (hitBox_ != nullptr) hitBox_->SetHidden(hidden);
}
