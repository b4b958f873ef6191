/*
 * Puts up the board and links three parties: the game, which asks for problems, the setup thread,
 * which shows them, and the presenter, which speaks. Requests come in through HandleEvent; a new
 * problem is drawn from the level's record and given to the setup thread, which is then activated.
 * Speech and show are stopped before the problem or the level changes.
 */
#include "classroom/numbers/kindergarten/kindergarten_scene.h"

#include "classroom/numbers/kindergarten/kindergarten_game.h"
#include "classroom/numbers/kindergarten/kindergarten_records.h"
#include "classroom/numbers/kindergarten/kindergarten_rules.h"
#include "classroom/numbers/kindergarten/kindergarten_setup_thread.h"
#include "classroom/shell/activity/medal_meter.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/records/keyed_rows.h"
#include "framework/pictures/picture.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/mm_applicator.h"
#include "framework/tasks/mm_application_clock.h"
#include "framework/tasks/mm_task_manager.h"
#include "framework/util/mm_random.h"

using namespace kindergarten;

KindergartenAddSubScene::KindergartenAddSubScene() {
  progressIndex = kProgressGroup;
}

KindergartenAddSubScene::~KindergartenAddSubScene() = default;

// Two lookups: the activity record leads to the level table, whose row number is the level.
std::uint16_t KindergartenAddSubScene::LevelRecord() const {
  return KeyedRows(KeyedRows(kActivityRecord).Record(kLevelTable)).Record(0, level);
}

void KindergartenAddSubScene::Enter() {
  ActivityScene::Enter();
  MMRandomSeed(MMApplicationTime());
  const KeyedRows activity(kActivityRecord);
  Add(new MMApplicator(new MMPictureArtist(MMPicture(activity.Resource(kBackground)), MMPoint{0, 0}, 1)));
  Add(new MMApplicator(new MMPictureArtist(MMPicture(activity.Resource(kSignPicture)),
                                           activity.Point(kSignPoint), kBoxLayer)));
  medalMeter =
      new MedalMeter(static_cast<std::int16_t>(level), LevelCounters()[static_cast<std::size_t>(level)], 100,
                     MedalMeter::kDefaultPosition);
  Add(medalMeter);
  // The setup thread's board comes before the game, whose first problem goes to it.
  setupThread_ = new KindergartenSetupThread(this);
  StartGame(new KindergartenGame(this, activity.Record(kGame)));
  if (presenter != nullptr) {
    const std::uint16_t presenterRecord = activity.Record(kPresenter);
    presenter->SetPosition(KeyedRows(presenterRecord).Point(1));
    presenter->SetUp(presenterRecord, new EventCommand(Game(), SceneEvent::kHint, -1));
  }
}

// Speech and show are stopped first, so neither runs on while the game and the board are taken
// down.
void KindergartenAddSubScene::Exit() {
  if (presenter != nullptr) presenter->Stop();
  StopSetupThread();
  // The game reads the thread's problem: it goes first, then the thread with its board.
  StopGame();
  delete setupThread_;
  setupThread_ = nullptr;
  ActivityScene::Exit();
}

// Only halts the show; the thread object stays and is used again for the next problem.
void KindergartenAddSubScene::StopSetupThread() {
  if (setupThread_ != nullptr) setupThread_->Stop();
}

// Draws a problem within the level's limits and starts its show. The old show is stopped before
// SetProblem replaces the problem it was working from.
void KindergartenAddSubScene::NewProblem() {
  if (presenter != nullptr) presenter->Stop();
  StopSetupThread();
  if (setupThread_ == nullptr) return;
  const KeyedRows levelRecord(LevelRecord());
  const Problem problem = MakeProblem(levelRecord.Short(kLargestNumber), levelRecord.Short(kAdditions) != 0,
                                      levelRecord.Short(kSubtractions) != 0,
                                      [](int a, int b) { return static_cast<int>(MMRandomRange(a, b)); });
  addition_ = problem.addition;
  setupThread_->SetProblem(problem, levelRecord.Short(kButtonCount));
  // The show runs after everything already queued.
  setupThread_->SetPriority(
      static_cast<std::int16_t>(MMTheTaskManager != nullptr ? MMTheTaskManager->FirstPriority() - 1 : 30000));
  setupThread_->Activate();
}

void KindergartenAddSubScene::HandleEvent(std::uint8_t code, std::int16_t value) {
  switch (code) {
    case SceneEvent::kQuit:
    case SceneEvent::kGoHome:
      // Without a game there is nobody to pass the event to, so the base scene handles it
      // directly. Otherwise the game receives it once speech and show have stopped.
      if (Game() == nullptr) return ActivityScene::HandleEvent(code, value);
      if (presenter != nullptr) presenter->Stop();
      StopSetupThread();
      Game()->HandleEvent(code, -1);
      break;
    case SceneEvent::kSetLevel:
      if (presenter != nullptr) presenter->Stop();
      StopSetupThread();
      // Sets the level and tells the game.
      GameActivityScene::HandleEvent(code, value);
      break;
    case kNewProblem:
      NewProblem();
      break;
    case kEndOfProblem:
      if (setupThread_ != nullptr) setupThread_->ClearBoard();
      break;
    // Comes from the presenter during the praise, as PlayPraise names this scene as the listener;
    // value is the item's place in the sentence.
    case SceneEvent::kItemStarted:
      if (setupThread_ != nullptr) setupThread_->LightSentenceItem(value);
      break;
    default:
      GameActivityScene::HandleEvent(code, value);
      break;
  }
}
