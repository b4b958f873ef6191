// An area made of at most 20 rectangles that never overlap: the damage to redraw, the area an artist draws
// in. Adding re-cuts the rectangles so they stay disjoint; when more than 20 would be needed, rectangles are
// merged into bounding boxes, so a region may cover more than was added but never less.
#pragma once

#include <array>
#include <cstdint>

#include "framework/util/mm_rect.h"

class MMRegion {
 public:
  static constexpr int kMaxRects = 20;

  MMRegion() = default;
  explicit MMRegion(const MMRect& rect) { Add(rect); }

  void Set(const MMRect& rect);
  void Assign(const MMRegion& region) { *this = region; }
  void Offset(MMPoint delta);
  void Add(const MMRect& rect);
  void AddRegion(const MMRegion& region);
  void IntersectRect(const MMRect& rect);
  void IntersectRegion(const MMRegion& region);

  int IntersectsRect(const MMRect& rect) const;
  int IntersectsRegion(const MMRegion& region) const;
  int ContainsPoint(MMPoint p) const;
  int ContainsRect(const MMRect& rect) const;
  int ContainsRegion(const MMRegion& region) const;
  MMRect GetBounds() const;
  std::int32_t GetArea() const;
  // Top ascending, equal tops by left ascending.
  void Sort();

  // Raw list operations: append without re-cutting (a full list adds instead, so nothing is lost), remove by
  // moving the last rectangle into slot i.
  void Append(const MMRect& rect);
  void RemoveAt(int i);

  int GetCount() const { return count_; }
  bool IsEmpty() const { return count_ == 0; }
  const MMRect& GetRect(int i) const { return rects_[i]; }

 private:
  int ChooseMergePartner(const MMRect& piece) const;
  void Coalesce();

  std::int16_t count_ = 0;
  std::array<MMRect, kMaxRects> rects_{};
};

class MMRegionIterator {
 public:
  explicit MMRegionIterator(const MMRegion& region) : region_(region) {}
  bool IsValid() const { return index_ < region_.GetCount(); }
  const MMRect& Current() const { return region_.GetRect(index_); }
  void Next() { ++index_; }

 private:
  const MMRegion& region_;
  int index_ = 0;
};
