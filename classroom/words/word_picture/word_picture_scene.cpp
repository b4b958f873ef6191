/*
 * Runs the board of one problem at a time. Enter sizes the arrays from the activity's data and
 * starts the game; BuildRound then picks the words, creates pictures, tiles and drop slots, and
 * hands them to the adder thread, which puts them on the scene. Pick-up, put-back and drop events
 * work on the carried word, and ClearRound deletes the pieces. The picture and target tile arrays
 * are indexed by target, the slot arrays by board place, and slotToTarget_ joins the two. The
 * adder shares the raw pointers, so it must be stopped before any piece is deleted.
 */
#include "classroom/words/word_picture/word_picture_scene.h"

#include <algorithm>

#include "classroom/shell/activity/medal_meter.h"
#include "classroom/shell/drag/drag_item.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/random/random_sequence.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/sound/standard_sounds.h"
#include "classroom/shell/timers/timer.h"
#include "classroom/studio/paint/paint_picture.h"
#include "classroom/studio/paint/studio_palette.h"
#include "classroom/words/word_picture/word_card_cache.h"
#include "classroom/words/word_picture/word_chooser.h"
#include "classroom/words/word_picture/word_picture_game.h"
#include "classroom/words/word_picture/word_picture_object.h"
#include "classroom/words/word_picture/word_rec_adder.h"
#include "classroom/words/word_picture/word_records.h"
#include "framework/pictures/bitmap_picture_heap.h"
#include "framework/scene/mm_applicator.h"

using namespace word_picture;

namespace {

MMScriptRecord ActivityRows() {
  return MMScriptRecord(kActivityRecord, kKeyedRowWidth);
}

std::uint16_t ActivityId(int key) {
  return IdRow(ActivityRows(), key);
}

std::int16_t ActivityShort(int key, int n = 0) {
  return ShortRow(ActivityRows(), key, n);
}

// The n-th point of a list; the last one when the data gives too few.
MMPoint PointAt(const std::vector<MMPoint>& points, int n) {
  // The empty list is answered first because the clamp needs an upper bound of at least 0. With
  // three points, n = 7 gives index 2 and n = -1 gives index 0.
  if (points.empty()) return {};
  return points[static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(points.size()) - 1))];
}

// The hot rectangle of a picture drawn at the point: the rectangle paired with the last matching point.
MMRect HotRectAt(MMPoint point) {
  const MMScriptRecord rects(kHotRectsRecord, kKeyedRowWidth);
  // Points lie under key 0 and their rectangles under key 1, paired by row number. Walking down
  // from the last row lets a later duplicate win; a point that is not listed gets a default
  // rectangle.
  const std::int32_t count = CountTaggedRows(rects, 0);
  for (std::int32_t j = count - 1; j >= 0; --j)
    if (PointRow(rects, 0, static_cast<int>(j)) == point) return RectRow(rects, 1, static_cast<int>(j));
  return {};
}

template <typename T>
void RemoveAndDelete(MMMolecule* scene, std::vector<T*>& items) {
  // A piece may still be waiting for the adder and not be a scene member yet, hence the test
  // before Remove. Entries become null but the vector keeps its size, so indexes stay valid and a
  // second call does nothing.
  for (T*& item : items) {
    if (item == nullptr) continue;
    if (scene->Members().Contains(item) != 0) scene->Remove(item);
    delete item;
    item = nullptr;
  }
}

}  // namespace

WordPictureScene::WordPictureScene() {
  progressIndex = kProgressGroup;
  // The language panel (the second button panel) and its home button.
  alternateLayout = 1;
  // The chooser is given the address of words_, which is declared before chooser_ and so is
  // destroyed after it.
  chooser_ = std::make_unique<WordChooser>(&words_, ActivityId(kWordList));
}

WordPictureScene::~WordPictureScene() = default;

// The raw number from the data, which may exceed the arrays; BuildTiles clamps it before using it
// as a bound.
int WordPictureScene::LevelTargets() const {
  return ActivityShort(kLevelTargets, level);
}

int WordPictureScene::LevelDistractors() const {
  return ActivityShort(kLevelDistractors, level);
}

void WordPictureScene::Enter() {
  ActivityScene::Enter();
  language_ = 0;
  carriedWord_ = kNoWord;
  hoveredSound_ = kNoSound;
  reading_ = false;
  // A scene made before the script file was open has no word list yet.
  if (chooser_->WordList() == kNoId) chooser_ = std::make_unique<WordChooser>(&words_, ActivityId(kWordList));
  const MMScriptRecord activity = ActivityRows();
  Add(new MMArtistApplicator(MediaRow(activity, kBackground), MMPoint{0, 0}, 1));
  medalMeter = new MedalMeter(level, LevelCounters()[static_cast<std::size_t>(level)], 99,
                              MedalMeter::kDefaultPosition);
  Add(medalMeter);
  // OnHover starts this timer and OnLeave stops it; when it runs out, its command comes back to
  // HandleEvent and ends in OnSoundTimer.
  soundTimer_ =
      new Timer("Sound timer", ShortRow(activity, kHoverDelay), new EventCommand(this, kSoundTimerFired, -1));
  adder_ = std::make_unique<WordRecAdder>(this);

  // The problem arrays. The slot arrays also serve the target entries the adder walks, so they are never
  // shorter than the target arrays.
  const int slotCount = std::max<int>(ShortRow(activity, kSlotCount), 0);
  const int targetCount = std::max<int>(ShortRow(activity, kTargetCount), 0);
  const int distractorCount = std::max<int>(ShortRow(activity, kDistractorCount), 0);
  // With 4 slots and 6 targets the slot arrays get 6 entries. The counts were raised to at least 0
  // above, since a negative one cast to size_t would become a huge size.
  const auto slots = static_cast<std::size_t>(std::max(slotCount, targetCount));
  // -1 marks a board place without a target; code that goes from a place to its picture has to
  // test for it.
  slotToTarget_.assign(slots, -1);
  slots_.assign(slots, nullptr);
  filled_.assign(slots, false);
  words_.targets.assign(static_cast<std::size_t>(targetCount), kNoWord);
  words_.distractors.assign(static_cast<std::size_t>(distractorCount), kNoWord);
  pictures_.assign(static_cast<std::size_t>(targetCount), nullptr);
  wordPictures_.assign(static_cast<std::size_t>(targetCount), nullptr);
  targetTiles_.assign(static_cast<std::size_t>(targetCount), nullptr);
  distractorTiles_.assign(static_cast<std::size_t>(distractorCount), nullptr);

  // The card store holds one card per word and language; the canvas is the size of a tile.
  const int words =
      static_cast<int>(CountTaggedRows(MMScriptRecord(chooser_->WordList(), kKeyedRowWidth), 0));
  // 100 words need 300 cards. The cap of 0x3FFF (16383) is reached at 5461 words and keeps the
  // number inside std::int16_t.
  cardStore_ = std::make_unique<MMBitmapPictureHeap>(static_cast<std::int16_t>(std::min(3 * words, 0x3FFF)),
                                                     kCardSetId, StudioCanvasPalette());
  // After a failed registration the pointer stays null, and MakeTileLook passes that null on to
  // the tiles.
  if (!cardStore_->Register()) cardStore_.reset();
  const MMPoint tileSize =
      MMPicture(MediaRow(MMScriptRecord(ActivityId(kTileLook), kKeyedRowWidth), kTilePicture)).GetSize();
  if (tileSize.x > 0 && tileSize.y > 0)
    cardCanvas_ = PaintPicture::Create({0, 0, tileSize.x, tileSize.y}, StudioCanvasPalette(), nullptr);
  WordCardCache::Create(words);

  // The game comes after the arrays, the adder and the card store because BuildRound needs them
  // all. The presenter is set up later still, as its hint command is addressed to Game().
  StartGame(new WordPictureGame(this, kGameRecord));
  if (presenter != nullptr) {
    presenter->SetPosition(PointRow(MMScriptRecord(kPresenterRecord, kKeyedRowWidth), 1));
    presenter->SetUp(kPresenterRecord, new EventCommand(Game(), SceneEvent::kHint, -1));
  }
}

void WordPictureScene::Exit() {
  // The game and the adder go first: both use the board, the presenter and the cards.
  StopGame();
  StopAdder();
  if (soundTimer_ != nullptr) soundTimer_->Restart(0);
  WordCardCache::Free();
  // The tiles were given raw pointers to the card store and canvas, so they are deleted before
  // those two are reset below.
  ClearRound();
  adder_.reset();
  delete soundTimer_;
  soundTimer_ = nullptr;
  ActivityScene::Exit();
  // The tracker sprites that showed cards went with the last tile: nothing refers to the store any more.
  cardCanvas_.reset();
  // A store that is still set here was registered by Enter, so it is unregistered before it is
  // destroyed.
  if (cardStore_ != nullptr) cardStore_->Unregister();
  cardStore_.reset();
  slotToTarget_.clear();
  slots_.clear();
  filled_.clear();
  pictures_.clear();
  wordPictures_.clear();
  targetTiles_.clear();
  distractorTiles_.clear();
  words_.targets.clear();
  words_.distractors.clear();
}

// The look is a snapshot: it takes the language of this moment, and tiles that already exist learn
// of a later change through OnLanguage.
WordTileLook WordPictureScene::MakeTileLook(MMPoint position) {
  const MMScriptRecord look(ActivityId(kTileLook), kKeyedRowWidth);
  WordTileLook result;
  result.language = language_;
  result.position = position;
  result.tilePicture = MediaRow(look, kTilePicture);
  result.usedTilePicture = MediaRow(look, kUsedTilePicture);
  result.hoverPointer = MediaRow(look, kHoverPointer);
  result.hoverOffset = PointRow(look, kHoverOffset);
  result.cardOffset = PointRow(look, kCardOffset);
  result.scene = this;
  result.molecule = this;
  result.cardStore = cardStore_.get();
  result.cardCanvas = cardCanvas_.get();
  result.wordList = chooser_->WordList();
  return result;
}

// The thread is ended before its lists are emptied, because Body walks through them. Clearing them
// also when it was already inactive leaves no pointer to a piece that is about to be deleted.
void WordPictureScene::StopAdder() {
  if (adder_ != nullptr && adder_->GetState() != MMCooperativeThread::kInactive) adder_->Terminate();
  if (adder_ != nullptr) adder_->FreeArrays();
}

// --- building a problem ---

int WordPictureScene::BuildRound() {
  // Each step builds on the one before: distractors are chosen with the targets known, BuildTiles
  // needs both and fills slotToTarget_, which the lists for the adder are read from.
  ChooseTargets();
  ChooseDistractors();
  BuildTiles();
  BuildDropSlots();
  // The adder brings the pieces in the order of the picture and tile places.
  const std::vector<MMPoint> places =
      PointListOf(IdRow(MMScriptRecord(ActivityId(kPicturePositionLists), kKeyedRowWidth), 0, level));
  std::vector<DragItem*> slots;
  std::vector<MMArtistApplicator*> pictures;
  std::vector<WordPicture*> wordPictures;
  // Turns target order into board order: slotToTarget_ {2, 0, 1} lists pictures 2, 0, 1. A place
  // with -1 gets null entries, which the adder skips, so the three lists stay parallel.
  for (std::size_t row = 0; row < places.size() && row < slotToTarget_.size(); ++row) {
    const int target = slotToTarget_[row];
    const bool used = target >= 0 && target < static_cast<int>(pictures_.size());
    slots.push_back(slots_[row]);
    pictures.push_back(used ? pictures_[static_cast<std::size_t>(target)] : nullptr);
    wordPictures.push_back(used ? wordPictures_[static_cast<std::size_t>(target)] : nullptr);
  }
  const std::vector<MMPoint> tilePlaces =
      PointListOf(IdRow(MMScriptRecord(ActivityId(kTilePositionLists), kKeyedRowWidth), 0, level));
  std::vector<WordTile*> tiles;
  // Keeps a tile from being listed twice when two places have the same coordinates.
  const auto listed = [&tiles](WordTile* tile) {
    return std::find(tiles.begin(), tiles.end(), tile) != tiles.end();
  };
  for (const MMPoint& place : tilePlaces) {
    WordTile* found = nullptr;
    for (auto* group : {&targetTiles_, &distractorTiles_}) {
      for (WordTile* tile : *group)
        if (found == nullptr && tile != nullptr && !listed(tile) && tile->Position() == place) found = tile;
    }
    if (found != nullptr) tiles.push_back(found);
  }
  // Tiles that matched no place of their own are appended, for example when a short place list put
  // several on its last point. Without this they would never be added to the scene or enabled.
  for (auto* group : {&targetTiles_, &distractorTiles_})
    for (WordTile* tile : *group)
      if (tile != nullptr && !listed(tile)) tiles.push_back(tile);
  // Must come before the setters: StopAdder empties the adder's lists and would wipe the new ones.
  StopAdder();
  adder_->SetPictures(std::move(slots), std::move(pictures), std::move(wordPictures));
  adder_->SetTiles(std::move(tiles));
  adder_->SetPauses(ActivityShort(kPicturePause), ActivityShort(kTilePause),
                    MediaRow(ActivityRows(), kPictureSound), StandardSoundId(StandardSound::kAppear));
  adder_->Activate();
  return 1;
}

void WordPictureScene::ChooseTargets() {
  // The namespace is spelled out because the member function of the same name hides the free one.
  word_picture::ChooseTargets(level, LevelTargets(), *chooser_, words_);
}

void WordPictureScene::ChooseDistractors() {
  word_picture::ChooseDistractors(level, LevelDistractors(), *chooser_, words_);
}

void WordPictureScene::BuildTiles() {
  // Data asking for 6 targets with an array of 4 gives 4, so the loops below stay inside the
  // arrays.
  const int n = std::clamp(LevelTargets(), 0, static_cast<int>(words_.targets.size()));
  const int m = std::clamp(LevelDistractors(), 0, static_cast<int>(words_.distractors.size()));
  const std::vector<MMPoint> places =
      PointListOf(IdRow(MMScriptRecord(ActivityId(kPicturePositionLists), kKeyedRowWidth), 0, level));
  const std::vector<MMPoint> tilePlaces =
      PointListOf(IdRow(MMScriptRecord(ActivityId(kTilePositionLists), kKeyedRowWidth), 0, level));
  // Pictures and tiles are shuffled apart from each other: with 4 targets and 2 distractors the
  // pictures share places 0..3 and the tiles places 0..5.
  RandomSequence pictureOrder(n);
  RandomSequence tileOrder(n + m);
  const auto makeTile = [&](std::uint16_t word) {
    auto* tile = new WordTile(word, MakeTileLook(PointAt(tilePlaces, tileOrder.Next())));
    // At level 2 the hover report is off; OnDrop has the presenter say the word after a right
    // placement instead.
    if (level == 2) tile->SetHoverReport(0);
    // Stays disabled until the adder has placed the last tile.
    tile->SetEnabled(0);
    return tile;
  };
  for (int i = 0; i < m; ++i) {
    const std::uint16_t word = words_.distractors[static_cast<std::size_t>(i)];
    // A missing word leaves the entry null, which is why loops over the tiles test for null.
    if (word != kNoWord) distractorTiles_[static_cast<std::size_t>(i)] = makeTile(word);
  }
  for (int i = 0; i < n; ++i) {
    const std::uint16_t word = words_.targets[static_cast<std::size_t>(i)];
    if (word == kNoWord) continue;
    // Target 0 drawing place 2 sets slotToTarget_[2] = 0, while its picture and tile stay at index
    // 0. A target without a word is skipped before the draw and leaves some place at -1.
    const int s = pictureOrder.Next();
    if (s >= 0 && s < static_cast<int>(slotToTarget_.size())) slotToTarget_[static_cast<std::size_t>(s)] = i;
    const MMPoint at = PointAt(places, s);
    pictures_[static_cast<std::size_t>(i)] = new MMArtistApplicator(WordPictureId(word), at, kPictureLayer);
    wordPictures_[static_cast<std::size_t>(i)] =
        new WordPicture(word, HotRectAt(at), kWordPictureLayer, at, language_, presenter);
    targetTiles_[static_cast<std::size_t>(i)] = makeTile(word);
  }
}

void WordPictureScene::RemoveSlots() {
  RemoveAndDelete(this, slots_);
}

void WordPictureScene::BuildDropSlots() {
  // The old slots go first, or their pointers would be overwritten below and the objects leaked.
  RemoveSlots();
  const std::uint16_t levelList = IdRow(MMScriptRecord(ActivityId(kSlotLists), kKeyedRowWidth), 0, level);
  const std::vector<std::uint16_t> records = IdListOf(levelList);
  for (std::size_t i = 0; i < records.size() && i < slots_.size(); ++i) {
    // The command carries the slot's index, which reaches OnDrop as its argument; SetCarrying
    // later decides when the slot is open.
    auto* slot = new DragItem(records[i], new EventCommand(this, kDropped, static_cast<std::int16_t>(i)));
    slot->SetEnabled(0);
    slots_[i] = slot;
    filled_[i] = false;
  }
}

// --- the end of a problem ---

bool WordPictureScene::AllPicturesNamed() const {
  // A place without a word (the list ran short of words) has nothing to wait for.
  std::vector<bool> done(filled_.size(), false);
  // With slotToTarget_ {1, -1, 0} and places 0 and 2 filled, place 1 counts as done and three
  // targets are complete. The places drawn lie below the target number, so testing the first ones
  // is enough.
  for (std::size_t i = 0; i < filled_.size(); ++i) done[i] = filled_[i] || slotToTarget_[i] < 0;
  return word_picture::IsRoundComplete(done, LevelTargets());
}

int WordPictureScene::IsRoundComplete() {
  // A positive answer also closes the board through FinishRound; OnDrop, which needs the answer
  // alone, calls AllPicturesNamed.
  const bool complete = AllPicturesNamed();
  if (complete) FinishRound();
  return complete ? 1 : 0;
}

void WordPictureScene::FinishRound() {
  for (auto* group : {&targetTiles_, &distractorTiles_})
    for (WordTile* tile : *group)
      if (tile != nullptr) tile->SetEnabled(0);
  for (WordPicture* picture : wordPictures_)
    if (picture != nullptr) picture->SetLayer(kWordPictureLayer);
  SetCarrying(0);
}

int WordPictureScene::EndRound() {
  ClearRound();
  return 1;
}

void WordPictureScene::ClearRound() {
  // Comes first because the adder's thread works on the same pointers that are deleted next.
  StopAdder();
  RemoveSlots();
  RemoveAndDelete(this, pictures_);
  RemoveAndDelete(this, wordPictures_);
  RemoveAndDelete(this, targetTiles_);
  RemoveAndDelete(this, distractorTiles_);
  // The arrays are refilled, not emptied, since their sizes were set by Enter and hold for every
  // problem. Old words left in words_ would count as used when the next ones are chosen.
  std::fill(slotToTarget_.begin(), slotToTarget_.end(), -1);
  std::fill(filled_.begin(), filled_.end(), false);
  std::fill(words_.targets.begin(), words_.targets.end(), kNoWord);
  std::fill(words_.distractors.begin(), words_.distractors.end(), kNoWord);
  carriedWord_ = kNoWord;
}

// --- carrying ---

void WordPictureScene::SetCarrying(int flag) {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const int target = slotToTarget_[i];
    // Skips places that lack a slot, a target or a word picture; the target test also guards the
    // index into wordPictures_.
    if (slots_[i] == nullptr || target < 0 || wordPictures_[static_cast<std::size_t>(target)] == nullptr)
      continue;
    // A filled slot never opens again.
    slots_[i]->SetEnabled(flag != 0 && !filled_[i] ? 1 : 0);
  }
  // Word pictures normally lie at 5600, in front of the pictures at 599; while a tile is carried
  // they go to layer 1, behind them.
  for (WordPicture* picture : wordPictures_)
    if (picture != nullptr) picture->SetLayer(flag != 0 ? kCarryingWordPictureLayer : kWordPictureLayer);
}

WordTile* WordPictureScene::CarriedTile(bool* isDistractor) const {
  if (carriedWord_ == kNoWord) return nullptr;
  for (auto* group : {&targetTiles_, &distractorTiles_}) {
    for (WordTile* tile : *group) {
      // Both tests are needed: a tile is hidden while carried, and the word tells it from other
      // hidden tiles. isDistractor is written only when a tile is found, so the caller sets its
      // default.
      if (tile != nullptr && tile->WordId() == carriedWord_ && tile->IsHidden()) {
        if (isDistractor != nullptr) *isDistractor = group == &distractorTiles_;
        return tile;
      }
    }
  }
  return nullptr;
}

// --- events ---

void WordPictureScene::HandleEvent(std::uint8_t code, std::int16_t value) {
  switch (code) {
    case SceneEvent::kSetLevel:
      OnLevelChanged(value);
      break;
    case WordTile::kPointerOverTile:
      OnHover(value);
      break;
    case WordTile::kPointerLeftTile:
      OnLeave();
      break;
    case WordTile::kPickedUp:
      OnPickUp(value);
      break;
    case WordTile::kPutBack:
      OnPutBack();
      break;
    case kDropped:
      OnDrop(value);
      break;
    case kSoundTimerFired:
      OnSoundTimer();
      break;
    case kLanguageChosen:
      OnLanguage(value);
      break;
    case kHideDistractors:
      HideDistractors();
      break;
    default:
      GameActivityScene::HandleEvent(code, value);
      break;
  }
}

void WordPictureScene::OnHover(std::int16_t value) {
  // Events carry a signed value, and the cast restores the unsigned id: 40000 arrives as -25536
  // and becomes 40000 again.
  hoveredSound_ = static_cast<std::uint16_t>(value);
  if (soundTimer_ != nullptr) soundTimer_->Restart(1);
}

void WordPictureScene::OnLeave() {
  // Leaving before the delay is over cancels the reading. Speech is cut off only if the timer had
  // started a reading and the level is not 2.
  if (soundTimer_ != nullptr) soundTimer_->Restart(0);
  if (reading_ && level != 2 && presenter != nullptr) presenter->Stop();
  reading_ = false;
}

void WordPictureScene::OnSoundTimer() {
  // While the presenter is busy the hovered word is not queued; the pointer has to enter a tile
  // again to restart the delay.
  if (presenter == nullptr || presenter->IsBusy() != 0 || hoveredSound_ == kNoSound) return;
  reading_ = true;
  presenter->TalkOne(hoveredSound_, nullptr, 0);
}

void WordPictureScene::OnPickUp(std::int16_t value) {
  PlayStandardSound(StandardSound::kPickUp);
  carriedWord_ = static_cast<std::uint16_t>(value);
  SetCarrying(1);
}

void WordPictureScene::OnPutBack() {
  // Looked up before anything is reset, because the search relies on carriedWord_ and on the tile
  // being hidden.
  WordTile* tile = CarriedTile();
  PlayStandardSound(StandardSound::kPutDown);
  if (tile != nullptr) {
    tile->SetEnabled(1);
    tile->SetHidden(0);
    tile->StopTrackers();
  }
  carriedWord_ = kNoWord;
  SetCarrying(0);
}

void WordPictureScene::OnDrop(int slot) {
  // A drop needs a carried card and an open slot: a late or repeated click does nothing.
  if (carriedWord_ == kNoWord || slot < 0 || slot >= static_cast<int>(slots_.size()) ||
      slots_[static_cast<std::size_t>(slot)] == nullptr || filled_[static_cast<std::size_t>(slot)])
    return;
  bool isDistractor = false;
  WordTile* tile = CarriedTile(&isDistractor);
  if (tile == nullptr) return;
  const auto i = static_cast<std::size_t>(slot);
  const int target = slotToTarget_[i];
  // A place without a target gives kNoWord, which cannot equal the carried word: that was checked
  // above.
  const std::uint16_t slotWord = target >= 0 && target < static_cast<int>(words_.targets.size())
                                     ? words_.targets[static_cast<std::size_t>(target)]
                                     : kNoWord;
  const DropOutcome outcome = JudgeDrop(slotWord, carriedWord_, isDistractor);
  // Set before AllPicturesNamed is asked below, so that the slot just filled counts.
  filled_[i] = outcome.right;
  tile->StopTrackers();
  if (outcome.right) {
    PlayStandardSound(StandardSound::kRight);
    slots_[i]->SetLayer(1);
    // The meter counts solved problems: the card that names the last picture solves this one.
    if (AllPicturesNamed()) ++LevelCounters()[static_cast<std::size_t>(level)];
    const MMPoint placed = slots_[i]->NextTarget();
    tile->MoveTo(placed);
    tile->SetEnabled(0);
    if (level == 2 && presenter != nullptr) {
      presenter->TalkOne(tile->WordSound(), nullptr, 0);
      if (Game() != nullptr) Game()->ClearQuestionFlag();
    }
    // Both coordinates must match: then the tile gets layer 600, just in front of the picture's
    // 599, otherwise layer 2, behind it.
    const MMPoint front = PointRow(MMScriptRecord(kFrontPointRecord, kKeyedRowWidth), 0);
    tile->SetLayer(PlacedTileLayer({placed.x, placed.y}, {front.x, front.y}));
  } else {
    if (outcome.showUsedLook) tile->ShowUsedLook();
    if (outcome.enableAgain) tile->SetEnabled(1);
    PlayStandardSound(StandardSound::kWrong);
  }
  // Shown again only now, after it has been moved or given its used look, so it does not appear in
  // its former state.
  tile->SetHidden(0);
  carriedWord_ = kNoWord;
  SetCarrying(0);
  // The game hears the answer last, so whatever it does in reply finds no carried word and closed
  // slots.
  if (Game() != nullptr) Game()->HandleEvent(SceneEvent::kAnswer, outcome.right ? 1 : 0);
}

void WordPictureScene::OnLanguage(int language) {
  // A choice of 5 becomes 2 and -1 becomes 0. Tiles made later pick up the stored value through
  // MakeTileLook.
  language_ = static_cast<std::uint8_t>(std::clamp(language, 0, kLanguages - 1));
  for (auto* group : {&targetTiles_, &distractorTiles_})
    for (WordTile* tile : *group)
      if (tile != nullptr) tile->SetLanguage(language_);
  for (WordPicture* picture : wordPictures_)
    if (picture != nullptr) picture->SetLanguage(language_);
  // The texts switch in any case; the announcement is dropped if the presenter is already talking.
  if (presenter != nullptr && presenter->IsBusy() == 0) {
    const std::uint16_t announcement =
        MediaRow(MMScriptRecord(kLanguageRecord, kKeyedRowWidth), 0, language_);
    if (announcement != kNoSound) presenter->TalkOne(announcement, nullptr, 0);
  }
}

void WordPictureScene::HideDistractors() {
  // The tiles stay in their array and are deleted with the rest by ClearRound.
  for (WordTile* tile : distractorTiles_)
    if (tile != nullptr) tile->SetHidden(1);
}

void WordPictureScene::OnLevelChanged(std::int16_t value) {
  // The old board is gone before the base class handles the event, so no piece of the former level
  // is left when it does.
  StopAdder();
  ClearRound();
  GameActivityScene::HandleEvent(SceneEvent::kSetLevel, value);
}
