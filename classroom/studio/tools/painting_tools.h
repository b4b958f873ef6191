// The tools that put paint on the page: the brush (sizes from a size panel, a looping paint sound), the
// eraser (a brush whose pattern is the page's template picture) and the paint bucket.
#pragma once

#include <cstdint>
#include <memory>

#include "classroom/studio/tools/brush_interactor.h"
#include "classroom/studio/tools/paint_tool.h"

class ButtonPanel;

class BrushTool : public PaintTool {
 public:
  static constexpr std::uint8_t kSelectSize = 19;

  BrushTool(ToolPalette* palette, MMMolecule* scene, std::uint16_t recordId);
  ~BrushTool() override;

  void HandleEvent(std::uint8_t code, std::int16_t value) override;
  void ShowPointer(int variant) override;
  void Select() override;
  void Deselect() override;
  void Stroke(MMPoint from, MMPoint to) override;
  // The size panel is in the scene only while the tool is selected.
  void AttachToEnclosure(MMEnclosure*) override {}
  void DetachFromEnclosure(MMEnclosure*) override {}

  void SelectSize(int size, int reapply);

  BrushInteractor& Interactor() { return *interactor_; }
  ButtonPanel* SizePanel() const { return sizePanel_; }
  int CurrentSize() const { return size_; }
  int Spacing() const { return spacing_; }

 protected:
  // Makes the page view take this tool's interactor.
  void TakeCanvas();
  void ShowSizePanel(int show);

 private:
  void Build();

  std::uint16_t recordId_;
  std::unique_ptr<BrushInteractor> interactor_;
  ButtonPanel* sizePanel_ = nullptr;
  std::int16_t size_ = 0;
  std::int16_t spacing_ = 1;
};

class EraserTool : public BrushTool {
 public:
  static constexpr std::uint8_t kNewPagePicture = 43;

  using BrushTool::BrushTool;
  void HandleEvent(std::uint8_t code, std::int16_t value) override;
  void Select() override;

 private:
  void UseTemplateAsPattern();
};

class FillTool : public PaintTool {
 public:
  FillTool(ToolPalette* palette, MMMolecule* scene, std::uint16_t recordId);
  ~FillTool() override;

  void HandleEvent(std::uint8_t, std::int16_t) override {}
  void ShowPointer(int variant) override;
  void Select() override;
  void Deselect() override;
  void Stroke(MMPoint from, MMPoint to) override;
  void AttachToEnclosure(MMEnclosure*) override {}
  void DetachFromEnclosure(MMEnclosure*) override {}

  FillInteractor& Interactor() { return *interactor_; }

 private:
  std::uint16_t recordId_;
  std::unique_ptr<FillInteractor> interactor_;
};

// The colour and pattern of the colour panel go to the page.
void TakePanelColourAndPattern(ToolPalette& palette);
