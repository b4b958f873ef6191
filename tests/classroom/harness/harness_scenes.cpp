/*
 * Builds two scenes from script records and drives them by events. Each Enter reads keyed rows and
 * adds a picture or control only where its row exists; the controls and timer get commands that
 * bring a code back to the scene's HandleEvent. In the first scene the door event changes to the
 * room, and a level event sets the shared PlayerLevel. In the room the pointer area starts and
 * stops a tracker, and going home shows a cover until a timer's event leads to the hub. The two
 * global scene pointers start null, and the door does nothing until the room's is set.
 */
#include "tests/classroom/harness/harness_scenes.h"

#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/controls/click_handlers.h"
#include "classroom/shell/controls/script_pictures.h"
#include "classroom/shell/controls/script_state_button.h"
#include "classroom/shell/drag/tracker.h"
#include "classroom/shell/panels/button_panel.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/text/title_strings.h"
#include "classroom/shell/timers/timer.h"
#include "demo/lumora/common/lumora_harness_records.h"
#include "framework/app/mm_application.h"
#include "framework/resources/script_record.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/artists/mm_string_artist.h"
#include "framework/scene/mm_applicator.h"

DemoFirstScene* TheDemoFirstScene = nullptr;
DemoRoomScene* TheDemoRoomScene = nullptr;

namespace {

// An invisible area whose rollover handler tells its owner when the pointer enters and leaves.
class PointerArea : public MMApplicator {
 public:
  // The base class is initialised first, so artist already exists when the handler is built with
  // it.
  PointerArea(const MMRect& rect, std::int16_t layer, EventTarget* owner)
      : MMApplicator(new MMHotSpotArtist(rect, layer)),
        handler_(new RolloverClickHandler(nullptr, owner, artist, ClickHandler::kNoSound, StandardCursor())) {
    artist->SetInteractor(handler_);
  }
  // The handler belongs to this area, which deletes it before the base destructor runs.
  ~PointerArea() override { delete handler_; }

 private:
  RolloverClickHandler* handler_;
};
}  // namespace

void DemoFirstScene::Enter() {
  TitleScene::Enter();
  const MMScriptRecord record(demo_records::kFirstScene, kKeyedRowWidth);
  // IdRow gives 0xFFFF for a row to be skipped, so each part of the scene is optional.
  const std::uint16_t background = IdRow(record, 0);
  if (background != 0xFFFF) Add(MakeScriptPicture(background));
  const std::uint16_t presenterRecord = IdRow(record, 1);
  if (presenterRecord != 0xFFFF) presenter->SetUp(presenterRecord, new EventCommand(this, kTalkEvent, -1));
  const std::uint16_t door = IdRow(record, 3);
  if (door != 0xFFFF) Add(new ScriptStateButton(door, new EventCommand(this, kDoorEvent, -1)));
  const std::uint16_t panelRecord = IdRow(record, 4);
  if (panelRecord != 0xFFFF) {
    panel_ = new ButtonPanel(this, panelRecord, kLevelEvent, PlayerLevel, 0);
    Add(panel_);
  }
  // The default of -1 marks a missing caption row, so string number 0 remains usable.
  const std::int32_t caption = LongRow(record, 5, -1);
  if (caption >= 0 && TitleFont != nullptr) {
    char text[kTitleTextBufferSize];
    GetTitleString(text, sizeof text, static_cast<int>(caption));
    auto* label = new MMStringArtist(text, 100);
    label->SetFontAndStyle(TitleFont, 11, 0, 0);
    label->MoveTo({20, 20});
    Add(new MMApplicator(label));
  }
}

void DemoFirstScene::Exit() {
  // The panel was handed over with Add, so the pointer is only cleared here, not deleted.
  panel_ = nullptr;
  TitleScene::Exit();
}

void DemoFirstScene::HandleEvent(std::uint8_t code, std::int16_t value) {
  switch (code) {
    case kTalkEvent: {
      const MMScriptRecord record(demo_records::kFirstScene, kKeyedRowWidth);
      const auto sound = static_cast<std::uint16_t>(LongRow(record, 2, 0xFFFF));
      if (presenter != nullptr && sound != 0xFFFF) presenter->TalkOne(sound, nullptr, 0);
      break;
    }
    case kDoorEvent:
      if (MMCurrentApplication != nullptr && TheDemoRoomScene != nullptr) {
        MMCommand* command = MMCurrentApplication->MakeChangeScenesCommand(TheDemoRoomScene, nullptr);
        // Post leaves the command with the caller, which deletes it straight afterwards.
        command->Post();
        delete command;
      }
      break;
    case kLevelEvent:
      // Only levels 0 to 2 are taken: 2 is stored and appended to chosen_, while -1 or 3 changes
      // neither. Choosing the same level twice appends it twice.
      if (value >= 0 && value <= 2) {
        PlayerLevel = static_cast<std::uint8_t>(value);
        chosen_.push_back(value);
      }
      break;
    default:
      TitleScene::HandleEvent(code, value);
      break;
  }
}

void DemoRoomScene::Enter() {
  TitleScene::Enter();
  // The flag stays set after leaving for home, so it must be cleared here or a later visit could
  // not go home.
  leaving_ = false;
  coverTimer_ = new Timer("cover timer", kCoverMs, new EventCommand(this, kLeaveEvent, -1));
  const MMScriptRecord record(demo_records::kRoomScene, kKeyedRowWidth);
  const std::uint16_t background = IdRow(record, 0);
  if (background != 0xFFFF) Add(MakeScriptPicture(background));
  const std::uint16_t presenterRecord = IdRow(record, 1);
  if (presenterRecord != 0xFFFF) presenter->SetUp(presenterRecord, nullptr);
  const std::int32_t areaRow = FindTaggedRow(record, 2);
  const std::uint16_t pointerRecord = IdRow(record, 3);
  // Without both the area row and the pointer record there is no tracker, which is why the event
  // handler tests it for null.
  if (areaRow >= 0 && pointerRecord != 0xFFFF) {
    const MMScriptRecord pointer(pointerRecord, kKeyedRowWidth);
    pointerPicture_ = static_cast<std::uint16_t>(LongRow(pointer, 0, 0xFFFF));
    MMScriptPoint spot;
    const std::int32_t spotRow = FindTaggedRow(pointer, 1);
    if (spotRow >= 0) pointer.GetPoint(spot, spotRow, 2);
    pointerSpot_ = {spot.x, spot.y};
    MMScriptRect r;
    record.GetRect(r, areaRow, 2);
    Add(new PointerArea({r.left, r.top, r.right, r.bottom}, 50, this));
    tracker_ = new Tracker(this, 15000, 0xFFFF, {0, 0}, nullptr);
  }
}

void DemoRoomScene::Exit() {
  // The tracker and timer are made anew by each Enter, so both are deleted and nulled before the
  // base scene exits.
  delete tracker_;
  tracker_ = nullptr;
  delete coverTimer_;
  coverTimer_ = nullptr;
  TitleScene::Exit();
}

void DemoRoomScene::HandleEvent(std::uint8_t code, std::int16_t value) {
  switch (code) {
    case SceneEvent::kPointerEntered:
      // Only a tracker in state 0 is started, so a repeated enter event does not restart one
      // already running.
      if (tracker_ != nullptr && tracker_->GetState() == 0)
        tracker_->Start(pointerPicture_, pointerSpot_, nullptr);
      break;
    case SceneEvent::kPointerLeft:
      if (tracker_ != nullptr) tracker_->Stop();
      break;
    case SceneEvent::kGoHome:
      // The way home passes the cover screen, which stays until the scene is left; a second press while it
      // shows changes nothing.
      if (leaving_ || coverTimer_ == nullptr) break;
      leaving_ = true;
      if (tracker_ != nullptr) tracker_->Stop();
      ShowOverlayScreen();
      // When kCoverMs has passed, the timer's command brings kLeaveEvent, and only then does the
      // scene go to the hub.
      coverTimer_->Start();
      break;
    case kLeaveEvent:
      GoToHub();
      break;
    default:
      TitleScene::HandleEvent(code, value);
      break;
  }
}
