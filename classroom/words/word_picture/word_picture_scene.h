// Word and picture: pictures of things, each over a drop slot, and word tiles that name them (and a few that
// name nothing on the board). The child carries each word to its picture; a language panel switches every
// text and spoken word between the data's three languages. The game counts under activity group 4.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "classroom/shell/activity/game_activity_scene.h"
#include "classroom/words/word_picture/word_picture_rules.h"
#include "classroom/words/word_picture/word_tile.h"

class DragItem;
class MMArtistApplicator;
class MMBitmapPictureHeap;
class PaintPicture;
class Timer;
class WordChooser;
class WordPicture;
class WordPictureGame;
class WordRecAdder;

class WordPictureScene : public GameActivityScene<WordPictureGame> {
 public:
  static constexpr std::uint8_t kProgressGroup = 4;
  static constexpr std::uint16_t kCardSetId = 0x8000;
  static constexpr std::int16_t kPictureLayer = 599;
  static constexpr std::int16_t kWordPictureLayer = 5600;
  static constexpr std::int16_t kCarryingWordPictureLayer = 1;
  // Scene events.
  static constexpr std::uint8_t kDropped = 11;
  static constexpr std::uint8_t kSoundTimerFired = 14;
  static constexpr std::uint8_t kLanguageChosen = SceneEvent::kPanelChoice;
  static constexpr std::uint8_t kHideDistractors = 46;

  WordPictureScene();
  ~WordPictureScene() override;

  void Enter() override;
  void Exit() override;
  void HandleEvent(std::uint8_t code, std::int16_t value) override;

  // The game's steps.
  int BuildRound();
  int IsRoundComplete();
  int EndRound();
  void ClearRound();

  bool IsWordUsed(std::uint16_t word) const { return words_.IsUsed(word); }
  // A tile's look at a position, in the current language.
  WordTileLook MakeTileLook(MMPoint position);

  std::uint8_t Language() const { return language_; }
  std::uint16_t CarriedWord() const { return carriedWord_; }
  const word_picture::ProblemWords& Words() const { return words_; }
  const std::vector<WordTile*>& TargetTiles() const { return targetTiles_; }
  const std::vector<WordTile*>& DistractorTiles() const { return distractorTiles_; }
  const std::vector<WordPicture*>& WordPictures() const { return wordPictures_; }
  const std::vector<DragItem*>& Slots() const { return slots_; }
  const std::vector<int>& SlotToTarget() const { return slotToTarget_; }
  const std::vector<bool>& Filled() const { return filled_; }
  WordRecAdder* Adder() const { return adder_.get(); }
  MMBitmapPictureHeap* CardStore() const { return cardStore_.get(); }
  int LevelTargets() const;
  int LevelDistractors() const;

 private:
  void ChooseTargets();
  void ChooseDistractors();
  void BuildTiles();
  void BuildDropSlots();
  // Every picture of the problem has its word.
  bool AllPicturesNamed() const;
  void FinishRound();
  void SetCarrying(int flag);
  void StopAdder();
  void RemoveSlots();
  // The tile the child carries: the hidden tile of the carried word.
  WordTile* CarriedTile(bool* isDistractor = nullptr) const;

  void OnHover(std::int16_t value);
  void OnLeave();
  void OnSoundTimer();
  void OnPickUp(std::int16_t value);
  void OnPutBack();
  void OnDrop(int slot);
  void OnLanguage(int language);
  void HideDistractors();
  void OnLevelChanged(std::int16_t value);

  std::uint8_t language_ = 0;
  std::uint16_t carriedWord_ = word_picture::kNoWord;
  std::uint16_t hoveredSound_ = 0xFFFF;
  bool reading_ = false;
  word_picture::ProblemWords words_;
  std::unique_ptr<WordChooser> chooser_;
  std::vector<MMArtistApplicator*> pictures_;
  std::vector<WordPicture*> wordPictures_;
  std::vector<int> slotToTarget_;
  std::vector<WordTile*> distractorTiles_;
  std::vector<WordTile*> targetTiles_;
  std::vector<DragItem*> slots_;
  std::vector<bool> filled_;
  std::unique_ptr<MMBitmapPictureHeap> cardStore_;
  std::unique_ptr<PaintPicture> cardCanvas_;
  Timer* soundTimer_ = nullptr;
  std::unique_ptr<WordRecAdder> adder_;
};
