/*
 * Runs a counting problem from the choice of a count to the judged answer. The game asks for a
 * problem by event; the scene picks the count and has the thread make hidden objects, reveal them
 * in turn and then bring up the number buttons. A right click is spoken first, and the end of that
 * talk sends the answer to the game; a wrong click goes to the game at once. The thread's flags
 * and the scene's two answer flags tie these steps together, so each way out of the activity
 * settles a pending answer before it stops anything.
 */
#include "classroom/numbers/counting/counting_scene.h"

#include "classroom/numbers/counting/counting_rules.h"
#include "classroom/shell/activity/medal_meter.h"
#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/controls/click_handlers.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/random/random_sequence.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/sound/button_sound.h"
#include "classroom/shell/sound/standard_sounds.h"
#include "framework/pictures/picture.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/mm_applicator.h"
#include "framework/scene/mm_interactor.h"
#include "framework/util/mm_random.h"

using namespace counting;

namespace {

enum SceneKey : int {
  kBackground = 0,
  kSmallSet = 1,
  kLargeSet = 2,
  kPresenter = 3,
  kPlaceRecord = 4,
  kObjectSets = 5,
  kGame = 6,
  kMedal = 7,
  kNumberSounds = 8,
  kQuestionPhrases = 9,
  kArrangements = 10,
};
// The spoken name of the objects of an object set.
constexpr int kObjectName = 8;
constexpr std::int16_t kButtonLayer = 1000;

std::uint16_t SceneRecordId(int key) {
  return KeyedRows(kSceneRecord).Record(key);
}

}  // namespace

// --- the thread ---

CountingThread::CountingThread(CountingScene* scene) : MMStackThread("Counting Scene"), scene_(scene) {
  stackWords = 1024;
}

// Removing the objects goes through scene_, so the scene must outlive its thread.
CountingThread::~CountingThread() {
  RemoveObjects();
}

void CountingThread::RemoveObjects() {
  for (MMArtistApplicator* object : objects_) {
    scene_->Remove(object);
    delete object;
  }
  objects_.clear();
}

// Expects n to be at least 1, as row n - 1 picks the arrangement: a count of 5 reads row 4. The
// request is raised last, when the whole set is in place for Body to reveal.
void CountingThread::MakeObjects(int n) {
  RemoveObjects();
  ++generation_;
  const KeyedRows sets(SceneRecordId(kObjectSets));
  RandomSequence sequence(sets.Count(0));
  const int set = sequence.Next();
  scene_->SetObjectSet(set);
  // A negative draw reads row 0 here, but the scene keeps the negative value, which makes PlayHint
  // fall back to the general hint instead of naming the objects.
  const MMPicture picture(KeyedRows(sets.Record(0, std::max(set, 0))).Resource(0));
  const KeyedRows places(SceneRecordId(kPlaceRecord));
  const KeyedRows arrangement(KeyedRows(kSceneRecord).Record(kArrangements, n - 1));
  // The sequence that picked the set is reused for the places. A count is at most 15 and there are
  // 20 places, so one shuffled pass is enough.
  if (scene_->Level() == 2) sequence.Reset(kPlaces);
  for (int i = 0; i < n; ++i) {
    const int place = scene_->Level() == 2 ? sequence.Next() : arrangement.Short(0, i);
    auto* object = new MMArtistApplicator(picture, places.Point(0, std::clamp(place, 0, kPlaces - 1)), 1);
    object->GetArtist()->SetHidden(1);
    scene_->Add(object);
    objects_.push_back(object);
  }
  request_ = true;
}

void CountingThread::Body() {
  const std::uint16_t itemSound = StandardSoundId(StandardSound::kAppear);
  for (;;) {
    // Polls its flags once per pass of the scheduler.
    if (Sleep(0) == 0) return;
    // The wait follows a right click, not the next problem: a set made in the meantime stays
    // hidden until the wait is over.
    if (pause_) {
      if (Sleep(kAfterRightMs) == 0) return;
      pause_ = false;
    }
    if (!request_) continue;
    scene_->HideNumberButtons();
    showing_ = true;
    // A new problem may replace the objects while this thread sleeps between two of them: the walk goes by
    // index and starts over for the new set.
    const int generation = generation_;
    // Three objects appear about 600, 1200 and 1800 ms after the walk starts, and the buttons
    // follow the last one without a further pause.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
      if (Sleep(kObjectPauseMs) == 0) {
        // OnNumberClicked ignores clicks while this is set, so it is cleared on this way out too.
        showing_ = false;
        return;
      }
      if (!request_ || generation != generation_ || i >= objects_.size()) break;
      objects_[i]->GetArtist()->SetHidden(0);
      PlayButtonSound(itemSound);
    }
    showing_ = false;
    // The request now belongs to the newer set and must stay raised; clearing it here would leave
    // that set hidden for good.
    if (generation != generation_) continue;
    // A request cleared during the walk means the level is changing or the child is going home, so
    // no buttons are brought up.
    if (request_) scene_->ShowNumberButtons();
    request_ = false;
  }
}

// --- the game ---

CountingGame::CountingGame(CountingScene* scene, std::uint16_t gameRecord)
    : GameThread(scene, gameRecord), countingScene_(scene) {}

int CountingGame::SetUpProblem(int) {
  countingScene_->HandleEvent(kNewProblem, -1);
  return 1;
}

int CountingGame::EndRound() {
  countingScene_->HandleEvent(kEndOfProblem, -1);
  return 1;
}

// A remark depends on the draw, on group 13 having rows and on a presenter; without one of these
// the wrong answer passes in silence, and the result is 1 either way.
int CountingGame::PlayWrongRemark() {
  const KeyedRows remarks(kRemarksRecord);
  const int rows = remarks.Count(13);
  Presenter* presenter = GetPresenter();
  if (MMRandomRange(0, 2) == 0 && rows > 0 && presenter != nullptr)
    presenter->PlayAnimation(remarks.Resource(13, PickRandomRow(rows)), nullptr, 0);
  return 1;
}

int CountingGame::PlayHint() {
  // While the right number is spoken its end reports the answer: a hint talk now would take the place of that
  // report and leave the problem answered but never judged.
  if (countingScene_->Answered()) return 1;
  feedbackTalking = 1;
  // The command given to the presenter below restarts the timeout instead.
  restartTimeoutOnWait = 0;
  Presenter* presenter = GetPresenter();
  if (firstHint_ || countingScene_->ObjectSet() < 0) {
    firstHint_ = false;
    if (CountGameRows(kHintRow) == 0) return AskQuestion(1);
    if (presenter != nullptr)
      presenter->PlayAnimation(LevelRowId(kHintRow), new EventCommand(this, SceneEvent::kRestartTimeout, -1),
                               0);
    return 1;
  }
  const KeyedRows phrases(SceneRecordId(kQuestionPhrases));
  RandomSequence phrase(phrases.Count(0));
  const int row = phrase.Next();
  const KeyedRows set(KeyedRows(SceneRecordId(kObjectSets)).Record(0, countingScene_->ObjectSet()));
  if (presenter == nullptr || row < 0) return 1;
  // The question is two sounds in a row: a phrase drawn at random, then the name of the objects on
  // screen.
  const std::uint16_t question[2] = {phrases.Resource(0, row), set.Resource(kObjectName)};
  presenter->SetPosition(kQuestionPosition);
  presenter->TalkList(question, 2, new EventCommand(this, SceneEvent::kRestartTimeout, -1), 1, nullptr);
  return 1;
}

// --- the scene ---

CountingScene::CountingScene() {
  progressIndex = kProgressGroup;
}

CountingScene::~CountingScene() = default;

void CountingScene::Enter() {
  answered_ = false;
  rightBeingSaid_ = false;
  ActivityScene::Enter();
  const KeyedRows scene(kSceneRecord);
  const KeyedRows background(scene.Record(kBackground));
  Add(new MMArtistApplicator(background.Resource(0), background.Point(1), 1));
  // Generic because the two sets are arrays of different lengths. Entry i holds number i + 1, and
  // that number travels with the click event. Buttons and crosses start hidden at 0, 0; they get
  // their real positions when they are shown.
  const auto makeButtons = [&](auto& buttons, auto& wrongs, int key) {
    const KeyedRows set(scene.Record(key));
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      const int number = static_cast<int>(i) + 1;
      auto* artist =
          new MMPictureArtist(MMPicture(set.Resource(0, static_cast<int>(i))), MMPoint{0, 0}, kButtonLayer);
      artist->SetHidden(1);
      auto* interactor = new MMHitInteractor(
          artist, new EventCommand(this, kNumberClicked, static_cast<std::int16_t>(number)),
          StandardCursor());
      buttons[i] = new MMInteractiveApplicator(interactor, artist);
      Add(buttons[i]);
      wrongs[i] = new MMArtistApplicator(set.Resource(1, static_cast<int>(i)), MMPoint{0, 0}, 1);
      wrongs[i]->GetArtist()->SetHidden(1);
      Add(wrongs[i]);
    }
  };
  makeButtons(small_, smallWrong_, kSmallSet);
  makeButtons(large_, largeWrong_, kLargeSet);
  const KeyedRows medal(scene.Record(kMedal));
  medalMeter = new MedalMeter(medal.Short(1, level), LevelCounters()[static_cast<std::size_t>(level)], 100,
                              medal.Point(0));
  Add(medalMeter);
  StartGame(new CountingGame(this, scene.Record(kGame)));
  // Only made here: NewProblem activates it with the first problem, and does nothing while thread_
  // is null.
  thread_ = new CountingThread(this);
  if (presenter != nullptr) {
    const std::uint16_t presenterRecord = scene.Record(kPresenter);
    presenter->SetUp(presenterRecord, new EventCommand(Game(), SceneEvent::kHint, -1));
    presenter->SetPosition(KeyedRows(presenterRecord).Point(1));
  }
}

void CountingScene::Exit() {
  // Must come before StopGame, because without a game there is nobody to count the answer for.
  CountAnswerBeingSaid();
  StopGame();
  if (thread_ != nullptr) {
    if (thread_->GetState() != MMCooperativeThread::kInactive) thread_->Terminate();
    // The thread's objects are members of the scene: the thread goes before they do.
    delete thread_;
    thread_ = nullptr;
  }
  // HideNumberButtons tests each pointer, so it can still be called once these are null.
  small_ = {};
  smallWrong_ = {};
  large_ = {};
  largeWrong_ = {};
  ActivityScene::Exit();
}

// Usable between Enter and Exit only: the range of m is checked, but the entry itself is followed
// without a test.
MMArtist* CountingScene::NumberButton(int m) const {
  if (LargeSet())
    return m >= 1 && m <= kLargeButtons ? large_[static_cast<std::size_t>(m - 1)]->GetArtist() : nullptr;
  return m >= 1 && m <= kSmallButtons ? small_[static_cast<std::size_t>(m - 1)]->GetArtist() : nullptr;
}

// Covers both sets and their crosses, whichever is in use, so nothing of the old set remains when
// the level changes.
void CountingScene::HideNumberButtons() {
  for (auto* b : small_)
    if (b != nullptr) b->GetArtist()->SetHidden(1);
  for (auto* b : large_)
    if (b != nullptr) b->GetArtist()->SetHidden(1);
  for (auto* w : smallWrong_)
    if (w != nullptr) w->GetArtist()->SetHidden(1);
  for (auto* w : largeWrong_)
    if (w != nullptr) w->GetArtist()->SetHidden(1);
}

void CountingScene::ShowNumberButtons() {
  HideNumberButtons();
  RandomSequence starts(1, 11);
  // A count of 9 accepts a start from 5 to 9; a start of 7 offers 7 to 11.
  const int windowStart = level == 2 ? ButtonWindow(count_, [&] { return starts.Next(); }) : 1;
  const KeyedRows positions(KeyedRows(SceneRecordId(kSmallSet)).Record(2, level));
  int j = 0;
  for (const int m : ShownNumbers(level, windowStart)) {
    MMArtist* button = NumberButton(m);
    if (button == nullptr) continue;
    // j counts slots, not numbers: with a start of 7, button 7 takes slot 0 and button 11 slot 4.
    button->MoveTo(positions.Point(0, j++));
    button->SetHidden(0);
  }
}

void CountingScene::NewProblem() {
  if (thread_ == nullptr) return;
  if (thread_->GetState() == MMCooperativeThread::kInactive) thread_->Activate();
  RandomSequence values(1, RangeOfLevel(level).highest);
  // Before the first problem count_ is 0, which lies outside the range of each level and so rules
  // nothing out.
  count_ = static_cast<std::int16_t>(NextCount(level, count_, [&] { return values.Next(); }));
  thread_->MakeObjects(count_);
  answered_ = false;
}

void CountingScene::OnNumberClicked(int m) {
  if (answered_ || thread_ == nullptr || thread_->IsShowing()) return;
  if (m == count_) {
    answered_ = true;
    // Set before the talk starts, because kRightNumberSpoken is ignored without it, also when it
    // is raised directly for want of a presenter.
    rightBeingSaid_ = true;
    HideNumberButtons();
    if (MMArtist* button = NumberButton(m)) button->SetHidden(0);
    ++LevelCounters()[static_cast<std::size_t>(level)];
    thread_->SetPause();
    if (presenter != nullptr)
      presenter->TalkOne(KeyedRows(SceneRecordId(kNumberSounds)).Resource(0, m - 1),
                         new EventCommand(this, kRightNumberSpoken, -1), 0);
    else
      HandleEvent(kRightNumberSpoken, -1);
    return;
  }
  MMArtist* button = NumberButton(m);
  if (button == nullptr) return;
  button->SetHidden(1);
  // The arrays differ in length and therefore in type; data() gives both branches the same element
  // type. The index is in range because NumberButton found a button for m.
  auto& wrongs = LargeSet() ? largeWrong_.data()[m - 1] : smallWrong_.data()[m - 1];
  wrongs->GetArtist()->MoveTo(button->GetPosition());
  wrongs->GetArtist()->SetHidden(0);
  PlayStandardSound(StandardSound::kWrong);
  if (Game() != nullptr) Game()->HandleEvent(SceneEvent::kAnswer, 0);
}

void CountingScene::CountAnswerBeingSaid() {
  if (Game() == nullptr) return;
  // Said, and sent to the game, which has not taken it yet: the game would judge it too late (after the
  // level changed, or never once the window is closed), so it is taken back and counted here.
  if (!rightBeingSaid_ && !Game()->WithdrawWaitingAnswer(1)) return;
  // A kRightNumberSpoken that still arrives finds this cleared and does not count the answer a
  // second time.
  rightBeingSaid_ = false;
  Game()->CountSolvingAnswer();
}

std::int16_t CountingScene::MedalKind() const {
  return KeyedRows(SceneRecordId(kMedal)).Short(1, level);
}

void CountingScene::HandleEvent(std::uint8_t code, std::int16_t value) {
  switch (code) {
    case SceneEvent::kSetLevel:
      if (value == level) return;
      // Counted at the level it was given at.
      CountAnswerBeingSaid();
      // Otherwise a walk asleep between two objects would go on and bring the buttons back after
      // they are hidden here.
      if (thread_ != nullptr) thread_->ClearFlags();
      HideNumberButtons();
      GameActivityScene::HandleEvent(code, value);
      break;
    case SceneEvent::kGoHome:
      CountAnswerBeingSaid();
      if (thread_ != nullptr) thread_->ClearFlags();
      HideNumberButtons();
      GameActivityScene::HandleEvent(code, value);
      break;
    case kNumberClicked:
      OnNumberClicked(value);
      break;
    case kNewProblem:
      NewProblem();
      break;
    // Nothing to clear: the objects stay on screen until MakeObjects replaces them.
    case kEndOfProblem:
      break;
    case kRightNumberSpoken:
      // Already counted when the child left while it was being said.
      if (!rightBeingSaid_) break;
      rightBeingSaid_ = false;
      if (Game() != nullptr) {
        Game()->SetSolved(1);
        Game()->HandleEvent(SceneEvent::kAnswer, 1);
      }
      break;
    default:
      GameActivityScene::HandleEvent(code, value);
      break;
  }
}
