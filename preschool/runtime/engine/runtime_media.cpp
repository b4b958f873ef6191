/*
 * Carries out the scripts' media calls on the program's Media, engine window and platform.
 * Animation ids are turned into sprites by find, and paths are unpacked into names and handles
 * before the work goes to the engine's free functions; those are written with pebbrin:: where a
 * member of the same name would hide them. Calls that change a sprite directly also mark its drawn
 * rectangles dirty or reset its previous frame, so that the picture on the screen follows. Some
 * calls then block in wait_til_done, some run a single animate_tick, and others return at once, so
 * a caller must know which kind it is using.
 */
#include "preschool/runtime/engine/runtime_media.h"

#include <algorithm>

#include "preschool/core/engine.h"
#include "preschool/core/pause.h"
#include "preschool/runtime/cursors.h"
#include "preschool/runtime/display/backgrounds.h"
#include "preschool/runtime/display/compositor.h"
#include "preschool/runtime/engine/animate_step.h"
#include "preschool/runtime/engine/animation_starts.h"
#include "preschool/runtime/engine/base_changes.h"
#include "preschool/runtime/engine/host_requests.h"
#include "preschool/runtime/engine/play_requests.h"
#include "preschool/runtime/engine/priority_changes.h"
#include "preschool/runtime/engine/wait_loop.h"
#include "preschool/runtime/media.h"
#include "preschool/runtime/program.h"

namespace pebbrin {

namespace {

// The casts do not check the range, so the edges must fit in 16 bits. An absent rectangle stays
// absent.
std::optional<rect16> to_rect16(const std::optional<Rect32>& r) {
  if (!r) return std::nullopt;
  return rect16{static_cast<std::int16_t>(r->left), static_cast<std::int16_t>(r->top),
                static_cast<std::int16_t>(r->right), static_cast<std::int16_t>(r->bottom)};
}

}  // namespace

RuntimeMedia::RuntimeMedia(Program& program) : program_(program) {}

// Fetches the Media anew at each call and keeps no pointer to it. It must exist by then, because
// the dereference is not checked; reset_host_for_scene tests for it first.
Media& RuntimeMedia::media() {
  return *program_.media;
}

sprite* RuntimeMedia::find(std::int16_t anim_id) {
  return sprite_by_handle(media(), anim_id);
}

void RuntimeMedia::wait() {
  wait_til_done(media());
}

bool RuntimeMedia::display_held() {
  return program_.engine.window.display_held;
}
void RuntimeMedia::hold_display() {
  pebbrin::hold_display(media());
}
void RuntimeMedia::release_display() {
  pebbrin::release_display(media());
}
void RuntimeMedia::update_screen() {
  animate_tick(media());
}
void RuntimeMedia::close_containers() {
  media().containers.close_containers();
}

// Here an asset's name serves as its file: the result only tells whether the containers have it,
// and load_background ignores the file it is handed.
std::optional<std::string> RuntimeMedia::find_asset_file(const std::string& name) {
  if (!media().containers.asset_exists(name)) return std::nullopt;
  return name;
}

void RuntimeMedia::load_background(const std::string& name, const std::optional<std::string>& /*file*/) {
  pebbrin::load_background(media(), name);
}

// Only raises the flag; nothing is stopped or freed here.
void RuntimeMedia::request_quit() {
  program_.engine.window.quit_requested = true;
}

std::int16_t RuntimeMedia::next_anim_id() {
  return media().sprites.next_anim_id();
}

// Cell 0 decides whether the sprite has a rectangle at all, whatever frame it is showing. Asking
// for a rectangle can therefore load a picture.
std::optional<rect16> RuntimeMedia::rect_of(sprite* s) {
  if (s == nullptr) return std::nullopt;
  // The picture gives the rectangle its size: load it when the sprite has not been drawn yet.
  frame_cell* first = cell(*s, 0);
  if (first != nullptr) load_cell_picture(media(), *s, *first);
  // Without a picture the sprite has no place on the screen: nothing lands it or lands on it.
  if (first == nullptr || !first->picture) return std::nullopt;
  return to_rect16(media().sprites.sprite_rect(*s));
}

std::optional<rect16> RuntimeMedia::sprite_rect(std::int16_t anim_id) {
  return rect_of(find(anim_id));
}

std::optional<rect16> RuntimeMedia::host_actor_rect() {
  return rect_of(host_actor_sprite(media()));
}

// Blocks until the wait loop is done, even when no sprite has the id.
void RuntimeMedia::move_sprite_and_wait(std::int16_t anim_id, std::int16_t x, std::int16_t y) {
  if (sprite* s = find(anim_id)) {
    s->x = x;
    s->y = y;
    if (frame_cell* c = current_cell(*s)) {
      // The rectangles drawn so far are marked before the cell gets its new place, so that the
      // area the sprite leaves is repainted; otherwise its old picture could stay there.
      for (const Rect32& r : c->drawn) add_dirty(media().dirty, r);
      set_cell_place(*s, c->number, x, y);
    }
    s->play_flags |= kPlayRunning;
    // Forgetting the previous frame makes the current one count as not yet shown, although only
    // its place has changed.
    s->previous_frame = kNoFrame;
  }
  wait();
}

// Runs one animation pass instead of waiting, so the change is handled without blocking on plays
// that are still running.
void RuntimeMedia::show_sprite(std::int16_t anim_id, bool visible) {
  sprite* s = find(anim_id);
  if (s == nullptr) return;
  if (visible) {
    s->play_flags |= kPlayVisible | kPlayRunning;
    s->previous_frame = kNoFrame;
  } else {
    // Hiding marks the drawn rectangles of all cells, not only the current one, so that nothing
    // the sprite has painted stays behind.
    for (frame_cell& c : s->cells)
      for (const Rect32& r : c.drawn) add_dirty(media().dirty, r);
    s->play_flags &= static_cast<std::uint8_t>(~(kPlayVisible | kPlayRunning));
  }
  animate_tick(media());
}

void RuntimeMedia::play_anim_at(const path& anim, std::int16_t x, std::int16_t y) {
  if (!media().containers.asset_exists(anim.name())) {
    media().containers.end_if_lost(anim.name());
    report_missing(media(), anim.name());
    return;
  }
  sprite* s = create_anim_sprite(media(), anim.name(), x, y, -1, 2);
  // Set before the wait, so the sprite can be found by its id while it plays.
  s->name.handle = anim.handle;
  wait();
}

// The id alone picks the sprite; the position is ignored. The wait takes place even when no sprite
// has the id.
void RuntimeMedia::stop_anim_at_and_wait(std::int16_t anim_id, std::int16_t /*x*/, std::int16_t /*y*/) {
  pebbrin::remove_sprite(media(), find(anim_id));
  wait();
}

void RuntimeMedia::replace_base(std::int16_t anim_id, const path& anim, std::int16_t x, std::int16_t y) {
  sprite* old = find(anim_id);
  // Must be read before the old sprite is removed. The new base takes over both this priority and
  // the old id, so scripts go on addressing it as before; without an old sprite the priority
  // passed is -1.
  const int priority = old ? old->priority : -1;
  pebbrin::remove_sprite(media(), old);
  sprite* s = create_anim_sprite(media(), anim.name(), x, y, priority, 0);
  s->name.handle = anim_id;
  animate_tick(media());
  wait();
}

void RuntimeMedia::replace_anim(const path& anim, const path& old_item, std::int16_t x, std::int16_t y) {
  if (!media().containers.asset_exists(anim.name())) {
    report_missing(media(), anim.name());
    return;
  }
  sprite* fresh = replace_anim_for_item(media(), anim.name(), old_item.name(), old_item.handle, x, y, false);
  // The new sprite answers to the handle of anim, not to that of old_item, unlike in replace_base.
  // The call does not wait.
  if (fresh != nullptr) fresh->name.handle = anim.handle;
}

// The value is a code measured against the host actor, not a depth: 0 changes nothing, 1 means
// just behind the host, and any other value just in front of it. With the host at 12, 1 gives 13
// and 2 gives 11; with the host at 10, 2 stays at 10, since nothing goes nearer than
// kFrontPriority. Without a host the sprite goes to the front.
void RuntimeMedia::apply_priority(std::int16_t anim_id, std::uint32_t priority) {
  sprite* s = find(anim_id);
  sprite* host = host_actor_sprite(media());
  if (s == nullptr || priority == 0) return;
  int wanted = kFrontPriority;
  if (host != nullptr)
    wanted = priority == 1 ? host->priority + 1 : std::max<int>(kFrontPriority, host->priority - 1);
  choose_free_priority(media(), s, wanted);
}

void RuntimeMedia::set_sparkle_target(const hot_spot* target) {
  media().sparkle_target = target;
}
void RuntimeMedia::stop_sparkles() {
  media().sparkle.stop_sparkles();
}
void RuntimeMedia::start_sparkles() {
  media().sparkle.start_sparkles();
}
void RuntimeMedia::free_sparkles() {
  media().sparkle.free_sparkles();
}

std::pair<std::int16_t, std::int16_t> RuntimeMedia::cursor_position() {
  const plat::Point p = program_.engine.platform.events().mouse_position();
  return {static_cast<std::int16_t>(p.x), static_cast<std::int16_t>(p.y)};
}

void RuntimeMedia::hide_cursor() {
  program_.engine.platform.cursor().set_system(plat::SystemCursor::Hidden);
}

// Warps first and sets the image afterwards, so a hidden cursor reappears at the new place and not
// at the old one.
void RuntimeMedia::restore_cursor(std::int16_t x, std::int16_t y) {
  program_.engine.platform.cursor().warp(plat::Point{x, y});
  program_.engine.platform.cursor().set_image(cursor_, cursor_image(cursor_));
}

// Takes a position relative to the play area, whereas restore_cursor passes its position on as it
// is. With the play origin at (80, 60), (10, 20) warps to (90, 80). Without a main window nothing
// happens.
void RuntimeMedia::place_cursor_in_window(std::int16_t x, std::int16_t y) {
  if (program_.engine.main_window == nullptr) return;
  const plat::Point origin = program_.engine.window.play_origin;
  program_.engine.platform.cursor().warp(plat::Point{origin.x + x, origin.y + y});
}

bool RuntimeMedia::plays_running() {
  return pebbrin::plays_running(media());
}
void RuntimeMedia::wait_step() {
  wait_pass(media());
}

bool RuntimeMedia::streams_done() {
  return media().sound.streams_done();
}
bool RuntimeMedia::anims_playing() {
  return pebbrin::anims_playing(media(), false);
}
void RuntimeMedia::interrupt_plays() {
  pebbrin::interrupt_plays(media());
}
void RuntimeMedia::stop_audio() {
  media().sound.stop_audio();
}

void RuntimeMedia::pause_seconds(int seconds) {
  plat::Clock& clock = program_.engine.platform.clock();
  // Negative seconds are raised to 0 before the cast; otherwise -1 would wrap to a pause of about
  // 49 days. Three seconds end at now + 3000 ms.
  pause_until(program_.engine, clock.now_ms() + static_cast<std::uint32_t>(std::max(seconds, 0)) * 1000u);
}

void RuntimeMedia::change_background(const std::string& name) {
  pebbrin::load_background(media(), name, true);
  wait();
}

void RuntimeMedia::open_container(const std::string& key) {
  // Only the first two characters form the key, so "AB12" opens the same container as "AB"; a
  // shorter key is ignored.
  if (key.size() >= 2) media().containers.open_container({key[0], key[1]});
}

void RuntimeMedia::free_backgrounds() {
  pebbrin::free_backgrounds(media());
}
void RuntimeMedia::flush_frame_cache() {
  media().cache.flush_cache();
}

std::optional<std::int16_t> RuntimeMedia::create_sprite(const path& anim, std::int16_t x, std::int16_t y,
                                                        std::int16_t priority) {
  if (!media().containers.asset_exists(anim.name())) {
    tell_picture_trouble(media(), anim.name());
    return std::nullopt;
  }
  sprite* s = create_anim_sprite(media(), anim.name(), x, y, priority, 0);
  // A handle already set on the new sprite is kept. Otherwise it takes the path's handle, or a
  // fresh id when the path has none, so callers must go on with the returned id and not with the
  // one they passed.
  if (s->name.handle == -1) s->name.handle = anim.handle != -1 ? anim.handle : next_anim_id();
  return s->name.handle;
}

std::optional<std::int16_t> RuntimeMedia::sprite_depth(std::int16_t anim_id) {
  sprite* s = find(anim_id);
  return s ? std::optional<std::int16_t>(static_cast<std::int16_t>(s->priority)) : std::nullopt;
}

std::optional<std::int16_t> RuntimeMedia::host_actor_depth() {
  sprite* host = host_actor_sprite(media());
  return host ? std::optional<std::int16_t>(static_cast<std::int16_t>(host->priority)) : std::nullopt;
}

// Moves without any limit, unlike offset_anim. The shift is also added to the pending offsets, and
// that is done before the move because the wait inside it may outlast the sprite; s is not used
// afterwards.
bool RuntimeMedia::shift_sprite(std::int16_t anim_id, std::int16_t dx, std::int16_t dy) {
  sprite* s = find(anim_id);
  if (s == nullptr) return false;
  s->pending_dx = static_cast<std::int16_t>(s->pending_dx + dx);
  s->pending_dy = static_cast<std::int16_t>(s->pending_dy + dy);
  move_sprite_and_wait(anim_id, static_cast<std::int16_t>(s->x + dx), static_cast<std::int16_t>(s->y + dy));
  return true;
}

std::optional<MediaInterface::offset_result> RuntimeMedia::offset_anim(std::int16_t anim_id, std::int16_t dx,
                                                                       std::int16_t dy,
                                                                       std::int16_t play_height) {
  sprite* s = find(anim_id);
  if (s == nullptr) return std::nullopt;
  const frame_cell* c = current_cell(*s);
  const int width = c && c->picture ? c->picture->width : 0;
  const int height = c && c->picture ? c->picture->height : 0;
  // Keeps the whole picture between 1 and 639: at x = 600 with dx = 50 and a width of 100, 650 is
  // cut to 539. The inner max stops the upper bound from falling below 1 for a very wide picture,
  // which std::clamp does not allow. Without a picture the size counts as 0.
  const int x = std::clamp(s->x + dx, 1, std::max(1, 639 - width));
  const int y = std::clamp(s->y + dy, 1, std::max(1, play_height - 1 - height));
  // The last value tells the caller that the move was cut short by an edge on either axis.
  offset_result result{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                       x != s->x + dx || y != s->y + dy};
  move_sprite_and_wait(anim_id, result.x, result.y);
  return result;
}

// Only brings the sprite to the front; it neither moves it nor waits.
void RuntimeMedia::drag_sprite(std::int16_t anim_id) {
  if (sprite* s = find(anim_id)) choose_free_priority(media(), s, kFrontPriority);
}

void RuntimeMedia::remove_sprite(std::int16_t anim_id) {
  pebbrin::remove_sprite(media(), find(anim_id));
}

void RuntimeMedia::remove_scene_sprites() {
  pebbrin::remove_scene_sprites(media());
  animate_tick(media());
}

bool RuntimeMedia::start_anim_stream(const std::string& file, std::function<void()> done) {
  // Returns as soon as the stream has been started; the caller learns of the end through done, not
  // through a wait.
  return pebbrin::start_anim_stream(media(), file, -1, false, std::move(done), 0, -1) != nullptr;
}

bool RuntimeMedia::play_on_object(const std::string& file, std::int16_t anim_id, std::int16_t x,
                                  std::int16_t y, std::uint32_t flags, std::function<void()> done) {
  combo c;
  c.file = file;
  c.before_handle = anim_id;
  // The object's sprite is the base before the animation and comes back after it. kComboStart
  // makes the position below count. The flags are cut to 16 bits.
  c.flags = static_cast<std::uint16_t>(flags | kComboShowAfter | kComboStart);
  c.start_x = x;
  c.start_y = y;
  return start_combo(media(), c, -1, std::move(done), -1) != nullptr;
}

void RuntimeMedia::play_anim(const path& item, const path* base, std::int16_t x, std::int16_t y,
                             int priority_mode, int sync) {
  // A missing base becomes handle -1, which the engine's play_anim takes as no base. Only
  // kSyncNoWait sets no_wait; every other sync value counts as waiting.
  pebbrin::play_anim(media(), item.name(), base != nullptr ? base->handle : std::int16_t{-1}, x, y,
                     priority_mode, sync == kSyncNoWait);
}

void RuntimeMedia::play_combo(const path& item, const path* before, const path* after, std::int16_t x,
                              std::int16_t y, std::uint16_t flags, int sync) {
  // The script's flags are handed on without translation, so both sets of constants must keep the
  // same values; the build stops if they drift apart.
  static_assert(kPlayComboShowAfter == kComboShowAfter && kPlayComboAfterHere == kComboAfterPlace);
  combo_request request;
  request.item = item.name();
  if (before != nullptr) {
    request.before = before->name();
    request.before_handle = before->handle;
  }
  if (after != nullptr) {
    request.after = after->name();
    request.after_handle = after->handle;
  }
  request.start_x = x;
  request.start_y = y;
  // With this flag the base after the animation stands at the animation's own position; otherwise
  // its position stays (-1, -1), the default of combo_request.
  if ((flags & kPlayComboAfterHere) != 0) {
    request.after_x = x;
    request.after_y = y;
  }
  request.flags = static_cast<std::uint16_t>(flags | kComboStart);
  request.priority_mode = kToFront;
  request.no_wait = sync == kSyncNoWait;
  pebbrin::play_combo(media(), request);
}

void RuntimeMedia::play_anim_change_base(const path& item, const path& old_base, const path& new_base,
                                         std::int16_t x, std::int16_t y, int priority_mode, int sync) {
  pebbrin::play_anim_change_base(media(), item.name(), old_base.handle, new_base.name(), new_base.handle, x,
                                 y, priority_mode, sync == kSyncNoWait);
}

void RuntimeMedia::host_play(const path& item, int kind, std::uint16_t flags, int sync) {
  pebbrin::host_play(media(), item.name(), kind, flags, sync == kSyncNoWait);
}

// The host actor's requests: each starts the host's move (runtime/host) and waits for it.
namespace {

host_item host_item_of(const path& item) {
  return host_item{item.name(), item.handle};
}

// A null path becomes a default host_item, so the optional items of the host requests need no test
// at each call.
host_item host_item_of(const path* item) {
  return item != nullptr ? host_item_of(*item) : host_item{};
}

}  // namespace

void RuntimeMedia::host_speech_change_base(const path& speech, std::int16_t x, std::int16_t y,
                                           const path* new_base, const path* object_item, int sync,
                                           bool relocate) {
  pebbrin::host_speech_change_base(media(), host_item_of(speech), x, y, host_item_of(new_base),
                                   host_item_of(object_item), sync == kSyncNoWait, relocate);
}
void RuntimeMedia::host_get(const path& object_item, int sync) {
  pebbrin::host_get(media(), host_item_of(object_item), sync == kSyncNoWait);
}
void RuntimeMedia::host_put(std::int16_t x, std::int16_t y, int sync) {
  pebbrin::host_put(media(), x, y, sync == kSyncNoWait);
}
void RuntimeMedia::host_stand(std::int16_t x, std::int16_t y, int body_mode, std::uint16_t flags,
                              const path* carried, int sync) {
  pebbrin::host_stand(media(), x, y, body_mode, flags, host_item_of(carried), sync == kSyncNoWait);
}
void RuntimeMedia::host_walk_to_x(std::int16_t x, int walk_style, int body_mode, int sync) {
  pebbrin::host_walk_to_x(media(), x, walk_style, body_mode, sync == kSyncNoWait);
}
bool RuntimeMedia::host_carrying() {
  return media().host.host_carrying;
}
void RuntimeMedia::reset_host_for_scene() {
  // Can be called before the program has a Media; media() would then dereference nothing.
  if (program_.media) pebbrin::reset_host_for_scene(media());
}

void RuntimeMedia::play_sound(const path& item, int sync) {
  pebbrin::play_sound(media(), item.name(), sync == kSyncNoWait);
}

// Object requests of the object and placement verbs.

void RuntimeMedia::change_priority(const path& item, const path* reference, int mode) {
  // Without a reference, the empty name skips the asset check in the engine's change_priority, and
  // with handle -1 beside it a mode that needs a reference sprite normally ends at the front
  // priority.
  pebbrin::change_priority(media(), item.name(), item.handle, reference != nullptr ? reference->name() : "",
                           reference != nullptr ? reference->handle : std::int16_t{-1}, mode);
}

}  // namespace pebbrin
