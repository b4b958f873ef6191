// Goals, object goals and condition definitions: what the child's actions are judged against.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "preschool/core/script/conditional_expression.h"
#include "preschool/core/script/extended_cmd.h"
#include "preschool/core/definitions/game_component.h"

namespace pebbrin {

class compfile;
class scene_context;
class object;

class objgoal : public game_component {
 public:
  objgoal(scene_context& scene, compfile& file);
  std::uint16_t evaluate() override { return condition.evaluate(scene_); }
  std::uint16_t perform() override;

  std::optional<std::string> name;
  std::optional<std::string> object_text;
  EXTENDED_CMD on_true, on_false;
  conditional_expression condition;

 private:
  scene_context& scene_;
};

class goal : public game_component {
 public:
  goal(scene_context& scene, compfile& file);
  std::span<const field_descriptor> get_field_table() const override;
  std::uint16_t evaluate() override { return condition.evaluate(scene_); }
  std::uint16_t perform() override;
  // The first object goal of the list that matches the object and whose condition holds; null for none.
  EXTENDED_CMD* find_object_goal(const object& obj);

  std::optional<std::string> name;
  EXTENDED_CMD on_true, one_left, first_done;
  std::optional<std::string> goal_group;
  EXTENDED_CMD when_selected_play;
  std::vector<EXTENDED_CMD> object_goals;
  conditional_expression condition;

 private:
  scene_context& scene_;
};

class def_condition : public game_component {
 public:
  def_condition(scene_context& scene, compfile& file);
  std::span<const field_descriptor> get_field_table() const override;
  std::uint16_t evaluate() override;
  // EACHTIME first (a non-zero result ends with 1), then ONTRUE or ONFALSE by the evaluation.
  std::uint16_t perform() override;

  std::optional<std::string> name;
  EXTENDED_CMD on_true, on_false, each_time;
  conditional_expression condition;
  std::uint16_t last_value = 0;

 private:
  scene_context& scene_;
};

}  // namespace pebbrin
