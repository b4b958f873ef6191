// What artists are added to and molecules attach to. An enclosure keeps its artists sorted by layer, draws
// them for a damaged region, finds the topmost artist under a point and passes damage on toward the screen.
// Enclosures nest: conversions to and from the root go through every parent.
#pragma once

#include <cstdint>

#include "framework/memory/mm_heap.h"
#include "framework/util/mm_list.h"
#include "framework/util/mm_rect.h"

class MMArtist;
class MMCanvas;
class MMInteractor;
class MMRegion;

class MMEnclosure : public MMHeapObject {
 public:
  MMEnclosure() = default;
  explicit MMEnclosure(MMCanvas* canvas) : canvas(canvas) {}
  // Deletes the canvas it holds (only the root holds one by then: nested enclosures let go of their
  // parent's).
  virtual ~MMEnclosure();
  MMEnclosure(const MMEnclosure&) = delete;
  MMEnclosure& operator=(const MMEnclosure&) = delete;

  virtual void SetCanvas(MMCanvas* newCanvas) { canvas = newCanvas; }
  virtual void Draw(const MMRegion& region) = 0;
  virtual void AddArtist(MMArtist* artist) = 0;
  virtual void RemoveArtist(MMArtist* artist) = 0;
  virtual std::int16_t GetArtistCount() = 0;
  virtual int ContainsArtist(MMArtist* artist) = 0;
  virtual MMArtist* FindAt(MMPoint p) = 0;
  // The interactor of the artist under the point; null when there is no artist.
  virtual MMInteractor* FindInteractorAt(MMPoint p);
  virtual void Invalidate(const MMRect& rect) = 0;
  virtual void InvalidateRegion(const MMRegion& region) = 0;
  virtual void PointToLocal(MMPoint&) {}
  virtual void RectToLocal(MMRect&) {}
  virtual void RegionToLocal(MMRegion&) {}
  virtual void PointToParent(MMPoint&) {}
  virtual void RectToParent(MMRect&) {}
  virtual void RegionToParent(MMRegion&) {}
  virtual MMEnclosure* GetParent() { return nullptr; }
  virtual void Resort() = 0;

  // This enclosure's coordinates to the root's, through every parent, and back.
  void PointToRoot(MMPoint& p);
  void RectToRoot(MMRect& r);
  void RegionToRoot(MMRegion& g);
  void PointFromRoot(MMPoint& p);
  void RectFromRoot(MMRect& r);
  void RegionFromRoot(MMRegion& g);

  MMCanvas* GetCanvas() const { return canvas; }

 protected:
  MMCanvas* canvas = nullptr;
};

// An enclosure holding a list of artists (not owned) in layer order.
class MMArtistEnclosure : public MMEnclosure {
 public:
  MMArtistEnclosure() = default;
  explicit MMArtistEnclosure(MMCanvas* canvas) : MMEnclosure(canvas) {}
  // Empties the list without deleting the artists.
  ~MMArtistEnclosure() override;

  // Stores the canvas, then hands every artist the enclosure again so each redraws its area.
  void SetCanvas(MMCanvas* newCanvas) override;
  // Draws every visible artist, lowest layer first, with the canvas held for the whole pass.
  void Draw(const MMRegion& region) override;
  // Appends, sorts, then gives the artist this enclosure.
  void AddArtist(MMArtist* artist) override;
  // Takes the enclosure from the artist first (so its area is redrawn), then unlinks it.
  void RemoveArtist(MMArtist* artist) override;
  std::int16_t GetArtistCount() override { return artists.Count(); }
  int ContainsArtist(MMArtist* artist) override { return artists.Contains(artist); }
  // The topmost visible artist that the point finds.
  MMArtist* FindAt(MMPoint p) override;
  // A stable sort by layer: among equal layers the artist added first stays below.
  void Resort() override;

  const MMList& Artists() const { return artists; }

 protected:
  MMList artists;
};
