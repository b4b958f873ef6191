#include "framework/scene/mm_canvas_root.h"

#include "framework/app/mm_application.h"
#include "framework/graphics/canvas.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/transitions/mm_transition.h"

MMCanvasRoot::MMCanvasRoot(const MMScreenDC& screen, MMCanvas* canvas) : screen(screen) {
  SetCanvas(canvas);
}

void MMCanvasRoot::SetCanvas(MMCanvas* newCanvas) {
  MMArtistEnclosure::SetCanvas(newCanvas);
  bounds = newCanvas != nullptr ? newCanvas->GetBounds() : MMRect{};
  dirty.Set(bounds);
}

void MMCanvasRoot::Invalidate(const MMRect& rect) {
  if (!MMRectsMeet(rect, bounds)) return;
  MMRect inside;
  MMRectIntersection(inside, rect, bounds);
  dirty.Add(inside);
}

void MMCanvasRoot::InvalidateRegion(const MMRegion& region) {
  MMRegion clipped = region;
  clipped.IntersectRect(bounds);
  dirty.AddRegion(clipped);
}

void MMCanvasRoot::Update(MMTransition* transition, const MMPalette* palette) {
  if (MMCurrentApplication != nullptr && !MMCurrentApplication->IsActive()) return;
  if (dirty.IsEmpty() && palette == nullptr) return;
  dirty.Sort();
  Draw(dirty);
  // A new palette recolours the whole screen.
  if (palette != nullptr) dirty.Add(bounds);
  if (transition != nullptr) {
    transition->Run(screen, canvas, dirty, palette);
  } else {
    MMCopyTransition copy;
    copy.Run(screen, canvas, dirty, palette);
  }
  dirty = MMRegion();
}

void MMCanvasRoot::RedrawRect(const MMRect& rect) {
  if (!MMRectsMeet(rect, bounds)) return;
  MMRect inside;
  MMRectIntersection(inside, rect, bounds);
  MMCopyTransition copy;
  copy.Run(screen, canvas, MMRegion(inside), nullptr);
}
