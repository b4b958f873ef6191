// A picture of the number activities drawn in one of the title's colour sets, with a mark that shows over it
// when it is marked (a wrong drop or a wrong try) and a click box that posts a command. The rule games'
// objects and shapes and the pattern items are such pictures.
#pragma once

#include <array>
#include <cstdint>

#include "framework/scene/mm_object.h"
#include "framework/util/mm_rect.h"

class MMCommand;
class MMHotSpotArtist;
class MMPictureArtist;
class PressClickHandler;

class MarkedPicture : public MMObject {
 public:
  struct Look {
    std::uint16_t picture = 0xFFFF;
    std::uint16_t mark = 0xFFFF;
    // The colour set (of the title's colour sets) the picture's entries 16-20 are drawn in.
    int colourSet = 0;
    std::int16_t layer = 0;
    std::int16_t markLayer = 0;
    // The click box's size; zero: the picture's size.
    MMPoint clickBoxSize;
    // The mark stands centred on the picture rather than at its corner.
    bool centreMark = false;
    // The click box is there only while the picture also takes clicks (else whenever it is shown).
    bool boxOnlyWhileClickable = false;
    // Switching clicks off also takes the click box away, so that it never covers what lies under it.
    bool clicksOffHideBox = false;
  };

  // The picture owns the command (none for a picture that is never clicked).
  MarkedPicture(const Look& look, MMCommand* command);
  ~MarkedPicture() override;
  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;

  // The picture's and the click box's top-left corner.
  void MoveTo(MMPoint p);
  // Shows the picture, its click box and (when marked) the mark, or hides them all.
  void SetShown(bool shown);
  void SetClickable(bool clickable);
  // The mark shows while the picture does.
  void SetMarked(bool marked);
  // The picture's layer; the mark and the click box lie one above it.
  void SetLayer(std::int16_t layer);

  bool Marked() const { return marked_; }
  bool Clickable() const;
  bool IsShown() const;
  MMPoint Size() const;
  MMPoint Position() const;
  std::uint16_t PictureId() const { return look_.picture; }
  const std::uint8_t* ColourMap() const { return colourMap_.data(); }
  MMPictureArtist* Artist() const { return picture_; }
  MMHotSpotArtist* HitBox() const { return hitBox_; }

 private:
  Look look_;
  bool marked_ = false;
  std::array<std::uint8_t, 256> colourMap_{};
  MMPictureArtist* picture_;
  MMPictureArtist* mark_;
  MMHotSpotArtist* hitBox_;
  PressClickHandler* handler_;
};
