/*
 * Joins artists to click handlers and, for several controls, reads pictures, place and layer from
 * a keyed script record. Input goes to the handler, which posts the command; PointerHotSpot and
 * ToggleControl also pass themselves to it as owner, so that its Tell calls come back to their
 * HandleEvent, where the tracker, the hover sound or the pressed look is driven. Controls delete
 * their own handler and artist, while trackers, sound channels and commands are passed in and not
 * deleted here. TextItem is the plain case, with no handler.
 */
#include "classroom/shell/controls/more_controls.h"

#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/controls/script_state_button.h"
#include "classroom/shell/drag/tracker.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/sound/standard_sounds.h"
#include "classroom/shell/text/title_strings.h"
#include "framework/resources/script_record.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/artists/mm_string_artist.h"
#include "framework/scene/artists/mm_two_state_artist.h"
#include "framework/scene/mm_enclosure.h"
#include "framework/sound/sound_channel.h"
#include "framework/sound/sound_handle.h"

namespace {

bool Inside(MMArtist* artist, const MMInputEvent& event) {
  return artist != nullptr && artist->HitTestGlobal({event.x, event.y}) != 0;
}
}  // namespace

int ToggleClickHandler::HandleEvent(const MMInputEvent& event) {
  if (enabled == 0) return 0;
  const bool inside = Inside(picture_, event);
  if (tracking_ != 0) {
    if ((event.flags & kMMReleasedNow) != 0) {
      // A press inside, dragged out and released there, tells the owner look 1, look 0, clicked,
      // look 0 and posts no command. The owner therefore cannot take kClicked as a sign that the
      // command went out.
      if (inside) Fire();
      tracking_ = 0;
      Tell(SceneEvent::kClicked, -1);
      Tell(SceneEvent::kToggleLook, 0);
      return 0;
    }
    // Sent on every event during the press, even when the look has not changed, so the owner must
    // accept repeats.
    Tell(SceneEvent::kToggleLook, inside ? 1 : 0);
    return 1;
  }
  if ((event.flags & kMMPressedNow) != 0 && Matches(event) != 0 && inside) {
    tracking_ = 1;
    Tell(SceneEvent::kToggleLook, 1);
    return 1;
  }
  return 0;
}

HotSpot::HotSpot(MMArtist* first, MMArtist* second, MMCommand* command)
    : MMInteractor(command, StandardCursor()), areas_{first, second} {}

int HotSpot::HandleEvent(const MMInputEvent& event) {
  if (enabled == 0 || (event.flags & (kMMPressedNow | kMMButtonDown)) == 0) return 0;
  if (!Inside(areas_[0], event) && !Inside(areas_[1], event)) return 0;
  // Stays 1 until someone outside clears it; holding the button posts the command again on each
  // event but changes nothing here.
  pressed = 1;
  Fire();
  return 0;
}

TwoStateButton::TwoStateButton(MMPoint position, std::uint16_t enabledPicture, std::uint16_t disabledPicture,
                               std::uint16_t clickSound, MMCommand* command, std::int16_t layer)
    : enabled_(enabledPicture), disabled_(disabledPicture) {
  // Made in the body because enabled_ is declared after artist_: in the initialiser list the
  // picture would not be constructed yet. The button starts enabled, as the handler's own flag
  // starts at 1.
  artist_ = new MMPictureArtist(enabled_, position, layer);
  handler_ = new PressClickHandler(command, artist_, clickSound, StandardCursor());
  artist_->SetInteractor(handler_);
}

TwoStateButton::~TwoStateButton() {
  delete handler_;
  delete artist_;
}

void TwoStateButton::AttachToEnclosure(MMEnclosure* enclosure) {
  enclosure->AddArtist(artist_);
}

void TwoStateButton::DetachFromEnclosure(MMEnclosure* enclosure) {
  enclosure->RemoveArtist(artist_);
}

// The first state is the disabled one. The handler and the picture change together, so the look
// matches whether clicks are taken.
void TwoStateButton::ShowFirstState() {
  handler_->SetEnabled(0);
  artist_->SetPicture(disabled_);
}

void TwoStateButton::ShowSecondState() {
  handler_->SetEnabled(1);
  artist_->SetPicture(enabled_);
}

TextItem::TextItem(const char* text, MMPoint position, std::uint16_t colour, std::int16_t layer, MMFont* font,
                   std::uint8_t verticalAlignment, std::uint8_t horizontalAlignment)
    : artist_(new MMStringArtist(text, layer)) {
  artist_->SetFontAndStyle(font, colour, verticalAlignment, horizontalAlignment);
  artist_->MoveTo(position);
}

TextItem::~TextItem() {
  delete artist_;
}

void TextItem::AttachToEnclosure(MMEnclosure* enclosure) {
  enclosure->AddArtist(artist_);
}

void TextItem::DetachFromEnclosure(MMEnclosure* enclosure) {
  enclosure->RemoveArtist(artist_);
}

PictureSwitch::PictureSwitch(std::uint16_t recordId, MMCommand* command) {
  const MMScriptRecord record(recordId, kKeyedRowWidth);
  // Rows past the fifth are ignored: seven tag-2 rows give five pictures.
  const int count = std::min<int>(CountTaggedRows(record, 2), kMaxPictures);
  for (int i = 0; i < count; ++i) pictures_.emplace_back(MediaRow(record, 2, i));
  const std::int32_t soundRow = FindTaggedRow(record, 3);
  // A record without row 3 gets the standard click. A row holding -1 becomes 0xFFFF, which
  // ClickHandler treats as no sound.
  const std::uint16_t sound = soundRow >= 0 ? static_cast<std::uint16_t>(record.GetLong(soundRow, 2))
                                            : StandardSoundId(StandardSound::kClick);
  // With no picture rows the artist still exists with a blank picture, so the other methods need
  // no null test for it.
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
  // With no pictures every index falls back to 0, and the test below then leaves the artist alone.
  state_ = index >= 0 && index < Count() ? index : 0;
  if (!pictures_.empty()) artist_->SetPicture(pictures_[static_cast<std::size_t>(state_)]);
}

void PictureSwitch::Advance() {
  // With three pictures, state 2 goes to 3 % 3 = 0. The count is tested first because a remainder
  // by zero is undefined. A press only posts the command; whoever receives it has to call this to
  // change the picture.
  SetState(Count() > 0 ? (state_ + 1) % Count() : 0);
}

PointerHotSpot::PointerHotSpot(const MMRect& rect, Tracker* tracker, std::int16_t layer, MMCommand* command)
    : area_(new MMHotSpotArtist(rect, layer)), tracker_(tracker) {
  // The area must exist before the handler that hit-tests it. No click sound is given, so a press
  // here is silent.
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
  if (tracker_ == nullptr) return;
  // State 0 is taken as idle: a tracker already running is not started again on entry. Leaving or
  // clicking stops it, and after a click the pointer picture returns only when the pointer enters
  // again.
  if (code == SceneEvent::kPointerEntered && tracker_->GetState() == 0)
    tracker_->Start(pointerPicture_, pointerSpot_, nullptr);
  if ((code == SceneEvent::kPointerLeft || code == SceneEvent::kClicked) && tracker_->GetState() != 0)
    tracker_->Stop();
}

void PointerHotSpot::SetHidden(int hidden) {
  area_->SetHidden(hidden);
}

int PointerHotSpot::IsHidden() const {
  return area_->IsHidden();
}

ToggleControl::ToggleControl(std::uint16_t recordId, MMCommand* command, MMSoundChannel* channel)
    : channel_(channel) {
  const MMScriptRecord record(recordId, kKeyedRowWidth);
  const std::uint16_t pictureA = MediaRow(record, 0);
  // Without row 5 both looks use the same picture, so a press shows no change.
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
    // Checks the channel given to the constructor as well as the button channel, so the hover
    // sound does not talk over either. A null channel_ counts as silent.
    const bool busy = (channel_ != nullptr && !channel_->IsSilent()) || !ButtonChannel->IsSilent();
    if (!busy) ButtonChannel->Play(MMSoundHandle(hoverSound_), 0);
  }
  // The handler sends 1 while the press is inside and 0 outside or after release, which is passed
  // straight on as the on state.
  if (code == SceneEvent::kToggleLook) artist_->SetOn(value);
}
