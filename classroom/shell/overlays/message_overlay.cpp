/*
 * Shows a picture, an optional text with detail, buttons and an optional sound from a keyed
 * record, and closes on the first event it receives. Enter builds the parts and Exit releases
 * them. HandleEvent posts the overlay's removal and passes the same code and value on to the
 * target, which decides what the answer means. ShowPrintFailureMessage uses the overlay to report
 * a print result.
 */
#include "classroom/shell/overlays/message_overlay.h"

#include <utility>

#include "classroom/shell/overlays/overlay_parts.h"
#include "classroom/shell/printing/title_print.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/text/title_strings.h"
#include "framework/graphics/font.h"
#include "framework/resources/script_record.h"
#include "framework/scene/mm_applicator.h"
#include "framework/sound/sound_channel.h"
#include "framework/sound/sound_handle.h"

namespace {
constexpr MMRect kScreen{0, 0, 640, 480};
}  // namespace

MessageOverlay::MessageOverlay(EventTarget* target, std::uint16_t record, MMMolecule* owner,
                               std::uint16_t textNumber, std::int16_t layer, std::string detail)
    : MMInputBoxContainerMolecule(kScreen, layer),
      target_(target),
      owner_(owner),
      record_(record),
      textNumber_(textNumber),
      detail_(std::move(detail)) {}

void MessageOverlay::Enter() {
  const MMScriptRecord record(record_, kKeyedRowWidth);
  const std::int32_t soundRow = FindTaggedRow(record, 2);
  // The channel exists just when the record has a sound row, so the null test before Play also
  // guarantees a valid soundRow. Without one the buttons are given a null channel.
  if (soundRow >= 0) channel_ = new MMSoundChannel("Dialog Sound Channel");
  Add(new MMArtistApplicator(MediaRow(record, 0), PointRow(record, 1), 10));
  font_ = new MMFont("Times", 24, 400);
  if (textNumber_ != kNoText) {
    MMScriptRect area;
    const std::int32_t areaRow = FindTaggedRow(record, 3);
    if (areaRow >= 0) record.GetRect(area, areaRow, 2);
    char text[256];
    GetTitleString(text, sizeof text, textNumber_);
    const MMRect rect{area.left, area.top, area.right, area.bottom};
    // The smaller font is made just for a detail; otherwise detailFont_ stays null and deleting it
    // in Exit does nothing.
    if (detail_.empty()) {
      AddMessageText(this, text, rect, font_);
    } else {
      detailFont_ = new MMFont("Times", 16, 400);
      AddMessageTextAndDetail(this, text, detail_, rect, font_, detailFont_);
    }
  }
  AddOverlayButtons(this, record, 4, this, channel_);
  if (channel_ != nullptr)
    channel_->Play(MMSoundHandle(static_cast<std::uint16_t>(record.GetLong(soundRow, 2))), 0);
}

void MessageOverlay::Exit() {
  if (channel_ != nullptr && !channel_->IsSilent()) channel_->Stop();
  // The members (texts, buttons) use the font and the channel: they go first.
  MMMolecule::Exit();
  delete channel_;
  channel_ = nullptr;
  delete font_;
  font_ = nullptr;
  delete detailFont_;
  detailFont_ = nullptr;
}

void MessageOverlay::HandleEvent(std::uint8_t code, std::int16_t value) {
  if (closing_) return;
  // Any code closes the overlay, and the flag keeps a second click from posting another removal or
  // answering the target twice.
  closing_ = true;
  MMCommand* close = MakeCloseOverlayCommand(this, owner_, Liveness());
  close->Post();
  delete close;
  // The command records the target's liveness, so if the target is gone by the time the event is
  // performed, nothing happens.
  EventCommand forward(target_, code, value);
  forward.Post();
}

int ShowPrintFailureMessage(int result, EventTarget* target, MMMolecule* owner) {
  const int text = PrintResultTextNumber(result);
  // A text number of 0 means the result has no message to show. The caller gets 1 when an overlay
  // was added and 0 otherwise.
  if (text == 0 || owner == nullptr) return 0;
  owner->Add(new MessageOverlay(target, MessageOverlay::kPrintFailureRecord, owner,
                                static_cast<std::uint16_t>(text), 10000, PrintFailureDetail(result)));
  return 1;
}
