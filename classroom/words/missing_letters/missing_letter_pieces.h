// The pieces of the missing letters board: a one-letter string artist that can look blank, the written word
// made of such letters, and a clickable letter tile.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "classroom/words/missing_letters/missing_letters_rules.h"
#include "framework/pictures/picture.h"
#include "framework/scene/artists/mm_string_artist.h"
#include "framework/scene/mm_object.h"

class MMCommand;
class MMFont;
class MMInteractiveApplicator;
class MMPictureArtist;

// How a blank letter is drawn: three more passes of it, in colours[0] and colours[1] shifted by the offsets,
// then in colours[2] at its own place.
struct BlankLook {
  std::array<std::uint16_t, 3> colours{};
  std::array<MMPoint, 2> offsets{};
};

// One character, shown as a capital.
class LetterArtist : public MMStringArtist {
 public:
  LetterArtist(char c, MMFont* font, std::uint16_t colour, std::int16_t layer, std::uint8_t verticalAlignment,
               std::uint8_t horizontalAlignment, const BlankLook& look);
  void Draw(MMCanvas& canvas) override;
  MMRect GetBounds() override;
  void SetBlank(bool blank);
  void SetColour(std::uint16_t colour);
  char Character() const { return character_; }
  bool IsBlank() const { return blank_; }

 private:
  char character_;
  bool blank_ = false;
  BlankLook look_;
};

// The word written out at a start point, its missing letters drawn blank.
class MissingWordDisplay : public MMObject {
 public:
  MissingWordDisplay(const char* word, MMPoint start, MMFont* font, std::uint16_t colour,
                     const BlankLook& look);
  ~MissingWordDisplay() override;
  // Adds the letters and lays them out: centred on the start x, each after the one before, on the start y.
  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;

  void MarkBlanks(const char* puzzle);
  void FillLetter(char c);
  void Blink(bool flag);
  bool IsComplete() const { return model_.IsComplete(); }
  // The sound of the letter at index i (record 3098); 0xFFFF past the word.
  std::uint16_t LetterSound(int i) const;
  const missing_letters::WordLetters& Model() const { return model_; }
  const std::vector<LetterArtist*>& Artists() const { return artists_; }

 private:
  void ShowModel();
  missing_letters::WordLetters model_;
  std::vector<LetterArtist*> artists_;
  MMPoint start_;
};

// A letter on a tile picture; a click on it executes its command.
class MissingLetterTile : public MMObject {
 public:
  static constexpr std::int16_t kClickLayer = 500;
  MissingLetterTile(char letter, bool belongsToWord, std::uint16_t tilePicture, MMFont* font,
                    std::uint16_t colour, std::int16_t layer, const BlankLook& look);
  ~MissingLetterTile() override;
  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;

  // The picture's top-left corner; the letter goes to its centre.
  void MoveTo(MMPoint p);
  // A click area over the picture that executes the command (the tile owns it).
  void SetCommand(MMCommand* command);
  void SetHidden(bool hidden);
  void DisableClick();
  // The used picture, and the letter in the used colour.
  void ShowUsedLook(std::uint16_t usedPicture, std::uint16_t usedColour);
  bool IsUsed() const { return used_; }
  bool IsHidden() const;
  bool BelongsToWord() const { return belongsToWord_; }
  char Letter() const { return letter_; }
  MMPictureArtist* Picture() const { return picture_; }
  LetterArtist* LetterShown() const { return letterArtist_; }
  MMInteractiveApplicator* ClickArea() const { return clickArea_; }

 private:
  char letter_;
  bool belongsToWord_;
  bool used_ = false;
  MMPictureArtist* picture_;
  LetterArtist* letterArtist_;
  MMInteractiveApplicator* clickArea_ = nullptr;
  MMEnclosure* enclosure_ = nullptr;
};
