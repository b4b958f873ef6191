// A word tile: a picture with the word written on it that the child picks up and carries to a picture. While
// the pointer is over a tile a hover pointer follows the mouse; a picked-up tile hides and its card (the
// tile's look drawn into a picture of its own) follows the mouse until it is dropped or put back. The
// trackers and the put-back area are shared by all tiles: the first tile makes them, the last one takes them
// away.
#pragma once

#include <cstdint>
#include <string>

#include "classroom/shell/controls/click_handlers.h"
#include "classroom/shell/events/event_command.h"
#include "framework/pictures/picture.h"
#include "framework/scene/mm_object.h"
#include "framework/util/mm_rect.h"

class MMBitmapPictureHeap;
class MMInteractiveApplicator;
class MMMolecule;
class MMPictureArtist;
class MMStringArtist;
class PaintPicture;
class RolloverClickHandler;
class Tracker;

struct WordTileLook {
  std::uint8_t language = 0;
  MMPoint position;
  std::uint16_t tilePicture = 0xFFFF;
  std::uint16_t usedTilePicture = 0xFFFF;
  std::uint16_t hoverPointer = 0xFFFF;
  MMPoint hoverOffset;
  MMPoint cardOffset;
  // The scene that receives the tile's events and holds the shared trackers and the put-back area.
  EventTarget* scene = nullptr;
  MMMolecule* molecule = nullptr;
  MMBitmapPictureHeap* cardStore = nullptr;
  PaintPicture* cardCanvas = nullptr;
  // The word list whose rows number the cached cards.
  std::uint16_t wordList = 0xFFFF;
};

class WordTile : public MMObject, public EventTarget, public Switchable {
 public:
  static constexpr std::int16_t kLayer = 100;
  static constexpr std::int16_t kTrackerLayer = 601;
  static constexpr std::int16_t kPutBackLayer = 500;
  static constexpr std::int16_t kTrackerPriority = 300;
  static constexpr std::uint16_t kTextColour = 11;
  // Scene events a tile sends.
  static constexpr std::uint8_t kPointerOverTile = 6;
  static constexpr std::uint8_t kPointerLeftTile = 7;
  static constexpr std::uint8_t kPickedUp = 9;
  static constexpr std::uint8_t kPutBack = 10;

  WordTile(std::uint16_t word, const WordTileLook& look);
  ~WordTile() override;
  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;
  void HandleEvent(std::uint8_t code, std::int16_t value) override;

  void SetEnabled(int flag) override;
  void SetHidden(int hidden);
  void SetLayer(std::int16_t layer);
  void MoveTo(MMPoint point);
  void SetLanguage(std::uint8_t language);
  void ShowUsedLook();
  void StopTrackers();
  void SetHoverReport(int flag) { hoverReport_ = flag != 0 ? 1 : 0; }
  std::uint16_t WordSound() const;
  MMPoint Position() const { return look_.position; }
  MMPicture GetCard();
  std::uint16_t WordId() const { return word_; }

  MMPictureArtist* PictureArtist() const { return picture_; }
  MMStringArtist* TextArtist() const { return text_; }
  const WordTileLook& Look() const { return look_; }
  bool IsHidden() const;
  // The click handler takes a click: the tile can be picked up.
  bool CanBePickedUp() const;

  static Tracker* HoverTracker() { return hoverTracker_; }
  static Tracker* CarryTracker() { return carryTracker_; }
  static MMInteractiveApplicator* PutBackArea() { return putBackArea_; }
  // Draws the tile's look with the word's text in the look's language into a new picture of the card store.
  static MMPicture DrawCard(const WordTileLook& look, const std::string& text, MMPoint textAt);

 private:
  void OnEnter();
  void OnLeave();
  void OnClick();
  void Tell(std::uint8_t code, std::int16_t value);
  // The text artist's place: the centre of the picture's bounds.
  MMPoint TextPlace();
  static void MakeShared(const WordTileLook& look);
  static void FreeShared();

  RolloverClickHandler* handler_;
  std::int32_t hoverReport_ = 1;
  MMPictureArtist* picture_;
  MMStringArtist* text_;
  std::uint16_t word_;
  WordTileLook look_;

  static inline std::int16_t instances_ = 0;
  static inline Tracker* hoverTracker_ = nullptr;
  static inline Tracker* carryTracker_ = nullptr;
  static inline MMInteractiveApplicator* putBackArea_ = nullptr;
  static inline MMMolecule* sharedMolecule_ = nullptr;
};
