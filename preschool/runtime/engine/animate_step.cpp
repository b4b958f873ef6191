#include "preschool/runtime/engine/animate_step.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "preschool/core/engine.h"
#include "preschool/core/messages.h"
#include "preschool/runtime/display/compositor.h"
#include "preschool/runtime/engine/animation_starts.h"
#include "preschool/runtime/engine/combo_setup.h"
#include "preschool/runtime/engine/host_motion.h"
#include "preschool/runtime/engine/step_reports.h"
#include "preschool/runtime/engine/stream_frames.h"
#include "preschool/runtime/media.h"
#include "preschool/runtime/sound/sound_effects.h"
#include "preschool/runtime/sound/wave_assets.h"

namespace pebbrin {

namespace {

bool streamed(const sprite& s) {
  return (s.succession_flags & kSuccStreamed) != 0;
}

void dirty_drawn(Media& media, sprite& s) {
  for (frame_cell& c : s.cells) {
    for (const Rect32& r : c.drawn) add_dirty(media.dirty, r);
    c.drawn.clear();
  }
}

void hide_sprite(Media& media, sprite& s) {
  dirty_drawn(media, s);
  s.play_flags &= static_cast<std::uint8_t>(~(kPlayVisible | kPlayRunning));
}

void show_sprite(sprite& s) {
  s.play_flags |= kPlayVisible | kPlayRunning;
}

// The sprite's sound on its first frame: its name (or alternate name) with ".WAV".
void play_first_frame_sound(Media& media, sprite& s) {
  std::string name = s.name.name();
  if ((s.link_flags & kLinkNameMode) != 0 && !s.alternate_name.empty()) name = s.alternate_name;
  play_wave_asset(media, replace_extension(name, "WAV"), 0);
}

void draw_cell(Media& media, sprite& s, std::int32_t number, std::uint32_t now);

void draw_next_cell_now(Media& media, sprite& s) {
  const std::uint32_t now = media.engine.platform.clock().now_ms();
  if (const auto number = get_cell_framenum(media, now, s)) {
    s.last_tick = now;
    draw_cell(media, s, *number, now);
  }
}

// The successor (the linked sprite, or the second successor) takes over in the same step: shown, unfrozen,
// put where the ended sprite last stood when asked, given the host-actor mark, and its first frame drawn.
void start_successor(Media& media, sprite& ended) {
  if ((ended.succession_flags & kSuccHasSuccessor) == 0) return;
  sprite* next = (ended.succession_flags & kSuccSecond) != 0 ? ended.second_successor : ended.linked;
  if (next == &ended || !media.sprites.sprite_listed(next)) return;
  show_sprite(*next);
  next->state_flags &= static_cast<std::uint8_t>(~kStateRestart2);
  next->previous_frame = kNoFrame;
  if ((ended.draw_flags & kDrawSuccessorAtLast) != 0) {
    const frame_cell* last = current_cell(ended);
    const bool own = (ended.state_flags & kStateOwnPosition) != 0 || last == nullptr;
    next->x = own ? ended.x : last->x;
    next->y = own ? ended.y : last->y;
    for (frame_cell& c : next->cells) set_cell_place(*next, c.number, next->x, next->y);
  }
  if ((ended.motion_flags & kMotionHostActor) != 0) {
    ended.motion_flags &= static_cast<std::uint8_t>(~kMotionHostActor);
    next->motion_flags |= kMotionHostActor | kMotionRedraw;
  }
  draw_next_cell_now(media, *next);
}

// The hand-over sprite goes on in the ended sprite's place in the same step (the ended sprite's rectangles
// are already in the dirty list, so the picture changes in one composition).
void hand_over(Media& media, sprite& ended) {
  if ((ended.link_flags & kLinkHandOver) == 0) return;
  sprite* next = ended.hand_over;
  if (next == &ended || !media.sprites.sprite_listed(next)) return;
  show_sprite(*next);
  draw_next_cell_now(media, *next);
}

// What happens when an animation has no further frame. Answers true when the sprite goes on (a loop).
bool end_animation(Media& media, sprite& s, std::vector<std::function<void()>>& completions,
                   std::vector<sprite*>& finished) {
  if (streamed(s)) {
    if (STREAM_HANDLE* stream = media.find_stream(s.stream)) {
      while (stream->kill_stream(false) != 0) {
      }
    }
    media.handlist.erase(s.stream);
    s.stream = 0;
  }
  s.play_flags |= kPlayEnded;
  s.play_flags &= static_cast<std::uint8_t>(~kPlayRunning);
  if ((s.play_flags & kPlayLoop) != 0 && !streamed(s)) {
    start_sprite(media, s);
    return true;
  }
  if (s.kind != kAnimation) return false;
  hide_sprite(media, s);
  s.order_stamp = static_cast<std::int32_t>(++media.plays.finish_stamp);
  // The bases that come back when the animation ends.
  for (const end_record& record : s.end_records) {
    if ((record.flags & 2) == 0) continue;
    sprite* shown = media.sprites.find_by_handle(record.handle);
    if (shown == nullptr) continue;
    show_sprite(*shown);
    if ((record.flags & kEndRecordRelocate) != 0) {  // the base comes back where the animation ended
      if (const frame_cell* last = current_cell(s)) {
        shown->x = last->x;
        shown->y = last->y;
        set_cell_place(*shown, current_cell(*shown) ? current_cell(*shown)->number : 0, last->x, last->y);
      }
    } else if (record.x != -1 && record.y != -1) {
      shown->x = record.x;
      shown->y = record.y;
      set_cell_place(*shown, current_cell(*shown) ? current_cell(*shown)->number : 0, record.x, record.y);
    }
    if (record.priority != -1) {
      rect_list dirt;
      media.sprites.set_sprite_priority(*shown, static_cast<std::uint16_t>(record.priority), dirt);
    }
    shown->previous_frame = kNoFrame;
  }
  s.end_records.clear();
  if ((s.link_flags & kLinkShowWhenEnded) != 0 && media.sprites.sprite_listed(s.linked)) {
    show_sprite(*s.linked);
    s.linked->previous_frame = kNoFrame;
  }
  start_successor(media, s);
  end_host_animation(media, s, successor_of(media, s));
  if ((s.succession_flags & kSuccDelete) != 0 && media.sprites.sprite_listed(s.end_deleted)) {
    hide_sprite(media, *s.end_deleted);
    finished.push_back(s.end_deleted);
    s.end_deleted = nullptr;
  }
  if (s.completion) {
    completions.push_back(std::move(s.completion));
    s.completion = nullptr;
  }
  hand_over(media, s);
  finished.push_back(&s);
  return false;
}

// A due sprite draws its cell: the old and new rectangles go to the dirty list.
void draw_cell(Media& media, sprite& s, std::int32_t number, std::uint32_t now) {
  frame_cell* c = cell(s, number);
  if (c == nullptr) return;
  load_cell_picture(media, s, *c);
  const int width = c->picture ? c->picture->width : 0;
  const int height = c->picture ? c->picture->height : 0;
  const Rect32 next{c->x, c->y, c->x + width - 1, c->y + height - 1};
  const bool first_frame = s.previous_frame == kNoFrame;
  for (frame_cell& other : s.cells) {
    for (const Rect32& r : other.drawn) add_dirty(media.dirty, r);
    other.drawn.clear();
  }
  if (first_frame) {
    s.created_tick = now;
    // The base standing before the animation goes when its first frame shows.
    for (const end_record& record : s.end_records) {
      if (record.flags != 0x2000) continue;
      if (sprite* hidden = media.sprites.find_by_handle(record.handle)) hide_sprite(media, *hidden);
    }
    std::erase_if(s.end_records, [](const end_record& r) { return r.flags == 0x2000; });
    if ((s.link_flags & kLinkLinked) != 0 && media.sprites.sprite_listed(s.linked) &&
        (s.link_flags & kLinkFirstHidden) == 0) {
      hide_sprite(media, *s.linked);
      s.link_flags |= kLinkFirstHidden;
    }
  }
  if (c->picture) s.play_flags |= kPlayVisible;
  report_drawn_frame(media, s);
  if (width > 0 && height > 0) {
    add_dirty(media.dirty, next);
    c->drawn.push_back(next);
  }
  s.previous_frame = s.current_frame;
  s.current_frame = static_cast<std::uint16_t>(number);
  if (first_frame && (s.play_flags & kPlaySound) != 0) play_first_frame_sound(media, s);
}

// The cursor follower is due at every step; it is drawn again only when the cursor has moved (or the
// whole picture is redrawn).
void step_cursor_follower(Media& media, sprite& f, Point16 cursor) {
  Point16& last = media.plays.last_cursor_pos;
  if (cursor.x == last.x && cursor.y == last.y) return;
  frame_cell* c = current_cell(f);
  if (c == nullptr) return;
  load_cell_picture(media, f, *c);
  for (const Rect32& r : c->drawn) add_dirty(media.dirty, r);
  c->drawn.clear();
  f.x = cursor.x;
  f.y = cursor.y;
  set_cell_place(f, c->number, cursor.x, cursor.y);
  last = cursor;
  report_drawn_frame(media, f);
  if (!c->picture) return;
  f.play_flags |= kPlayVisible;
  const Rect32 next{cursor.x, cursor.y, cursor.x + c->picture->width - 1, cursor.y + c->picture->height - 1};
  add_dirty(media.dirty, next);
  c->drawn.push_back(next);
}

// A sprite asking for the cursor in the middle of the screen: the point that centres its frame there.
bool take_recentre_request(Media& media, sprite& s, std::int32_t number, Point16& cursor) {
  if ((s.play_flags & kPlayRecentre) == 0) return false;
  frame_cell* c = cell(s, number);
  if (c == nullptr) return false;
  s.play_flags &= static_cast<std::uint8_t>(~kPlayRecentre);
  load_cell_picture(media, s, *c);
  const int width = c->picture ? c->picture->width : 0;
  const int height = c->picture ? c->picture->height : 0;
  cursor = {static_cast<std::int16_t>(320 - width / 2), static_cast<std::int16_t>(240 - height / 2)};
  return true;
}

}  // namespace

void serve_streams(Media& media) {
  std::vector<std::uint32_t> ids;
  for (const auto& [id, stream] : media.handlist) ids.push_back(id);
  for (const std::uint32_t id : ids)
    if (STREAM_HANDLE* stream = media.find_stream(id); stream && stream->state() == kStreamPlaying)
      stream->play(true);
}

std::optional<std::int32_t> get_cell_framenum(Media& media, std::uint32_t /*now*/, sprite& s) {
  if (s.kind == kStill || s.kind == kCursorFollower) {
    if (s.cells.empty()) return std::nullopt;
    return s.cells.back().number;  // the first cell made
  }
  if (s.kind != kAnimation) return std::nullopt;
  if (streamed(s)) {
    STREAM_HANDLE* stream = media.find_stream(s.stream);
    if (stream == nullptr || !stream->has_picture()) return std::nullopt;
    const STREAM_HANDLE::frame frame = stream->stream_frame_picture();
    if (frame.kind == 3 && frame.picture) back_compose(media, *frame.picture, frame.x, frame.y);
    frame_cell& c = new_cell(s, 0);
    c.picture = frame.picture;
    const Point16 place = stream_frame_place(media, s, frame);
    set_cell_place(s, 0, place.x, place.y);
    return 0;
  }
  // Numbered frames: the next one, while the frame cache can find it.
  const std::int32_t next = s.current_frame == kNoFrame ? 0 : s.current_frame + 1;
  if (media.debug.cell_debug) report_cell_file(media, s, next);
  cached_frame* frame = media.cache.get_cached_frame(s.name.name(), next);
  if (frame == nullptr) return std::nullopt;
  const frame_cell* known = cell(s, next);
  const bool listed = s.listed_places && known != nullptr && known->x != -1 && known->y != -1;
  frame_cell& c = new_cell(s, next);
  c.picture = frame->picture;
  set_cell_place(s, next, listed ? c.x : s.x, listed ? c.y : s.y);
  return next;
}

int animate_step(Media& media, Point16& cursor, int mode) {
  if (!media.display.background) {
    show_message(media.engine, "Error - animate background not loaded");
    return 0;
  }
  ++media.plays.animate_depth;
  mark_carry_debug(media);
  const std::uint32_t now = media.engine.platform.clock().now_ms();
  if (media.display.full_redraw) media.plays.last_cursor_pos = {-1, -1};
  if (media.display.full_redraw)
    for (auto& s : media.sprites.all())
      if (s->visible()) s->play_flags |= kPlayRunning;

  std::vector<sprite*> order;
  for (auto& s : media.sprites.all())
    if (s->kind == kStill || s->kind == kAnimation) order.push_back(s.get());
  std::vector<std::function<void()>> completions;
  std::vector<sprite*> finished;
  // The ended streamed sprites go, and the completions run, however the step ends.
  const auto close_step = [&] {
    for (sprite* s : finished) {
      if (!media.sprites.validate_sprite(s)) continue;
      // Ended streams go, and so do the plain bases their animations removed at the end.
      const bool gone =
          s->kind == kStill || (s->kind == kAnimation && (s->succession_flags & kSuccStreamed) != 0);
      if (gone && !s->visible() && !s->running()) media.sprites.delete_sprite(s);
    }
    --media.plays.animate_depth;
    for (auto& completion : completions) completion();
  };
  for (sprite* candidate : order) {
    serve_streams(media);
    sprite* s = media.sprites.validate_sprite(candidate);
    if (s == nullptr || !s->running()) continue;
    const bool frozen = (s->state_flags & kStateRestart2) != 0;
    if (frozen && mode != 1) continue;
    bool due = false;
    bool ended = false;
    if (streamed(*s)) {
      STREAM_HANDLE* stream = media.find_stream(s->stream);
      const bool live = stream != nullptr && stream->state() != kStreamKilled;
      const int result = live ? stream->play(false) : kPlayStreamEnded;
      s = media.sprites.validate_sprite(candidate);  // the stream's sound may have waited
      if (s == nullptr) continue;
      due = result == kPlayNewPicture;
      ended = result == kPlayStreamEnded || result == kPlayError || !live;
    } else if (s->kind == kStill) {
      due = true;
    } else if (s->last_tick + s->interval < now || s->previous_frame == kNoFrame) {
      due = true;
    }
    if (ended) {
      end_animation(media, *s, completions, finished);
      continue;
    }
    if (!due) continue;
    s->last_tick = now;
    const auto number = get_cell_framenum(media, now, *s);
    if (!number) {
      if (!streamed(*s)) end_animation(media, *s, completions, finished);
      continue;
    }
    if (take_recentre_request(media, *s, *number, cursor)) {
      // Nothing is drawn: the caller moves the cursor and steps again, which draws this frame.
      close_step();
      return 1;
    }
    draw_cell(media, *s, *number, now);
    if (s->kind == kStill) s->play_flags &= static_cast<std::uint8_t>(~kPlayRunning);
  }
  for (auto& f : media.sprites.all())
    if (f->kind == kCursorFollower) step_cursor_follower(media, *f, cursor);
  flush_dirty(media);
  media.display.full_redraw = false;
  close_step();
  report_step(media);
  return 0;
}

void animate_tick(Media& media) {
  if (!media.display.background) return;
  WindowState& window = media.engine.window;
  Point16 cursor = window.cursor_pos;
  if (animate_step(media, cursor, 0) != 1) return;
  window.cursor_pos = cursor;
  media.engine.platform.cursor().warp(
      plat::Point{window.play_origin.x + cursor.x, window.play_origin.y + cursor.y});
  animate_step(media, cursor, 0);
}

}  // namespace pebbrin
