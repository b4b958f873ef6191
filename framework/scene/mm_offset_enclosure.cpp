/*
 * Translates between the parent's coordinates and its own by adding or subtracting `origin`.
 * Drawing and hit tests come down from the parent and are made local before the base class handles
 * them. Invalidations go up, are shifted the other way and end in the parent, which may shift them
 * again if it is nested too.
 */
#include "framework/scene/mm_offset_enclosure.h"

#include "framework/graphics/canvas.h"
#include "framework/graphics/region.h"

namespace {

// Sums are computed as int and narrowed to 16 bits, so coordinates must stay within that range.
MMRect Shifted(const MMRect& r, int dx, int dy) {
  return {static_cast<std::int16_t>(r.left + dx), static_cast<std::int16_t>(r.top + dy),
          static_cast<std::int16_t>(r.right + dx), static_cast<std::int16_t>(r.bottom + dy)};
}

}  // namespace

void MMOffsetEnclosure::SetParent(MMEnclosure* newParent) {
  parent = newParent;
  SetCanvas(newParent != nullptr ? newParent->GetCanvas() : nullptr);
}

void MMOffsetEnclosure::Draw(const MMRegion& region) {
  if (canvas == nullptr) return;
  const MMPoint saved = canvas->GetOrigin();
  // The offset is added to the origin already set, so nesting accumulates: 100 outside and 20 here
  // draw at 120. The saved origin must be put back for whatever the parent draws next.
  canvas->SetOrigin(
      {static_cast<std::int16_t>(saved.x + origin.x), static_cast<std::int16_t>(saved.y + origin.y)});
  MMRegion local = region;
  RegionToLocal(local);
  MMArtistEnclosure::Draw(local);
  canvas->SetOrigin(saved);
}

MMInteractor* MMOffsetEnclosure::FindInteractorAt(MMPoint p) {
  // With origin 100,50 the parent's point 120,60 becomes 20,10. The parameter is a copy, so the
  // caller's point keeps its value.
  PointToLocal(p);
  return MMArtistEnclosure::FindInteractorAt(p);
}

void MMOffsetEnclosure::Invalidate(const MMRect& rect) {
  if (parent == nullptr) return;
  MMRect r = rect;
  RectToParent(r);
  parent->Invalidate(r);
}

void MMOffsetEnclosure::InvalidateRegion(const MMRegion& region) {
  if (parent == nullptr) return;
  MMRegion g = region;
  RegionToParent(g);
  parent->InvalidateRegion(g);
}

void MMOffsetEnclosure::PointToLocal(MMPoint& p) {
  p = {static_cast<std::int16_t>(p.x - origin.x), static_cast<std::int16_t>(p.y - origin.y)};
}

void MMOffsetEnclosure::RectToLocal(MMRect& r) {
  r = Shifted(r, -origin.x, -origin.y);
}

void MMOffsetEnclosure::RegionToLocal(MMRegion& g) {
  g.Offset({static_cast<std::int16_t>(-origin.x), static_cast<std::int16_t>(-origin.y)});
}

void MMOffsetEnclosure::PointToParent(MMPoint& p) {
  p = {static_cast<std::int16_t>(p.x + origin.x), static_cast<std::int16_t>(p.y + origin.y)};
}

void MMOffsetEnclosure::RectToParent(MMRect& r) {
  r = Shifted(r, origin.x, origin.y);
}

void MMOffsetEnclosure::RegionToParent(MMRegion& g) {
  g.Offset(origin);
}
