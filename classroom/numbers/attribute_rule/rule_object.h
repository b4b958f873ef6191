// One object of the attribute rule game: its picture drawn in the colour set of its colour, a mark shown
// after a wrong drop at the first level, a click box that picks it up, the box it belongs in and the box it
// was put in.
#pragma once

#include <array>
#include <cstdint>

#include "classroom/numbers/attribute_rule/attribute_rules.h"
#include "framework/scene/mm_object.h"
#include "framework/util/mm_rect.h"

class MMCommand;
class MMHotSpotArtist;
class MMPictureArtist;
class PressClickHandler;

class RuleObject : public MMObject {
 public:
  static constexpr int kHotSpotSize = 48;

  // `pictureRecord`: key 0 the object picture, key 1 the mark picture (the object picture when absent). The
  // object owns the command.
  RuleObject(std::uint16_t pictureRecord, const attribute_rule::AttributeSet& attributes, int rightBox,
             std::int16_t layer, MMCommand* command);
  ~RuleObject() override;
  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;

  void MoveTo(MMPoint p);
  // Shows the picture, the click box and (when marked) the mark, or hides them all.
  void SetShown(bool shown);
  void SetClickable(bool clickable);
  void Mark();

  const attribute_rule::AttributeSet& Attributes() const { return attributes_; }
  int RightBox() const { return rightBox_; }
  int Box() const { return box_; }
  void PutInBox(int box) { box_ = box; }
  bool Marked() const { return marked_; }
  bool Clickable() const;
  bool IsShown() const;
  std::uint16_t PictureId() const { return pictureId_; }
  const std::uint8_t* ColourMap() const { return colourMap_.data(); }
  MMPoint Position() const;
  MMPictureArtist* Artist() const { return picture_; }

 private:
  attribute_rule::AttributeSet attributes_;
  int rightBox_;
  int box_ = attribute_rule::kNoBox;
  bool marked_ = false;
  std::uint16_t pictureId_;
  std::array<std::uint8_t, 256> colourMap_{};
  MMPictureArtist* picture_;
  MMPictureArtist* mark_;
  MMHotSpotArtist* hotSpot_;
  PressClickHandler* handler_;
};
