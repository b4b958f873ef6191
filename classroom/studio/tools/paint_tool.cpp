/*
 * Swaps the system cursor for the tool's own pointer picture while the mouse is over the drawing
 * area. The brush and bucket handlers test Inside on each event, call Activate or Deactivate when
 * the answer changes, and move the picture along while inside.
 */
#include "classroom/studio/tools/paint_tool.h"

#include "classroom/studio/page/drawing_page.h"
#include "classroom/studio/tools/tool_palette.h"
#include "framework/app/mm_cursor_manager.h"
#include "framework/scene/artists/mm_picture_artist.h"

CanvasInteractor::CanvasInteractor(PaintTool* tool, std::uint16_t pressSound, std::uint16_t secondSound,
                                   MMPoint hotSpot, MMPoint strokeOffset)
    : tool_(tool),
      hotSpot_(hotSpot),
      strokeOffset_(strokeOffset),
      pressSound_(pressSound),
      secondSound_(secondSound) {}

// The tool must outlive its handler, since a non-null tool_ is asked for its palette here.
CanvasInteractor::~CanvasInteractor() {
  ToolPalette* palette = tool_ != nullptr ? tool_->Palette() : nullptr;
  if (palette != nullptr) palette->StopToolSound();
}

void CanvasInteractor::Activate() {
  MMInteractor::Activate();
  tool_->ShowPointer(0);
  if (MMTheCursorManager != nullptr) MMTheCursorManager->SetCursor(MMTheCursorManager->hiddenCursor);
  active_ = 1;
}

void CanvasInteractor::Deactivate() {
  Palette().ShowPointerPicture(MMPicture());
  if (MMTheCursorManager != nullptr) MMTheCursorManager->SetCursor(MMTheCursorManager->defaultCursor);
  active_ = 0;
  MMInteractor::Deactivate();
}

bool CanvasInteractor::Inside(MMPoint point) const {
  const MMRect box = Palette().Page()->View().GetBounds();
  return point.x >= box.left && point.x < box.right && point.y >= box.top && point.y < box.bottom;
}

// With a hot spot of (4, 10), a mouse at (100, 80) puts the picture's position at (96, 70).
void CanvasInteractor::MovePointer(MMPoint point) const {
  if (MMPictureArtist* pointer = Palette().PointerArtist(); pointer != nullptr)
    pointer->SetPosition({static_cast<std::int16_t>(point.x - hotSpot_.x),
                          static_cast<std::int16_t>(point.y - hotSpot_.y)});
}
