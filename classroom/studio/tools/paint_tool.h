// What every tool of the paint page shares: the tool itself (selected and deselected by the tool palette,
// painting through strokes), the mouse handler a tool puts over the drawing area, and the colour panel the
// palette asks for the current colour.
#pragma once

#include <cstdint>

#include "classroom/shell/panels/button_panel.h"
#include "framework/scene/mm_interactor.h"
#include "framework/util/mm_rect.h"

class MMMolecule;
class ToolPalette;

class PaintTool : public EventElement {
 public:
  PaintTool(ToolPalette* palette, MMMolecule* scene) : palette_(palette), scene_(scene) {}
  ~PaintTool() override = default;

  void HandleEvent(std::uint8_t code, std::int16_t value) override = 0;
  virtual void ShowPointer(int /*variant*/) {}
  virtual void Select() {}
  virtual void Deselect() {}
  virtual void Finish() {}
  virtual void Stroke(MMPoint /*from*/, MMPoint /*to*/) {}
  // 0: the tool undid nothing itself, the page undoes.
  virtual int Undo() { return 0; }
  virtual void SetColour(std::uint8_t /*paletteIndex*/) {}

  ToolPalette* Palette() const { return palette_; }
  MMMolecule* Scene() const { return scene_; }

 protected:
  ToolPalette* palette_;
  MMMolecule* scene_;
};

// The mouse handler of a tool over the drawing area: while active the tool's pointer picture stands in for
// the hidden system pointer.
class CanvasInteractor : public MMInteractor {
 public:
  static constexpr std::uint16_t kNoSound = 0xFFFF;

  CanvasInteractor(PaintTool* tool, std::uint16_t pressSound, std::uint16_t secondSound, MMPoint hotSpot,
                   MMPoint strokeOffset);
  // Stops the tool sound when it still plays.
  ~CanvasInteractor() override;

  void Activate() override;
  void Deactivate() override;

  int Active() const { return active_; }
  MMPoint LastPoint() const { return lastPoint_; }
  void SetHotSpot(MMPoint hotSpot) { hotSpot_ = hotSpot; }
  MMPoint HotSpot() const { return hotSpot_; }
  void SetStrokeOffset(MMPoint offset) { strokeOffset_ = offset; }
  MMPoint StrokeOffset() const { return strokeOffset_; }
  std::uint16_t PressSound() const { return pressSound_; }

 protected:
  // Inside the page view's bounds, right and bottom edges excluded.
  bool Inside(MMPoint point) const;
  void MovePointer(MMPoint point) const;
  ToolPalette& Palette() const { return *tool_->Palette(); }

  PaintTool* tool_;
  std::int32_t active_ = 0;
  MMPoint lastPoint_{-1, -1};
  MMPoint hotSpot_;
  MMPoint strokeOffset_;
  std::uint16_t pressSound_;
  std::uint16_t secondSound_;
};

// The colour panel as the tool palette sees it; the defaults are those of a page without a colour panel.
class ColourPanelBase {
 public:
  ColourPanelBase(ToolPalette* palette, MMMolecule* scene) : palette_(palette), scene_(scene) {}
  virtual ~ColourPanelBase() = default;
  ColourPanelBase(const ColourPanelBase&) = delete;
  ColourPanelBase& operator=(const ColourPanelBase&) = delete;

  virtual std::uint8_t GetColourIndex() { return 11; }
  // A picture id, or -1 for no pattern.
  virtual std::int32_t GetPatternId() { return -1; }
  virtual void SetHidden(int /*flag*/) {}
  virtual void ToolChanged(int /*toolIndex*/) {}
  virtual void StrokeBegun() {}

 protected:
  ToolPalette* palette_;
  MMMolecule* scene_;
};
