/*
 * Runs rows of picture buttons with at most one selected. Build gives each button a command that
 * sends its index back to the panel, so a click passes through HandleEvent to Select, which moves
 * the selection and then tells the listener. The panel switches a button's look by sending it
 * kSelectState, and the button changes its picture and click sound. PointerButton adds a hover
 * picture drawn by one tracker that all its instances share and count.
 */
#include "classroom/shell/panels/button_panel.h"

#include "classroom/shell/controls/click_handlers.h"
#include "classroom/shell/controls/script_state_button.h"
#include "classroom/shell/drag/tracker.h"
#include "classroom/shell/records/keyed_rows.h"
#include "framework/app/mm_application.h"
#include "framework/resources/script_record.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/mm_enclosure.h"

namespace {}  // namespace

// Any non-zero reselect is stored as 1.
ButtonPanelBase::ButtonPanelBase(EventTarget* listener, std::uint8_t eventCode, int reselect)
    : listener_(listener), reselect_(reselect != 0 ? 1 : 0), eventCode_(eventCode) {}

// The panel owns its buttons, so nobody else may delete one that it still lists.
ButtonPanelBase::~ButtonPanelBase() {
  for (EventElement* button : buttons_) delete button;
}

// The template body lives in this source file, so only the constructors below can instantiate it.
// A new button type needs its own panel constructor here.
template <typename ButtonType>
void ButtonPanelBase::Build(std::uint16_t panelRecord, int initialSelection) {
  const MMScriptRecord record(panelRecord, kKeyedRowWidth);
  const std::int32_t count = CountTaggedRows(record, 0);
  for (std::int32_t i = 0; i < count; ++i) {
    const std::uint16_t buttonRecord = record.GetId(FindTaggedRow(record, 0, static_cast<int>(i)), 2);
    // The command carries the button's place in the row order, which is also its index in
    // buttons_. The third tag-0 row therefore reports 2.
    auto* command = new EventCommand(this, SceneEvent::kPanelChoice, static_cast<std::int16_t>(i));
    buttons_.push_back(new ButtonType(buttonRecord, command, reselect_));
  }
  selection_ = -1;
  // This must follow the loop, because SetSelection refuses an index that has no button yet. The
  // listener is not told of the initial choice, and a value such as -1 starts the panel with
  // nothing selected.
  SetSelection(initialSelection);
}

ButtonPanel::ButtonPanel(EventTarget* listener, std::uint16_t panelRecord, std::uint8_t eventCode,
                         int initialSelection, int reselect)
    : ButtonPanelBase(listener, eventCode, reselect) {
  Build<PanelButton>(panelRecord, initialSelection);
}

PointerButtonPanel::PointerButtonPanel(EventTarget* listener, std::uint16_t panelRecord,
                                       std::uint8_t eventCode, int initialSelection, int reselect)
    : ButtonPanelBase(listener, eventCode, reselect) {
  Build<PointerButton>(panelRecord, initialSelection);
}

void ButtonPanelBase::HandleEvent(std::uint8_t code, std::int16_t value) {
  switch (code) {
    case SceneEvent::kPanelChoice:
      Select(value);
      break;
    case SceneEvent::kPanelSetSelection:
      SetSelection(value);
      break;
    case SceneEvent::kPanelClearSelection:
      ClearSelection();
      break;
    default:
      break;
  }
}

// The path for a user's choice. With button 1 selected, choosing 2 switches 1 off and 2 on and
// then sends (eventCode_, 2). Choosing 1 again changes no picture and reaches the listener only
// when reselect_ is set.
void ButtonPanelBase::Select(int index) {
  if (index == selection_) {
    if (reselect_ != 0 && listener_ != nullptr && Valid(index))
      listener_->HandleEvent(eventCode_, selection_);
    return;
  }
  if (!Valid(index)) return;
  // The selection moves before the listener is called, so a listener that asks for Selection()
  // already gets the new index.
  SetSelection(index);
  if (listener_ != nullptr) listener_->HandleEvent(eventCode_, static_cast<std::int16_t>(index));
}

// Changes the selection without telling the listener. An index out of range leaves the current
// selection standing; use ClearSelection to have none.
void ButtonPanelBase::SetSelection(int index) {
  if (index == selection_ || !Valid(index)) return;
  // The old button is switched off before selection_ is overwritten, since afterwards its index
  // would be lost. The check covers -1, when there is no old button.
  if (Valid(selection_)) Button(selection_)->HandleEvent(SceneEvent::kSelectState, 0);
  selection_ = static_cast<std::int16_t>(index);
  Button(index)->HandleEvent(SceneEvent::kSelectState, 1);
}

void ButtonPanelBase::ClearSelection() {
  if (Valid(selection_)) Button(selection_)->HandleEvent(SceneEvent::kSelectState, 0);
  selection_ = -1;
}

void ButtonPanelBase::AttachToEnclosure(MMEnclosure* enclosure) {
  for (EventElement* button : buttons_) button->AttachToEnclosure(enclosure);
}

void ButtonPanelBase::DetachFromEnclosure(MMEnclosure* enclosure) {
  for (EventElement* button : buttons_) button->DetachFromEnclosure(enclosure);
}

// Takes the normal picture from tag 0, the selected one from tag 5, the position from tag 1 and
// the layer from tag 2, with layer 0 when that row is absent. The button starts unselected.
PanelButton::PanelButton(std::uint16_t buttonRecord, MMCommand* command, int reselect) : reselect_(reselect) {
  const MMScriptRecord record(buttonRecord, kKeyedRowWidth);
  normal_ = MMPicture(MediaRow(record, 0));
  selected_ = MMPicture(MediaRow(record, 5));
  const std::int32_t layerRow = FindTaggedRow(record, 2);
  artist_ =
      new MMPictureArtist(normal_, PointRow(record, 1), layerRow >= 0 ? record.GetShort(layerRow, 2) : 0);
  handler_ = new SimpleClickHandler(command, artist_, RecordClickSound(buttonRecord), StandardCursor());
  artist_->SetInteractor(handler_);
}

// The button owns both objects. The handler was made with a pointer to the artist, so it goes
// first.
PanelButton::~PanelButton() {
  delete handler_;
  delete artist_;
}

ClickHandler* PanelButton::Handler() const {
  return handler_;
}

void PanelButton::ShowSelected(int selected) {
  if (selected != 0) {
    artist_->SetPicture(selected_);
    // Choosing the selected button again is silent unless the panel repeats choices.
    if (reselect_ == 0) handler_->SetSoundEnabled(0);
  } else {
    artist_->SetPicture(normal_);
    // Sound comes back on deselection, so the button clicks again the next time it can be chosen.
    handler_->SetSoundEnabled(1);
  }
}

void PanelButton::HandleEvent(std::uint8_t code, std::int16_t value) {
  if (code == SceneEvent::kSelectState) ShowSelected(value);
}

void PanelButton::AttachToEnclosure(MMEnclosure* enclosure) {
  enclosure->AddArtist(artist_);
}

void PanelButton::DetachFromEnclosure(MMEnclosure* enclosure) {
  enclosure->RemoveArtist(artist_);
}

// Uses the empty base constructor and fills the inherited fields itself, because it needs a
// rollover handler that also knows this button. The base destructor still frees the artist and
// handler.
PointerButton::PointerButton(std::uint16_t buttonRecord, MMCommand* command, int reselect) {
  reselect_ = reselect;
  const MMScriptRecord record(buttonRecord, kKeyedRowWidth);
  normal_ = MMPicture(MediaRow(record, 0));
  selected_ = MMPicture(MediaRow(record, 5));
  pointerId_ = MediaRow(record, 3);
  grabOffset_ = PointRow(record, 11);
  const std::int32_t layerRow = FindTaggedRow(record, 2);
  const std::int16_t layer = layerRow >= 0 ? record.GetShort(layerRow, 2) : 0;
  artist_ = new MMPictureArtist(normal_, PointRow(record, 1), layer);
  handler_ =
      new RolloverClickHandler(command, this, artist_, RecordClickSound(buttonRecord), StandardCursor());
  artist_->SetInteractor(handler_);
  // Only the button that raises the count from 0 makes the tracker, in the scene current at that
  // moment and 1000 above its own layer: layer 200 gives 1200. Without a scene the pointer stays
  // null, hence the checks in HandleEvent.
  if (instances_++ == 0 && MMCurrentApplication != nullptr &&
      MMCurrentApplication->CurrentScene() != nullptr) {
    sharedTracker_ =
        new Tracker(MMCurrentApplication->CurrentScene(), static_cast<std::int16_t>(layer + 1000),
                    MediaRow(record, 3), grabOffset_, nullptr);
  }
}

PointerButton::~PointerButton() {
  // The last button takes the tracker with it. Resetting the pointer lets a later first button
  // make a new one.
  if (--instances_ == 0) {
    delete sharedTracker_;
    sharedTracker_ = nullptr;
  }
}

void PointerButton::HandleEvent(std::uint8_t code, std::int16_t value) {
  switch (code) {
    case SceneEvent::kPointerEntered:
      if (sharedTracker_ != nullptr && sharedTracker_->GetState() == 0) {
        // The tracker is shared, so each start hands over this button's own picture and grab
        // offset.
        sharedTracker_->Start(pointerId_, grabOffset_, nullptr);
      }
      break;
    case SceneEvent::kPointerLeft:
      if (sharedTracker_ != nullptr) sharedTracker_->Stop();
      break;
    default:
      // Selection events still need the base class; without this call the button would never
      // change its picture.
      PanelButton::HandleEvent(code, value);
      break;
  }
}
