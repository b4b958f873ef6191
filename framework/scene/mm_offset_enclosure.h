// A nested enclosure whose artists are drawn at an offset inside its parent: its own 0,0 lies at `origin` in
// the parent's coordinates. It borrows the parent's canvas while it has a parent.
#pragma once

#include "framework/scene/mm_enclosure.h"

class MMOffsetEnclosure : public MMArtistEnclosure {
 public:
  MMOffsetEnclosure() = default;
  explicit MMOffsetEnclosure(MMPoint origin) : origin(origin) {}
  // Lets go of the borrowed canvas, which the parent owns.
  ~MMOffsetEnclosure() override { canvas = nullptr; }

  // Stores the parent and takes its canvas (none without a parent).
  void SetParent(MMEnclosure* newParent);
  void SetOrigin(MMPoint newOrigin) { origin = newOrigin; }
  MMPoint GetOrigin() const { return origin; }

  // Draws a region given in the parent's coordinates.
  void Draw(const MMRegion& region) override;
  // The point is in the parent's coordinates.
  MMInteractor* FindInteractorAt(MMPoint p) override;
  // Passed on to the parent in its coordinates; dropped without a parent.
  void Invalidate(const MMRect& rect) override;
  void InvalidateRegion(const MMRegion& region) override;
  void PointToLocal(MMPoint& p) override;
  void RectToLocal(MMRect& r) override;
  void RegionToLocal(MMRegion& g) override;
  void PointToParent(MMPoint& p) override;
  void RectToParent(MMRect& r) override;
  void RegionToParent(MMRegion& g) override;
  MMEnclosure* GetParent() override { return parent; }

 private:
  MMPoint origin;
  MMEnclosure* parent = nullptr;
};
