/*
 * Moves a sprite with the mouse from a cooperative thread and exchanges the shape of the shared
 * default cursor to match. Start shows the sprite and the partner and activates the thread; Body
 * then places the sprite and sleeps 50 ms per step. Stop hides both and terminates the thread, and
 * the terminating branch of Body restores the arrow.
 */
#include "classroom/shell/drag/tracker.h"

#include "framework/app/mm_application.h"
#include "framework/app/mm_cursor_manager.h"
#include "framework/scene/mm_applicator.h"
#include "framework/scene/mm_molecule.h"

namespace {

MMPoint LastMouse() {
  // Without an application the point lies outside the screen test in Body, so the sprite stays
  // hidden and the arrow shows.
  if (MMCurrentApplication == nullptr) return {-1, -1};
  const MMInputEvent& mouse = MMCurrentApplication->LastMouse();
  return {mouse.x, mouse.y};
}

// The shape is exchanged on the default cursor itself, so every control asking for the standard cursor keeps
// the pointer hidden while the tracker runs.
void SetDefaultShape(bool hidden) {
  if (MMTheCursorManager == nullptr || MMTheCursorManager->defaultCursor == nullptr) return;
  MMCursorShape* shape = hidden ? MMTheCursorManager->noneShape : MMTheCursorManager->arrowShape;
  if (shape != nullptr) MMTheCursorManager->defaultCursor->SetShape(shape);
}

}  // namespace

Tracker::Tracker(MMMolecule* molecule, std::int16_t layer, std::uint16_t pictureId, MMPoint grabOffset,
                 MMApplicator* partner)
    : MMLightweightThread("Tracker"),
      sprite_(new TrackerSprite(MMPicture(pictureId), {0, 0}, layer)),
      partner_(partner),
      grabOffset_(grabOffset) {
  sprite_->SetHidden(1);
  molecule->Add(new MMApplicator(sprite_));
  ShowPartner(0);
}

Tracker::~Tracker() {
  if (GetState() != kInactive) Terminate();
}

void Tracker::ShowPartner(int show) {
  if (partner_ != nullptr && partner_->GetArtist() != nullptr) partner_->GetArtist()->SetHidden(show == 0);
}

void Tracker::Start(std::uint16_t pictureId, MMPoint grabOffset, const std::uint8_t* colourTable) {
  sprite_->SetPicture(MMPicture(pictureId));
  sprite_->SetColourTable(colourTable);
  sprite_->SetHidden(0);
  sprite_->Invalidate();
  // Set before Activate, so the first step already places the new picture with its own offset.
  grabOffset_ = grabOffset;
  ShowPartner(1);
  Activate();
}

void Tracker::Stop() {
  sprite_->SetHidden(1);
  ShowPartner(0);
  if (GetState() != kInactive) Terminate();
}

void Tracker::SetPicture(std::uint16_t pictureId, MMPoint grabOffset) {
  sprite_->SetPicture(MMPicture(pictureId));
  grabOffset_ = grabOffset;
  const MMPoint p = LastMouse();
  // Moves the sprite at once instead of leaving the new picture at the old offset until the next
  // step. With the mouse at (300, 200) and an offset of (20, 10) it lands at (280, 190).
  sprite_->SetPosition(
      {static_cast<std::int16_t>(p.x - grabOffset_.x), static_cast<std::int16_t>(p.y - grabOffset_.y)});
}

int Tracker::Body() {
  switch (GetState()) {
    case kActive:
      SetDefaultShape(true);
      // The activating call also does a full step, so the sprite is placed without a first delay.
      [[fallthrough]];
    case kRunning: {
      const MMPoint p = LastMouse();
      sprite_->SetPosition(
          {static_cast<std::int16_t>(p.x - grabOffset_.x), static_cast<std::int16_t>(p.y - grabOffset_.y)});
      // The mouse point decides, not the sprite's bounds: x = 639 is inside and 640 is outside,
      // while the sprite itself may hang over an edge.
      const bool inside = p.x >= 0 && p.x < 640 && p.y >= 0 && p.y < 480;
      sprite_->SetHidden(inside ? 0 : 1);
      SetDefaultShape(inside);
      Sleep(kStepMs);
      return 1;
    }
    case kTerminating:
      SetDefaultShape(false);
      return 0;
    default:
      return 0;
  }
}
