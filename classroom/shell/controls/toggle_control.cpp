/*
 * Connects a two-picture artist, a toggle handler and a hover sound. The handler does the press
 * tracking and sends events to this object, and HandleEvent turns them into a picture change or a
 * sound. Release events are ignored here because the look event that follows them already resets
 * the picture.
 */
#include "classroom/shell/controls/toggle_control.h"

#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/controls/click_handlers.h"
#include "classroom/shell/controls/script_state_button.h"
#include "classroom/shell/controls/toggle_click_handler.h"
#include "classroom/shell/records/keyed_rows.h"
#include "framework/resources/script_record.h"
#include "framework/scene/artists/mm_two_state_artist.h"
#include "framework/scene/mm_enclosure.h"
#include "framework/sound/sound_channel.h"
#include "framework/sound/sound_handle.h"

ToggleControl::ToggleControl(std::uint16_t recordId, MMCommand* command, MMSoundChannel* channel)
    : channel_(channel) {
  const MMScriptRecord record(recordId, kKeyedRowWidth);
  const std::uint16_t pictureA = MediaRow(record, 0);
  // Without row 5 both states use the same picture, so a press shows no change.
  const std::uint16_t pictureB = FindTaggedRow(record, 5) >= 0 ? MediaRow(record, 5) : pictureA;
  artist_ = new MMTwoStateArtist(MMPicture(pictureA), MMPicture(pictureB), PointRow(record, 1), 0,
                                 ShortRow(record, 2));
  handler_ = new ToggleClickHandler(command, this, artist_, RecordClickSound(recordId), StandardCursor());
  artist_->SetInteractor(handler_);
  hoverSound_ = MediaRow(record, 8);
}

ToggleControl::~ToggleControl() {
  delete handler_;
  delete artist_;
}

void ToggleControl::AttachToEnclosure(MMEnclosure* enclosure) {
  enclosure->AddArtist(artist_);
}

void ToggleControl::DetachFromEnclosure(MMEnclosure* enclosure) {
  enclosure->RemoveArtist(artist_);
}

void ToggleControl::HandleEvent(std::uint8_t code, std::int16_t value) {
  if (code == SceneEvent::kPointerEntered && hoverSound_ != 0xFFFF && ButtonChannel != nullptr) {
    // A null channel_ counts as silent. If either channel is playing, the hover sound is dropped,
    // not delayed.
    const bool busy = (channel_ != nullptr && !channel_->IsSilent()) || !ButtonChannel->IsSilent();
    if (!busy) ButtonChannel->Play(MMSoundHandle(hoverSound_), 0);
  }
  // The handler sends 1 while a held press is inside and 0 when it is outside or released.
  if (code == SceneEvent::kToggleLook) artist_->SetOn(value);
}
