/*
 * Creates the sprites for stills, streams, speech and combos, sets them running, and removes them
 * again. Most starts lead to create_stream_player, which opens and preloads a stream, puts it in
 * media.handlist under a fresh id and leaves that id in the sprite; when no player results, an
 * older frame-list text can take its place. The callers then settle the sprite's depth and start
 * it. A larger priority number lies further back, with kFrontPriority as the front. Since a sprite
 * knows its stream only by id, removing one has to erase the handlist entry as well.
 */
#include "preschool/runtime/engine/animation_starts.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "platform/files/path_resolver.h"
#include "preschool/core/engine.h"
#include "preschool/core/memory/pools.h"
#include "preschool/core/messages.h"
#include "preschool/runtime/assets/asset_name.h"
#include "preschool/runtime/display/compositor.h"
#include "preschool/runtime/engine/animate_step.h"
#include "preschool/runtime/engine/combo_setup.h"
#include "preschool/runtime/engine/host_motion.h"
#include "preschool/runtime/engine/stream_frames.h"
#include "preschool/runtime/engine/unreadable_assets.h"
#include "preschool/runtime/media.h"

namespace pebbrin {

namespace {

// The limit passed to open_stream for ordinary streams; is_intro replaces it for the intro names.
constexpr std::uint32_t kReadAhead = 256000;
constexpr std::uint32_t kPreloadMs = 700;

std::uint32_t now_ms(Media& media) {
  return media.engine.platform.clock().now_ms();
}

// A change of depth alters the picture even if nothing moves, so the rectangles it touches are
// passed on to the display's dirty list. The callers resolve -1 beforehand, because the cast would
// turn it into 65535.
void apply_priority(Media& media, sprite& s, int priority) {
  rect_list dirt;
  media.sprites.set_sprite_priority(s, static_cast<std::uint16_t>(priority), dirt);
  for (const Rect32& r : dirt) add_dirty(media.dirty, r);
}

// Reads an asset of the containers as a stream.
class asset_stream_source : public stream_source {
 public:
  // Takes over an asset that is already open; the destructor closes it, so the containers must
  // outlive the source.
  asset_stream_source(cont_info& containers, asset_file asset)
      : containers_(containers), asset_(std::move(asset)) {}
  ~asset_stream_source() override { containers_.asset_close(asset_); }
  std::size_t read(std::span<std::uint8_t> buffer) override { return containers_.asset_read(asset_, buffer); }
  // The position is capped at the size to keep the unsigned subtraction from wrapping: size 100
  // with position 120 gives 0.
  std::uint64_t remaining() const override { return asset_.size - std::min(asset_.position, asset_.size); }

 private:
  cont_info& containers_;
  asset_file asset_;
};

// Writes `limit` only on a match, so the caller's default stands otherwise. The match is
// case-sensitive and may lie anywhere in the name.
bool is_intro(std::string_view name, std::uint32_t& limit) {
  if (name.find("INTRCRED") != std::string_view::npos) {
    limit = 500000;
    return true;
  }
  if (name.find("INTRZUBO") != std::string_view::npos) {
    limit = 350000;
    return true;
  }
  return false;
}

// Cuts at the last dot: "A.B.TXT" with ".WF" gives "A.B.WF". Without a dot the whole name is kept
// and the extension is appended.
std::string stem_with(std::string_view file, std::string_view extension) {
  const std::size_t dot = file.rfind('.');
  return std::string(file.substr(0, dot)) + std::string(extension);
}

// The older frame-list text: the picture base name, the frame time, then x y of each frame.
sprite* start_frame_list(Media& media, const std::string& file, std::function<void()> completion) {
  const auto bytes = media.containers.asset_bytes(file);
  if (!bytes) {
    media.containers.end_if_lost(file);
    show_box(media.engine, "QZB", file + " does NOT exist", plat::BoxIcon::Warning);
    return nullptr;
  }
  std::istringstream words(std::string(bytes->begin(), bytes->end()));
  std::string base;
  long frame_time = 0;
  // The picture base must be a plain name: no folder part may lead the look-ups elsewhere.
  if (!(words >> base >> frame_time) || asset_base_name(base).size() != base.size() ||
      !plain_asset_name(base)) {
    show_box(media.engine, "QZB", "Can't Read " + file, plat::BoxIcon::Warning);
    // A list that is present but has an unusable header asks the program to quit, besides showing
    // the box.
    media.engine.window.quit_requested = true;
    media.engine.window.quit_on_trouble = true;
    return nullptr;
  }
  sprite* s = media.sprites.create_sprite(base, "", kAnimation, -1, -1, std::nullopt, true, now_ms(media));
  // A negative time becomes 0 and a very long one 60000 ms. The step draws the next frame only
  // once more than this time has passed: with 100 and a last tick of 1000, it is due from 1001 +
  // 100 = 1101.
  s->interval = static_cast<std::uint32_t>(std::clamp<long>(frame_time, 0, 60000));
  // Only the listed cells may remain. With listed_places set, get_cell_framenum takes each cell's
  // own place instead of the sprite's.
  s->cells.clear();
  s->listed_places = true;
  int x = 0, y = 0;
  // Reading ends at the first pair that is not two numbers; a lone x at the end adds no frame.
  for (int number = 0; words >> x >> y; ++number) {
    frame_cell& c = new_cell(*s, number);
    // A coordinate beyond the screen becomes -1. One -1 is enough to make get_cell_framenum use
    // the sprite's own place for both: the entry "700 100" is stored as (-1, 100) and its 100 is
    // then not used.
    c.x = static_cast<std::int16_t>(x > 640 ? -1 : x);
    c.y = static_cast<std::int16_t>(y > 480 ? -1 : y);
  }
  s->completion = std::move(completion);
  return s;
}

}  // namespace

// With -1 this only searches: it counts up from kFrontPriority to the first number no sprite has
// and returns it without touching `s`. Any other value is raised to at least kFrontPriority and
// applied to `s` when there is one, without checking whether another sprite already has it.
int choose_free_priority(Media& media, sprite* s, int priority) {
  if (priority == -1) {
    int p = kFrontPriority;
    while (media.sprites.sprite_with_priority(static_cast<std::uint16_t>(p)) != nullptr) ++p;
    return p;
  }
  if (priority < kFrontPriority) priority = kFrontPriority;
  if (s != nullptr) apply_priority(media, *s, priority);
  return priority;
}

// Answers the first listed sprite with the host-actor mark, or null. The mark passes to a
// successor when an animation ends, so look the host up afresh rather than keeping the pointer
// across steps.
sprite* host_actor_sprite(Media& media) {
  for (auto& s : media.sprites.all())
    if ((s->motion_flags & kMotionHostActor) != 0) return s.get();
  return nullptr;
}

// Hidden sprites count too, while sparkles and the cursor follower do not. The answer is -1 when
// no sprite counts, which callers must handle before adding 1.
int back_most_priority(Media& media) {
  int back = -1;
  for (auto& s : media.sprites.all())
    if (s->kind != kSparkle && s->kind != kCursorFollower) back = std::max<int>(back, s->priority);
  return back;
}

// Rewinds the sprite and marks it running; nothing is drawn until a step or a hand-over does it.
// Unless the priority is kept, the sprite goes just behind the host actor. It goes to the front
// instead when there is no host, when it is the host itself, or when it carries kStateFrontLevel,
// so that flag must be set before this call.
void start_sprite(Media& media, sprite& s, bool keep_priority) {
  s.play_flags |= kPlayRunning;
  s.play_flags &= static_cast<std::uint8_t>(~kPlayEnded);
  s.motion_flags |= kMotionStarted;
  s.created_tick = now_ms(media);
  s.last_tick = s.created_tick;
  // With no current frame a numbered animation begins at frame 0. With no previous frame the next
  // drawing counts as the first one, which plays the sprite's sound and hides the bases it
  // replaces.
  s.current_frame = kNoFrame;
  s.previous_frame = kNoFrame;
  if (!keep_priority) {
    sprite* host = host_actor_sprite(media);
    if (host != nullptr && host != &s && (s.state_flags & kStateFrontLevel) == 0)
      apply_priority(media, s, host->priority + 1);
    else
      apply_priority(media, s, kFrontPriority);
  }
}

sprite* create_anim_sprite(Media& media, std::string_view name, std::int16_t x, std::int16_t y, int priority,
                           int placement) {
  sprite* s = media.sprites.create_sprite(name, "", kStill, x, y, std::nullopt, false, now_ms(media));
  s->play_flags |= kPlayRunning;
  s->x = x;
  s->y = y;
  // The last cell in the list is the first one made, and it is the one a still shows.
  if (!s->cells.empty()) set_cell_place(*s, s->cells.back().number, x, y);
  s->previous_frame = kNoFrame;
  // Placement 2 without a priority takes the front number even if another sprite has it; the other
  // cases go through choose_free_priority.
  if (placement == 2 && priority == -1)
    apply_priority(media, *s, kFrontPriority);
  else
    apply_priority(media, *s, choose_free_priority(media, s, priority));
  return s;
}

// Bundles what a stream needs from the rest of the runtime. The callbacks and pointers refer to
// `media` itself, so it must outlive every stream that was given these services.
stream_services media_stream_services(Media& media) {
  stream_services services;
  services.clock = &media.engine.platform.clock();
  services.sound = &media.sound;
  services.open = [&media](const std::string& name) -> std::unique_ptr<stream_source> {
    asset_file asset;
    // A failed open answers null; on success the source owns the asset and closes it when it is
    // destroyed.
    if (!media.containers.asset_open(name, asset)) return nullptr;
    return std::make_unique<asset_stream_source>(media.containers, std::move(asset));
  };
  services.cached_picture = [&media](const std::string& name) {
    return media.cache.load_cached_frame(name, kWfVersion);
  };
  services.cached_picture_damage = [&media](const std::string& name) {
    return media.cache.cached_frame_damage(name);
  };
  services.show_message = [&media](const std::string& text) { show_message(media.engine, text); };
  services.lost = [&media](const std::string& name) { media.containers.end_if_lost(name); };
  services.unreadable = [&media](const std::string& name) { return skip_unreadable_asset(media, name); };
  services.damaged = [&media](const std::string& name, const std::string& cause) {
    media.containers.end_as_damaged(name, cause);
  };
  services.log = [&media](const std::string& text) {
    Engine& engine = media.engine;
    // Either option shows the stream's texts, but only S turns on the lateness reports below.
    if (engine.options.on('S') || engine.options.on('H'))
      media.stream_texts.write(engine.platform.display(), engine.window.play_origin, text);
  };
  services.log_lateness = media.engine.options.on('S');
  services.redraw = [&media] {
    if (media.repaint) media.repaint();
  };
  services.debug = &media.debug;
  services.display_factor = std::clamp(media.display.display_factor, 0, 300);
  // The intro streams keep the click guard up until 10 seconds after their last event.
  services.started = [&media](std::uint32_t start) {
    WindowState& window = media.engine.window;
    if (window.click_guard && window.intro_stream_flag) window.click_guard_start = start;
  };
  services.ended = [&media] { media.engine.window.intro_stream_flag = false; };
  services.select_palette = [&media](const std::optional<plat::Palette>& palette) {
    return select_stream_palette(media, palette);
  };
  add_host_stream_services(media, services);
  return services;
}

// Answers null when the stream cannot be opened, is killed during the preload, or gets no sprite;
// `completion` is then not called here. Until it enters the handlist the stream belongs to this
// function, so each early return destroys it.
sprite* create_stream_player(Media& media, const std::string& file, std::int16_t x, std::int16_t y,
                             int priority, int mode, std::function<void()> completion) {
  Engine& engine = media.engine;
  std::uint32_t limit = kReadAhead;
  const bool intro = is_intro(file, limit);
  if (intro) {
    engine.window.intro_stream_flag = true;
    media.cache.flush_cache();  // the intro streams read far ahead: make room for them
    compact_memory(engine, 1000000);
  }
  const std::uint32_t id = media.next_stream_id++;
  auto stream = std::make_unique<STREAM_HANDLE>(media_stream_services(media), id);
  if (!stream->open_stream(file, limit)) return nullptr;
  // Counts the guard's time from after the opening, so that a slow open does not use it up.
  if (intro && engine.window.click_guard) engine.window.click_guard_start = now_ms(media);

  // Preload: until the stream has enough, or (outside the intros) 700 ms have passed with no picture
  // reference waiting. A stream that fails stops the preload.
  const std::uint32_t began = now_ms(media);
  for (;;) {
    const int result = stream->pump_stream(0);
    if (result == kPumpLater || result == kPumpExhausted || stream->state() == kStreamKilled) break;
    if (result == kPumpFailed) show_message(engine, "disk failure");
    // The unsigned difference stays right when the 32-bit clock wraps: a start of 4294967200 and a
    // present time of 605 give 701, which ends the wait.
    if (!intro && !stream->stream_has_pending_cache_picture() && now_ms(media) - began > kPreloadMs) break;
  }
  if (stream->state() == kStreamKilled) return nullptr;
  // The loop can end with a picture reference still waiting, so it is dealt with before the stream
  // gets a sprite.
  if (stream->stream_has_pending_cache_picture()) stream->load_stream_cache_pictures(true);
  // Merging is repeated until a call finds nothing more to merge; the count serves only the text
  // of option S.
  int merged = 0;
  while (stream->merge_stream_sounds()) ++merged;
  if (engine.options.on('S')) {
    // Built by appending: gcc 12 warns falsely (-Wrestrict) about a literal + std::string at -O2.
    std::string text = " ";
    text += std::to_string(merged);
    text += " MERGED";
    media.stream_texts.write(engine.platform.display(), engine.window.play_origin, text);
  }
  // The priority is handed to the stream only. It is not applied to the sprite here, so callers
  // who want it as the depth must set it themselves.
  stream->set_stream_position(x, y, priority);

  sprite* s = media.sprites.create_sprite(file, "", kAnimation, x, y, std::nullopt, true, now_ms(media));
  if (s == nullptr) {
    show_message(engine, "Out of memory creating player");
    return nullptr;
  }
  // kSuccStreamed makes the step take pictures from the stream instead of looking for numbered
  // frames.
  s->succession_flags |= kSuccStreamed | (mode == kSpeechPlayer ? kSuccSpeech : kSuccPlainStream);
  s->stream = id;
  s->completion = std::move(completion);
  // Must come before the sprite's first step: a streamed sprite whose id is not in the handlist is
  // treated as ended.
  media.handlist[id] = std::move(stream);
  start_sprite(media, *s);
  if (intro && engine.options.on('Y') && engine.hooks.screen_text)
    engine.hooks.screen_text(10, 10, "INTRO STREAM READY TO GO!");
  return s;
}

// Tries the stream first and the frame list second: for "WALK.TXT" it opens "WALK.WF", and reads
// "WALK.TXT" as a list only if that gives no player. A player comes back already started, a
// frame-list sprite does not, so callers start the result themselves.
sprite* start_stream_sprite(Media& media, const std::string& file, int priority, bool not_awaited,
                            std::function<void()> completion, const std::string& before,
                            std::uint16_t flags) {
  const std::string stream = stem_with(file, ".WF");
  // The completion is copied, not moved, because the frame list may still need it.
  sprite* s = create_stream_player(media, stream, 0, 0, priority, kPlainPlayer, completion);
  if (s == nullptr && skip_unreadable_asset(media, stream)) return nullptr;
  if (s == nullptr) {
    // With neither the stream nor a frame list to fall back on, a file the disc has lost is told as that.
    if (!media.containers.asset_exists(file)) media.containers.end_if_lost(stream);
    // A stream asked for by its own name has no frame list to fall back on: one box tells that it is not
    // there, instead of a second one for the same file.
    if (plat::names_equal_ignoring_case(stream, file)) {
      show_message(media.engine, "no stream(.wf):" + file + ": " + media.containers.missing_from());
      return nullptr;
    }
    show_message(media.engine, "no stream(.wf):" + file);
    s = start_frame_list(media, file, std::move(completion));
    if (s == nullptr) return nullptr;
  }
  if (not_awaited) s->draw_flags |= kDrawWaiting;
  if (priority != -1) choose_free_priority(media, s, priority);
  if (!before.empty()) {
    // The new sprite's first drawn frame hides the linked base, unless kLinkFirstHidden is already
    // set. At the end the base is either shown again or hidden and deleted. If no sprite has that
    // name, no link is made.
    if (sprite* base = media.sprites.find_sprite(before)) {
      s->linked = base;
      s->link_flags |= kLinkLinked;
      if ((flags & kComboCreateBefore) != 0) s->link_flags |= kLinkFirstHidden;  // stays shown
      if ((flags & kComboShowAfter) != 0) {
        s->link_flags |= kLinkShowWhenEnded;
      } else {
        s->end_deleted = base;
        s->succession_flags |= kSuccDelete;
      }
    }
  }
  return s;
}

// Speech has to wait for a background, for sprites that are no longer busy and, if there is a host
// actor, for that host to be visible. A scene without a host does not hold it back.
bool host_ready(Media& media) {
  if (!media.display.background || media.sprites.sprites_busy()) return false;
  sprite* host = host_actor_sprite(media);
  return host == nullptr || host->visible();
}

// Keeps at most four characters from before the first dot: "HELLO12.WAV" gives "HELL.STR", and
// "HI.WAV" gives "HI.STR".
std::string speech_fallback_name(std::string_view file) {
  const std::string_view stem = file.substr(0, file.find('.'));
  return std::string(stem.substr(0, 4)) + ".STR";
}

// Refuses speech that is not awaited, or that comes while the host is not ready, by answering null
// without calling the completion. An unreadable stream that is to be skipped also ends here,
// without trying the fallback name.
sprite* start_speech(Media& media, const std::string& file, int priority, bool not_awaited,
                     std::function<void()> completion) {
  if (not_awaited || !host_ready(media)) return nullptr;
  const std::string stream = stem_with(file, ".WF");
  sprite* s = create_stream_player(media, stream, 0, 0, priority, kSpeechPlayer, completion);
  if (s != nullptr || skip_unreadable_asset(media, stream)) return s;
  s = start_stream_sprite(media, speech_fallback_name(file), priority, not_awaited, std::move(completion), "",
                          0xFFFF);
  // This is the first start for a frame-list sprite; a stream player was started on creation and
  // is rewound.
  if (s != nullptr) start_sprite(media, *s);
  return s;
}

// The depth comes from the first rule that applies: just behind the host when the file name
// contains behind_host_text, just behind the sprite of `priority_handle`, the given priority, or
// else the choice of start_sprite.
sprite* start_combo(Media& media, const combo& c, int priority, std::function<void()> completion,
                    int priority_handle) {
  const bool not_awaited = (c.flags & kComboNotAwaited) != 0;
  sprite* s = start_stream_sprite(media, c.file, priority, not_awaited, std::move(completion), "", c.flags);
  if (s == nullptr) return nullptr;
  bool fixed = false;
  sprite* host = host_actor_sprite(media);
  if (!media.behind_host_text.empty() && c.file.find(media.behind_host_text) != std::string::npos &&
      host != nullptr) {
    // One more than the host's number is one place behind it: a host at 5 puts this sprite at 6.
    apply_priority(media, *s, host->priority + 1);
    fixed = true;
  } else if (sprite* reference = sprite_by_handle(media, static_cast<std::int16_t>(priority_handle))) {
    apply_priority(media, *s, reference->priority + 1);
    fixed = true;
  }
  // Set before the start, which reads it when it chooses the depth.
  if ((c.flags & kComboFront) != 0) s->state_flags |= kStateFrontLevel;
  // Keeping the priority protects a depth settled above, or one the caller gave, from being
  // replaced by the default choice.
  start_sprite(media, *s, fixed || priority != -1);
  setup_combo(media, *s, c);
  return s;
}

sprite* start_combo_at_back(Media& media, const combo& c, std::function<void()> completion) {
  // Measured before the new sprite exists, so that it does not count itself: a back-most 7 gives
  // 8. With no sprites, -1 leaves the choice to start_combo, whose host and handle rules come
  // first in either case.
  const int back = back_most_priority(media);
  return start_combo(media, c, back < 0 ? -1 : back + 1, std::move(completion), -1);
}

sprite* start_anim_stream(Media& media, const std::string& file, int priority, bool not_awaited,
                          std::function<void()> completion, std::uint16_t flags, int priority_handle) {
  combo c;
  c.file = file;
  // A not-awaited bit already in `flags` stays in force even when `not_awaited` is false.
  c.flags = static_cast<std::uint16_t>(flags | (not_awaited ? kComboNotAwaited : 0));
  return start_combo(media, c, priority, std::move(completion), priority_handle);
}

sprite* start_stream_at_back(Media& media, const std::string& file, std::function<void()> completion) {
  const int back = back_most_priority(media);
  sprite* s = start_stream_sprite(media, file, -1, false, std::move(completion), "", 0);
  if (s == nullptr) return nullptr;
  // Applied after creation because the sprite was made without a priority; the start below must
  // keep it.
  apply_priority(media, *s, back < 0 ? kFrontPriority : back + 1);
  start_sprite(media, *s, true);
  return s;
}

// The handle -1 stands for no sprite.
sprite* sprite_by_handle(Media& media, std::int16_t handle) {
  if (handle == -1) return nullptr;
  return media.sprites.find_by_handle(handle);
}

bool anims_playing(Media& media, bool awaited_only) {
  return media.sprites.sprites_busy() || media.sprites.any_sprite_running(awaited_only);
}

// A pointer that is no longer in the sprite list is ignored, so one left over from an earlier step
// may be passed. The sprite's completion is not called here.
void remove_sprite(Media& media, sprite* s) {
  if (!media.sprites.sprite_listed(s)) return;
  if (s->stream != 0) {
    // The stream is killed and erased while the sprite still holds its id, the only link between
    // the two.
    if (STREAM_HANDLE* stream = media.find_stream(s->stream)) stream->kill_stream(false);
    media.handlist.erase(s->stream);
    s->stream = 0;
  }
  // The drawn rectangles must be recorded before the deletion, or the next composition would not
  // know which areas to clear of the sprite.
  for (frame_cell& c : s->cells)
    for (const Rect32& r : c.drawn) add_dirty(media.dirty, r);
  media.sprites.delete_sprite(s);
}

void remove_scene_sprites(Media& media) {
  // The sprites are collected first because each removal changes the list being walked. The cursor
  // follower and the sparkles stay.
  std::vector<sprite*> doomed;
  for (auto& s : media.sprites.all())
    if (s->kind != kCursorFollower && s->kind != kSparkle) doomed.push_back(s.get());
  for (sprite* s : doomed) remove_sprite(media, s);
}

}  // namespace pebbrin
