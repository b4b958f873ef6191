// A button with a lower-case label from the title strings: a picture with the label centred below it, or the
// label alone; a hot spot over the picture and the label's frame box takes the presses.
#pragma once

#include <cstdint>

#include "framework/pictures/picture.h"
#include "framework/scene/mm_object.h"
#include "framework/util/mm_rect.h"

class HotSpot;
class MMCommand;
class MMHotSpotArtist;
class MMPictureArtist;
class MMStringArtist;

class TextButton : public MMObject {
 public:
  static constexpr int kLabelHeight = 18;
  // Record rows: 0 picture, 1 title string number of the label, 2 optional disabled picture.
  TextButton(std::uint16_t record, MMCommand* command, MMPoint position, int textOnly);
  ~TextButton() override;
  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;
  void Enable();
  void Disable();
  int IsPressed() const;
  void SetPressed(int pressed);

  MMStringArtist* Label() const { return label_; }
  MMHotSpotArtist* FrameBox() const { return frame_; }
  MMPictureArtist* Artist() const { return artist_; }
  HotSpot* Spot() const { return spot_; }

 private:
  MMPictureArtist* artist_ = nullptr;
  MMHotSpotArtist* frame_;
  MMStringArtist* label_;
  HotSpot* spot_;
  MMPicture picture_;
  MMPicture disabledPicture_;
  bool hasDisabledPicture_ = false;
  bool attached_ = false;
};
