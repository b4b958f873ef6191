/*
 * Runs the spoken side of a round: it has the scene set up a word, says the prompt, opens the
 * scene for input and, once the word is solved, spells it aloud. Moves on the board are judged by
 * the scene, which reports them back as answer events. The methods that wait return 0 as soon as a
 * wait or sleep returns 0, and 1 to carry on.
 */
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/words/letter_tiles/letter_game_scene.h"
#include "classroom/words/letter_tiles/letter_tiles_rules.h"

using namespace letter_tiles;

namespace {
enum ActivityKey : int { kPraiseSound = 9, kPrompts = 12 };
enum GameKey : int { kQuestionAnimations = 8 };
constexpr std::int32_t kBeforePromptMs = 400;
}  // namespace

LetterGame::LetterGame(LetterGameScene* scene, std::uint16_t gameRecord)
    : GameThread(scene, gameRecord), letterScene_(scene) {}

int LetterGame::SetUpProblem(int first) {
  letterScene_->SetAccepting(false);
  // This runs before any prompt because the scene picks the word here and WordSound reads it.
  letterScene_->HandleEvent(kNewProblem, -1);
  // The first problem of a visit or of a level is asked by AskQuestion.
  if (first != 0 || levelChanged != 0) {
    // At level 2 typing is open before the first question is asked; otherwise input stays closed
    // until AskQuestion has finished its prompt.
    if (first != 0 && letterScene_->Level() == 2) letterScene_->SetAccepting(true);
    return 1;
  }
  if (SayPrompt(false) == 0) return 0;
  letterScene_->SetAccepting(true);
  return 1;
}

int LetterGame::AskQuestion(int repeat) {
  if (repeat != 0) letterScene_->SetAccepting(false);
  // The animation is left out for the first asking at level 2, but a repeat plays it at every
  // level that has one.
  if (CountGameRows(kQuestionAnimations) > 0 && !(repeat == 0 && letterScene_->Level() == 2)) {
    if (PlayAndWait(LevelRowId(kQuestionAnimations), 0) == 0) return 0;
    RestartTimeout();
  }
  if (SayPrompt(repeat != 0) == 0) return 0;
  letterScene_->SetAccepting(true);
  return 1;
}

// A pending interrupt counts as done and returns 1, so the caller still opens the input. A repeat
// at level 2 says the word alone; other prompts have the level's phrase first, hence room for two
// sounds.
int LetterGame::SayPrompt(bool wordOnlyAtTopLevel) {
  if (InterruptPending()) return 1;
  if (Sleep(kBeforePromptMs) == 0) return 0;
  Presenter* presenter = GetPresenter();
  if (presenter == nullptr || InterruptPending()) return 1;
  std::uint16_t sounds[2];
  int count = 0;
  if (!(wordOnlyAtTopLevel && letterScene_->Level() == 2))
    sounds[count++] = KeyedRows(kActivityRecord).Resource(kPrompts, letterScene_->Level());
  sounds[count++] = letterScene_->WordSound();
  presenter->TalkList(sounds, count, MakeSignalCommand(), 0, nullptr);
  return BlockAndWait();
}

void LetterGame::SayWord() {
  if (Presenter* presenter = GetPresenter()) presenter->TalkOne(letterScene_->WordSound(), nullptr, 0);
}

int LetterGame::DispatchEvent() {
  // Noted before the base call, so the test does not depend on what that call does to lastCode.
  const bool speaker = lastCode == kSpeakerClicked;
  const int result = GameThread::DispatchEvent();
  if (speaker) SayWord();
  return result;
}

int LetterGame::PlayPraise() {
  // Clears the flag that the scene's Solved() set, ready for the next word.
  SetSolved(0);
  Presenter* presenter = GetPresenter();
  if (presenter == nullptr) return 1;
  std::vector<std::uint16_t> sounds;
  const KeyedRows letterSounds(letters::kLetterSoundsRecord);
  for (const int row : SpellingRows(letterScene_->Text())) sounds.push_back(letterSounds.Resource(0, row));
  sounds.push_back(KeyedRows(kActivityRecord).Resource(kPraiseSound));
  sounds.push_back(letterScene_->WordSound());
  presenter->TalkList(sounds.data(), static_cast<int>(sounds.size()), MakeSignalCommand(), 0, nullptr);
  return BlockAndWait();
}

int LetterGame::IsInterruptEvent(std::uint8_t code) {
  // A right answer (1) may cut in on speech, while a wrong one (0) lets it run on.
  if (code == SceneEvent::kAnswer) return arrivingValue != 0 ? 1 : 0;
  return GameThread::IsInterruptEvent(code);
}

void LetterGame::BeforePraise() {
  letterScene_->HandleEvent(kHideExtraTiles, -1);
}
