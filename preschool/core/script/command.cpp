/*
 * Runs scripted verbs, singly or as ordered lists. A command keeps a verb number and its argument
 * blocks, read from the compiled file or given directly, and hands itself to the scene to be
 * performed; choose_argument picks the block for a run. A set performs its commands in order and
 * shares the scene's run state with sets nested inside it, so that the outermost one alone hides
 * the cursor and puts it back.
 */
#include "preschool/core/script/command.h"

#include "preschool/core/script/compfile.h"
#include "preschool/core/engine.h"
#include "preschool/core/media_interface.h"
#include "preschool/core/scene_context.h"
#include "preschool/core/variables.h"

namespace pebbrin {

command::command(scene_context& scene, std::uint16_t verb, const char* text) : scene_(scene) {
  if (verb >= 1 && verb <= kLastVerb && text != nullptr) {
    verb_ = verb;
    blocks_.push_back(CMD_INFO{std::string(text), false});
  }
}

command::command(scene_context& scene, compfile& file) : scene_(scene) {
  verb_ = file.read_u16();
  const std::uint16_t count = file.read_u16();
  // Each block takes at least its length byte, so a count above the bytes left cannot be true.
  if (count > file.bytes_left()) file.damaged("it ends inside a definition");
  for (std::uint16_t i = 0; i < count; ++i) add_argument(file);
}

std::uint16_t command::set_verb(std::uint16_t verb) {
  const std::uint16_t previous = verb_;
  if (verb >= 1 && verb <= kLastVerb) verb_ = verb;
  return previous;
}

int command::add_argument(compfile& file) {
  blocks_.push_back(CMD_INFO{file.read_string(), false});
  return static_cast<int>(blocks_.size()) - 1;
}

// Works in rounds: with blocks A, B and C, each is used once in random order before one comes
// again. The last block of a round may also open the next, as the reset forgets which came last.
int command::choose_argument(Random& random, std::uint16_t& verb, CMD_INFO*& block) {
  if (blocks_.empty() || verb_ == 0) {
    verb = 0;
    block = nullptr;
    return -1;
  }
  verb = verb_;
  if (blocks_.size() == 1) {
    block = &blocks_[0];
    return 0;
  }
  bool all_used = true;
  for (const CMD_INFO& info : blocks_) all_used = all_used && info.used;
  // Without this reset the loop below would never find an unused block.
  if (all_used) {
    for (CMD_INFO& info : blocks_) info.used = false;
  }
  int index = 0;
  do {
    index = random.number(static_cast<int>(blocks_.size()));
  } while (blocks_[index].used);
  blocks_[index].used = true;
  block = &blocks_[index];
  return index;
}

std::uint16_t command::perform() {
  return scene_.perform_command(*this);
}

set::set(scene_context& scene, compfile& file) : scene_(scene) {
  // The kind code, which peek_kind leaves unread, is skipped here.
  file.read_u32();
  const std::uint16_t count = file.read_u16();
  name_ = file.read_string();
  // Each command takes at least 4 bytes.
  if (static_cast<std::size_t>(count) * 4 > file.bytes_left()) file.damaged("it ends inside a definition");
  commands_.reserve(count);
  for (std::uint16_t i = 0; i < count; ++i) commands_.push_back(std::make_unique<command>(scene, file));
}

set::set(scene_context& scene, const char* name) : scene_(scene) {
  if (name != nullptr) name_ = name;
}

int set::add_command(std::unique_ptr<command> cmd) {
  commands_.push_back(std::move(cmd));
  // Answers the new number of commands, not an index: 1 after the first.
  return static_cast<int>(commands_.size());
}

std::uint16_t set::perform() {
  script_run_state& run = scene_.run_state();
  MediaInterface& media = scene_.media();
  if (run.command_depth == 0) {
    run.saved_cursor = media.cursor_position();
    run.script_running = true;
    media.hide_cursor();
    media.set_sparkle_target(nullptr);
  }
  ++run.command_depth;
  media.stop_sparkles();

  std::uint16_t result = 0;
  for (std::unique_ptr<command>& cmd : commands_) {
    result = cmd->perform();
    if (result != 0) break;
  }

  if (--run.command_depth == 0) {
    run.script_running = false;
    global_data* globals = scene_.engine().globals.get();
    const bool change_pending = globals != nullptr && globals->scene_change_pending();
    // The cursor stays hidden while an object is carried, unless a scene change is pending, since
    // that ends the carry.
    if (!(scene_.carrying() && !change_pending))
      media.restore_cursor(run.saved_cursor.first, run.saved_cursor.second);
  }
  return result;
}

}  // namespace pebbrin
