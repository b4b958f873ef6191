// One item of the pattern activity: its picture drawn in its colour, the mark of a wrong try, and a click box
// over the picture; tray items carry a choice number, line and unit items none.
#pragma once

#include <array>
#include <cstdint>

#include "classroom/numbers/patterns/pattern_rules.h"
#include "framework/scene/mm_object.h"
#include "framework/util/mm_rect.h"

class MMCommand;
class MMHotSpotArtist;
class MMPictureArtist;
class PressClickHandler;

class PatternItem : public MMObject {
 public:
  static constexpr std::int16_t kLayer = 1000;
  static constexpr std::int16_t kNoChoice = -1;

  // The item owns the command (none for items that are never clicked).
  PatternItem(const patterns::Item& item, std::int16_t choice, MMCommand* command);
  ~PatternItem() override;
  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;

  // The picture's and the click box's top-left corner; the mark is centred on the picture.
  void MoveTo(MMPoint p);
  void SetShown(bool shown);
  void SetClickable(bool clickable);
  void SetLayer(std::int16_t layer);
  void SetWrong(bool wrong);

  const patterns::Item& Item() const { return item_; }
  std::int16_t Choice() const { return choice_; }
  bool Wrong() const { return wrong_; }
  bool IsShown() const;
  MMPoint Position() const;
  MMPictureArtist* Artist() const { return picture_; }

 private:
  patterns::Item item_;
  std::int16_t choice_;
  bool wrong_ = false;
  std::array<std::uint8_t, 256> colourMap_{};
  MMPictureArtist* picture_;
  MMPictureArtist* mark_;
  MMHotSpotArtist* hitBox_;
  PressClickHandler* handler_;
};
