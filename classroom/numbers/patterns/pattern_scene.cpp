/*
 * Runs a pattern problem from record to solved line. The game asks the scene, by direct
 * HandleEvent calls, to build or clear a problem; the scene draws a unit, queues the given items
 * for carrying and keeps the tray hidden until that is over. A click is then judged against the
 * unit item due at slot line_.size(), so the length of line_ decides what comes next.
 * WaitForCarrying waits on the shared semaphore, which kAllCarried, quitting or going home
 * unblocks.
 */
#include "classroom/numbers/patterns/pattern_scene.h"

#include <algorithm>

#include "classroom/numbers/patterns/pattern_anim_thread.h"
#include "classroom/numbers/patterns/pattern_item.h"
#include "classroom/shell/activity/medal_meter.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/random/random_sequence.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/sound/standard_sounds.h"
#include "framework/app/mm_application.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/mm_applicator.h"
#include "framework/tasks/mm_semaphore.h"

using namespace patterns;

namespace {

enum ActivityKey : int { kBackground = 0, kPresenter = 2, kSlotLayers = 3, kFirstLevelPatterns = 4 };
enum PatternKey : int {
  kShortest = 0,
  kLongest = 1,
  kTrayCount = 2,
  kGivenCount = 3,
  kSlotCount = 4,
  kAllDifferent = 5,
  kFixedFirstSet = 6,
  kExtraRight = 7,
  kNearWrong = 8,
  kShapesVary = 9,
  kColoursVary = 10,
  kLabelsVary = 11,
  kTrayPlaces = 12,
  kItemSets = 13,
};
enum ItemKey : int { kPicture = 0, kShape = 1, kLabel = 2, kMark = 3 };
constexpr int kColours = 6;
constexpr std::int16_t kClickAreaLayer = 2;
const MMPoint kParked{1000, 1000};

int NextRandom() {
  return static_cast<int>(TitleRandom());
}

// Six candidates per item record of the set, one in each colour.
void AddCandidates(std::uint16_t itemSet, std::vector<Item>& candidates) {
  const KeyedRows set(itemSet);
  for (int n = 0; n < set.Count(0); ++n) {
    const KeyedRows record(set.Record(0, n));
    Item item;
    item.picture = record.Resource(kPicture);
    item.shape = record.Short(kShape);
    item.mark = record.Resource(kMark);
    // The label is one character, cut from column 2 of the first row whose column 0 holds the
    // label key. Without such a row, or with a null text, it stays 0.
    if (record.Has(kLabel)) {
      const MMScriptRecord raw(set.Record(0, n), kKeyedRowWidth);
      for (std::int32_t row = 0; row < raw.RowCount(); ++row) {
        if (raw.GetShort(row, 0) != kLabel) continue;
        const char* text = raw.GetText(row, 2);
        item.label = text != nullptr ? text[0] : 0;
        break;
      }
    }
    // Colours run 0 to 5 inside each record: colour 3 of record 2 lies 2 * 6 + 3 = 15 places after
    // the set's first candidate.
    for (int colour = 0; colour < kColours; ++colour) {
      item.colour = colour;
      candidates.push_back(item);
    }
  }
}

}  // namespace

// --- the game ---

PatternGame::PatternGame(PatternScene* scene)
    : GameThread(scene, PatternScene::kGameRecord), patternScene_(scene) {}

void PatternGame::HandleEvent(std::uint8_t code, std::int16_t value) {
  if (code == SceneEvent::kSkipTalk) patternScene_->HandleEvent(code, value);
  GameThread::HandleEvent(code, value);
}

int PatternGame::WaitForCarrying() {
  MMManualSemaphore* shared = patternScene_->SharedSemaphore();
  // Blocks just when no block is held, so a second wait does not add another to the one that
  // kAllCarried lifts.
  if (shared->BlockCount() == 0) shared->Block();
  return WaitFor(shared);
}

int PatternGame::SetUpProblem(int) {
  patternScene_->HandleEvent(PatternScene::kNewProblem, -1);
  // A click anywhere skips the carrying of the given items.
  MMArtist* area = clickArea != nullptr ? clickArea->GetArtist() : nullptr;
  const std::int16_t layer = area != nullptr ? area->GetLayer() : 0;
  const int hidden = area != nullptr ? area->IsHidden() : 1;
  if (area != nullptr) {
    area->SetLayer(kClickAreaLayer);
    area->SetHidden(0);
  }
  // Nothing queued (no given items): there is nothing to wait for.
  const int result = patternScene_->AnimThread()->Busy() ? WaitForCarrying() : 1;
  // The click area gets its old layer and visibility back before the result is tested, so a wait
  // that returns 0 restores them too.
  if (area != nullptr) {
    area->SetLayer(layer);
    area->SetHidden(hidden);
  }
  if (result == 0) return 0;
  patternScene_->ShowTray();
  return 1;
}

int PatternGame::EndRound() {
  // The last right item may still be on its way, and clearing at once would delete it in
  // mid-carry.
  if (patternScene_->AnimThread()->Busy() && WaitForCarrying() == 0) return 0;
  patternScene_->HandleEvent(PatternScene::kEndOfProblem, -1);
  return 1;
}

int PatternGame::PlayHint() {
  Presenter* presenter = GetPresenter();
  if (presenter == nullptr) return 1;
  // For a unit of 3 items the list is rows 0, 4 and 1.
  const KeyedRows phrases(PatternScene::kHintRecord);
  // Rows 0 and 1 are the opening and closing phrases; the number n follows them at row n + 1.
  const std::uint16_t list[3] = {phrases.Resource(0, 0), phrases.Resource(0, patternScene_->UnitLength() + 1),
                                 phrases.Resource(0, 1)};
  feedbackTalking = 1;
  restartTimeoutOnWait = 0;
  presenter->TalkList(list, 3, new EventCommand(this, SceneEvent::kRestartTimeout, -1), 0, nullptr);
  return 1;
}

// --- the scene ---

PatternScene::PatternScene() {
  progressIndex = 1;
}

PatternScene::~PatternScene() = default;

void PatternScene::Enter() {
  ActivityScene::Enter();
  const KeyedRows activity(kActivityRecord);
  Add(new MMArtistApplicator(activity.Resource(kBackground), MMPoint{0, 0}, 1));
  shared_ = new MMManualSemaphore("shared semaphore");
  StartGame(new PatternGame(this));
  animThread_ = new PatternAnimThread(this);
  animThread_->Activate();
  medalMeter = new MedalMeter(level, LevelCounters()[static_cast<std::size_t>(level)], 100,
                              MedalMeter::kDefaultPosition);
  Add(medalMeter);
  const std::uint16_t presenterRecord = activity.Record(kPresenter);
  // Comes after StartGame because the hint command is bound to Game().
  if (presenter != nullptr) {
    presenter->SetUp(presenterRecord, new EventCommand(Game(), SceneEvent::kHint, -1));
    presenter->SetPosition(KeyedRows(presenterRecord).Point(1));
  }
}

void PatternScene::Exit() {
  // The game and the carrying thread stop before anything they use goes.
  StopGame();
  // Clear still empties the carrying thread's queue, so it has to run before that thread is
  // deleted.
  Clear();
  delete animThread_;
  animThread_ = nullptr;
  delete shared_;
  shared_ = nullptr;
  ActivityScene::Exit();
}

// The scene owns the items of both lists. The queue is emptied first because its animations point
// at items deleted here, and an item must stand in one list alone or it would be deleted twice.
// With unit_ empty, late clicks are dropped.
void PatternScene::Clear() {
  if (animThread_ != nullptr) animThread_->Empty();
  for (auto* list : {&tray_, &line_}) {
    for (PatternItem* item : *list) {
      Remove(item);
      delete item;
    }
    list->clear();
  }
  unit_.clear();
}

void PatternScene::NewProblem() {
  Clear();
  TitleSeedRandom(MMGetTime());
  const KeyedRows activity(kActivityRecord);
  const int patternCount = activity.Count(kFirstLevelPatterns + level);
  patternRecord_ =
      patternCount > 0 ? activity.Record(kFirstLevelPatterns + level, NextRandom() % patternCount) : kNoId;
  const KeyedRows pattern(patternRecord_);
  Flags flags;
  flags.allDifferent = pattern.Short(kAllDifferent) != 0;
  flags.extraRight = pattern.Short(kExtraRight) != 0;
  flags.nearWrong = pattern.Short(kNearWrong) != 0;
  flags.shapes = pattern.Short(kShapesVary) != 0;
  flags.colours = pattern.Short(kColoursVary) != 0;
  flags.labels = pattern.Short(kLabelsVary) != 0;
  // The namespace is spelled out because the member UnitLength would hide the free function. With
  // lengths 2 to 4, a draw of 7 gives 2 + 7 mod 3 = 3.
  const int length = patterns::UnitLength(pattern.Short(kShortest), pattern.Short(kLongest), NextRandom);
  slots_ = pattern.Short(kSlotCount);
  given_ = pattern.Short(kGivenCount);
  std::vector<Item> candidates;
  const int sets = pattern.Count(kItemSets);
  for (int i = 0; i < sets; ++i) {
    // Unless key 6 is set, the first pass takes a random row while the later ones keep their own:
    // with 3 sets and a draw of 5 the rows are 2, 1, 2, and row 0 is not used.
    const int row = i == 0 && pattern.Short(kFixedFirstSet) == 0 ? NextRandom() % sets : i;
    AddCandidates(pattern.Record(kItemSets, row), candidates);
  }
  unit_ = MakeUnit(length, flags, candidates, NextRandom);
  // With 5 given items and a unit of 3, unit items 0, 1, 2, 0, 1 go on the line. The test for an
  // empty unit matters because Expected would return null.
  for (int i = 0; i < given_ && !unit_.empty(); ++i) {
    auto* item = new PatternItem(*Expected(unit_, i), PatternItem::kNoChoice, nullptr);
    Add(item);
    PlaceOnLine(item);
  }
  const std::vector<TrayItem> tray =
      MakeTray(unit_, given_, slots_, pattern.Short(kTrayCount), flags, candidates, NextRandom);
  const KeyedRows places(pattern.Record(kTrayPlaces));
  for (std::size_t i = 0; i < tray.size(); ++i) {
    // Choices count from 1 and stay with their item, so they still find it after tray_ has shrunk
    // and the indexes have moved.
    const auto choice = static_cast<std::int16_t>(i + 1);
    auto* item = new PatternItem(tray[i].item, choice, new EventCommand(this, kTrayItemClicked, choice));
    item->MoveTo(places.Point(0, static_cast<int>(i)));
    Add(item);
    item->SetShown(false);
    tray_.push_back(item);
  }
}

void PatternScene::ShowTray() {
  for (PatternItem* item : tray_) item->SetShown(true);
}

void PatternScene::PlaceOnLine(PatternItem* item) {
  // Read before the push, so it is the index of the slot being filled: with two items on the line
  // it is 2, and the animation gets 3.
  const auto slot = static_cast<int>(line_.size());
  line_.push_back(item);
  item->SetShown(true);
  item->SetClickable(false);
  item->MoveTo(kParked);
  item->SetLayer(static_cast<std::int16_t>(
      PatternItem::kLayer + KeyedRows(KeyedRows(kActivityRecord).Record(kSlotLayers)).Short(0, slot)));
  animThread_->Queue(new PatternItemAnimation(item, static_cast<std::int16_t>(slot + 1)));
}

void PatternScene::SkipAnimations() {
  if (animThread_ != nullptr) animThread_->Skip();
}

void PatternScene::TrayItemClicked(int choice) {
  // A full line takes no more clicks, so a solved problem is not counted twice.
  if (static_cast<int>(line_.size()) >= slots_) return;
  const Item* expected = Expected(unit_, static_cast<int>(line_.size()));
  // A click that arrives after the problem was cleared finds nothing to judge.
  if (expected == nullptr) return;
  SkipAnimations();
  PatternItem* item = nullptr;
  for (PatternItem* t : tray_)
    if (t->Choice() == choice) item = t;
  // A marked item was already judged wrong for this slot, so clicking it again sends no second
  // answer.
  if (item == nullptr || item->Marked()) return;
  // Judged by shape, label and colour, not by identity: of two alike tray items either one is
  // accepted.
  const bool right = Equal(item->Item(), *expected);
  if (right) {
    PlayStandardSound(StandardSound::kRight);
    tray_.erase(std::find(tray_.begin(), tray_.end(), item));
    PlaceOnLine(item);
  } else {
    PlayStandardSound(StandardSound::kWrong);
    item->SetMarked(true);
  }
  if (Game() != nullptr) Game()->HandleEvent(SceneEvent::kAnswer, right ? 1 : 0);
  if (!right) return;
  if (static_cast<int>(line_.size()) >= slots_) {
    for (PatternItem* t : tray_) t->SetShown(false);
    ++LevelCounters()[static_cast<std::size_t>(level)];
    if (Game() != nullptr) Game()->SetSolved(1);
  } else {
    // What was wrong for this slot may be right for the next: in a unit A, B, an early click on B
    // marks it, and B must be accepted once A is placed.
    for (PatternItem* t : tray_) t->SetMarked(false);
  }
}

void PatternScene::HandleEvent(std::uint8_t code, std::int16_t value) {
  switch (code) {
    case SceneEvent::kQuit:
    case SceneEvent::kGoHome:
      // Frees a game waiting in WaitForCarrying before the items are deleted and the base class
      // handles the leaving.
      if (shared_ != nullptr) shared_->Unblock();
      Clear();
      GameActivityScene::HandleEvent(code, value);
      break;
    case SceneEvent::kSetLevel:
      SkipAnimations();
      GameActivityScene::HandleEvent(code, value);
      break;
    case kTrayItemClicked:
      TrayItemClicked(value);
      break;
    case kNewProblem:
      NewProblem();
      break;
    case kEndOfProblem:
      Clear();
      break;
    case SceneEvent::kSkipTalk:
      SkipAnimations();
      break;
    case kAllCarried:
      if (shared_ != nullptr) shared_->Unblock();
      break;
    default:
      GameActivityScene::HandleEvent(code, value);
      break;
  }
}
