/*
 * Runs a sorting puzzle in which objects are carried into one to three boxes, each with a rule
 * that the presenter speaks once the puzzle is solved. Clicks, presenter progress and the game's
 * own steps all arrive as events at the scene's HandleEvent, which builds, changes or clears the
 * puzzle. A click picks an object up, a click on a box drops it there, and the result goes to the
 * game as an answer. The index in dragged_ ties these steps together, and -1 means that nothing is
 * carried. BuildPuzzle expects the previous puzzle to have been cleared.
 */
#include "classroom/numbers/attribute_rule/attribute_rule_scene.h"

#include <algorithm>

#include "classroom/numbers/attribute_rule/rule_object.h"
#include "classroom/shell/activity/medal_meter.h"
#include "classroom/shell/controls/script_pictures.h"
#include "classroom/shell/drag/drag_item.h"
#include "classroom/shell/drag/tracker.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/random/random_sequence.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/sound/standard_sounds.h"
#include "framework/app/mm_application.h"
#include "framework/resources/script_record.h"
#include "framework/scene/mm_applicator.h"
#include "framework/tasks/mm_application_clock.h"
#include "framework/util/mm_random.h"

using namespace attribute_rule;

namespace {

// Keys of the row groups in kSceneRecord; the numbers must match the record's data, so they cannot
// be renumbered here alone.
enum SceneKey : int {
  kBackground = 0,
  kPresenter = 1,
  kObjectLayer = 3,
  kDropAreaLayer = 4,
  kDraggedLayer = 5,
  kLevelRecords = 6,
  kPlaces = 7,
  kVennRemarks = 8,
};
// Keys within one level's record, a separate numbering from SceneKey although the values overlap.
enum LevelKey : int { kBoxRows = 0, kBoxPicture = 1 };
constexpr int kPhrases = 5;
constexpr std::int32_t kAfterRuleTalkMs = 1500;

// Gives MakePuzzle its source of random numbers, which keeps the puzzle logic apart from the
// framework's generator.
int Draw(int a, int b) {
  return static_cast<int>(MMRandomRange(a, b));
}

}  // namespace

// --- the game ---

AttributeRuleGame::AttributeRuleGame(AttributeRuleScene* scene)
    : GameThread(scene, kGameRecord), ruleScene_(scene) {}

int AttributeRuleGame::SetUpProblem(int first) {
  // Enter built the first puzzle.
  if (first == 0) ruleScene_->HandleEvent(kBuildPuzzle, -1);
  return 1;
}

int AttributeRuleGame::EndRound() {
  ruleScene_->HandleEvent(kClearPuzzle, -1);
  return 1;
}

void AttributeRuleGame::BeforePraise() {
  ruleScene_->HandleEvent(kHideStrays, -1);
}

// Returns 0 only when a wait reports 0. Without a presenter or spoken rule it returns 1 at once,
// since no talk would then exist to send kRuleTalkDone and end the wait.
int AttributeRuleGame::PlayPraise() {
  // The praise is the rule talk: each box lights while its rule is said.
  Presenter* presenter = GetPresenter();
  const auto& rule = ruleScene_->SpokenRule();
  if (presenter == nullptr || rule.empty()) return 1;
  ruleScene_->HandleEvent(kLightFirstBox, -1);
  auto* done = new EventCommand(ruleScene_, kRuleTalkDone, -1);
  done->priority = kSignalPriority;
  presenter->TalkList(rule.data(), static_cast<int>(rule.size()), done, 0, ruleScene_);
  if (BlockAndWait() == 0) return 0;
  if (InterruptPending()) return 1;
  return Sleep(kAfterRuleTalkMs);
}

// The special remark needs the latest wrong drop to have set the scene's confusion flag and the
// record to hold at least one remark; otherwise the usual remark plays.
int AttributeRuleGame::PlayWrongRemark() {
  const KeyedRows sceneRecord(kSceneRecord);
  const int remarks = sceneRecord.Count(kVennRemarks);
  Presenter* presenter = GetPresenter();
  if (!ruleScene_->VennConfused() || remarks == 0 || presenter == nullptr)
    return GameThread::PlayWrongRemark();
  presenter->PlayAnimation(sceneRecord.Resource(kVennRemarks, static_cast<int>(PickRandomRow(remarks))),
                           nullptr, 0);
  return 1;
}

// --- the scene ---

AttributeRuleScene::AttributeRuleScene() {
  progressIndex = 0;
  MMRandomSeed(MMApplicationTime());
}

AttributeRuleScene::~AttributeRuleScene() = default;

// The puzzle is built last because BuildPuzzle uses the presenter, the object layer and the level
// set up before it. The game's first SetUpProblem relies on this and builds nothing.
void AttributeRuleScene::Enter() {
  objects_.clear();
  examples_.clear();
  boxes_.clear();
  boxPicture_ = nullptr;
  dragged_ = -1;
  vennConfused_ = false;
  ActivityScene::Enter();
  const KeyedRows sceneRecord(kSceneRecord);
  Add(MakeScriptPicture(sceneRecord.Record(kBackground)));
  objectLayer_ = sceneRecord.Short(kObjectLayer);
  // The area covers the whole 640x480 screen, so a drop outside the boxes still produces an event.
  dropArea_ = MakeClickArea({0, 0, 640, 480}, sceneRecord.Short(kDropAreaLayer),
                            new EventCommand(this, kDropAnywhere, -1));
  Add(dropArea_);
  // The area takes the drops that miss every box; the tracker shows it only while an object is carried.
  tracker_ = new Tracker(this, sceneRecord.Short(kDraggedLayer), kNoId, {0, 0}, dropArea_);
  medalMeter = new MedalMeter(level, LevelCounters()[static_cast<std::size_t>(level)], 100,
                              MedalMeter::kDefaultPosition);
  Add(medalMeter);
  StartGame(new AttributeRuleGame(this));
  if (presenter != nullptr)
    presenter->SetUp(sceneRecord.Record(kPresenter), new EventCommand(this, SceneEvent::kHint, -1));
  HandleEvent(kBuildPuzzle, -1);
}

void AttributeRuleScene::Exit() {
  // The game goes first: nothing it may still read is deleted under it.
  StopGame();
  // The puzzle is cleared while the tracker still exists, because putting a carried object back
  // also stops the tracker.
  ClearPuzzle();
  if (tracker_ != nullptr) tracker_->Stop();
  delete tracker_;
  tracker_ = nullptr;
  dropArea_ = nullptr;
  ActivityScene::Exit();
}

// An index of 0 or more becomes the value of the object's click event; a negative one, used for
// examples, leaves the object without a command.
RuleObject* AttributeRuleScene::MakeObject(const AttributeSet& attributes, int index, int rightBox) {
  // Record 1712 is read by plain row: row 4 x figure + 2 x feature A + feature B names the picture record.
  const MMScriptRecord pictures(kObjectPictures, kKeyedRowWidth);
  const auto& v = attributes.values;
  // Figure 2 with features 1 and 0 gives row 4 x 2 + 2 x 1 + 0 = 10. Rows stay distinct only while
  // both features are 0 or 1; a row outside the record yields kNoId.
  const int row = 4 * v[kFigure] + 2 * v[kFeatureA] + v[kFeatureB];
  const std::uint16_t pictureRecord = row >= 0 && row < pictures.RowCount() ? pictures.GetId(row, 2) : kNoId;
  MMCommand* command =
      index >= 0 ? new EventCommand(this, kObjectClicked, static_cast<std::int16_t>(index)) : nullptr;
  auto* object = new RuleObject(pictureRecord, attributes, rightBox, objectLayer_, command);
  Add(object);
  return object;
}

// An example is a solved object shown from the start: it cannot be picked up, and it takes its
// position from the box's NextTarget just as a correct drop does.
void AttributeRuleScene::PlaceExample(const AttributeSet& attributes, int box) {
  RuleObject* example = MakeObject(attributes, -1, box);
  example->SetClickable(false);
  example->PutInBox(box);
  if (box < static_cast<int>(boxes_.size()))
    example->MoveTo(boxes_[static_cast<std::size_t>(box)]->NextTarget());
  examples_.push_back(example);
}

void AttributeRuleScene::BuildPuzzle() {
  const KeyedRows sceneRecord(kSceneRecord);
  const KeyedRows presenterRecord(sceneRecord.Record(kPresenter));
  if (presenter != nullptr) presenter->SetPosition(presenterRecord.Point(1));
  // Level 0 sets neither index and level 1 only the second, so values left from a higher level
  // would move the light at the wrong item.
  secondPhrase_ = thirdPhrase_ = -1;
  const KeyedRows levelRecord(sceneRecord.Record(kLevelRecords, level));
  boxPicture_ = MakeScriptPicture(levelRecord.Record(kBoxPicture));
  Add(boxPicture_);
  // Level 0 makes one box and level 2 three, but never more than the level's record lists.
  for (int k = 0; k < std::min(levelRecord.Count(kBoxRows), level + 1); ++k) {
    auto* box = new DragItem(levelRecord.Record(kBoxRows, k),
                             new EventCommand(this, kBoxClicked, static_cast<std::int16_t>(k)));
    Add(box);
    boxes_.push_back(box);
  }
  const Puzzle puzzle = MakePuzzle(level, Draw);
  RandomSequence places(kObjects);
  for (std::size_t i = 0; i < puzzle.objects.size(); ++i) {
    const PuzzleObject& o = puzzle.objects[i];
    // The click value i is later used as an index into objects_, so objects must be appended in
    // this same order and none skipped.
    RuleObject* object = MakeObject(o.attributes, static_cast<int>(i), o.rightBox);
    object->MoveTo(sceneRecord.Point(kPlaces, places.Next()));
    objects_.push_back(object);
  }
  for (std::size_t k = 0; k < puzzle.examples.size(); ++k)
    PlaceExample(puzzle.examples[k], static_cast<int>(k));
  SayRule(puzzle);
  // Boxes accept clicks only while an object is carried; PickUp enables them and PutBack disables
  // them again.
  EnableBoxes(false);
}

void AttributeRuleScene::AddRuleWords(const AttributeSet& rule, int most) {
  const KeyedRows words(kRuleWords);
  for (const Word& w : RuleWords(rule, most)) spokenRule_.push_back(words.Resource(w.key, w.entry));
}

// Builds one flat list of sounds for the whole talk and notes where the second and third rules
// begin. With one opening and two words per rule, at level 2 the second starts at item 3 and the
// third at item 6.
void AttributeRuleScene::SayRule(const Puzzle& puzzle) {
  spokenRule_.clear();
  const KeyedRows words(kRuleWords);
  // Picks one of several wordings. When there is none, nothing is added, which is why the phrase
  // starts are read from the list's size and not fixed.
  const auto opening = [&](int entry) {
    const KeyedRows phrases(words.Record(kPhrases, entry));
    const int row = static_cast<int>(PickRandomRow(phrases.Count(0)));
    if (row >= 0) spokenRule_.push_back(phrases.Resource(0, row));
  };
  if (level <= 0) {
    opening(0);
    AddRuleWords(puzzle.rules[0], 2);
  } else if (level == 1) {
    opening(1);
    AddRuleWords(puzzle.rules[0], 2);
    secondPhrase_ = static_cast<int>(spokenRule_.size());
    opening(2);
    AddRuleWords(puzzle.rules[1], 2);
  } else {
    opening(3);
    AddRuleWords(puzzle.rules[0], 2);
    secondPhrase_ = static_cast<int>(spokenRule_.size());
    opening(4);
    AddRuleWords(puzzle.rules[1], 2);
    thirdPhrase_ = static_cast<int>(spokenRule_.size());
    opening(5);
    AddRuleWords(puzzle.rules[2], 3);
  }
}

// Each item is removed from the scene before it is deleted, so the scene holds no pointer to freed
// memory. Lists and the picture pointer are reset, so a repeated call deletes nothing twice.
void AttributeRuleScene::ClearPuzzle() {
  // A carried object goes back first, so that the tracker never draws a deleted object.
  if (dragged_ >= 0) PutBack();
  if (tracker_ != nullptr) tracker_->Stop();
  for (auto* list : {&objects_, &examples_}) {
    for (RuleObject* object : *list) {
      Remove(object);
      delete object;
    }
    list->clear();
  }
  for (DragItem* box : boxes_) {
    Remove(box);
    delete box;
  }
  boxes_.clear();
  if (boxPicture_ != nullptr) {
    Remove(boxPicture_);
    delete boxPicture_;
    boxPicture_ = nullptr;
  }
}

void AttributeRuleScene::EnableBoxes(bool enabled) {
  for (DragItem* box : boxes_) box->SetEnabled(enabled ? 1 : 0);
}

// Lights a box by sending it the event for a pointer entering or leaving. A box number out of
// range is ignored, so callers can pass the level or a fixed number unchecked.
void AttributeRuleScene::LightBox(int box, bool lit) {
  if (box < 0 || box >= static_cast<int>(boxes_.size())) return;
  boxes_[static_cast<std::size_t>(box)]->HandleEvent(
      lit ? SceneEvent::kPointerEntered : SceneEvent::kPointerLeft, -1);
}

// Ignores objects that are already in a box or no longer clickable. The object itself is only
// hidden, and the tracker shows its picture in its place.
void AttributeRuleScene::PickUp(int index) {
  if (index < 0 || index >= static_cast<int>(objects_.size())) return;
  RuleObject* object = objects_[static_cast<std::size_t>(index)];
  if (!object->Clickable() || object->Box() != kNoBox) return;
  // A second object taken while one is carried: the first goes back to its place first.
  if (dragged_ >= 0) PutBack();
  const MMInputEvent& mouse = MMCurrentApplication->LastMouse();
  const MMPoint at = object->Position();
  object->SetShown(false);
  // The offset keeps the grip point: a mouse at (210, 150) over an object at (200, 120) gives (10,
  // 30).
  tracker_->Start(object->PictureId(),
                  {static_cast<std::int16_t>(mouse.x - at.x), static_cast<std::int16_t>(mouse.y - at.y)},
                  object->ColourMap());
  PlayStandardSound(StandardSound::kPickUp);
  EnableBoxes(true);
  dragged_ = index;
}

// Ends any drag, including one that finishes on a box. The object was never moved, so showing it
// again is enough to return it to its place.
void AttributeRuleScene::PutBack() {
  if (dragged_ >= 0 && dragged_ < static_cast<int>(objects_.size()))
    objects_[static_cast<std::size_t>(dragged_)]->SetShown(true);
  if (tracker_ != nullptr) tracker_->Stop();
  EnableBoxes(false);
  dragged_ = -1;
}

// Pairs each object's right box with the one it is in. A puzzle with no objects never counts as
// solved.
bool AttributeRuleScene::AllSorted() const {
  std::vector<Placement> placements;
  for (const RuleObject* object : objects_) placements.push_back({object->RightBox(), object->Box()});
  return !placements.empty() && IsSolved(placements);
}

void AttributeRuleScene::DropOnBox(int box) {
  // The index is copied first because PutBack resets dragged_ to -1.
  const int index = dragged_;
  PutBack();
  if (index < 0 || box < 0 || box >= static_cast<int>(boxes_.size())) return;
  // Cleared on every drop, so the flag describes only the latest one.
  vennConfused_ = false;
  RuleObject* object = objects_[static_cast<std::size_t>(index)];
  if (box == object->RightBox()) {
    object->SetClickable(false);
    object->PutInBox(box);
    PlayStandardSound(StandardSound::kRight);
    object->MoveTo(boxes_[static_cast<std::size_t>(box)]->NextTarget());
    // The game gets the answer before it is told that the puzzle is solved.
    if (Game() != nullptr) Game()->HandleEvent(SceneEvent::kAnswer, 1);
    if (AllSorted()) {
      // Nothing more can be dropped: no later drop can take the place of this answer before the game has it.
      for (RuleObject* other : objects_) other->SetClickable(false);
      ++LevelCounters()[static_cast<std::size_t>(level)];
      if (Game() != nullptr) Game()->SetSolved(1);
    }
    return;
  }
  // At level 0 a wrong object is marked and cannot be tried again; at higher levels it stays
  // clickable for another attempt.
  if (level == 0) {
    object->SetMarked(true);
    object->SetClickable(false);
  }
  // Set before the answer is sent, because PlayWrongRemark reads it to choose the remark.
  vennConfused_ = VennConfusion(level, object->RightBox(), box);
  if (Game() != nullptr) Game()->HandleEvent(SceneEvent::kAnswer, 0);
  PlayStandardSound(StandardSound::kWrong);
}

void AttributeRuleScene::HandleEvent(std::uint8_t code, std::int16_t value) {
  switch (code) {
    case SceneEvent::kQuit:
    case SceneEvent::kGoHome:
    case SceneEvent::kHint:
      // Leaving puts a carried object back, while asking for a hint leaves it in hand.
      if (code != SceneEvent::kHint && dragged_ >= 0) PutBack();
      if (Game() == nullptr) return GameActivityScene::HandleEvent(code, value);
      Game()->HandleEvent(code, -1);
      break;
    case SceneEvent::kSetLevel:
      // Choosing the current level changes nothing, so the puzzle and any drag carry on.
      if (value == level) return;
      if (dragged_ >= 0) PutBack();
      GameActivityScene::HandleEvent(code, value);
      break;
    case kLightFirstBox:
      LightBox(0, true);
      break;
    case kObjectClicked:
      PickUp(value);
      break;
    case kDropAnywhere:
      if (dragged_ < 0) break;
      PutBack();
      PlayStandardSound(StandardSound::kPutDown);
      break;
    case kBoxClicked:
      DropOnBox(value);
      break;
    case kBuildPuzzle:
      // BuildPuzzle appends to the lists and overwrites the box picture's pointer, so the old
      // puzzle must go first.
      ClearPuzzle();
      BuildPuzzle();
      break;
    case kHideStrays:
      for (RuleObject* object : objects_)
        if (object->RightBox() == kNoBox) object->SetShown(false);
      break;
    case kClearPuzzle:
      ClearPuzzle();
      break;
    case kRuleTalkDone:
      // The last box lit has the level's number: box 0 at level 0, box 2 at level 2.
      LightBox(level, false);
      if (Game() != nullptr) Game()->ConsumeSignal();
      break;
    case SceneEvent::kItemStarted:
      // The value is the position of the item in the spoken list; the light moves on when it
      // reaches the start of the next rule.
      if (value == secondPhrase_) {
        LightBox(0, false);
        LightBox(1, true);
      } else if (value == thirdPhrase_) {
        LightBox(1, false);
        LightBox(2, true);
      }
      break;
    default:
      GameActivityScene::HandleEvent(code, value);
      break;
  }
}
