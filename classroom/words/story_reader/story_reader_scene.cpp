/*
 * Runs the story as a cycle of pages: NextPage picks and shows one, StartReading sets its reader
 * going, and CheckWord fills its open places until the page is complete. Requests arrive as event
 * codes in HandleEvent. The scene owns the pages, and ClearStory drops them together with the
 * chosen ids, so the next NextPage builds a new story for the current level. The game must be
 * stopped before the story is cleared, and a running reader is ended before the text it reads is
 * changed.
 */
#include "classroom/words/story_reader/story_reader_scene.h"

#include <cctype>
#include <cstring>
#include <string>

#include "classroom/shell/activity/medal_meter.h"
#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/controls/script_state_button.h"
#include "classroom/shell/panels/button_panel.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/random/random_sequence.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/sound/button_sound.h"
#include "classroom/shell/sound/standard_sounds.h"
#include "classroom/words/story_reader/blink_thread.h"
#include "classroom/words/story_reader/reader_button.h"
#include "classroom/words/story_reader/story_game.h"
#include "classroom/words/story_reader/story_line.h"
#include "classroom/words/story_reader/story_page.h"
#include "classroom/words/story_reader/story_reader_thread.h"
#include "framework/graphics/font.h"
#include "framework/resources/script_record.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/mm_applicator.h"
#include "framework/sound/sound_channel.h"
#include "framework/tasks/mm_task.h"

using namespace story;

namespace {
constexpr std::uint8_t kReadButtonClicked = 29;
}  // namespace

StoryReaderScene::StoryReaderScene() : font_(new MMFont("Times", 24, 400)) {
  progressIndex = kProgressGroup;
}

// The pages hold a pointer to the font through their look, so they go before it does.
StoryReaderScene::~StoryReaderScene() {
  ClearStory();
  delete font_;
}

void StoryReaderScene::Enter() {
  noHomeButton = 1;
  introduction_ = true;
  // Loaded before anything is added, since pictures, positions and button states all come from
  // this record. NextPage reads it again later, so it is kept until Exit.
  activity_ = std::make_unique<MMScriptRecord>(kActivityRecord, kKeyedRowWidth);
  const MMScriptRecord& activity = *activity_;
  Add(new MMArtistApplicator(MediaRow(activity, kBackground), PointRow(activity, kBackgroundPosition), 1));
  Add(new MMArtistApplicator(MediaRow(activity, kSecondPicture), PointRow(activity, kSecondPicturePosition),
                             2));
  const std::int32_t layerRow = FindTaggedRow(activity, kReadButtonLayer);
  readButton_ = new ReaderButton(
      MediaRow(activity, kReadButtonReleased), MediaRow(activity, kReadButtonPressed),
      PointRow(activity, kReadButtonPosition), layerRow >= 0 ? activity.GetShort(layerRow, 2) : 100,
      new EventCommand(this, kReadButtonClicked, -1));
  Add(readButton_);
  homeButton = new ScriptStateButton(kHomeButtonRecord, new EventCommand(this, SceneEvent::kGoHome, -1));
  Add(homeButton);
  ActivityScene::Enter();
  auto* game = new StoryGame(this, kGameRecord);
  medalMeter = new MedalMeter(level, LevelCounters()[static_cast<std::size_t>(level)], 100,
                              MedalMeter::kDefaultPosition);
  Add(medalMeter);
  if (presenter != nullptr) {
    const MMScriptRecord presenterRecord(kPresenterRecord, kKeyedRowWidth);
    presenter->SetPosition(PointRow(presenterRecord, 1));
    presenter->SetUp(kPresenterRecord, new EventCommand(this, SceneEvent::kHint, -1));
  }
  // The game starts last, when the medal meter and the presenter are already in place.
  StartGame(game);
}

void StoryReaderScene::Exit() {
  // The game reads the page and its reader: it stops first, then the story goes.
  StopGame();
  ClearStory();
  activity_.reset();
  if (readButton_ != nullptr) {
    Remove(readButton_);
    delete readButton_;
    readButton_ = nullptr;
  }
  ActivityScene::Exit();
}

void StoryReaderScene::SetReadButtonEnabled(bool enabled) {
  if (readButton_ != nullptr) readButton_->SetEnabled(enabled);
}

void StoryReaderScene::LoadStory() {
  const MMScriptRecord lists(kPageLists, kKeyedRowWidth);
  const MMScriptRecord positions(kButtonPositions, kKeyedRowWidth);
  // The row index is three more than the level, so level 2 uses row 5 in both records.
  pageList_ = IdRow(lists, 0, 3 + level);
  buttonPositions_ = IdRow(positions, 0, 3 + level);
}

void StoryReaderScene::NextPage() {
  // A page comes up a second time only complete: a new story is chosen instead, so that there is always an
  // open place to fill.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (pageList_ == kNoId) LoadStory();
    // Page ids are drawn once per story and kept in order_. Fewer than n are stored if the
    // sequence runs out, and without the activity record n is 0 and no page comes up.
    if (order_.empty()) {
      const MMScriptRecord list(pageList_, kKeyedRowWidth);
      const std::int32_t n = activity_ != nullptr ? ShortRow(*activity_, kPagesPerStory) : 0;
      RandomSequence pages(static_cast<int>(CountTaggedRows(list, 0)));
      for (std::int32_t i = 0; i < n; ++i) {
        const int row = pages.Next();
        if (row >= 0) order_.push_back(IdRow(list, 0, row));
      }
    }
    if (pages_.empty()) {
      nextIndex_ = 0;
      StoryPageLook look;
      if (activity_ != nullptr) {
        look.promptSound = MediaRow(*activity_, kEndOfPagePrompt);
        look.marker = MediaRow(*activity_, kMarker);
        look.markerReading = MediaRow(*activity_, kMarkerReading);
        look.buttonPicture = MediaRow(*activity_, kWordButtonPicture);
      }
      look.font = font_;
      const MMRect box = activity_ != nullptr ? RectRow(*activity_, kTextBox) : MMRect{};
      for (const std::uint16_t id : order_)
        pages_.push_back(new StoryPage(this, box, id, buttonPositions_, look));
    }
    if (pages_.empty()) return;
    // Wraps to the first page. With three pages the index runs 0, 1, 2 and then back to 0, where a
    // completed page leads to a new story.
    if (nextIndex_ >= pages_.size()) nextIndex_ = 0;
    // Only the first attempt may discard the story, which limits the loop to one rebuild.
    if (pages_[nextIndex_]->Completed() && attempt == 0) {
      ClearStory();
      continue;
    }
    break;
  }
  if (pages_.empty()) return;
  // Tested before the index is advanced below, so it holds for the first page of the cycle only.
  if (nextIndex_ == 0) PromptPending = true;
  if (Game() != nullptr) Game()->SetPageDone(false);
  // The old page is detached before the new one is added. It stays in pages_, so its lines and
  // filled words are kept.
  if (current_ != nullptr) Remove(current_);
  current_ = pages_[nextIndex_++];
  Add(current_);
}

// Also resets both record ids, which makes the next NextPage call LoadStory and so take up a
// changed level.
void StoryReaderScene::ClearStory() {
  if (VoiceChannel != nullptr && !VoiceChannel->IsSilent()) VoiceChannel->Stop();
  // The page on show must leave the scene before the loop below deletes it.
  if (current_ != nullptr) {
    Remove(current_);
    current_ = nullptr;
  }
  for (StoryPage* page : pages_) delete page;
  pages_.clear();
  order_.clear();
  pageList_ = kNoId;
  buttonPositions_ = kNoId;
}

void StoryReaderScene::StartReading() {
  if (current_ == nullptr || current_->Reader() == nullptr) return;
  StoryReaderThread* reader = current_->Reader();
  // A reader still running is not started again: it takes the mode its caller has just set at its next step.
  if (!reader->IsIdleAndInactive()) return;
  // The timeout is paused before the reader is activated, so it does not run on during the
  // reading.
  if (Game() != nullptr) Game()->PauseReadingTimeout();
  reader->Activate();
}

void StoryReaderScene::CheckWord(const char* text, std::uint16_t sound) {
  if (current_ == nullptr) return;
  StoryLine* line = current_->PendingLine();
  if (line == nullptr) return;
  if (presenter != nullptr && presenter->IsBusy() != 0) presenter->Stop();
  // A wrong word leaves the line, the marker and a running reader as they are; only its button is
  // dimmed and the game is told of the answer.
  if (!line->IsQuestionWord(text)) {
    PlayButtonSound(StandardSoundId(StandardSound::kWrong));
    current_->ReleaseButtons(false);
    if (Game() != nullptr) Game()->HandleEvent(SceneEvent::kAnswer, 0);
    return;
  }
  StoryReaderThread* reader = current_->Reader();
  // The reader and the blinking both work on this line and its marker, so both are ended before
  // the text is replaced.
  if (reader != nullptr && reader->GetState() != MMCooperativeThread::kInactive) reader->Terminate();
  PlayButtonSound(StoryReaderThread::kOpenPlaceSound);
  BlinkThread* blink = current_->Blink();
  if (blink != nullptr && blink->GetState() != MMCooperativeThread::kInactive) blink->Terminate();
  std::string word = text;
  for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  line->HideMarker(current_->Enclosure());
  line->SetText(word.c_str());
  // The word's sound goes with the line, so that later readings speak it in its place.
  line->sound = sound;
  if (line->Marker() != nullptr) {
    line->ShowMarker(current_->Enclosure());
    const MMRect marker = line->Marker()->GetBounds();
    const MMRect bounds = line->GetBounds();
    const MMPoint at = line->GetPosition();
    // Moves the word by half the gap between the right edges, which centres it when both left
    // edges agree. A marker ending at 200 and a word ending at 180 shift it by 10.
    line->MoveTo({static_cast<std::int16_t>(at.x + (marker.right - bounds.right) / 2), at.y});
  }
  if (current_->FindPendingQuestion()) {
    // The right button is hidden first, then the others are enabled again, including those dimmed
    // by wrong tries at this place. Such a word may fit the next one.
    current_->ReleaseButtons(true);
    current_->SetButtonsEnabled(true);
  } else {
    if (Game() != nullptr) Game()->SetPageDone(true);
    SetReadButtonEnabled(false);
    current_->RemoveRemainingButtons();
    current_->SetCompleted();
    // Counts completed pages per level, in the same counter that Enter hands to the medal meter.
    ++LevelCounters()[static_cast<std::size_t>(level)];
    if (Game() != nullptr) Game()->SetSolved(1);
  }
  // Sent after the page-done and solved flags are set, so the game handles the answer with both in
  // their final state.
  if (Game() != nullptr) Game()->HandleEvent(SceneEvent::kAnswer, 1);
  if (VoiceChannel != nullptr) VoiceChannel->Play(MMSoundHandle(sound), 0);
}

void StoryReaderScene::OnReadButton() {
  // Checked before the mode is set, because a running reader would take up the new mode at its
  // next step and jump back to the top.
  if (current_ == nullptr || current_->Reader() == nullptr || !current_->Reader()->IsIdleAndInactive())
    return;
  current_->Reader()->SetMode(StoryReaderThread::kFromTop);
  StartReading();
}

void StoryReaderScene::SayHint() {
  if (Game() == nullptr || Game()->PageDone() || current_ == nullptr) return;
  StoryReaderThread* reader = current_->Reader();
  // The reading is cut off so that the hint does not speak over it.
  if (reader != nullptr && reader->GetState() != MMCooperativeThread::kInactive) reader->Terminate();
  if (presenter != nullptr && activity_ != nullptr)
    presenter->PlayAnimation(
        MediaRow(*activity_, current_->PendingLine() != nullptr ? kHintWithOpenPlace : kHint), nullptr, 0);
}

void StoryReaderScene::HandleEvent(std::uint8_t code, std::int16_t value) {
  switch (code) {
    case SceneEvent::kQuit:
      if (Game() != nullptr) Game()->HandleEvent(code, value);
      break;
    case SceneEvent::kSetLevel: {
      // Happens even during the introduction, when the level change itself is refused.
      SetReadButtonEnabled(false);
      if (introduction_) {
        // The level stays while the introduction runs; the panel shows it again.
        if (LevelPanel() != nullptr) LevelPanel()->SetSelection(level);
        break;
      }
      GameActivityScene::HandleEvent(code, value);
      // The pages belong to the old level, so they are dropped once the base has handled the
      // change.
      ClearStory();
      break;
    }
    case SceneEvent::kGoHome:
      if (Game() == nullptr) return GameActivityScene::HandleEvent(code, value);
      GameActivityScene::HandleEvent(code, value);
      // Ended after the base has handled the event, since the reader's last step asks the game for
      // its latest code to tell leaving from a mere interruption.
      if (current_ != nullptr && current_->Reader() != nullptr &&
          current_->Reader()->GetState() != MMCooperativeThread::kInactive)
        current_->Reader()->Terminate();
      break;
    case kNextPage:
      NextPage();
      break;
    case kStartReading:
      StartReading();
      break;
    case kReadButtonClicked:
      OnReadButton();
      break;
    case SceneEvent::kHint:
      SayHint();
      break;
    default:
      GameActivityScene::HandleEvent(code, value);
      break;
  }
}
