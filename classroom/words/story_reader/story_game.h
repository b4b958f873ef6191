// The story reader's game: each problem is a page, first read aloud; each right word counts, the last one
// completes the page, which is then read again as the praise; medals, milestones and every eighth page bring
// a new story.
#pragma once

#include <cstdint>

#include "classroom/shell/activity/game_thread.h"

class StoryReaderScene;

class StoryGame : public GameThread {
 public:
  StoryGame(StoryReaderScene* scene, std::uint16_t gameRecord);

  void Body() override;
  int SetUpProblem(int first) override;
  int AskQuestion(int) override { return 1; }
  int JudgeAnswer(std::int16_t right) override;
  int PlayPraise() override;
  int IsInterruptEvent(std::uint8_t code) override;
  int OnTimeout() override;
  // Releases the game's semaphore once (the praise reading's done command).
  void Unblock() { ConsumeSignal(); }
  void PauseReadingTimeout() { PauseTimeout(); }

  bool PageDone() const { return pageDone_; }
  void SetPageDone(bool done) { pageDone_ = done; }

 private:
  void StartFirstReading();
  StoryReaderScene* story_;
  bool pageDone_ = false;
};
