/*
 * Hands the round's set-up, end and completion test to the scene and gives the presenter's replies
 * itself. Praise holds the game thread until the speech is over and a fixed time has passed, while
 * a wrong remark is started and not waited for. A sleep or wait that returns 0 makes PlayPraise
 * return 0 at once.
 */
#include "classroom/words/word_picture/word_picture_game.h"

#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/random/random_sequence.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/words/word_picture/word_picture_scene.h"
#include "classroom/words/word_picture/word_records.h"
#include "framework/tasks/mm_application_clock.h"

using namespace word_picture;

WordPictureGame::WordPictureGame(WordPictureScene* scene, std::uint16_t gameRecord)
    : GameThread(scene, gameRecord), wordScene_(scene) {}

int WordPictureGame::SetUpProblem(int) {
  return wordScene_->BuildRound();
}

int WordPictureGame::EndRound() {
  return wordScene_->EndRound();
}

int WordPictureGame::IsProblemSolved() {
  return wordScene_->IsRoundComplete();
}

void WordPictureGame::BeforePraise() {
  wordScene_->HandleEvent(WordPictureScene::kHideDistractors, -1);
}

int WordPictureGame::PlayPraise() {
  const std::int32_t start = MMApplicationTime();
  if (wordScene_->Level() == 2 && Sleep(kLevelTwoPraisePauseMs) == 0) return 0;
  Presenter* presenter = GetPresenter();
  const MMScriptRecord praise(kPraiseRecord, kKeyedRowWidth);
  const std::int32_t row = PickRandomRow(CountTaggedRows(praise, 0));
  // With no presenter or no row nothing is said, but the timed pause below still runs.
  if (presenter != nullptr && row >= 0) {
    presenter->TalkOne(MediaRow(praise, 0, static_cast<int>(row)), MakeSignalCommand(), 0);
    if (BlockAndWait() == 0) return 0;
  }
  if (InterruptPending()) return 1;
  // The clock started before the level-two pause, so pause and speech both count: after 1500 ms of
  // pause and 1000 ms of speech, kPraiseMs - 2500 is left, and an overrun adds no sleep.
  const std::int32_t left = kPraiseMs - (MMApplicationTime() - start);
  return left > 0 ? Sleep(left) : 1;
}

int WordPictureGame::PlayWrongRemark() {
  Presenter* presenter = GetPresenter();
  const std::int32_t row = PickRandomRow(CountGameRows(kWrongAnimationRow));
  if (presenter != nullptr && row >= 0)
    presenter->PlayAnimation(GameRowId(kWrongAnimationRow, static_cast<int>(row)), nullptr, 0);
  return 1;
}

int WordPictureGame::IsInterruptEvent(std::uint8_t code) {
  return SolvingAnswerInterrupts(code);
}
