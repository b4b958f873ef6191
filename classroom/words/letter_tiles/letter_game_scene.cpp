/*
 * Builds the board for one word at a time and judges the child's moves on it. At level 2 the word
 * is typed; at other levels letter tiles are carried to slots. Tiles, slots and the put-back area
 * send events holding an index, HandleEvent passes them to the matching method, and the outcome
 * goes to the game as an answer of 1 or 0. The scene owns the round's objects, and ClearRound must
 * empty the board before another word is built. held_ is the one tile being carried, or null.
 */
#include "classroom/words/letter_tiles/letter_game_scene.h"

#include <algorithm>

#include "classroom/shell/activity/medal_meter.h"
#include "classroom/shell/controls/script_pictures.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/random/random_sequence.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/sound/standard_sounds.h"
#include "classroom/shell/text/title_strings.h"
#include "classroom/words/letter_tiles/letter_tiles_rules.h"
#include "framework/app/mm_application.h"
#include "framework/pictures/picture.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/mm_applicator.h"

using namespace letter_tiles;

LetterGameScene* TheLetterGameScene = nullptr;

namespace {

enum ActivityKey : int {
  kBackground = 0,
  kTrackerLayer = 1,
  kTileLayer = 2,
  kSpeakerPicture = 3,
  kBlankPicture = 4,
  kWordPosition = 5,
  kSpeakerPosition = 6,
  kSpeakerLayer = 7,
  kWordLayer = 8,
  kExtraLetters = 11,
};
constexpr std::int16_t kPutBackLayer = 500;
constexpr std::int16_t kTypedLetterLayer = 100;

MMPoint Mouse() {
  if (MMCurrentApplication == nullptr) return {0, 0};
  const MMInputEvent& mouse = MMCurrentApplication->LastMouse();
  return {mouse.x, mouse.y};
}

}  // namespace

LetterGameScene::LetterGameScene() {
  progressIndex = kProgressGroup;
}

LetterGameScene::~LetterGameScene() = default;

std::uint16_t LetterGameScene::WordSound() const {
  return word_ != 0xFFFF ? KeyedRows(word_).Resource(8) : kNoId;
}

void LetterGameScene::Enter() {
  TheLetterGameScene = this;
  ActivityScene::Enter();
  const KeyedRows activity(kActivityRecord);
  Add(new MMArtistApplicator(activity.Resource(kBackground), MMPoint{0, 0}, 1));
  word_ = 0xFFFF;
  // A click anywhere on the 640 by 480 screen that reaches this area puts the carried tile back.
  // It is made before the game starts because BuildTiles hands it to each tile.
  putBackArea_ = MakeClickArea({0, 0, 640, 480}, kPutBackLayer, new EventCommand(this, kPutBack, -1));
  ShowPutBackArea(false);
  Add(putBackArea_);
  // The meter is given this level's entry in LevelCounters(), the same entry that Solved() raises.
  medalMeter = new MedalMeter(level, LevelCounters()[static_cast<std::size_t>(level)], 99,
                              MedalMeter::kDefaultPosition);
  Add(medalMeter);
  // The game has to exist before the presenter is set up, since the presenter's hint command is
  // addressed to it.
  auto* game = new LetterGame(this, kGameRecord);
  if (presenter != nullptr) {
    presenter->SetPosition(KeyedRows(kPresenterRecord).Point(1));
    presenter->SetUp(kPresenterRecord, new EventCommand(game, SceneEvent::kHint, -1));
  }
  StartGame(game);
  accepting_ = false;
}

void LetterGameScene::Exit() {
  // The game and the carried tile's tracker stop before the board goes.
  StopGame();
  // The tiles were given a pointer to the put-back area, so they are deleted before it is.
  ClearRound();
  if (putBackArea_ != nullptr) {
    Remove(putBackArea_);
    delete putBackArea_;
    putBackArea_ = nullptr;
  }
  words_.reset();
  accepting_ = false;
  ActivityScene::Exit();
  // Cleared only if it still points here, so a scene that has entered since keeps its own entry.
  if (TheLetterGameScene == this) TheLetterGameScene = nullptr;
}

void LetterGameScene::ShowPutBackArea(bool shown) {
  if (putBackArea_ != nullptr) putBackArea_->GetArtist()->SetHidden(shown ? 0 : 1);
}

void LetterGameScene::ClearRound() {
  // held_ points into tiles_, so it is dropped before the tiles are deleted.
  held_ = nullptr;
  const auto removeAll = [this](auto& objects) {
    for (auto* object : objects) {
      Remove(object);
      delete object;
    }
    objects.clear();
  };
  removeAll(tiles_);
  removeAll(slots_);
  removeAll(letterPictures_);
  removeAll(blanks_);
  // Taking the pointer by reference lets it be nulled, so a second ClearRound finds nothing to
  // delete.
  const auto removeOne = [this](auto*& object) {
    if (object == nullptr) return;
    Remove(object);
    delete object;
    object = nullptr;
  };
  removeOne(wordPicture_);
  removeOne(speaker_);
  removeOne(speakerArea_);
  ShowPutBackArea(false);
}

void LetterGameScene::PickWord() {
  const KeyedRows list(static_cast<std::uint16_t>(kFirstWordList + std::clamp<int>(level, 0, 2)));
  // The sequence is kept from word to word and made anew only after a level change or a new visit,
  // so successive rounds go on drawing from the same run.
  if (!words_) words_ = std::make_unique<RandomSequence>(list.Count(0));
  const int n = words_->Next();
  // When the sequence gives a negative number there is no word: text_ stays empty and NewProblem
  // builds neither tiles nor blanks.
  word_ = n >= 0 ? list.Record(0, n) : kNoId;
  text_.clear();
  if (word_ == kNoId) return;
  const KeyedRows activity(kActivityRecord);
  const KeyedRows word(word_);
  wordPicture_ =
      new MMArtistApplicator(word.Resource(0), activity.Point(kWordPosition), activity.Short(kWordLayer));
  Add(wordPicture_);
  speaker_ = new MMArtistApplicator(activity.Resource(kSpeakerPicture), activity.Point(kSpeakerPosition),
                                    activity.Short(kSpeakerLayer));
  Add(speaker_);
  // The click area covers the speaker picture's own bounds, and its event goes straight to the
  // game, which says the word again.
  speakerArea_ = MakeClickArea(speaker_->GetArtist()->GetBounds(), activity.Short(kWordLayer),
                               new EventCommand(Game(), kSpeakerClicked, -1));
  Add(speakerArea_);
  char text[64];
  GetTitleString(text, sizeof text, word.Short(1));
  text_ = text;
}

void LetterGameScene::BuildTiles() {
  const KeyedRows activity(kActivityRecord);
  const std::uint16_t layoutId = ChooseLayout(level, text_.size());
  const KeyedRows layout(layoutId);
  const int rows = layout.Count(0);
  RandomSequence alphabet(letters::kAlphabet);
  const std::vector<TileLetter> letters =
      TileLetters(level, text_, rows, activity.Short(kExtraLetters, 1), [&] { return alphabet.Next(); });
  ShowPutBackArea(true);
  // Each tile's event carries its index in tiles_, so tile i must stay at index i for the whole
  // round.
  for (std::size_t i = 0; i < letters.size(); ++i) {
    auto* tile =
        new LetterGameTile(this, letters[i].letter, letters[i].extra, layout.Point(0, static_cast<int>(i)),
                           activity.Short(kTileLayer), activity.Short(kTrackerLayer), putBackArea_,
                           new EventCommand(this, kTilePickedUp, static_cast<std::int16_t>(i)));
    tiles_.push_back(tile);
    Add(tile);
  }
  const KeyedRows slotRecords(kSlotRecords);
  // Slot j wants letter j of the word, so the slot count must not exceed the length of text_.
  const int slots = SlotCount(letters);
  for (int j = 0; j < slots; ++j) {
    auto* slot = new LetterGameSlot(slotRecords.Record(0, j),
                                    new EventCommand(this, kDropped, static_cast<std::int16_t>(j)),
                                    text_[static_cast<std::size_t>(j)]);
    slots_.push_back(slot);
    Add(slot);
  }
  std::vector<int> xs;
  for (int r = 0; r < rows; ++r) xs.push_back(layout.Point(0, r).x);
  RandomSequence order(rows);
  // Only positions are shuffled, never tiles_ itself, so the indexes in the pick-up events stay
  // right. Each call of the lambda resets the sequence first; with 5 places and 3 tiles, a second
  // try would otherwise start with only the 2 numbers left over from the first.
  const std::vector<int> places = ShufflePlaces(xs, [&] {
    order.Reset(rows);
    std::vector<int> permutation;
    for (std::size_t i = 0; i < tiles_.size(); ++i) permutation.push_back(order.Next());
    return permutation;
  });
  for (std::size_t i = 0; i < tiles_.size() && i < places.size(); ++i)
    tiles_[i]->MoveTo(layout.Point(0, places[i]));
}

// Each letter is laid hidden at the same point as its blank, on layer 100 against the blank's
// layer 1, so that showing it covers the blank.
void LetterGameScene::BuildTyping() {
  ShowPutBackArea(false);
  const KeyedRows activity(kActivityRecord);
  const KeyedRows points(kLetterPoints);
  for (std::size_t i = 0; i < text_.size(); ++i) {
    const MMPoint at = points.Point(0, static_cast<int>(i));
    auto* letter = new MMArtistApplicator(LetterPicture(text_[i]), at, kTypedLetterLayer);
    letter->GetArtist()->SetHidden(1);
    letterPictures_.push_back(letter);
    Add(letter);
    auto* blank = new MMArtistApplicator(activity.Resource(kBlankPicture), at, 1);
    blanks_.push_back(blank);
    Add(blank);
  }
}

void LetterGameScene::NewProblem() {
  ClearRound();
  PickWord();
  if (!text_.empty()) {
    if (level == 2) {
      BuildTyping();
    } else {
      BuildTiles();
    }
  }
  // The game is told even when no word was found; it then gets kNoId.
  if (Game() != nullptr) Game()->SetWord(word_);
}

void LetterGameScene::EnableOpenSlots(bool enabled) {
  // A filled slot stays disabled even while a tile is carried, so it takes no second tile.
  for (LetterGameSlot* slot : slots_) slot->SetEnabled(enabled && !slot->IsFilled() ? 1 : 0);
}

void LetterGameScene::PickUp(int i) {
  if (i < 0 || i >= static_cast<int>(tiles_.size())) return;
  LetterGameTile* tile = tiles_[static_cast<std::size_t>(i)];
  // A placed tile stays where it is; clicking it changes nothing.
  if (tile->IsPlaced()) return;
  // A second pick-up while carrying puts the first tile back, so that no tile stays hidden.
  if (held_ != nullptr && held_ != tile) held_->PutBack();
  held_ = tile;
  tile->PickUp(StandardSoundId(StandardSound::kPickUp), Mouse());
  // Slots are open only while a tile is carried; dropping it or putting it back closes them again.
  EnableOpenSlots(true);
}

void LetterGameScene::PutBack() {
  if (held_ == nullptr) return;
  PlayStandardSound(StandardSound::kPutDown);
  held_->PutBack();
  held_ = nullptr;
  EnableOpenSlots(false);
}

// Callers run this before sending the last right answer, so that the game already finds the solved
// flag set when the answer arrives.
void LetterGameScene::Solved() {
  if (Game() != nullptr) Game()->SetSolved(1);
  ++LevelCounters()[static_cast<std::size_t>(level)];
  accepting_ = false;
}

void LetterGameScene::Drop(int j) {
  if (held_ == nullptr || j < 0 || j >= static_cast<int>(slots_.size())) return;
  LetterGameSlot* slot = slots_[static_cast<std::size_t>(j)];
  LetterGameTile* tile = held_;
  // The tile is no longer carried whichever way the drop turns out, so held_ is cleared before
  // judging.
  held_ = nullptr;
  // Letters are compared, not particular tiles: in "egg" either g tile fits either g slot.
  if (!DropIsRight(slot->IsFilled(), slot->Letter(), tile->Letter())) {
    PlayStandardSound(StandardSound::kWrong);
    tile->PutBack();
    EnableOpenSlots(false);
    if (Game() != nullptr) Game()->HandleEvent(SceneEvent::kAnswer, 0);
    return;
  }
  PlayStandardSound(StandardSound::kRight);
  // Placed tiles use the same table of points as the typed letters, indexed by the slot's place in
  // the word.
  tile->Place(KeyedRows(kLetterPoints).Point(0, j));
  slot->Fill();
  EnableOpenSlots(false);
  // For "cat" this holds at the third right drop, in whatever order the slots were filled.
  if (std::all_of(slots_.begin(), slots_.end(), [](const LetterGameSlot* s) { return s->IsFilled(); }))
    Solved();
  if (Game() != nullptr) Game()->HandleEvent(SceneEvent::kAnswer, 1);
}

int LetterGameScene::HandleChar(std::uint16_t code) {
  // The number of visible letters is the typing progress, so no separate counter is kept. With
  // "cat" and only the c showing, shown is 1 and the key is judged against the place of the a.
  // This works because letters are uncovered strictly from left to right.
  const int shown =
      static_cast<int>(std::count_if(letterPictures_.begin(), letterPictures_.end(),
                                     [](MMArtistApplicator* p) { return p->GetArtist()->IsHidden() == 0; }));
  // Codes of 256 and above are refused because the cast to char would fold them onto other
  // letters: 353 would turn into 97, an 'a'.
  if (accepting_ && level == 2 && !letterPictures_.empty() && code < 256) {
    switch (TypeOutcome(text_, shown, static_cast<char>(code))) {
      case Typed::Right:
        letterPictures_[static_cast<std::size_t>(shown)]->GetArtist()->SetHidden(0);
        PlayStandardSound(StandardSound::kKey);
        // shown was counted before this letter appeared, hence the added 1.
        if (shown + 1 == static_cast<int>(letterPictures_.size())) Solved();
        if (Game() != nullptr) Game()->HandleEvent(SceneEvent::kAnswer, 1);
        break;
      case Typed::Wrong:
        PlayStandardSound(StandardSound::kWrong);
        if (Game() != nullptr) Game()->HandleEvent(SceneEvent::kAnswer, 0);
        break;
      case Typed::Ignored:
        break;
    }
  }
  // The base class gets every key as well, including those already used for spelling.
  return ActivityScene::HandleChar(code);
}

void LetterGameScene::HandleEvent(std::uint8_t code, std::int16_t value) {
  switch (code) {
    case SceneEvent::kSetLevel:
      // Choosing the current level again keeps the board and the word sequence.
      if (value == level) return ActivityScene::HandleEvent(code, value);
      // The sequence was sized for the old level's word list, so it is dropped and PickWord makes
      // one for the new list.
      words_.reset();
      ClearRound();
      GameActivityScene::HandleEvent(code, value);
      break;
    case SceneEvent::kGoHome:
      accepting_ = false;
      GameActivityScene::HandleEvent(code, value);
      break;
    case kTilePickedUp:
      PickUp(value);
      break;
    case kPutBack:
      PutBack();
      break;
    case kDropped:
      Drop(value);
      break;
    case kNewProblem:
      NewProblem();
      break;
    case kHideExtraTiles:
      // Extra tiles are only hidden here; they stay in tiles_ until ClearRound deletes them.
      for (LetterGameTile* tile : tiles_)
        if (tile->IsExtra()) tile->SetHidden(true);
      break;
    default:
      GameActivityScene::HandleEvent(code, value);
      break;
  }
}
