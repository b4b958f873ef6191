// One loaded compiled script: it owns every definition, keeps them by kind and in a name index, and resolves
// the references between them once the whole file is read.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "preschool/core/definitions/def_ambient.h"
#include "preschool/core/definitions/def_environment.h"
#include "preschool/core/definitions/def_event.h"
#include "preschool/core/definitions/def_goal.h"
#include "preschool/core/definitions/def_host.h"
#include "preschool/core/definitions/def_object.h"
#include "preschool/core/definitions/def_places.h"
#include "preschool/core/definitions/definitions_list.h"
#include "preschool/core/play/flash_effect.h"
#include "preschool/core/scene_context.h"
#include "preschool/core/scene_interface.h"
#include "preschool/core/script/command.h"

namespace pebbrin {

class compfile;
class verb_table;

// The height of the play area, which objects fall towards when nothing holds them.
inline constexpr std::int16_t kScreenHeight = 480;

// A stand-in for the verb interpreter (tests record the commands performed through it).
struct scene_hooks {
  std::function<std::uint16_t(command&)> perform_command;
};

class scene : public scene_context {
 public:
  // `script_folder` is where the compiled scripts are found.
  scene(Engine& engine, MediaInterface& media, std::string script_folder);
  ~scene() override;
  scene(const scene&) = delete;
  scene& operator=(const scene&) = delete;

  // Loads the current script (the game-wide data's script name).
  void load();
  // Loads from a reader already made (tests and tools).
  void load_from(compfile& file);

  // The position in its kind's array of the definition named `name` whose kind is in `mask`, or 0xFFFF; a
  // disabled object is not found through the object bit.
  std::uint16_t lookup_definition(std::uint32_t mask, const char* name, game_component*& definition,
                                  std::uint32_t& kind);

  // scene_context
  Engine& engine() override { return engine_; }
  MediaInterface& media() override { return media_; }
  found_definition find_definition(std::uint32_t mask, const char* name, bool report) override;
  script_run_state& run_state() override { return run_state_; }
  std::uint16_t perform_command(command& cmd) override;
  bool carrying() override;
  void end_carry_of(object& carried) override;
  void find_landing(object& moved) override;
  void request_settle(std::int32_t mode) override;
  std::int32_t mood() override { return current_mood; }

  bool loaded() const { return loaded_ != 0; }

  // Events of the main window (scene_events.cpp). The result is MOUSECLICK's for code 6, otherwise 0.
  std::uint16_t process_event(int code, const EventPos* argument);
  // Selects the topmost definition under the point; false when there is none.
  bool hover(std::int16_t x, std::int16_t y);
  // A click on what hover selected; 1 when it was not taken.
  std::uint16_t click();
  bool is_idle();
  void reset_timeouts();
  // Runs the hover time-outs of the objects, the host and the environment; true when one fired.
  bool check_timeouts();
  bool check_host_timeout();
  // The start after loading (event 5); false when the scene had already started.
  bool start_scene();
  // G_selectObj4 .. G_selectObj shift by one and G_selectObj takes `name`.
  void push_selection(const std::string& name);

  // Waits until the plays have ended and the objects have settled: settle passes, then the media's wait
  // steps. A close request (Alt+F4, the close button, a termination signal) ends it at once.
  void wait_for_plays();
  // One pass of letting unsupported objects fall (settling.cpp).
  void settle_objects();
  // The height sprites are kept above: the floor's y when the script has a floor, else the screen's.
  std::int16_t play_height() const;

  // Ambients (ambient_play.cpp).
  void build_ambient_weights();
  ambient* choose_ambient();
  void reset_ambient_delay();
  void ambient_step();
  bool play_ambient(ambient& chosen);
  void stop_ambient();

  // Carrying by the mouse and landing (carrying.cpp, landing.cpp).
  // Starts carrying the object picked up at (x, y); true when a sprite was there to carry.
  bool pick_up(object& obj, position at);
  // Follows the cursor (play-area coordinates) with the carried sprite.
  void drag_carried_object(std::int16_t cursor_x, std::int16_t cursor_y);
  // Lets the carried object go at the point and lets it fall.
  void drop_carried_object(std::int16_t x, std::int16_t y);
  rect16 carried_rect();
  // After a drop with a carry icon: the object's own sprite takes the icon's place (once per drop); with
  // `new_asset` the object first takes that asset name.
  void restore_after_carry(object& obj, const char* new_asset = nullptr);
  // How far the object can still fall; records its support and gives the drop set of a fresh landing.
  std::int16_t find_landing(object& moved, EXTENDED_CMD*& drop_set);
  // find_landing, then the drop sets of a fresh landing.
  std::int16_t land_object(object& moved);
  void perform_drop_sets(EXTENDED_CMD& drop_set, object& dropped);
  // Pushes aside the middle one of three stacked objects; the STACKBLOCKS set's result, 0 without a stack.
  std::uint16_t check_three_stack(object& top);
  // The push of check_three_stack alone; true when the object topped a stack of three.
  bool push_three_stack(object& top);
  // The rectangle of the object's sprite; nullopt without one.
  std::optional<rect16> sprite_rect_of(const object& obj);

  // The verbs the interpreter dispatches through (the standard table unless a test gives its own).
  const verb_table* verbs = nullptr;
  FlashClass flash;
  std::uint16_t ambient_countdown = 0;
  bool ambient_playing = false;
  struct ambient_weight {
    ambient* chosen;
    std::int32_t running_sum;
  };
  std::vector<ambient_weight> ambient_weights;
  std::int32_t total_weight = 0;
  EXTENDED_CMD* find_current_object_goal(const object& obj);
  // Performs the current goal's WHENSELECTEDPLAY; 0 without a current goal.
  std::uint16_t select_current_goal();
  // Resets the counters of the events and equations that restart with every new goal.
  void reset_on_goal_change();

  scene_hooks hooks;

  std::vector<std::unique_ptr<object>> objects;
  std::vector<std::unique_ptr<shelf>> shelves;
  std::vector<std::unique_ptr<region>> regions;
  std::vector<std::unique_ptr<set>> sets;
  std::vector<std::unique_ptr<objgoal>> object_goals;
  std::vector<std::unique_ptr<goal>> goals;
  std::vector<std::unique_ptr<def_condition>> conditions;
  std::vector<std::unique_ptr<eventtable>> events;
  std::vector<std::unique_ptr<equation>> equations;
  std::vector<std::unique_ptr<rblock>> rblocks;
  std::vector<std::unique_ptr<ambient>> ambients;
  floor_item floor;
  intro_item intro;
  std::unique_ptr<host> host_definition;
  std::unique_ptr<environment> environment_definition;

  std::uint16_t state = 0;
  std::uint16_t start_pending = 1;
  std::uint16_t settle_pending = 0;
  std::int32_t settle_mode = 0;
  std::int32_t current_mood = 2;  // HAPPY2
  std::unique_ptr<EXTENDED_CMD> current_goal;
  std::unique_ptr<EXTENDED_CMD> previous_goal;
  object* held_object = nullptr;

 private:
  void read_definition(compfile& file, int kind);
  // Keeps a definition of a kind the scene holds many of, and files it in the index by its 1-based place.
  template <class T>
  void keep(std::vector<std::unique_ptr<T>>& kept, std::unique_ptr<T> definition, std::uint32_t bit);
  void resolve_references();

  Engine& engine_;
  MediaInterface& media_;
  std::string script_folder_;
  definitions_list index_;
  std::uint16_t loaded_ = 0;
  bool floor_read_ = false;
  bool intro_read_ = false;
  script_run_state run_state_;
};

// The text shown for a reference that finds nothing.
std::string unmatched_reference_text(const char* name);

}  // namespace pebbrin
