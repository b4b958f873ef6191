// The pieces of the letter tiles board: a letter tile the child picks up and carries (its own tracker shows
// the letter under the mouse), and the slot of a place in the word, where a tile is dropped.
#pragma once

#include <cstdint>

#include "classroom/shell/drag/drag_item.h"
#include "framework/scene/mm_object.h"
#include "framework/util/mm_rect.h"

class MMApplicator;
class MMCommand;
class MMMolecule;
class MMPictureArtist;
class PressClickHandler;
class Tracker;

class LetterGameTile : public MMObject {
 public:
  // The tile's picture on `pictureLayer` (a press executes `pickUp`); its tracker on `trackerLayer` shows the
  // put-back area only while the tile is carried.
  LetterGameTile(MMMolecule* scene, char letter, bool extra, MMPoint at, std::int16_t pictureLayer,
                 std::int16_t trackerLayer, MMApplicator* putBackArea, MMCommand* pickUp);
  ~LetterGameTile() override;
  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;

  // The pick-up sound; the picture hides and the tracker carries the letter where it was grabbed.
  void PickUp(std::uint16_t sound, MMPoint mouse);
  void PutBack();
  // On its place in the word: shown there and no longer picked up.
  void Place(MMPoint at);
  void MoveTo(MMPoint at);
  void SetHidden(bool hidden);
  char Letter() const { return letter_; }
  MMPoint Position() const;
  bool IsPlaced() const { return placed_; }
  bool IsExtra() const { return extra_; }
  bool IsCarried() const;
  MMPictureArtist* Picture() const { return picture_; }

 private:
  MMMolecule* scene_;
  char letter_;
  bool extra_;
  bool placed_ = false;
  std::uint16_t pictureId_;
  MMPictureArtist* picture_;
  PressClickHandler* handler_;
  Tracker* tracker_;
};

class LetterGameSlot : public DragItem {
 public:
  LetterGameSlot(std::uint16_t itemRecord, MMCommand* command, char letter);
  char Letter() const { return letter_; }
  bool IsFilled() const { return filled_; }
  void Fill();

 private:
  char letter_;
  bool filled_ = false;
};

// The picture of a letter (either case) from record 1564; 0xFFFF for a character that is not a letter.
std::uint16_t LetterPicture(char c);
