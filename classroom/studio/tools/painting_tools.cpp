/*
 * Puts paint on the drawing page with a brush, an eraser or a fill. Selecting a tool sets the
 * page's colour or pattern and hands the page view the tool's interactor; Stroke then passes
 * points on to the page. Brush sizes, pointers and sounds are looked up in script records by tag
 * and size each time they are needed. The page's brush, colour and pattern are shared by the
 * tools, so each Select sets what its tool relies on.
 */
#include "classroom/studio/tools/painting_tools.h"

#include "classroom/shell/panels/button_panel.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/studio/page/drawing_page.h"
#include "classroom/studio/tools/tool_palette.h"
#include "framework/resources/script_record.h"

// Without a colour panel the page gets colour 11 and no pattern.
void TakePanelColourAndPattern(ToolPalette& palette) {
  ColourPanelBase* panel = palette.ColourPanel();
  DrawingPage& page = *palette.Page();
  page.SetColour(panel != nullptr ? panel->GetColourIndex() : 11);
  const std::int32_t pattern = panel != nullptr ? panel->GetPatternId() : -1;
  // -1 is tested before the cast: as a 16-bit id it would become 65535 and be taken for a picture.
  if (pattern == -1)
    page.ClearPattern();
  else
    page.SetPattern(MMPicture(static_cast<std::uint16_t>(pattern)));
}

BrushTool::BrushTool(ToolPalette* palette, MMMolecule* scene, std::uint16_t recordId)
    : PaintTool(palette, scene), recordId_(recordId) {
  Build();
}

BrushTool::~BrushTool() {
  // The view holds a plain pointer to the interactor, so it must let go before the interactor
  // dies. Comparing first leaves another tool's interactor in place.
  if (palette_->Page() != nullptr && palette_->Page()->View().GetInteractor() == interactor_.get())
    palette_->Page()->View().SetInteractor(nullptr);
  if (sizePanel_ != nullptr) {
    palette_->RemoveFromScene(sizePanel_);
    delete sizePanel_;
  }
}

void BrushTool::Build() {
  const MMScriptRecord record(recordId_, kKeyedRowWidth);
  interactor_ = std::make_unique<BrushInteractor>(this, MediaRow(record, 0, 0));
  size_ = 0;
  const std::uint16_t panelRecord = IdRow(record, 1, 0);
  // A record without a panel id leaves sizePanel_ null.
  if (panelRecord != 0xFFFF) sizePanel_ = new ButtonPanel(this, panelRecord, kSelectSize, size_, 0);
}

void BrushTool::HandleEvent(std::uint8_t code, std::int16_t value) {
  if (code == kSelectSize) SelectSize(value, 0);
}

// A nonzero reapply sets brush and spacing again without touching size_; ShowPointer uses it to
// restore the current size.
void BrushTool::SelectSize(int size, int reapply) {
  const MMScriptRecord record(recordId_, kKeyedRowWidth);
  const MMScriptRecord sizes(IdRow(record, 2, 0), kKeyedRowWidth);
  // A size the size record has no brush for is refused: the brush stays as it was.
  if (FindTaggedRow(sizes, 0, size) < 0) return;
  if (reapply == 0) size_ = static_cast<std::int16_t>(size);
  // A size with a brush but no tag 2 row gets spacing 1.
  const std::int32_t spacingRow = FindTaggedRow(sizes, 2, size);
  spacing_ = spacingRow >= 0 ? sizes.GetShort(spacingRow, 2) : 1;
  palette_->Page()->SetBrushFromPicture(MMPicture(MediaRow(sizes, 0, size)));
}

// The pointer picture and the stroke offset both depend on size_, and the page's brush is set
// again along with them.
void BrushTool::ShowPointer(int) {
  const MMScriptRecord record(recordId_, kKeyedRowWidth);
  const MMScriptRecord pointer(IdRow(record, 3, size_), kKeyedRowWidth);
  palette_->ShowPointerPicture(MMPicture(MediaRow(pointer, 0, 0)));
  interactor_->SetHotSpot(PointRow(pointer, 1, 0));
  const MMScriptRecord sizes(IdRow(record, 2, 0), kKeyedRowWidth);
  interactor_->SetStrokeOffset(PointRow(sizes, 1, size_));
  SelectSize(size_, 1);
}

void BrushTool::ShowSizePanel(int show) {
  if (show != 0)
    palette_->AddToScene(sizePanel_);
  else
    palette_->RemoveFromScene(sizePanel_);
}

void BrushTool::TakeCanvas() {
  palette_->Page()->View().SetInteractor(interactor_.get());
}

void BrushTool::Select() {
  ShowSizePanel(1);
  if (ColourPanelBase* panel = palette_->ColourPanel(); panel != nullptr) panel->SetHidden(0);
  TakePanelColourAndPattern(*palette_);
  TakeCanvas();
}

// The view keeps this interactor until another one is set.
void BrushTool::Deselect() {
  ShowSizePanel(0);
  if (ColourPanelBase* panel = palette_->ColourPanel(); panel != nullptr) panel->SetHidden(1);
}

void BrushTool::Stroke(MMPoint from, MMPoint to) {
  palette_->Page()->StrokeTo(from, to, spacing_);
}

void EraserTool::HandleEvent(std::uint8_t code, std::int16_t value) {
  if (code == kNewPagePicture)
    UseTemplateAsPattern();
  else
    BrushTool::HandleEvent(code, value);
}

// Unlike the brush, the eraser leaves the page's colour alone and takes its pattern from the
// template instead of the panel.
void EraserTool::Select() {
  ShowSizePanel(1);
  if (ColourPanelBase* panel = palette_->ColourPanel(); panel != nullptr) panel->SetHidden(0);
  UseTemplateAsPattern();
  TakeCanvas();
}

void EraserTool::UseTemplateAsPattern() {
  palette_->Page()->SetPattern(MMPicture(palette_->PagePictureId()));
}

FillTool::FillTool(ToolPalette* palette, MMMolecule* scene, std::uint16_t recordId)
    : PaintTool(palette, scene), recordId_(recordId) {
  const MMScriptRecord record(recordId_, kKeyedRowWidth);
  interactor_ = std::make_unique<FillInteractor>(this, MediaRow(record, 0, 0));
}

FillTool::~FillTool() {
  if (palette_->Page() != nullptr && palette_->Page()->View().GetInteractor() == interactor_.get())
    palette_->Page()->View().SetInteractor(nullptr);
}

void FillTool::ShowPointer(int) {
  const MMScriptRecord record(recordId_, kKeyedRowWidth);
  const MMScriptRecord pointer(IdRow(record, 1, 0), kKeyedRowWidth);
  palette_->ShowPointerPicture(MMPicture(MediaRow(pointer, 0, 0)));
  interactor_->SetHotSpot(PointRow(pointer, 1, 0));
}

void FillTool::Select() {
  if (ColourPanelBase* panel = palette_->ColourPanel(); panel != nullptr) panel->SetHidden(0);
  TakePanelColourAndPattern(*palette_);
  palette_->Page()->View().SetInteractor(interactor_.get());
}

void FillTool::Deselect() {
  if (ColourPanelBase* panel = palette_->ColourPanel(); panel != nullptr) panel->SetHidden(1);
}

// A fill needs one point, so the start of the stroke is ignored.
void FillTool::Stroke(MMPoint, MMPoint to) {
  palette_->Page()->Fill(to, -1, -1);
}
