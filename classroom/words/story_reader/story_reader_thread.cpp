/*
 * Reads a page aloud as a state machine: mode_ names the next step, and each call of Body does one
 * step and then sleeps. ReadNextLine highlights and speaks from at_, and switches the mode when it
 * meets the end or an open place. A first reading then goes through kShowButtons, kBlinkNext and
 * kFinish, while a later one skips the buttons. Callers set the mode before activating the thread;
 * ending it early runs the terminating step, which restores the page.
 */
#include "classroom/words/story_reader/story_reader_thread.h"

#include "classroom/shell/activity/game_thread.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/words/story_reader/blink_thread.h"
#include "classroom/words/story_reader/story_game.h"
#include "classroom/words/story_reader/story_line.h"
#include "classroom/words/story_reader/story_page.h"
#include "classroom/words/story_reader/story_reader_scene.h"
#include "classroom/words/story_reader/story_rules.h"
#include "framework/memory/mm_heap.h"
#include "framework/pictures/picture.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/sound/sound_channel.h"
#include "framework/sound/sound_handle.h"
#include "framework/tasks/mm_task.h"

namespace {
constexpr std::int32_t kStepMs = 100;
constexpr std::int32_t kBeforePraiseMs = 1500;
}  // namespace

StoryReaderThread::StoryReaderThread(StoryReaderScene* scene, StoryPage* page)
    : MMLightweightThread("Story Reader"), scene_(scene), page_(page) {
  SetPriority(kPriority);
  // The reading has a channel of its own, so stopping it does not cut off what plays on the
  // scene's voice channel.
  channel_ = new MMSoundChannel("Story Reading");
}

StoryReaderThread::~StoryReaderThread() {
  delete done_;
  delete channel_;
}

// Takes ownership and drops a command not yet posted. Null just clears it.
void StoryReaderThread::SetDoneCommand(MMCommand* command) {
  delete done_;
  done_ = command;
}

void StoryReaderThread::UnHighlight() {
  // Every marker, not only the current line's: the reading may have moved on past an open place.
  for (StoryLine* line : page_->Lines())
    if (line->Marker() != nullptr) line->Marker()->SetPicture(MMPicture(page_->Look().marker));
  page_->SetLineColour(StoryLine::kTextColour);
}

int StoryReaderThread::Body() {
  switch (GetState()) {
    case kActive:
      if (Presenter* presenter = scene_->GetPresenter(); presenter != nullptr && presenter->IsBusy() != 0)
        presenter->Stop();
      Sleep(kStepMs);
      return 1;
    case kTerminating: {
      channel_->Stop();
      UnHighlight();
      idle_ = 1;
      // Without a game the code is kNoEvent, which counts as an interruption and not as leaving.
      const GameThread* game = scene_->Game();
      const std::uint8_t last = game != nullptr ? game->LastCode() : GameThread::kNoEvent;
      const bool leaving =
          last == SceneEvent::kQuit || last == SceneEvent::kSetLevel || last == SceneEvent::kGoHome;
      // A first reading cut short brings up at once what its end would have.
      if (!leaving && (mode_ == kFirstReading || mode_ == kFirstReadingOn)) {
        if (page_->PendingLine() != nullptr && page_->Blink()->GetState() == kInactive)
          page_->Blink()->Activate();
        page_->ShowQuestionButtons();
        scene_->SetReadButtonEnabled(true);
      }
      return 0;
    }
    default:
      // The last step's highlight is removed before this step sets its own, so colours do not pile
      // up down the page.
      UnHighlight();
      return StepMode();
  }
}

int StoryReaderThread::StepMode() {
  switch (mode_) {
    case kFromTop:
      // If the first line stops the reading, the mode set below replaces the one ReadNextLine
      // chose. at_ is still 0 then, so the next step meets the same stop and ends properly.
      at_ = 0;
      ReadNextLine();
      mode_ = kReading;
      return 1;
    case kReading:
    case kFirstReadingOn:
    case kStopChannel:
    case kReadOneMore: {
      const std::uint8_t before = mode_;
      ReadNextLine();
      // Only the two stopping modes get their follow-up here. In the reading modes ReadNextLine
      // decides, and its choice must stand.
      if (before == kStopChannel) mode_ = kBlinkNext;
      if (before == kReadOneMore) mode_ = kFinish;
      return 1;
    }
    case kPraise:
      Sleep(kBeforePraiseMs);
      mode_ = kFromTop;
      return 1;
    case kFirstReading:
      at_ = 0;
      ReadNextLine();
      mode_ = kFirstReadingOn;
      return 1;
    case kShowButtons:
      scene_->SetReadButtonEnabled(true);
      page_->ShowQuestionButtons();
      mode_ = kBlinkNext;
      Sleep(kStepMs);
      return 1;
    case kBlinkNext:
      // Set first, so the reading finishes whether or not an open place is left to blink.
      mode_ = kFinish;
      if (page_->FindPendingQuestion() && page_->Blink()->GetState() == kInactive) page_->Blink()->Activate();
      Sleep(kStepMs);
      return 1;
    case kFinish:
      scene_->ClearPromptFlag();
      UnHighlight();
      // Set before the command is posted, so its receiver finds the reader idle.
      idle_ = 1;
      if (done_ != nullptr) {
        done_->Post();
        delete done_;
        done_ = nullptr;
      }
      return 0;
    case kEnd:
      return 0;
    default:
      idle_ = 1;
      return 0;
  }
}

void StoryReaderThread::ReadNextLine() {
  // While a sound still plays, this only waits one step and leaves at_ alone, so no line is
  // skipped.
  if (!channel_->IsSilent() || mode_ == kStopChannel || mode_ == kReadOneMore) {
    if (mode_ == kStopChannel || mode_ == kReadOneMore) channel_->Stop();
    Sleep(kStepMs);
    return;
  }
  idle_ = 0;
  const std::vector<StoryLine*>& lines = page_->Lines();
  // Built afresh for each read, so a place filled in the meantime is read with its word and sound.
  std::vector<story::ReaderLine> model;
  model.reserve(lines.size());
  for (const StoryLine* line : lines) model.push_back({line->IsOpen(), line->continues, line->sound});
  const bool firstReading = mode_ == kFirstReading || mode_ == kFirstReadingOn;
  const story::LineRead read = story::ReadLineAt(model, at_, firstReading, kOpenPlaceSound);
  if (read.pastEnd) {
    if (firstReading) {
      Presenter* presenter = scene_->GetPresenter();
      const std::uint16_t prompt = page_->Look().promptSound;
      if (scene_->PromptFlag() && presenter != nullptr && prompt != 0xFFFF) {
        scene_->ClearPromptFlag();
        presenter->TalkOne(prompt, nullptr, 0);
        // Sleeps for the length of the prompt, so the buttons and the blinking wait until it has
        // been spoken.
        Sleep(MMSoundHandle(prompt).GetDuration());
      } else {
        Sleep(kStepMs);
      }
      mode_ = kShowButtons;
    } else {
      mode_ = kBlinkNext;
      Sleep(kStepMs);
    }
    return;
  }
  current_ = lines[static_cast<std::size_t>(read.first)];
  if (current_->Marker() != nullptr) current_->Marker()->SetPicture(MMPicture(page_->Look().markerReading));
  // at_ is not advanced, so the reading ends at the open place without passing it.
  if (read.stopsAtOpenPlace) {
    mode_ = kBlinkNext;
    Sleep(kStepMs);
    return;
  }
  // Lines read as one are coloured together: a read from 2 to 3 colours both, leaving out any that
  // is open.
  for (int i = read.first; i <= read.last; ++i)
    if (!lines[static_cast<std::size_t>(i)]->IsOpen())
      lines[static_cast<std::size_t>(i)]->SetColour(StoryLine::kReadingColour);
  at_ = read.next;
  if (read.sound != -1) {
    const MMSoundHandle sound(static_cast<std::uint16_t>(read.sound));
    channel_->Play(sound, 0);
    // Sleeping for the sound's length keeps the colour on while the line is spoken. A line without
    // sound gets a single 100 ms step.
    Sleep(sound.GetDuration());
  } else {
    Sleep(kStepMs);
  }
}
