/*
 * Runs a game of comparing two groups: the game thread asks the scene for a problem and speaks the
 * question, while a second thread reveals the items one by one. The group buttons stay disabled
 * until that thread reports kAllShown, and a click is judged by the scene and passed on to the
 * game as an answer. Both threads work on the scene's items, so the adder has to be stopped before
 * items are deleted. Levels 0 and 1 compare group sizes; level 2 compares how many target pictures
 * each mixed group holds.
 */
#include "classroom/numbers/compare/compare_scene.h"

#include <algorithm>

#include "classroom/numbers/compare/compare_rules.h"
#include "classroom/shell/activity/medal_meter.h"
#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/drag/drag_item.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/sound/button_sound.h"
#include "classroom/shell/sound/standard_sounds.h"
#include "framework/pictures/picture.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/mm_applicator.h"
#include "framework/tasks/mm_application_clock.h"
#include "framework/util/mm_random.h"

using namespace compare;

namespace {

enum ActivityKey : int {
  kKinds = 0,
  kFirstPositions = 1,
  kSecondPositions = 2,
  kMixedPositions = 3,
  kBackground = 4,
  kWrongRemark = 6,
  kGame = 7,
  kFirstButton = 8,
  kSecondButton = 9,
  kLevelSizes = 10,
  kOtherKinds = 11,
  kSets = 12,
  kTalk = 13,
};
constexpr std::int16_t kItemLayer = 50;
// PlayPraise sleeps for whatever its speech leaves of this time.
constexpr std::int32_t kShortestPraiseMs = 5000;

// Looks up a record that the activity record refers to, for keys whose data lies one step further
// away.
std::uint16_t ActivityRecordId(int key) {
  return KeyedRows(kActivityRecord).Record(key);
}

int SlotsOfLevel(int level) {
  return KeyedRows(ActivityRecordId(kLevelSizes)).Short(0, level);
}

}  // namespace

// --- the item adder ---

ItemAdderThread::ItemAdderThread(CompareScene* scene) : MMStackThread("Item adder"), scene_(scene) {
  stackWords = 2048;
}

// Expects the hidden items that NewProblem has just made. Empty slots are skipped without sound or
// pause.
void ItemAdderThread::Body() {
  const std::uint16_t itemSound = StandardSoundId(StandardSound::kAppear);
  for (int group = 0; group < 2; ++group) {
    for (MMArtistApplicator* item : scene_->Group(group)) {
      if (item == nullptr) continue;
      item->GetArtist()->SetHidden(0);
      PlayButtonSound(itemSound);
      // A zero means the sleep was cut short by termination; returning here leaves kAllShown
      // unsent, so the buttons stay disabled.
      if (Sleep(kPauseMs) == 0) return;
    }
  }
  scene_->HandleEvent(kAllShown, -1);
}

// --- the game ---

CompareGame::CompareGame(CompareScene* scene, std::uint16_t gameRecord)
    : GameThread(scene, gameRecord), compareScene_(scene) {}

// Speaks the more or fewer question followed by the sound of the current kind. With wait set, the
// thread blocks until the signal command fires; otherwise it returns at once.
int CompareGame::AskCompareQuestion(bool wait) {
  Presenter* presenter = GetPresenter();
  // Without a presenter nothing would send the signal, so waiting is skipped.
  if (presenter == nullptr) return 1;
  const KeyedRows talk(ActivityRecordId(kTalk));
  const std::uint16_t sounds[2] = {talk.Resource(compareScene_->More() ? 0 : 1),
                                   KeyedRows(compareScene_->Kind()).Resource(8)};
  presenter->TalkList(sounds, 2, wait ? MakeSignalCommand() : nullptr, 0, nullptr);
  return wait ? BlockAndWait() : 1;
}

// The order matters: the new problem sets the kind and SetMore the direction, and the spoken
// question uses both. The items appear from their own thread meanwhile.
int CompareGame::SetUpProblem(int) {
  compareScene_->HandleEvent(kNewProblem, -1);
  hints_ = 0;
  compareScene_->SetMore(MoreQuestion(MMApplicationTime()));
  return AskCompareQuestion(true);
}

int CompareGame::EndRound() {
  compareScene_->HandleEvent(kEndOfProblem, -1);
  return 1;
}

// Picks a random praise set and, within it, a sound and an animation that match the question's
// direction, then fills up the remaining time.
int CompareGame::PlayPraise() {
  const std::int32_t start = MMApplicationTime();
  Presenter* presenter = GetPresenter();
  const KeyedRows talk(ActivityRecordId(kTalk));
  RandomSequence sets(talk.Count(2));
  const int set = sets.Next();
  // An empty list gives -1, in which case the speech is left out and just the pause remains.
  if (presenter != nullptr && set >= 0) {
    const KeyedRows praise(talk.Record(2, set));
    const int key = compareScene_->More() ? 0 : 1;
    const int animation = PickRandomRow(praise.Count(key));
    presenter->Talk(praise.Resource(2, compareScene_->More() ? 1 : 0),
                    animation >= 0 ? praise.Resource(key, animation) : kNoId, MakeSignalCommand(), 0);
    if (BlockAndWait() == 0) return 0;
  }
  // A pending interrupt ends the praise without the filling pause.
  if (InterruptPending()) return 1;
  // Speech of 3200 ms leaves 1800 ms to sleep.
  const std::int32_t left = kShortestPraiseMs - (MMApplicationTime() - start);
  return left > 0 ? Sleep(left) : 1;
}

// Does not wait for the remark, so the game carries on while it is spoken.
int CompareGame::PlayWrongRemark() {
  Presenter* presenter = GetPresenter();
  if (presenter == nullptr) return 1;
  // Draws 0..2 play the activity's own remark, 3..5 a shared one, and 6..8 stay silent.
  const int r = MMRandomRange(0, 8);
  if (r < 3) {
    presenter->TalkOne(KeyedRows(kActivityRecord).Resource(kWrongRemark), nullptr, 0);
  } else if (r < 6) {
    std::uint16_t sound = kNoId;
    std::uint16_t animation = kNoId;
    if (PickRandomTalk(SharedTalkList(kWrongRemarkTalk), sound, animation) != 0)
      presenter->Talk(sound, animation, nullptr, 0);
  }
  return 1;
}

int CompareGame::IsInterruptEvent(std::uint8_t code) {
  return SolvingAnswerInterrupts(code);
}

int CompareGame::PlayHint() {
  // Counted before the test, so the first request after a new problem is number 1 and repeats the
  // question.
  ++hints_;
  if (HintRepeatsQuestion(hints_)) return AskCompareQuestion(false);
  return GameThread::PlayHint();
}

// --- the scene ---

CompareScene::CompareScene() {
  progressIndex = 0;
  // Levels 0 and 1 each keep their own shuffled order of group sizes, from 1 to the level's slot
  // count.
  for (int n = 0; n < 2; ++n)
    sizeOrder_[static_cast<std::size_t>(n)] =
        std::make_unique<RandomSequence>(1, std::max(SlotsOfLevel(n), 1));
  kindOrder_ = std::make_unique<RandomSequence>(KeyedRows(ActivityRecordId(kKinds)).Count(0));
  setOrder_ = std::make_unique<RandomSequence>(KeyedRows(ActivityRecordId(kSets)).Count(0));
}

CompareScene::~CompareScene() = default;

// Gives the number the question is about. On level 2 both stored sizes equal the slot count, so
// the target pictures are counted instead.
int CompareScene::Compared(int group_index) const {
  if (level < 2) return sizes_[static_cast<std::size_t>(group_index)];
  const std::uint16_t target = KeyedRows(kind_).Resource(0);
  int count = 0;
  const auto& group = groups_[static_cast<std::size_t>(group_index)];
  const auto& pictures = pictures_[static_cast<std::size_t>(group_index)];
  for (std::size_t i = 0; i < group.size(); ++i)
    if (group[i] != nullptr && pictures[i] == target) ++count;
  return count;
}

void CompareScene::Enter() {
  ActivityScene::Enter();
  const KeyedRows activity(kActivityRecord);
  Add(new MMArtistApplicator(activity.Resource(kBackground), MMPoint{0, 0}, 1));
  for (int b = 0; b < 2; ++b) {
    auto* button = new DragItem(activity.Record(b == 0 ? kFirstButton : kSecondButton),
                                new EventCommand(this, kGroupClicked, static_cast<std::int16_t>(b)));
    // Stays off until the items have all appeared.
    button->SetEnabled(0);
    Add(button);
    buttons_[static_cast<std::size_t>(b)] = button;
  }
  medalMeter = new MedalMeter(level, LevelCounters()[static_cast<std::size_t>(level)], 100,
                              MedalMeter::kDefaultPosition);
  Add(medalMeter);
  // Started before the presenter is set up, because the hint command below takes its target from
  // Game().
  StartGame(new CompareGame(this, activity.Record(kGame)));
  if (presenter != nullptr) {
    presenter->SetPosition(KeyedRows(kPresenterRecord).Point(1));
    presenter->SetUp(kPresenterRecord, new EventCommand(Game(), SceneEvent::kHint, -1));
  }
  adder_ = new ItemAdderThread(this);
}

// Accepts a missing or inactive adder, so callers need not check first.
void CompareScene::StopAdder() {
  if (adder_ != nullptr && adder_->GetState() != MMCooperativeThread::kInactive) adder_->Terminate();
}

void CompareScene::Exit() {
  // The game stops first so that it cannot request another problem and wake the adder during the
  // teardown. The adder follows, since it walks over the items that RemoveItems deletes.
  StopGame();
  StopAdder();
  delete adder_;
  adder_ = nullptr;
  RemoveItems();
  buttons_ = {};
  ActivityScene::Exit();
}

// Call StopAdder before this: the adder may be asleep in the middle of a group and would go on
// with deleted items.
void CompareScene::RemoveItems() {
  for (auto& group : groups_) {
    for (MMArtistApplicator* item : group) {
      if (item == nullptr) continue;
      Remove(item);
      delete item;
    }
    group.clear();
  }
  for (auto& pictures : pictures_) pictures.clear();
  sizes_ = {-1, -1};
}

// Clears the old problem, places the new items hidden and then starts the adder. The wrong marks
// are reset too, so both buttons come back on kAllShown.
void CompareScene::NewProblem() {
  StopAdder();
  RemoveItems();
  judgedWrong_ = {};
  const int slots = std::max(SlotsOfLevel(level), 0);
  if (level == 2) {
    NewMixedProblem(slots);
  } else {
    RandomSequence& order = *sizeOrder_[static_cast<std::size_t>(level)];
    // Two sizes are drawn per problem, so a sequence of one value or none is rebuilt with at least
    // two.
    if (order.Count() <= 1) order.Reset(1, std::max(slots, 2));
    sizes_ = {order.Next(), order.Next()};
    const KeyedRows kinds(ActivityRecordId(kKinds));
    if (kindOrder_->Count() == 0) kindOrder_->Reset(kinds.Count(0));
    // An exhausted or empty order returns -1; row 0 is used then.
    kind_ = kinds.Record(0, std::max(kindOrder_->Next(), 0));
    const std::uint16_t picture = KeyedRows(kind_).Resource(0);
    for (int g = 0; g < 2; ++g) {
      const KeyedRows positions(ActivityRecordId(g == 0 ? kFirstPositions : kSecondPositions));
      auto& group = groups_[static_cast<std::size_t>(g)];
      group.assign(static_cast<std::size_t>(slots), nullptr);
      // The smaller bound keeps a drawn size from running past the group's slots.
      for (int i = 0; i < std::min(sizes_[static_cast<std::size_t>(g)], slots); ++i) {
        auto* item = new MMArtistApplicator(picture, positions.Point(0, i), kItemLayer);
        item->GetArtist()->SetHidden(1);
        Add(item);
        group[static_cast<std::size_t>(i)] = item;
      }
    }
  }
  // Comes last so that the adder finds both groups complete.
  adder_->Activate();
}

// Draws the other items and the targets first and sorts them into groups afterwards by their
// positions.
void CompareScene::NewMixedProblem(int slots) {
  const KeyedRows activity(kActivityRecord);
  const int kinds = RandomInRange(1, std::max(activity.Short(kOtherKinds) - 1, 1));
  // The upper bound leaves at least 4 of the places for targets: with 6 slots per group, at most 8
  // of the 12 go to others.
  const int others = RandomInRange(kinds, 2 * slots - 4);
  const std::vector<int> parts = SplitParts(others, kinds, RandomInRange);
  const KeyedRows sets(ActivityRecordId(kSets));
  if (setOrder_->Count() == 0) setOrder_->Reset(sets.Count(0));
  const KeyedRows set(sets.Record(0, std::max(setOrder_->Next(), 0)));
  kind_ = set.Record(0);
  const KeyedRows otherKinds(set.Record(1));
  RandomSequence kindOrder(otherKinds.Count(0));
  const KeyedRows mixed(ActivityRecordId(kMixedPositions));
  // Others and targets draw from this one shuffled sequence, which spreads both over the two
  // groups.
  RandomSequence places(mixed.Count(0));
  std::vector<std::pair<std::uint16_t, MMPoint>> items;
  for (const int part : parts) {
    const std::uint16_t picture = KeyedRows(otherKinds.Record(0, std::max(kindOrder.Next(), 0))).Resource(0);
    for (int i = 0; i < part; ++i) items.push_back({picture, mixed.Point(0, places.Next())});
  }
  // An odd number of targets cannot be divided equally between two groups. With 6 slots and 7
  // others there is room for 5, so 1, 3 or 5 would be the possible counts.
  const int targets = OddTarget(slots, static_cast<int>(parts.empty() ? 0 : others), RandomInRange);
  for (int i = 0; i < targets; ++i)
    items.push_back({KeyedRows(kind_).Resource(0), mixed.Point(0, places.Next())});
  const KeyedRows first(ActivityRecordId(kFirstPositions));
  const KeyedRows second(ActivityRecordId(kSecondPositions));
  for (auto& group : groups_) group.assign(static_cast<std::size_t>(slots), nullptr);
  for (auto& pictures : pictures_) pictures.assign(static_cast<std::size_t>(slots), kNoId);
  for (const auto& item : items) {
    const std::uint16_t picture = item.first;
    const MMPoint at = item.second;
    // An item on neither group's places has no slot: it is not made at all.
    for (int g = 0; g < 2; ++g) {
      // The group is not drawn: an item belongs to the one whose position list contains its point.
      const KeyedRows& positions = g == 0 ? first : second;
      auto& group = groups_[static_cast<std::size_t>(g)];
      int slot = -1;
      for (int i = 0; i < static_cast<int>(group.size()); ++i) {
        if (positions.Point(0, i) == at) {
          slot = i;
          break;
        }
      }
      // A slot that is already filled is not overwritten; the other group is tried next.
      if (slot < 0 || group[static_cast<std::size_t>(slot)] != nullptr) continue;
      auto* made = new MMArtistApplicator(picture, at, kItemLayer);
      made->GetArtist()->SetHidden(1);
      Add(made);
      group[static_cast<std::size_t>(slot)] = made;
      // Recorded per slot so that Compared can tell targets from other items.
      pictures_[static_cast<std::size_t>(g)][static_cast<std::size_t>(slot)] = picture;
      break;
    }
  }
  sizes_ = {slots, slots};
}

// A wrong button is disabled and remembered while the other stays available for another try; a
// right answer disables both and raises the level's counter.
void CompareScene::ButtonClicked(int button) {
  if (button < 0 || button > 1 || judgedWrong_[static_cast<std::size_t>(button)]) return;
  const bool right = JudgeCompare(Compared(0), Compared(1), button, more_);
  if (right) {
    ++LevelCounters()[static_cast<std::size_t>(level)];
    for (DragItem* b : buttons_)
      if (b != nullptr) b->SetEnabled(0);
    PlayStandardSound(StandardSound::kRight);
  } else {
    judgedWrong_[static_cast<std::size_t>(button)] = true;
    if (DragItem* judged = buttons_[static_cast<std::size_t>(button)]) judged->SetEnabled(0);
    PlayStandardSound(StandardSound::kWrong);
  }
  if (Game() != nullptr) {
    // Set before the answer event, so the game already knows the outcome when it handles it.
    Game()->SetSolved(right ? 1 : 0);
    Game()->HandleEvent(SceneEvent::kAnswer, right ? 1 : 0);
  }
}

void CompareScene::HandleEvent(std::uint8_t code, std::int16_t value) {
  switch (code) {
    case SceneEvent::kSetLevel:
      // The adder is halted before the base class changes the level, so it does not keep revealing
      // items during the switch.
      StopAdder();
      GameActivityScene::HandleEvent(code, value);
      break;
    case SceneEvent::kGoHome:
      if (Game() != nullptr) StopAdder();
      GameActivityScene::HandleEvent(code, value);
      break;
    case kGroupClicked:
      ButtonClicked(value);
      break;
    case kNewProblem:
      NewProblem();
      break;
    case kAllShown:
      // A button judged wrong in this problem stays disabled.
      for (std::size_t b = 0; b < buttons_.size(); ++b)
        if (buttons_[b] != nullptr) buttons_[b]->SetEnabled(judgedWrong_[b] ? 0 : 1);
      break;
    case kEndOfProblem:
      // Stopping first also prevents a late kAllShown from enabling the buttons again.
      StopAdder();
      RemoveItems();
      for (DragItem* b : buttons_)
        if (b != nullptr) b->SetEnabled(0);
      break;
    default:
      GameActivityScene::HandleEvent(code, value);
      break;
  }
}
