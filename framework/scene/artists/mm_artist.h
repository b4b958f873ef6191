// An artist is one graphic element of the screen. It lives in an enclosure, which keeps its artists in layer
// order, draws them wherever the screen is damaged and finds the topmost one under a point. Every artist
// class inherits MMArtist virtually, so an artist assembled from several parts has exactly one MMArtist.
#pragma once

#include <cstdint>

#include "framework/memory/mm_heap.h"
#include "framework/util/mm_rect.h"

class MMCanvas;
class MMEnclosure;
class MMInteractor;
class MMRegion;

// Whether a point lies in a rectangle: left <= x < right and top <= y < bottom.
inline bool MMRectContains(const MMRect& r, MMPoint p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}
// Whether two rectangles share a pixel (touching edges do not meet).
inline bool MMRectsMeet(const MMRect& a, const MMRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

class MMArtist : public MMHeapObject {
 public:
  MMArtist() = default;
  virtual ~MMArtist() = default;
  MMArtist(const MMArtist&) = delete;
  MMArtist& operator=(const MMArtist&) = delete;

  // Paints the artist once for every rectangle of the region it meets, clipped to that piece.
  virtual void DrawInRegion(MMCanvas& canvas, const MMRegion& region);
  virtual MMRect GetBounds() = 0;
  // Empty: the artist is never hit unless a subclass says otherwise.
  virtual MMRect GetHitBounds() { return {}; }
  // Asks the enclosure to redraw the bounds; nothing outside an enclosure.
  virtual void Invalidate();
  virtual void MoveTo(MMPoint p) = 0;
  virtual MMPoint GetPosition() = 0;
  virtual int HitTest(MMPoint p);
  // The artist itself when the point hits it, else null.
  virtual MMArtist* FindAt(MMPoint p);
  // The hit test of a point given in canvas (root) coordinates.
  virtual int HitTestGlobal(MMPoint p);
  virtual MMInteractor* GetInteractor() { return interactor_; }
  // Redraws the old place, stores, redraws the new place.
  virtual void SetEnclosure(MMEnclosure* enclosure);
  virtual void SetLayer(std::int16_t layer);
  // Any non-zero value counts as 1.
  virtual void SetHidden(int hidden);
  // Paints the artist; the canvas clip is already set.
  virtual void Draw(MMCanvas& canvas) = 0;

  // Links the input handler (no redraw; the artist does not own it).
  void SetInteractor(MMInteractor* interactor) { interactor_ = interactor; }
  MMEnclosure* GetEnclosure() const { return enclosure_; }
  std::int16_t GetLayer() const { return layer_; }
  int IsHidden() const { return hidden_; }

 private:
  MMInteractor* interactor_ = nullptr;
  MMEnclosure* enclosure_ = nullptr;
  std::int16_t layer_ = 0;
  std::int32_t hidden_ = 0;
};

// An artist placed by one point.
class MMPositionedArtist : public virtual MMArtist {
 public:
  MMPositionedArtist() = default;
  explicit MMPositionedArtist(MMPoint position) : position_(position) {}
  virtual void SetPosition(MMPoint p);
  MMPoint GetPosition() override { return position_; }
  void MoveTo(MMPoint p) override { SetPosition(p); }

 protected:
  MMPoint position_;
};

// An artist placed by a rectangle.
class MMBoxArtist : public virtual MMArtist {
 public:
  MMBoxArtist() = default;
  MMBoxArtist(MMPoint topLeft, MMPoint bottomRight)
      : box_{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}
  // Shifts both corners so the top-left lands on p.
  void MoveTo(MMPoint p) override;
  MMPoint GetPosition() override { return {box_.left, box_.top}; }
  virtual MMRect GetBox() { return box_; }
  virtual void SetBox(const MMRect& box);
  // Moves the box so its middle (half sizes truncated) lies on p.
  virtual void CenterOn(MMPoint p);
  MMRect GetBounds() override { return GetBox(); }

 protected:
  MMRect box_;
};

// A box artist whose whole box answers hits.
class MMHitBoxArtist : public MMBoxArtist {
 public:
  MMHitBoxArtist() = default;
  MMHitBoxArtist(MMPoint topLeft, MMPoint bottomRight) : MMBoxArtist(topLeft, bottomRight) {}
  MMRect GetHitBounds() override { return box_; }
};

// A filled rectangle.
class MMRectArtist : public MMHitBoxArtist {
 public:
  MMRectArtist(std::uint16_t colour, std::int16_t layer);
  MMRectArtist(const MMRect& rect, std::uint16_t colour, std::int16_t layer);
  void Draw(MMCanvas& canvas) override;
  std::uint16_t GetColour() const { return colour_; }

 private:
  std::uint16_t colour_;
};

// An invisible click area: paints nothing, found anywhere inside its box.
class MMHotSpotArtist : public MMBoxArtist {
 public:
  MMHotSpotArtist(const MMRect& rect, std::int16_t layer);
  int HitTest(MMPoint p) override { return MMRectContains(box_, p) ? 1 : 0; }
  void Draw(MMCanvas&) override {}
};
