/*
 * Reads goals, object goals and conditions from a compfile and judges them by their condition
 * expressions. A goal searches its own list for the object goal that fits an object and hands back
 * the reference to it, not the object goal itself. evaluate() computes a condition and perform()
 * runs commands; whether perform() tests the condition first differs between the types.
 */
#include "preschool/core/definitions/def_goal.h"

#include <array>

#include "preschool/core/definitions/def_object.h"
#include "preschool/core/script/field_reader.h"
#include "preschool/core/messages.h"
#include "preschool/core/scene_context.h"

namespace pebbrin {

objgoal::objgoal(scene_context& scene, compfile& file) : scene_(scene) {
  const std::array<field_destination, 4> destinations{&object_text, &on_true, &on_false, &condition};
  read_definition_fields(file, name, kObjectGoalFields, destinations);
}

std::uint16_t objgoal::perform() {
  trace(1, "   OBJECT GOAL - %s", name.value_or(""));
  // The condition is not tested here; find_object_goal() does that through evaluate() before it
  // returns a reference.
  return on_true.perform(scene_);
}

goal::goal(scene_context& scene, compfile& file) : scene_(scene) {
  const std::array<field_destination, 7> destinations{
      &object_goals, &on_true, &when_selected_play, &goal_group, &one_left, &first_done, &condition};
  read_definition_fields(file, name, kGoalFields, destinations);
}

std::span<const field_descriptor> goal::get_field_table() const {
  return kGoalFields;
}

std::uint16_t goal::perform() {
  return evaluate() != 0 ? on_true.perform(scene_) : 0;
}

EXTENDED_CMD* goal::find_object_goal(const object& obj) {
  for (EXTENDED_CMD& reference : object_goals) {
    game_component* target = reference.resolve(scene_, kBitObjectGoal);
    auto* candidate = static_cast<objgoal*>(target);
    if (candidate == nullptr || !candidate->object_text) continue;
    // The object is matched first, so an object goal meant for something else never has its
    // condition evaluated.
    if (object_matches(obj, *candidate->object_text) && candidate->evaluate() != 0) return &reference;
  }
  return nullptr;
}

def_condition::def_condition(scene_context& scene, compfile& file) : scene_(scene) {
  const std::array<field_destination, 4> destinations{&condition, &on_true, &on_false, &each_time};
  read_definition_fields(file, name, kConditionFields, destinations);
}

std::span<const field_descriptor> def_condition::get_field_table() const {
  return kConditionFields;
}

std::uint16_t def_condition::evaluate() {
  last_value = condition.evaluate(scene_);
  return last_value;
}

std::uint16_t def_condition::perform() {
  // When EACHTIME ends the call here, evaluate() is not reached and last_value keeps its earlier
  // result.
  if (each_time.perform(scene_) != 0) return 1;
  return evaluate() != 0 ? on_true.perform(scene_) : on_false.perform(scene_);
}

}  // namespace pebbrin
