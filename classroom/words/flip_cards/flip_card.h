// One flip card: its base picture (the back while face down, the blank face while face up), its face (the
// word in the current language or the card's picture), an invisible click area that tells the game, and the
// flip animation that turns it. The animation's end performs the card's Flip.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "classroom/shell/events/event_command.h"
#include "framework/scene/mm_object.h"
#include "framework/util/mm_rect.h"

class GameThread;
class MMAnimation;
class MMFont;
class MMPictureArtist;
class WordStack;

struct FlipCardLook {
  std::uint16_t backPicture = 0xFFFF;
  std::uint16_t faceUpPicture = 0xFFFF;
  std::uint16_t flipAnimation = 0xFFFF;
  std::uint16_t flipSound = 0xFFFF;
  MMFont* font = nullptr;
  std::uint16_t textColour = 0;
};

class FlipCard : public MMObject, public EventTarget {
 public:
  static constexpr std::int16_t kBaseLayer = 100;
  static constexpr std::int16_t kFaceLayer = 200;
  static constexpr std::int16_t kAnimationLayerOffset = 300;
  static constexpr std::uint8_t kFlipEnded = 1;
  static constexpr int kLanguages = 3;

  // `showsWord`: the face is the word of the card record, else its picture. The click area sends `game`
  // event 3 with `index`.
  FlipCard(std::uint16_t cardRecord, std::uint16_t partnerRecord, bool showsWord, const FlipCardLook& look,
           GameThread* game, int index);
  ~FlipCard() override;
  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;
  void HandleEvent(std::uint8_t code, std::int16_t value) override;

  // Hides base and face and plays the flip animation from the label (1 up, 2 down) with the flip sound.
  void Turn(std::int16_t label);
  // The end of a flip: the card lies as the label it played says.
  void Flip();
  void MoveTo(MMPoint p);
  void ShowLanguage(int language);
  // Hidden while dealt; shown back up when its turn in the deal comes.
  void SetShown(bool shown);

  bool IsFaceDown() const { return faceDown_; }
  bool IsTurning() const;
  bool IsRemoved() const { return removed_; }
  bool IsRemovedAndTurned() const { return removedAndTurned_; }
  void MarkRemoved() { removed_ = true; }
  std::uint16_t Record() const { return record_; }
  std::uint16_t Partner() const { return partner_; }
  bool ShowsWord() const { return words_ != nullptr; }
  const std::string& Word(int language) const { return text_[static_cast<std::size_t>(language)]; }
  // The sound of its word in the language; 0xFFFF when the card has none.
  std::uint16_t WordSound(int language) const;
  MMPoint Position() const { return position_; }
  MMPictureArtist* Base() const { return base_; }
  WordStack* Words() const { return words_; }
  MMPictureArtist* Picture() const { return picture_; }
  MMAnimation* Animation() const { return animation_; }

 private:
  void ShowFace(bool shown);
  MMPoint position_{0, 0};
  std::uint16_t record_;
  std::uint16_t partner_;
  FlipCardLook look_;
  MMPictureArtist* base_;
  MMPictureArtist* picture_ = nullptr;
  WordStack* words_ = nullptr;
  MMAnimation* animation_;
  GameThread* game_;
  std::array<std::string, kLanguages> text_;
  std::int16_t lastLabel_ = 0;
  bool faceDown_ = true;
  bool removed_ = false;
  bool removedAndTurned_ = false;
  bool shown_ = false;
};
