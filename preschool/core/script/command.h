// Command sets: a set is a named list of commands; a command is one verb with one or more argument texts, of
// which each run uses one, chosen at random without repetition.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "preschool/core/definitions/game_component.h"

namespace pebbrin {

class compfile;
class scene_context;
class Random;

inline constexpr std::uint16_t kLastVerb = 88;

// One argument text of a command; a block of length 0 in the file has no text, which the verbs that read
// arguments refuse.
struct CMD_INFO {
  std::optional<std::string> text;
  bool used = false;
};

class command : public game_component {
 public:
  // A command of one block, or an empty one (verb 0) unless 1 <= verb <= 88 and `text` is given.
  command(scene_context& scene, std::uint16_t verb, const char* text);
  // Reads the verb, the block count and the blocks.
  command(scene_context& scene, compfile& file);

  // Accepts 1..88; answers the previous verb.
  std::uint16_t set_verb(std::uint16_t verb);
  // Appends a block read from the file; answers its index.
  int add_argument(compfile& file);
  // The verb and the block for this run; verb 0, no block and -1 when there is nothing to run.
  int choose_argument(Random& random, std::uint16_t& verb, CMD_INFO*& block);

  std::uint16_t perform() override;

  std::uint16_t verb() const { return verb_; }
  std::vector<CMD_INFO>& blocks() { return blocks_; }

 private:
  scene_context& scene_;
  std::uint16_t verb_ = 0;
  std::vector<CMD_INFO> blocks_;
};

class set : public game_component {
 public:
  // Reads the command count, the name and the commands.
  set(scene_context& scene, compfile& file);
  set(scene_context& scene, const char* name);

  int add_command(std::unique_ptr<command> cmd);
  // Runs the commands in order until one answers non-zero; answers the last result.
  std::uint16_t perform() override;

  const std::optional<std::string>& name() const { return name_; }
  std::vector<std::unique_ptr<command>>& commands() { return commands_; }

 private:
  scene_context& scene_;
  std::optional<std::string> name_;
  std::vector<std::unique_ptr<command>> commands_;
};

// How deep set runs are nested, and whether one runs (the wait loop and the window read them).
struct script_run_state {
  std::uint16_t command_depth = 0;
  bool script_running = false;
  std::pair<std::int16_t, std::int16_t> saved_cursor{0, 0};
};

}  // namespace pebbrin
