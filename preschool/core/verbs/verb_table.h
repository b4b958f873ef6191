// The verb codes of the compiled scripts: the name and family of each of the 89 codes, and the table of
// handlers the interpreter dispatches through. Each family of verbs adds its handlers to the table.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pebbrin {

class scene;

inline constexpr int kVerbCount = 89;

enum class verb_family : char {
  none,    // no effect
  play,    // play, sound and host verbs
  object,  // object and placement verbs
  flow,    // variable, list and flow verbs
  scene,   // scene, display and debug verbs
};

struct verb_entry {
  std::string_view name;
  verb_family family;
};

extern const std::array<verb_entry, kVerbCount> verb_names;

// Verb codes the interpreter itself treats specially.
enum verb_code : std::uint16_t {
  kVerbPlay = 1,
  kVerbPlayChangeBase = 2,
  kVerbHostPlay = 3,
  kVerbPlaySound = 30,
};

// One run of a verb: the scene, the code and the argument text chosen for this run (null when the block
// has none).
struct verb_call {
  scene& current;
  std::uint16_t code;
  const std::optional<std::string>& text;
  std::string_view name() const { return verb_names[code].name; }
};

using verb_handler = std::uint16_t (*)(verb_call& call);

class verb_table {
 public:
  void add(std::uint16_t code, verb_handler handler) {
    if (code < kVerbCount) handlers_[code] = handler;
  }
  // Null for a code without handler (those do nothing).
  verb_handler handler(std::uint16_t code) const { return code < kVerbCount ? handlers_[code] : nullptr; }

 private:
  std::array<verb_handler, kVerbCount> handlers_{};
};

void add_variable_verbs(verb_table& table);
void add_flow_verbs(verb_table& table);
void add_scene_verbs(verb_table& table);
void add_play_verbs(verb_table& table);
void add_host_verbs(verb_table& table);
void add_object_verbs(verb_table& table);
void add_placement_verbs(verb_table& table);

// The table with every family built so far.
const verb_table& standard_verbs();

}  // namespace pebbrin
