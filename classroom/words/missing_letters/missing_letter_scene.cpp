/*
 * Builds the board from keyed data rows: the word's picture, the written word with its blanks and
 * a shuffled row of letter tiles. Enter creates the font, the medal meter and the game; SetUpWord
 * then replaces the word and its tiles, which stay hidden until ShowTiles. A click comes back as a
 * kTileClicked event through HandleEvent to OnTileClicked, which updates the display and reports 1
 * (right) or 0 (wrong) to the game. In word_ and letterSound_ the value 0xFFFF means none. The
 * scene deletes the picture, display, tiles and font itself, after the game has stopped.
 */
#include "classroom/words/missing_letters/missing_letter_scene.h"

#include <algorithm>

#include "classroom/shell/activity/medal_meter.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/random/random_sequence.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/sound/standard_sounds.h"
#include "classroom/shell/text/title_strings.h"
#include "framework/graphics/font.h"
#include "framework/pictures/picture.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/mm_applicator.h"

using namespace missing_letters;

MissingLetterScene* TheMissingLetterScene = nullptr;

namespace {

// Keys of the rows in kActivityRecord. Where a comment lists several keys, the code adds an offset
// to the first, so kBlankColours + 2 reads key 13. kTileCounts is indexed by level and
// kWordColours by a drawn row.
enum ActivityKey : int {
  kBackground = 0,
  kTilePicture = 4,
  kUsedTilePicture = 5,
  kUsedColour = 6,
  kTileGap = 7,
  kFontFace = 8,
  kFontHeight = 10,
  kBlankColours = 11,  // 11, 12, 13
  kBlankOffsets = 14,  // 14, 15
  kPicturePosition = 16,
  kWordPosition = 17,
  kTileRowCentre = 18,
  kWordColours = 19,
  kTileCounts = 25,
};
constexpr std::int16_t kBoardLayer = 100;

}  // namespace

MissingLetterScene::MissingLetterScene() {
  progressIndex = kProgressGroup;
}

MissingLetterScene::~MissingLetterScene() = default;

BlankLook MissingLetterScene::Look() const {
  const KeyedRows activity(kActivityRecord);
  BlankLook look;
  // Drawn after the letter: the key-12 colour shifted by key 14, the key-13 colour by key 15, then key 11.
  look.colours = {static_cast<std::uint16_t>(activity.Short(kBlankColours + 1)),
                  static_cast<std::uint16_t>(activity.Short(kBlankColours + 2)),
                  static_cast<std::uint16_t>(activity.Short(kBlankColours))};
  look.offsets = {activity.Point(kBlankOffsets), activity.Point(kBlankOffsets + 1)};
  return look;
}

void MissingLetterScene::Enter() {
  // Set before StartGame, because the game finds the scene through this pointer.
  TheMissingLetterScene = this;
  ActivityScene::Enter();
  word_ = 0xFFFF;
  letterSound_ = 0xFFFF;
  const KeyedRows activity(kActivityRecord);
  Add(new MMArtistApplicator(activity.Resource(kBackground), MMPoint{0, 0}, 1));
  font_ = new MMFont(activity.Text(kFontFace), activity.Short(kFontHeight), 400);
  // The meter starts from this level's counter, the same one OnTileClicked raises for each
  // completed word.
  medalMeter = new MedalMeter(level, LevelCounters()[static_cast<std::size_t>(level)], 100,
                              MedalMeter::kDefaultPosition);
  Add(medalMeter);
  // The game is created before the presenter is set up, since the hint command needs it as its
  // target, but it starts after everything on the board exists.
  auto* game = new MissingLetterGame(this, kGameRecord);
  if (presenter != nullptr) {
    presenter->SetPosition(KeyedRows(kPresenterRecord).Point(1));
    presenter->SetUp(kPresenterRecord, new EventCommand(game, SceneEvent::kHint, -1));
  }
  StartGame(game);
}

// Each piece is taken out of the scene before it is deleted, so the scene is not left holding a
// freed object. The pointers are set back to null, which lets this run twice and makes SetUpWord
// build a new picture the next time.
void MissingLetterScene::RemoveWord() {
  ClearTiles();
  if (display_ != nullptr) {
    Remove(display_);
    delete display_;
    display_ = nullptr;
  }
  if (wordPicture_ != nullptr) {
    Remove(wordPicture_);
    delete wordPicture_;
    wordPicture_ = nullptr;
  }
}

void MissingLetterScene::Exit() {
  // The game goes first: it reads the board while it unwinds.
  StopGame();
  RemoveWord();
  // Deleted after RemoveWord, because the display and the tiles were built with this font.
  delete font_;
  font_ = nullptr;
  ActivityScene::Exit();
  // The test keeps the pointer of another scene that may have entered in the meantime.
  if (TheMissingLetterScene == this) TheMissingLetterScene = nullptr;
}

std::uint16_t MissingLetterScene::WordSound() const {
  return word_ != 0xFFFF ? KeyedRows(word_).Resource(8) : kNoId;
}

// Needs Enter to have run, since the display and the tiles take font_. The puzzle is matched to
// the word by position, with a space for each missing letter.
void MissingLetterScene::SetUpWord(std::uint16_t word, const std::string& puzzle) {
  word_ = word;
  const KeyedRows activity(kActivityRecord);
  const KeyedRows wordRecord(word);
  // The picture's applicator is kept from word to word and just gets a new picture; the display
  // below is rebuilt each time.
  if (wordPicture_ != nullptr) {
    dynamic_cast<MMPictureArtist&>(*wordPicture_->GetArtist()).SetPicture(MMPicture(wordRecord.Resource(0)));
  } else {
    wordPicture_ = new MMArtistApplicator(wordRecord.Resource(0), activity.Point(kPicturePosition), 1);
    Add(wordPicture_);
  }
  if (display_ != nullptr) {
    Remove(display_);
    delete display_;
  }
  // The sequence is new for each word, so two words in a row can get the same colour. A negative
  // draw falls back to row 0.
  RandomSequence colours(activity.Count(kWordColours));
  const int colourRow = std::max(colours.Next(), 0);
  const auto colour = static_cast<std::uint16_t>(activity.Short(kWordColours, colourRow));
  char text[64];
  GetTitleString(text, sizeof text, wordRecord.Short(1));
  display_ = new MissingWordDisplay(text, activity.Point(kWordPosition), font_, colour, Look());
  display_->MarkBlanks(puzzle.c_str());
  Add(display_);
  const std::string missing = MissingLetters(text, puzzle);
  std::string extras;
  // The level's tile count includes the missing letters: with 6 tiles and 2 missing letters there
  // are 4 extras, with 2 tiles and 3 missing letters none.
  const int count = ExtraLetterCount(activity.Short(kTileCounts, level), static_cast<int>(missing.size()));
  for (int i = 0; i < count; ++i) {
    // A fresh shuffle for each letter cannot bring repeats, because PickExtraLetter is also given
    // the extras chosen so far.
    RandomSequence alphabet(letters::kAlphabet);
    const char extra = PickExtraLetter(missing, extras, [&] { return alphabet.Next(); });
    // No free letter is left, so the row stays shorter than the level asks for.
    if (extra == '\0') break;
    extras += extra;
  }
  MakeTiles(missing, extras, colour);
}

// Right letters go into tiles_ first, then the extras. This order gives the index a click carries;
// the place on the screen is drawn separately in LayOutTiles.
void MissingLetterScene::MakeTiles(const std::string& missing, const std::string& extras,
                                   std::uint16_t colour) {
  ClearTiles();
  const KeyedRows activity(kActivityRecord);
  const std::uint16_t tilePicture = activity.Resource(kTilePicture);
  const BlankLook look = Look();
  for (const char c : missing)
    tiles_.push_back(new MissingLetterTile(c, true, tilePicture, font_, colour, kBoardLayer, look));
  for (const char c : extras)
    tiles_.push_back(new MissingLetterTile(c, false, tilePicture, font_, colour, kBoardLayer, look));
  for (MissingLetterTile* tile : tiles_) Add(tile);
  LayOutTiles(activity.Point(kTileRowCentre));
}

void MissingLetterScene::LayOutTiles(MMPoint centre) {
  const KeyedRows activity(kActivityRecord);
  const int n = static_cast<int>(tiles_.size());
  const int w = MMPicture(activity.Resource(kTilePicture)).GetSize().x;
  RandomSequence order(n);
  std::vector<int> slots;
  // Draws a slot for each tile. Without it the right letters, first in tiles_, would stand at the
  // left of the row.
  for (int i = 0; i < n; ++i) slots.push_back(order.Next());
  const std::vector<int> lefts = TileLefts(n, w, activity.Short(kTileGap), centre.x, slots);
  for (int i = 0; i < n; ++i) {
    MissingLetterTile* tile = tiles_[static_cast<std::size_t>(i)];
    tile->MoveTo({static_cast<std::int16_t>(lefts[static_cast<std::size_t>(i)]), centre.y});
    // The command carries the index in tiles_, not the slot, so OnTileClicked can look the tile up
    // directly. Reordering tiles_ after this would make clicks hit the wrong tile.
    tile->SetCommand(new EventCommand(this, kTileClicked, static_cast<std::int16_t>(i)));
    tile->SetHidden(true);
  }
}

void MissingLetterScene::ClearTiles() {
  for (MissingLetterTile* tile : tiles_) {
    Remove(tile);
    delete tile;
  }
  tiles_.clear();
}

bool MissingLetterScene::IsWordComplete() const {
  return display_ != nullptr && display_->IsComplete();
}

void MissingLetterScene::ShowTiles() {
  for (MissingLetterTile* tile : tiles_) tile->SetHidden(false);
}

void MissingLetterScene::HideExtraTiles() {
  for (MissingLetterTile* tile : tiles_)
    if (!tile->BelongsToWord()) tile->SetHidden(true);
}

void MissingLetterScene::Blink(bool flag) {
  if (display_ != nullptr) display_->Blink(flag);
}

// Finds the word under key 0 of the answer rows and takes the picture at the same index under key
// 1. Without a row or a picture there, the word's own picture is set, so a call with true still
// leaves a valid picture.
void MissingLetterScene::ShowAnswerPicture(bool shown) {
  if (wordPicture_ == nullptr || word_ == 0xFFFF) return;
  const KeyedRows answers(kAnswerPictures);
  const int n = answers.IndexOfRecord(0, word_);
  const std::uint16_t answer = n >= 0 ? answers.Resource(1, n) : kNoId;
  const std::uint16_t picture = shown && answer != kNoId ? answer : KeyedRows(word_).Resource(0);
  dynamic_cast<MMPictureArtist&>(*wordPicture_->GetArtist()).SetPicture(MMPicture(picture));
}

void MissingLetterScene::OnTileClicked(int i) {
  // The index arrives as an event value, so one outside the current row is dropped.
  if (i < 0 || i >= static_cast<int>(tiles_.size())) return;
  MissingLetterTile* tile = tiles_[static_cast<std::size_t>(i)];
  // A used or hidden tile, or a click after the last blank is filled, must not count as another
  // answer.
  if (tile->IsUsed() || tile->IsHidden() || display_ == nullptr || display_->IsComplete()) return;
  if (tile->BelongsToWord()) {
    // The sound is kept for the game to fetch through MissingLetterSound; a wrong tile leaves it
    // unchanged.
    letterSound_ = letters::LetterSound(tile->Letter());
    display_->FillLetter(tile->Letter());
    tile->SetHidden(true);
    // The level counter goes up once per word, on its last letter, and the remaining tiles stop
    // taking clicks.
    if (display_->IsComplete()) {
      ++LevelCounters()[static_cast<std::size_t>(level)];
      for (MissingLetterTile* t : tiles_) t->DisableClick();
    }
    // Sent last, so that a game reading the scene on this event finds the letter filled and the
    // counter raised.
    if (Game() != nullptr) Game()->HandleEvent(SceneEvent::kAnswer, 1);
    return;
  }
  PlayStandardSound(StandardSound::kWrong);
  // A wrong tile stays in the row with its used picture and colour, while a right one is hidden.
  tile->ShowUsedLook(KeyedRows(kActivityRecord).Resource(kUsedTilePicture),
                     static_cast<std::uint16_t>(KeyedRows(kActivityRecord).Short(kUsedColour)));
  if (Game() != nullptr) Game()->HandleEvent(SceneEvent::kAnswer, 0);
}

void MissingLetterScene::HandleEvent(std::uint8_t code, std::int16_t value) {
  switch (code) {
    case kTileClicked:
      OnTileClicked(value);
      break;
    case kSkip:
      if (Game() != nullptr) Game()->OnSkip();
      break;
    default:
      GameActivityScene::HandleEvent(code, value);
      break;
  }
}
