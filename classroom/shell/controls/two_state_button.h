#pragma once

#include <cstdint>

#include "framework/pictures/picture.h"
#include "framework/scene/mm_object.h"
#include "framework/util/mm_rect.h"

class MMCommand;
class MMPictureArtist;
class PressClickHandler;

// A button with an enabled and a disabled picture; it takes clicks only when enabled.
class TwoStateButton : public MMObject {
 public:
  TwoStateButton(MMPoint position, std::uint16_t enabledPicture, std::uint16_t disabledPicture,
                 std::uint16_t clickSound, MMCommand* command, std::int16_t layer);
  ~TwoStateButton() override;
  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;
  // Disabled look, no clicks.
  void ShowFirstState();
  // Enabled look, clicks.
  void ShowSecondState();
  MMPictureArtist* Artist() const { return artist_; }
  PressClickHandler* Handler() const { return handler_; }

 private:
  MMPictureArtist* artist_;
  PressClickHandler* handler_;
  MMPicture enabled_;
  MMPicture disabled_;
};
