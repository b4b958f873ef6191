/*
 * Builds one clickable picture from a keyed record and swaps which of the record's pictures it
 * shows. The constructor loads the pictures and puts a single handler on a single artist; SetState
 * and Advance then only change that artist's picture. The handler gets the command and the artist
 * but not the switch, so moving to another picture is up to callers.
 */
#include "classroom/shell/controls/picture_switch.h"

#include <algorithm>

#include "classroom/shell/controls/click_handlers.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/sound/standard_sounds.h"
#include "framework/resources/script_record.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/mm_enclosure.h"

PictureSwitch::PictureSwitch(std::uint16_t recordId, MMCommand* command) {
  const MMScriptRecord record(recordId, kKeyedRowWidth);
  // Tag-2 rows past the fifth are ignored: a record with seven gives Count() 5.
  const int count = std::min<int>(CountTaggedRows(record, 2), kMaxPictures);
  for (int i = 0; i < count; ++i) pictures_.emplace_back(MediaRow(record, 2, i));
  const std::int32_t soundRow = FindTaggedRow(record, 3);
  const std::uint16_t sound = soundRow >= 0 ? static_cast<std::uint16_t>(record.GetLong(soundRow, 2))
                                            : StandardSoundId(StandardSound::kClick);
  artist_ = new MMPictureArtist(pictures_.empty() ? MMPicture() : pictures_[0], PointRow(record, 0),
                                ShortRow(record, 1));
  handler_ = new SimpleClickHandler(command, artist_, sound, StandardCursor());
  artist_->SetInteractor(handler_);
}

PictureSwitch::~PictureSwitch() {
  delete handler_;
  delete artist_;
}

void PictureSwitch::AttachToEnclosure(MMEnclosure* enclosure) {
  enclosure->AddArtist(artist_);
}

void PictureSwitch::DetachFromEnclosure(MMEnclosure* enclosure) {
  enclosure->RemoveArtist(artist_);
}

void PictureSwitch::SetState(int index) {
  // With three pictures, both -1 and 3 store 0.
  state_ = index >= 0 && index < Count() ? index : 0;
  if (!pictures_.empty()) artist_->SetPicture(pictures_[static_cast<std::size_t>(state_)]);
}

void PictureSwitch::Advance() {
  // The Count() test avoids a modulo by zero. With three pictures, state 2 gives (2 + 1) % 3 = 0.
  SetState(Count() > 0 ? (state_ + 1) % Count() : 0);
}
