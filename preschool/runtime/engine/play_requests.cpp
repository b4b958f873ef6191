/*
 * Turns a requested asset name and play kind into a concrete start call. A name passes through
 * choose_play_kind, which may rewrite its extension, and then find_playable_file, which checks the
 * containers and may fall back to another extension; both work on a copy held by the request, so
 * what starts is the file actually found. Plays with bases, a position or a priority build a combo
 * or call start_anim, while the others end up in play_by_kind. A request ends in wait_til_done
 * unless a missing sound or new base makes it return early.
 */
#include "preschool/runtime/engine/play_requests.h"

#include "preschool/core/messages.h"
#include "preschool/runtime/engine/animate_step.h"
#include "preschool/runtime/engine/animation_starts.h"
#include "preschool/runtime/engine/combo_setup.h"
#include "preschool/runtime/engine/unreadable_assets.h"
#include "preschool/runtime/engine/wait_loop.h"
#include "preschool/runtime/host/actor_moves.h"
#include "preschool/runtime/media.h"
#include "preschool/runtime/sound/wave_assets.h"

namespace pebbrin {

namespace {

// Matches case-sensitively and anywhere in the name, not only at its end, so the order of the
// tests in choose_play_kind decides for a name with two extensions: "A.LIP.WF" counts as speech.
bool contains(std::string_view name, std::string_view part) {
  return name.find(part) != std::string_view::npos;
}

std::string with_extension(std::string_view name, std::string_view extension) {
  // Without a dot, rfind gives npos and substr keeps the whole name, so "DOG" becomes "DOG.WF";
  // with several dots only the last part goes, so "A.B.STR" becomes "A.B.WF".
  const std::size_t dot = name.rfind('.');
  return std::string(name.substr(0, dot)) + std::string(extension);
}

bool base_exists(Media& media, const std::string& name) {
  // An empty name means that no base was asked for and counts as present, so only a named base can
  // separate a combo.
  return name.empty() || media.containers.asset_exists(name);
}

}  // namespace

// Decides from the name alone, without looking at the containers. With kPlayByName the kind must
// be read before the extension is replaced, because speech and streams both end up as ".WF":
// "DOG.LIP" gives "DOG.WF" and kPlayLip.
int choose_play_kind(std::string& name, int kind) {
  switch (kind) {
    case kPlayLip:
    case kPlayStream:
    case kPlayAtBack:
    case kPlayHostBase:
      name = with_extension(name, ".WF");
      return kind;
    case kPlayByName:
      if (contains(name, ".LIP")) {
        name = with_extension(name, ".WF");
        return kPlayLip;
      }
      if (contains(name, ".STR")) {
        name = with_extension(name, ".WF");
        return kPlayStream;
      }
      if (contains(name, ".WF")) return kPlayStream;
      if (contains(name, ".WAV")) return kPlayWave;
      // An unknown extension stays kPlayMissing even when the asset exists, because
      // find_playable_file returns the kind it was given for a name it finds.
      return kPlayMissing;
    default:
      return kind;
  }
}

// The name changes only when a fallback is found, so after kPlayMissing the caller still holds the
// name that failed and can report it. With "DOG.WF" absent and "DOG.WAV" present, the name becomes
// "DOG.WAV" and the kind kPlayWave.
int find_playable_file(Media& media, std::string& name, int kind) {
  if (media.containers.asset_exists(name)) return kind;
  if (kind != kPlayLip && kind != kPlayStream && kind != kPlayAtBack && kind != kPlayHostBase)
    return kPlayMissing;
  struct fallback {
    const char* extension;
    int kind;
  };
  for (const fallback f : {fallback{".WAV", kPlayWave}, {".STR", kPlayStream}, {".LIP", kPlayLip}}) {
    const std::string candidate = with_extension(name, f.extension);
    if (!media.containers.asset_exists(candidate)) continue;
    name = candidate;
    // The file found normally sets the kind, but a ".STR" keeps a request for the back and a
    // ".LIP" keeps a host base. The other pairings change it: a request for the back that finds
    // only a ".LIP" becomes plain speech.
    if (f.kind == kPlayStream && kind == kPlayAtBack) return kPlayAtBack;
    if (f.kind == kPlayLip && kind == kPlayHostBase) return kPlayHostBase;
    return f.kind;
  }
  return kPlayMissing;
}

int resolve_play_file(Media& media, std::string& name, int kind) {
  return find_playable_file(media, name, choose_play_kind(name, kind));
}

void report_missing(Media& /*media*/, std::string_view name) {
  trace(1, std::string(name) + " MISSING");
}

// Starts the file with no object base, position or priority. The flags reach only streams and the
// host base, and no_wait only wave sounds and the host base.
void play_by_kind(Media& media, int kind, const std::string& name, std::uint16_t flags, bool no_wait) {
  switch (kind) {
    case kPlayLip:
      start_speech(media, name, -1, false, nullptr);
      break;
    case kPlayStream:
      start_anim_stream(media, name, -1, false, nullptr, flags, -1);
      break;
    case kPlayWave:
      if (media.display.background) animate_tick(media);
      play_wave_asset(media, name, no_wait ? kPlayFlagNoWait : 0);
      break;
    case kPlayAtBack:
      start_stream_at_back(media, name, nullptr);
      break;
    case kPlayHostBase:
      actor_do_base(media, name, nullptr, no_wait ? flags | kPlayFlagNoWait : flags, {});
      break;
    default:
      // Nothing playable after every fallback: a file the disc has lost is a disc problem.
      media.containers.end_if_lost(name);
      report_missing(media, name);
      break;
  }
  wait_til_done(media);
}

// Returns the handle of the sprite whose priority the play refers to, or -1 for none. kOnTopOfAll
// also gives -1, since the callers express it with kComboFront instead.
int get_priority_handle(Media& media, std::int16_t base_handle, int mode) {
  if (mode == kByPriority) {
    if (base_handle == -1) {
      trace(1, "ERROR: Cant Play xxxx.wf xxxx ANIM_BYPRIORITY if no base exists");
      return -1;
    }
    return base_handle;
  }
  if (mode == kOnBottom) {
    sprite* back = nullptr;
    // A larger priority stands further back, so the search keeps the largest, and the first sprite
    // among equals. Sparkles and cursor followers are passed over, so they are not taken as the
    // back of the scene.
    for (auto& s : media.sprites.all())
      if (s->kind != kSparkle && s->kind != kCursorFollower &&
          (back == nullptr || s->priority > back->priority))
        back = s.get();
    return back != nullptr ? back->name.handle : -1;
  }
  return -1;
}

void play_anim(Media& media, const std::string& item, std::int16_t base_handle, std::int16_t x,
               std::int16_t y, int mode, bool no_wait) {
  std::string name = item;
  const int kind = resolve_play_file(media, name, kPlayByName);
  // Only a stream can use the base, position and mode; speech or a wave sound is played without
  // them.
  if (kind != kPlayStream) {
    play_by_kind(media, kind, name, 0, no_wait);
    return;
  }
  std::uint16_t flags = 0;
  if (base_handle != -1) flags |= kComboShowAfter;
  if (mode == kOnTopOfAll) flags |= kComboFront;
  if (no_wait) flags |= kComboNotAwaited;
  start_anim(media, name, -1, false, nullptr, base_item{"", base_handle}, flags,
             get_priority_handle(media, base_handle, mode), x, y, base_item{}, -1, -1);
  wait_til_done(media);
}

void play_anim_change_base(Media& media, const std::string& item, std::int16_t old_base_handle,
                           const std::string& new_base, std::int16_t new_base_handle, std::int16_t x,
                           std::int16_t y, int mode, bool no_wait) {
  std::string name = item;
  const int kind = resolve_play_file(media, name, kPlayByName);
  // Tested before anything is started or created, so a missing new base leaves the old one
  // standing.
  if (!new_base.empty() && !media.containers.asset_exists(new_base)) {
    report_missing(media, new_base);
    return;
  }
  if (kind != kPlayStream) {
    play_by_kind(media, kind, name, 0, no_wait);
    return;
  }
  sprite* old = sprite_by_handle(media, old_base_handle);
  combo c;
  c.file = name;
  c.flags = kComboStart | kComboRelocate;
  if (mode == kOnTopOfAll) c.flags |= kComboFront;
  if (no_wait) c.flags |= kComboNotAwaited;
  c.before_handle = old_base_handle;
  c.start_x = x;
  c.start_y = y;
  if (!new_base.empty()) {
    // The new base waits hidden where the old one stands until the animation ends.
    const std::int16_t bx = (x == -1 && y == -1 && old != nullptr) ? old->x : x;
    // Only the pair (-1, -1) stands for the old base's place. With the old base at (120, 80) it
    // gives (120, 80), while x = -1 with y = 50 is used as it is.
    const std::int16_t by = (x == -1 && y == -1 && old != nullptr) ? old->y : y;
    sprite* after = create_anim_sprite(media, new_base, bx, by, old != nullptr ? old->priority : -1, 0);
    after->name.handle = new_base_handle;
    after->play_flags &= static_cast<std::uint8_t>(~(kPlayVisible | kPlayRunning));
    c.after_handle = new_base_handle;
    c.flags |= kComboShowAfter;
  }
  sprite* s = start_combo(media, c, -1, nullptr, get_priority_handle(media, old_base_handle, mode));
  // The old base goes for good when the animation ends.
  if (s != nullptr && old != nullptr) {
    // Set before the wait below, during which the animation can end and the succession take
    // effect. If no animation started, the old base is left alone.
    s->end_deleted = old;
    s->succession_flags |= kSuccDelete;
  }
  wait_til_done(media);
}

// Unlike the other requests this one does not resolve the name: the item must exist under exactly
// this name, and it is played as a wave sound whatever its extension.
void play_sound(Media& media, const std::string& item, bool no_wait) {
  if (!media.containers.asset_exists(item)) {
    media.containers.end_if_lost(item);
    // A folder that keeps it away, or one standing at its name, is told; a sound the disc lacks is not.
    if (!skip_unreadable_asset(media, item)) report_missing(media, item);
    return;
  }
  play_by_kind(media, kPlayWave, item, 0, no_wait);
}

void host_play(Media& media, const std::string& item, int kind, std::uint16_t flags, bool no_wait) {
  std::string name = item;
  // play_combo passes names that are already resolved, and resolving them again gives the same
  // result: "DOG.STR" goes back to "DOG.WF", fails the lookup as before and returns to "DOG.STR".
  const int resolved = resolve_play_file(media, name, kind);
  play_by_kind(media, resolved, name, flags, no_wait);
}

int priority_from_mode(Media& media, int mode, std::int16_t reference_handle,
                       std::string_view reference_name) {
  if (mode == kToFront) return kFrontPriority;
  if (mode == kToBack) {
    const int back = back_most_priority(media);
    return back < 0 ? kFrontPriority : back;
  }
  sprite* reference = sprite_by_handle(media, reference_handle);
  // The handle wins; the name is tried only when no sprite has that handle.
  if (reference == nullptr && !reference_name.empty()) reference = media.sprites.find_sprite(reference_name);
  if (reference == nullptr) return kFrontPriority;
  // Smaller numbers are nearer: with the reference at 20, in front of it is 19 and behind it is
  // 21.
  if (mode == kInFrontOf) return reference->priority - 1;
  if (mode == kBehindOf) return reference->priority + 1;
  return kFrontPriority;
}

void play_combo(Media& media, const combo_request& request) {
  std::string name = request.item;
  const int kind = resolve_play_file(media, name, request.kind);
  const bool bases = base_exists(media, request.before) && base_exists(media, request.after);
  if (!bases) trace(1, "Before or After Base is missing");
  // When the combo is separated its bases, position, flags and priority are dropped; only the
  // resolved name, the kind and no_wait go on to host_play.
  if (kind == kPlayMissing || kind == kPlayWave || !bases) {
    trace(1, "WARNING: Combo separated");
    // The name as resolved: a stream found only as a wave sound plays that sound.
    host_play(media, name, kind, 0, request.no_wait);
    return;
  }
  combo c;
  c.file = name;
  c.before_name = request.before;
  c.before_handle = request.before_handle;
  c.before_x = request.before_x;
  c.before_y = request.before_y;
  c.after_name = request.after;
  c.after_handle = request.after_handle;
  c.after_x = request.after_x;
  c.after_y = request.after_y;
  c.before_mode = request.before_mode;
  c.after_mode = request.after_mode;
  c.start_x = request.start_x;
  c.start_y = request.start_y;
  c.flags = static_cast<std::uint16_t>(request.flags | (request.no_wait ? kComboNotAwaited : 0));
  const int priority =
      priority_from_mode(media, request.priority_mode, request.reference_handle, request.reference);
  // The stream's place is already a number here, so the priority handle is -1;
  // play_anim_change_base does the reverse, passing -1 as the priority together with a handle. A
  // stream at the back takes no priority at all.
  if (kind == kPlayStream)
    start_combo(media, c, priority, nullptr, -1);
  else if (kind == kPlayAtBack)
    start_combo_at_back(media, c, nullptr);
  else if (kind == kPlayLip)
    start_speech_combo(media, c, priority, request.no_wait, nullptr);
  wait_til_done(media);
}

}  // namespace pebbrin
