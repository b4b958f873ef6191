// Text variables and named lists of texts, and the game-wide object that holds them. Names beginning with
// "G_" survive a scene change; the others belong to the scene that made them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pebbrin {

class Random;

// One variable, or one item of a named list (then without a name). Values of "NULL" are kept as the empty
// text.
struct var {
  std::optional<std::string> name;
  std::string value;
};

// Stores a value as the engine keeps it: the text "NULL" means empty.
std::string stored_value(std::string_view value);
// True for names that survive scene changes.
bool is_game_wide_name(std::string_view name);

// Variables in insertion order, or, with a name, a named list of items.
class variable_list {
 public:
  variable_list() = default;
  explicit variable_list(std::string list_name) : name_(std::move(list_name)) {}

  const std::optional<std::string>& name() const { return name_; }

  // The value of the first variable of exactly this name; null when there is none or its value is empty.
  const std::string* get_value(std::string_view name) const;
  // Sets the first variable of that name, or appends a new one.
  void set_value(std::string_view name, std::string_view value);
  void add(std::optional<std::string_view> name, std::string_view value);

  // List items: positions count from 0.
  void insert_random(Random& random, std::string_view value);
  int count() const { return static_cast<int>(items_.size()); }
  // The item's value; null when the index is out of range or the value is empty.
  const std::string* item(int index) const;
  void remove(int index);
  void replace(int index, std::string_view value);
  bool contains(std::string_view text) const;
  void clear() { items_.clear(); }

  // Removes every variable whose name does not begin with "G_".
  void drop_scene_variables();
  const std::vector<var>& items() const { return items_; }

 private:
  std::optional<std::string> name_;
  std::vector<var> items_;
};

// The named lists.
class list_set {
 public:
  // The list of exactly this name, or null.
  variable_list* find(std::string_view name) const;
  // An existing list emptied, or a new empty list appended.
  variable_list& get_or_create(std::string_view name);
  void drop_scene_lists();
  int count() const { return static_cast<int>(lists_.size()); }

 private:
  std::vector<std::unique_ptr<variable_list>> lists_;
};

// Copies `text`, replacing each macro (a variable name between '<' and '>') by the variable's value. An
// unknown variable or an empty value inserts nothing; a '<' that is never closed drops the rest of the text.
// Names and values of any length are expanded whole.
std::string expand(const variable_list& variables, std::string_view text);

// The script a run starts with when none is named.
inline constexpr const char* kDefaultScriptName = "IX.INI";

// The game-wide data: variables, named lists, the game state, the scene-change request and the script name.
class global_data {
 public:
  variable_list variables;
  list_set lists;

  void set_game_state(std::int32_t state) { game_state_ = state; }
  std::int32_t get_game_state() const { return game_state_; }
  void set_script_name(std::string_view name) { script_name_ = std::string(name); }
  // The script to run; kDefaultScriptName when none was set.
  const std::string& get_script_name();
  void request_scene_change(std::string_view name);
  bool scene_change_pending() const { return scene_change_pending_; }
  void clear_scene_change() { scene_change_pending_ = false; }
  // Removes every variable and named list that belongs to the scene (names not beginning with "G_").
  void drop_scene_variables();

 private:
  std::int32_t game_state_ = 0;
  bool scene_change_pending_ = false;
  std::optional<std::string> script_name_;
};

// Names of the game-wide variables the engine itself writes.
inline constexpr const char* kBuiltInVariables[] = {
    "G_rliHappy",      "G_rliUpset",   "G_currentGoal",   "G_lastObj", "G_prevObj",     "G_selectObj",
    "G_selectObj2",    "G_selectObj3", "G_selectObj4",    "G_iconArt", "G_pauseObj",    "G_currentListItem",
    "G_equationCount", "G_eventCount", "G_interruptFlag", "G_hitObj",  "G_currentBack",
};

}  // namespace pebbrin
