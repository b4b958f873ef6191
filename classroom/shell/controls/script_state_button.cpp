/*
 * Builds two kinds of button from keyed records that share most of their row layout. Each
 * constructor reads the record, makes an artist, and sets a click handler on it as its interactor;
 * after that the handler does the work and the class only attaches, detaches and deletes. The
 * kinds differ in the handler and in the second picture, while both take their sound from
 * RecordClickSound.
 */
#include "classroom/shell/controls/script_state_button.h"

#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/controls/click_handlers.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/sound/standard_sounds.h"
#include "framework/pictures/picture.h"
#include "framework/resources/script_record.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/artists/mm_two_state_artist.h"
#include "framework/scene/mm_enclosure.h"

namespace {}  // namespace

std::uint16_t RecordClickSound(std::uint16_t recordId) {
  const MMScriptRecord record(recordId, kKeyedRowWidth);
  const std::int32_t row = FindTaggedRow(record, 7);
  // Only the low 16 bits are the sound number: a stored 0x00010005 gives 5.
  return row >= 0 ? static_cast<std::uint16_t>(record.GetLong(row, 2) & 0xFFFF)
                  : StandardSoundId(StandardSound::kClick);
}

ScriptStateButton::ScriptStateButton(std::uint16_t recordId, MMCommand* command) {
  const MMScriptRecord record(recordId, kKeyedRowWidth);
  artist_ = new MMTwoStateArtist(MMPicture(MediaRow(record, 0)), MMPicture(MediaRow(record, 5)),
                                 PointRow(record, 1), 0, ShortRow(record, 2));
  // RecordClickSound opens the record again by its number, which is why it gets recordId and not
  // the record already open here.
  handler_ = new PushClickHandler(command, artist_, RecordClickSound(recordId), StandardCursor());
  artist_->SetInteractor(handler_);
}

ScriptStateButton::~ScriptStateButton() {
  // The handler was built with a pointer to the artist, so it is deleted first.
  delete handler_;
  delete artist_;
}

void ScriptStateButton::AttachToEnclosure(MMEnclosure* enclosure) {
  enclosure->AddArtist(artist_);
}

void ScriptStateButton::DetachFromEnclosure(MMEnclosure* enclosure) {
  enclosure->RemoveArtist(artist_);
}

ScriptButton::ScriptButton(std::uint16_t recordId, MMCommand* command) {
  const MMScriptRecord record(recordId, kKeyedRowWidth);
  // Row 5 is not read here, so a record made for the two-picture button also works but shows its
  // off picture only.
  artist_ = new MMPictureArtist(MMPicture(MediaRow(record, 0)), PointRow(record, 1), ShortRow(record, 2));
  handler_ = new SimpleClickHandler(command, artist_, RecordClickSound(recordId), StandardCursor());
  artist_->SetInteractor(handler_);
}

ScriptButton::~ScriptButton() {
  delete handler_;
  delete artist_;
}

void ScriptButton::AttachToEnclosure(MMEnclosure* enclosure) {
  enclosure->AddArtist(artist_);
}

void ScriptButton::DetachFromEnclosure(MMEnclosure* enclosure) {
  enclosure->RemoveArtist(artist_);
}
