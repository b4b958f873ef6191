/*
 * Runs the box quiz's turns on top of GameThread: it asks the question, names a box the pointer
 * rests on, and reveals the right object as praise. Talks end in commands that come back as
 * events, so a question passes through DispatchEvent to AskTheQuestion, AfterQuestionTalk and
 * QuestionDone. The flag quiet_ bars the naming of boxes from the new problem until the question
 * is done, and again during the reveal. Steps that must finish first block until a signal command
 * releases them; a wait that returns 0 makes the caller give up at once, while interruptPending
 * skips what is left.
 */
#include "classroom/numbers/box_quiz/box_quiz_game.h"

#include "classroom/numbers/box_quiz/box_quiz_rules.h"
#include "classroom/numbers/box_quiz/box_quiz_scene.h"
#include "classroom/shell/activity/medal_meter.h"
#include "classroom/shell/activity/save_progress.h"
#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/progress/player_progress.h"
#include "classroom/shell/records/keyed_rows.h"
#include "framework/animation/mm_animation.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/mm_applicator.h"
#include "framework/tasks/mm_application_clock.h"
#include "framework/util/mm_random.h"

using namespace box_quiz;

namespace {
constexpr std::uint16_t kNone = 0xFFFF;
constexpr int kGameTalkAnimation = 12;
}  // namespace

BoxQuizGame::BoxQuizGame(BoxQuizScene* scene, std::uint16_t gameRecord)
    : GameThread(scene, gameRecord), quiz_(scene) {}

// The reveal animation is taken out of the scene here, so the scene must still exist if one is
// left.
BoxQuizGame::~BoxQuizGame() {
  DropRevealAnimation();
}

std::uint16_t BoxQuizGame::SceneResource(int key, int n) const {
  return KeyedRows(kSceneRecord).Resource(key, n);
}

bool BoxQuizGame::RevealRunning() const {
  return reveal_ != nullptr && reveal_->IsRunning() != 0;
}

// The scene lets go of the animation before it is deleted, and the cleared pointer makes a second
// call harmless.
void BoxQuizGame::DropRevealAnimation() {
  if (reveal_ == nullptr) return;
  reveal_->Stop();
  quiz_->Remove(reveal_);
  delete reveal_;
  reveal_ = nullptr;
}

void BoxQuizGame::StartRevealAnimation(std::uint16_t animation, bool releaseAtDataPoint) {
  DropRevealAnimation();
  reveal_ = new MMAnimation(animation, MMAnimation::kUseWhileAttached);
  // An animation without a data slot would never release the game: its end does instead.
  if (releaseAtDataPoint && reveal_->GetDataSlotCount() > 0) {
    reveal_->SetDataCommand(0, MakeSignalCommand());
  } else {
    reveal_->SetEndCommand(MakeSignalCommand());
  }
  // The releasing command is set before the animation is added and started, so its signal cannot
  // be missed.
  quiz_->Add(reveal_);
  reveal_->Goto(1);
}

int BoxQuizGame::SetUpProblem(int) {
  quiz_->HandleEvent(kNewQuestion, -1);
  quiet_ = true;
  return 1;
}

// The animation is stopped but kept; the next StartRevealAnimation or the destructor deletes it.
int BoxQuizGame::EndRound() {
  if (RevealRunning()) reveal_->Stop();
  if (MMArtistApplicator* answer = quiz_->AnswerPicture()) answer->GetArtist()->SetHidden(1);
  return 1;
}

int BoxQuizGame::DispatchEvent() {
  Presenter* presenter = GetPresenter();
  switch (lastCode) {
    case kPointerOnBox:
      return SayHoveredBox();
    case SceneEvent::kAnswer:
      // A value of 0 leaves the boxes open for another try. Any other value closes them and
      // silences the naming before the base class handles the answer.
      quiz_->SetBoxesActive(lastValue == 0);
      if (lastValue != 0) quiet_ = true;
      return GameThread::DispatchEvent();
    case kQuestionAreaClicked:
      // AskTheQuestion uses the presenter unchecked and relies on this test. A value of -1 carries
      // no sound to play.
      if (RevealRunning() || lastValue == -1 || presenter == nullptr) return 1;
      AskTheQuestion(static_cast<std::uint16_t>(lastValue));
      return 1;
    case kQuestionTalkDone:
      AfterQuestionTalk();
      return 1;
    case kQuestionDone:
      QuestionDone();
      return 1;
    case SceneEvent::kGoHome:
      // The animation is put to sleep before the base class acts on the event.
      if (RevealRunning()) reveal_->Sleep();
      return GameThread::DispatchEvent();
    default:
      return GameThread::DispatchEvent();
  }
}

void BoxQuizGame::AskTheQuestion(std::uint16_t sound) {
  quiet_ = true;
  GetPresenter()->Talk(sound, SceneResource(kQuestionAnimation),
                       new EventCommand(this, kQuestionTalkDone, -1), 0);
  // The boxes open as soon as the talk has started, so an answer need not wait for its end; quiet_
  // still holds back the naming.
  quiz_->SetBoxesActive(true);
}

void BoxQuizGame::AfterQuestionTalk() {
  Presenter* presenter = GetPresenter();
  // kNone means there is no follow-up. With one, its end raises kQuestionDone, so both ways finish
  // in QuestionDone.
  const std::uint16_t followUp = quiz_->FollowUpSound();
  if (followUp != kNone && presenter != nullptr) {
    presenter->PlaySound(followUp, new EventCommand(this, kQuestionDone, -1));
    return;
  }
  QuestionDone();
}

void BoxQuizGame::QuestionDone() {
  quiet_ = false;
  Presenter* presenter = GetPresenter();
  if (firstQuestionHint_ && presenter != nullptr) {
    presenter->Talk(SceneResource(kFirstHintSound), SceneResource(kFirstHintAnimation), nullptr, 0);
  }
  // Cleared even when no presenter was there to give the hint, so it has one chance per game
  // object.
  firstQuestionHint_ = false;
}

int BoxQuizGame::SayHoveredBox() {
  if (quiet_ || solved != 0) return 1;
  // The pointer has to rest for kHoverRestMs before a name is said. What matters can change during
  // that wait, so the state is read again below.
  if (PauseUnlessAnswered(kHoverRestMs) == 0) return 0;
  if (interruptPending != 0) return 1;
  // A click while the pointer rested ends the rest and is judged next, instead of naming the box.
  if (AnswerPending()) return 1;
  Presenter* presenter = GetPresenter();
  if (presenter == nullptr) return 1;
  const HoverStep step =
      DecideHover(quiet_, solved != 0, talking_, presenter->IsBusy() != 0, quiz_->HoveredValue());
  // Stopping is separate from saying, so an old name can be cut off even when no new one follows.
  if (step.stopTalk) {
    talking_ = false;
    presenter->Stop();
  }
  if (!step.say) return 1;
  talking_ = true;
  const auto object = static_cast<std::uint16_t>(quiz_->HoveredValue());
  // The end of this talk is reported to the scene and not to this game; talking_ stays set until
  // ClearTalking or a stop resets it.
  presenter->Talk(KeyedRows(object).Resource(kObjectName), SceneResource(kTalkAnimation),
                  new EventCommand(quiz_, kHoverTalkDone, -1), 0);
  return 1;
}

int BoxQuizGame::PlayPraise() {
  return Reveal();
}

int BoxQuizGame::Reveal() {
  quiet_ = true;
  Presenter* presenter = GetPresenter();
  // This animation releases the game at its data slot if it has one, so the answer picture can
  // appear while the animation is still playing.
  StartRevealAnimation(SceneResource(kRevealAnimation), true);
  if (presenter != nullptr) presenter->PlayAnimation(SceneResource(kRevealPresenterAnimation), nullptr, 0);
  if (BlockAndWait() == 0) return 0;
  MMArtistApplicator* answer = quiz_->AnswerPicture();
  if (answer != nullptr && interruptPending == 0) {
    answer->GetArtist()->SetHidden(0);
    for (QuizBox* box : quiz_->Boxes()) box->HidePictures();
    if (presenter != nullptr) {
      presenter->PlaySound(KeyedRows(quiz_->RightObject()).Resource(kObjectName), MakeSignalCommand());
      // The wait sits inside the presenter test because without a presenter no sound would send
      // the signal.
      if (BlockAndWait() == 0) return 0;
    }
    if (Sleep(1000) == 0) return 0;
  }
  if (interruptPending == 0) {
    // The closing animation replaces the first and releases the game at its end; the answer is
    // hidden as soon as it starts.
    StartRevealAnimation(SceneResource(kRevealClosingAnimation), false);
    if (answer != nullptr) answer->GetArtist()->SetHidden(1);
    if (BlockAndWait() == 0) return 0;
  }
  if (interruptPending == 0) {
    const std::int32_t start = MMApplicationTime();
    std::uint16_t sound = kNone;
    std::uint16_t animation = kNone;
    if (PickRandomTalk(SharedTalkList(kPraiseTalk), sound, animation) != 0 &&
        TalkAndWait(GameRowId(kGameTalkAnimation), sound, 0) == 0)
      return 0;
    // The talk counts towards kPraiseMs: after a talk of 1500 ms the sleep lasts kPraiseMs - 1500,
    // and a talk longer than kPraiseMs adds none.
    const std::int32_t left = kPraiseMs - (MMApplicationTime() - start);
    if (interruptPending == 0 && left > 0 && Sleep(left) == 0) return 0;
  }
  return 1;
}

int BoxQuizGame::PlayWrongRemark() {
  Presenter* presenter = GetPresenter();
  std::uint16_t sound = kNone;
  std::uint16_t animation = kNone;
  // The draw is tested first, so a remark is picked only when it gives 0. The talk has no end
  // command and is not waited for.
  if (MMRandomRange(0, 2) == 0 && presenter != nullptr &&
      PickRandomTalk(SharedTalkList(kWrongRemarkTalk), sound, animation) != 0)
    presenter->Talk(sound, SceneResource(kTalkAnimation), nullptr, 0);
  return 1;
}

int BoxQuizGame::PlayMedalEarned() {
  if (TalkAndWait(SceneResource(kMedalAnimation), SceneResource(kMedalSound), 0) == 0) return 0;
  if (interruptPending == 0 && ShowMedalScreens != 0) return ShowMedalEarned();
  return 1;
}

int BoxQuizGame::PlayMilestone() {
  // At level 2 the milestone passes without a talk.
  if (quiz_->Level() == 2) return 1;
  std::uint16_t sound = kNone;
  std::uint16_t animation = kNone;
  if (PickRandomTalk(SharedTalkList(kMilestoneTalk), sound, animation) == 0) return 1;
  return TalkAndWait(SceneResource(kTalkAnimation), sound, 0);
}

int BoxQuizGame::AnnounceLevel() {
  std::uint16_t sound = kNone;
  std::uint16_t animation = kNone;
  // The level talks are consecutive lists, so level 2 uses kLevelTalk + 2.
  if (PickRandomTalk(SharedTalkList(kLevelTalk + quiz_->Level()), sound, animation) != 0 &&
      TalkAndWait(SceneResource(kLevelAnimation), sound, 0) == 0)
    return 0;
  // Set even when there was no talk to give, but not when the wait returned 0.
  problemDone = 1;
  return 1;
}

void BoxQuizGame::Finish() {
  // The goodbye flag: a click during the closing talk clears it.
  playClosingAnimation = 1;
  if (MedalSetComplete()) {
    GameThread::Finish();
    return;
  }
  std::uint16_t sound = kNone;
  std::uint16_t animation = kNone;
  const bool hasTalk = PickRandomTalk(SharedTalkList(kClosingTalk), sound, animation) != 0;
  ShowClickArea(true);
  if (hasTalk && TalkAndWait(SceneResource(kMedalAnimation), sound, 0) == 0) return;
  const std::uint16_t last = GameRowId(kLastAnimationRow);
  // The flag is read after the talk, so a click during it skips the last animation. The
  // presenter's figure is removed before that animation plays.
  if (playClosingAnimation != 0 && last != kNone) {
    if (Presenter* presenter = GetPresenter()) presenter->RemoveFigure();
    if (PlayAndWait(last, 0) == 0) return;
  }
  PostToScene(SceneEvent::kCoverScreen, -1);
  // The hub is entered only after a successful save; otherwise kQuitRule is posted to the scene.
  if (SaveCurrentProgress() != 0) {
    quiz_->GoToHub();
  } else {
    PostToScene(SceneEvent::kQuitRule, 0);
  }
}
