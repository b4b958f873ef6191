// More of the title's controls: the toggle click handler, a hot spot over click areas, a two-picture button,
// a text item, a picture switch, a hot spot with a pointer picture, and a toggle control.
#pragma once

#include <cstdint>
#include <vector>

#include "classroom/shell/controls/click_handlers.h"
#include "framework/pictures/picture.h"
#include "framework/scene/mm_object.h"
#include "framework/util/mm_rect.h"

class MMArtist;
class MMFont;
class MMHotSpotArtist;
class MMPictureArtist;
class MMSoundChannel;
class MMStringArtist;
class MMTwoStateArtist;
class Tracker;

// Tracks a press like PushClickHandler but tells its owner the look (event 66: 1 inside, 0 outside) and,
// after a release inside or not, event 8.
class ToggleClickHandler : public RolloverClickHandler {
 public:
  using RolloverClickHandler::RolloverClickHandler;
  int HandleEvent(const MMInputEvent& event) override;

 private:
  std::int32_t tracking_ = 0;
};

// Posts its command on every event with the button pressed now or held inside one of its areas.
class HotSpot : public MMInteractor, public Switchable {
 public:
  HotSpot(MMArtist* first, MMArtist* second, MMCommand* command);
  int HandleEvent(const MMInputEvent& event) override;
  std::int32_t pressed = 0;

 private:
  MMArtist* areas_[2];
};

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

class TextItem : public MMObject {
 public:
  TextItem(const char* text, MMPoint position, std::uint16_t colour, std::int16_t layer, MMFont* font,
           std::uint8_t verticalAlignment, std::uint8_t horizontalAlignment);
  ~TextItem() override;
  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;
  MMStringArtist* Artist() const { return artist_; }

 private:
  MMStringArtist* artist_;
};

// Up to five pictures (tag-2 rows) at one place, one shown at a time; a press posts the command.
class PictureSwitch : public MMObject {
 public:
  static constexpr int kMaxPictures = 5;
  PictureSwitch(std::uint16_t record, MMCommand* command);
  ~PictureSwitch() override;
  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;
  // An index outside the pictures shows picture 0.
  void SetState(int index);
  // The next picture, after the last the first.
  void Advance();
  int State() const { return state_; }
  int Count() const { return static_cast<int>(pictures_.size()); }
  MMPictureArtist* Artist() const { return artist_; }

 private:
  std::vector<MMPicture> pictures_;
  MMPictureArtist* artist_;
  SimpleClickHandler* handler_;
  int state_ = 0;
};

// An invisible area that shows the pointer picture of script record 1121 through a tracker while the mouse is
// over it.
class PointerHotSpot : public MMObject, public EventTarget {
 public:
  static constexpr std::uint16_t kPointerRecord = 1121;
  PointerHotSpot(const MMRect& rect, Tracker* tracker, std::int16_t layer, MMCommand* command);
  ~PointerHotSpot() override;
  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;
  void HandleEvent(std::uint8_t code, std::int16_t value) override;
  void SetHidden(int hidden);
  int IsHidden() const;
  RolloverClickHandler* Handler() const { return handler_; }

 private:
  MMHotSpotArtist* area_;
  RolloverClickHandler* handler_;
  Tracker* tracker_;
  std::uint16_t pointerPicture_ = 0xFFFF;
  MMPoint pointerSpot_;
};

// Two pictures (rows 0 and 5) that swap while pressed; a hover sound (row 8) plays on the button channel when
// nothing else plays there.
class ToggleControl : public MMObject, public EventTarget {
 public:
  ToggleControl(std::uint16_t record, MMCommand* command, MMSoundChannel* channel);
  ~ToggleControl() override;
  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;
  void HandleEvent(std::uint8_t code, std::int16_t value) override;
  MMTwoStateArtist* Artist() const { return artist_; }
  ToggleClickHandler* Handler() const { return handler_; }

 private:
  MMTwoStateArtist* artist_;
  ToggleClickHandler* handler_;
  MMSoundChannel* channel_;
  std::uint16_t hoverSound_ = 0xFFFF;
};
