/*
 * Fills a full-screen molecule from a keyed record in Enter, takes it down in Exit, and in between
 * turns button events into printing or closing. The buttons are added with the overlay as their
 * target, so their codes arrive in HandleEvent. A print request runs PrintCertificate and then
 * either closes or puts a failure message on top, whose own event comes back here. Close posts the
 * caller's command and the removal, and from then on closing_ makes further events do nothing.
 */
#include "classroom/shell/overlays/medal_earned_overlay.h"

#include <memory>

#include "classroom/shell/activity/medal_meter.h"
#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/overlays/message_overlay.h"
#include "classroom/shell/overlays/overlay_parts.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/printing/certificate_page.h"
#include "classroom/shell/printing/title_print.h"
#include "classroom/shell/progress/player_progress.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/scenes/title_scene.h"
#include "classroom/shell/text/title_strings.h"
#include "framework/graphics/font.h"
#include "framework/printing/mm_print_session.h"
#include "framework/resources/script_record.h"
#include "framework/scene/mm_applicator.h"
#include "framework/sound/sound_channel.h"
#include "framework/sound/sound_handle.h"

namespace {
constexpr std::int16_t kLayer = 10000;
constexpr MMRect kScreen{0, 0, 640, 480};
}  // namespace

MedalEarnedOverlay::MedalEarnedOverlay(TitleScene* owner, std::uint16_t record, std::uint8_t activity,
                                       std::uint8_t level, MMCommand* closeCommand)
    : MMInputBoxContainerMolecule(kScreen, kLayer),
      owner_(owner),
      closeCommand_(closeCommand),
      record_(record),
      activity_(activity),
      level_(level) {}

MedalEarnedOverlay::~MedalEarnedOverlay() {
  delete closeCommand_;
}

void MedalEarnedOverlay::Enter() {
  const MMScriptRecord record(record_, kKeyedRowWidth);
  // The channel and the font come first because the buttons and the text below are handed pointers
  // to them.
  channel_ = new MMSoundChannel("Medal Earned Sound Channel");
  font_ = new MMFont("Times", 24, 400);
  Add(new MMArtistApplicator(MediaRow(record, 0), PointRow(record, 3), kLayer));
  AddOverlayButtons(this, record, 6, this, channel_);
  const std::int32_t textRow = FindTaggedRow(record, 2);
  if (textRow >= 0) {
    MMScriptRect area;
    const std::int32_t areaRow = FindTaggedRow(record, 4);
    if (areaRow >= 0) record.GetRect(area, areaRow, 2);
    char text[256];
    AddMessageText(this, GetTitleString(text, sizeof text, record.GetLong(textRow, 2)),
                   {area.left, area.top, area.right, area.bottom}, font_);
  }
  meter_ = MedalMeter::MakeFull(level_, kLayer, PointRow(record, 5));
  Add(meter_);
  // Stops the presenter before the fanfare starts, so the two do not sound together.
  if (owner_ != nullptr && owner_->GetPresenter() != nullptr) owner_->GetPresenter()->Stop();
  const std::int32_t fanfareRow = FindTaggedRow(record, 1);
  if (fanfareRow >= 0)
    channel_->Play(MMSoundHandle(static_cast<std::uint16_t>(record.GetLong(fanfareRow, 2))), 0);
}

void MedalEarnedOverlay::Exit() {
  if (channel_ != nullptr && !channel_->IsSilent()) channel_->Stop();
  // The members hold the font and the channel they were given, so they leave before either is
  // deleted.
  MMMolecule::Exit();
  // The meter was handed to the molecule by Add, so the pointer is cleared here and not deleted.
  meter_ = nullptr;
  delete channel_;
  channel_ = nullptr;
  delete font_;
  font_ = nullptr;
  delete closeCommand_;
  // The destructor deletes this pointer too, for an overlay that never reached Exit; null makes
  // that second delete do nothing.
  closeCommand_ = nullptr;
}

void MedalEarnedOverlay::HandleEvent(std::uint8_t code, std::int16_t value) {
  if (closing_) return;
  if (code == kPrintEvent) {
    // One print attempt per overlay: after a failure, a further print code is ignored, and the
    // close code is what still ends the overlay.
    if (printed_ != 0) return;
    if (value == 0) {
      Close();
      return;
    }
    const int result = PrintCertificate();
    // Results below kFirstPrintFailure need no message, so the overlay just closes; the others
    // keep it open under the message.
    if (result < kFirstPrintFailure) {
      Close();
    } else {
      ShowPrintFailure(result);
    }
  } else if (code == kCloseEvent) {
    Close();
  }
}

std::uint8_t MedalEarnedOverlay::PrintCertificate() {
  // Set before the job starts and not reset on failure, so a print event arriving during or after
  // the job is dropped.
  printed_ = 1;
  CertificateData data;
  // The strings are in blocks of six activities per grade index: activity 2 at grade index 1 gives
  // 76 + 2 + 6 = 84.
  data.activityTitle = static_cast<std::uint16_t>(CertificateTitle(activity_, GradeIndex));
  if (CurrentProgress != nullptr) {
    data.playerName = CurrentProgress->ShownName();
    data.plainName = CurrentProgress->PlayerName();
  }
  data.level = level_;
  char document[kTitleTextBufferSize];
  GetTitleString(document, sizeof document, kDocumentTitleString);
  // The page gets a pointer to the local data, so it must not be used once this method has
  // returned.
  const int result = PrintTitleJob(
      false,
      [&data](MMPrintConfiguration* configuration, const MMPalette* palette) {
        return std::make_unique<PrintPage>(configuration, &data, palette);
      },
      document);
  return static_cast<std::uint8_t>(result);
}

void MedalEarnedOverlay::ShowPrintFailure(int result) {
  ShowPrintFailureMessage(result, this, this);
}

void MedalEarnedOverlay::Close() {
  if (closing_) return;
  // Set before anything is posted, so a second call or a late event cannot post the removal again.
  closing_ = true;
  if (closeCommand_ != nullptr) {
    closeCommand_->Post();
    // Deleting straight after Post relies on the queue holding a copy of its own.
    delete closeCommand_;
    closeCommand_ = nullptr;
  }
  // The liveness token goes along because the removal is posted and the overlay may be gone before
  // it is performed.
  MMCommand* destroy = MakeCloseOverlayCommand(this, owner_, Liveness());
  destroy->Post();
  delete destroy;
}
