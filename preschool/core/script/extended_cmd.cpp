/*
 * Turns a stored name into a game_component and forwards requests to it. The name comes in through
 * set_name or read, and resolve finds its definition. Both perform and get_rect call resolve
 * themselves, each with its own mask, so callers need not resolve first.
 */
#include "preschool/core/script/extended_cmd.h"

#include <cstring>

#include "preschool/core/script/compfile.h"
#include "preschool/core/engine.h"
#include "preschool/core/definitions/game_component.h"
#include "preschool/core/scene_context.h"
#include "preschool/core/variables.h"

namespace pebbrin {

std::string expand_macros(scene_context& scene, std::string_view text) {
  global_data* globals = scene.engine().globals.get();
  if (globals == nullptr) return expand(variable_list(), text);
  return expand(globals->variables, text);
}

void EXTENDED_CMD::clear() {
  name_.reset();
  target_ = nullptr;
  kind_ = 0;
  is_variable_ = false;
}

void EXTENDED_CMD::set_name(const char* text) {
  if (text == nullptr) {
    name_.reset();
    is_variable_ = false;
    return;
  }
  name_ = text;
  is_variable_ = std::strchr(text, '<') != nullptr && std::strchr(text, '>') != nullptr;
}

void EXTENDED_CMD::assign(scene_context& scene, const char* text, std::uint32_t mask) {
  clear();
  set_name(text);
  resolve(scene, mask);
}

void EXTENDED_CMD::read(compfile& file) {
  clear();
  // The flag is taken from the file here, not worked out from the brackets as set_name does.
  is_variable_ = file.read_u16() != 0;
  name_ = file.read_string();
}

game_component* EXTENDED_CMD::resolve(scene_context& scene, std::uint32_t mask) {
  if (!name_) return nullptr;
  if (*name_ == "NULL") {
    target_ = nullptr;
    kind_ = 0;
    return nullptr;
  }
  if (!is_variable_) {
    // Once found, the target is returned whatever mask is passed. A failed lookup leaves it null,
    // so the next call searches again.
    if (target_ != nullptr) return target_;
    const found_definition found = scene.find_definition(mask, name_->c_str(), true);
    target_ = found.definition;
    kind_ = found.kind;
    return target_;
  }
  // The variables may have changed since the last call, so the expanded name is searched for again
  // even when a target is already held.
  const std::string expanded = expand_macros(scene, *name_);
  if (expanded.empty()) return nullptr;
  const found_definition found = scene.find_definition(mask, expanded.c_str(), false);
  target_ = found.definition;
  kind_ = found.kind;
  return target_;
}

std::uint16_t EXTENDED_CMD::perform(scene_context& scene) {
  if (!name_) return 0;
  game_component* target = resolve(scene, kMaskPerformable);
  return target != nullptr ? target->perform() : 0;
}

std::optional<rect16> EXTENDED_CMD::get_rect(scene_context& scene) {
  if (!name_) return std::nullopt;
  game_component* target = resolve(scene, kMaskRectTargets);
  if (target == nullptr) return std::nullopt;
  return target->get_rect();
}

}  // namespace pebbrin
