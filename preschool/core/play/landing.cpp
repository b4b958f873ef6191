// Where a falling or released object comes to rest (a shelf, a block object or the floor), and the drop sets
// that its landing runs.
#include "preschool/core/engine.h"
#include "preschool/core/media_interface.h"
#include "preschool/core/messages.h"
#include "preschool/core/script/script_scene.h"
#include "preschool/core/variables.h"

namespace pebbrin {

namespace {

// The object must overlap a support by more than this on each side to rest on it.
constexpr int kLandingMargin = 20;
// Limit on nested pushes, after which the middle block is sent back to its initial position.
constexpr int kMaxStackPushes = 5;

// Rejected leaves the best distance alone; nearer and landing both lower it, and landing means
// that the distance is exactly 0.
enum class test_result { rejected, nearer, landing };

// One candidate support: a top segment from x `sx`, `sw` wide, at height `sy`.
test_result support_test(const rect16& falling, int sx, int sw, int sy, int& best) {
  // With a shelf at x 150, the object's right edge must be beyond 170; an edge at 160 is rejected.
  // A support above the object's bottom edge is rejected too.
  if (falling.right <= sx + kLandingMargin || falling.left >= sx + sw - kLandingMargin || falling.bottom > sy)
    return test_result::rejected;
  const int d = sy - falling.bottom;
  // An equal distance does not replace the earlier candidate.
  if (best <= d) return test_result::rejected;
  best = d;
  return d == 0 ? test_result::landing : test_result::nearer;
}

}  // namespace

// Returns how far the object can still fall, 0 when it rests, and records its support. Shelves are
// tried first, then block objects, then the floor, and the first exact contact ends the search.
// The drop set is handed out only when the support is a new one.
std::int16_t scene::find_landing(object& moved, EXTENDED_CMD*& drop_set) {
  drop_set = nullptr;
  const std::optional<rect16> r = sprite_rect_of(moved);
  if (!r) return 0;
  // The bottom of the screen is the starting limit; supports can only shorten the fall.
  int best = kScreenHeight - r->bottom;
  for (auto& sh : shelves) {
    // A candidate that is merely nearer still lowers the best distance before the search goes on.
    if (support_test(*r, sh->x, sh->width, sh->y, best) != test_result::landing) continue;
    // The object already rested here, so its drop set must not run again.
    if (moved.support == sh.get()) return static_cast<std::int16_t>(best);
    moved.support = sh.get();
    moved.support_kind = kSupportShelf;
    moved.support_name = sh->name.value_or("");
    drop_set = &sh->dropset;
    return static_cast<std::int16_t>(best);
  }
  const carry_state& carry = engine_.script.carry;
  for (auto& o : objects) {
    if ((o->flags & kFlagBlock) == 0 || o.get() == &moved) continue;
    if (carry.carrying && carry.carried == o.get()) continue;
    const std::optional<rect16> top = sprite_rect_of(*o);
    if (!top) continue;
    if (support_test(*r, top->left, top->right - top->left, top->top, best) != test_result::landing) continue;
    if (moved.support == o.get()) return static_cast<std::int16_t>(best);
    moved.support = o.get();
    moved.support_kind = kSupportObject;
    // The block's own support name is passed up, so an object on a block that stands on a shelf
    // gets the shelf's name.
    moved.support_name = o->support_name;
    if (engine_.globals != nullptr) engine_.globals->variables.set_value("G_hitObj", o->name_text());
    drop_set = &o->dropset;
    return static_cast<std::int16_t>(best);
  }
  if (support_test(*r, 0, 640, floor.y, best) == test_result::landing && moved.support != &floor) {
    moved.support = &floor;
    moved.support_kind = kSupportFloor;
    moved.support_name = floor.name.value_or("");
    drop_set = &floor.dropset;
  }
  // Still in the air: forgetting the support makes the next contact count as a new landing, even
  // on the same support.
  if (best != 0) {
    moved.support = nullptr;
    moved.support_kind = kSupportNone;
    moved.support_name.clear();
  }
  return static_cast<std::int16_t>(best);
}

std::int16_t scene::land_object(object& moved) {
  EXTENDED_CMD* drop_set = nullptr;
  const std::int16_t distance = find_landing(moved, drop_set);
  if (drop_set != nullptr) perform_drop_sets(*drop_set, moved);
  return distance;
}

void scene::perform_drop_sets(EXTENDED_CMD& drop_set, object& dropped) {
  // Drop sets stay silent until the scene's start has finished, since start_scene clears
  // start_pending last.
  if (settle_mode == 1 || start_pending != 0) return;
  carry_state& carry = engine_.script.carry;
  if (carry.carried == &dropped) {
    // The goal is fetched before the drop set runs, so it is the one in force at the moment of the
    // drop.
    EXTENDED_CMD* goal_reference = find_current_object_goal(dropped);
    game_component* object_goal = goal_reference != nullptr ? goal_reference->target() : nullptr;
    carry.carried = nullptr;
    trace(1, "DROP SET CARRY OBJECT");
    // A nonzero result from the drop set ends the handling: neither the stack check nor the goal
    // follows.
    if (drop_set.perform(*this) != 0) return;
    if (check_three_stack(dropped) != 0 || object_goal == nullptr) return;
    object_goal->perform();
    return;
  }
  trace(1, "DROP SET OTHER OBJECT");
  drop_set.perform(*this);
  for (auto& o : objects) {
    if (push_three_stack(*o)) trace(1, "Crash Three Stack");
  }
}

// Acts when the top object rests on an object that itself rests on an object, and neither of the
// two is sticky. Returns whether it acted.
bool scene::push_three_stack(object& top) {
  if (top.support_kind != kSupportObject || (top.flags & kFlagSticky) != 0 || top.support == nullptr)
    return false;
  auto* middle = static_cast<object*>(top.support);
  if (middle->support_kind != kSupportObject || (middle->flags & kFlagSticky) != 0) return false;
  trace(1, "Check Three Stack");
  // The depth counts calls nested in one another: the waits below settle objects, and their
  // landings can lead back here.
  int& depth = engine_.script.three_stack_depth;
  ++depth;
  if (depth > kMaxStackPushes) {
    middle->update_field(middle->initial_position, object::kPosition);
  } else {
    const std::optional<rect16> top_rect = sprite_rect_of(top);
    const std::optional<rect16> middle_rect = sprite_rect_of(*middle);
    if (top_rect && middle_rect) {
      const bool left_half = top_rect->left <= 320;  // touches (0, 0, 320, 480)
      // The middle block is moved just clear of the top one, towards the wider side. With top 200
      // to 260 and middle 190 to 270, dx is 260 - 190 = 70, so the middle then starts at 260.
      const int dx = left_half ? top_rect->right - middle_rect->left : top_rect->left - middle_rect->right;
      media_.offset_anim(middle->asset.handle, static_cast<std::int16_t>(dx), 0, play_height());
    }
    // Running plays finish first, then the objects are settled again, and the second wait lasts
    // until they have come to rest.
    wait_for_plays();
    request_settle(0);
    wait_for_plays();
  }
  --depth;
  return true;
}

std::uint16_t scene::check_three_stack(object& top) {
  if (!push_three_stack(top)) return 0;
  return environment_definition ? environment_definition->stack_blocks.perform(*this) : 0;
}

}  // namespace pebbrin
