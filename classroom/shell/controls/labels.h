// Controls that show text or a framed picture: a filled box with a label, a picture button with an invisible
// click box, and a picture with a label on it.
#pragma once

#include <cstdint>

#include "classroom/shell/controls/click_handlers.h"
#include "framework/pictures/picture.h"
#include "framework/scene/mm_object.h"
#include "framework/util/mm_rect.h"

class MMFont;
class MMHotSpotArtist;
class MMPictureArtist;
class MMRectArtist;
class MMStringArtist;

// A filled rectangle that takes clicks, with a text centred on it or at its top-left corner.
class FramedLabel : public MMObject {
 public:
  FramedLabel(const MMRect& rect, const char* text, std::uint16_t fillColour, std::uint16_t textColour,
              std::int16_t layer, MMCommand* command, MMFont* font, int centred);
  ~FramedLabel() override;
  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;
  void SetText(const char* text);
  MMStringArtist* Label() const { return label_; }
  MMRectArtist* Box() const { return box_; }

 private:
  MMRectArtist* box_;
  MMInteractor* handler_;
  MMStringArtist* label_;
  // Not centred: the text's line hangs from the box's top-left corner, placed once the text can be measured.
  bool hangsFromCorner_ = false;
};

// A picture with an invisible click box one layer above it.
class FramedPictureButton : public MMObject {
 public:
  FramedPictureButton(std::uint16_t pictureId, MMPoint position, std::int16_t layer, MMCommand* command,
                      const MMRect& clickRect, std::uint16_t clickSound);
  ~FramedPictureButton() override;
  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;
  void SetPicture(std::uint16_t pictureId);
  MMPictureArtist* Artist() const { return artist_; }
  MMHotSpotArtist* ClickBox() const { return clickBox_; }

 private:
  MMPictureArtist* artist_;
  MMHotSpotArtist* clickBox_;
  SimpleClickHandler* handler_;
};

// A picture from a script record (0 picture, 1 layer, 2 optional title string of the label, 3 optional label
// position, 4 optional picture position, 5 optional second picture) with a label in the title font.
class LabelledPicture : public MMObject, public Switchable {
 public:
  LabelledPicture(std::uint16_t record, MMCommand* command);
  ~LabelledPicture() override;
  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;
  void SetEnabled(int flag) override;
  void SetHidden(int hidden);
  void MoveTo(MMPoint p);
  void SetText(const char* text);
  void SetNumber(int n);
  void ShowFirstPicture();
  void ShowSecondPicture();
  void SetLayer(std::int16_t layer);
  MMPictureArtist* Artist() const { return artist_; }
  MMStringArtist* Label() const { return label_; }

 private:
  void PlaceLabel();
  MMPictureArtist* artist_;
  PressClickHandler* handler_;
  MMStringArtist* label_;
  MMPicture first_;
  MMPicture second_;
  bool labelFixed_ = false;
  MMPoint labelPosition_;
};
