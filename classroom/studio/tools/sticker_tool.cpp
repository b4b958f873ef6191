/*
 * Lets a sticker be carried, put down, picked up again, mirrored or turned before it becomes part
 * of the drawing. The interactor's mode says which of these states applies: mouse events move it
 * between carrying and placed, and the tool sets it on a new choice, an undo or a clear. While
 * carried, the sticker is the pointer's picture; once placed, it is an artist in the scene. Finish
 * draws a placed sticker into the page, and must run before current_ or the mode is replaced.
 */
#include "classroom/studio/tools/sticker_tool.h"

#include "classroom/shell/records/keyed_rows.h"
#include "classroom/studio/page/drawing_page.h"
#include "classroom/studio/page/orientation.h"
#include "classroom/studio/tools/sticker_chooser.h"
#include "classroom/studio/tools/tool_palette.h"
#include "framework/app/mm_cursor_manager.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/mm_applicator.h"
#include "framework/scene/mm_molecule.h"

namespace {
// Row tags of the sticker tool's record; tags 1 and 2 are read by the chooser.
enum StickerTag : int { kHoverPointerTag = 0, kPutDownSoundTag = 3, kPickUpSoundTag = 4 };

void UseHiddenCursor(bool hidden) {
  if (MMTheCursorManager == nullptr) return;
  MMTheCursorManager->SetCursor(hidden ? MMTheCursorManager->hiddenCursor
                                       : MMTheCursorManager->defaultCursor);
}

MMPoint Minus(MMPoint a, MMPoint b) {
  return {static_cast<std::int16_t>(a.x - b.x), static_cast<std::int16_t>(a.y - b.y)};
}
}  // namespace

StickerInteractor::StickerInteractor(StickerTool* tool, std::uint16_t putDownSound, std::uint16_t pickUpSound)
    : CanvasInteractor(tool, putDownSound, pickUpSound, {0, 0}, {0, 0}) {
  lastPoint_ = {-100, -100};
}

// The cast holds because the constructor accepts nothing but a StickerTool.
StickerTool& StickerInteractor::Sticker() const {
  return *static_cast<StickerTool*>(tool_);
}

void StickerInteractor::Activate() {
  // Calls the base of CanvasInteractor directly and sets active_ itself, since the pointer to show
  // here depends on the mode.
  MMInteractor::Activate();
  active_ = 1;
  if (mode_ == kCarryingNew || mode_ == kCarryingPlaced) {
    Sticker().ShowPointer(0);
    UseHiddenCursor(true);
  } else {
    // Nothing is carried: the child's own pointer, so that the mouse never vanishes over the page.
    Palette().ShowPointerPicture(MMPicture());
    UseHiddenCursor(false);
  }
}

int StickerInteractor::HandleEvent(const MMInputEvent& event) {
  const MMPoint point{event.x, event.y};
  // Leaving the page deactivates once; coming back activates again, which shows the pointer
  // picture for the current mode.
  if (!Inside(point)) {
    if (active_ != 0) Deactivate();
    return 0;
  }
  if (active_ == 0) Activate();
  StickerTool& tool = Sticker();
  ToolPalette& palette = Palette();

  // The press is handled before the pointer is updated, so the code below already sees the new
  // mode: a sticker just put down gets the hover pointer in the same event.
  if ((event.flags & kMMPressedNow) != 0) {
    if (mode_ == kCarryingNew || mode_ == kCarryingPlaced) {
      // The hot spot is the held point within the sticker: a press at (200, 150) with hot spot
      // (30, 20) puts the top left at (170, 130).
      tool.PlaceSticker(Minus(point, hotSpot_));
      mode_ = kPlaced;
      palette.PlayToolSound(pressSound_, 0);
    } else if (mode_ == kPlaced && tool.StickerArtist() != nullptr &&
               MMRectContains(tool.StickerArtist()->GetBounds(), point)) {
      // A sticker at (100, 80) pressed at (115, 90) gets hot spot (15, 10), so putting it down at
      // the same point returns it to (100, 80).
      const MMPoint topLeft = tool.StickerArtist()->GetPosition();
      tool.PickUpSticker();
      mode_ = kCarryingPlaced;
      palette.ShowPointerPicture(tool.CurrentPicture());
      UseHiddenCursor(true);
      // Held where it was taken, so that it does not jump.
      hotSpot_ = Minus(point, topLeft);
      palette.PlayToolSound(secondSound_, 0);
    }
  }

  if (mode_ == kCarryingNew || mode_ == kCarryingPlaced) {
    MovePointer(point);
  } else if (mode_ == kPlaced) {
    // The hit test uses the artist's bounding rectangle, not the outline of the picture.
    if (tool.StickerArtist() != nullptr && MMRectContains(tool.StickerArtist()->GetBounds(), point)) {
      tool.ShowPointer(1);
      UseHiddenCursor(true);
      MovePointer(point);
    } else {
      palette.ShowPointerPicture(MMPicture());
      UseHiddenCursor(false);
    }
  }
  lastPoint_ = point;
  return 0;
}

StickerTool::StickerTool(ToolPalette* palette, MMMolecule* scene, std::uint16_t recordId)
    : PaintTool(palette, scene), recordId_(recordId) {
  Build();
}

StickerTool::~StickerTool() {
  if (palette_->Page() != nullptr && palette_->Page()->View().GetInteractor() == interactor_.get())
    palette_->Page()->View().SetInteractor(nullptr);
  // The chooser leaves the scene here, while it still exists; its unique_ptr deletes it after this
  // body has run.
  palette_->RemoveFromScene(chooser_.get());
  if (sticker_ != nullptr) {
    palette_->RemoveFromScene(sticker_);
    delete sticker_;
  }
}

void StickerTool::Build() {
  const MMScriptRecord record(recordId_, kKeyedRowWidth);
  // The chooser gets this tool while interactor_ is still null. That works because its constructor
  // stores the pointer and sends no event.
  chooser_ = std::make_unique<StickerChooser>(recordId_, this);
  interactor_ = std::make_unique<StickerInteractor>(this, MediaRow(record, kPutDownSoundTag),
                                                    MediaRow(record, kPickUpSoundTag));
  layer_ = palette_->StickerLayer();
  orientation_ = 0;
  current_ = MMPicture();
}

MMPictureArtist* StickerTool::StickerArtist() const {
  return sticker_ != nullptr ? dynamic_cast<MMPictureArtist*>(sticker_->GetArtist()) : nullptr;
}

void StickerTool::HandleEvent(std::uint8_t code, std::int16_t value) {
  switch (code) {
    case kCellChosen:
      // The previous sticker is pressed in first, while the mode still says that it is placed.
      Finish();
      current_ = chooser_->GetSelectedPicture();
      // Reset here as well, because Finish returns early for a new sticker that was turned but
      // never put down.
      orientation_ = 0;
      // A cell the page has no sticker for leaves nothing to carry.
      interactor_->SetMode(current_.IsEmpty() ? StickerInteractor::kIdle : StickerInteractor::kCarryingNew);
      break;
    case kMirror:
      Mirror();
      break;
    case kTurn:
      Rotate();
      break;
    case kChooserPageChanged:
      Finish();
      // Finish does nothing for a new sticker still being carried, so Clear is needed to drop it.
      Clear();
      break;
    case kShowChooserPage:
      chooser_->HandleEvent(StickerChooser::kShowPage, value);
      break;
    default:
      break;
  }
}

void StickerTool::Select() {
  palette_->AddToScene(chooser_.get());
  if (ColourPanelBase* panel = palette_->ColourPanel(); panel != nullptr) panel->SetHidden(1);
  palette_->Page()->View().SetInteractor(interactor_.get());
  Clear();
  chooser_->ClearSelection();
}

void StickerTool::Deselect() {
  palette_->RemoveFromScene(chooser_.get());
  // The pointer lets go of a carried sticker: a turned one lives in the page's picture store, which the
  // scene's end takes away before the pointer.
  palette_->ShowPointerPicture(MMPicture());
  if (MMPictureArtist* pointer = palette_->PointerArtist(); pointer != nullptr) pointer->SetHidden(0);
  ShowSticker(0);
}

void StickerTool::Finish() {
  // A placed sticker is the child's work even while carried again: it is pressed in where it was taken from.
  if (interactor_->GetMode() == StickerInteractor::kCarryingPlaced) DropCarriedStickerBack();
  // Ends here for a new sticker not yet put down, and for one hidden by Undo, whose mode is kIdle;
  // neither reaches the page.
  if (interactor_->GetMode() != StickerInteractor::kPlaced) return;
  StampSticker();
  // Nothing is carried or lies placed any more: the pointer over the page lets go of the sticker's picture
  // and is the child's own again at the next move.
  if (interactor_->Active() != 0) interactor_->Deactivate();
}

// PickUpSticker merely hides the artist, so showing it again is enough to bring it back at its old
// position. If it was turned while carried, it comes back turned.
void StickerTool::DropCarriedStickerBack() {
  interactor_->SetMode(StickerInteractor::kPlaced);
  ShowSticker(1);
  visible_ = 1;
}

void StickerTool::StampSticker() {
  MMPictureArtist* artist = StickerArtist();
  if (artist != nullptr) {
    palette_->Page()->View().Commit();
    // The artist's picture already has its mirroring and turns in it, so what was seen above the
    // drawing is what gets drawn.
    palette_->Page()->PlacePicture(artist->GetPosition(), artist->GetPicture(), false, false, -2);
  }
  Clear();
  palette_->MarkPageChanged();
}

void StickerTool::ShowSticker(int shown) {
  if (MMPictureArtist* artist = StickerArtist(); artist != nullptr) artist->SetHidden(shown != 0 ? 0 : 1);
}

// Hides the artist but keeps it for the next sticker. Nothing is drawn into the page, so a sticker
// worth keeping must go through Finish first.
void StickerTool::Clear() {
  ShowSticker(0);
  interactor_->SetMode(StickerInteractor::kIdle);
  placed_ = 0;
  visible_ = 0;
  if (MMPictureArtist* pointer = palette_->PointerArtist(); pointer != nullptr) pointer->SetHidden(0);
  orientation_ = 0;
}

void StickerTool::PlaceSticker(MMPoint topLeft) {
  // The applicator is created for the first sticker; later ones reuse it with a new picture and
  // position.
  if (sticker_ == nullptr) {
    sticker_ = new MMArtistApplicator(current_, topLeft, layer_);
    scene_->Add(sticker_);
  } else if (MMPictureArtist* artist = StickerArtist(); artist != nullptr) {
    artist->SetPicture(current_);
    artist->SetPosition(topLeft);
  }
  ShowSticker(1);
  chooser_->HideHighlight();
  placed_ = 1;
  visible_ = 1;
}

void StickerTool::PickUpSticker() {
  ShowSticker(0);
}

// Returns 0 when there is no placed sticker to act on. A carried one goes back; otherwise each
// call switches between hidden and shown, so a second Undo restores what the first took away:
// visible_ goes 1, 0, 1 and the mode kPlaced, kIdle, kPlaced.
int StickerTool::Undo() {
  if (placed_ == 0) return 0;
  if (interactor_->GetMode() == StickerInteractor::kCarryingPlaced) {
    DropCarriedStickerBack();
  } else {
    visible_ = visible_ != 0 ? 0 : 1;
    ShowSticker(visible_);
    interactor_->SetMode(visible_ != 0 ? StickerInteractor::kPlaced : StickerInteractor::kIdle);
  }
  if (MMPictureArtist* pointer = palette_->PointerArtist(); pointer != nullptr) pointer->SetHidden(0);
  return 1;
}

void StickerTool::Mirror() {
  Reorient(FlipOrientation(orientation_));
}

void StickerTool::Rotate() {
  Reorient(RotateOrientation(orientation_));
}

// The picture is always made from the chooser's original with the whole orientation, not from
// current_, so repeated turns do not build on each other.
void StickerTool::Reorient(int orientation) {
  if (interactor_->GetMode() == StickerInteractor::kIdle) return;
  const MMPicture turned =
      MakeTurnedPicture(chooser_->GetSelectedPicture(), palette_->Page()->PictureHeap(), orientation);
  // No room left for the turned picture: the sticker stays as it is rather than vanishing.
  if (turned.IsEmpty()) return;
  // Stored after the picture was made, so orientation_ keeps matching current_ when there was no
  // room.
  orientation_ = static_cast<std::uint8_t>(orientation);
  current_ = turned;
  // The artist is updated even while hidden, so a sticker picked up and then dropped back shows
  // the new picture. A carried one shows it when ShowPointer(0) next runs.
  if (placed_ != 0)
    if (MMPictureArtist* artist = StickerArtist(); artist != nullptr) artist->SetPicture(current_);
}

void StickerTool::ShowPointer(int variant) {
  if (variant == 1) {
    const MMScriptRecord record(recordId_, kKeyedRowWidth);
    const MMScriptRecord pointer(IdRow(record, kHoverPointerTag), kKeyedRowWidth);
    palette_->ShowPointerPicture(MMPicture(MediaRow(pointer, 0)));
    interactor_->SetHotSpot(PointRow(pointer, 1));
    return;
  }
  palette_->ShowPointerPicture(current_);
  const MMPoint size = current_.GetSize();
  // Integer halves: a picture of 61 by 40 is held at (30, 20).
  interactor_->SetHotSpot({static_cast<std::int16_t>(size.x / 2), static_cast<std::int16_t>(size.y / 2)});
}
