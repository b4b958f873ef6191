/*
 * Runs the lesson flow of column sums on two worker threads that share the scene's problem. The
 * setup thread waits for a request, wipes the old problem, picks and writes a new one, then
 * prompts column by column and sleeps until the current column moves on. When an answer carries,
 * the carry thread talks, moves the digit up and only then releases the setup thread. Each thread
 * blocks on its own semaphore, and a 0 from a sleep or wait means termination and unwinds the
 * body.
 */
#include "classroom/numbers/columns/add_sub_threads.h"

#include "classroom/numbers/columns/add_sub_scene.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/records/keyed_rows.h"
#include "framework/tasks/mm_semaphore.h"
#include "framework/tasks/mm_task_manager.h"

namespace {

// Prompt keys are looked up together with a column; borrow keys stand alone.
enum TalkKey : int {
  kTensBorrowTalk = 2,
  kOnesBorrowTalk = 3,
  kAdditionPrompts = 13,
  kSubtractionPrompts = 14
};

constexpr std::int32_t kTalkPollMs = 100;

// Waits for a presenter's animation or talk that unblocks `semaphore` when it ends; 0 when terminated. A talk
// replaced or stopped by another (a hint, a remark) never runs its done command, so the wait also ends once
// the presenter falls silent.
int WaitForTalk(MMStackThread& thread, MMManualSemaphore& semaphore, Presenter& presenter) {
  // The caller must block the semaphore before starting the talk, or this loop ends at once
  // without waiting.
  while (semaphore.BlockCount() > 0) {
    if (thread.Sleep(kTalkPollMs) == 0) return 0;
    if (presenter.IsBusy() == 0) semaphore.Unblock();
  }
  return 1;
}

}  // namespace

// --- the setup thread ---

AddSubSetupThread::AddSubSetupThread(AddSubScene* scene)
    : MMStackThread("AddSub Setup"),
      scene_(scene),
      semaphore_(new MMManualSemaphore("SetupProblemThreadSemaphore")) {
  stackWords = 2048;
}

// The thread is ended before its semaphore is deleted, since the body may still be waiting on it.
AddSubSetupThread::~AddSubSetupThread() {
  if (GetState() != kInactive) Terminate();
  delete semaphore_;
}

void AddSubSetupThread::Release() {
  while (semaphore_->BlockCount() > 0) semaphore_->Unblock();
}

int AddSubSetupThread::BlockAndWait() {
  semaphore_->Block();
  waiting_ = true;
  const int result = WaitFor(semaphore_);
  waiting_ = false;
  return result;
}

void AddSubSetupThread::Body() {
  for (;;) {
    // A release that came before the wait is not lost: the flags, not the release, say whether to go on.
    while (!request_ || stop_) {
      if (BlockAndWait() == 0) return;
    }
    // Cleared before the work starts, so a request raised during this pass is kept for the next
    // one.
    request_ = false;
    if (Sleep(kPauseMs) == 0) return;
    if (stop_) continue;
    // A first operand of -1 means no problem is on the board, so there is nothing to wipe.
    if (scene_->Problem().operands[0] != -1) {
      scene_->HideFigure();
      // When no animation starts, the wait is skipped, as nothing would release it.
      if (scene_->StartBoardAnimation(0) && BlockAndWait() == 0) return;
      if (stop_) continue;
    }
    scene_->ChooseColours();
    scene_->Problem().Reset();
    if (!scene_->PickProblem()) continue;
    if (Sleep(kPauseMs) == 0) return;
    if (stop_) continue;
    scene_->HideFigure();
    if (scene_->StartBoardAnimation(1) && BlockAndWait() == 0) return;
    if (stop_) continue;
    if (TalkThroughColumns() == 0) return;
  }
}

int AddSubSetupThread::TalkThroughColumns() {
  columns::ColumnProblem& problem = scene_->Problem();
  const KeyedRows talk(addsub::kColumnTalk);
  for (int column = problem.currentColumn; column < problem.columnCount; ++column) {
    if (stop_) return 1;
    // Only columns 0 and 1 of a subtraction can borrow.
    const bool borrow =
        !problem.addition && column < 2 && (column == 0 ? problem.onesBorrow : problem.tensBorrow);
    Presenter* presenter = scene_->GetPresenter();
    const int promptKey = problem.addition ? kAdditionPrompts : kSubtractionPrompts;
    if (presenter != nullptr && talk.Has(promptKey, column)) {
      semaphore_->Block();
      presenter->PlayAnimation(talk.Resource(promptKey, column), scene_->MakeTalkDoneCommand(0), 0);
      if (WaitForTalk(*this, *semaphore_, *presenter) == 0) return 0;
      if (stop_) return 1;
    }
    scene_->HighlightColumn(column);
    if (borrow && DrawBorrowAndWait(column) == 0) return 0;
    if (stop_) return 1;
    scene_->MakeChoiceButtons();
    // Released by the right click (or by the carry thread once the carry has moved up).
    while (problem.currentColumn == column && !stop_) {
      if (BlockAndWait() == 0) return 0;
    }
    if (stop_) return 1;
    // With two columns, currentColumn reaches 2 after the last right answer; leftover blocks are
    // then drained before the next wait.
    if (problem.currentColumn >= problem.columnCount) {
      Release();
      return 1;
    }
  }
  return 1;
}

// Explains the borrow first, if a talk exists, then draws it; a stop during the talk leaves it
// undrawn.
int AddSubSetupThread::DrawBorrowAndWait(int column) {
  Presenter* presenter = scene_->GetPresenter();
  const KeyedRows talk(addsub::kColumnTalk);
  const int key = column == 0 ? kOnesBorrowTalk : kTensBorrowTalk;
  if (presenter != nullptr && talk.Has(key)) {
    semaphore_->Block();
    presenter->PlayAnimation(talk.Resource(key), scene_->MakeTalkDoneCommand(0), 0);
    if (WaitForTalk(*this, *semaphore_, *presenter) == 0) return 0;
    if (stop_) return 1;
  }
  scene_->DrawBorrow(column);
  scene_->HighlightColumn(column);
  return 1;
}

// --- the carry thread ---

AddSubCarryThread::AddSubCarryThread(AddSubScene* scene)
    : MMStackThread("AddSub carry"), scene_(scene), semaphore_(new MMManualSemaphore("CarryThread")) {
  stackWords = 2048;
}

AddSubCarryThread::~AddSubCarryThread() {
  Stop();
  delete semaphore_;
}

void AddSubCarryThread::Stop() {
  if (GetState() != kInactive) Terminate();
}

// Restarts the thread for a new carry, dropping one still running. The priority is one below the
// first, capped at 30000: 20 gives 19, and no task manager gives 30000.
void AddSubCarryThread::Start(int column, int slot, int digit, std::uint16_t pictureId, MMPoint position) {
  column_ = column;
  slot_ = slot;
  digit_ = digit;
  pictureId_ = pictureId;
  position_ = position;
  const std::int16_t first = MMTheTaskManager != nullptr ? MMTheTaskManager->FirstPriority() : 30001;
  SetPriority(static_cast<std::int16_t>(first > 30000 ? 30000 : first - 1));
  Stop();
  Activate();
}

void AddSubCarryThread::Body() {
  if (Sleep(kPauseMs) == 0) return;
  Presenter* presenter = scene_->GetPresenter();
  const KeyedRows talk(addsub::kCarryTalk);
  // Row 0 is for a carried 1, row 1 for any other digit.
  if (presenter != nullptr && talk.Has(digit_ == 1 ? 0 : 1)) {
    semaphore_->Block();
    presenter->TalkOne(talk.Resource(digit_ == 1 ? 0 : 1), scene_->MakeTalkDoneCommand(1), 0);
    if (WaitForTalk(*this, *semaphore_, *presenter) == 0) return;
  }
  scene_->MoveCarry(column_, slot_, digit_, pictureId_, position_);
  if (Sleep(kPauseMs) == 0) return;
  // Released last, so the next column is prompted with the carry already in place.
  scene_->ReleaseSetup();
}
