/*
 * Owns sprites in one list and answers plain pointers into it, which hold until delete_sprite or
 * release_all drops the sprite. Searches run from the front, so the newest match wins.
 * create_sprite stores names in upper case and the finders compare them exactly, so their callers
 * must pass upper case. Sprites refer to one another by raw pointers and by the handles in end
 * records; delete_sprite clears such pointers before it frees a sprite. Depth comes from priority
 * first and list position second.
 */
#include "preschool/runtime/sprites/sprite_list.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace pebbrin {

namespace {

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

bool name_is(const sprite& s, std::string_view name) {
  return std::string_view(s.name.name()) == name;
}

bool name_starts(const sprite& s, std::string_view prefix) {
  const std::string_view n(s.name.name());
  return n.size() >= prefix.size() && n.substr(0, prefix.size()) == prefix;
}

bool cell_has_frames(const sprite& s) {
  return std::any_of(s.cells.begin(), s.cells.end(),
                     [](const frame_cell& c) { return c.picture != nullptr; });
}

}  // namespace

// Reuse goes by the kind of the listed sprite, not by `kind`: a still A at (10, 20) is not reused
// for (10, 30), while other kinds are reused wherever they stand. A reused sprite keeps its own
// place, kind, callback and second name.
sprite* sprite_list::create_sprite(std::string_view name_in, std::string_view second_name, std::uint8_t kind,
                                   std::int16_t x, std::int16_t y,
                                   const std::optional<play_callback>& callback, bool always_new,
                                   std::uint32_t now) {
  const std::string name = upper(name_in);
  if (!always_new) {
    sprite* reused = nullptr;
    for (auto& s : sprites_) {
      if (!name_is(*s, name)) continue;
      if (s->kind != kStill || (s->x == x && s->y == y)) {
        reused = s.get();
        break;
      }
    }
    if (reused != nullptr) {
      reused->created_tick = now;
      return reused;
    }
  }
  auto made = std::make_unique<sprite>();
  made->name.set_name(name.c_str());
  made->second_name = std::string(second_name);
  made->kind = kind;
  made->callback = callback;
  made->x = x;
  made->y = y;
  made->created_tick = now;
  frame_cell& first = new_cell(*made, 0);
  first.x = x;
  first.y = y;
  sprites_.push_front(std::move(made));
  ++count;
  return sprites_.front().get();
}

// Reads `s` before searching the list, so `s` must be null or a live sprite; validate_sprite can
// check that first.
void sprite_list::delete_sprite(sprite* s) {
  if (s == nullptr || s->kind == kSparkle) return;
  const auto found =
      std::find_if(sprites_.begin(), sprites_.end(), [&](const auto& p) { return p.get() == s; });
  if (found == sprites_.end()) return;
  // Must come before the erase, which frees the sprite and its hand_over with it. Without a
  // hand-over sprite, current becomes null.
  if (current == s) current = s->hand_over;
  for (auto& other : sprites_) {  // no pointer may outlive the sprite it names
    if (other->linked == s) other->linked = nullptr;
    if (other->end_deleted == s) other->end_deleted = nullptr;
    if (other->second_successor == s) other->second_successor = nullptr;
    if (other->hand_over == s) other->hand_over = nullptr;
    if (other->carried == s) other->carried = nullptr;
  }
  sprites_.erase(found);
  --count;
}

void sprite_list::delete_sprite_named(std::string_view name) {
  delete_sprite(find_sprite(upper(name)));
}

// Clears the list directly because delete_sprite refuses sparkles; links need no clearing when all
// the sprites go together.
void sprite_list::release_all() {
  sprites_.clear();
  current = nullptr;
  count = 0;
}

sprite* sprite_list::find_sprite(std::string_view name) {
  for (auto& s : sprites_)
    if (name_is(*s, name)) return s.get();
  return nullptr;
}

sprite* sprite_list::find_sprite_at(std::string_view name, int x, int y) {
  for (auto& s : sprites_) {
    if (!name_is(*s, name)) continue;
    if ((x == -1 || s->x == x) && (y == -1 || s->y == y)) return s.get();
  }
  return nullptr;
}

sprite* sprite_list::find_plain_sprite_at(int x, int y) {
  for (auto& s : sprites_)
    if (s->kind == kStill && s->x == x && s->y == y) return s.get();
  return nullptr;
}

// At most four characters count, so SHIPYARD finds a name that begins with SHIP. An empty prefix
// matches the first sprite listed.
sprite* sprite_list::find_by_prefix(std::string_view prefix) {
  prefix = prefix.substr(0, 4);
  for (auto& s : sprites_)
    if (name_starts(*s, prefix)) return s.get();
  return nullptr;
}

sprite* sprite_list::find_plain_by_prefix(std::string_view prefix) {
  prefix = prefix.substr(0, 6);
  for (auto& s : sprites_)
    if (s->kind == kStill && name_starts(*s, prefix)) return s.get();
  return nullptr;
}

sprite* sprite_list::find_by_handle(std::int16_t handle) {
  for (auto& s : sprites_)
    if (s->name.handle == handle) return s.get();
  return nullptr;
}

// The flags choose the rule. In name mode the first four characters of link_name are a prefix; a
// sprite that is not streamed looks for seven characters of `name` plus B, so abcdefg1 leads to
// ABCDEFGB; a streamed one tries the whole link_name, then a still.
sprite* sprite_list::link_sprite(sprite& s, std::string_view name) {
  sprite* found = nullptr;
  const std::string link = upper(s.link_name);
  if ((s.link_flags & kLinkNameMode) != 0) {
    // Names shorter than four characters link nothing rather than match on what follows them.
    if (link.size() >= 4) found = find_by_prefix(link.substr(0, 4));
  } else if ((s.succession_flags & kSuccStreamed) == 0) {
    const std::string base = upper(name);
    if (base.size() >= 7) found = find_sprite(base.substr(0, 7) + "B");
  } else if (!link.empty()) {
    found = find_sprite(link);
    if (found != nullptr) {
      s.succession_flags |= kSuccSpeech;
    } else if (link.size() >= 2) {
      // Adding the extension before cutting lets a short link take in part of it: AB gives AB.BMP,
      // ABC gives ABC.BM, but ABCDEFG gives ABCDEF.
      const std::string plain = (link + ".BMP").substr(0, 6);
      found = find_plain_by_prefix(plain);
      if (found != nullptr) s.succession_flags |= kSuccPlainStream;
    }
  }
  // The search can come back with the sprite itself, which is never linked; an earlier link then
  // stays as it was.
  if (found != nullptr && found != &s) {
    s.linked = found;
    s.link_flags |= kLinkLinked;
    return found;
  }
  return nullptr;
}

void sprite_list::move_sprite(sprite& s, std::int16_t x, std::int16_t y, Rects& rects) {
  frame_cell* first = cell(s, 0);
  if (first == nullptr || !first->picture) return;
  // Taken before the cell moves, because afterwards the same call answers the new place.
  if (first->x >= 0) rects.push_back(first->rect());
  set_cell_place(s, 0, x, y);
  s.play_flags |= kPlayRunning;
  s.x = x;
  s.y = y;
  rects.push_back(first->rect());
}

std::optional<Rect32> sprite_list::sprite_rect(sprite& s) {
  frame_cell* first = cell(s, 0);
  if (first == nullptr) return std::nullopt;
  return first->rect();
}

// Restarting and waiting animations do not count here; any_sprite_running counts the restarting
// ones and, unless told to skip them, the waiting ones.
bool sprite_list::sprites_busy() const {
  return std::any_of(sprites_.begin(), sprites_.end(), [](const auto& s) {
    return s->kind == kAnimation && s->running() && (s->state_flags & kStateRestart) == 0 &&
           (s->draw_flags & kDrawWaiting) == 0;
  });
}

bool sprite_list::any_sprite_running(bool skip_waiting) const {
  return std::any_of(sprites_.begin(), sprites_.end(), [&](const auto& s) {
    return s->kind == kAnimation && s->running() && !(skip_waiting && (s->draw_flags & kDrawWaiting) != 0);
  });
}

sprite* sprite_list::first_running_sprite() {
  for (auto& s : sprites_)
    if (s->kind == kAnimation && s->running()) return s.get();
  return nullptr;
}

// Compares addresses without reading through `s`, so it can be asked about a sprite that is
// already deleted.
bool sprite_list::sprite_listed(const sprite* s) const {
  return s != nullptr &&
         std::any_of(sprites_.begin(), sprites_.end(), [&](const auto& p) { return p.get() == s; });
}

frame_cell* sprite_list::cell_with_picture(const Dib* picture) {
  for (auto& s : sprites_)
    for (frame_cell& c : s->cells)
      if (c.picture.get() == picture) return &c;
  return nullptr;
}

// Collects first and deletes afterwards, because erasing inside the loop would invalidate its
// iterator. References are judged before anything goes: if idle A alone points at idle B and
// nothing points at A, this call removes A and leaves B for a later one.
void sprite_list::release_unused_sprites(const std::function<bool(const sprite&)>& used_by_scene) {
  std::vector<sprite*> doomed;
  for (auto& s : sprites_) {
    if (s->visible() || s->running()) continue;
    if ((s->state_flags & kStateHidden2) != 0) continue;
    if (s->kind != kStill && s->kind != kAnimation) continue;
    const bool referenced = std::any_of(sprites_.begin(), sprites_.end(), [&](const auto& o) {
      if (o->linked == s.get() || o->end_deleted == s.get() || o->second_successor == s.get()) return true;
      return std::any_of(o->end_records.begin(), o->end_records.end(),
                         [&](const end_record& r) { return r.handle == s->name.handle && r.handle != -1; });
    });
    if (referenced || (used_by_scene && used_by_scene(*s))) continue;
    doomed.push_back(s.get());
  }
  for (sprite* s : doomed) delete_sprite(s);
}

std::optional<end_record> sprite_list::attach_node(sprite& owner, std::string_view child_name,
                                                   std::uint16_t flags, std::int16_t x, std::int16_t y,
                                                   std::int16_t priority, std::uint32_t now) {
  const std::string name = upper(child_name);
  sprite* child = nullptr;
  if ((flags & 2) != 0) {
    child = find_sprite_at(name, x, y);
    if (child == nullptr) {
      // always_new is set because the search by place has just failed; without it create_sprite
      // could answer an animation of the same name that stands elsewhere.
      child = create_sprite(name, {}, kAnimation, x, y, std::nullopt, true, now);
      child->play_flags &= static_cast<std::uint8_t>(~(kPlayRunning | kPlayVisible));
      child->name.handle = next_anim_id();
    }
  } else if ((flags & 0x2000) != 0) {
    child = find_sprite_at(name, x, y);
  }
  if (child == nullptr) return std::nullopt;
  const end_record record{child->name.handle, x, y, priority, flags};
  owner.end_records.push_back(record);
  return record;
}

std::string sprite_list::sprite_report() const {
  std::string out;
  for (const auto& s : sprites_) {
    if (!s->visible() || !s->running() || !cell_has_frames(*s)) continue;
    char line[64];
    std::snprintf(line, sizeof line, " X:%d Y:%d Z:%d \r\n", s->x, s->y, s->priority);
    out += s->name.name();
    out += line;
  }
  return out;
}

// The largest number, so the sprite furthest back. The strict comparison keeps the earliest listed
// among equals; an empty list gives null.
sprite* sprite_list::top_priority_sprite() {
  sprite* top = nullptr;
  for (auto& s : sprites_)
    if (top == nullptr || s->priority > top->priority) top = s.get();
  return top;
}

// Stepping on from each answer's priority visits one sprite per distinct value and passes over its
// equals, which back_to_front includes.
sprite* sprite_list::next_lower_sprite(std::uint16_t p) {
  sprite* best = nullptr;
  for (auto& s : sprites_)
    if (s->priority < p && (best == nullptr || s->priority > best->priority)) best = s.get();
  return best;
}

sprite* sprite_list::sprite_with_priority(std::uint16_t p) {
  for (auto& s : sprites_)
    if (s->priority == p) return s.get();
  return nullptr;
}

void sprite_list::set_sprite_priority(sprite& s, std::uint16_t p, Rects& dirty) {
  if (frame_cell* mine = cell(s, 0)) {
    for (auto& o : sprites_) {
      frame_cell* theirs = cell(*o, 0);
      if (o.get() != &s && o->visible() && theirs != nullptr && rects_meet(mine->rect(), theirs->rect()))
        dirty.push_back(theirs->rect());
    }
  }
  const auto taken_by_other = [&](std::uint32_t q) {
    return std::any_of(sprites_.begin(), sprites_.end(),
                       [&](const auto& o) { return o.get() != &s && o->priority == q; });
  };
  if (taken_by_other(p)) {
    // With others at 5, 6, 7 and 9 and p = 5, the run ends at 7: those three move to 6, 7 and 8,
    // and the 9 stays. The 32-bit type lets end + 1 pass 0xFFFF and stop the search instead of
    // wrapping to 0.
    std::uint32_t end = p;
    while (end + 1 <= 0xFFFF && taken_by_other(end + 1)) ++end;
    // A mark left by an earlier shift would make the loop below pass over a sprite that has to
    // move now.
    for (auto& o : sprites_) o->state_flags &= static_cast<std::uint8_t>(~kStateShifted);
    // From the top of the run down, so that each step back lands on a value already vacated.
    for (std::uint32_t q = end + 1; q-- > p;) {
      for (auto& o : sprites_) {
        if (o.get() == &s || o->priority != q || (o->state_flags & kStateShifted) != 0) continue;
        o->priority = static_cast<std::uint16_t>(q + 1);
        o->state_flags |= kStateShifted;
        break;
      }
    }
  }
  s.priority = p;
}

std::vector<sprite*> sprite_list::back_to_front() {
  std::vector<sprite*> order;
  // With A listed before B, both at 5, and C at 9, the result is C, B, A.
  for (auto it = sprites_.rbegin(); it != sprites_.rend(); ++it) order.push_back(it->get());
  // Later in the list first among equals, so that the earlier one is drawn last and lies in front.
  std::stable_sort(order.begin(), order.end(),
                   [](const sprite* a, const sprite* b) { return a->priority > b->priority; });
  return order;
}

}  // namespace pebbrin
