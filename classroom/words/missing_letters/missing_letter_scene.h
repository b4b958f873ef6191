// Missing letters: the picture of a word and the word written with letters missing; the child clicks the
// tiles of the missing letters. A right tile fills its place, a wrong one greys out. Counted under activity
// group 3.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "classroom/shell/activity/game_activity_scene.h"
#include "classroom/shell/activity/game_thread.h"
#include "classroom/words/missing_letters/missing_letter_pieces.h"

class MMArtistApplicator;
class MMFont;
class MMInteractiveApplicator;
class MissingLetterScene;
class RandomSequence;

namespace missing_letters {
constexpr std::uint16_t kActivityRecord = 3106;
constexpr std::uint16_t kFirstWordList = 3103;  // 3103, 3104, 3105 by level
constexpr std::uint16_t kAnswerPictures = 3102;
constexpr std::uint16_t kGameRecord = 3097;
constexpr std::uint16_t kPresenterRecord = 3096;
constexpr std::uint16_t kTalkRecord = 1025;
constexpr std::uint8_t kTileClicked = 9;
constexpr std::uint8_t kSkip = 27;
}  // namespace missing_letters

class MissingLetterGame : public GameThread {
 public:
  MissingLetterGame(MissingLetterScene* scene, std::uint16_t gameRecord);
  ~MissingLetterGame() override;

  int SetUpProblem(int first) override;
  int EndRound() override;
  int DispatchEvent() override;
  int PlayPraise() override;
  int OnAnswered(int) override;
  int IsInterruptEvent(std::uint8_t code) override;
  int PlayHint() override;
  int IsProblemSolved() override;
  void BeforePraise() override;
  // The skip area was clicked during the question: the tiles show at once.
  void OnSkip();

  const std::string& Puzzle() const { return puzzle_; }
  std::uint16_t Word() const { return word_; }
  MMInteractiveApplicator* SkipArea() const { return skipArea_; }

 private:
  int AskWord(std::uint16_t wordSound);
  int BlinkBlanks();
  int SayHint();
  bool Stopped() const { return InterruptPending() || skip_; }
  void ShowSkipArea(bool shown);

  MissingLetterScene* letterScene_;
  std::string puzzle_;
  std::uint16_t word_ = 0xFFFF;
  bool skip_ = false;
  bool firstHint_ = true;
  std::unique_ptr<RandomSequence> words_;
  MMInteractiveApplicator* skipArea_ = nullptr;
};

class MissingLetterScene : public GameActivityScene<MissingLetterGame> {
 public:
  static constexpr std::uint8_t kProgressGroup = 3;
  MissingLetterScene();
  ~MissingLetterScene() override;

  void Enter() override;
  void Exit() override;
  void HandleEvent(std::uint8_t code, std::int16_t value) override;

  // Shows the word's picture, writes the word with the puzzle's blanks and makes the tiles (hidden).
  void SetUpWord(std::uint16_t word, const std::string& puzzle);
  bool IsWordComplete() const;
  void ShowTiles();
  void HideExtraTiles();
  void ClearTiles();
  void Blink(bool flag);
  // During the praise: the answer picture of the word in place of its picture (when it has one), or back.
  void ShowAnswerPicture(bool shown);
  std::uint16_t MissingLetterSound() const { return letterSound_; }
  void ForgetLetterSound() { letterSound_ = 0xFFFF; }
  std::uint16_t WordSound() const;
  std::uint16_t CurrentWord() const { return word_; }

  const std::vector<MissingLetterTile*>& Tiles() const { return tiles_; }
  MissingWordDisplay* Display() const { return display_; }

 private:
  void MakeTiles(const std::string& missing, const std::string& extras, std::uint16_t colour);
  void LayOutTiles(MMPoint centre);
  void OnTileClicked(int i);
  void RemoveWord();
  BlankLook Look() const;

  std::uint16_t word_ = 0xFFFF;
  std::uint16_t letterSound_ = 0xFFFF;
  MMArtistApplicator* wordPicture_ = nullptr;
  MissingWordDisplay* display_ = nullptr;
  std::vector<MissingLetterTile*> tiles_;
  MMFont* font_ = nullptr;
};

// The scene of the table's missing letters slot, while it is entered; the game reaches it through this.
extern MissingLetterScene* TheMissingLetterScene;
