/*
 * Divides a box into two arrows and a track, keeps the thumb as a pixel offset and length along
 * the bar's axis, and uses that layout for both hit tests and drawing. SetBox must come before
 * SetThumbProportion, which needs the track length and arrow size. During a drag only dragPosition
 * moves; EndDrag copies it to thumbPosition. Changes just invalidate areas, and Draw later hands
 * the pieces that meet the clip to virtual routines, which the bevel class fills in with four
 * colours.
 */
#include "framework/controls/mm_scroll_bar_artist.h"

#include <algorithm>

#include "framework/graphics/canvas.h"
#include "framework/scene/mm_enclosure.h"
#include "framework/util/mm_muldiv.h"

namespace {

std::int16_t S16(int v) { return static_cast<std::int16_t>(v); }

}  // namespace

MMScrollBarArtist::MMScrollBarArtist(bool horizontal) : vertical(!horizontal) {}

MMScrollBarArtist::MMScrollBarArtist(const MMRect& box, bool horizontal) : vertical(!horizontal) { SetBox(box); }

void MMScrollBarArtist::SetBox(const MMRect& box) {
  // Invalidated here for the old box and again at the end for the new one, so that a moved bar
  // leaves no stale picture behind.
  Invalidate();
  box_ = box;
  firstArrow = track = secondArrow = box;
  if (vertical) {
    arrowSize = S16(box.right - box.left);
    barLength = S16(box.bottom - box.top);
    firstArrow.bottom = S16(box.top + arrowSize);
    secondArrow.top = S16(box.bottom - arrowSize);
    // The track overlaps each arrow by one pixel so that their frames share a line. A vertical box
    // 16 wide and 100 long from 0 has arrows 0 to 16 and 84 to 100, a track from 15 to 85,
    // trackLength 70 and thumbRange 54.
    track.top = S16(box.top + arrowSize - 1);
    track.bottom = S16(box.bottom - arrowSize + 1);
  } else {
    arrowSize = S16(box.bottom - box.top);
    barLength = S16(box.right - box.left);
    firstArrow.right = S16(box.left + arrowSize);
    secondArrow.left = S16(box.right - arrowSize);
    track.left = S16(box.left + arrowSize - 1);
    track.right = S16(box.right - arrowSize + 1);
  }
  // A new box also drops the earlier proportion: the thumb is back at the start with its shortest
  // length.
  thumbPosition = 0;
  trackLength = S16(barLength - 2 * arrowSize + 2);
  thumbLength = arrowSize;
  thumbRange = S16(trackLength - thumbLength);
  Invalidate();
}

void MMScrollBarArtist::SetThumbProportion(std::int32_t total, std::int32_t visible) {
  thumbPosition = 0;
  if (visible < total && total > 0) {
    // The thumb is never shorter than an arrow: 10 visible of 100 on a track of 70 would give 7,
    // so with arrows of 16 it becomes 16 and the range 54. When everything is visible the thumb
    // fills the track and cannot move.
    thumbLength = S16(std::max<int>(MulDiv(trackLength, visible, total), arrowSize));
    thumbRange = S16(trackLength - thumbLength);
  } else {
    thumbLength = trackLength;
    thumbRange = 0;
  }
  InvalidatePart(kThumb);
}

void MMScrollBarArtist::SetThumbPosition(std::int16_t position) {
  thumbPosition = position;
  InvalidatePart(kThumb);
}

int MMScrollBarArtist::PartAt(MMPoint p) {
  if (MMEnclosure* e = GetEnclosure()) e->PointFromRoot(p);
  if (!MMRectContains(box_, p)) return kNone;
  // The tests run in order along the bar, so each needs only its upper limit. With arrowSize 16,
  // thumbPosition 20, thumbLength 16 and barLength 100, the thumb is hit from 36 to 51 and the
  // area after it from 52 to 83.
  const int d = vertical ? p.y - box_.top : p.x - box_.left;
  if (d < arrowSize) return kFirstArrow;
  if (d < arrowSize + thumbPosition) return kPageBefore;
  if (d < arrowSize + thumbPosition + thumbLength) return kThumb;
  if (d < barLength - arrowSize) return kPageAfter;
  return kSecondArrow;
}

void MMScrollBarArtist::BeginDrag(MMPoint p) {
  // Set before Drag so that ThumbRect follows dragPosition. Dragging to the anchor itself makes
  // dragPosition equal the current thumb position, so the thumb does not jump when grabbed.
  pressed = kThumb;
  dragAnchor = S16(Along(p));
  Drag(p);
}

void MMScrollBarArtist::Drag(MMPoint p) {
  // Only the distance from the anchor counts, so the point needs no conversion from root
  // coordinates. Anchor 40, thumb at 20 and pointer at 55 give 35.
  dragPosition = S16(std::clamp(Along(p) + thumbPosition - dragAnchor, 0, static_cast<int>(std::max<std::int16_t>(thumbRange, 0))));
  InvalidatePart(kThumb);
}

// Leaves pressed at kThumb; the caller ends the held look with SetPressed.
void MMScrollBarArtist::EndDrag() {
  thumbPosition = dragPosition;
  InvalidatePart(kThumb);
}

void MMScrollBarArtist::SetPressed(int part) {
  // Both the part let go and the part now held change their look, so both are invalidated.
  InvalidatePart(pressed);
  pressed = static_cast<std::uint8_t>(part);
  InvalidatePart(pressed);
}

void MMScrollBarArtist::InvalidatePart(int part) {
  MMEnclosure* e = GetEnclosure();
  if (e == nullptr || part == kNone) return;
  // The page areas and the thumb are drawn together by DrawTrack, so any of them invalidates the
  // whole track.
  e->Invalidate(part == kFirstArrow ? firstArrow : part == kSecondArrow ? secondArrow : track);
}

MMRect MMScrollBarArtist::ThumbRect() const {
  const int offset = pressed == kThumb ? dragPosition : thumbPosition;
  MMRect thumb = track;
  if (vertical) {
    thumb.top = S16(track.top + offset);
    thumb.bottom = S16(thumb.top + thumbLength);
  } else {
    thumb.left = S16(track.left + offset);
    thumb.right = S16(thumb.left + thumbLength);
  }
  return thumb;
}

void MMScrollBarArtist::Draw(MMCanvas& canvas) {
  const MMRect& clip = canvas.GetClipRect();
  if (MMRectsMeet(firstArrow, clip)) DrawArrow(canvas, firstArrow, pressed == kFirstArrow);
  if (MMRectsMeet(track, clip)) {
    // A held thumb counts as a page press here, so the track is filled with the shadow colour
    // during a drag too.
    DrawTrack(canvas, track, ThumbRect(), pressed == kPageBefore || pressed == kThumb || pressed == kPageAfter);
  }
  if (MMRectsMeet(secondArrow, clip)) DrawSecondArrow(canvas, secondArrow, pressed == kSecondArrow);
}

MMBevelScrollBarArtist::MMBevelScrollBarArtist(bool horizontal) : MMScrollBarArtist(horizontal) {}

MMBevelScrollBarArtist::MMBevelScrollBarArtist(std::uint16_t border, std::uint16_t face, std::uint16_t highlight,
                                               std::uint16_t shadow, bool horizontal)
    : MMScrollBarArtist(horizontal), border(border), face(face), highlight(highlight), shadow(shadow) {}

void MMBevelScrollBarArtist::SetColours(std::uint16_t b, std::uint16_t f, std::uint16_t h, std::uint16_t s) {
  border = b;
  face = f;
  highlight = h;
  shadow = s;
  Invalidate();
}

void MMBevelScrollBarArtist::DrawBevel(MMCanvas& canvas, const MMRect& r, bool sunken) {
  // Right and bottom edges are exclusive, and the colour keeps only its low 8 bits.
  const auto fill = [&](int l, int t, int rr, int b, std::uint16_t c) {
    canvas.FillRect({S16(l), S16(t), S16(rr), S16(b)}, static_cast<std::uint8_t>(c));
  };
  const int l = r.left, t = r.top, rr = r.right, b = r.bottom;
  if (sunken) {
    fill(l + 1, t + 1, rr, b, face);
    fill(l, t, l + 1, b, shadow);
    fill(l, t, rr, t + 1, shadow);
    return;
  }
  // Raised: a one-pixel highlight on the top and left, and a two-pixel shadow on the bottom and
  // right.
  fill(l + 1, t + 1, rr - 2, b - 2, face);
  fill(l, t, l + 1, b - 1, highlight);
  fill(l, t, rr - 1, t + 1, highlight);
  fill(l + 1, b - 2, rr, b, shadow);
  fill(rr - 2, t + 1, rr, b, shadow);
  // The top right and bottom left corner pixels are reached by neither the highlight nor the
  // shadow fills.
  canvas.SetPixel({S16(rr - 1), S16(t)}, static_cast<std::uint8_t>(shadow));
  canvas.SetPixel({S16(l), S16(b - 1)}, static_cast<std::uint8_t>(shadow));
}

void MMBevelScrollBarArtist::DrawArrow(MMCanvas& canvas, const MMRect& r, bool pressed) {
  canvas.FrameRect(r, static_cast<std::uint8_t>(border));
  DrawBevel(canvas, {S16(r.left + 1), S16(r.top + 1), S16(r.right - 1), S16(r.bottom - 1)}, pressed);
}

void MMBevelScrollBarArtist::DrawTrack(MMCanvas& canvas, const MMRect& t, const MMRect& thumb, bool pagePressed) {
  canvas.FrameRect(t, static_cast<std::uint8_t>(border));
  canvas.FillRect({S16(t.left + 1), S16(t.top + 1), S16(t.right - 1), S16(t.bottom - 1)},
                  static_cast<std::uint8_t>(pagePressed ? shadow : face));
  // Drawn after the track fill, which would otherwise cover it.
  canvas.FrameRect(thumb, static_cast<std::uint8_t>(border));
  DrawBevel(canvas, {S16(thumb.left + 1), S16(thumb.top + 1), S16(thumb.right - 1), S16(thumb.bottom - 1)}, false);
}
