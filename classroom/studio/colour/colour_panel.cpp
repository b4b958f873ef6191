/*
 * Keeps the current paint colour in step between the swatches, the pots, the tool palette and the
 * screen. Swatch buttons and pots both report through HandleEvent, and either way the change ends
 * in SetColour, which has the pots translate the colour number into a palette index. The pots'
 * pick-up state is steered from here as well: a chosen swatch clears it and a begun stroke sets
 * it.
 */
#include "classroom/studio/colour/colour_panel.h"

#include "classroom/shell/controls/script_state_button.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/studio/colour/paint_mixing.h"
#include "classroom/studio/colour/paint_pots.h"
#include "classroom/studio/tools/tool_palette.h"
#include "framework/app/mm_application.h"
#include "framework/resources/script_record.h"

// Button i carries its own index as the event value, so the order of the records decides which
// swatch is chosen.
SwatchRow::SwatchRow(const std::vector<std::uint16_t>& buttonRecords, EventTarget* panel, std::uint8_t code) {
  for (std::size_t i = 0; i < buttonRecords.size(); ++i)
    buttons_.push_back(
        new ScriptButton(buttonRecords[i], new EventCommand(panel, code, static_cast<std::int16_t>(i))));
}

SwatchRow::~SwatchRow() {
  for (ScriptButton* button : buttons_) delete button;
}

void SwatchRow::AttachToEnclosure(MMEnclosure* enclosure) {
  for (ScriptButton* button : buttons_) button->AttachToEnclosure(enclosure);
}

void SwatchRow::DetachFromEnclosure(MMEnclosure* enclosure) {
  for (ScriptButton* button : buttons_) button->DetachFromEnclosure(enclosure);
}

ColourPanel::ColourPanel(std::uint16_t recordId, ToolPalette* palette, MMMolecule* scene)
    : ColourPanelBase(palette, scene), recordId_(recordId) {
  Build();
}

ColourPanel::~ColourPanel() {
  // Both objects must be out of the scene before they are deleted, or it would keep pointers to
  // them.
  SetHidden(1);
  delete swatches_;
  delete pots_;
}

void ColourPanel::Build() {
  const MMScriptRecord record(recordId_, kKeyedRowWidth);
  std::vector<std::uint16_t> buttons;
  // The buttons are numbered from 0 without gaps: with rows 0, 1 and 3, only the first two are
  // made.
  for (std::int32_t i = 0, row; (row = FindTaggedRow(record, 2, i)) >= 0; ++i)
    buttons.push_back(record.GetId(row, 2));
  swatches_ = new SwatchRow(buttons, this, kChooseSwatch);
  const std::int32_t potsRow = FindTaggedRow(record, 1);
  pots_ = new PaintPots(potsRow >= 0 ? record.GetId(potsRow, 2) : 0xFFFF, palette_, this, scene_);
  const std::int32_t startRow = FindTaggedRow(record, 0);
  colour_ = startRow >= 0 ? static_cast<std::uint8_t>(record.GetLong(startRow, 2)) : paint_colour::kDefault;
  // Needs the pots, since they hold the colour records; hence they are built first.
  paletteIndex_ = pots_->GetColourIndex(colour_);
  SetDisplayColour(paletteIndex_);
}

void ColourPanel::HandleEvent(std::uint8_t code, std::int16_t value) {
  if (code == kChooseSwatch)
    ChooseSwatch(value);
  else if (code == kSetColour)
    SetColour(static_cast<std::uint8_t>(value));
}

void ColourPanel::ChooseSwatch(int swatch) {
  const MMScriptRecord record(recordId_, kKeyedRowWidth);
  const std::int32_t row = FindTaggedRow(record, 3, swatch);
  if (swatch < 0 || row < 0) return;
  SetColour(static_cast<std::uint8_t>(record.GetLong(row, 2)));
  // With pick-up cleared, the next pot pressed with a painting tool receives the swatch's colour
  // instead of giving its own.
  pots_->HandleEvent(PaintPots::kClearPickUp, -1);
}

// Colour 255 is kept as the number, but its palette index is that of colour 7.
void ColourPanel::SetColour(std::uint8_t colour) {
  colour_ = colour;
  paletteIndex_ = pots_->GetColourIndex(colour);
  palette_->SetColour(paletteIndex_);
  SetDisplayColour(paletteIndex_);
}

void ColourPanel::SetDisplayColour(std::uint8_t paletteIndex) {
  if (MMCurrentApplication == nullptr) return;
  // Works on a copy of the palette and overwrites just the key entry, so the colour's own entry
  // stays as it was.
  MMPalette palette = MMCurrentApplication->GetCanvasPalette();
  palette.entries[palette_->KeyValue()] = palette.entries[paletteIndex];
  MMCurrentApplication->ChangePalette(palette);
}

void ColourPanel::SetHidden(int flag) {
  if (flag != 0) {
    palette_->RemoveFromScene(swatches_);
    palette_->RemoveFromScene(pots_);
  } else {
    palette_->AddToScene(swatches_);
    palette_->AddToScene(pots_);
  }
}

// The index is not passed on: the pots ask the palette for its tool, so the palette must already
// hold the new one.
void ColourPanel::ToolChanged(int) {
  pots_->HandleEvent(PaintPots::kRefresh, -1);
}

void ColourPanel::StrokeBegun() {
  pots_->HandleEvent(PaintPots::kSetPickUp, -1);
}
