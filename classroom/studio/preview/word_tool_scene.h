// A preview tool for the word and picture entries: a typed entry number shows the entry's picture and its
// English, Spanish and French words; the chosen language's word is played on request. A number that names
// no entry is refused: the number box goes back to the entry on the screen.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "classroom/shell/scenes/title_scene.h"

class DigitField;
class FramedLabel;
class MMApplicator;
class MMButtonApplicator;
class MMFont;
class MMPictureArtist;
class MMScriptRecord;
class RadioGroup;

class WordToolScene : public TitleScene {
 public:
  static constexpr std::uint16_t kEntriesRecord = 1522;
  static constexpr std::uint16_t kPlayOffPicture = 2395;
  static constexpr std::uint16_t kPlayOnPicture = 2394;
  static constexpr std::uint16_t kShowOffPicture = 1275;
  static constexpr std::uint16_t kShowOnPicture = 1274;
  static constexpr const char* kNotValid = "Not Valid";
  static constexpr int kWordLength = 23;
  static constexpr int kLanguageCount = 3;
  static constexpr int kLargestNumber = 999;
  static constexpr std::uint8_t kNoLanguage = 255;

  WordToolScene();
  ~WordToolScene() override;

  void Enter() override;
  void Exit() override;
  int HandleKeyCommand(int id) override;

  // 0, with nothing changed, when `n` names no entry.
  int ShowEntry(int n);
  void SelectLanguage(std::int16_t i);
  void PlayWordSound();
  void ShowTypedEntry();

  std::int16_t EntryCount() const { return entryCount_; }
  // The entry on the screen; -1 for none.
  int ShownEntry() const { return shownEntry_; }
  std::uint8_t Language() const { return language_; }
  std::uint16_t SoundId(int language) const { return sounds_[static_cast<std::size_t>(language)]; }
  FramedLabel* WordLabel(int language) const { return words_[static_cast<std::size_t>(language)]; }
  RadioGroup* Languages() const { return languages_; }
  DigitField* NumberField() const { return numberField_; }
  MMPictureArtist* PictureDisplay() const { return picture_; }
  bool PictureShown() const { return pictureShown_ != 0; }
  MMButtonApplicator* PlayButton() const { return playButton_; }
  MMButtonApplicator* ShowButton() const { return showButton_; }

  // The tool's font: made on entering, deleted on leaving.
  static inline MMFont* ToolFont = nullptr;

 private:
  // The field's number (0 when empty).
  int TypedNumber() const;
  void WriteNumber(int n);
  // Shows entry `n` and puts its number in the box; a number that names no entry leaves the entry on the
  // screen, and the box is given its number back.
  void ShowNumber(int n);

  std::unique_ptr<MMScriptRecord> entries_;
  std::int16_t entryCount_ = 0;
  int shownEntry_ = -1;
  MMApplicator* display_ = nullptr;
  MMPictureArtist* picture_ = nullptr;
  std::int32_t pictureShown_ = 0;
  std::array<FramedLabel*, kLanguageCount> words_{};
  RadioGroup* languages_ = nullptr;
  DigitField* numberField_ = nullptr;
  MMButtonApplicator* playButton_ = nullptr;
  MMButtonApplicator* showButton_ = nullptr;
  std::array<std::uint16_t, kLanguageCount> sounds_{0xFFFF, 0xFFFF, 0xFFFF};
  std::uint8_t language_ = kNoLanguage;
};

extern WordToolScene* TheWordToolScene;
