/*
 * Turns changed areas of the picture into finished pixels on the display. Changes collect in
 * media.dirty, a flush takes them off one at a time, and move_imager rebuilds each one in
 * display.work before presenting it. Cell pictures are fetched on the way, at the first
 * composition that needs them. The work buffer lives on between calls, and a call rewrites only
 * its own rectangle.
 */
#include "preschool/runtime/display/compositor.h"

#include <algorithm>

#include "preschool/core/engine.h"
#include "preschool/core/messages.h"
#include "preschool/core/text.h"
#include "preschool/runtime/assets/dib_asset.h"
#include "preschool/runtime/display/dibit_move.h"
#include "preschool/runtime/media.h"

namespace pebbrin {

namespace {

// Step 3: clamped, shifted back inside the picture, then widened to whole 4-pixel groups.
Rect32 clamp_and_widen(Rect32 r) {
  const std::int32_t width = r.right - r.left + 1;
  const std::int32_t height = r.bottom - r.top + 1;
  r.right = std::min(r.right, kPlayWidth - 1);
  r.bottom = std::min(r.bottom, kPlayHeight - 1);
  r.left = std::max(r.left, 0);
  r.top = std::max(r.top, 0);
  // The size measured before clamping is restored by moving left or up: columns 630..649 are 20
  // wide and become 620..639. A rectangle cut at the left only shrinks: -10..9 becomes 0..9.
  if (r.left + width > kPlayWidth) r.left = std::max(0, kPlayWidth - std::min(width, kPlayWidth));
  if (r.top + height > kPlayHeight) r.top = std::max(0, kPlayHeight - std::min(height, kPlayHeight));
  // Ten columns need a pad of 2, so 0..9 grows to 0..11; at the right edge the left side moves out
  // instead.
  const std::int32_t pad = (4 - r.width() % 4) % 4;
  if (r.right + pad < kPlayWidth) {
    r.right += pad;
  } else {
    r.left = std::max(0, r.left - pad);
  }
  return r;
}

bool sparkles_shown(Media& media) {
  return media.sparkle.sparkles_active() && media.debug.sparkle_target_mode;
}

}  // namespace

void load_cell_picture(Media& media, sprite& s, frame_cell& c) {
  if (c.picture || (s.draw_flags & kDrawNotDrawn) != 0) return;
  if (s.kind == kStill || s.kind == kCursorFollower) {
    // A still (and the cursor follower) shows its own asset.
    if (!media.containers.asset_exists(s.name.name())) {
      s.draw_flags |= kDrawNotDrawn;  // told as missing once, not looked for at every composition
      trace(1, s.name.name(), "MISSING");
      tell_picture_trouble(media, s.name.name());
      return;
    }
    c.picture = load_dib_asset(media.engine, media.containers, s.name.name());
    if (!c.picture) {
      s.draw_flags |= kDrawNotDrawn;  // a damaged picture is not read again at every composition
      tell_picture_trouble(media, s.name.name());
      return;
    }
  } else if (s.kind == kAnimation) {
    // A frame the cache does not deliver leaves the cell empty without marking the sprite, so the
    // next composition asks again.
    if (cached_frame* frame = media.cache.get_cached_frame(s.name.name(), c.number))
      c.picture = frame->picture;
  }
  if (c.picture) set_cell_place(s, c.number, c.x, c.y);
}

// The name is recorded in upper case, so spellings that differ only in case count as one picture.
void tell_picture_trouble(Media& media, std::string_view name) {
  // A picture told of once was looked for then: it is not looked for again.
  if (!media.pictures_told.insert(upper_case(name)).second) return;
  media.containers.end_if_lost(name);
  if (const std::optional<std::string> trouble = picture_asset_trouble(media.containers, name))
    show_message(media.engine, "Cant load " + std::string(name) + ": " + *trouble);
}

void draw_frame(Media& media, const Rect32& destination_rect, const Rect32& source_rect,
                const frame_cell& c) {
  if (media.debug.imager_debug || !c.picture) return;
  dibit_move(media.display.work, destination_rect, *c.picture, source_rect);
}

void move_imager(Media& media, Rect32 rect, sprite* excluded) {
  Engine& engine = media.engine;
  display_state& display = media.display;
  const WindowState& window = engine.window;
  // These tests drop the request rather than postpone it: nothing here puts the rectangle back on
  // a list.
  if (media.debug.imager_debug || window.display_held || !display.background) return;
  if (window.windowed && !window.app_active) return;
  if (rect.top > kPlayHeight || rect.left > kPlayWidth || rect.right < 1 || rect.bottom < 1) return;
  if (excluded != nullptr && (excluded->motion_flags & kMotionNotComposed) != 0) return;
  const bool sparkle_flag = sparkles_shown(media);

  rect = clamp_and_widen(rect);
  if (display.work.empty()) {
    display.work = Dib::make_plain(kPlayWidth, kPlayHeight);
    if (display.work.empty()) {
      show_message(engine, "out of memory in move_imager");
      return;
    }
  }
  Dib& work = display.work;
  // Outside the background (one smaller than the play area) the picture is black.
  for (int row = rect.top; row <= rect.bottom; ++row)
    std::fill(work.row(row) + rect.left, work.row(row) + rect.right + 1, std::uint8_t{0});
  // The same rectangle serves as source and destination, so background and play area share
  // coordinates. Transparent runs in an RLE8 background leave the black fill showing.
  dibit_move(work, rect, *display.background, rect);

  for (sprite* s : media.sprites.back_to_front()) {
    frame_cell* c = current_cell(*s);
    if (s->kind == kSparkle) {
      if (!sparkle_flag || s->x < 0 || s->y < 0 || c == nullptr) continue;
      // A sparkle's cell takes its place from the sprite at each composition, so the overlap test
      // below uses the current position.
      c->x = s->x;
      c->y = s->y;
      c->right = static_cast<std::int16_t>(s->x + kSparkleSize);
      c->bottom = static_cast<std::int16_t>(s->y + kSparkleSize);
    }
    if (!s->visible() || c == nullptr) continue;
    // Loading comes before the overlap test because it also places the cell whose rectangle is
    // tested.
    load_cell_picture(media, *s, *c);
    if (!c->picture) continue;
    if (excluded != nullptr && (excluded->link_flags & kLinkLinked) != 0 && excluded->linked == s) continue;
    const Rect32 frame = c->rect();
    if (!rects_meet(frame, rect)) continue;
    if ((s->draw_flags & kDrawNotDrawn) != 0 || (s->state_flags & kStateHidden2) != 0) continue;
    // The overlap is in play area coordinates, in_frame is the same area counted from the frame's
    // corner. Frame {100,50,199,149} and rect {150,0,299,99} give overlap {150,50,199,99} and
    // in_frame {50,0,99,49}.
    const Rect32 overlap{std::max(frame.left, rect.left), std::max(frame.top, rect.top),
                         std::min(frame.right, rect.right), std::min(frame.bottom, rect.bottom)};
    const Rect32 in_frame{overlap.left - frame.left, overlap.top - frame.top, overlap.right - frame.left,
                          overlap.bottom - frame.top};
    draw_frame(media, overlap, in_frame, *c);
  }

  // Read again through the reference, so a hold that began during the composition keeps the result
  // off the screen.
  if (window.display_held) return;
  const plat::Point origin = window.play_origin;
  engine.platform.display().present(work.view(), to_plat(rect), {rect.left + origin.x, rect.top + origin.y});
}

void flush_dirty(Media& media, rect_list& list) {
  while (!list.empty()) {
    // The node is copied and erased before it is composed, so the list no longer holds it whatever
    // move_imager does, even when that returns early.
    const Rect32 r = flush_rect(list.front());
    list.erase(list.begin());
    move_imager(media, r);
  }
}

void flush_dirty(Media& media) {
  flush_dirty(media, media.dirty);
}

void clear_dirty(Media& media) {
  media.dirty.clear();
}

// Older nodes are dropped because the one added here covers them all. The flush lowers its bottom
// to row 480, and clamp_and_widen brings it back to 479.
void redraw_all(Media& media) {
  clear_dirty(media);
  add_dirty(media.dirty, {0, 0, kPlayWidth - 1, kPlayHeight - 1});
  flush_dirty(media);
}

// A visible `s` that is in the list passes its own corner test, so its rectangle is added as well.
void mark_overlapping_sprites(Media& media, sprite& s) {
  const std::optional<Rect32> mine = media.sprites.sprite_rect(s);
  if (!mine) return;
  for (auto& other : media.sprites.all()) {
    if (!other->visible()) continue;
    const std::optional<Rect32> theirs = media.sprites.sprite_rect(*other);
    if (theirs && corner_inside(*theirs, *mine)) add_dirty(media.dirty, *theirs);
  }
}

}  // namespace pebbrin
