/*
 * Collects damage clipped to the canvas bounds and turns it into one repaint and one trip to the
 * screen when Update runs. Setting a canvas replaces the damage with the whole canvas, and a
 * completed Update empties it. The early returns in Update leave the damage in place for a later
 * call.
 */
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
  // Draw comes before the palette widens the damage, so artists repaint just what changed while
  // the transition still carries the full bounds.
  Draw(dirty);
  // A new palette recolours the whole screen.
  if (palette != nullptr) dirty.Add(bounds);
  MMScreenDC dc = screen;
  // The pointer goes into the local copy, so the stored screen never keeps it.
  if (awaitingShowing_) dc.showing = &showing_;
  if (transition != nullptr) {
    transition->Run(dc, canvas, dirty, palette);
  } else {
    MMCopyTransition copy;
    copy.Run(dc, canvas, dirty, palette);
  }
  // This was the showing, whether it took its time or came at once.
  awaitingShowing_ = false;
  dirty = MMRegion();
}

void MMCanvasRoot::AwaitShowing(plat::Events* events) {
  showing_ = MMShowingNote{events, std::nullopt};
  awaitingShowing_ = true;
}

void MMCanvasRoot::RedrawRect(const MMRect& rect) {
  if (!MMRectsMeet(rect, bounds)) return;
  MMRect inside;
  MMRectIntersection(inside, rect, bounds);
  MMCopyTransition copy;
  copy.Run(screen, canvas, MMRegion(inside), nullptr);
}
