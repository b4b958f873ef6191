/*
 * Builds a picture item from the tagged rows of a script record and swaps its picture as the
 * pointer comes and goes. The constructor makes the picture artist, adds a separate hot spot
 * artist when the record holds a box, and puts a single click handler on whichever of the two
 * takes the mouse. That handler is given the item as its event target, so HandleEvent switches
 * between the normal and hover pictures. Both artists join and leave an enclosure together.
 */
#include "classroom/shell/drag/drag_item.h"

#include "classroom/shell/controls/click_handlers.h"
#include "classroom/shell/records/keyed_rows.h"
#include "framework/app/mm_application.h"
#include "framework/resources/script_record.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/mm_enclosure.h"

namespace {}

DragItem::DragItem(std::uint16_t itemRecord, MMCommand* command) {
  const MMScriptRecord record(itemRecord, kKeyedRowWidth);
  const std::int32_t pictureRow = FindTaggedRow(record, 0);
  // Without a tag 0 row the picture is made from number 0xFFFF rather than from a value read at a
  // bad row.
  normal_ = MMPicture(pictureRow >= 0 ? static_cast<std::uint16_t>(record.GetLong(pictureRow, 2)) : 0xFFFF);
  MMScriptPoint p;
  const std::int32_t positionRow = FindTaggedRow(record, 1);
  if (positionRow >= 0) record.GetPoint(p, positionRow, 2);
  const std::int32_t layerRow = FindTaggedRow(record, 2);
  const std::int16_t layer = layerRow >= 0 ? record.GetShort(layerRow, 2) : 0;
  artist_ = new MMPictureArtist(normal_, {p.x, p.y}, layer);

  const std::int32_t boxRow = FindTaggedRow(record, 4);
  if (boxRow >= 0) {
    MMScriptRect r;
    record.GetRect(r, boxRow, 2);
    const std::int32_t boxLayerRow = FindTaggedRow(record, 5);
    hotSpot_ = new MMHotSpotArtist({r.left, r.top, r.right, r.bottom},
                                   boxLayerRow >= 0 ? record.GetShort(boxLayerRow, 2) : layer);
  }
  // When there is a hot spot it takes the interactor and the picture artist gets none, so the
  // clickable area can differ from the picture.
  MMArtist* target = hotSpot_ != nullptr ? static_cast<MMArtist*>(hotSpot_) : artist_;
  handler_ = new RolloverClickHandler(command, this, target, ClickHandler::kNoSound, StandardCursor());
  target->SetInteractor(handler_);

  const std::int32_t hoverRow = FindTaggedRow(record, 3);
  // Without a hover row both pictures are the same, so HandleEvent needs no special case.
  hover_ = hoverRow >= 0 ? MMPicture(static_cast<std::uint16_t>(record.GetLong(hoverRow, 2))) : normal_;

  const std::int32_t listRow = FindTaggedRow(record, 6);
  if (listRow >= 0) {
    const MMScriptRecord list(record.GetId(listRow, 2), kKeyedRowWidth);
    const std::int32_t count = CountTaggedRows(list, 0);
    for (std::int32_t i = 0; i < count; ++i) {
      MMScriptPoint point;
      // The third argument picks the i-th row with tag 0, which keeps the points in row order for
      // NextTarget.
      list.GetPoint(point, FindTaggedRow(list, 0, static_cast<int>(i)), 2);
      targets_.push_back({point.x, point.y});
    }
  }
}

DragItem::~DragItem() {
  // The handler was built with a pointer to one of the artists, so it goes before them.
  delete handler_;
  delete artist_;
  delete hotSpot_;
}

void DragItem::AttachToEnclosure(MMEnclosure* enclosure) {
  enclosure->AddArtist(artist_);
  if (hotSpot_ != nullptr) enclosure->AddArtist(hotSpot_);
}

void DragItem::DetachFromEnclosure(MMEnclosure* enclosure) {
  enclosure->RemoveArtist(artist_);
  if (hotSpot_ != nullptr) enclosure->RemoveArtist(hotSpot_);
}

void DragItem::HandleEvent(std::uint8_t code, std::int16_t) {
  if (code == SceneEvent::kPointerEntered) artist_->SetPicture(hover_);
  if (code == SceneEvent::kPointerLeft) artist_->SetPicture(normal_);
}

void DragItem::SetEnabled(int flag) {
  handler_->SetEnabled(flag);
  if (flag == 0) {
    // Puts the normal picture back, so that an item disabled under the pointer does not keep its
    // hover look.
    HandleEvent(SceneEvent::kPointerLeft, -1);
    return;
  }
  if (MMCurrentApplication == nullptr) return;
  const MMInputEvent& mouse = MMCurrentApplication->LastMouse();
  // The pointer may already rest on the item when it is enabled, so the hover picture is set here
  // without waiting for an enter event. The qualified call skips virtual dispatch and tests the
  // picture, not the hot spot.
  if (artist_->MMPicturePart::HitTest({mouse.x, mouse.y}) != 0) HandleEvent(SceneEvent::kPointerEntered, -1);
}

MMPoint DragItem::NextTarget() {
  if (targets_.empty()) return {};
  // Asked for more places than the list holds, the item keeps going to the last one.
  if (nextTarget_ >= static_cast<std::int16_t>(targets_.size())) return targets_.back();
  // With three points, calls return entries 0, 1 and 2 and leave the counter at 3; it stops there,
  // and later calls take the branch above.
  return targets_[static_cast<std::size_t>(nextTarget_++)];
}

// Both artists end on the same layer, so a separate box layer read from tag 5 is lost after this
// call.
void DragItem::SetLayer(std::int16_t layer) {
  if (hotSpot_ != nullptr) hotSpot_->SetLayer(layer);
  artist_->SetLayer(layer);
}
