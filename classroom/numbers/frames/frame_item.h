// One picture of frame choice: the picture (through a colour map when its group has a colour set), a click
// box over it that picks it up, the frame it belongs in and the frame it was put in.
#pragma once

#include <array>
#include <cstdint>

#include "classroom/numbers/frames/frame_choice_rules.h"
#include "framework/pictures/picture.h"
#include "framework/scene/mm_object.h"

class MMCommand;
class MMHotSpotArtist;
class MMPictureArtist;
class PressClickHandler;

class FrameItem : public MMObject {
 public:
  static constexpr int kHotSpotWidth = 70, kHotSpotHeight = 55;

  // `pictureRecord`: key 0 the picture, key 1 its layer. The item owns the command.
  FrameItem(std::uint16_t pictureRecord, int rightFrame, int colourSet, MMCommand* command);
  ~FrameItem() override;
  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;

  // The picture's and the click box's centres on the point.
  void CentreOn(MMPoint p);
  // The picture's and the click box's top-left corners on the point.
  void MoveTo(MMPoint p);
  void SetShown(bool shown);
  void SetClickable(bool clickable);

  int RightFrame() const { return rightFrame_; }
  int Frame() const { return frame_; }
  void PutInFrame(int frame) { frame_ = frame; }
  std::uint16_t PictureId() const { return pictureId_; }
  // The colour map the picture is drawn through; null without a colour set.
  const std::uint8_t* ColourMap() const { return coloured_ ? colourMap_.data() : nullptr; }
  MMPictureArtist* Artist() const { return picture_; }
  MMHotSpotArtist* HotSpot() const { return hotSpot_; }
  int Width() const;
  int Height() const;

 private:
  std::uint16_t pictureId_;
  int rightFrame_;
  int frame_ = frames::kNoFrame;
  bool coloured_;
  std::array<std::uint8_t, 256> colourMap_{};
  MMPictureArtist* picture_;
  MMHotSpotArtist* hotSpot_;
  PressClickHandler* handler_;
};
