/*
 * Runs the paint pots: pressing one takes its colour, pours the brush's colour into it or empties
 * it, depending on the current tool and the pick-up flag. A press arrives as kPotPressed with the
 * pot's index, and the resulting colour goes back to the colour panel, which updates palette and
 * screen. Pots share one tracker that shows the rollover picture, and Refresh keeps that picture
 * matched to what a press would do. Colours are described by records listed in the pots record,
 * one per colour number.
 */
#include "classroom/studio/colour/paint_pots.h"

#include "classroom/shell/controls/click_handlers.h"
#include "classroom/shell/controls/script_pictures.h"
#include "classroom/shell/drag/tracker.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/sound/button_sound.h"
#include "classroom/studio/colour/colour_panel.h"
#include "classroom/studio/colour/paint_mixing.h"
#include "classroom/studio/tools/tool_palette.h"
#include "framework/resources/script_record.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/mm_applicator.h"
#include "framework/scene/mm_enclosure.h"

namespace {

// Row tags of the pots record. kColourRecord and kPotPosition repeat: colour n is the n-th row of
// the first, pot i the i-th row of the second, both counted from 0.
enum PotsTag : int {
  kLayer = 0,
  kTrackerLayer = 1,
  kEmptyPicture = 2,
  kRolloverPour = 3,
  kRolloverTake = 4,
  kRolloverEraser = 5,
  kPourSound = 6,
  kTakeSound = 7,
  kEmptySound = 8,
  kBackground = 9,
  kColourRecord = 10,
  kPotPosition = 11,
};

// These values are compared with the palette's CurrentToolIndex, so they must follow its
// numbering.
enum Tool : int { kBrush = 0, kFill = 1, kEraser = 2, kText = 3 };

bool PaintsWithColour(int tool) {
  return tool == kBrush || tool == kFill || tool == kText;
}

}  // namespace

PaintPot::PaintPot(std::uint16_t emptyPicture, MMPoint position, std::int16_t layer, MMCommand* command,
                   std::uint16_t rolloverRecord, Tracker* tracker)
    : tracker_(tracker),
      artist_(new MMPictureArtist(MMPicture(emptyPicture), position, layer)),
      emptyPicture_(emptyPicture) {
  // The handler gets no sound of its own, because the sound depends on what the press does and
  // PotPressed plays it.
  handler_ = new RolloverClickHandler(command, this, artist_, ClickHandler::kNoSound, StandardCursor());
  artist_->SetInteractor(handler_);
  SetRollover(rolloverRecord);
}

PaintPot::~PaintPot() {
  // The handler was given the artist, so it goes first.
  delete handler_;
  delete artist_;
}

// Only stores the picture and offset for the next time the pointer enters; a rollover already
// showing is changed by PaintPots::Refresh.
void PaintPot::SetRollover(std::uint16_t rolloverRecord) {
  const MMScriptRecord record(rolloverRecord, kKeyedRowWidth);
  rolloverPicture_ = MediaRow(record, 0);
  rolloverOffset_ = PointRow(record, 1, 0);
}

// Colour and picture are set together, so callers must pass a matching pair; an empty pot is 255
// with the empty picture.
void PaintPot::Fill(std::uint8_t colour, std::uint16_t picture) {
  colour_ = colour;
  artist_->SetPicture(MMPicture(picture));
}

void PaintPot::HandleEvent(std::uint8_t code, std::int16_t) {
  if (tracker_ == nullptr) return;
  if (code == SceneEvent::kPointerEntered)
    tracker_->Start(rolloverPicture_, rolloverOffset_, nullptr);
  else if (code == SceneEvent::kPointerLeft && tracker_->GetState() != MMLightweightThread::kInactive)
    tracker_->Stop();
}

void PaintPot::AttachToEnclosure(MMEnclosure* enclosure) {
  if (enclosure != nullptr) enclosure->AddArtist(artist_);
}

void PaintPot::DetachFromEnclosure(MMEnclosure* enclosure) {
  if (enclosure != nullptr) enclosure->RemoveArtist(artist_);
}

PaintPots::PaintPots(std::uint16_t recordId, ToolPalette* palette, ColourPanel* panel, MMMolecule* scene)
    : palette_(palette), panel_(panel), recordId_(recordId) {
  const MMScriptRecord record(recordId_, kKeyedRowWidth);
  // Made before the pots, since each of them keeps a pointer to it; the destructor deletes it
  // after them for the same reason.
  tracker_ = new Tracker(scene, ShortRow(record, kTrackerLayer), 0xFFFF, {0, 0}, nullptr);
  colourCount_ = CountTaggedRows(record, kColourRecord);
  emptyPicture_ = MediaRow(record, kEmptyPicture);
  const std::int16_t layer = ShortRow(record, kLayer);
  const std::uint16_t rollover = IdRow(record, kRolloverPour);
  const std::int32_t count = CountTaggedRows(record, kPotPosition);
  for (std::int32_t i = 0; i < count; ++i) {
    auto* command = new EventCommand(this, kPotPressed, static_cast<std::int16_t>(i));
    pots_.push_back(
        new PaintPot(emptyPicture_, PointRow(record, kPotPosition, i), layer, command, rollover, tracker_));
  }
  if (const std::uint16_t background = IdRow(record, kBackground); background != 0xFFFF)
    background_ = MakeScriptPicture(background);
}

PaintPots::~PaintPots() {
  for (PaintPot* pot : pots_) delete pot;
  delete background_;
  delete tracker_;
}

void PaintPots::AttachToEnclosure(MMEnclosure* enclosure) {
  if (background_ != nullptr) background_->AttachToEnclosure(enclosure);
  for (PaintPot* pot : pots_) pot->AttachToEnclosure(enclosure);
}

void PaintPots::DetachFromEnclosure(MMEnclosure* enclosure) {
  for (PaintPot* pot : pots_) pot->DetachFromEnclosure(enclosure);
  if (background_ != nullptr) background_->DetachFromEnclosure(enclosure);
}

// The value matters only for kPotPressed; the panel sends -1 with the other codes.
void PaintPots::HandleEvent(std::uint8_t code, std::int16_t value) {
  switch (code) {
    case kRefresh:
      Refresh();
      break;
    case kClearPickUp:
      pickUp_ = 0;
      Refresh();
      break;
    case kSetPickUp:
      pickUp_ = 1;
      Refresh();
      break;
    case kPotPressed:
      PotPressed(value);
      break;
    default:
      break;
  }
}

// The eraser has its own rollover whatever the flag says; painting tools show taking or pouring by
// the flag. Any other tool leaves the last rollover in place.
void PaintPots::Refresh() {
  const int tool = palette_->CurrentToolIndex();
  int tag;
  if (tool == kEraser)
    tag = kRolloverEraser;
  else if (PaintsWithColour(tool))
    tag = pickUp_ != 0 ? kRolloverTake : kRolloverPour;
  else
    return;
  const MMScriptRecord record(recordId_, kKeyedRowWidth);
  const std::uint16_t rollover = IdRow(record, tag);
  for (PaintPot* pot : pots_) pot->SetRollover(rollover);
  // The pointer may be resting on a pot already, so a running tracker gets the new picture at once
  // instead of at the next entry.
  if (tracker_->GetState() != MMLightweightThread::kInactive && !pots_.empty()) {
    const MMScriptRecord rolloverRecord(rollover, kKeyedRowWidth);
    tracker_->SetPicture(MediaRow(rolloverRecord, 0), PointRow(rolloverRecord, 1, 0));
  }
}

// With a painting tool, presses alternate. After a stroke the flag is 1, so the first press takes
// and sets it to 0, the second pours and sets it to 1, and the third takes again. Tools other than
// the painting ones and the eraser do nothing.
void PaintPots::PotPressed(int index) {
  if (index < 0 || index >= Count()) return;
  PaintPot& pot = *Pot(index);
  const int tool = palette_->CurrentToolIndex();
  if (PaintsWithColour(tool) && pickUp_ != 0) {
    PlaySound(kTakeSound);
    TakeFromPot(pot);
  } else if (PaintsWithColour(tool)) {
    PlaySound(kPourSound);
    PourIntoPot(pot);
  } else if (tool == kEraser) {
    PlaySound(kEmptySound);
    EmptyPot(pot);
  }
}

void PaintPots::TakeFromPot(PaintPot& pot) {
  // An empty pot hands over 255: the panel then shows colour 7, and a later pour counts the brush
  // as 7 too.
  panel_->HandleEvent(ColourPanel::kSetColour, pot.Colour());
  pickUp_ = 0;
  Refresh();
}

// The brush ends up with the mixed colour as well as the pot. Brush 2 on pot 9 and brush 9 on pot
// 2 both ask for base 2 added to colour 9; brush 2 on an empty pot simply gives 2.
void PaintPots::PourIntoPot(PaintPot& pot) {
  const std::uint8_t result =
      PouredColour(panel_->ColourNumber(), pot.Colour(),
                   [this](std::uint8_t colour, std::uint8_t added) { return BaseAdded(colour, added); });
  panel_->HandleEvent(ColourPanel::kSetColour, result);
  pickUp_ = 0;
  Refresh();
  pot.Fill(result, FilledPicture(result));
  // The next press takes from a pot, so pouring again first needs the flag cleared, for instance
  // by choosing a swatch.
  pickUp_ = 1;
  Refresh();
}

// Also puts the brush back to colour 7. No Refresh is needed after the flag changes, because the
// eraser's rollover does not depend on it.
void PaintPots::EmptyPot(PaintPot& pot) {
  pot.Fill(paint_colour::kNone, emptyPicture_);
  panel_->HandleEvent(ColourPanel::kSetColour, paint_colour::kDefault);
  pickUp_ = 0;
}

std::optional<std::uint16_t> PaintPots::ColourRecord(std::uint8_t colour) const {
  // With 20 colour rows, 0 to 19 have a record, while 20 and 255 give nothing.
  if (colour >= colourCount_) return std::nullopt;
  const MMScriptRecord record(recordId_, kKeyedRowWidth);
  return IdRow(record, kColourRecord, colour);
}

// The mixes stand in the record of `colour`, in rows tagged 2 and numbered by the base colour
// added.
std::optional<std::uint8_t> PaintPots::BaseAdded(std::uint8_t colour, std::uint8_t added) const {
  const std::optional<std::uint16_t> recordId = ColourRecord(colour);
  if (!recordId) return std::nullopt;
  const MMScriptRecord record(*recordId, kKeyedRowWidth);
  const std::int32_t row = FindTaggedRow(record, 2, added);
  if (row < 0) return std::nullopt;
  const auto result = static_cast<std::uint8_t>(record.GetLong(row, 2));
  // A result that names no colour would paint with nothing: the data knows no such mix.
  if (result != paint_colour::kNone && !ColourRecord(result)) return std::nullopt;
  // 255 gets through as a valid result: the pot then turns empty, since FilledPicture answers with
  // the empty picture.
  return result;
}

std::uint16_t PaintPots::FilledPicture(std::uint8_t colour) const {
  if (colour == paint_colour::kNone) return emptyPicture_;
  const std::optional<std::uint16_t> recordId = ColourRecord(colour);
  if (!recordId) return emptyPicture_;
  const MMScriptRecord record(*recordId, kKeyedRowWidth);
  return MediaRow(record, 0);
}

// Falls back in steps so that there is always an index to paint with: 255 is read as 7, a colour
// without a record uses the record of 7, and if that is missing too the answer is 11, the value
// the panel starts with.
std::uint8_t PaintPots::GetColourIndex(std::uint8_t colour) const {
  std::optional<std::uint16_t> recordId = ColourRecord(paint_colour::Readable(colour));
  if (!recordId) recordId = ColourRecord(paint_colour::kDefault);
  if (!recordId) return 11;
  const MMScriptRecord record(*recordId, kKeyedRowWidth);
  return static_cast<std::uint8_t>(ShortRow(record, 1));
}

void PaintPots::PlaySound(int tag) const {
  const MMScriptRecord record(recordId_, kKeyedRowWidth);
  PlayButtonSound(MediaRow(record, tag));
}
