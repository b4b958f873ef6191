/*
 * Supplies the drill's own parts of a game round on top of GameThread. Problems are set up and
 * cleared by sending events to the scene, while praise and remarks go through the presenter. The
 * random choices and the interrupt rule come from the multiplication rules; this code draws the
 * numbers and carries out the result.
 */
#include "classroom/numbers/multiplication/multiplication_game.h"

#include <vector>

#include "classroom/numbers/multiplication/answer_choices.h"
#include "classroom/numbers/multiplication/multiplication_records.h"
#include "classroom/numbers/multiplication/multiplication_rules.h"
#include "classroom/numbers/multiplication/multiplication_scene.h"
#include "classroom/numbers/multiplication/multiplication_setup_thread.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/random/random_sequence.h"
#include "classroom/shell/records/keyed_rows.h"
#include "framework/tasks/mm_application_clock.h"
#include "framework/util/mm_random.h"

using namespace multiplication;

MultiplicationGame::MultiplicationGame(MultiplicationScene* scene)
    : GameThread(scene, kGameRecord), multiplicationScene_(scene) {
  InitStackSize();
}

int MultiplicationGame::SetUpProblem(int first) {
  multiplicationScene_->HandleEvent(kNewProblem, -1);
  // Only the first problem waits here; later ones return at once.
  if (first != 0) return Sleep(kFirstBuildWaitMs);
  return 1;
}

int MultiplicationGame::EndRound() {
  multiplicationScene_->HandleEvent(kEndOfProblem, -1);
  return 1;
}

int MultiplicationGame::PlayPraise() {
  const std::int32_t start = MMApplicationTime();
  Presenter* presenter = GetPresenter();
  const int a = multiplicationScene_->FactorA();
  const int b = multiplicationScene_->FactorB();
  const KeyedRows activity(kActivityRecord);
  std::vector<std::uint16_t> sounds;
  if (PraiseNamesSentence(RandomInRange(1, 10))) {
    const KeyedRows talkSets(activity.Record(kTalkSets));
    const int set = PickRandomRow(talkSets.Count(1));
    if (set >= 0) {
      const KeyedRows talk(talkSets.Record(1, set));
      const KeyedRows numbers(kNumberSoundsRecord);
      // The set sounds in AnswerTalk all have n = 0, so the key alone selects them here.
      for (const TalkItem& item : AnswerTalk(a, b))
        sounds.push_back(item.kind == TalkItem::kNumber ? numbers.Resource(0, item.n)
                                                        : talk.Resource(item.key));
    }
  } else {
    const KeyedRows praise(activity.Record(kPraiseSounds));
    const int row = PickRandomRow(praise.Count(0));
    if (row >= 0) sounds.push_back(praise.Resource(0, row));
  }
  if (AnswerChoices* choices = multiplicationScene_->SetupThread()->Choices()) choices->HideAllBut(a * b);
  // The wait belongs inside this branch: with no presenter or no sound, nothing was started that
  // could signal the thread.
  if (presenter != nullptr && !sounds.empty()) {
    if (sounds.size() == 1)
      presenter->TalkOne(sounds[0], MakeSignalCommand(), 0);
    else
      presenter->TalkList(sounds.data(), static_cast<int>(sounds.size()), MakeSignalCommand(), 0, nullptr);
    if (BlockAndWait() == 0) return 0;
  }
  if (InterruptPending()) return 1;
  // Speech counts toward the shortest praise time: after 3200 ms of it 1800 ms are left, after
  // 6000 ms none. A silent praise still lasts the full time.
  const std::int32_t left = kShortestPraiseMs - (MMApplicationTime() - start);
  if (left > 0) return Sleep(left);
  return 1;
}

int MultiplicationGame::PlayWrongRemark() {
  switch (WrongRemarkFor(MMRandomRange(0, 3))) {
    case WrongRemark::kAnimation:
      // No signal command is passed, so the game goes on without waiting for the animation.
      if (Presenter* presenter = GetPresenter())
        presenter->PlayAnimation(KeyedRows(kActivityRecord).Resource(kWrongAnimation), nullptr, 0);
      return 1;
    case WrongRemark::kSharedRemark:
      // The call must be qualified, or it would come back to this override.
      return GameThread::PlayWrongRemark();
    case WrongRemark::kNothing:
      return 1;
  }
  return 1;
}

// The solved flag is read when the event arrives, so the same event may cut short the praise but
// not the wait for an answer.
int MultiplicationGame::IsInterruptEvent(std::uint8_t code) {
  return IsInterrupt(code, IsProblemSolved() != 0) ? 1 : 0;
}
