// One loaded compiled script: it owns every definition, keeps them by kind and in a name index, and resolves
// the references between them once the whole file is read.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "preschool/core/command.h"
#include "preschool/core/def_ambient.h"
#include "preschool/core/def_environment.h"
#include "preschool/core/def_event.h"
#include "preschool/core/def_goal.h"
#include "preschool/core/def_host.h"
#include "preschool/core/def_object.h"
#include "preschool/core/def_places.h"
#include "preschool/core/definitions_list.h"
#include "preschool/core/scene_context.h"

namespace pebbrin {

class compfile;

// What later layers add to the scene: the verb interpreter and the carrying and landing of objects.
struct scene_hooks {
  std::function<std::uint16_t(command&)> perform_command;
  std::function<bool()> carrying;
  std::function<void(object&)> end_carry_of;
  std::function<void(object&)> find_landing;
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
