/*
 * Runs a puzzle in which loose pictures are carried into frames. Clicks reach the scene's
 * HandleEvent as event codes: a picture click starts a carry, a click on a frame or anywhere else
 * ends it, and a right drop marks the picture as placed. The game object drives the rounds from
 * the other side, sending events that clear and build puzzles and asking AllPlaced whether the
 * round is solved. The carry hangs on dragged_, the index of the carried picture or -1, which has
 * to be back at -1 before pictures_ is emptied.
 */
#include "classroom/numbers/frames/frame_choice_scene.h"

#include "classroom/numbers/frames/frame_choice_rules.h"
#include "classroom/numbers/frames/frame_item.h"
#include "classroom/shell/activity/medal_meter.h"
#include "classroom/shell/controls/script_pictures.h"
#include "classroom/shell/drag/drag_item.h"
#include "classroom/shell/drag/tracker.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/random/random_sequence.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/sound/button_sound.h"
#include "classroom/shell/sound/standard_sounds.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/mm_applicator.h"
#include "framework/tasks/mm_application_clock.h"
#include "framework/util/mm_random.h"

using namespace frames;

namespace {

// Keys into kSceneRecord. Level 2 takes its drop sound and encouragements from the kColours
// entries, the lower levels from the plain ones.
enum SceneKey : int {
  kBackground = 0,
  kLevelPicture = 1,
  kPresenter = 3,
  kRightDropSound = 5,
  kColoursRightDropSound = 6,
  kFirstLevelPuzzle = 7,
  kSecondLevelPuzzle = 8,
  kThirdLevelPuzzles = 9,
  kEncouragements = 10,
  kColoursEncouragements = 11,
};
// Keys into a puzzle record. kPictureCount holds the number itself, while the other three lead to
// further records.
enum PuzzleKey : int { kPlaces = 0, kPictureCount = 1, kGroups = 2, kFrameList = 3 };
constexpr std::int16_t kDropAreaLayer = 450;
constexpr std::int16_t kTrackerLayer = 10000;
constexpr std::int16_t kMeterLayer = 100;
constexpr int kPraiseAnimationRow = 12;

}  // namespace

// --- the game ---

FrameChoiceGame::FrameChoiceGame(FrameChoiceScene* scene)
    : GameThread(scene, kGameRecord), frameScene_(scene) {}

// Later rounds go through kNewPuzzle, which clears whatever is left before it builds. Sending it
// for the first round too would throw away the puzzle already on screen.
int FrameChoiceGame::SetUpProblem(int first) {
  // Enter builds the first puzzle.
  if (first == 0) frameScene_->HandleEvent(kNewPuzzle, -1);
  return 1;
}

int FrameChoiceGame::EndRound() {
  frameScene_->HandleEvent(kClearPuzzle, -1);
  return 1;
}

int FrameChoiceGame::IsProblemSolved() {
  return frameScene_->AllPlaced() ? 1 : 0;
}

// Stays silent three times in four, and also when the presenter is missing or busy. Of the
// remaining calls two in three choose an animation and one in three a talk, which makes about 1
// call in 6 and 1 in 12. Each path returns 1, so the caller can't tell a skipped encouragement
// from a played one.
int FrameChoiceGame::PlayEncouragement() {
  if (MMRandomRange(0, 3) != 0) return 1;
  Presenter* presenter = GetPresenter();
  if (presenter == nullptr || presenter->IsBusy() != 0) return 1;
  if (MMRandomRange(0, 2) != 0) {
    const KeyedRows sceneRecord(kSceneRecord);
    const int key = frameScene_->Level() == 2 ? kColoursEncouragements : kEncouragements;
    const int row = PickRandomRow(sceneRecord.Count(key));
    if (row >= 0) presenter->PlayAnimation(sceneRecord.Resource(key, row), nullptr, 0);
    return 1;
  }
  std::uint16_t sound = kNoId;
  std::uint16_t animation = kNoId;
  if (PickRandomTalk(SharedTalkList(kEncouragementTalk), sound, animation) != 0)
    presenter->Talk(sound, animation, nullptr, 0);
  return 1;
}

// Picks one of the game record's praise animations about one time in five; otherwise, or when the
// record has none, the base class gives the praise. A 0 from the wait is passed straight up and a
// pending interrupt returns 1 at once, so neither is held up by the padding at the end.
int FrameChoiceGame::PlayPraise() {
  const int rows = CountGameRows(kPraiseAnimationRow);
  if (MMRandomRange(0, 4) != 0 || rows == 0) return GameThread::PlayPraise();
  const std::int32_t start = MMApplicationTime();
  if (PlayAndWait(GameRowId(kPraiseAnimationRow, static_cast<int>(PickRandomRow(rows))), 0) == 0) return 0;
  if (InterruptPending()) return 1;
  // The time the animation took counts towards kPraiseMs: a short one is padded up to it, a longer
  // one adds no sleep.
  const std::int32_t left = kPraiseMs - (MMApplicationTime() - start);
  return left > 0 ? Sleep(left) : 1;
}

// --- the scene ---

FrameChoiceScene::FrameChoiceScene() {
  progressIndex = 2;
  MMRandomSeed(MMApplicationTime());
}

FrameChoiceScene::~FrameChoiceScene() = default;

// The order matters: the presenter's hint command is built on Game(), so StartGame comes before
// it, and the tracker is given dropArea_, so the area is made first.
void FrameChoiceScene::Enter() {
  ActivityScene::Enter();
  const KeyedRows sceneRecord(kSceneRecord);
  Add(MakeScriptPicture(sceneRecord.Record(kBackground)));
  dragged_ = -1;
  puzzle_ = kNoId;
  rightDropSound_ = sceneRecord.Resource(kRightDropSound);
  coloursRightDropSound_ = sceneRecord.Resource(kColoursRightDropSound);
  medalMeter = new MedalMeter(level, LevelCounters()[static_cast<std::size_t>(level)], kMeterLayer,
                              MedalMeter::kDefaultPosition);
  Add(medalMeter);
  StartGame(new FrameChoiceGame(this));
  const std::uint16_t presenterRecord = sceneRecord.Record(kPresenter);
  if (presenter != nullptr) {
    presenter->SetPosition(KeyedRows(presenterRecord).Point(1));
    presenter->SetUp(presenterRecord, new EventCommand(Game(), SceneEvent::kHint, -1));
  }
  dropArea_ = MakeClickArea({0, 0, 640, 480}, kDropAreaLayer, new EventCommand(this, kDropAnywhere, -1));
  Add(dropArea_);
  // The area takes the drops that miss every frame; the tracker shows it only while a picture is carried.
  tracker_ = new Tracker(this, kTrackerLayer, kNoId, {0, 0}, dropArea_);
  BuildPuzzle();
}

// The puzzle is cleared while the tracker still exists, because putting back a carried picture
// also stops the tracker. The drop area was handed to Add, so its pointer is only forgotten here,
// not deleted.
void FrameChoiceScene::Exit() {
  // The game goes first: nothing it may still read is deleted under it.
  StopGame();
  ClearPuzzle();
  if (tracker_ != nullptr) tracker_->Stop();
  delete tracker_;
  tracker_ = nullptr;
  dropArea_ = nullptr;
  ActivityScene::Exit();
}

// Levels 0 and 1 have one fixed puzzle each and show a level picture; above them the puzzle is
// drawn at random and there is no such picture. The former puzzle must be cleared first, since
// MakeItems appends to pictures_ and frames_ and levelPicture_ is overwritten.
void FrameChoiceScene::BuildPuzzle() {
  const KeyedRows sceneRecord(kSceneRecord);
  if (level < 2) {
    levelPicture_ = MakeScriptPicture(sceneRecord.Record(kLevelPicture));
    Add(levelPicture_);
    puzzle_ = sceneRecord.Record(level == 0 ? kFirstLevelPuzzle : kSecondLevelPuzzle);
  } else {
    const int rows = sceneRecord.Count(kThirdLevelPuzzles);
    // Both ends of the range can be drawn, hence rows - 1. With no rows the draw is skipped and
    // the puzzle is kNoId.
    puzzle_ = rows > 0 ? sceneRecord.Record(kThirdLevelPuzzles, MMRandomRange(0, rows - 1)) : kNoId;
  }
  MakeItems();
  // Frames take clicks only during a carry: PickUp turns them on and PutBack turns them off.
  EnableFrames(false);
}

// Makes the pictures group by group at shuffled places, then the frames. With 6 pictures and
// groups of 3, two groups are chosen, the pictures get indices 0 to 5 and right frames 0, 1, 2, 0,
// 1, 2, so each of the three frames has two pictures to receive.
void FrameChoiceScene::MakeItems() {
  const KeyedRows puzzle(puzzle_);
  const int pictureCount = puzzle.Short(kPictureCount);
  const KeyedRows places(puzzle.Record(kPlaces));
  RandomSequence placeOrder(places.Count(0));
  const int groups = puzzle.Count(kGroups);
  // The size of the first group stands for all of them, so the groups of a puzzle need the same
  // number of pictures.
  const int perGroup = KeyedRows(puzzle.Record(kGroups, 0)).Count(0);
  RandomSequence groupOrder(groups);
  const std::vector<ChosenPicture> chosen = ChooseGroups(
      pictureCount, perGroup, groups, level == 2, [&groupOrder] { return groupOrder.Next(); },
      [](int a, int b) { return static_cast<int>(MMRandomRange(a, b)); });
  for (const ChosenPicture& c : chosen) {
    // Taken before the push_back, so it equals the item's position in pictures_. The click event
    // brings it back to PickUp, which means the vector must keep its order while the puzzle lasts.
    const auto index = static_cast<std::int16_t>(pictures_.size());
    const std::uint16_t pictureRecord = KeyedRows(puzzle.Record(kGroups, c.group)).Record(0, c.rightFrame);
    auto* item = new FrameItem(pictureRecord, c.rightFrame, c.colourSet,
                               new EventCommand(this, kPictureClicked, index));
    item->CentreOn(places.Point(0, placeOrder.Next()));
    Add(item);
    pictures_.push_back(item);
  }
  const KeyedRows frameList(puzzle.Record(kFrameList));
  for (int k = 0; k < frameList.Count(0); ++k) {
    // The event carries k, which DropOnFrame compares with the picture's right frame; the order of
    // the frame list therefore decides what fits where.
    auto* frame = new DragItem(frameList.Record(0, k),
                               new EventCommand(this, kFrameClicked, static_cast<std::int16_t>(k)));
    Add(frame);
    frames_.push_back(frame);
  }
}

// A carried picture is put back first, while dragged_ still points into pictures_. Each object is
// removed from the scene before it is deleted, and a call with nothing built does no harm.
void FrameChoiceScene::ClearPuzzle() {
  if (dragged_ >= 0) PutBack();
  if (tracker_ != nullptr) tracker_->Stop();
  for (FrameItem* item : pictures_) {
    Remove(item);
    delete item;
  }
  pictures_.clear();
  for (DragItem* frame : frames_) {
    Remove(frame);
    delete frame;
  }
  frames_.clear();
  if (levelPicture_ != nullptr) {
    Remove(levelPicture_);
    delete levelPicture_;
    levelPicture_ = nullptr;
  }
}

bool FrameChoiceScene::AllPlaced() const {
  std::vector<Placement> placements;
  for (const FrameItem* item : pictures_) placements.push_back({item->RightFrame(), item->Frame()});
  return frames::AllPlaced(placements);
}

void FrameChoiceScene::EnableFrames(bool enabled) {
  for (DragItem* frame : frames_) frame->SetEnabled(enabled ? 1 : 0);
}

// Starts a carry. An index out of range or a picture already in a frame is ignored, so a placed
// picture stays where it is.
void FrameChoiceScene::PickUp(int index) {
  if (index < 0 || index >= static_cast<int>(pictures_.size())) return;
  FrameItem* item = pictures_[static_cast<std::size_t>(index)];
  if (item->Frame() != kNoFrame) return;
  // A second picture taken while one is carried: the first goes back to its place before the second goes up.
  if (dragged_ >= 0) PutBack();
  item->SetShown(false);
  // The tracker gets half the picture's size as its offset, {30, 20} for one of 60 x 40, and the
  // same colour map, so the carried picture keeps its colours.
  tracker_->Start(
      item->PictureId(),
      {static_cast<std::int16_t>(item->Width() / 2), static_cast<std::int16_t>(item->Height() / 2)},
      item->ColourMap());
  PlayStandardSound(StandardSound::kPickUp);
  EnableFrames(true);
  dragged_ = index;
}

// Ends a carry without moving anything: the item was only hidden at its old place, so showing it
// again is enough. DropOnFrame relies on this for wrong drops, where the picture simply stays
// there.
void FrameChoiceScene::PutBack() {
  if (dragged_ >= 0 && dragged_ < static_cast<int>(pictures_.size()))
    pictures_[static_cast<std::size_t>(dragged_)]->SetShown(true);
  if (tracker_ != nullptr) tracker_->Stop();
  EnableFrames(false);
  dragged_ = -1;
}

// Ends the carry first, then judges the drop. The index is saved beforehand because PutBack resets
// dragged_ to -1; a frame click with nothing carried stops at the range check.
void FrameChoiceScene::DropOnFrame(int frame) {
  const int index = dragged_;
  PutBack();
  if (index < 0 || frame < 0 || frame >= static_cast<int>(frames_.size())) return;
  FrameItem* item = pictures_[static_cast<std::size_t>(index)];
  if (frame == item->RightFrame()) {
    item->SetClickable(false);
    item->MoveTo(frames_[static_cast<std::size_t>(frame)]->NextTarget());
    // In its frame the picture no longer takes clicks, so its click box goes.
    item->HotSpot()->SetHidden(1);
    // Recorded before the answer event and the AllPlaced check below, so both already find this
    // picture in its frame.
    item->PutInFrame(frame);
    if (Game() != nullptr) Game()->HandleEvent(SceneEvent::kAnswer, 1);
    // Counts the puzzle once, on its last right drop, since PickUp refuses pictures that are
    // already placed.
    if (AllPlaced()) ++LevelCounters()[static_cast<std::size_t>(level)];
    PlayButtonSound(level == 2 ? coloursRightDropSound_ : rightDropSound_);
  } else {
    if (Game() != nullptr) Game()->HandleEvent(SceneEvent::kAnswer, 0);
    PlayStandardSound(StandardSound::kWrong);
  }
}

// Leaving or changing level puts a carried picture back before the base class handles the event.
void FrameChoiceScene::HandleEvent(std::uint8_t code, std::int16_t value) {
  switch (code) {
    case SceneEvent::kQuit:
    case SceneEvent::kGoHome:
      if (dragged_ >= 0) PutBack();
      GameActivityScene::HandleEvent(code, value);
      break;
    case SceneEvent::kSetLevel:
      // Choosing the current level again changes nothing, not even a carry in progress.
      if (value == level) return;
      if (dragged_ >= 0) PutBack();
      GameActivityScene::HandleEvent(code, value);
      break;
    case kPictureClicked:
      PickUp(value);
      break;
    case kDropAnywhere:
      if (dragged_ < 0) break;
      PutBack();
      PlayStandardSound(StandardSound::kPutDown);
      break;
    case kFrameClicked:
      DropOnFrame(value);
      break;
    case kNewPuzzle:
      ClearPuzzle();
      BuildPuzzle();
      break;
    case kClearPuzzle:
      ClearPuzzle();
      break;
    default:
      GameActivityScene::HandleEvent(code, value);
      break;
  }
}
