/*
 * Builds a room from the script records of the current grade and runs it by events: doors,
 * objects, timers and the presenter get EventCommands that come back to HandleEvent with a code
 * and a value. Enter builds the room and starts the welcome timer, whose event starts the chatter;
 * Exit takes the room down. A door event goes through GoToActivity, with a host's line when there
 * is one, to EnterActivity, which changes the scene. A goodbye event goes to SayGoodbye. The flags
 * leaving_, entering_ and farewell_ keep late or doubled events from acting twice.
 */
#include "classroom/shell/scenes/hub/hub_scene.h"

#include "classroom/shell/controls/pointer_hot_spot.h"
#include "classroom/shell/controls/pointer_item.h"
#include "classroom/shell/controls/script_pictures.h"
#include "classroom/shell/drag/tracker.h"
#include "classroom/shell/overlays/message_overlay.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/random/random_sequence.h"
#include "classroom/shell/records/grade_rows.h"
#include "classroom/shell/scenes/opening/splash_scene.h"
#include "classroom/shell/scenes/scene_table.h"
#include "classroom/shell/scenes/sign_in/sign_in_scene.h"
#include "classroom/shell/sound/standard_sounds.h"
#include "classroom/shell/timers/timer.h"
#include "framework/animation/mm_animation.h"
#include "framework/app/mm_application.h"
#include "framework/scene/mm_applicator.h"
#include "framework/util/mm_random.h"

HubScene* TheHubScene = nullptr;

namespace {
constexpr MMRect kWholeCanvas{0, 0, 640, 480};
constexpr std::int16_t kTrackerLayer = 15000;
constexpr std::int16_t kObjectAreaLayer = 9000;
constexpr std::int16_t kObjectLayerOffset = 1000;

enum HubTag {
  kExitDoorTag = 0,
  kBackgroundTag = 1,
  kHostLinesTag = 4,
  kHostAnimationsTag = 5,
  kShortestChatterTag = 6,
  kLongestChatterTag = 7,
  kHostTag = 8,
  kWelcomeAnimationTag = 9,
  kObjectListTag = 11,
  kDoorTag = 12
};

// A sound id from a row of the list picked at random; 0xFFFF when the list has no rows.
std::uint16_t RandomSound(std::uint16_t listRecord) {
  const MMScriptRecord list(listRecord, kKeyedRowWidth);
  const std::int32_t pick = PickRandomRow(CountTaggedRows(list, 0));
  return pick >= 0 ? MediaRow(list, 0, static_cast<int>(pick)) : kNoId;
}

void PostChangeTo(MMMolecule* scene) {
  if (MMCurrentApplication == nullptr || scene == nullptr) return;
  // The command belongs to this function and is deleted as soon as Post returns.
  MMCommand* command = MMCurrentApplication->MakeChangeScenesCommand(scene, nullptr);
  command->Post();
  delete command;
}
}  // namespace

HubScene::HubScene() = default;

void HubScene::Enter() {
  // If this stayed true from an earlier departure, GoToActivity would answer every door with the
  // wrong sound.
  entering_ = false;
  farewell_ = false;
  TitleScene::Enter();
  const MMScriptRecord list(kHubListRecord, kKeyedRowWidth);
  // Has to be set before BuildDoors and BuildRoomObjects, which open the hub record again through
  // this member.
  hubRecord_ = GradeIdRow(list, 0);
  const MMScriptRecord hub(hubRecord_, kKeyedRowWidth);
  const std::uint16_t background = MediaRow(hub, kBackgroundTag);
  if (background != kNoId) Add(new MMArtistApplicator(background, MMPoint{0, 0}, 1));
  BuildDoors();
  const std::uint16_t host = IdRow(hub, kHostTag);
  if (host != kNoId && presenter != nullptr) {
    const MMScriptRecord hostRecord(host, kKeyedRowWidth);
    presenter->SetPosition(PointRow(hostRecord, 1));
    presenter->SetUp(host, new EventCommand(this, kHostEvent, -1));
  }
  const bool newPlayer = TheSignInScene != nullptr && TheSignInScene->IsNewPlayer();
  // The value is either kWelcomeAnimation, a marker that HandleEvent turns into the hub's own
  // welcome animation, or a sound id squeezed into 16 signed bits. An empty sound list gives
  // 0xFFFF, held here as -1.
  if (firstVisit != 0) {
    welcome_ =
        newPlayer ? kWelcomeAnimation : static_cast<std::int16_t>(RandomSound(kReturningWelcomeRecord));
  } else {
    welcome_ = static_cast<std::int16_t>(RandomSound(kChatterRecord));
  }
  auto* welcomeTimer =
      new Timer("Intro Sound Timer", kWelcomeDelayMs, new EventCommand(this, kWelcomeEvent, welcome_));
  workerThread = welcomeTimer;
  welcomeTimer->Start();
  const MMScriptRecord hostAnimations(IdRow(hub, kHostAnimationsTag), kKeyedRowWidth);
  // Deals row numbers, not animation ids; PlayHostAnimation looks the id up. With no rows the
  // sequence is empty and its Next gives -1.
  hostAnimations_ = new RandomSequence(CountTaggedRows(hostAnimations, 0));
  BuildRoomObjects();
  // Cleared only after the welcome has been chosen, since that choice reads it.
  firstVisit = 0;
  leaving_ = 0;
}

void HubScene::BuildDoors() {
  const MMScriptRecord hub(hubRecord_, kKeyedRowWidth);
  doorTracker_ = new Tracker(this, kTrackerLayer, kNoId, {0, 0}, nullptr);
  const int count = CountTaggedRows(hub, kDoorTag);
  for (int i = 0; i < count; ++i) {
    const MMScriptRecord door(IdRow(hub, kDoorTag, i), kKeyedRowWidth);
    const std::uint16_t item = IdRow(door, 0);
    if (item == kNoId) continue;
    // This is the scene's index, not the door's place in the list. The mask keeps it in 0 .. 255,
    // so a door without a key-1 row gets 255 instead of -1.
    const auto index = static_cast<std::int16_t>(LongRow(door, 1, -1) & 0xFF);
    auto* pointerItem = new PointerItem(item, new EventCommand(this, kDoorEvent, index), doorTracker_, 0);
    doors_.push_back(pointerItem);
    Add(pointerItem);
  }
  const std::uint16_t exitItem = IdRow(hub, kExitDoorTag);
  if (exitItem != kNoId) {
    exitDoor_ = new PointerItem(exitItem, new EventCommand(this, SceneEvent::kQuit, -1), doorTracker_, 0);
    Add(exitDoor_);
  }
}

void HubScene::BuildRoomObjects() {
  const MMScriptRecord hub(hubRecord_, kKeyedRowWidth);
  objectTracker_ = new Tracker(this, kTrackerLayer, kNoId, {0, 0}, nullptr);
  const std::uint16_t listId = IdRow(hub, kObjectListTag);
  // Without the row there are no room objects (record 0 holds the title's texts, not objects).
  if (listId == kNoId) return;
  const MMScriptRecord objects(listId, kKeyedRowWidth);
  const int count = CountTaggedRows(objects, 0);
  for (int i = 0; i < count; ++i) {
    const MMScriptRecord object(IdRow(objects, 0, i), kKeyedRowWidth);
    auto* animation = new MMAnimation(IdRow(object, 0), MMAnimation::kUseWhileAttached);
    animation->SetDataCommand(1, new EventCommand(this, kObjectReadyEvent, static_cast<std::int16_t>(i)));
    animation->SetLayerOffset(kObjectLayerOffset);
    auto* area = new PointerHotSpot(RectRow(object, 1), objectTracker_, kObjectAreaLayer,
                                    new EventCommand(this, kObjectEvent, static_cast<std::int16_t>(i)));
    // Starts hidden. The animation's ready event toggles it into use and a touch toggles it back,
    // so the two have to alternate: two ready events in a row would hide it again.
    area->SetHidden(1);
    Add(area);
    Add(animation);
    animation->Goto(1);
    // Both vectors grow together, so the index i carried by the events names an object's animation
    // and its area alike.
    objectAnimations_.push_back(animation);
    objectAreas_.push_back(area);
  }
}

void HubScene::Exit() {
  delete chatter_;
  chatter_ = nullptr;
  delete doorTracker_;
  doorTracker_ = nullptr;
  delete objectTracker_;
  objectTracker_ = nullptr;
  TitleScene::Exit();
  firstChatter_ = 0;
  delete hostAnimations_;
  hostAnimations_ = nullptr;
  // Only the pointers are dropped here: the items were handed to the scene with Add, and nothing
  // in this function deletes them one by one.
  objectAnimations_.clear();
  objectAreas_.clear();
  doors_.clear();
  exitDoor_ = nullptr;
}

void HubScene::HandleEvent(std::uint8_t code, std::int16_t value) {
  switch (code) {
    case SceneEvent::kQuit:
      if (leaving_ == 0) AskToQuit();
      break;
    case 255:  // the quit question's cancel: the room stays asleep until clicked
      break;
    case kObjectEvent:
      if (leaving_ != 0) break;
      if (value >= 0) {
        ResetChatterTimer();
        TouchObject(value);
      } else {
        // A negative value is a tick of the chatter timer, not a touch. A new player's first tick
        // is passed over when firstChatter_ is set; the flag is cleared either way, so the next
        // tick speaks.
        const bool skip = firstChatter_ != 0 && TheSignInScene != nullptr && TheSignInScene->IsNewPlayer();
        firstChatter_ = 0;
        if (!skip) Chatter();
      }
      break;
    case kGoodbyeEvent:
      // From here on quit, door, object and welcome events are ignored. Goodbye events still get
      // through, because the click area and the end of the spoken line send a second one.
      leaving_ = 1;
      SayGoodbye(value);
      break;
    case kDoorEvent:
      if (leaving_ == 0) GoToActivity(value);
      break;
    case kHostEvent:
      PlayHostAnimation();
      break;
    case kObjectReadyEvent:
      ToggleObjectHotSpot(value);
      break;
    case kEnterActivityEvent:
      EnterActivity(value & 0xFF);
      break;
    case kWelcomeEvent:
      if (leaving_ != 0) break;
      StartChatter();
      if (presenter == nullptr) break;
      if (value == kWelcomeAnimation) {
        const MMScriptRecord hub(hubRecord_, kKeyedRowWidth);
        presenter->PlayAnimation(IdRow(hub, kWelcomeAnimationTag), nullptr, 0);
      } else if (presenter->IsBusy() == 0 && static_cast<std::uint16_t>(value) != kNoId) {
        presenter->TalkOne(static_cast<std::uint16_t>(value), nullptr, 0);
      }
      break;
    default:
      break;
  }
}

void HubScene::StartChatter() {
  // Another welcome event in the same visit finds the timer running and leaves it alone; Exit sets
  // the pointer back to null.
  if (chatter_ != nullptr) return;
  chatter_ =
      new RepeatingTimer("Random Sound Timer", kChatterPeriodMs, new EventCommand(this, kObjectEvent, -1));
  StartAheadOfTasks(chatter_);
}

void HubScene::Chatter() {
  const std::uint16_t line = RandomSound(kChatterRecord);
  // While the host is busy the line is dropped, not queued; the next tick draws another.
  if (presenter != nullptr && presenter->IsBusy() == 0 && line != kNoId) presenter->TalkOne(line, nullptr, 0);
}

void HubScene::ResetChatterTimer() {
  if (chatter_ == nullptr) return;
  const MMScriptRecord hub(hubRecord_, kKeyedRowWidth);
  // A touch puts the next chatter off by a fresh random period. A missing row counts as
  // kChatterPeriodMs, so a hub with neither row has that value as both bounds.
  chatter_->SetPeriodAndRestart(MMRandomRange(LongRow(hub, kShortestChatterTag, kChatterPeriodMs),
                                              LongRow(hub, kLongestChatterTag, kChatterPeriodMs)),
                                1);
}

void HubScene::TouchObject(int i) {
  if (i < 0 || i >= static_cast<int>(objectAnimations_.size())) return;
  MMAnimation* animation = objectAnimations_[static_cast<std::size_t>(i)];
  // An animation put to sleep by FreezeRoom is woken, one that has ended is started again, and one
  // still running is left as it is.
  if (animation->IsSleeping() != 0) {
    animation->WakeUp();
  } else if (animation->IsRunning() == 0) {
    animation->Goto(1);
  }
  ToggleObjectHotSpot(i);
}

void HubScene::ToggleObjectHotSpot(int i) {
  if (i < 0 || i >= static_cast<int>(objectAreas_.size())) return;
  PointerHotSpot* area = objectAreas_[static_cast<std::size_t>(i)];
  area->SetHidden(area->IsHidden() != 0 ? 0 : 1);
}

void HubScene::GoToActivity(int index) {
  // Doors to scenes that do not exist (yet) lead nowhere.
  if (SceneAt(index) == nullptr || entering_) {
    PlayStandardSound(StandardSound::kWrong);
    return;
  }
  if (presenter != nullptr) presenter->Stop();
  const MMScriptRecord hub(hubRecord_, kKeyedRowWidth);
  const MMScriptRecord lines(IdRow(hub, kHostLinesTag), kKeyedRowWidth);
  // The scene index picks the row: the door to scene 3 speaks the fourth key-0 row. The lines
  // therefore follow the scene table's numbering, not the order of the doors.
  const std::uint16_t line = IdRow(lines, 0, index);
  if (line == kNoId || presenter == nullptr) {
    EnterActivity(index);
    return;
  }
  // Lets a click anywhere cut the line short, as it sends the same event that the line's end does.
  Add(MakeClickArea(kWholeCanvas, kCoverLayer,
                    new EventCommand(this, kEnterActivityEvent, static_cast<std::int16_t>(index))));
  presenter->PlayAnimation(line,
                           new EventCommand(this, kEnterActivityEvent, static_cast<std::int16_t>(index)), 0);
}

void HubScene::EnterActivity(int index) {
  // The host's line ending and a click may both ask: the scene changes once.
  if (entering_ || SceneAt(index) == nullptr) return;
  entering_ = true;
  ShowOverlayScreen();
  PostChangeTo(SceneAt(index));
}

void HubScene::AskToQuit() {
  FreezeRoom();
  Add(new MessageOverlay(this, kQuitMessageRecord, this, kQuitText, 10000));
}

void HubScene::FreezeRoom() {
  if (presenter != nullptr) presenter->Stop();
  // Sleeping only the running ones lets TouchObject tell a frozen animation from one that has
  // ended. They are not woken together: each sleeps on until its own object is touched.
  for (MMAnimation* animation : objectAnimations_)
    if (animation->IsRunning() != 0) animation->Sleep();
}

void HubScene::SayGoodbye(int value) {
  // The goodbye takes two steps. A value of 0 or less starts it; the value 1 then comes from a
  // click, from the end of the line, or from the direct call below when nothing can be spoken. Of
  // these only the first changes the scene.
  if (value > 0) {
    if (farewell_) return;
    farewell_ = true;
    PostChangeTo(TheIntroScene);
    return;
  }
  Add(MakeClickArea(kWholeCanvas, kCoverLayer, new EventCommand(this, kGoodbyeEvent, 1)));
  const std::uint16_t line = RandomSound(kGoodbyeRecord);
  if (presenter == nullptr || line == kNoId) {
    SayGoodbye(1);
    return;
  }
  presenter->TalkOne(line, new EventCommand(this, kGoodbyeEvent, 1), 0);
}

void HubScene::PlayHostAnimation() {
  // The busy test comes before Next, so a click while the host is talking does not use up an
  // animation of the current pass.
  if (presenter == nullptr || presenter->IsBusy() != 0 || hostAnimations_ == nullptr) return;
  const int v = hostAnimations_->Next();
  if (v < 0) return;
  const MMScriptRecord hub(hubRecord_, kKeyedRowWidth);
  const MMScriptRecord animations(IdRow(hub, kHostAnimationsTag), kKeyedRowWidth);
  const std::uint16_t animation = IdRow(animations, 0, v & 0xFF);
  if (animation != kNoId) presenter->PlayAnimation(animation, nullptr, 0);
}
