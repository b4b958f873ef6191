/*
 * Gives a scene its working life. Enter builds the home button and presenter and starts the
 * background sound, HandleEvent turns event codes into quitting, going to the hub or covering the
 * screen, and Exit takes down what Enter set up. Scenes share one sound sequence, made with the
 * first scene and deleted with the last. The globals BackgroundSoundsOn, BackgroundChannel and
 * CoverToggle are shared too, so a change to them reaches beyond the current scene.
 */
#include "classroom/shell/scenes/title_scene.h"

#include "classroom/shell/app/title_app.h"
#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/controls/script_state_button.h"
#include "classroom/shell/overlays/message_overlay.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/random/random_sequence.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/scenes/scene_table.h"
#include "classroom/shell/text/title_strings.h"
#include "framework/app/mm_application.h"
#include "framework/pictures/picture.h"
#include "framework/resources/script_record.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/mm_applicator.h"
#include "framework/sound/sound_channel.h"
#include "framework/sound/sound_handle.h"
#include "framework/streams/preferences.h"
#include "framework/tasks/mm_cooperative_thread.h"

namespace {

// A picture of the list record, picked at random among its tag-0 rows; 0xFFFF when the list is empty.
std::uint16_t RandomListPicture(std::uint16_t listRecord) {
  const MMScriptRecord list(listRecord, kKeyedRowWidth);
  const std::int32_t pick = PickRandomRow(CountTaggedRows(list, 0));
  if (pick < 0) return 0xFFFF;
  return static_cast<std::uint16_t>(list.GetLong(FindTaggedRow(list, 0, static_cast<int>(pick)), 2));
}
}  // namespace

// Only the number of tag-0 rows goes into the sequence; PlayBackgroundSound opens the same record
// again to turn a pick into a sound id, so both must use the same tag.
RandomSequence* TitleScene::MakeSceneSounds() {
  const MMScriptRecord record(kSceneSoundsRecord, kKeyedRowWidth);
  return new RandomSequence(CountTaggedRows(record, 0));
}

TitleScene::TitleScene() {
  // The old count is tested, so only the first living scene makes the sequence.
  if (instances_++ == 0) sceneSounds_ = MakeSceneSounds();
  // Constructing a scene switches background sounds off, so the flag must be set after
  // construction for PlayBackgroundSound to play.
  BackgroundSoundsOn = 0;
}

TitleScene::~TitleScene() {
  if (--instances_ == 0) {
    delete sceneSounds_;
    // The null lets PlayBackgroundSound see that no sequence is left.
    sceneSounds_ = nullptr;
  }
}

bool TitleScene::IsHubScene() const {
  return SceneTable[kHubSlot] == this;
}

void TitleScene::Enter() {
  // noHomeButton and alternateLayout are read here, so a derived scene must set them before it
  // calls this Enter.
  if (!IsHubScene() && noHomeButton == 0) {
    auto* command = new EventCommand(this, SceneEvent::kGoHome, -1);
    homeButton =
        new ScriptStateButton(alternateLayout != 0 ? kAlternateHomeButtonRecord : kHomeButtonRecord, command);
    Add(homeButton);
  }
  presenter = new Presenter(this);
  PlayBackgroundSound();
  // Cleared without deleting: a worker thread must be stored after this call, or Exit could not
  // end it.
  workerThread = nullptr;
}

void TitleScene::Exit() {
  StopBackgroundSound();
  if (workerThread != nullptr) {
    // A thread still running is terminated before it is deleted.
    if (workerThread->GetState() != MMCooperativeThread::kInactive) workerThread->Terminate();
    delete workerThread;
    workerThread = nullptr;
  }
  delete presenter;
  presenter = nullptr;
  // Only the pointer is dropped, because the button was handed over with Add.
  homeButton = nullptr;
  MMMolecule::Exit();
}

void TitleScene::HandleEvent(std::uint8_t code, std::int16_t) {
  switch (code) {
    case SceneEvent::kQuit:
      QuitProgram();
      break;
    case SceneEvent::kGoHome:
      GoToHub();
      break;
    case SceneEvent::kCoverScreen:
      // This call is virtual, so a derived scene can show its own cover for the same event.
      ShowOverlayScreen();
      break;
    default:
      break;
  }
}

void TitleScene::QuitProgram() {
  if (MMCurrentApplication == nullptr) return;
  MMCommand* command = MMCurrentApplication->MakeQuitCommand();
  if (command == nullptr) return;
  // The command stays owned here and is deleted after posting.
  command->Post();
  delete command;
}

void TitleScene::GoToHub() {
  // An empty hub slot leaves the player where they are rather than on no scene at all.
  if (MMCurrentApplication == nullptr || SceneTable[kHubSlot] == nullptr) return;
  MMCommand* command = MMCurrentApplication->MakeChangeScenesCommand(SceneTable[kHubSlot], nullptr);
  if (command == nullptr) return;
  command->Post();
  delete command;
}

void TitleScene::ShowQuitMessage() {
  Add(new MessageOverlay(this, MessageOverlay::kQuitRecord, this, kQuitTextNumber, kQuitMessageLayer));
  QuitMessageShown = 1;
}

// Alternates between two covers. With CoverToggle 0 it draws from list 0 and may add a second
// picture from list 1; with 1 it draws from list 2 alone. The toggle flips at the end, ready for
// the next call.
void TitleScene::ShowOverlayScreen() {
  Add(new MMApplicator(new MMRectArtist({0, 0, 640, 480}, 11, kCoverLayer)));
  const MMScriptRecord record(kCoverRecord, kKeyedRowWidth);
  const bool first = CoverToggle != 0;
  const std::uint16_t picture = RandomListPicture(IdRow(record, first ? 2 : 0));
  MMPoint at{320, 240};
  if (picture != 0xFFFF) {
    const MMPicture handle(picture);
    const MMPoint size = handle.GetSize();
    // Centres the picture on the 640 by 480 screen: one of 200 by 100 goes to 320 - 100 = 220 and
    // 240 - 50 = 190.
    at = {static_cast<std::int16_t>(320 - size.x / 2), static_cast<std::int16_t>(240 - size.y / 2)};
    Add(new MMArtistApplicator(handle, at, static_cast<std::int16_t>(kCoverLayer + 2)));
  }
  const std::int32_t enableRow = FindTaggedRow(record, 4);
  // The second picture needs the first kind of cover and a tag-4 row whose value is not zero.
  if (!first && enableRow >= 0 && record.GetShort(enableRow, 2) != 0) {
    const std::uint16_t second = RandomListPicture(IdRow(record, 1));
    const std::int32_t offsetRow = FindTaggedRow(record, 3);
    MMScriptPoint offset;
    if (offsetRow >= 0) record.GetPoint(offset, offsetRow, 2);
    if (second != 0xFFFF) {
      // The offset counts from the first picture's top left, or from 320, 240 when there was none:
      // 220, 190 with offset 10, -5 gives 230, 185.
      Add(new MMArtistApplicator(
          second, {static_cast<std::int16_t>(at.x + offset.x), static_cast<std::int16_t>(at.y + offset.y)},
          static_cast<std::int16_t>(kCoverLayer + 1)));
    }
  }
  CoverToggle = CoverToggle != 0 ? 0 : 1;
}

void TitleScene::PlayBackgroundSound() {
  if (BackgroundSoundsOn == 0 || BackgroundChannel == nullptr || sceneSounds_ == nullptr) return;
  const int pick = sceneSounds_->Next();
  if (pick < 0) return;  // no background sounds in the data
  const MMScriptRecord record(kSceneSoundsRecord, kKeyedRowWidth);
  // The pick is a position among the tag-0 rows, not a row number of the record.
  const std::int32_t row = FindTaggedRow(record, 0, pick);
  if (row < 0) return;
  // The 1 asks for looping, so the sound picked on entering goes on until it is stopped.
  BackgroundChannel->Play(MMSoundHandle(static_cast<std::uint16_t>(record.GetLong(row, 2))), 1);
}

void TitleScene::StopBackgroundSound() {
  if (BackgroundChannel != nullptr && !BackgroundChannel->IsSilent()) BackgroundChannel->Stop();
}

std::int16_t ReadBackgroundSoundSetting() {
  std::int16_t value = 1;
  MMPreferences* preferences = TheTitleApp != nullptr ? TheTitleApp->Preferences() : nullptr;
  if (preferences != nullptr) {
    char key[kTitleTextBufferSize];
    preferences->ReadNumber(GetTitleString(key, sizeof key, 50), 1, value);
  }
  // A stored -1 is read as 1; other values, 0 included, come back unchanged.
  return value == -1 ? 1 : value;
}

void WriteBackgroundSoundSetting(std::int16_t value) {
  MMPreferences* preferences = TheTitleApp != nullptr ? TheTitleApp->Preferences() : nullptr;
  if (preferences == nullptr) return;
  char key[kTitleTextBufferSize];
  preferences->WriteNumber(GetTitleString(key, sizeof key, 50), value);
}
