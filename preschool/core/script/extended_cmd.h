// A reference to a definition by name: resolved against the scene on first use and cached, or, for a name
// that holds a variable macro, expanded and looked up afresh at every use.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "preschool/core/definitions/hot_spot.h"

namespace pebbrin {

class compfile;
class game_component;
class scene_context;

class EXTENDED_CMD {
 public:
  EXTENDED_CMD() = default;

  void clear();
  // Copies `text` as the name (null: no name); a name holding both '<' and '>' is a variable reference.
  void set_name(const char* text);
  void set_name(std::string_view text) { set_name(std::string(text).c_str()); }
  // clear, set_name, resolve.
  void assign(scene_context& scene, const char* text, std::uint32_t mask);
  // Reads the flag and the name from the compiled file; the reference starts cleared.
  void read(compfile& file);

  game_component* resolve(scene_context& scene, std::uint32_t mask);
  // Performs the resolved set, event, condition or equation; 0 when there is none.
  std::uint16_t perform(scene_context& scene);
  // The target's rectangle; nullopt when there is no name or no target.
  std::optional<rect16> get_rect(scene_context& scene);

  const char* name() const { return name_ ? name_->c_str() : nullptr; }
  bool has_name() const { return name_.has_value(); }
  // The name, or the empty text.
  std::string name_text() const { return name_.value_or(std::string()); }
  game_component* target() const { return target_; }
  std::uint32_t kind() const { return kind_; }
  bool is_variable() const { return is_variable_; }

 private:
  std::optional<std::string> name_;
  game_component* target_ = nullptr;
  std::uint32_t kind_ = 0;
  bool is_variable_ = false;
};

// The game-wide variables' expansion of `text` (every macro replaced by its variable's value).
std::string expand_macros(scene_context& scene, std::string_view text);

}  // namespace pebbrin
