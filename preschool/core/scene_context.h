// What a definition needs of the scene that owns it: name look-ups, the engine, the media side, and the parts
// of the scene's play that later layers (the verb interpreter, carrying and landing) provide.
#pragma once

#include <cstdint>
#include <string_view>

namespace pebbrin {

class Engine;
class MediaInterface;
class game_component;
class command;
class object;
struct script_run_state;

struct found_definition {
  game_component* definition = nullptr;
  std::uint32_t kind = 0;  // the kind bit; 0 when nothing was found
};

class scene_context {
 public:
  virtual ~scene_context() = default;
  virtual Engine& engine() = 0;
  virtual MediaInterface& media() = 0;
  // Finds the definition named `name` whose kind is in `mask`. A failure is reported with a message once the
  // scene is loaded, or at any time when `report` is set.
  virtual found_definition find_definition(std::uint32_t mask, const char* name, bool report) = 0;
  // The nesting of set runs (process-wide in effect: one scene runs at a time).
  virtual script_run_state& run_state() = 0;
  // Runs one command of a set (the verb interpreter); its result stops the set when non-zero.
  virtual std::uint16_t perform_command(command& cmd) = 0;
  // True while an object is carried by the mouse.
  virtual bool carrying() = 0;
  // The carried object stops being carried (it became STICKY).
  virtual void end_carry_of(object& carried) = 0;
  // Computes anew where the object lands.
  virtual void find_landing(object& moved) = 0;
  // The scene's current mood.
  virtual std::int32_t mood() = 0;
  // Asks for the objects to be brought to their places at the next event.
  virtual void request_settle(std::int32_t mode) = 0;
};

}  // namespace pebbrin
