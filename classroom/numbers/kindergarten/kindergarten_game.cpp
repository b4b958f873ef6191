/*
 * Carries a sum through its round by sending the scene events and speaking through the presenter.
 * The scene chooses the problem and hands it to its setup thread, from which AnswerSentence reads
 * it back for the praise. That thread must therefore exist whenever the sentence is built; the
 * scene creates it before the game and deletes it after the game has stopped.
 */
#include "classroom/numbers/kindergarten/kindergarten_game.h"

#include "classroom/numbers/kindergarten/kindergarten_records.h"
#include "classroom/numbers/kindergarten/kindergarten_scene.h"
#include "classroom/numbers/kindergarten/kindergarten_setup_thread.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/random/random_sequence.h"
#include "classroom/shell/records/keyed_rows.h"
#include "framework/tasks/mm_application_clock.h"
#include "framework/util/mm_random.h"

using namespace kindergarten;

KindergartenGame::KindergartenGame(KindergartenAddSubScene* scene, std::uint16_t gameRecord)
    : GameThread(scene, gameRecord), kindergartenScene_(scene) {}

int KindergartenGame::SetUpProblem(int first) {
  kindergartenScene_->HandleEvent(kNewProblem, -1);
  if (first != 0) return Sleep(kFirstProblemWaitMs);
  return 1;
}

int KindergartenGame::EndRound() {
  kindergartenScene_->HandleEvent(kEndOfProblem, -1);
  return 1;
}

// The positions matter, because SentenceLights picks the boxes by item number. For 2 + 3 = 5 the
// items are praise, 2, the operation word, 3, the equals word, 5. Without a praise row kNoId fills
// place 0, so the rest keep their numbers.
std::vector<std::uint16_t> KindergartenGame::AnswerSentence() const {
  const Problem& problem = kindergartenScene_->SetupThread()->CurrentProblem();
  const KeyedRows praise(KeyedRows(kPraiseRecord).Record(1));
  const int row = PickRandomRow(praise.Count(0));
  const KeyedRows numbers(kNumberSoundsRecord);
  const KeyedRows words(
      KeyedRows(kActivityRecord).Record(problem.addition ? kAdditionWords : kSubtractionWords));
  return {row >= 0 ? praise.Resource(0, row) : kNoId,
          numbers.Resource(0, problem.a),
          words.Resource(kOperationWord),
          numbers.Resource(0, problem.b),
          words.Resource(kEqualsWord),
          numbers.Resource(0, problem.r)};
}

// The praise lasts at least kShortestPraiseMs: a sentence of 5200 ms is followed by 1800 ms of
// sleep, and without a presenter the whole 7000 ms is slept. A pending interrupt skips the sleep.
int KindergartenGame::PlayPraise() {
  const std::int32_t start = MMApplicationTime();
  if (Presenter* presenter = GetPresenter()) {
    const std::vector<std::uint16_t> sentence = AnswerSentence();
    // The scene hears each item start and lights the boxes in step with the words.
    presenter->TalkList(sentence.data(), static_cast<int>(sentence.size()), MakeSignalCommand(), 1,
                        kindergartenScene_);
    if (BlockAndWait() == 0) return 0;
  }
  if (InterruptPending()) return 1;
  const std::int32_t left = kShortestPraiseMs - (MMApplicationTime() - start);
  if (left > 0) return Sleep(left);
  return 1;
}

// Remarks on about one wrong answer in three, and returns 1 whether or not anything was played.
int KindergartenGame::PlayWrongRemark() {
  const std::uint16_t animation = GameRowId(kWrongAnimationRow);
  Presenter* presenter = GetPresenter();
  if (MMRandomRange(0, 2) == 0 && animation != kNoId && presenter != nullptr)
    presenter->PlayAnimation(animation, nullptr, 1);
  return 1;
}

// An answer counts as an interrupt here, beside quitting, going home and changing level.
int KindergartenGame::IsInterruptEvent(std::uint8_t code) {
  return code == SceneEvent::kQuit || code == SceneEvent::kSetLevel || code == SceneEvent::kGoHome ||
                 code == SceneEvent::kAnswer
             ? 1
             : 0;
}

// Without hint rows the question is asked again instead. The animation's command sends
// kRestartTimeout back to this game.
int KindergartenGame::PlayHint() {
  restartTimeoutOnWait = 0;
  const int rows = CountGameRows(kHintRow);
  if (rows == 0) return AskQuestion(1);
  Presenter* presenter = GetPresenter();
  if (presenter == nullptr) return 1;
  feedbackTalking = 1;
  // Subtractions past the first level have a hint of their own, when the data gives one.
  const bool subtractionHint =
      !kindergartenScene_->Addition() && kindergartenScene_->Level() >= 1 && rows > 1;
  presenter->PlayAnimation(GameRowId(kHintRow, subtractionHint ? 1 : 0),
                           new EventCommand(this, SceneEvent::kRestartTimeout, -1), 1);
  return 1;
}
