// The application's root enclosure: it owns the canvas and the damaged area not yet on the screen, and once
// per frame repaints exactly the damaged rectangles and brings them to the screen through a transition.
#pragma once

#include <cstdint>
#include <optional>

#include "framework/graphics/region.h"
#include "framework/scene/mm_enclosure.h"
#include "framework/transitions/mm_screen_dc.h"

class MMTransition;
struct MMPalette;

class MMCanvasRoot : public MMArtistEnclosure {
 public:
  // Takes the canvas (deleted with the root); the whole canvas starts damaged.
  MMCanvasRoot(const MMScreenDC& screen, MMCanvas* canvas);

  // Takes the canvas's bounds and damages all of it.
  void SetCanvas(MMCanvas* newCanvas) override;
  // Adds the part of the rectangle inside the canvas to the damage.
  void Invalidate(const MMRect& rect) override;
  void InvalidateRegion(const MMRegion& region) override;

  // Repaints the damage and brings it to the screen (a plain copy without a transition); with a palette the
  // whole screen goes up in the new colours. Nothing while the application is inactive.
  virtual void Update(MMTransition* transition, const MMPalette* palette);
  // Copies a rectangle of the canvas to the screen again, without repainting it.
  virtual void RedrawRect(const MMRect& rect);

  const MMRegion& GetDirty() const { return dirty; }
  const MMRect& GetBounds() const { return bounds; }
  const MMScreenDC& GetScreen() const { return screen; }
  // The next update is a new scene's first showing: when it runs a transition that takes its time, it notes
  // when the scene's first pixels went to the window, reading in the input of `events` as it goes.
  void AwaitShowing(plat::Events* events);
  // When the awaited showing put the scene's first pixels in the window; none before it, or when the scene
  // came at once.
  std::optional<std::uint32_t> ShownAt() const { return showing_.at; }

 private:
  MMRect bounds;
  MMRegion dirty;
  MMScreenDC screen;
  MMShowingNote showing_;
  bool awaitingShowing_ = false;
};
