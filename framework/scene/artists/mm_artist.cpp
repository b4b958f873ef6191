/*
 * Supplies the redraw and hit-test behaviour that artists share, plus placement by a point or by a
 * box. A change of place invalidates the old bounds, stores the new value and invalidates again,
 * so the enclosure hears of both areas. FindAt relies on the virtual HitTest, which by default
 * asks GetHitBounds, so overriding either one changes what a lookup finds.
 */
#include "framework/scene/artists/mm_artist.h"

#include "framework/graphics/canvas.h"
#include "framework/graphics/region.h"
#include "framework/scene/mm_enclosure.h"

void MMArtist::DrawInRegion(MMCanvas& canvas, const MMRegion& region) {
  const MMRect bounds = GetBounds();
  if (bounds.IsEmpty()) return;
  for (MMRegionIterator it(region); it.IsValid(); it.Next()) {
    const MMRect& piece = it.Current();
    if (!MMRectsMeet(piece, bounds)) continue;
    MMRect clip;
    MMRectIntersection(clip, piece, bounds);
    canvas.PushClip(clip);
    // Draw runs once per piece met, so one damaged region can paint the same artist several times.
    Draw(canvas);
    canvas.PopClip();
  }
}

void MMArtist::Invalidate() {
  if (enclosure_ != nullptr) enclosure_->Invalidate(GetBounds());
}

int MMArtist::HitTest(MMPoint p) {
  return MMRectContains(GetHitBounds(), p) ? 1 : 0;
}

MMArtist* MMArtist::FindAt(MMPoint p) {
  return HitTest(p) != 0 ? this : nullptr;
}

int MMArtist::HitTestGlobal(MMPoint p) {
  // Converts the by-value copy, so the caller's point stays in root coordinates.
  if (enclosure_ != nullptr) enclosure_->PointFromRoot(p);
  return HitTest(p);
}

void MMArtist::SetEnclosure(MMEnclosure* enclosure) {
  // This call reaches the old enclosure and the one after the assignment reaches the new; a null
  // one is skipped.
  Invalidate();
  enclosure_ = enclosure;
  Invalidate();
}

void MMArtist::SetLayer(std::int16_t layer) {
  if (layer == layer_) return;
  layer_ = layer;
  // Constructors call SetLayer while the enclosure is still null, so there it just stores the
  // number.
  if (enclosure_ != nullptr) {
    enclosure_->Resort();
    Invalidate();
  }
}

void MMArtist::SetHidden(int hidden) {
  const std::int32_t flag = hidden != 0 ? 1 : 0;
  if (flag == hidden_) return;
  hidden_ = flag;
  if (enclosure_ != nullptr) Invalidate();
}

void MMPositionedArtist::SetPosition(MMPoint p) {
  if (p == position_) return;
  Invalidate();
  position_ = p;
  Invalidate();
}

void MMBoxArtist::MoveTo(MMPoint p) {
  const int dx = p.x - box_.left;
  const int dy = p.y - box_.top;
  // Going through the virtual SetBox lets subclasses react to a move as well. Box 10,20,50,40
  // moved to 15,18 has dx 5 and dy -2 and becomes 15,18,55,38.
  SetBox({p.x, p.y, static_cast<std::int16_t>(box_.right + dx), static_cast<std::int16_t>(box_.bottom + dy)});
}

void MMBoxArtist::SetBox(const MMRect& box) {
  if (box == box_) return;
  Invalidate();
  box_ = box;
  Invalidate();
}

void MMBoxArtist::CenterOn(MMPoint p) {
  // A width of 5 halves to 2: centred on x = 10, the box covers pixels 8 to 12.
  const int halfWidth = box_.Width() / 2;
  const int halfHeight = box_.Height() / 2;
  MoveTo({static_cast<std::int16_t>(p.x - halfWidth), static_cast<std::int16_t>(p.y - halfHeight)});
}

MMRectArtist::MMRectArtist(std::uint16_t colour, std::int16_t layer) : colour_(colour) {
  SetLayer(layer);
}

MMRectArtist::MMRectArtist(const MMRect& rect, std::uint16_t colour, std::int16_t layer) : colour_(colour) {
  box_ = rect;
  SetLayer(layer);
}

void MMRectArtist::Draw(MMCanvas& canvas) {
  canvas.FillRect(box_, static_cast<std::uint8_t>(colour_));
}

MMHotSpotArtist::MMHotSpotArtist(const MMRect& rect, std::int16_t layer) {
  box_ = rect;
  SetLayer(layer);
}
