/*
 * Shows a word as text centred on a picture and turns pointer events into hover and carry pointers
 * and scene events. The click handler reports to HandleEvent; a click ends the hover, hides the
 * tile, starts the carry tracker with the word's card and then tells the scene. The trackers and
 * the put-back area are static, so the tiles alive at one time share them. After a click the tile
 * stays hidden and its handler off until SetHidden and SetEnabled are called.
 */
#include "classroom/words/word_picture/word_tile.h"

#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/controls/click_handlers.h"
#include "classroom/shell/controls/script_pictures.h"
#include "classroom/shell/drag/tracker.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/studio/paint/canvas_pictures.h"
#include "classroom/studio/paint/paint_picture.h"
#include "classroom/words/word_picture/word_card_cache.h"
#include "classroom/words/word_picture/word_records.h"
#include "framework/app/mm_application.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/artists/mm_string_artist.h"
#include "framework/scene/mm_applicator.h"
#include "framework/scene/mm_enclosure.h"
#include "framework/scene/mm_molecule.h"

namespace {

MMTextStyle TileTextStyle() {
  MMTextStyle style;
  style.font = TitleFont;
  style.colour = WordTile::kTextColour;
  style.horizontalAlignment = 1;
  style.verticalAlignment = 1;
  return style;
}

// The qualified call turns off virtual dispatch, so the picture part's own hit test decides.
// Without a running application no mouse position is known and the answer is false.
bool MouseOver(MMPictureArtist* artist) {
  if (MMCurrentApplication == nullptr) return false;
  const MMInputEvent& mouse = MMCurrentApplication->LastMouse();
  return artist->MMPicturePart::HitTest({mouse.x, mouse.y}) != 0;
}

void StopIfRunning(Tracker* tracker) {
  if (tracker != nullptr && tracker->GetState() != MMCooperativeThread::kInactive) tracker->Stop();
}

// Takes a tracker's sprite out of the molecule that holds it, with the applicator that put it there.
void RemoveSprite(MMMolecule* molecule, Tracker* tracker) {
  if (molecule == nullptr || tracker == nullptr) return;
  for (MMListIterator it(molecule->Members()); it.IsValid(); it.Next()) {
    auto* applicator = dynamic_cast<MMApplicator*>(static_cast<MMObject*>(molecule->Members().At(it)));
    if (applicator != nullptr && applicator->GetArtist() == tracker->Sprite()) {
      // The applicator leaves the molecule before it is deleted, so the member list never holds a
      // dead pointer. The return must follow at once, because the iterator stands on the member
      // just removed.
      molecule->Remove(applicator);
      delete applicator;
      return;
    }
  }
}

}  // namespace

WordTile::WordTile(std::uint16_t word, const WordTileLook& look) : word_(word), look_(look) {
  picture_ = new MMPictureArtist(MMPicture(look.tilePicture), look.position, kLayer);
  const std::string text = WordTextByLanguage(word, look.language);
  text_ = new MMStringArtist(text.c_str(), kLayer + 1);
  text_->SetStyle(TileTextStyle());
  // The place comes from the picture's bounds, so the picture must be made before the text is
  // moved.
  text_->MoveTo(TextPlace());
  handler_ = new RolloverClickHandler(nullptr, this, picture_, ClickHandler::kNoSound, StandardCursor());
  picture_->SetInteractor(handler_);
  // The tile that raises the count from 0 makes the shared objects. A later tile's look does not
  // replace the molecule they live in.
  if (instances_++ == 0) MakeShared(look);
}

WordTile::~WordTile() {
  // Both artists leave their enclosures before they are deleted, or the enclosures would keep
  // pointers to freed objects.
  if (picture_->GetEnclosure() != nullptr) picture_->GetEnclosure()->RemoveArtist(picture_);
  if (text_->GetEnclosure() != nullptr) text_->GetEnclosure()->RemoveArtist(text_);
  delete handler_;
  delete picture_;
  delete text_;
  if (--instances_ == 0) FreeShared();
}

void WordTile::MakeShared(const WordTileLook& look) {
  sharedMolecule_ = look.molecule;
  // Without a molecule the trackers and the area stay null, also for tiles made later while the
  // count is above 0. This is why their users check for null.
  if (sharedMolecule_ == nullptr) return;
  // The area spans 640 x 480 on layer 500, between the tiles' default layer 100 and the trackers'
  // 601.
  putBackArea_ = MakeClickArea({0, 0, 640, 480}, kPutBackLayer, new EventCommand(look.scene, kPutBack, -1));
  sharedMolecule_->Add(putBackArea_);
  hoverTracker_ = new Tracker(sharedMolecule_, kTrackerLayer, look.hoverPointer, look.hoverOffset, nullptr);
  hoverTracker_->SetPriority(kTrackerPriority);
  // The carry tracker is made with 0xFFFF as its picture, since the card is known only at pick-up
  // and is given to Start.
  carryTracker_ = new Tracker(sharedMolecule_, kTrackerLayer, 0xFFFF, look.cardOffset, putBackArea_);
  carryTracker_->SetPriority(kTrackerPriority);
}

void WordTile::FreeShared() {
  // Looping over the addresses lets the static pointers themselves be cleared. The tracker is
  // deleted last, because RemoveSprite still asks it for its sprite.
  for (Tracker** tracker : {&hoverTracker_, &carryTracker_}) {
    if (*tracker == nullptr) continue;
    StopIfRunning(*tracker);
    RemoveSprite(sharedMolecule_, *tracker);
    delete *tracker;
    *tracker = nullptr;
  }
  if (putBackArea_ != nullptr && sharedMolecule_ != nullptr) {
    // The area may be out of the molecule at this point, so membership is checked before removal;
    // it is deleted in either case.
    if (sharedMolecule_->Members().Contains(putBackArea_) != 0) sharedMolecule_->Remove(putBackArea_);
    delete putBackArea_;
  }
  putBackArea_ = nullptr;
  sharedMolecule_ = nullptr;
}

void WordTile::AttachToEnclosure(MMEnclosure* enclosure) {
  enclosure->AddArtist(picture_);
  enclosure->AddArtist(text_);
}

void WordTile::DetachFromEnclosure(MMEnclosure* enclosure) {
  enclosure->RemoveArtist(picture_);
  enclosure->RemoveArtist(text_);
}

void WordTile::HandleEvent(std::uint8_t code, std::int16_t) {
  switch (code) {
    case SceneEvent::kPointerEntered:
      OnEnter();
      break;
    case SceneEvent::kPointerLeft:
      OnLeave();
      break;
    case SceneEvent::kClicked:
      OnClick();
      break;
    default:
      break;
  }
}

void WordTile::Tell(std::uint8_t code, std::int16_t value) {
  if (look_.scene != nullptr) look_.scene->HandleEvent(code, value);
}

// Enabling a tile that is already under the pointer does the work of OnEnter at once, without
// waiting for an enter event. Disabling stops both shared trackers, even if another tile started
// them.
void WordTile::SetEnabled(int flag) {
  Switchable::SetEnabled(flag);
  if (flag != 0) {
    if (MouseOver(picture_)) {
      if (hoverTracker_ != nullptr && hoverTracker_->GetState() == MMCooperativeThread::kInactive)
        hoverTracker_->Start(look_.hoverPointer, look_.hoverOffset, nullptr);
      if (hoverReport_ != 0) Tell(kPointerOverTile, static_cast<std::int16_t>(WordSound()));
    }
  } else {
    StopIfRunning(hoverTracker_);
    StopIfRunning(carryTracker_);
  }
  handler_->SetEnabled(flag);
}

void WordTile::OnEnter() {
  if (hoverTracker_ != nullptr && hoverTracker_->GetState() == MMCooperativeThread::kInactive)
    hoverTracker_->Start(look_.hoverPointer, look_.hoverOffset, nullptr);
  // The sound id travels as a signed 16-bit value: kNoSound (0xFFFF) reaches the scene as -1, and
  // ids above 32767 arrive negative.
  if (hoverReport_ != 0) Tell(kPointerOverTile, static_cast<std::int16_t>(WordSound()));
}

void WordTile::OnLeave() {
  StopIfRunning(hoverTracker_);
  // Sent even when hover reports are off, so a scene can get a leave without an enter before it.
  Tell(kPointerLeftTile, -1);
}

void WordTile::OnClick() {
  StopIfRunning(hoverTracker_);
  // Switches off just the handler. The tile's own SetEnabled would also change the Switchable
  // state and stop the carry tracker.
  handler_->SetEnabled(0);
  SetHidden(1);
  if (carryTracker_ != nullptr && carryTracker_->GetState() == MMCooperativeThread::kInactive) {
    const MMPicture card = GetCard();
    // An empty card, as when the look has no canvas or store, starts the tracker with 0xFFFF
    // instead of a picture id.
    carryTracker_->Start(card.IsEmpty() ? 0xFFFF : static_cast<std::uint16_t>(card.GetId()), look_.cardOffset,
                         nullptr);
  }
  // Sent last, so the scene is told once the tile is hidden and the carry has been started.
  Tell(kPickedUp, static_cast<std::int16_t>(word_));
}

void WordTile::SetHidden(int hidden) {
  picture_->SetHidden(hidden);
  text_->SetHidden(hidden);
}

// Reads the handler's flag and not the tile's own, because a click clears only the former.
bool WordTile::CanBePickedUp() const {
  return handler_->enabled != 0;
}

bool WordTile::IsHidden() const {
  return picture_->IsHidden() != 0;
}

void WordTile::SetLayer(std::int16_t layer) {
  picture_->SetLayer(layer);
  text_->SetLayer(static_cast<std::int16_t>(layer + 1));
}

MMPoint WordTile::TextPlace() {
  const MMRect bounds = picture_->GetBounds();
  return {static_cast<std::int16_t>((bounds.left + bounds.right) / 2),
          static_cast<std::int16_t>((bounds.top + bounds.bottom) / 2)};
}

// Moves the artists but leaves look_.position alone, so Position() still answers the place the
// tile was made at.
void WordTile::MoveTo(MMPoint point) {
  picture_->MoveTo(point);
  text_->MoveTo(TextPlace());
}

void WordTile::SetLanguage(std::uint8_t language) {
  look_.language = language;
  text_->SetText(WordTextByLanguage(word_, language).c_str());
}

// Changes only the picture on screen; a card is still drawn from look_.tilePicture.
void WordTile::ShowUsedLook() {
  picture_->SetPicture(MMPicture(look_.usedTilePicture));
}

void WordTile::StopTrackers() {
  StopIfRunning(carryTracker_);
  StopIfRunning(hoverTracker_);
}

std::uint16_t WordTile::WordSound() const {
  return WordSoundByLanguage(word_, look_.language);
}

// The canvas is scratch space: the tile's area is cleared, drawn over and copied into the card
// store, so the next card can reuse it. A missing canvas or store gives an empty picture.
MMPicture WordTile::DrawCard(const WordTileLook& look, const std::string& text, MMPoint textAt) {
  if (look.cardCanvas == nullptr || look.cardStore == nullptr) return {};
  const MMPicture tile(look.tilePicture);
  const MMPoint size = tile.GetSize();
  PaintPicture& canvas = *look.cardCanvas;
  canvas.FillRect({0, 0, size.x, size.y}, 0);
  canvas.DrawPicture(tile, {0, 0});
  canvas.DrawAlignedText(text.c_str(), textAt, TileTextStyle());
  return CopyPicture(canvas, *look.cardStore);
}

// The text's place on the card is its offset from the picture, wherever the tile stands: a picture
// at (100, 50) with text at (160, 70) gives (60, 20).
MMPicture WordTile::GetCard() {
  const std::vector<std::uint16_t> list = IdListOf(look_.wordList);
  const int row = word_picture::CardRow(list, word_);
  const MMPoint pictureAt = picture_->GetPosition();
  const MMPoint textAt = text_->GetPosition();
  const MMPoint at{static_cast<std::int16_t>(textAt.x - pictureAt.x),
                   static_cast<std::int16_t>(textAt.y - pictureAt.y)};
  MMPicture* entry = WordCardCache::Entry(look_.language, row);
  // A word outside the card list has no cache row: its card is drawn for this pick-up alone.
  if (entry == nullptr) return DrawCard(look_, WordTextByLanguage(word_, look_.language), at);
  // A card is drawn at its first pick-up and kept per language and word row. An entry left empty
  // by a failed draw is tried again next time.
  if (entry->IsEmpty()) *entry = DrawCard(look_, WordTextByLanguage(word_, look_.language), at);
  return *entry;
}
