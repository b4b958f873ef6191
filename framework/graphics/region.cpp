/*
 * Keeps an area as a short list of disjoint rectangles and answers overlap, containment and area
 * questions from it. Add does the main work: it compares a new piece with the listed rectangles,
 * trims or splits whichever side is cheaper to cut, and parks leftovers on a stack until none
 * remain. When the list or stack is full, the piece is merged with a partner into one box, which
 * goes through the same loop again. Coalesce then joins neighbours that share a whole edge.
 * Intersections are built by adding clipped pieces to a fresh region. The area sums rely on the
 * rectangles staying disjoint.
 */
#include "framework/graphics/region.h"

#include <algorithm>

namespace {

bool HasArea(const MMRect& r) {
  return r.right > r.left && r.bottom > r.top;
}

// Gives 0 for empty or reversed edges, so OverlapArea can pass on the result for two rectangles
// that do not meet.
std::int32_t Area(const MMRect& r) {
  return HasArea(r) ? r.Width() * r.Height() : 0;
}

// Right and bottom edges are exclusive: rectangles spanning 0 to 10 and 10 to 20 touch but do not
// overlap.
bool Overlap(const MMRect& a, const MMRect& b) {
  return a.left < b.right && a.right > b.left && a.top < b.bottom && a.bottom > b.top;
}

bool Contains(const MMRect& outer, const MMRect& inner) {
  return outer.left <= inner.left && outer.right >= inner.right && outer.top <= inner.top &&
         outer.bottom >= inner.bottom;
}

std::int32_t OverlapArea(const MMRect& a, const MMRect& b) {
  MMRect r;
  MMRectIntersection(r, a, b);
  return Area(r);
}

// The callers pass edges taken from existing rectangles, so narrowing back to 16 bits loses
// nothing.
MMRect Make(int l, int t, int r, int b) {
  return {static_cast<std::int16_t>(l), static_cast<std::int16_t>(t), static_cast<std::int16_t>(r),
          static_cast<std::int16_t>(b)};
}

// More passes than any sequence of re-cuts and merges needs; reaching it means the list is replaced by one
// box.
constexpr int kPassLimit = 100000;

}  // namespace

// While there is room the rectangle is stored unchecked, so the caller must know it is disjoint
// from the others. The fallback to Add cannot bounce back and forth, because Add calls this only
// after making or checking room.
void MMRegion::Append(const MMRect& rect) {
  if (count_ < kMaxRects) {
    rects_[count_++] = rect;
  } else {
    Add(rect);
  }
}

// The order of the list is not kept. An index outside the list is ignored.
void MMRegion::RemoveAt(int i) {
  if (i < 0 || i >= count_) return;
  rects_[i] = rects_[--count_];
}

// An empty rectangle leaves the region empty, since Add drops pieces without area.
void MMRegion::Set(const MMRect& rect) {
  count_ = 0;
  Add(rect);
}

// One shift for all rectangles keeps them disjoint, provided the moved edges still fit in 16 bits.
void MMRegion::Offset(MMPoint delta) {
  for (int i = 0; i < count_; ++i) {
    MMRect& r = rects_[i];
    r.left = static_cast<std::int16_t>(r.left + delta.x);
    r.right = static_cast<std::int16_t>(r.right + delta.x);
    r.top = static_cast<std::int16_t>(r.top + delta.y);
    r.bottom = static_cast<std::int16_t>(r.bottom + delta.y);
  }
}

void MMRegion::Add(const MMRect& rect) {
  MMRect carry = rect;
  std::array<MMRect, kMaxRects> stack{};
  int pending = 0;
  bool appended = false;
  int passes = 0;
  while (pending > 0 || HasArea(carry)) {
    if (++passes > kPassLimit) {
      // Never expected; keeps the promise (everything stays covered) even so.
      MMRect bounds = GetBounds();
      bounds.Union(rect);
      count_ = 0;
      Append(bounds);
      return;
    }
    MMRect p;
    // A merged box is taken before the waiting pieces; the stack is popped only when there is
    // none.
    if (!HasArea(carry)) {
      p = stack[--pending];
    } else {
      p = carry;
      carry = {};
    }
    int partner = -1;
    // Runs from the end because RemoveAt moves the last rectangle into slot i: that one has
    // already been compared with p, so none is skipped. Parts of E appended on the way lie outside
    // p and need no visit.
    for (int i = count_ - 1; i >= 0 && HasArea(p); --i) {
      const MMRect e = rects_[i];
      if (!Overlap(e, p)) continue;
      if (Contains(e, p)) {
        p = {};
        break;
      }
      if (Contains(p, e)) {
        RemoveAt(i);
        continue;
      }
      // One bit for each side on which E reaches at least as far as p: 1 left, 2 right, 4 top, 8
      // bottom. 0 and 15 cannot occur, as the containment tests above took them.
      const int k = (e.left <= p.left ? 1 : 0) + (e.right >= p.right ? 2 : 0) + (e.top <= p.top ? 4 : 0) +
                    (e.bottom >= p.bottom ? 8 : 0);
      const bool listRoom = count_ < kMaxRects;
      const bool stackRoom = pending < kMaxRects;
      // p crosses E: E is replaced by its two parts on either side of p.
      auto cutAcross = [&](const MMRect& first, const MMRect& second) {
        // One rectangle goes out and up to two come in, which a full list cannot hold. E is then
        // left whole as the merge partner.
        if (!listRoom) {
          partner = i;
          return;
        }
        RemoveAt(i);
        if (HasArea(first)) Append(first);
        if (HasArea(second)) Append(second);
      };
      // A corner of p lies in E: three horizontal bands replace both. E's band beyond p is appended, the band
      // where both meet (widened to cover both) goes on as p, and p's band beyond E waits on the stack.
      auto cutAtCorner = [&](bool needsListRoom, const MMRect& eBand, const MMRect& middle,
                             const MMRect& pBand) {
        // Tested before anything changes, so that giving up leaves both p and E whole for the
        // merge.
        if ((needsListRoom && !listRoom) || !stackRoom) {
          partner = i;
          return;
        }
        if (HasArea(pBand)) stack[pending++] = pBand;
        p = middle;
        RemoveAt(i);
        if (HasArea(eBand)) Append(eBand);
      };
      switch (k) {
        // With one bit set, E sticks out of p on that side only and is trimmed back to p's edge. E
        // from 0,0 to 10,10 and p from 5,-5 to 15,15 give 1, and E's right becomes 5.
        case 1:
          rects_[i].right = p.left;
          break;
        case 2:
          rects_[i].left = p.right;
          break;
        case 4:
          rects_[i].bottom = p.top;
          break;
        case 8:
          rects_[i].top = p.bottom;
          break;
        // With three bits set, p sticks out of E on the one remaining side, so p is trimmed
        // instead and E stays as it is.
        case 7:
          p.top = e.bottom;
          break;
        case 11:
          p.bottom = e.top;
          break;
        case 13:
          p.left = e.right;
          break;
        case 14:
          p.right = e.left;
          break;
        // Two opposite bits mean that p passes right through E. Where edges coincide one of the
        // parts is empty, and cutAcross drops it.
        case 3:
          cutAcross(Make(e.left, e.top, p.left, e.bottom), Make(p.right, e.top, e.right, e.bottom));
          break;
        case 12:
          cutAcross(Make(e.left, e.top, e.right, p.top), Make(e.left, p.bottom, e.right, e.bottom));
          break;
        case 5:  // top-left corner (needs only the stack)
          // E from 0,0 to 10,10 and p from 5,5 to 15,15 give 5. E keeps 0,0 to 10,5, p becomes 0,5
          // to 15,10, and 5,10 to 15,15 waits on the stack.
          cutAtCorner(false, Make(e.left, e.top, e.right, p.top), Make(e.left, p.top, p.right, e.bottom),
                      Make(p.left, e.bottom, p.right, p.bottom));
          break;
        case 6:  // top-right corner
          cutAtCorner(true, Make(e.left, e.top, e.right, p.top), Make(p.left, p.top, e.right, e.bottom),
                      Make(p.left, e.bottom, p.right, p.bottom));
          break;
        case 9:  // bottom-left corner
          cutAtCorner(true, Make(e.left, p.bottom, e.right, e.bottom), Make(e.left, e.top, p.right, p.bottom),
                      Make(p.left, p.top, p.right, e.top));
          break;
        case 10:  // bottom-right corner
          cutAtCorner(true, Make(e.left, p.bottom, e.right, e.bottom), Make(p.left, e.top, e.right, p.bottom),
                      Make(p.left, p.top, p.right, e.top));
          break;
        default:
          break;
      }
      if (partner >= 0) break;
    }
    // Here p has been compared with the whole list and overlaps none of it, so it can be stored as
    // it is.
    if (partner < 0 && HasArea(p)) {
      if (count_ < kMaxRects) {
        Append(p);
        appended = true;
        continue;
      }
      partner = ChooseMergePartner(p);
    }
    if (partner >= 0) {
      // Overflow: the piece and its partner become one box, which is added in their place.
      MMRectUnion(carry, p, rects_[partner]);
      // The union is already in carry, so the partner's slot can go. The next pass compares the
      // box with the list again, because it may now cover or cut other rectangles.
      RemoveAt(partner);
    }
  }
  if (appended) Coalesce();
}

// Picks the rectangle whose bounding box with the piece covers the least new area. Add calls it
// with a full list, so there is a candidate. Cost starts as the box's area without the piece, and
// what listed rectangles already cover is taken off. A piece from 0,0 to 10,10 and a rectangle
// from 20,0 to 30,10 make a box of 300, and 300 - 100 - 100 leaves a cost of 100.
int MMRegion::ChooseMergePartner(const MMRect& piece) const {
  int best = -1;
  std::int32_t bestCost = 0;
  for (int a = count_ - 1; a >= 0; --a) {
    MMRect u;
    MMRectUnion(u, piece, rects_[a]);
    std::int32_t cost = Area(u) - Area(piece);
    int n = 0;
    for (int i = 0; i < count_; ++i) {
      const MMRect& r = rects_[i];
      if (!Overlap(r, u)) continue;
      // Counts the sides of r that lie within the box: with 4 it is swallowed and frees a slot,
      // with 2 it may be split and need another. The estimate n weighs these against each other.
      const int sides = (r.left >= u.left) + (r.right <= u.right) + (r.top >= u.top) + (r.bottom <= u.bottom);
      if (sides == 4) {
        cost -= Area(r);
        cost += OverlapArea(r, piece);
        ++n;
      } else if (sides == 2) {
        cost -= OverlapArea(r, u);
        cost += OverlapArea(r, piece);
        --n;
      } else if (sides == 1 || sides == 3) {
        cost -= OverlapArea(r, u);
        cost += OverlapArea(r, piece);
      }
    }
    // The first candidate is taken unconditionally so that there is always an answer; later ones
    // must also promise to free a slot.
    if (best < 0 || (n > 0 && cost < bestCost)) {
      best = a;
      bestCost = cost;
      if (bestCost == 0) break;
    }
  }
  return best;
}

// Joins two rectangles when their union is exactly a rectangle: 0,0 to 10,5 and 0,5 to 10,10
// become 0,0 to 10,10. After a join the search starts over, as the larger rectangle may now match
// one passed earlier. Each join shortens the list, so the loop ends.
void MMRegion::Coalesce() {
  bool merged = true;
  while (merged) {
    merged = false;
    for (int i = count_ - 1; i >= 1 && !merged; --i) {
      for (int j = i - 1; j >= 0; --j) {
        const MMRect& a = rects_[i];
        const MMRect& b = rects_[j];
        const bool stacked =
            a.left == b.left && a.right == b.right && (a.top == b.bottom || b.top == a.bottom);
        const bool besides = a.left != b.left && a.top == b.top && a.bottom == b.bottom &&
                             (a.left == b.right || b.left == a.right);
        if (stacked || besides) {
          // The union must come before RemoveAt, which overwrites the slot that a refers to. Slot
          // j lies below i and is not moved.
          rects_[j].Union(a);
          RemoveAt(i);
          merged = true;
          break;
        }
      }
    }
  }
}

void MMRegion::AddRegion(const MMRegion& region) {
  const MMRegion copy = region;  // adding a region to itself reads a stable list
  for (int i = 0; i < copy.count_; ++i) Add(copy.rects_[i]);
}

void MMRegion::IntersectRect(const MMRect& rect) {
  MMRegion result;
  for (int i = 0; i < count_; ++i) {
    MMRect r;
    MMRectIntersection(r, rects_[i], rect);
    if (HasArea(r)) result.Add(r);
  }
  *this = result;
}

// Two full lists can give up to 400 pieces. When the result needs more than its list holds, Add
// merges boxes, so it may reach beyond the exact intersection.
void MMRegion::IntersectRegion(const MMRegion& region) {
  MMRegion result;
  for (int o = 0; o < region.count_; ++o) {
    for (int i = 0; i < count_; ++i) {
      MMRect r;
      MMRectIntersection(r, region.rects_[o], rects_[i]);
      if (HasArea(r)) result.Add(r);
    }
  }
  *this = result;
}

int MMRegion::IntersectsRect(const MMRect& rect) const {
  for (int i = 0; i < count_; ++i) {
    const MMRect& r = rects_[i];
    if (rect.left < r.right && r.left < rect.right && rect.top < r.bottom && r.top < rect.bottom) return 1;
  }
  return 0;
}

int MMRegion::IntersectsRegion(const MMRegion& region) const {
  for (int i = 0; i < count_; ++i) {
    if (region.IntersectsRect(rects_[i])) return 1;
  }
  return 0;
}

int MMRegion::ContainsPoint(MMPoint p) const {
  for (int i = 0; i < count_; ++i) {
    const MMRect& r = rects_[i];
    if (r.left <= p.x && p.x < r.right && r.top <= p.y && p.y < r.bottom) return 1;
  }
  return 0;
}

// Adds up the covered parts and compares them with the whole: 0,0 to 10,10 over 0,0 to 10,4 and
// 0,4 to 20,10 gives 40 + 60 = 100, so it is contained. Overlapping rectangles would be counted
// twice and spoil the test. An empty rectangle counts as contained.
int MMRegion::ContainsRect(const MMRect& rect) const {
  std::int32_t covered = 0;
  for (int i = 0; i < count_; ++i) covered += OverlapArea(rect, rects_[i]);
  return covered == Area(rect) ? 1 : 0;
}

// An empty region is contained in any other.
int MMRegion::ContainsRegion(const MMRegion& region) const {
  for (int i = 0; i < region.count_; ++i) {
    if (!ContainsRect(region.rects_[i])) return 0;
  }
  return 1;
}

MMRect MMRegion::GetBounds() const {
  MMRect bounds;
  for (int i = 0; i < count_; ++i) bounds.Union(rects_[i]);
  return bounds;
}

// A plain sum is enough because no pixel belongs to two rectangles.
std::int32_t MMRegion::GetArea() const {
  std::int32_t area = 0;
  for (int i = 0; i < count_; ++i) area += Area(rects_[i]);
  return area;
}

// The order lasts until the list next changes, since adding and removing move rectangles between
// slots.
void MMRegion::Sort() {
  for (int i = 0; i < count_; ++i) {
    int smallest = i;
    for (int j = i + 1; j < count_; ++j) {
      const MMRect& a = rects_[j];
      const MMRect& b = rects_[smallest];
      if (a.top < b.top || (a.top == b.top && a.left < b.left)) smallest = j;
    }
    std::swap(rects_[i], rects_[smallest]);
  }
}
