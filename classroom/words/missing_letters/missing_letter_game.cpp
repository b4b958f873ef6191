/*
 * Runs the rounds of the missing letters game: a word is drawn and handed to the scene, said, its
 * blanks blinked, the tiles shown and a hint given; the praise repeats the word and shows its
 * picture. Steps that wait pass a 0 up at once, which abandons the sequence, while 1 lets it go
 * on. A click on the full-screen skip area cuts the question short. The drawn word sequence lives
 * across problems and is thrown away when the level changes.
 */
#include "classroom/shell/controls/script_pictures.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/random/random_sequence.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/sound/button_sound.h"
#include "classroom/shell/text/title_strings.h"
#include "classroom/words/missing_letters/missing_letter_scene.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/mm_applicator.h"

using namespace missing_letters;

namespace {

enum ActivityKey : int {
  kQuestionStart = 2,
  kBlinkSound = 3,
  kQuestionAnimations = 21,
  kHintPhrases = 22,
  kHintAnimations = 23,
};
constexpr int kBlinks = 5;
constexpr std::int32_t kBlinkMs = 200;
constexpr std::int16_t kSkipLayer = 80;

}  // namespace

MissingLetterGame::MissingLetterGame(MissingLetterScene* scene, std::uint16_t gameRecord)
    : GameThread(scene, gameRecord), letterScene_(scene) {
  // The scene owns the area as one of its members; it shows only during a question.
  skipArea_ = MakeClickArea({0, 0, 640, 480}, kSkipLayer, new EventCommand(scene, kSkip, -1));
  skipArea_->GetArtist()->SetHidden(1);
  scene->Add(skipArea_);
}

MissingLetterGame::~MissingLetterGame() = default;

void MissingLetterGame::ShowSkipArea(bool shown) {
  if (skipArea_ != nullptr) skipArea_->GetArtist()->SetHidden(shown ? 0 : 1);
}

int MissingLetterGame::SetUpProblem(int) {
  const int level = letterScene_->Level();
  // The level is clamped to 0 to 2 to stay within the three word lists; a level of 5 would read
  // the last one.
  const KeyedRows list(static_cast<std::uint16_t>(kFirstWordList + std::clamp(level, 0, 2)));
  // Made once per level and kept, so that successive problems go on through the same sequence.
  if (!words_) words_ = std::make_unique<RandomSequence>(list.Count(0));
  const int n = words_->Next();
  // A level without words has nothing to ask: the game waits for a level change or home.
  if (n < 0) return 1;
  word_ = list.Record(0, n);
  char text[64];
  GetTitleString(text, sizeof text, KeyedRows(word_).Short(1));
  puzzle_ = PuzzleText(level, text, list.Text(1, n));
  // The scene gets the word before WordSound is asked for it below. Clearing skip_ keeps a skip of
  // the last question from carrying over.
  letterScene_->SetUpWord(word_, puzzle_);
  skip_ = false;
  return AskWord(letterScene_->WordSound());
}

// Once Stopped() holds, the remaining talk and animations are passed over, but the blanks, tiles
// and hint still follow, so a shortened question ends on the same board as a full one. A 0 from a
// wait leaves before any of that.
int MissingLetterGame::AskWord(std::uint16_t wordSound) {
  const KeyedRows activity(kActivityRecord);
  ShowSkipArea(true);
  if (PlayAndWait(activity.Resource(kQuestionStart), 0) == 0) return 0;
  if (!Stopped()) {
    if (TalkAndWait(KeyedRows(kTalkRecord).Resource(1), wordSound, 0) == 0) return 0;
    if (!Stopped()) {
      const int row = letterScene_->Level() == 2 ? 1 : 0;
      if (PlayAndWait(activity.Resource(kQuestionAnimations, row), 0) == 0) return 0;
      if (!Stopped() && BlinkBlanks() == 0) return 0;
    }
  }
  letterScene_->Blink(true);
  letterScene_->ShowTiles();
  ShowSkipArea(false);
  return SayHint();
}

// A full run takes 5 x (200 + 200) ms = 2 seconds. The stop is tested just after Blink(true), so
// that an early end never leaves the blanks in the other phase.
int MissingLetterGame::BlinkBlanks() {
  const std::uint16_t blinkSound = KeyedRows(kActivityRecord).Resource(kBlinkSound);
  for (int i = 0; i < kBlinks; ++i) {
    PlayButtonSound(blinkSound);
    letterScene_->Blink(false);
    if (Sleep(kBlinkMs) == 0) return 0;
    letterScene_->Blink(true);
    if (Stopped()) break;
    if (Sleep(kBlinkMs) == 0) return 0;
  }
  return 1;
}

// Level 2 plays animation row 1 and says only the word; the other levels play row 0 and then say a
// letter, a phrase and the word. The talk is started without waiting for its end. A pending
// interrupt gives 1, since the thread should go on to handle it.
int MissingLetterGame::SayHint() {
  if (InterruptPending()) return 1;
  Presenter* presenter = GetPresenter();
  const KeyedRows activity(kActivityRecord);
  const int level = letterScene_->Level();
  const std::uint16_t wordSound = letterScene_->WordSound();
  if (level == 2) {
    if (PlayAndWait(activity.Resource(kHintAnimations, 1), 0) == 0) return 0;
    if (presenter != nullptr && !InterruptPending()) presenter->TalkOne(wordSound, nullptr, 0);
  } else {
    if (PlayAndWait(activity.Resource(kHintAnimations, 0), 0) == 0) return 0;
    const MissingWordDisplay* display = letterScene_->Display();
    const int size = display != nullptr ? static_cast<int>(display->Model().Letters().size()) : 0;
    const std::uint16_t sounds[3] = {
        display != nullptr ? display->LetterSound(HintLetterIndex(level, size)) : kNoId,
        activity.Resource(kHintPhrases, 2), wordSound};
    if (presenter != nullptr && !InterruptPending()) presenter->TalkList(sounds, 3, nullptr, 0, nullptr);
  }
  feedbackTalking = 1;
  return 1;
}

// Brings the board to the state AskWord ends in without waiting for it. AskWord may still make the
// same Blink and ShowTiles calls afterwards, so both must bear being called twice for one
// question.
void MissingLetterGame::OnSkip() {
  ShowSkipArea(false);
  if (Presenter* presenter = GetPresenter()) presenter->Stop();
  ConsumeSignal();
  skip_ = true;
  letterScene_->Blink(true);
  letterScene_->ShowTiles();
}

int MissingLetterGame::EndRound() {
  letterScene_->ClearTiles();
  return 1;
}

int MissingLetterGame::DispatchEvent() {
  // The old sequence was sized for the other level's list; the next SetUpProblem makes a new one.
  if (lastCode == SceneEvent::kSetLevel) {
    words_.reset();
    firstHint_ = true;
  }
  return GameThread::DispatchEvent();
}

int MissingLetterGame::OnAnswered(int) {
  // The sound is fetched before ForgetLetterSound, which is called even when nothing could be
  // said.
  const std::uint16_t sound = letterScene_->MissingLetterSound();
  Presenter* presenter = GetPresenter();
  if (sound != kNoId && presenter != nullptr) presenter->TalkOne(sound, nullptr, 0);
  letterScene_->ForgetLetterSound();
  return 1;
}

int MissingLetterGame::PlayPraise() {
  if (Sleep(600) == 0) return 0;
  if (!InterruptPending()) {
    if (TalkAndWait(KeyedRows(kTalkRecord).Resource(1), letterScene_->WordSound(), 0) == 0) return 0;
    const KeyedRows answers(kAnswerPictures);
    // The word's position among the key-0 records is also its row for the key-2 sounds. A word not
    // found there gives no sound, and the picture is hidden again at once.
    const int n = answers.IndexOfRecord(0, word_);
    letterScene_->ShowAnswerPicture(true);
    const std::uint16_t sound = n >= 0 ? answers.Resource(2, n) : kNoId;
    Presenter* presenter = GetPresenter();
    if (sound != kNoId && presenter != nullptr && !InterruptPending()) {
      // The signal command ends the BlockAndWait below when the sound is over, which keeps the
      // picture up for as long as the sound plays.
      presenter->PlaySound(sound, MakeSignalCommand());
      if (BlockAndWait() == 0) return 0;
    }
    letterScene_->ShowAnswerPicture(false);
    if (Sleep(400) == 0) return 0;
  }
  return GameThread::PlayPraise();
}

// An answer cuts in on what is playing, a hint does not; other codes are left to the base class.
int MissingLetterGame::IsInterruptEvent(std::uint8_t code) {
  if (code == SceneEvent::kAnswer) return 1;
  if (code == SceneEvent::kHint) return 0;
  return GameThread::IsInterruptEvent(code);
}

int MissingLetterGame::PlayHint() {
  // The first hint after a level is set is the base class's own; later ones repeat the spoken
  // hint.
  if (firstHint_) {
    firstHint_ = false;
    return GameThread::PlayHint();
  }
  return SayHint();
}

int MissingLetterGame::IsProblemSolved() {
  return letterScene_->IsWordComplete() ? 1 : 0;
}

void MissingLetterGame::BeforePraise() {
  letterScene_->HideExtraTiles();
}
