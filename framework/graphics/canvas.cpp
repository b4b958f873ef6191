/*
 * Keeps an off-screen block of pixels and does the simplest drawing on it: single pixels, filled
 * boxes and frames. Callers pass local coordinates; adding origin_ turns them into buffer pixels,
 * and DeviceClip limits the work to the top clip and the buffer before an address is formed. The
 * drawing methods then lock the pixels, write and unlock. Counters for pixel locks, DC locks and
 * holds feed UpdateAccess, which settles the reported access state whenever one of them is given
 * back.
 */
#include "framework/graphics/canvas.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include "framework/graphics/pixel_routines.h"

namespace {

// A rectangle in plain ints: sums of 16-bit corners and sizes must not wrap before they are clipped.
struct Box {
  int left, top, right, bottom;
  bool Empty() const { return left >= right || top >= bottom; }
};

// Boxes that do not meet give an inverted result, such as left 20 and right 10, so test Empty
// before using the size.
Box Intersect(Box a, const Box& b) {
  a.left = std::max(a.left, b.left);
  a.top = std::max(a.top, b.top);
  a.right = std::min(a.right, b.right);
  a.bottom = std::min(a.bottom, b.bottom);
  return a;
}

Box ToBox(const MMRect& r) {
  return {r.left, r.top, r.right, r.bottom};
}

}  // namespace

std::unique_ptr<MMCanvas> MMCanvas::Create(const MMRect& rect, const MMPalette& palette, bool bottomUp) {
  // Sizes are 16-bit: a rectangle wider or taller than that has no pixel buffer.
  if (rect.IsEmpty() || rect.Width() > INT16_MAX || rect.Height() > INT16_MAX) return nullptr;
  try {
    // The constructor is protected, so std::make_unique could not reach it. The pixel buffer is
    // allocated in there, which is where bad_alloc can come from.
    return std::unique_ptr<MMCanvas>(new MMCanvas(rect, palette, bottomUp));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

MMCanvas::MMCanvas(const MMRect& rect, const MMPalette& palette, bool bottomUp, int bytesPerPixel)
    : palette_(palette) {
  const int width = rect.Width();
  const int height = rect.Height();
  // Rows are padded to a multiple of four bytes: 5 pixels take 8 bytes at one byte each and 16 at
  // three.
  const int stride = (bytesPerPixel * width + 3) & ~3;
  memory_.assign(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height), 0);
  pixels_.width = static_cast<std::int16_t>(width);
  pixels_.height = static_cast<std::int16_t>(height);
  if (bottomUp) {
    // Rows are stored last first; the base still names the top row.
    pixels_.stride = -stride;
    pixels_.base = memory_.data() + static_cast<std::size_t>(stride) * static_cast<std::size_t>(height - 1);
  } else {
    pixels_.stride = stride;
    pixels_.base = memory_.data();
  }
  clip_[0] = rect;
  // A rectangle starting at x 100 gets origin -100, so local 100 lands on pixel column 0.
  origin_ = {static_cast<std::int16_t>(-rect.left), static_cast<std::int16_t>(-rect.top)};
}

MMRect MMCanvas::GetBounds() const {
  return {static_cast<std::int16_t>(-origin_.x), static_cast<std::int16_t>(-origin_.y),
          static_cast<std::int16_t>(pixels_.width - origin_.x),
          static_cast<std::int16_t>(pixels_.height - origin_.y)};
}

void MMCanvas::PushClip(const MMRect& rect) {
  // Callers nest at most nine pushes; deeper ones keep the clip and are undone by their pops.
  if (top_ + 1 >= kClipDepth) {
    ++clipOverflow_;
    return;
  }
  // Intersecting with the current top means a push can never widen the clip.
  MMRectIntersection(clip_[top_ + 1], clip_[top_], rect);
  ++top_;
}

// Overflowed pushes came last, so they are undone first. Entry 0 is never popped, which leaves a
// clip in place after surplus pops.
void MMCanvas::PopClip() {
  if (clipOverflow_ > 0) {
    --clipOverflow_;
  } else if (top_ > 0) {
    --top_;
  }
}

void MMCanvas::SetOrigin(MMPoint origin) {
  // The top clip keeps covering the same pixels; entries below keep the coordinates they were pushed in.
  const int dx = origin_.x - origin.x;
  const int dy = origin_.y - origin.y;
  MMRect& clip = clip_[top_];
  // Going from origin 0 to 10 gives dx -10: an edge at 30 becomes 20 and still means pixel 30.
  clip.left = static_cast<std::int16_t>(clip.left + dx);
  clip.right = static_cast<std::int16_t>(clip.right + dx);
  clip.top = static_cast<std::int16_t>(clip.top + dy);
  clip.bottom = static_cast<std::int16_t>(clip.bottom + dy);
  origin_ = origin;
}

MMRect MMCanvas::DeviceClip() const {
  // Clipping to the buffer too keeps a clip left behind by an origin change from reaching outside the memory.
  Box box = Intersect({clip_[top_].left + origin_.x, clip_[top_].top + origin_.y,
                       clip_[top_].right + origin_.x, clip_[top_].bottom + origin_.y},
                      {0, 0, pixels_.width, pixels_.height});
  // The box now lies within the 16-bit buffer size, so the casts below lose nothing.
  if (box.Empty()) return {};
  return {static_cast<std::int16_t>(box.left), static_cast<std::int16_t>(box.top),
          static_cast<std::int16_t>(box.right), static_cast<std::int16_t>(box.bottom)};
}

// A DC lock outranks a pixel lock. With neither left, a hold freezes the last state, and it drops
// to none once the holds are gone too.
void MMCanvas::UpdateAccess() {
  if (dcLocks_ > 0) {
    access_ = kAccessDC;
  } else if (pixelLocks_ > 0) {
    access_ = kAccessPixels;
  } else if (holds_ == 0) {
    access_ = kAccessNone;
  }
}

void MMCanvas::LockPixels(MMPixelBuffer& out) {
  ++pixelLocks_;
  access_ = kAccessPixels;
  out = pixels_;
}

void MMCanvas::UnlockPixels() {
  if (pixelLocks_ > 0) --pixelLocks_;
  UpdateAccess();
}

// Callers share the one dc_, so a position set through one pointer is seen through the others.
MMCanvasDC* MMCanvas::GetDC() {
  ++dcLocks_;
  access_ = kAccessDC;
  return &dc_;
}

void MMCanvas::ReleaseDC() {
  if (dcLocks_ > 0) --dcLocks_;
  UpdateAccess();
}

// Leaves access_ alone; it merely stops UpdateAccess from clearing it.
void MMCanvas::Hold() {
  ++holds_;
}

void MMCanvas::Release() {
  if (holds_ > 0) --holds_;
  UpdateAccess();
}

void MMCanvas::SetPixel(MMPoint p, std::uint8_t colour) {
  const MMRect clip = DeviceClip();
  const int x = p.x + origin_.x;
  const int y = p.y + origin_.y;
  if (x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom) return;
  MMPixelBuffer buffer;
  LockPixels(buffer);
  *buffer.PixelAddress({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}) = colour;
  UnlockPixels();
}

void MMCanvas::FillRect(const MMRect& rect, std::uint8_t colour) {
  const MMRect clip = DeviceClip();
  const Box v = Intersect(
      {rect.left + origin_.x, rect.top + origin_.y, rect.right + origin_.x, rect.bottom + origin_.y},
      ToBox(clip));
  if (v.Empty()) return;
  MMPixelBuffer buffer;
  LockPixels(buffer);
  const int width = v.right - v.left;
  // The fourth argument leads from the end of one span to the start of the next row. In a
  // bottom-up buffer it is negative: stride -8 and width 3 give -11.
  MMFillRect(buffer.PixelAddress({static_cast<std::int16_t>(v.left), static_cast<std::int16_t>(v.top)}),
             colour, width, buffer.stride - width, v.bottom - v.top);
  UnlockPixels();
}

void MMCanvas::FrameRect(const MMRect& rect, std::uint8_t colour) {
  const MMRect clip = DeviceClip();
  const Box r{rect.left + origin_.x, rect.top + origin_.y, rect.right + origin_.x, rect.bottom + origin_.y};
  const Box v = Intersect(r, ToBox(clip));
  if (v.Empty()) return;
  MMPixelBuffer buffer;
  LockPixels(buffer);
  auto row = [&](int y) {
    std::uint8_t* p = buffer.PixelAddress({static_cast<std::int16_t>(v.left), static_cast<std::int16_t>(y)});
    MMFillBytes(p, colour, v.right - v.left);
  };
  auto column = [&](int x) {
    for (int y = v.top; y < v.bottom; ++y) {
      *buffer.PixelAddress({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}) = colour;
    }
  };
  // Edges are tested on the unclipped r, so a frame cut by the clip gets no false side at the cut.
  // The inclusive comparisons cannot let a line slip outside: a box that merely touches the clip,
  // such as r.top equal to clip.bottom, has an empty v and has already returned.
  if (clip.top <= r.top && r.top <= clip.bottom) row(r.top);
  if (clip.top <= r.bottom && r.bottom <= clip.bottom) row(r.bottom - 1);
  if (clip.left <= r.left && r.left <= clip.right) column(r.left);
  if (clip.left <= r.right && r.right <= clip.right) column(r.right - 1);
  UnlockPixels();
}
