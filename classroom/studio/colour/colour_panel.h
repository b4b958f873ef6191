// The colour panel of the paint page: a row of swatches, the paint pots, and the current colour, which the
// palette's key entry shows on the screen (everything drawn in the key value takes the current colour).
#pragma once

#include <cstdint>
#include <vector>

#include "classroom/shell/events/event_command.h"
#include "classroom/studio/tools/paint_tool.h"
#include "framework/scene/mm_object.h"

class PaintPots;
class ScriptButton;

// One button per swatch; button n tells the colour panel "swatch n chosen".
class SwatchRow : public MMObject {
 public:
  SwatchRow(const std::vector<std::uint16_t>& buttonRecords, EventTarget* panel, std::uint8_t code);
  ~SwatchRow() override;
  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;
  int Count() const { return static_cast<int>(buttons_.size()); }
  ScriptButton* Button(int index) const { return buttons_[static_cast<std::size_t>(index)]; }

 private:
  std::vector<ScriptButton*> buttons_;
};

class ColourPanel : public ColourPanelBase, public EventTarget {
 public:
  static constexpr std::uint8_t kChooseSwatch = 33;
  static constexpr std::uint8_t kSetColour = 34;

  ColourPanel(std::uint16_t recordId, ToolPalette* palette, MMMolecule* scene);
  // Takes the swatch row and the pots out of the scene when they are in it.
  ~ColourPanel() override;

  std::uint8_t GetColourIndex() override { return paletteIndex_; }
  void SetHidden(int flag) override;
  void ToolChanged(int toolIndex) override;
  void StrokeBegun() override;
  void HandleEvent(std::uint8_t code, std::int16_t value) override;

  void ChooseSwatch(int swatch);
  void SetColour(std::uint8_t colour);
  // The key entry of the canvas palette becomes the entry of the palette index.
  void SetDisplayColour(std::uint8_t paletteIndex);

  std::uint8_t ColourNumber() const { return colour_; }
  SwatchRow* Swatches() const { return swatches_; }
  PaintPots* Pots() const { return pots_; }

 private:
  void Build();

  std::uint16_t recordId_;
  SwatchRow* swatches_ = nullptr;
  PaintPots* pots_ = nullptr;
  std::uint8_t paletteIndex_ = 11;
  std::uint8_t colour_ = 7;
};
