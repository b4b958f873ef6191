/*
 * Builds a letter tile from three parts that share one letter picture: the picture on the board, a
 * click handler that executes the pick-up command, and a tracker that shows the letter while it is
 * carried. Picking up hides the board picture and starts the tracker; putting back or placing
 * shows the picture and stops the tracker. A slot starts disabled, must be enabled before it can
 * take a drop, and is disabled again once filled.
 */
#include "classroom/words/letter_tiles/letter_tile_pieces.h"

#include "classroom/shell/controls/click_handlers.h"
#include "classroom/shell/drag/tracker.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/sound/button_sound.h"
#include "classroom/words/letters/letters.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/mm_applicator.h"
#include "framework/scene/mm_enclosure.h"
#include "framework/scene/mm_molecule.h"
#include "framework/util/mm_list.h"

namespace {
constexpr std::uint16_t kLetterPicturesRecord = 1564;
}

std::uint16_t LetterPicture(char c) {
  const int row = letters::LetterRow(c);
  return row >= 0 ? KeyedRows(kLetterPicturesRecord).Resource(0, row) : kNoId;
}

LetterGameTile::LetterGameTile(MMMolecule* scene, char letter, bool extra, MMPoint at,
                               std::int16_t pictureLayer, std::int16_t trackerLayer,
                               MMApplicator* putBackArea, MMCommand* pickUp)
    : scene_(scene),
      letter_(letters::Capital(letter)),
      extra_(extra),
      pictureId_(LetterPicture(letter)),
      picture_(new MMPictureArtist(MMPicture(pictureId_), at, pictureLayer)),
      handler_(new PressClickHandler(pickUp, picture_, ClickHandler::kNoSound, StandardCursor())),
      tracker_(new Tracker(scene, trackerLayer, pictureId_, {0, 0}, putBackArea)) {
  picture_->SetInteractor(handler_);
}

LetterGameTile::~LetterGameTile() {
  // The sprite is read while the tracker still exists; after the delete the pointer is only
  // compared, to find the scene member that shows it.
  TrackerSprite* sprite = tracker_->Sprite();
  delete tracker_;
  // The tracker's sprite is a member of the scene: it goes with the tile.
  const MMList& members = scene_->Members();
  for (MMListIterator it(members); it.IsValid(); it.Next()) {
    auto* member = dynamic_cast<MMApplicator*>(static_cast<MMObject*>(members.At(it)));
    if (member != nullptr && member->GetArtist() == sprite) {
      scene_->Remove(member);
      delete member;
      // The search stops here because the list being walked has just lost a member.
      break;
    }
  }
  delete handler_;
  delete picture_;
}

void LetterGameTile::AttachToEnclosure(MMEnclosure* enclosure) {
  enclosure->AddArtist(picture_);
}

void LetterGameTile::DetachFromEnclosure(MMEnclosure* enclosure) {
  enclosure->RemoveArtist(picture_);
}

void LetterGameTile::PickUp(std::uint16_t sound, MMPoint mouse) {
  PlayButtonSound(sound);
  picture_->SetHidden(1);
  // The grab offset keeps the letter from jumping under the mouse: a corner at (100, 200) and a
  // mouse at (112, 230) give {12, 30}.
  const MMPoint corner = picture_->GetPosition();
  tracker_->Start(
      pictureId_,
      {static_cast<std::int16_t>(mouse.x - corner.x), static_cast<std::int16_t>(mouse.y - corner.y)},
      nullptr);
}

void LetterGameTile::PutBack() {
  picture_->SetHidden(0);
  tracker_->Stop();
}

void LetterGameTile::Place(MMPoint at) {
  // Moved while still hidden, so the letter does not flash up at its old place.
  MoveTo(at);
  picture_->SetHidden(0);
  tracker_->Stop();
  placed_ = true;
  handler_->SetEnabled(0);
}

void LetterGameTile::MoveTo(MMPoint at) {
  picture_->MoveTo(at);
}

void LetterGameTile::SetHidden(bool hidden) {
  picture_->SetHidden(hidden ? 1 : 0);
  // A placed tile stays unclickable even when it is shown again.
  handler_->SetEnabled(hidden || placed_ ? 0 : 1);
}

MMPoint LetterGameTile::Position() const {
  return picture_->GetPosition();
}

bool LetterGameTile::IsCarried() const {
  return tracker_->GetState() != MMCooperativeThread::kInactive;
}

LetterGameSlot::LetterGameSlot(std::uint16_t itemRecord, MMCommand* command, char letter)
    : DragItem(itemRecord, command), letter_(letters::Capital(letter)) {
  SetEnabled(0);
}

void LetterGameSlot::Fill() {
  filled_ = true;
  SetEnabled(0);
}
