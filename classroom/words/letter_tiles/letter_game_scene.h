// Letter tiles: the picture of a word is shown and the word said; at levels 0 and 1 the child carries its
// letter tiles (level 1 adds letters that do not belong) to the slots of their places, at level 2 types the
// letters in order. Counted under activity group 3.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "classroom/shell/activity/game_activity_scene.h"
#include "classroom/shell/activity/game_thread.h"
#include "classroom/words/letter_tiles/letter_tile_pieces.h"

class LetterGameScene;
class MMArtistApplicator;
class MMInteractiveApplicator;
class RandomSequence;

namespace letter_tiles {
constexpr std::uint16_t kActivityRecord = 1563;
constexpr std::uint16_t kFirstWordList = 1560;  // 1560, 1561, 1562 by level
constexpr std::uint16_t kSlotRecords = 1559;
constexpr std::uint16_t kLetterPoints = 1552;
constexpr std::uint16_t kPresenterRecord = 1546;
constexpr std::uint16_t kGameRecord = 1547;
constexpr std::uint8_t kTilePickedUp = 9;
constexpr std::uint8_t kPutBack = 10;
constexpr std::uint8_t kDropped = 11;
constexpr std::uint8_t kNewProblem = 13;
constexpr std::uint8_t kSpeakerClicked = 26;
constexpr std::uint8_t kHideExtraTiles = 46;
}  // namespace letter_tiles

class LetterGame : public GameThread {
 public:
  LetterGame(LetterGameScene* scene, std::uint16_t gameRecord);
  int SetUpProblem(int first) override;
  int AskQuestion(int repeat) override;
  int DispatchEvent() override;
  int PlayPraise() override;
  int IsInterruptEvent(std::uint8_t code) override;
  void BeforePraise() override;
  int SayPrompt(bool wordOnlyAtTopLevel);
  void SayWord();
  void SetWord(std::uint16_t word) { word_ = word; }
  std::uint16_t Word() const { return word_; }

 private:
  LetterGameScene* letterScene_;
  std::uint16_t word_ = 0xFFFF;
};

class LetterGameScene : public GameActivityScene<LetterGame> {
 public:
  static constexpr std::uint8_t kProgressGroup = 3;
  LetterGameScene();
  ~LetterGameScene() override;

  void Enter() override;
  void Exit() override;
  void HandleEvent(std::uint8_t code, std::int16_t value) override;
  int HandleChar(std::uint16_t code) override;

  void SetAccepting(bool accepting) { accepting_ = accepting; }
  bool IsAccepting() const { return accepting_; }
  std::uint16_t CurrentWord() const { return word_; }
  const std::string& Text() const { return text_; }
  std::uint16_t WordSound() const;
  const std::vector<LetterGameTile*>& Tiles() const { return tiles_; }
  const std::vector<LetterGameSlot*>& Slots() const { return slots_; }
  const std::vector<MMArtistApplicator*>& LetterPictures() const { return letterPictures_; }
  LetterGameTile* HeldTile() const { return held_; }
  MMInteractiveApplicator* PutBackArea() const { return putBackArea_; }

 private:
  void ClearRound();
  void NewProblem();
  void PickWord();
  void BuildTiles();
  void BuildTyping();
  void PickUp(int i);
  void PutBack();
  void Drop(int j);
  void EnableOpenSlots(bool enabled);
  void Solved();
  void ShowPutBackArea(bool shown);

  std::vector<LetterGameTile*> tiles_;
  std::vector<MMArtistApplicator*> letterPictures_;
  std::vector<MMArtistApplicator*> blanks_;
  std::vector<LetterGameSlot*> slots_;
  LetterGameTile* held_ = nullptr;
  MMInteractiveApplicator* putBackArea_ = nullptr;
  MMArtistApplicator* wordPicture_ = nullptr;
  MMArtistApplicator* speaker_ = nullptr;
  MMInteractiveApplicator* speakerArea_ = nullptr;
  std::unique_ptr<RandomSequence> words_;
  std::uint16_t word_ = 0xFFFF;
  std::string text_;
  bool accepting_ = false;
};

// The scene of the table's letter tiles slot, while it is entered; the game reaches it through this.
extern LetterGameScene* TheLetterGameScene;
