// Verbs that move objects: snapping one onto a definition by an alignment, sliding one off its support,
// moving by an offset or down into the host's reach, exchanging the picture around its centre, putting a
// shelf back; and the verbs that count or list the objects standing in an area.
#include <algorithm>
#include <string>
#include <vector>

#include "preschool/core/media_interface.h"
#include "preschool/core/messages.h"
#include "preschool/core/verbs/field_update.h"
#include "preschool/core/verbs/objects_in_area.h"
#include "preschool/core/verbs/placement.h"
#include "preschool/core/verbs/verb_helpers.h"

namespace pebbrin {

namespace {

constexpr std::uint32_t kMaskSupports = kBitObject | kBitShelf | kBitRegion;
constexpr int kScreenWidth = 640;
enum slide_direction : int { kSlideLeft = 0, kSlideRight = 1 };
enum sort_mode : int { kNoSort = 0, kSortByX = 1, kSortByY = 2 };

int width_of(const rect16& r) {
  return r.right - r.left;
}
int height_of(const rect16& r) {
  return r.bottom - r.top;
}

void move_object_to(object& obj, int x, int y) {
  obj.update_field(position{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), -1},
                   object::kPosition);
}

void settle_and_wait(scene& current) {
  current.request_settle(0);
  current.wait_for_plays();
}

// Puts every ENABLED object resting on `base` (other than `moved`) at the running height, those resting on
// each of them first; the height grows by each object's height. No stack is deeper than the scene has
// objects, which also ends a loop of supports.
void restack(scene& current, game_component* base, const object* moved, std::int16_t& snap_y,
             std::size_t depth = 0) {
  if (depth >= current.objects.size()) return;
  for (auto& o : current.objects) {
    if (!o->enabled() || o->support != base || o.get() == moved) continue;
    restack(current, o.get(), moved, snap_y, depth + 1);
    const rect16 r = o->get_rect();
    settle_and_wait(current);
    move_object_to(*o, r.left, snap_y);
    snap_y = static_cast<std::int16_t>(snap_y + height_of(r));
  }
}

// SNAPTO target obj [alignment] [host anims]
std::uint16_t snap_to_verb(verb_call& call) {
  scene& current = call.current;
  arg_list_processor args = arguments_of(call);
  EXTENDED_CMD target, moving;
  arg_reference(args, current, target, true, kMaskAreaTargets);
  arg_reference(args, current, moving, false, kBitObject);
  auto* obj = static_cast<object*>(moving.target());
  if (target.target() == nullptr || obj == nullptr) return 0;
  const rect16 t = target.target()->get_rect();
  std::int16_t snap_y = t.bottom;
  restack(current, target.target(), obj, snap_y);
  const position place = compute_placement(current, args, obj->get_rect(), obj, t, target.target());
  move_object_to(*obj, place.x, place.y);
  play_host_anims(current, args);
  current.wait_for_plays();
  return 0;
}

// The distance SLIDEOFFSHELF moves the object O off the support R: the shorter way left (its right edge to
// the support's left edge) unless that leaves the screen or is the longer way, then right (its left edge to
// the support's right edge) unless that passes the screen's right edge.
int default_slide(const rect16& r, const rect16& o) {
  const int left = o.right - r.left;
  const int right = r.right - o.left;
  if ((o.left - left < 1 || left >= right) && o.right + right < kScreenWidth) return right;
  return -left;
}

// SLIDEOFFSHELF support [SLIDE_LEFT|SLIDE_RIGHT] [host anims]
std::uint16_t slide_off_shelf_verb(verb_call& call) {
  scene& current = call.current;
  arg_list_processor args = arguments_of(call);
  EXTENDED_CMD support;
  arg_reference(args, current, support, true, kMaskSupports);
  game_component* base = support.target();
  if (base == nullptr) return 0;
  object* obj = nullptr;
  for (auto& o : current.objects) {
    if (o->enabled() && o->support == base) {
      obj = o.get();
      break;
    }
  }
  if (obj == nullptr) return 0;
  const rect16 r = base->get_rect();
  const rect16 o = obj->get_rect();
  int dx = default_slide(r, o);
  if (const std::string* word = args.next(false)) {
    const std::optional<std::int32_t> direction = keyword_value(kSlideKeywords, *word);
    if (!direction) trace(1, "Invalid slide direction in ", call.name());
    if (direction == kSlideLeft) dx = -(o.right - r.left);
    if (direction == kSlideRight) dx = r.right - o.left;
  }
  current.media().offset_anim(obj->asset.handle, static_cast<std::int16_t>(dx), 0, current.play_height());
  play_host_anims(current, args);
  settle_and_wait(current);
  return 0;
}

// RESTORESHELFPOSITION shelf [host anims]
std::uint16_t restore_shelf_position_verb(verb_call& call) {
  scene& current = call.current;
  arg_list_processor args = arguments_of(call);
  EXTENDED_CMD reference;
  arg_reference(args, current, reference, true, kBitShelf);
  auto* sh = static_cast<shelf*>(reference.target());
  if (sh == nullptr) return 0;
  // A shelf on top of the host keeps its initial position relative to the host's actor.
  const std::optional<rect16> actor = (sh->shelf_type & kTopOfHostShelf) != 0 && current.host_definition
                                          ? current.media().host_actor_rect()
                                          : std::nullopt;
  sh->x = static_cast<std::int16_t>(sh->initial_x + (actor ? actor->left : 0));
  sh->y = static_cast<std::int16_t>(sh->initial_y + (actor ? actor->top : 0));
  play_host_anims(current, args);
  settle_and_wait(current);
  return 0;
}

// MOVEOBJECT obj dx dy
std::uint16_t move_object_verb(verb_call& call) {
  scene& current = call.current;
  arg_list_processor args = arguments_of(call);
  EXTENDED_CMD reference;
  arg_reference(args, current, reference, true, kBitObject);
  const std::int32_t dx = arg_number(args, false);
  const std::int32_t dy = arg_number(args, false);
  auto* obj = static_cast<object*>(reference.target());
  if (obj == nullptr) return 0;
  const position at = obj->object_position();
  move_object_to(*obj, at.x + dx, at.y + dy);
  settle_and_wait(current);
  return 0;
}

// MOVEOBJECTUNTILREACHABLE obj step: lowers the object by `step` until its bottom edge is within the host's
// reach. A step that cannot lower it (0 or less, or a move that leaves it where it was) ends the verb.
std::uint16_t move_object_until_reachable_verb(verb_call& call) {
  scene& current = call.current;
  arg_list_processor args = arguments_of(call);
  EXTENDED_CMD reference;
  arg_reference(args, current, reference, true, kBitObject);
  const std::int32_t step = arg_number(args, false);
  auto* obj = static_cast<object*>(reference.target());
  if (obj == nullptr) return 0;
  if (step <= 0) {
    trace(1, "Step must be above 0 in ", call.name());
    return 0;
  }
  current.media().change_priority(obj->asset, nullptr, 0);
  for (rect16 r = obj->get_rect(); r.bottom < kReachLine;) {
    const position at = obj->object_position();
    move_object_to(*obj, at.x, at.y + step);
    settle_and_wait(current);
    const rect16 now = obj->get_rect();
    if (now.bottom <= r.bottom) break;
    r = now;
  }
  return 0;
}

// EXCHGBYOBJECTCENTER obj asset
std::uint16_t exchange_by_object_center_verb(verb_call& call) {
  scene& current = call.current;
  arg_list_processor args = arguments_of(call);
  EXTENDED_CMD reference;
  arg_reference(args, current, reference, true, kBitObject);
  const std::string asset = *args.next(true);
  auto* obj = static_cast<object*>(reference.target());
  if (obj == nullptr) {
    trace(1, "Object parameter is undefined in ", call.name());
    return 0;
  }
  MediaInterface& media = current.media();
  const rect16 before = obj->get_rect();
  media.hold_display();
  current.wait_for_plays();
  obj->update_field(asset, object::kAsset);
  const rect16 after = obj->get_rect();
  const int x = before.left + width_of(before) / 2 - width_of(after) / 2;
  const int y = before.top + height_of(before) / 2 - height_of(after) / 2;
  move_object_to(*obj, std::max(x, 0), std::max(y, 0));
  media.release_display();
  current.wait_for_plays();
  return 0;
}

// HOWMANY variable area [type]
std::uint16_t how_many_verb(verb_call& call) {
  scene& current = call.current;
  arg_list_processor args = arguments_of(call);
  const std::string variable = *args.first();
  EXTENDED_CMD area;
  arg_reference(args, current, area, false, kMaskAreaTargets);
  const std::uint32_t type = arg_object_type(args);
  const int count =
      area.target() != nullptr ? objects_in_area(current, *area.target(), area.kind(), type, nullptr) : 0;
  set_variable(current, variable, std::to_string(count));
  return 0;
}

// WHATSINAREA list area [type] [sort]
std::uint16_t whats_in_area_verb(verb_call& call) {
  scene& current = call.current;
  arg_list_processor args = arguments_of(call);
  const std::string list_name = *args.first();
  EXTENDED_CMD area;
  arg_reference(args, current, area, false, kMaskAreaTargets);
  const std::uint32_t type = arg_object_type(args);
  int sort = kNoSort;
  if (const std::string* word = args.next(false))
    sort = keyword_value(kSortKeywords, *word).value_or(kNoSort);
  global_data* globals = globals_of(current);
  if (globals == nullptr) return 0;
  variable_list& list = globals->lists.get_or_create(list_name);
  if (area.target() == nullptr) return 0;
  objects_in_area(current, *area.target(), area.kind(), type, &list);
  if (list.count() < 2 || sort == kNoSort) return 0;
  struct keyed {
    std::int16_t key;
    std::string name;
  };
  std::vector<keyed> names;
  for (const var& item : list.items()) {
    EXTENDED_CMD named;
    named.assign(current, item.value.c_str(), kBitAnyObject);
    auto* obj = static_cast<object*>(named.target());
    const position at = obj != nullptr ? obj->object_position() : position{};
    names.push_back({sort == kSortByX ? at.x : at.y, item.value});
  }
  // Objects at the same place keep their scene order.
  std::stable_sort(names.begin(), names.end(), [](const keyed& a, const keyed& b) { return a.key < b.key; });
  list.clear();
  for (const keyed& k : names) list.add(std::nullopt, k.name);
  return 0;
}

}  // namespace

void add_placement_verbs(verb_table& table) {
  table.add(29, snap_to_verb);
  table.add(24, slide_off_shelf_verb);
  table.add(28, restore_shelf_position_verb);
  table.add(59, move_object_verb);
  table.add(60, move_object_until_reachable_verb);
  table.add(66, exchange_by_object_center_verb);
  table.add(48, how_many_verb);
  table.add(57, whats_in_area_verb);
}

}  // namespace pebbrin
