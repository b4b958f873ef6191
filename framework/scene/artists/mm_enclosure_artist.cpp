/*
 * Passes drawing and lookup from a parent enclosure on to a nested one, cutting the damaged region
 * to the box and converting the point to nested coordinates first. The modal form tries the same
 * lookup and falls back to itself.
 */
#include "framework/scene/artists/mm_enclosure_artist.h"

#include "framework/graphics/region.h"
#include "framework/scene/mm_offset_enclosure.h"

MMEnclosureArtist::MMEnclosureArtist(const MMRect& rect, MMOffsetEnclosure* nested, std::int16_t layer)
    : nested_(nested) {
  box_ = rect;
  SetLayer(layer);
}

void MMEnclosureArtist::DrawInRegion(MMCanvas&, const MMRegion& region) {
  // Works on a copy because the cut changes the region, which the caller still uses for other
  // artists.
  MMRegion inside = region;
  inside.IntersectRect(box_);
  if (!inside.IsEmpty() && nested_ != nullptr) nested_->Draw(inside);
}

MMArtist* MMEnclosureArtist::FindAt(MMPoint p) {
  if (nested_ == nullptr) return nullptr;
  nested_->PointToLocal(p);
  return nested_->FindAt(p);
}

MMModalEnclosureArtist::MMModalEnclosureArtist(MMOffsetEnclosure* nested) : MMEnclosureArtist(nested) {
  SetLayer(kModalLayer);
}

MMArtist* MMModalEnclosureArtist::FindAt(MMPoint p) {
  MMArtist* found = MMEnclosureArtist::FindAt(p);
  return found != nullptr ? found : this;
}
