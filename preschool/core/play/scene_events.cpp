// The scene's reactions to the main window's events: hovering, clicks, the hover time-outs and the start.
#include "preschool/core/engine.h"
#include "preschool/core/media_interface.h"
#include "preschool/core/messages.h"
#include "preschool/core/script/script_scene.h"
#include "preschool/core/variables.h"

namespace pebbrin {

namespace {

// One above the depth used for a missing sprite, so that a hit without a sprite still beats no hit
// at all.
constexpr std::int32_t kNoDepth = 32767;
constexpr std::int32_t kDepthWithoutSprite = 32766;
constexpr std::uint16_t kNothingUnderMouse = 0x400;
constexpr std::uint32_t kPickUpDelayMs = 500;
constexpr std::int16_t kDefaultSpritePriority = -1;  // the media side chooses

void set_variable(Engine& engine, const char* name, const std::string& value) {
  if (engine.globals != nullptr) engine.globals->variables.set_value(name, value);
}

// Missing globals and an unset variable both read as an empty string.
std::string variable(Engine& engine, const char* name) {
  const std::string* value = engine.globals != nullptr ? engine.globals->variables.get_value(name) : nullptr;
  return value != nullptr ? *value : std::string();
}

}  // namespace

// Events without a position are treated as being at (0, 0).
std::uint16_t scene::process_event(int code, const EventPos* argument) {
  const std::int16_t x = argument != nullptr ? argument->x : 0;
  const std::int16_t y = argument != nullptr ? argument->y : 0;
  switch (code) {
    case kEventEngineTick:
      // Settling goes before blinking: the blink does not step in a tick that still has objects to
      // settle.
      if (settle_pending != 0) {
        stop_ambient();
        settle_objects();
      } else if (flash.active()) {
        flash.flash_step(*this);
      }
      return 0;
    case kEventQuit:
      stop_ambient();
      settle_pending = 0;
      return 0;
    case kEventMouseMove:
      hover(x, y);
      return 0;
    case kEventTimer:
      if (carrying()) {
        // The ambient countdown restarts at each timer event of a carry, so no ambient can start
        // during it, and a full countdown follows the drop.
        reset_ambient_delay();
        if (environment_definition) environment_definition->carry_tick();
        return 0;
      }
      if (environment_definition) environment_definition->carry_ticks = 0;
      hover(x, y);
      // An ambient moves forward only when no hover time-out fired in this tick.
      if (!check_timeouts()) ambient_step();
      return 0;
    case kEventClick:
      flash.stop_flash(*this, false);
      // The hit test is repeated at the click's own position, so the click does not depend on an
      // earlier mouse move.
      if (!hover(x, y)) {
        trace(1, "NO_OBJECT");
        return 0;
      }
      stop_ambient();
      click();
      return 0;
    case kEventIdle:
      // Only an idle event that finds a start pending does anything here; later ones return false
      // from start_scene.
      if (start_scene()) {
        set_variable(engine_, "G_interruptFlag", "FALSE");
        reset_ambient_delay();
      }
      return 0;
    case kEventPress:
      return environment_definition ? environment_definition->mouse_click.perform(*this) : 0;
    default:
      return 0;
  }
}

// Chooses the hit component with the smallest depth and selects it. The host is tested first, so
// it also wins a tie against an object. Returns false when nothing is hit.
bool scene::hover(std::int16_t x, std::int16_t y) {
  game_component* best = nullptr;
  std::int32_t best_depth = kNoDepth;
  if (host_definition) {
    host& h = *host_definition;
    // Old marks are removed before the winner is selected; click and the time-out checks read
    // these marks to find what is under the mouse.
    h.state &= static_cast<std::uint16_t>(~kStateUnderMouse);
    if (h.current_spot.hit(x, y)) {
      const std::int32_t depth = media_.host_actor_depth().value_or(kDepthWithoutSprite);
      if (depth < best_depth) {
        best = &h;
        best_depth = depth;
      }
    }
  }
  for (auto& o : objects) {
    if (!o->enabled()) continue;
    if (o->spot.hit(x, y)) {
      const std::int32_t depth = o->asset.first_char() != 0
                                     ? media_.sprite_depth(o->asset.handle).value_or(kDepthWithoutSprite)
                                     : kDepthWithoutSprite;
      if (depth < best_depth) {  // strictly: the earlier object wins a tie
        best = o.get();
        best_depth = depth;
      }
    }
    o->state &= static_cast<std::uint16_t>(~kStateUnderMouse);
  }
  if (best == nullptr) {
    state |= kNothingUnderMouse;
    media_.set_sparkle_target(nullptr);
    media_.stop_sparkles();
    return false;
  }
  best->select();
  state &= static_cast<std::uint16_t>(~kNothingUnderMouse);
  return true;
}

bool scene::is_idle() {
  // A playing ambient does not count as activity, so a click or a time-out can interrupt it.
  return media_.streams_done() && (ambient_playing || !media_.anims_playing()) && settle_pending == 0;
}

// Returns 1 when the click is refused or hits nothing, otherwise 0. At most one component is
// served, the host before the objects.
std::uint16_t scene::click() {
  if (!is_idle() || carrying()) return 1;
  reset_timeouts();
  if ((state & kNothingUnderMouse) != 0) return 1;
  if (host_definition && (host_definition->state & kStateUnderMouse) != 0) {
    host& h = *host_definition;
    const std::string name = h.name.value_or("");
    // The selection is pushed before the host performs and G_prevObj is set after, so the script
    // sees the new selection together with the previous object.
    push_selection(name);
    h.perform();
    set_variable(engine_, "G_prevObj", name);
    return 0;
  }
  for (auto& o : objects) {
    if (!o->enabled() || (o->state & kStateUnderMouse) == 0) continue;
    const bool selection = (o->flags & kFlagSelection) != 0;
    // The selection flag outranks the moveable one: an object with both is selected, not carried.
    if ((o->flags & kFlagMoveable) != 0 && !selection) {
      if (!o->visible()) return 0;
      pick_up(*o, o->object_position());
      // Forgetting the support makes the next landing a new one, so its drop set runs even if the
      // object returns to the same shelf.
      o->support = nullptr;
      o->support_name.clear();
      o->support_kind = kSupportNone;
      o->getset.perform(*this);
      set_variable(engine_, "G_prevObj", o->name_text());
      trace(1, "CARRY");
      // A carried object no longer counts as a support, so whatever rested on it has to be settled
      // again.
      request_settle(0);
      engine_.script.pickup_time = engine_.platform.clock().now_ms() + kPickUpDelayMs;
    } else if (selection) {
      push_selection(o->name_text());
      trace(1, "SELECTED");
      o->getset.perform(*this);
      set_variable(engine_, "G_prevObj", o->name_text());
    }
    return 0;
  }
  return 0;
}

void scene::push_selection(const std::string& name) {
  // The oldest slot is filled first, or a value would be overwritten before it moved on. After A,
  // B, C and D, G_selectObj holds D and G_selectObj4 holds A.
  set_variable(engine_, "G_selectObj4", variable(engine_, "G_selectObj3"));
  set_variable(engine_, "G_selectObj3", variable(engine_, "G_selectObj2"));
  set_variable(engine_, "G_selectObj2", variable(engine_, "G_selectObj"));
  set_variable(engine_, "G_selectObj", name);
}

// Restarts the hover counts of the enabled objects, the host and the environment together, so
// after a click or a fired time-out each waits its full delay again.
void scene::reset_timeouts() {
  for (auto& o : objects) {
    if (o->enabled()) o->hover_counter = 0;
  }
  if (host_definition) host_definition->hover_counter = 0;
  if (environment_definition) environment_definition->counter1 = 0;
}

// Runs once per timer event, so the delays are counted in those events, not in milliseconds. The
// answer tells the caller whether a time-out fired.
bool scene::check_timeouts() {
  if (!is_idle() || carrying()) return false;
  bool fired = false;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    object& o = *objects[i];
    if (!o.enabled()) continue;
    if ((o.state & kStateUnderMouse) == 0) {
      o.hover_counter = 0;
      continue;
    }
    ++o.hover_counter;
    // The count must exceed the delay: with a delay of 3 the fourth event in a row fires.
    if (o.hover_counter > o.delay) {
      stop_ambient();
      flash.stop_flash(*this, false);
      set_variable(engine_, "G_pauseObj", o.name_text());
      o.timeout.perform(*this);
      o.hover_counter = 0;
      reset_timeouts();
      fired = true;
    }
  }
  if (check_host_timeout()) {
    reset_timeouts();
    fired = true;
  }
  if (environment_definition) {
    environment& env = *environment_definition;
    // The environment's count runs only while the pointer is over neither host nor object;
    // touching one sets it back to 0.
    if ((state & kNothingUnderMouse) != 0) {
      ++env.counter1;
      if (env.counter1 > env.delay) {
        flash.stop_flash(*this, false);
        set_variable(engine_, "G_pauseObj", env.name.value_or(""));
        env.timeout.perform(*this);
        env.counter1 = 0;
        stop_ambient();
        reset_timeouts();
        fired = true;
      }
    } else {
      env.counter1 = 0;
    }
  }
  return fired;
}

// Leaving the host clears its count, so only an unbroken stay can fire its time-out.
bool scene::check_host_timeout() {
  if (!host_definition) return false;
  host& h = *host_definition;
  if ((h.state & kStateUnderMouse) == 0) {
    h.hover_counter = 0;
    return false;
  }
  ++h.hover_counter;
  if (h.hover_counter <= h.delay) return false;
  flash.stop_flash(*this, false);
  stop_ambient();
  set_variable(engine_, "G_pauseObj", h.name.value_or(""));
  h.timeout.perform(*this);
  h.hover_counter = 0;
  return true;
}

// Builds the scene's first picture, lets the objects settle and then runs the intro's start set.
// Returns false at once when no start is pending.
bool scene::start_scene() {
  if (start_pending == 0) return false;
  set_variable(engine_, "G_currentGoal", "NULL");
  // The display is held while sprites are created one by one, so that the half-built scene does
  // not show; the test avoids a second hold.
  if (!media_.display_held()) media_.hold_display();
  wait_for_plays();

  std::vector<object*> shown;
  for (auto& o : objects) {
    if (!o->enabled() || o->asset.first_char() == 0) continue;
    const position at = o->object_position();
    if (const std::optional<std::int16_t> id =
            media_.create_sprite(o->asset, at.x, at.y, kDefaultSpritePriority)) {
      o->asset.handle = *id;
      if (!o->visible()) media_.show_sprite(*id, false);
      shown.push_back(o.get());
    }
  }
  // Priorities are applied in a second pass, when the sprites of all shown objects exist.
  for (object* o : shown) media_.apply_priority(o->asset.handle, o->priority);

  if (host_definition) {
    // Flag 2: one step runs at once, so the host's still is drawn with the scene's first picture.
    media_.host_stand(host_definition->current_spot.x, host_definition->current_spot.y,
                      host_definition->stand_form, 2, nullptr, kSyncWaitTilDone);
  }
  // Without an environment nothing asks to keep the display held: it is released as SWAP would.
  if (!environment_definition || environment_definition->swap != 0) {
    media_.release_display();
    wait_for_plays();
  }
  if (host_definition) {
    if (const std::optional<rect16> actor = media_.host_actor_rect()) {
      for (auto& sh : shelves) {
        if ((sh->shelf_type & kTopOfHostShelf) == 0) continue;
        // Such a shelf moves with the host: its initial x of 10 and an actor at left 200 give 210.
        // Starting from the initial values keeps repeated starts from adding up.
        sh->x = static_cast<std::int16_t>(sh->initial_x + actor->left);
        sh->y = static_cast<std::int16_t>(sh->initial_y + actor->top);
      }
      host_definition->current_spot.move_to(actor->left, actor->top);
    }
  }
  request_settle(1);
  // The objects must be at rest before the intro's script begins.
  wait_for_plays();
  intro.start_set.perform(*this);
  // Cleared only after the intro, because perform_drop_sets stays silent as long as it is set.
  start_pending = 0;
  return true;
}

// Waits until no play runs and nothing is left to settle. Both are checked again in each pass, as
// settling may begin new plays. After a quit request it returns early, so callers cannot assume
// that everything is at rest.
void scene::wait_for_plays() {
  while (true) {
    // A close request ends the wait whatever still plays or falls: the program is ending.
    if (engine_.window.quit_requested) return;
    if (settle_pending != 0) settle_objects();
    if (!media_.plays_running() && settle_pending == 0) return;
    media_.wait_step();
  }
}

}  // namespace pebbrin
