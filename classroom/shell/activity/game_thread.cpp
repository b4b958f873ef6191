/*
 * Runs one activity's game on its own cooperative thread: intro, instructions, a problem, then a
 * loop that takes events, judges answers, gives feedback and sets up the next problem until the
 * child goes home. Events come in through HandleEvent, which queues them and wakes the thread;
 * GameLoop takes them out and DispatchEvent acts on them. The waits share one semaphore, which
 * finished talks, timers, skip clicks and interrupting events lower. A step that returns 0 means
 * the thread was terminated, and its callers unwind at once. An interrupt instead returns 1 with
 * interruptPending set, so steps test that flag after each wait and leave the event to the loop.
 */
#include "classroom/shell/activity/game_thread.h"

#include <algorithm>

#include "classroom/shell/activity/activity_scene.h"
#include "classroom/shell/activity/medal_meter.h"
#include "classroom/shell/activity/save_progress.h"
#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/controls/script_pictures.h"
#include "classroom/shell/overlays/medal_earned_overlay.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/progress/player_progress.h"
#include "classroom/shell/random/random_sequence.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/timers/timer.h"
#include "framework/app/mm_application.h"
#include "framework/memory/mm_heap.h"
#include "framework/resources/script_record.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/mm_applicator.h"
#include "framework/tasks/mm_application_clock.h"
#include "framework/tasks/mm_semaphore.h"
#include "platform/process/cothread.h"

namespace {
// The "no row" id: the random pickers below return it when there is nothing to choose, and callers
// test for it before they play.
constexpr std::uint16_t kNone = 0xFFFF;

// "unblock semaphore": lowers the game's block count, unless the game is gone by the time it runs.
class GameSignalCommand : public MMCommand {
 public:
  explicit GameSignalCommand(GameThread* game)
      : MMCommand("unblock semaphore"), game_(game), alive_(game->Liveness()) {
    // The base constructor has run by now, so this replaces whatever priority it set.
    priority = GameThread::kSignalPriority;
  }
  MMCommand* Clone() const override { return new (MMDefaultHeap) GameSignalCommand(*this); }
  void Perform() override {
    if (!alive_.expired()) game_->ConsumeSignal();
  }

 private:
  // May dangle once the game is deleted, so it is used only after alive_ has been tested.
  GameThread* game_;
  std::weak_ptr<char> alive_;
};

// How much an event matters while the game has not taken it: the events that end the problem or the game,
// then an answer, then everything else.
int EventRank(std::uint8_t code) {
  if (code == SceneEvent::kQuit || code == SceneEvent::kSetLevel || code == SceneEvent::kGoHome) return 2;
  if (code == SceneEvent::kAnswer) return 1;
  return 0;
}

// Draws one of the rows that carry the tag and reads the id in its column 2; a negative pick, as
// from a record without such rows, gives kNone.
std::uint16_t RandomRowId(const MMScriptRecord& record, int tag) {
  const std::int32_t pick = PickRandomRow(CountTaggedRows(record, tag));
  if (pick < 0) return kNone;
  return static_cast<std::uint16_t>(record.GetLong(FindTaggedRow(record, tag, static_cast<int>(pick)), 2));
}
}  // namespace

std::uint16_t SharedTalkList(int tag) {
  const MMScriptRecord record(GameThread::kTalkListsRecord, kKeyedRowWidth);
  return IdRow(record, tag);
}

// Goes from a talk list to a random entry, then from that entry to a sound (its rows tagged 1) and
// an animation (from the list named by its row tagged 0). Returns 0 when a step finds nothing. The
// two outputs are written together at the end, so after a failure they still hold the caller's
// values.
int PickRandomTalk(std::uint16_t talkList, std::uint16_t& soundId, std::uint16_t& animationId) {
  if (talkList == kNone) return 0;
  const MMScriptRecord list(talkList, kKeyedRowWidth);
  const std::uint16_t entryId = RandomRowId(list, 0);
  if (entryId == kNone) return 0;
  const MMScriptRecord entry(entryId, kKeyedRowWidth);
  if (FindTaggedRow(entry, 0) < 0) return 0;
  const MMScriptRecord animations(IdRow(entry, 0), kKeyedRowWidth);
  const std::uint16_t animation = RandomRowId(animations, 0);
  const std::uint16_t sound = RandomRowId(entry, 1);
  if (animation == kNone || sound == kNone) return 0;
  animationId = animation;
  soundId = sound;
  return 1;
}

// Sets up the semaphore, the two timers and the full-screen click area, which starts hidden. The
// sleep timer lowers the semaphore directly, while the timeout timer and the click area send
// events through HandleEvent.
GameThread::GameThread(ActivityScene* scene, std::uint16_t gameRecord)
    : MMStackThread("game thread"), gameRecord(gameRecord), scene(scene) {
  InitStackSize();
  SetPriority(kPriority);
  semaphore = new MMManualSemaphore("game thread");
  sleepTimer = new Timer("sleep timer", 1000, new GameSignalCommand(this));
  timeoutTimer = new Timer("timeout timer", kTimeoutMs, new EventCommand(this, SceneEvent::kTimeout, -1));
  timeoutTimer->SetPriority(kTimeoutPriority);
  clickArea = MakeClickArea({0, 0, 640, 480}, 25000, new EventCommand(this, SceneEvent::kSkipTalk, -1));
  if (scene != nullptr) scene->Add(clickArea);
  ShowClickArea(false);
  // The rows in the game's record serve here as a switch: the remarks that PlayIdleRemark says
  // come from the shared talk list.
  idleRemarks = CountGameRows(kIdleRemarksRow) > 0 ? 1 : 0;
}

GameThread::~GameThread() {
  // Timers first: a running one is taken off the task list before its command goes.
  for (Timer* timer : {timeoutTimer, sleepTimer}) {
    if (timer->GetState() != MMCooperativeThread::kInactive) timer->Terminate();
  }
  delete semaphore;
  delete timeoutTimer;
  delete sleepTimer;
}

std::uint16_t GameThread::GameRowId(int tag, int n) const {
  const MMScriptRecord record(gameRecord, kKeyedRowWidth);
  return MediaRow(record, tag, n);
}

int GameThread::CountGameRows(int tag) const {
  const MMScriptRecord record(gameRecord, kKeyedRowWidth);
  return static_cast<int>(CountTaggedRows(record, tag));
}

// Chooses the row for the scene's level. A single row serves every level, and a level past the
// last row takes the last one: with 2 rows, level 0 reads row 0, and levels 1 and 2 read row 1.
std::uint16_t GameThread::LevelRowId(int tag) const {
  const int n = CountGameRows(tag);
  if (n <= 0) return kNone;
  const int level = scene != nullptr ? scene->Level() : 0;
  return GameRowId(tag, n == 1 ? 0 : std::min(level, n - 1));
}

Presenter* GameThread::GetPresenter() const {
  return scene != nullptr ? scene->GetPresenter() : nullptr;
}

// While the area is shown, a click on it arrives as kSkipTalk. Body shows it for the intro and
// instructions and Finish for the closing.
void GameThread::ShowClickArea(bool shown) {
  if (clickArea != nullptr && clickArea->GetArtist() != nullptr)
    clickArea->GetArtist()->SetHidden(shown ? 0 : 1);
}

MMCommand* GameThread::MakeSignalCommand() {
  return new GameSignalCommand(this);
}

void GameThread::PostToScene(std::uint8_t code, std::int16_t value) {
  if (scene == nullptr) return;
  EventCommand command(scene, code, value);
  command.Post();
}

// Raises the block count and sleeps until it is lowered again. A failed wait sets terminated_,
// after which this returns 0 at once, so a terminated game cannot go back to sleep while it
// unwinds.
int GameThread::BlockAndWait() {
  if (terminated_) return 0;
  semaphore->Block();
  if (WaitFor(semaphore) == 0) terminated_ = true;
  return terminated_ ? 0 : 1;
}

void GameThread::ConsumeSignal() {
  semaphore->Unblock();
}

void GameThread::RestartTimeout() {
  timeoutTimer->Restart(1);
}

void GameThread::PauseTimeout() {
  timeoutTimer->Pause();
}

// Returns 1 both when the time has run out and when an interrupt woke the game early; callers that
// care test interruptPending afterwards.
int GameThread::Sleep(std::int32_t ms) {
  if (terminated_) return 0;
  sleepTimer->SetPeriodAndRestart(ms, 1);
  const int result = BlockAndWait();
  // A sleep that was cut short leaves its timer running. Without the pause its late signal could
  // end a later wait, such as one for a talk.
  sleepTimer->Pause();
  return result;
}

// A pause that an answer cuts short; with an answer already queued there is no pause at all. The
// flag is set just for this sleep, so that answers given during other waits do not lower the
// semaphore through it.
int GameThread::PauseUnlessAnswered(std::int32_t ms) {
  if (AnswerPending()) return terminated_ ? 0 : 1;
  answerEndsPause_ = true;
  const int result = Sleep(ms);
  answerEndsPause_ = false;
  return result;
}

// Waits until the presenter has finished, or until a skip or an interrupt lowers the semaphore.
// With no presenter or no animation there is nothing to wait for, and it returns 1 so that the
// game goes on.
int GameThread::PlayAndWait(std::uint16_t animationId, int usePosition) {
  if (terminated_) return 0;
  Presenter* presenter = GetPresenter();
  if (presenter == nullptr || animationId == kNone) return 1;
  presenter->PlayAnimation(animationId, new GameSignalCommand(this), usePosition);
  return BlockAndWait();
}

int GameThread::TalkAndWait(std::uint16_t animationId, std::uint16_t soundId, int usePosition) {
  if (terminated_) return 0;
  Presenter* presenter = GetPresenter();
  if (presenter == nullptr) return 1;
  presenter->Talk(soundId, animationId, new GameSignalCommand(this), usePosition);
  return BlockAndWait();
}

int GameThread::ShowMedalEarned() {
  if (terminated_) return 0;
  if (scene == nullptr) return 1;
  auto* overlay =
      new MedalEarnedOverlay(scene, kMedalRecord, scene->ProgressIndex(),
                             static_cast<std::uint8_t>(scene->Level()), new GameSignalCommand(this));
  // Attaching the screen drops the queued input, which belongs to the program's main thread.
  plat::Cothread::call_on_main([this, overlay] { scene->Add(overlay); });
  return BlockAndWait();
}

// Skipping the intro also clears playInstructions, so one click passes over both. The first-visit
// mark is cleared after the instructions because PlayInstructions reads it to choose the long
// ones.
void GameThread::Body() {
  ShowClickArea(true);
  if (PlayIntro() == 0) return;
  if (playInstructions != 0 && PlayInstructions() == 0) return;
  ShowClickArea(false);
  if (scene != nullptr) scene->ClearFirstVisit();
  if (SetUpProblem(1) == 0) return;
  // With an interrupt waiting, the opening question is left out and the loop takes the event
  // first.
  if (interruptPending == 0) {
    if (Sleep(500) == 0) return;
    if (interruptPending == 0 && AskQuestion(1) == 0) return;
  }
  GameLoop();
}

// Runs on the sender's side while the game waits. A skip click acts at once and is not queued;
// other events go into pending_ under the ranks of EventRank, and the semaphore is lowered if the
// game has to wake for them.
void GameThread::HandleEvent(std::uint8_t code, std::int16_t value) {
  if (code == SceneEvent::kSkipTalk) {
    Presenter* presenter = GetPresenter();
    // During the goodbye a click freezes the figure and cancels the last animation that Finish
    // would play. Before that, it stops the talk and cancels the instructions.
    if (finishing != 0) {
      if (presenter != nullptr) presenter->FreezeAnimation();
      playClosingAnimation = 0;
    } else {
      playInstructions = 0;
      if (presenter != nullptr) presenter->Stop();
    }
    semaphore->Unblock();
    return;
  }
  // An answer, a level change, home or quit waits behind the events the game has not taken yet: an answer
  // given while the game sleeps (a hover's pause, a talk it waits for) is judged and counted after the one
  // before it, and before the problem ends. A lesser event gives way to any other, and is dropped behind one.
  if (!pending_.empty()) {
    // This keeps a rank 0 event alone in the queue. With a hint waiting, an answer replaces it;
    // with an answer waiting, a hint is dropped, while a second answer or home lines up behind it.
    if (EventRank(pending_.back().code) == 0) {
      pending_.pop_back();
    } else if (EventRank(code) == 0) {
      return;
    }
  }
  arrivingValue = value;
  // Decided once on arrival and kept with the event, so the answer does not change if the
  // problem's state does while the event waits.
  const bool interrupt = IsInterruptEvent(code) != 0;
  pending_.push_back({code, value, interrupt});
  CountPendingInterrupts();
  if (interrupt) semaphore->Unblock();
  // GameLoop sets waiting when it is idle, and then every queued event must wake it, not just an
  // interrupt.
  if (waiting != 0) semaphore->Unblock();
  // An answer ends the game's own pause, once: it is judged now, not when the pause would have run out.
  if (answerEndsPause_ && code == SceneEvent::kAnswer) {
    answerEndsPause_ = false;
    semaphore->Unblock();
  }
}

std::vector<std::uint8_t> GameThread::PendingCodes() const {
  std::vector<std::uint8_t> codes;
  for (const PendingEvent& event : pending_) codes.push_back(event.code);
  return codes;
}

bool GameThread::AnswerPending() const {
  return std::ranges::any_of(pending_,
                             [](const PendingEvent& event) { return event.code == SceneEvent::kAnswer; });
}

// Takes back the oldest queued answer with this value, before the game has judged it. Returns
// false when none is waiting, for example because TakeEvent already has it.
bool GameThread::WithdrawWaitingAnswer(std::int16_t value) {
  const auto waiting = std::ranges::find_if(pending_, [value](const PendingEvent& event) {
    return event.code == SceneEvent::kAnswer && event.value == value;
  });
  if (waiting == pending_.end()) return false;
  pending_.erase(waiting);
  CountPendingInterrupts();
  return true;
}

// Testing for a single event is enough, since HandleEvent does not let a hint share the queue.
bool GameThread::HintPending() const {
  return pending_.size() == 1 && pending_.front().code == SceneEvent::kHint;
}

void GameThread::DropPendingHint() {
  if (HintPending()) pending_.clear();
  CountPendingInterrupts();
}

void GameThread::CountPendingInterrupts() {
  interruptPending =
      std::ranges::any_of(pending_, [](const PendingEvent& event) { return event.interrupt; }) ? 1 : 0;
}

// Runs after each dispatched event. Timeouts and the like that came in meanwhile are stale, and
// answers left over from a finished problem would otherwise be judged against the next one. Events
// marked as interrupts stay.
void GameThread::DropSpentEvents() {
  std::erase_if(pending_, [this](const PendingEvent& event) {
    if (event.interrupt) return false;
    return EventRank(event.code) == 0 || (event.code == SceneEvent::kAnswer && problemDone != 0);
  });
  CountPendingInterrupts();
}

void GameThread::TakeEvent() {
  if (pending_.empty()) {
    // An empty queue is possible here, since a wake-up can come without an event; kNoEvent then
    // falls through DispatchEvent without effect.
    lastCode = kNoEvent;
  } else {
    lastCode = pending_.front().code;
    lastValue = pending_.front().value;
    pending_.pop_front();
  }
  CountPendingInterrupts();
}

// Tells which events may cut a talk or a sleep short. Answers are not among them, so they wait in
// the queue until the current step is over.
int GameThread::IsInterruptEvent(std::uint8_t code) {
  return code == SceneEvent::kQuit || code == SceneEvent::kSetLevel || code == SceneEvent::kGoHome ||
                 code == SceneEvent::kHint
             ? 1
             : 0;
}

// Another set of interrupts: an answer counts as one when the problem is solved, so that it cuts a
// running talk short, and a hint counts as one only while the problem is still unsolved.
int GameThread::SolvingAnswerInterrupts(std::uint8_t code) {
  switch (code) {
    case SceneEvent::kQuit:
    case SceneEvent::kSetLevel:
    case SceneEvent::kGoHome:
      return 1;
    case SceneEvent::kAnswer:
      return IsProblemSolved() != 0 ? 1 : 0;
    case SceneEvent::kHint:
      return IsProblemSolved() == 0 ? 1 : 0;
    default:
      return 0;
  }
}

int GameThread::PlayIntro() {
  const std::uint16_t intro = GameRowId(kIntroRow);
  return intro != kNone ? PlayAndWait(intro, 0) : 1;
}

// A first visit gets the long instructions, or none when the record has no such row. Later visits
// get the game's own short ones, else a random short talk from the shared list.
int GameThread::PlayInstructions() {
  if (scene != nullptr && scene->IsFirstVisit()) {
    const std::uint16_t instructions = GameRowId(kLongInstructionsRow);
    return instructions != kNone ? PlayAndWait(instructions, 0) : 1;
  }
  const std::uint16_t shortInstructions = GameRowId(kShortInstructionsRow);
  if (shortInstructions != kNone) return PlayAndWait(shortInstructions, 0);
  std::uint16_t sound = kNone;
  std::uint16_t animation = kNone;
  if (PickRandomTalk(SharedTalkList(kShortInstructionsTalk), sound, animation) == 0) return 1;
  return TalkAndWait(animation, sound, 0);
}

// Starts the question without waiting for it to end. A game with a single question row says it
// only when repeat is set; with several rows the question depends on the level, so it is also
// asked when repeat is 0.
int GameThread::AskQuestion(int repeat) {
  const int n = CountGameRows(kQuestionRow);
  if (n == 0 || (n == 1 && repeat == 0)) return 1;
  Presenter* presenter = GetPresenter();
  if (presenter == nullptr) return 1;
  feedbackTalking = 1;
  // Keeps GameLoop from starting the timeout while the question is still playing; the
  // kRestartTimeout event at its end starts it instead.
  restartTimeoutOnWait = 0;
  presenter->PlayAnimation(LevelRowId(kQuestionRow), new EventCommand(this, SceneEvent::kRestartTimeout, -1),
                           0);
  return 1;
}

// Plays the hint for the level in the same way as AskQuestion, and repeats the question when the
// game has no hint rows.
int GameThread::PlayHint() {
  restartTimeoutOnWait = 0;
  if (CountGameRows(kHintRow) == 0) return AskQuestion(1);
  Presenter* presenter = GetPresenter();
  if (presenter == nullptr) return 1;
  feedbackTalking = 1;
  presenter->PlayAnimation(LevelRowId(kHintRow), new EventCommand(this, SceneEvent::kRestartTimeout, -1), 0);
  return 1;
}

// The inner loop handles events until the problem is done, and the outer part then closes the
// round and prepares the next problem. Returns 0 when terminated and 1 after the goodbye.
int GameThread::GameLoop() {
  for (;;) {
    problemDone = 0;
    while (problemDone == 0) {
      if (interruptPending == 0) {
        if (restartTimeoutOnWait != 0) {
          RestartTimeout();
        } else {
          // The timeout is held back for one wait only, then the normal restart applies again.
          restartTimeoutOnWait = 1;
        }
        // An event that came while the game was busy elsewhere (an answer clicked during a question that
        // ends by a signal) is taken at once: nothing else may come to wake the game for it.
        if (pending_.empty()) {
          semaphore->Block();
          waiting = 1;
          if (terminated_ || WaitFor(semaphore) == 0) {
            terminated_ = true;
            return 0;
          }
        }
      }
      if (terminated_) return 0;
      waiting = 0;
      TakeEvent();
      if (DispatchEvent() == 0) return 0;
      DropSpentEvents();
      if (finishing != 0) {
        Finish();
        return 1;
      }
    }
    if (EndRound() == 0) return 0;
    // An interrupt that came during the round's end skips the announcement and the new problem, so
    // the outer loop goes straight back to take it.
    if (levelChanged != 0 && interruptPending == 0 && AnnounceLevel() == 0) return 0;
    DropPendingHint();
    if (interruptPending == 0) {
      if (SetUpProblem(0) == 0) return 0;
      if (idleRemarks != 0 && PlayIdleRemark() == 0) return 0;
      if (levelChanged != 0 && AskQuestion(0) == 0) return 0;
    }
    levelChanged = 0;
  }
}

int GameThread::DispatchEvent() {
  // The child's idle time must not run out while the game itself is busy with an event; GameLoop
  // starts the timer again before its next wait.
  PauseTimeout();
  switch (lastCode) {
    case SceneEvent::kSetLevel:
      levelChanged = 1;
      // Ending the problem here makes GameLoop close the round and build a new problem at the new
      // level.
      problemDone = 1;
      break;
    case SceneEvent::kGoHome:
      finishing = 1;
      break;
    case SceneEvent::kAnswer: {
      BeforeJudge();
      Presenter* presenter = GetPresenter();
      // An answer cuts off a question, hint or wrong-answer remark that is still being spoken, so
      // that it does not run over the new feedback.
      if (feedbackTalking != 0 && presenter != nullptr) presenter->Stop();
      feedbackTalking = 0;
      return JudgeAnswer(lastValue);
    }
    case SceneEvent::kHint:
      return PlayHint();
    case SceneEvent::kTimeout:
      return OnTimeout();
    case SceneEvent::kRestartTimeout:
      RestartTimeout();
      break;
    default:
      break;
  }
  return 1;
}

void GameThread::CountAnswer(bool right) {
  if (CurrentProgress == nullptr || scene == nullptr) return;
  if (right) {
    CurrentProgress->AddRight(scene->ProgressIndex(), scene->Level());
  } else {
    CurrentProgress->AddWrong(scene->ProgressIndex(), scene->Level());
  }
}

MedalMeter* GameThread::CountSolvedProblem() {
  MedalMeter* meter = scene != nullptr ? scene->GetMedalMeter() : nullptr;
  const int group = scene != nullptr ? scene->ProgressIndex() : ActivityScene::kNoProgress;
  const int level = scene != nullptr ? scene->Level() : 0;
  // The medal is recorded as the meter fills, before any praise, so that nothing cutting the praise short
  // loses it.
  if (meter != nullptr) {
    meter->Advance();
    // Tests for equality so that the medal is recorded once, as the count reaches the target, and
    // not again for problems solved beyond it.
    if (meter->Count() == meter->Target()) {
      medalSetComplete = 1;
      if (CurrentProgress != nullptr) CurrentProgress->AddMedal(group, level);
    }
  }
  if (CurrentProgress != nullptr) CurrentProgress->AddPlayed(group, level);
  return meter;
}

// Does the counting of a solving answer without remarks or praise. It leaves problemDone alone, so
// ending the problem is up to the caller.
void GameThread::CountSolvingAnswer() {
  CountAnswer(true);
  CountSolvedProblem();
  solved = 0;
}

// Counts the answer first and then gives feedback: a remark for a wrong one, encouragement for a
// right one that leaves the problem unsolved, praise and medals for the one that solves it. If an
// interrupt cuts the praise short, it returns 1 with problemDone still 0, and GameLoop takes the
// interrupt next; the counts are already made.
int GameThread::JudgeAnswer(std::int16_t right) {
  const bool onAnswered = CountGameRows(kOnAnsweredRow) > 0;
  if (right == 0) {
    CountAnswer(false);
    feedbackTalking = 1;
    return PlayWrongRemark();
  }
  if (IsProblemSolved() == 0) {
    CountAnswer(true);
    return onAnswered ? OnAnswered(1) : PlayEncouragement();
  }
  CountAnswer(true);
  MedalMeter* meter = CountSolvedProblem();
  solved = 0;
  if (onAnswered && OnAnswered(1) == 0) return 0;
  // An interrupt ends the judgement here; a hint request is dropped and the praise goes on.
  const auto interrupted = [this] {
    if (interruptPending == 0) return false;
    if (!HintPending()) return true;
    DropPendingHint();
    return false;
  };
  if (interrupted()) return 1;
  BeforePraise();
  if (PlayPraise() == 0) return 0;
  if (interrupted()) return 1;
  if (meter != nullptr) {
    const int count = meter->Count();
    const int target = meter->Target();
    // With a target of 5, a count of 5 plays the medal, counts of 10 and 15 play the milestone,
    // and 7 plays neither.
    if (count == target) {
      if (PlayMedalEarned() == 0) return 0;
      if (interruptPending != 0) return 1;
      if (Sleep(1000) == 0) return 0;
      if (interruptPending != 0) return 1;
    } else if (target > 0 && count > target && count % target == 0) {
      if (PlayMilestone() == 0) return 0;
      if (interruptPending != 0) return 1;
    }
  }
  problemDone = 1;
  return 1;
}

int GameThread::PlayPraise() {
  const std::int32_t start = MMApplicationTime();
  std::uint16_t sound = kNone;
  std::uint16_t animation = kNone;
  if (PickRandomTalk(SharedTalkList(kPraiseTalk), sound, animation) != 0 &&
      TalkAndWait(animation, sound, 0) == 0)
    return 0;
  if (interruptPending == 0) {
    // Fills up the time to kPraiseMs, so short praise does not rush the next problem: if kPraiseMs
    // were 3000, a talk of 1200 ms would be followed by a sleep of 1800. Longer talks add no
    // sleep.
    const std::int32_t left = kPraiseMs - (MMApplicationTime() - start);
    if (left > 0 && Sleep(left) == 0) return 0;
  }
  return 1;
}

// Speaks only on a draw of 0 and does not wait for the talk, so the child can answer again at
// once.
int GameThread::PlayWrongRemark() {
  std::uint16_t sound = kNone;
  std::uint16_t animation = kNone;
  Presenter* presenter = GetPresenter();
  if (RandomInRange(0, 2) == 0 && presenter != nullptr &&
      PickRandomTalk(SharedTalkList(kWrongRemarkTalk), sound, animation) != 0)
    presenter->Talk(sound, animation, nullptr, 0);
  return 1;
}

int GameThread::PlayEncouragement() {
  Presenter* presenter = GetPresenter();
  // A presenter who is already talking is not interrupted for an encouragement.
  if (RandomInRange(0, 3) != 0 || presenter == nullptr || presenter->IsBusy() != 0) return 1;
  const int rows = CountGameRows(kEncouragementRow);
  if (rows == 0) {
    std::uint16_t sound = kNone;
    std::uint16_t animation = kNone;
    if (PickRandomTalk(SharedTalkList(kEncouragementTalk), sound, animation) != 0)
      presenter->Talk(sound, animation, nullptr, 0);
  } else {
    presenter->PlayAnimation(GameRowId(kEncouragementRow, static_cast<int>(PickRandomRow(rows))), nullptr, 0);
  }
  return 1;
}

int GameThread::PlayIdleRemark() {
  Presenter* presenter = GetPresenter();
  std::uint16_t sound = kNone;
  std::uint16_t animation = kNone;
  if (RandomInRange(0, 2) == 0 && presenter != nullptr &&
      PickRandomTalk(SharedTalkList(kIdleRemarkTalk), sound, animation) != 0)
    presenter->Talk(sound, animation, nullptr, 0);
  return 1;
}

int GameThread::PlayMedalEarned() {
  std::uint16_t sound = kNone;
  std::uint16_t animation = kNone;
  if (PickRandomTalk(SharedTalkList(kMedalEarnedTalk), sound, animation) != 0 &&
      TalkAndWait(animation, sound, 0) == 0)
    return 0;
  // The talk may have been ended by an interrupt; the medal screen would then stand in the way of
  // home or a level change.
  if (interruptPending == 0 && ShowMedalScreens != 0) return ShowMedalEarned();
  return 1;
}

// Played at levels 0 and 1 only. Each wait is followed by an interrupt test, so home or a level
// change does not have to sit through the rest.
int GameThread::PlayMilestone() {
  if (scene != nullptr && scene->Level() >= 2) return 1;
  std::uint16_t sound = kNone;
  std::uint16_t animation = kNone;
  if (PickRandomTalk(SharedTalkList(kMilestoneTalk), sound, animation) == 0) return 1;
  if (Sleep(500) == 0) return 0;
  if (interruptPending != 0) return 1;
  if (TalkAndWait(animation, sound, 0) == 0) return 0;
  if (interruptPending != 0) return 1;
  return Sleep(1000);
}

int GameThread::AnnounceLevel() {
  const int level = scene != nullptr ? scene->Level() : 0;
  std::uint16_t sound = kNone;
  std::uint16_t animation = kNone;
  // The shared lists hold one announcement list per level under consecutive tags, so level 2 reads
  // kLevelTalk + 2.
  if (PickRandomTalk(SharedTalkList(kLevelTalk + level), sound, animation) != 0 &&
      TalkAndWait(animation, sound, 0) == 0)
    return 0;
  problemDone = 1;
  return 1;
}

// Says goodbye, saves and leaves for the hub. If terminated during a talk it returns before
// saving; ActivityScene::Exit saves changed progress after it has stopped the game.
void GameThread::Finish() {
  // Set before the click area is shown, since a skip click during the closing talk clears it and
  // so drops the last animation.
  playClosingAnimation = 1;
  const bool complete = medalSetComplete != 0;
  const std::uint16_t row = GameRowId(complete ? kClosingAfterMedalRow : kClosingRow);
  ShowClickArea(true);
  if (row != kNone) {
    if (PlayAndWait(row, 0) == 0) return;
  } else {
    std::uint16_t sound = kNone;
    std::uint16_t animation = kNone;
    if (PickRandomTalk(SharedTalkList(complete ? kClosingAfterMedalTalk : kClosingTalk), sound, animation) !=
            0 &&
        TalkAndWait(animation, sound, 0) == 0)
      return;
  }
  AfterClosingTalk();
  const std::uint16_t last = GameRowId(kLastAnimationRow);
  if (playClosingAnimation != 0 && last != kNone) {
    if (Presenter* presenter = GetPresenter()) presenter->RemoveFigure();
    if (PlayAndWait(last, 0) == 0) return;
  }
  PostToScene(SceneEvent::kCoverScreen, -1);
  if (SaveCurrentProgress() != 0) {
    if (scene != nullptr) scene->GoToHub();
  } else {
    // The save failed, so the scene is asked to show the quit message; with value 0 it goes to the
    // hub only if that message was shown before. If the child chooses to go on, the scene starts a
    // new game, because this one has ended.
    PostToScene(SceneEvent::kQuitRule, 0);
  }
}
