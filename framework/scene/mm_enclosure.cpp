/*
 * Keeps artists in a list sorted by layer, which serves two walks: forward to draw from bottom to
 * top, and backward to find the topmost artist under a point. Coordinates cross nested enclosures
 * one level at a time through virtual conversions.
 */
#include "framework/scene/mm_enclosure.h"

#include "framework/graphics/canvas.h"
#include "framework/graphics/region.h"
#include "framework/scene/artists/mm_artist.h"

namespace {

// Strictly lower, so equal layers compare as 0 and keep their order in the stable sort.
int LowerLayer(void* a, void* b) {
  return static_cast<MMArtist*>(a)->GetLayer() < static_cast<MMArtist*>(b)->GetLayer() ? 1 : 0;
}

}  // namespace

MMEnclosure::~MMEnclosure() {
  delete canvas;
}

MMInteractor* MMEnclosure::FindInteractorAt(MMPoint p) {
  MMArtist* artist = FindAt(p);
  return artist != nullptr ? artist->GetInteractor() : nullptr;
}

void MMEnclosure::PointToRoot(MMPoint& p) {
  // Starts with this enclosure's own step: with shifts of 10, 5 here and 100, 50 in the parent, 3,
  // 4 becomes 13, 9 and then 113, 59.
  for (MMEnclosure* e = this; e != nullptr; e = e->GetParent()) e->PointToParent(p);
}

void MMEnclosure::RectToRoot(MMRect& r) {
  for (MMEnclosure* e = this; e != nullptr; e = e->GetParent()) e->RectToParent(r);
}

void MMEnclosure::RegionToRoot(MMRegion& g) {
  for (MMEnclosure* e = this; e != nullptr; e = e->GetParent()) e->RegionToParent(g);
}

void MMEnclosure::PointFromRoot(MMPoint& p) {
  // The recursion reaches the root first, so conversions apply from the outside in, the reverse of
  // PointToRoot.
  if (MMEnclosure* parent = GetParent(); parent != nullptr) parent->PointFromRoot(p);
  PointToLocal(p);
}

void MMEnclosure::RectFromRoot(MMRect& r) {
  if (MMEnclosure* parent = GetParent(); parent != nullptr) parent->RectFromRoot(r);
  RectToLocal(r);
}

void MMEnclosure::RegionFromRoot(MMRegion& g) {
  if (MMEnclosure* parent = GetParent(); parent != nullptr) parent->RegionFromRoot(g);
  RegionToLocal(g);
}

MMArtistEnclosure::~MMArtistEnclosure() {
  artists.RemoveAll();
}

void MMArtistEnclosure::SetCanvas(MMCanvas* newCanvas) {
  canvas = newCanvas;
  for (MMListIterator it(artists); it.IsValid(); it.Next()) {
    static_cast<MMArtist*>(artists.At(it))->SetEnclosure(this);
  }
}

void MMArtistEnclosure::Draw(const MMRegion& region) {
  if (canvas == nullptr) return;
  canvas->Hold();
  for (MMListIterator it(artists); it.IsValid(); it.Next()) {
    auto* artist = static_cast<MMArtist*>(artists.At(it));
    if (artist->IsHidden() == 0) artist->DrawInRegion(*canvas, region);
  }
  canvas->Release();
}

void MMArtistEnclosure::AddArtist(MMArtist* artist) {
  artists.Append(artist);
  Resort();
  artist->SetEnclosure(this);
}

void MMArtistEnclosure::RemoveArtist(MMArtist* artist) {
  artist->SetEnclosure(nullptr);
  // An artist not in the list leaves the iterator invalid and the list unchanged, though its
  // enclosure has been cleared all the same.
  MMListIterator it(artists, static_cast<const void*>(artist));
  if (it.IsValid()) artists.RemoveAt(it);
}

MMArtist* MMArtistEnclosure::FindAt(MMPoint p) {
  for (MMListIterator it(artists, MMListIterator::kFromEnd); it.IsValid(); it.Previous()) {
    auto* artist = static_cast<MMArtist*>(artists.At(it));
    if (artist->IsHidden() != 0) continue;
    // The artist answers for itself and may return a different artist; a null answer lets the
    // search go on to lower ones.
    if (MMArtist* found = artist->FindAt(p); found != nullptr) return found;
  }
  return nullptr;
}

void MMArtistEnclosure::Resort() {
  artists.Sort(LowerLayer);
}
