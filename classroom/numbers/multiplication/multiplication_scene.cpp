/*
 * Runs a visit to the multiplication drill: Enter puts up the pictures and the hidden answer
 * label, draws a problem, and creates the setup thread and the game. After that HandleEvent steers
 * the scene: kNewProblem draws factors and restarts the thread, which reads them back from the
 * scene to build the board; kNumberChosen judges the answer and passes the result to the game;
 * kEndOfProblem clears the board. The thread works on the scene's labels and factors, so it is
 * stopped before a restart, a level change, quitting and leaving.
 */
#include "classroom/numbers/multiplication/multiplication_scene.h"

#include "classroom/numbers/multiplication/answer_choices.h"
#include "classroom/numbers/multiplication/multiplication_game.h"
#include "classroom/numbers/multiplication/multiplication_records.h"
#include "classroom/numbers/multiplication/multiplication_rules.h"
#include "classroom/numbers/multiplication/multiplication_setup_thread.h"
#include "classroom/shell/activity/medal_meter.h"
#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/controls/labels.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/sound/standard_sounds.h"
#include "classroom/shell/text/title_strings.h"
#include "framework/pictures/picture.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/mm_applicator.h"
#include "framework/tasks/mm_task_manager.h"

using namespace multiplication;

namespace {

MMApplicator* AddPicture(MultiplicationScene* scene, std::uint16_t picture, MMPoint at, std::int16_t layer) {
  auto* applicator = new MMApplicator(new MMPictureArtist(MMPicture(picture), at, layer));
  scene->Add(applicator);
  return applicator;
}

}  // namespace

MultiplicationScene::MultiplicationScene() {
  progressIndex = kProgressGroup;
  // Row n under key 0 of the level table names that level's record, and its kProblems count sizes
  // the order, so LevelRecord() must look rows up the same way.
  const KeyedRows levels(KeyedRows(kActivityRecord).Record(kLevelTable));
  for (int n = 0; n < kLevels; ++n)
    problemOrder_[static_cast<std::size_t>(n)] =
        std::make_unique<RandomSequence>(KeyedRows(levels.Record(0, n)).Count(kProblems));
  SetLevel(PlayerLevel);
}

MultiplicationScene::~MultiplicationScene() = default;

std::uint16_t MultiplicationScene::LevelRecord() const {
  return KeyedRows(KeyedRows(kActivityRecord).Record(kLevelTable)).Record(0, level);
}

void MultiplicationScene::Enter() {
  ActivityScene::Enter();
  const KeyedRows activity(kActivityRecord);
  AddPicture(this, activity.Resource(kBackground), {0, 0}, 1);
  // Layer numbers interlock with the setup thread's: its board pictures use 9999, which falls
  // between this picture at 9998 and decoration_ at 10000.
  AddPicture(this, activity.Resource(kCornerDecoration), activity.Point(kCornerDecorationPoint), 9998);
  decoration_ = AddPicture(this, activity.Resource(kDecoration), activity.Point(kDecorationPoint), 10000);
  levelTwoDecoration_ = AddPicture(this, activity.Resource(kLevelTwoDecoration),
                                   activity.Point(kLevelTwoDecorationPoint), 9995);
  levelTwoDecoration_->GetArtist()->SetHidden(level == 2 ? 0 : 1);
  PickProblem();
  answerLabel_ = new LabelledPicture(kSentenceLabelRecord, nullptr);
  answerLabel_->SetEnabled(0);
  answerLabel_->SetText(GetTitleString(kAnswerText));
  answerLabel_->SetHidden(1);
  Add(answerLabel_);
  medalMeter =
      new MedalMeter(static_cast<std::int16_t>(level), LevelCounters()[static_cast<std::size_t>(level)], 100,
                     MedalMeter::kDefaultPosition);
  Add(medalMeter);
  setupThread_ = new MultiplicationSetupThread(this);
  StartGame(new MultiplicationGame(this));
  if (presenter != nullptr) {
    presenter->SetPosition(KeyedRows(kPresenterRecord).Point(1));
    // The hint command is aimed at Game(), so the presenter is set up after StartGame.
    presenter->SetUp(kPresenterRecord, new EventCommand(Game(), SceneEvent::kHint, -1));
  }
}

void MultiplicationScene::Exit() {
  if (presenter != nullptr) presenter->Stop();
  StopGame();
  StopSetupThread();
  // The thread's buttons and pictures are members of the scene: the thread goes before they do.
  delete setupThread_;
  setupThread_ = nullptr;
  // These objects were handed over with Add, so nothing is deleted here; clearing the pointers
  // lets the null checks in NewProblem, EndProblem and NumberChosen skip them between visits.
  answerLabel_ = nullptr;
  decoration_ = nullptr;
  levelTwoDecoration_ = nullptr;
  factorA_ = factorB_ = 0;
  ActivityScene::Exit();
}

// Does nothing for a missing or inactive thread, so callers need not know whether a build is under
// way.
void MultiplicationScene::StopSetupThread() {
  if (setupThread_ != nullptr && setupThread_->GetState() != MMCooperativeThread::kInactive)
    setupThread_->Terminate();
}

void MultiplicationScene::PickProblem() {
  RandomSequence& order = *problemOrder_[static_cast<std::size_t>(level)];
  const KeyedRows problems(LevelRecord());
  // The title may make its scenes before its script file is open: an order made then is empty.
  if (order.Count() == 0) order.Reset(problems.Count(kProblems));
  factorA_ = factorB_ = 0;
  // A row whose factors the grid cannot hold is passed over; one pass of the order at most.
  for (int tries = 0; tries < std::max(order.Count(), 1); ++tries) {
    const int row = order.Next();
    // A negative row ends the search with both factors 0; Product() is then 0 and NumberChosen
    // accepts no number as right.
    if (row < 0) return;
    const MMPoint p = problems.Point(kProblems, row);
    if (IsDrawableFactor(p.x) && IsDrawableFactor(p.y)) {
      factorA_ = p.x;
      factorB_ = p.y;
      return;
    }
  }
}

void MultiplicationScene::NewProblem() {
  if (answerLabel_ != nullptr) {
    answerLabel_->SetText(GetTitleString(kAnswerText));
    answerLabel_->SetHidden(1);
  }
  PickProblem();
  if (setupThread_ == nullptr) return;
  // The build runs after everything already queued.
  setupThread_->SetPriority(
      static_cast<std::int16_t>(MMTheTaskManager != nullptr ? MMTheTaskManager->FirstPriority() - 1 : 30000));
  // A running build is stopped first, because Restart hides the pictures and frees the buttons
  // that a build works with.
  StopSetupThread();
  setupThread_->Restart();
}

void MultiplicationScene::EndProblem() {
  if (answerLabel_ != nullptr) answerLabel_->SetHidden(1);
  if (setupThread_ != nullptr) setupThread_->ClearBoard();
  if (levelTwoDecoration_ != nullptr) levelTwoDecoration_->GetArtist()->SetHidden(level == 2 ? 0 : 1);
}

void MultiplicationScene::NumberChosen(int n) {
  // For 3 × 4 just 12 is right. The second test keeps 0 from passing as the answer when
  // PickProblem found no usable row.
  const bool right = n == Product() && Product() != 0;
  if (right) {
    if (answerLabel_ != nullptr) {
      const KeyedRows layout(setupThread_->Layout());
      const MMPoint at = layout.Point(kAnswerAt);
      // The layout's answer point is the starting place; the kind of layout and the number go into
      // the final spot, so the label is placed anew for each right answer.
      const Point moved = AnswerLabelPosition(setupThread_->AlternativeLayout(), n, {at.x, at.y});
      answerLabel_->MoveTo({static_cast<std::int16_t>(moved.x), static_cast<std::int16_t>(moved.y)});
      answerLabel_->SetNumber(n);
      answerLabel_->SetHidden(0);
    }
    ++LevelCounters()[static_cast<std::size_t>(level)];
  } else {
    PlayStandardSound(StandardSound::kWrong);
  }
  if (Game() != nullptr) {
    // Set before kAnswer goes out, so the game already holds the result when it handles the event.
    Game()->SetSolved(right ? 1 : 0);
    Game()->HandleEvent(SceneEvent::kAnswer, right ? 1 : 0);
  }
}

void MultiplicationScene::HandleEvent(std::uint8_t code, std::int16_t value) {
  switch (code) {
    case SceneEvent::kQuit:
    case SceneEvent::kGoHome:
      // With no game to end, the base class handles leaving; otherwise the build stops and the
      // game receives the code with -1 in place of value.
      if (Game() == nullptr) return ActivityScene::HandleEvent(code, value);
      if (code == SceneEvent::kQuit && presenter != nullptr) presenter->Stop();
      StopSetupThread();
      Game()->HandleEvent(code, -1);
      break;
    case SceneEvent::kSetLevel:
      StopSetupThread();
      GameActivityScene::HandleEvent(code, value);
      break;
    case kNumberChosen:
      NumberChosen(value);
      break;
    case kNewProblem:
      NewProblem();
      break;
    case kEndOfProblem:
      EndProblem();
      break;
    default:
      GameActivityScene::HandleEvent(code, value);
      break;
  }
}
