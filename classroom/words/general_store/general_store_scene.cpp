/*
 * Runs a store where the child spells an item's name by pressing letter buttons. NextStep either
 * brings a new item from the shopping list or moves on to the word's next letter; OnLetter checks
 * a press, updates word and buttons, and reports the answer to the game, whose next round calls
 * NextStep again. newItem_ links the two: OnLetter sets it at the last letter and NextStep clears
 * it. buttons_, looks_ and letters_ share one index, and a timer speaks the prompt for later
 * letters after a wait.
 */
#include "classroom/words/general_store/general_store_scene.h"

#include "classroom/shell/activity/medal_meter.h"
#include "classroom/shell/controls/click_handlers.h"
#include "classroom/shell/controls/two_state_button.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/random/random_sequence.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/sound/standard_sounds.h"
#include "classroom/shell/text/title_strings.h"
#include "classroom/words/general_store/general_store_word.h"
#include "framework/app/mm_application.h"
#include "framework/graphics/font.h"
#include "framework/pictures/picture.h"
#include "framework/scene/mm_applicator.h"
#include "framework/tasks/mm_task.h"
#include "framework/util/mm_random.h"

using namespace general_store;

GeneralStoreScene* TheGeneralStoreScene = nullptr;

namespace {

enum StoreKey : int {
  kStorePicture = 0,
  kStorePosition = 1,
  kItemPosition = 2,
  kOpenings = 3,
  kFirstLetterPhrase = 4,
  kAfterSpelling = 7,
  kHintBefore = 8,
  kHintAfter = 9,
  kClosings = 10,
};
enum ButtonKey : int { kButtonPosition = 0, kButtonLetter = 1, kDimPicture = 3, kLitPicture = 4 };
constexpr std::int16_t kButtonLayer = 100;
constexpr std::int16_t kItemLayer = 100;
constexpr std::int16_t kSpellDonePriority = 50;

// Without a running application the platform's default time is used.
std::uint32_t DoubleClickMs() {
  return MMCurrentApplication != nullptr ? MMCurrentApplication->Platform().events().double_click_ms()
                                         : plat::kDefaultDoubleClickMs;
}

}  // namespace

// --- the timer ---

GeneralStoreTimer::GeneralStoreTimer(GeneralStoreScene* scene)
    : MMLightweightThread("General Store Timer"), scene_(scene) {}

void GeneralStoreTimer::SetSounds(std::uint16_t phrase, std::uint16_t letter) {
  sounds_[0] = phrase;
  sounds_[1] = letter;
}

// While active it clears spoken_ and waits; while running it speaks its two sounds once and then
// idles in short sleeps until it is stopped. Each new activation can thus speak again.
int GeneralStoreTimer::Body() {
  switch (GetState()) {
    case kActive:
      spoken_ = false;
      Sleep(kWaitMs);
      return 1;
    case kRunning:
      if (!spoken_) {
        spoken_ = true;
        if (Presenter* presenter = scene_->GetPresenter())
          presenter->TalkList(sounds_, 2, nullptr, 0, nullptr);
      }
      Sleep(100);
      return 1;
    default:
      return 0;
  }
}

// --- the scene ---

GeneralStoreScene::GeneralStoreScene() {
  progressIndex = kProgressGroup;
}

GeneralStoreScene::~GeneralStoreScene() = default;

void GeneralStoreScene::Enter() {
  TheGeneralStoreScene = this;
  ActivityScene::Enter();
  font_ = new MMFont("BauerFuturaIB", 42, 400);
  newItem_ = true;
  presses_ = {};
  const KeyedRows buttons(kButtonsRecord);
  const int count = buttons.Count(kButtonPosition);
  letters_.clear();
  for (int i = 0; i < count; ++i) {
    // Only the first character of the row's text counts as the button's letter.
    const char letter = buttons.Text(kButtonLetter, i)[0];
    letters_ += letter;
    // The command carries the letter and not the button, so OnLetter has to find the pressed
    // button by its handler's flag.
    auto* command = new MMMemberCommand<GeneralStoreScene, char>("letter button cmd", this,
                                                                 &GeneralStoreScene::OnLetter, letter);
    auto* button =
        new TwoStateButton(buttons.Point(kButtonPosition, i), buttons.Resource(kLitPicture, i),
                           buttons.Resource(kDimPicture, i), ClickHandler::kNoSound, command, kButtonLayer);
    // Buttons start dim, matching the fresh looks_ below, and are lit when the first step is done.
    button->ShowFirstState();
    Add(button);
    buttons_.push_back(button);
  }
  looks_ = ButtonLooks(count);
  const KeyedRows store(kStoreRecord);
  Add(new MMArtistApplicator(store.Resource(kStorePicture), store.Point(kStorePosition), 1));
  auto* game = new GeneralStoreGame(this, kGameRecord);
  medalMeter = new MedalMeter(level, LevelCounters()[static_cast<std::size_t>(level)], 100,
                              MedalMeter::kDefaultPosition);
  Add(medalMeter);
  if (presenter != nullptr) {
    presenter->SetPosition(KeyedRows(kPresenterRecord).Point(1));
    // A hint asked of the presenter comes back to this scene's HandleEvent, which answers with
    // SayLetterHint.
    presenter->SetUp(kPresenterRecord, new EventCommand(this, SceneEvent::kHint, -1));
  }
  timer_ = new GeneralStoreTimer(this);
  StartGame(game);
}

void GeneralStoreScene::StopTimer() {
  if (timer_ != nullptr && timer_->GetState() != MMCooperativeThread::kInactive) timer_->Terminate();
}

// The order matters: the game and the timer both call into the scene, so they stop before anything
// they use is deleted, and the word goes before the font it was built with.
void GeneralStoreScene::Exit() {
  StopGame();
  StopTimer();
  delete timer_;
  timer_ = nullptr;
  RemoveWord();
  list_.clear();
  // The next visit starts with a newly drawn list.
  listNeeded_ = true;
  if (itemPicture_ != nullptr) {
    Remove(itemPicture_);
    delete itemPicture_;
    itemPicture_ = nullptr;
  }
  for (TwoStateButton* button : buttons_) {
    Remove(button);
    delete button;
  }
  buttons_.clear();
  delete font_;
  font_ = nullptr;
  ActivityScene::Exit();
  // Cleared only while it still points here, so another scene that has set it keeps it.
  if (TheGeneralStoreScene == this) TheGeneralStoreScene = nullptr;
}

void GeneralStoreScene::RemoveWord() {
  if (word_ == nullptr) return;
  Remove(word_);
  delete word_;
  word_ = nullptr;
}

// Leaves the item's picture standing; NextStep replaces it when it brings the next item.
void GeneralStoreScene::DropWordAndList() {
  RemoveWord();
  list_.clear();
  listNeeded_ = true;
}

void GeneralStoreScene::DrawShoppingList() {
  listNeeded_ = false;
  const KeyedRows items(KeyedRows(kItemLists).Record(0, level));
  RandomSequence order(items.Count(0));
  list_.clear();
  for (int i = 0; i < kShoppingListItems; ++i) {
    const int n = order.Next();
    // A negative draw adds nothing, so the list can be shorter than six.
    if (n >= 0) list_.push_back(items.Record(0, n));
  }
  position_ = 0;
}

// Gives kNoId for a letter without a sound row; callers decide whether to leave it out.
std::uint16_t GeneralStoreScene::LetterSound(char letter) const {
  const KeyedRows sounds(kLetterSoundsRecord);
  std::vector<std::string> texts;
  for (int k = 0; k < sounds.Count(1); ++k) texts.emplace_back(sounds.Text(1, k));
  const int k = LetterSoundIndex(texts, letter);
  return k >= 0 ? sounds.Resource(0, k) : kNoId;
}

void GeneralStoreScene::ShowLooks() {
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    if (looks_.IsLit(static_cast<int>(i))) {
      buttons_[i]->ShowSecondState();
    } else {
      buttons_[i]->ShowFirstState();
    }
  }
}

void GeneralStoreScene::SetAllButtons(bool lit) {
  if (lit) {
    looks_.LightAll();
  } else {
    looks_.DimAll();
  }
  ShowLooks();
}

void GeneralStoreScene::NextStep() {
  const KeyedRows store(kStoreRecord);
  Presenter* presenter = GetPresenter();
  // A list is drawn when none is left: at the start, after a medal or a level change, and when all six items
  // have been spelled.
  if ((list_.empty() && listNeeded_) || (newItem_ && NextItem(position_, static_cast<int>(list_.size())) < 0))
    DrawShoppingList();
  if (newItem_) {
    const int next = NextItem(position_, static_cast<int>(list_.size()));
    // With no item to bring, newItem_ stays set, so the next step tries again.
    if (next < 0) return;
    item_ = list_[static_cast<std::size_t>(next)];
    // Moved on as soon as the item is taken, so the position names the item after this one while
    // the word is being spelled.
    ++position_;
    RemoveWord();
    if (itemPicture_ != nullptr) {
      Remove(itemPicture_);
      delete itemPicture_;
    }
    const KeyedRows item(item_);
    char name[64];
    GetTitleString(name, sizeof name, item.Short(1));
    word_ = new GeneralStoreWord(name, KeyedRows(kLayoutsRecord).Record(0, level), font_);
    Add(word_);
    itemPicture_ = new MMArtistApplicator(item.Resource(0), store.Point(kItemPosition), kItemLayer);
    Add(itemPicture_);
    newItem_ = false;
    const int openings = store.Count(kOpenings);
    if (openings > 0 && presenter != nullptr) {
      // Spoken in order: an opening, the item's own sound, the phrase for the first letter, and
      // the letter.
      const std::uint16_t talk[4] = {store.Resource(kOpenings, MMRandomRange(0, openings - 1)),
                                     item.Resource(8), store.Resource(kFirstLetterPhrase),
                                     LetterSound(word_->CurrentLetter())};
      presenter->TalkList(talk, 4, nullptr, 0, nullptr);
    }
  } else if (word_ != nullptr) {
    // Moves on first, so the phrase and sound chosen below belong to the new letter.
    word_->NextLetter();
    if (presenter != nullptr) presenter->Stop();
    if (timer_ != nullptr) {
      // Stopping first drops a prompt still pending for the letter before and starts the wait
      // afresh.
      StopTimer();
      timer_->SetSounds(store.Resource(NextLetterPhraseKey(word_->IsLastLetter())),
                        LetterSound(word_->CurrentLetter()));
      timer_->Activate();
    }
  }
  SetAllButtons(true);
}

void GeneralStoreScene::OnLetter(char letter) {
  // Without a word, or with no current letter in it, a press has nothing to answer.
  if (word_ == nullptr || word_->CurrentLetter() == '\0') return;
  // The second press of a double click finds every button lit again after a right letter: it was meant as
  // the press just judged, not as an answer to the next letter, unless the next letter is that letter again.
  if (!presses_.IsAnswer(letter, word_->SoughtLetter(), MMGetTime(), DoubleClickMs())) {
    // The flag is cleared for ignored presses too: one left set would dim this button at the next
    // wrong letter.
    for (TwoStateButton* button : buttons_) button->Handler()->pressed = 0;
    return;
  }
  if (!LetterMatches(letter, word_->CurrentLetter())) {
    PlayStandardSound(StandardSound::kWrong);
    for (std::size_t i = 0; i < buttons_.size(); ++i)
      if (buttons_[i]->Handler()->pressed != 0) looks_.Wrong(static_cast<int>(i));
    ShowLooks();
    // The value tells the game right from wrong; the counting and remarks happen there.
    if (Game() != nullptr) Game()->HandleEvent(SceneEvent::kAnswer, 0);
  } else {
    PlayStandardSound(StandardSound::kRight);
    StopTimer();
    word_->UncoverCurrent();
    const bool last = word_->IsLastLetter();
    if (last) {
      // Makes the next NextStep bring another item instead of another letter.
      newItem_ = true;
      // Must come before the answer event below, as JudgeAnswer reads the solved mark to know that
      // the word is whole.
      if (Game() != nullptr) Game()->SetSolved(1);
      ++LevelCounters()[static_cast<std::size_t>(level)];
      // The word is whole: no letter is taken until the next item.
      looks_.DimAll();
    }
    // Leaves the buttons dark after the last letter, since Right lights them only when more
    // letters follow.
    looks_.Right(last);
    ShowLooks();
    if (Game() != nullptr) Game()->HandleEvent(SceneEvent::kAnswer, 1);
  }
  for (TwoStateButton* button : buttons_) button->Handler()->pressed = 0;
}

void GeneralStoreScene::SayLetterHint() {
  Presenter* presenter = GetPresenter();
  if (presenter == nullptr || word_ == nullptr || word_->CurrentLetter() == '\0') return;
  const KeyedRows store(kStoreRecord);
  const std::uint16_t sound = LetterSound(word_->CurrentLetter());
  std::vector<std::uint16_t> talk = {store.Resource(kHintBefore)};
  // A letter without a sound is left out, and the hint closes up around it.
  if (sound != kNoId) talk.push_back(sound);
  talk.push_back(store.Resource(kHintAfter));
  presenter->TalkList(talk.data(), static_cast<int>(talk.size()), nullptr, 0, nullptr);
}

// Spells the word aloud and hands done to the presenter. When nothing can be spoken, done is
// posted and deleted here, so a game waiting for it is not left hanging.
void GeneralStoreScene::SpellWord(MMCommand* done) {
  Presenter* presenter = GetPresenter();
  if (presenter == nullptr || word_ == nullptr || item_ == 0xFFFF) {
    if (done != nullptr) {
      done->Post();
      delete done;
    }
    return;
  }
  const KeyedRows store(kStoreRecord);
  std::vector<std::uint16_t> talk;
  // Every letter takes a place in the list, even one without a sound, because the item number is
  // used as the letter's index when lighting it. In a three-letter word, items 0 to 2 are letters
  // and item 3 is the phrase after them.
  for (int i = 0; i < word_->Count(); ++i)
    talk.push_back(LetterSound(word_->Text()[static_cast<std::size_t>(i)]));
  talk.push_back(store.Resource(kAfterSpelling));
  talk.push_back(KeyedRows(item_).Resource(8));
  const int closings = store.Count(kClosings);
  // The draws 0 and 2 both pass, so a closing follows two times in three.
  if (closings > 0 && MMRandomRange(0, 2) % 2 == 0)
    talk.push_back(store.Resource(kClosings, MMRandomRange(0, closings - 1)));
  done->priority = kSpellDonePriority;
  // Passing the scene along lets it follow the spelling: its HandleEvent recolours the letters as
  // items start.
  presenter->TalkList(talk.data(), static_cast<int>(talk.size()), done, 0, this);
}

void GeneralStoreScene::HandleEvent(std::uint8_t code, std::int16_t value) {
  switch (code) {
    case SceneEvent::kQuit:
    case SceneEvent::kGoHome:
      // The timer would otherwise go on to speak a prompt while the scene is being left.
      StopTimer();
      GameActivityScene::HandleEvent(code, value);
      break;
    case SceneEvent::kSetLevel:
      StopTimer();
      // Word and list belong to the old level; with newItem_ set as well, the next step draws a
      // list for the new one.
      DropWordAndList();
      if (itemPicture_ != nullptr) {
        Remove(itemPicture_);
        delete itemPicture_;
        itemPicture_ = nullptr;
      }
      newItem_ = true;
      // On a first visit the base does not get the event, though the word, list and picture are
      // already gone.
      if (IsFirstVisit()) return;
      GameActivityScene::HandleEvent(code, value);
      break;
    case kNextStep:
      NextStep();
      break;
    case SceneEvent::kHint:
      SayLetterHint();
      break;
    case SceneEvent::kItemStarted: {
      if (word_ == nullptr) break;
      // The items after the letters run through here too: the first of them turns the last letter
      // plain again, and later ones give -1 for both.
      const SpellLight light = LightForSpelledItem(value, word_->Count());
      word_->SetLetterColour(light.plain, GeneralStoreWord::kLetterColour);
      word_->SetLetterColour(light.lit, GeneralStoreWord::kSpelledColour);
      break;
    }
    default:
      GameActivityScene::HandleEvent(code, value);
      break;
  }
}
