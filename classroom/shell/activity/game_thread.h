// The game of an activity: a stack thread that plays the intro and instructions, sets up a problem, asks the
// question, waits for the child's answer (event 25, value non-zero for right), judges and counts it, praises,
// hints after a silence, shows the medal screen and finally closes the activity. Its straight-line code waits
// on a manual semaphore that events, the presenter, timers and clicks unblock. Every wait answers 0 once the
// thread is being terminated, and every operation that gets 0 returns 0 at once, so a terminated game
// unwinds without playing anything more.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "classroom/shell/events/event_command.h"
#include "framework/tasks/mm_stack_thread.h"

class ActivityScene;
class MedalMeter;
class MMInteractiveApplicator;
class MMManualSemaphore;
class Presenter;
class Timer;

class GameThread : public MMStackThread, public EventTarget {
 public:
  static constexpr std::int16_t kPriority = 25000;
  static constexpr std::int16_t kTimeoutPriority = 20000;
  static constexpr std::int16_t kSignalPriority = 50;
  static constexpr std::int32_t kTimeoutMs = 30000;
  static constexpr std::int32_t kPraiseMs = 4000;
  static constexpr std::uint16_t kTalkListsRecord = 1084;
  static constexpr std::uint16_t kMedalRecord = 1021;
  static constexpr std::uint8_t kNoEvent = 255;
  // The shared talk lists of record 1084, by tag.
  enum TalkList : int {
    kLevelTalk = 0,  // 0, 1, 2 by level
    kPraiseTalk = 3,
    kEncouragementTalk = 4,
    kWrongRemarkTalk = 5,
    kMedalEarnedTalk = 6,
    kClosingAfterMedalTalk = 7,
    kMilestoneTalk = 8,
    kClosingTalk = 9,
    kShortInstructionsTalk = 10,
    kIdleRemarkTalk = 11,
  };
  // Rows of the game record, by tag.
  enum GameRow : int {
    kLongInstructionsRow = 0,
    kOnAnsweredRow = 1,
    kIdleRemarksRow = 2,
    kShortInstructionsRow = 3,
    kClosingAfterMedalRow = 4,
    kClosingRow = 5,
    kIntroRow = 6,
    kLastAnimationRow = 7,
    kQuestionRow = 8,
    kHintRow = 9,
    kEncouragementRow = 15,
  };

  GameThread(ActivityScene* scene, std::uint16_t gameRecord);
  ~GameThread() override;

  void Body() override;
  // Runs in the frame loop: keeps the event for the game, behind those it has not taken yet, and unblocks it.
  void HandleEvent(std::uint8_t code, std::int16_t value) override;

  virtual int PlayIntro();
  virtual int PlayInstructions();
  virtual int AskQuestion(int repeat);
  virtual int GameLoop();
  virtual int SetUpProblem(int first) = 0;
  virtual int EndRound() { return 1; }
  virtual int DispatchEvent();
  virtual int JudgeAnswer(std::int16_t right);
  virtual int BeforeJudge() { return 1; }
  virtual int PlayPraise();
  virtual int OnAnswered(int) { return 1; }
  virtual int PlayEncouragement();
  virtual int PlayWrongRemark();
  virtual int PlayMedalEarned();
  virtual int PlayMilestone();
  virtual int IsInterruptEvent(std::uint8_t code);
  // The interrupts of a game whose problem ends with its solving answer: quit, level and home always, the
  // answer once the problem is solved, a hint only while it is not.
  int SolvingAnswerInterrupts(std::uint8_t code);
  virtual int AnnounceLevel();
  virtual void Finish();
  // Finish's closing talk has ended (or been cut short); the goodbye animation and the way home follow.
  virtual void AfterClosingTalk() {}
  virtual int PlayHint();
  virtual int IsProblemSolved() { return solved; }
  virtual void BeforePraise() {}
  virtual int OnTimeout() { return PlayHint(); }
  virtual int PlayIdleRemark();
  virtual void InitStackSize() { stackWords = 2048; }

  int PlayAndWait(std::uint16_t animationId, int usePosition);
  int TalkAndWait(std::uint16_t animationId, std::uint16_t soundId, int usePosition);
  int ShowMedalEarned();
  // Waits `ms` on the application clock; any unblocking event ends the wait early. 0 when terminated.
  int Sleep(std::int32_t ms);
  // Sleep, which an answer also ends: a pause the game takes of its own accord (resting on what the pointer
  // is over) never holds back an answer that comes meanwhile. The answer is the next event the game takes.
  int PauseUnlessAnswered(std::int32_t ms);
  void RestartTimeout();
  void PauseTimeout();
  // Lowers the semaphore's block count when it is above 0.
  void ConsumeSignal();
  // A command (priority 50) that signals this game's semaphore; it does nothing once the game is deleted.
  MMCommand* MakeSignalCommand();

  // The derived game sets it before sending a right answer that completes the problem.
  void SetSolved(int flag) { solved = flag != 0 ? 1 : 0; }
  // Counts a right answer that completes the problem as its judgement would (right, played, the meter and
  // its medal), without a word: for an answer the scene took and meant to send later, when the child leaves
  // (home, a level, the window closed) before then.
  void CountSolvingAnswer();
  // Takes back an answer of this value that was sent and waits to be judged: true when there was one. The
  // sender counts it itself when the child leaves before the game has taken it.
  bool WithdrawWaitingAnswer(std::int16_t value);
  ActivityScene* Scene() const { return scene; }
  MMManualSemaphore* Semaphore() const { return semaphore; }
  Timer* TimeoutTimer() const { return timeoutTimer; }
  MMInteractiveApplicator* ClickArea() const { return clickArea; }
  // The code of the event that came last, whether the game has taken it or not.
  std::uint8_t LastCode() const { return pending_.empty() ? lastCode : pending_.back().code; }
  // The codes of the events the game has not taken yet, oldest first.
  std::vector<std::uint8_t> PendingCodes() const;
  bool IsWaiting() const { return waiting != 0; }
  bool IsFinishing() const { return finishing != 0; }
  bool MedalSetComplete() const { return medalSetComplete != 0; }

 protected:
  // The n-th row with `tag` of the game record: its resource id, 0xFFFF when absent.
  std::uint16_t GameRowId(int tag, int n = 0) const;
  int CountGameRows(int tag) const;
  // The row of one per level, or the only one.
  std::uint16_t LevelRowId(int tag) const;
  Presenter* GetPresenter() const;
  // Blocks and waits on the semaphore; 0 once the thread is being terminated.
  int BlockAndWait();
  bool InterruptPending() const { return interruptPending != 0; }
  // An answer has come that the game has not taken yet.
  bool AnswerPending() const;
  // Takes the oldest event that has come into lastCode and lastValue (kNoEvent when none has).
  void TakeEvent();
  void PostToScene(std::uint8_t code, std::int16_t value);
  void ShowClickArea(bool shown);
  void CountAnswer(bool right);
  // A solved problem: the medal meter moves on (a full one records its medal at once) and the problem counts
  // as played. Answers the meter, nullptr when the scene has none.
  MedalMeter* CountSolvedProblem();

  MMManualSemaphore* semaphore;
  Timer* sleepTimer;
  Timer* timeoutTimer;
  std::uint16_t gameRecord;
  ActivityScene* scene;
  // The event the game took last, and is handling.
  std::uint8_t lastCode = kNoEvent;
  std::int16_t lastValue = 0;
  // The value of the event that is coming in, while IsInterruptEvent is asked about it.
  std::int16_t arrivingValue = 0;
  MMInteractiveApplicator* clickArea = nullptr;
  std::int32_t solved = 0;
  std::int32_t medalSetComplete = 0;
  std::int32_t waiting = 0;
  std::int32_t finishing = 0;
  std::int32_t problemDone = 0;
  std::int32_t interruptPending = 0;
  std::int32_t playInstructions = 1;
  std::int32_t playClosingAnimation = 1;
  std::int32_t levelChanged = 0;
  std::int32_t idleRemarks = 0;
  std::int32_t feedbackTalking = 0;
  std::int32_t restartTimeoutOnWait = 1;

 private:
  struct PendingEvent {
    std::uint8_t code;
    std::int16_t value;
    bool interrupt;  // what IsInterruptEvent said of it when it came
  };
  // Whether a pending event is a hint request (which then stands alone), and dropping it.
  bool HintPending() const;
  void DropPendingHint();
  // interruptPending for the events still to be taken.
  void CountPendingInterrupts();
  // After a dispatch, drops what came meanwhile and is over: a lesser event, and an answer to a problem that
  // has just ended. Interrupts, and answers to the problem still open, wait their turn.
  void DropSpentEvents();
  // The events that have come and that the game has not taken yet, oldest first. Every answer, level change,
  // home and quit is kept, in the order they came; a lesser event (a hover, a finished talk, a hint request,
  // a silence) stands alone: the next event of any kind takes its place, and it gives way to any of them.
  std::deque<PendingEvent> pending_;
  // A wait has answered 0: the thread is being terminated and no wait may block again.
  bool terminated_ = false;
  // The game is in PauseUnlessAnswered: an answer unblocks it.
  bool answerEndsPause_ = false;
};

// A random talk of a talk list record: a random entry (tag-0 rows), a random animation of the animation list
// its tag-0 row names, a random sound of its tag-1 rows. 0 when the list offers nothing to play.
int PickRandomTalk(std::uint16_t talkList, std::uint16_t& soundId, std::uint16_t& animationId);
// The talk list record of record 1084 for a list tag; 0xFFFF when absent.
std::uint16_t SharedTalkList(int tag);
