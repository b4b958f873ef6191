/*
 * Combines rectangles in place; the free functions copy a into out and let the members do the
 * work.
 */
#include "framework/util/mm_rect.h"

#include <algorithm>

MMRect& MMRect::Union(const MMRect& other) {
  // Emptiness here means equal edges, unlike IsEmpty, so an inverted rectangle still joins the
  // bounding box.
  if (left == right || top == bottom) {
    *this = other;
  } else if (other.left != other.right && other.top != other.bottom) {
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
  }
  return *this;
}

MMRect& MMRect::Intersect(const MMRect& other) {
  left = std::max(left, other.left);
  top = std::max(top, other.top);
  right = std::min(right, other.right);
  bottom = std::min(bottom, other.bottom);
  if (right < left || bottom < top) *this = {};
  return *this;
}

void MMRectUnion(MMRect& out, const MMRect& a, const MMRect& b) {
  // This overwrites out before b is read, so b must be another object; a may be out itself.
  out = a;
  out.Union(b);
}

void MMRectIntersection(MMRect& out, const MMRect& a, const MMRect& b) {
  out = a;
  out.Intersect(b);
}
