// Rows of picture buttons of which at most one is selected, built from a panel record (one tag-0 row per
// button record). Choosing a button selects it and tells the panel's listener (event code, index).
#pragma once

#include <cstdint>
#include <vector>

#include "classroom/shell/events/event_command.h"
#include "framework/pictures/picture.h"
#include "framework/scene/mm_object.h"

class MMPictureArtist;
class SimpleClickHandler;
class RolloverClickHandler;
class ClickHandler;
class Tracker;

// A title object that receives events and can be added to a molecule.
class EventElement : public EventTarget, public MMObject {};

class ButtonPanelBase : public EventElement {
 public:
  ~ButtonPanelBase() override;
  void HandleEvent(std::uint8_t code, std::int16_t value) override;
  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;
  // Indices outside the panel's buttons are ignored.
  virtual void SetSelection(int index);
  virtual void Select(int index);
  virtual void ClearSelection();

  int Count() const { return static_cast<int>(buttons_.size()); }
  int Selection() const { return selection_; }
  EventElement* Button(int index) const { return buttons_[static_cast<std::size_t>(index)]; }

 protected:
  ButtonPanelBase(EventTarget* listener, std::uint8_t eventCode, int reselect);
  // Makes one button per tag-0 row of the panel record, then shows the initial selection.
  template <typename ButtonType>
  void Build(std::uint16_t panelRecord, int initialSelection);
  bool Valid(int index) const { return index >= 0 && index < Count(); }

  std::vector<EventElement*> buttons_;
  EventTarget* listener_;
  std::int16_t selection_ = -1;
  std::int32_t reselect_;
  std::uint8_t eventCode_;
};

class ButtonPanel : public ButtonPanelBase {
 public:
  ButtonPanel(EventTarget* listener, std::uint16_t panelRecord, std::uint8_t eventCode, int initialSelection,
              int reselect);
};

class PointerButtonPanel : public ButtonPanelBase {
 public:
  PointerButtonPanel(EventTarget* listener, std::uint16_t panelRecord, std::uint8_t eventCode,
                     int initialSelection, int reselect);
};

class PanelButton : public EventElement {
 public:
  PanelButton(std::uint16_t buttonRecord, MMCommand* command, int reselect);
  ~PanelButton() override;
  void HandleEvent(std::uint8_t code, std::int16_t value) override;
  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;
  MMPictureArtist* Artist() const { return artist_; }
  ClickHandler* Handler() const;

 protected:
  PanelButton() = default;
  void ShowSelected(int selected);
  MMPictureArtist* artist_ = nullptr;
  ClickHandler* handler_ = nullptr;
  MMPicture normal_;
  MMPicture selected_;
  std::int32_t reselect_ = 0;
};

// A panel button that also shows a pointer picture, through one tracker shared by all such buttons, while the
// mouse is over it.
class PointerButton : public PanelButton {
 public:
  PointerButton(std::uint16_t buttonRecord, MMCommand* command, int reselect);
  ~PointerButton() override;
  void HandleEvent(std::uint8_t code, std::int16_t value) override;
  static Tracker* SharedTracker() { return sharedTracker_; }

 private:
  std::uint16_t pointerId_ = 0xFFFF;
  MMPoint grabOffset_;
  static inline std::int16_t instances_ = 0;
  static inline Tracker* sharedTracker_ = nullptr;
};
