/*
 * Runs the story page by page on the game thread: Body plays the intro and instructions, has the
 * first page read and enters GameLoop. The reading is done by the current page's reader, which is
 * given a mode and then started by a kStartReading event to the scene. JudgeAnswer counts each
 * word and, on the last one, plays the praise and decides whether the story goes on. A 0 from a
 * waiting step makes its caller return at once, while interruptPending just skips what is left of
 * a step.
 */
#include "classroom/words/story_reader/story_game.h"

#include "classroom/shell/activity/medal_meter.h"
#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/progress/player_progress.h"
#include "classroom/words/story_reader/story_page.h"
#include "classroom/words/story_reader/story_reader_scene.h"
#include "classroom/words/story_reader/story_reader_thread.h"
#include "classroom/words/story_reader/story_rules.h"
#include "framework/tasks/mm_task.h"

StoryGame::StoryGame(StoryReaderScene* scene, std::uint16_t gameRecord)
    : GameThread(scene, gameRecord), story_(scene) {}

void StoryGame::StartFirstReading() {
  // The mode is set before the event that starts the reader. Without a reader the event is still
  // sent.
  if (StoryPage* page = story_->CurrentPage(); page != nullptr && page->Reader() != nullptr)
    page->Reader()->SetMode(StoryReaderThread::kFirstReading);
  story_->HandleEvent(StoryReaderScene::kStartReading, -1);
}

void StoryGame::Body() {
  ShowClickArea(true);
  if (PlayIntro() == 0) return;
  // Shows the page without reading it, since the instructions may come first.
  if (SetUpProblem(1) == 0) return;
  if (playInstructions != 0 && PlayInstructions() == 0) return;
  ShowClickArea(false);
  story_->ClearIntroduction();
  story_->ClearFirstVisit();
  StartFirstReading();
  // A pending interrupt skips the pause and the question but still goes on to GameLoop.
  if (interruptPending == 0) {
    if (Sleep(500) == 0) return;
    if (interruptPending == 0 && AskQuestion(1) == 0) return;
  }
  GameLoop();
}

int StoryGame::SetUpProblem(int first) {
  story_->HandleEvent(StoryReaderScene::kNextPage, -1);
  // Every later page is read as soon as it is shown; the first one after the instructions.
  if (first == 0) StartFirstReading();
  return 1;
}

int StoryGame::IsInterruptEvent(std::uint8_t code) {
  if (code == SceneEvent::kQuit || code == SceneEvent::kSetLevel || code == SceneEvent::kGoHome ||
      code == SceneEvent::kHint)
    return 1;
  // An answer interrupts once the page is done; a right word in the middle of a page does not.
  if (code == SceneEvent::kAnswer) return pageDone_ ? 1 : 0;
  return 0;
}

int StoryGame::OnTimeout() {
  if (!pageDone_) story_->SayHint();
  return 1;
}

// A wrong word is just counted. A right word with places still open restarts the reader in
// kBlinkNext mode. The last word completes the page. The result is 0 when the praise, medal or
// milestone step returned 0.
int StoryGame::JudgeAnswer(std::int16_t right) {
  const int group = story_->ProgressIndex();
  const int level = story_->Level();
  if (right == 0) {
    if (CurrentProgress != nullptr) CurrentProgress->AddWrong(group, level);
    feedbackTalking = 1;
    return 1;
  }
  if (CurrentProgress != nullptr) CurrentProgress->AddRight(group, level);
  if (IsProblemSolved() == 0) {
    if (StoryPage* page = story_->CurrentPage(); page != nullptr && page->Reader() != nullptr)
      page->Reader()->SetMode(StoryReaderThread::kBlinkNext);
    story_->HandleEvent(StoryReaderScene::kStartReading, -1);
    return 1;
  }
  solved = 0;
  problemDone = 1;
  MedalMeter* meter = story_->GetMedalMeter();
  // Advanced before Count is read below, so that the page just finished is part of the decision.
  if (meter != nullptr) meter->Advance();
  // Counts once per page, whereas AddRight counts every right word.
  if (CurrentProgress != nullptr) CurrentProgress->AddPlayed(group, level);
  if (interruptPending == 0 && PlayPraise() == 0) return 0;
  const int count = meter != nullptr ? meter->Count() : 0;
  const int target = meter != nullptr ? meter->Target() : 0;
  switch (story::PageEndAfter(count, target, story_->LevelCounters()[static_cast<std::size_t>(level)])) {
    case story::PageEnd::Medal:
      medalSetComplete = 1;
      if (CurrentProgress != nullptr) CurrentProgress->AddMedal(group, level);
      if (PlayMedalEarned() == 0) return 0;
      // The medal keeps the story until its show is over, and keeps it after an interrupt; the
      // milestone drops the story before its show.
      if (interruptPending == 0) story_->ClearStory();
      break;
    case story::PageEnd::Milestone:
      story_->ClearStory();
      if (PlayMilestone() == 0) return 0;
      break;
    case story::PageEnd::EighthPage:
      story_->ClearStory();
      break;
    case story::PageEnd::NextPage:
      break;
  }
  return 1;
}

// With no reader, or an interrupt pending, there is nothing to wait for and the result is 1, so
// JudgeAnswer carries on.
int StoryGame::PlayPraise() {
  StoryPage* page = story_->CurrentPage();
  if (interruptPending != 0 || page == nullptr || page->Reader() == nullptr) return 1;
  page->Reader()->SetMode(StoryReaderThread::kPraise);
  // Set before the reading starts, because BlockAndWait below relies on the signal this command
  // gives at the end.
  page->Reader()->SetDoneCommand(MakeSignalCommand());
  story_->HandleEvent(StoryReaderScene::kStartReading, -1);
  if (BlockAndWait() == 0) return 0;
  if (interruptPending == 0 && Sleep(1000) == 0) return 0;
  return 1;
}
