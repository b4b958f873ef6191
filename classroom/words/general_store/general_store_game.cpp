/*
 * Judges the answers of a spelling game in which each letter is a round of its own. SetUpProblem
 * asks the scene for the next step, the scene reports each letter pressed, and JudgeAnswer counts
 * it and, once the word is whole, plays the praise and any medal.
 */
#include "classroom/shell/activity/medal_meter.h"
#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/progress/player_progress.h"
#include "classroom/words/general_store/general_store_scene.h"
#include "framework/util/mm_random.h"

using namespace general_store;

namespace {
constexpr int kWrongRemarksRow = 11;
}

GeneralStoreGame::GeneralStoreGame(GeneralStoreScene* scene, std::uint16_t gameRecord)
    : GameThread(scene, gameRecord), storeScene_(scene) {}

int GeneralStoreGame::SetUpProblem(int) {
  storeScene_->HandleEvent(kNextStep, -1);
  return 1;
}

int GeneralStoreGame::JudgeAnswer(std::int16_t right) {
  if (right == 0) {
    CountAnswer(false);
    feedbackTalking = 1;
    return PlayWrongRemark();
  }
  CountAnswer(true);
  // The scene calls SetSolved before it reports the word's last letter; that is what tells a whole
  // word from a single letter.
  if (solved == 0) {
    // One letter found: the round ends and the next one asks for the next letter.
    problemDone = 1;
    return 1;
  }
  solved = 0;
  problemDone = 1;
  MedalMeter* meter = CountSolvedProblem();
  if (interruptPending == 0) {
    BeforePraise();
    storeScene_->SetAllButtons(false);
    if (PlayPraise() == 0) return 0;
    if (meter != nullptr && interruptPending == 0) {
      const int count = meter->Count();
      const int target = meter->Target();
      // With a target of 10, the medal comes at 10 and the milestone at 20, 30 and so on. Both
      // drop the list, so the next step draws a new one.
      if (count == target) {
        if (PlayMedalEarned() == 0) return 0;
        storeScene_->DropWordAndList();
      } else if (target > 0 && count > target && count % target == 0) {
        if (PlayMilestone() == 0) return 0;
        storeScene_->DropWordAndList();
      }
    }
  }
  storeScene_->SetAllButtons(true);
  return 1;
}

int GeneralStoreGame::PlayPraise() {
  // The scene signals this thread when the spelling ends, and at once when there is nothing to
  // say, so the wait below is released either way.
  storeScene_->SpellWord(MakeSignalCommand());
  if (BlockAndWait() == 0) return 0;
  if (interruptPending != 0) return 1;
  return Sleep(1000);
}

int GeneralStoreGame::PlayWrongRemark() {
  const int rows = CountGameRows(kWrongRemarksRow);
  Presenter* presenter = GetPresenter();
  // One wrong letter in three brings a remark, and the game does not wait for it.
  if (MMRandomRange(0, 2) == 0 && rows > 0 && presenter != nullptr)
    presenter->PlayAnimation(GameRowId(kWrongRemarksRow, MMRandomRange(0, rows - 1)), nullptr, 0);
  return 1;
}

int GeneralStoreGame::OnTimeout() {
  storeScene_->SayLetterHint();
  return 1;
}
