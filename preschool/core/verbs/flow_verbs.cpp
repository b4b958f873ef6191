// Verbs that perform other definitions, loop, return early, change goals, reset counters and open and close
// the interrupt section.
#include <string>

#include "preschool/core/definitions/def_goal.h"
#include "preschool/core/messages.h"
#include "preschool/core/verbs/verb_helpers.h"

namespace pebbrin {

namespace {

// A WHILE whose condition never turns false would hold the program inside one event for ever.
// Loops stop after this many passes: a script cannot hold the program for ever (a huge FOREACH count or a
// WHILE that never ends).
constexpr int kLoopPassLimit = 10000;

std::uint32_t mask_of(std::uint16_t code) {
  switch (code) {
    case 17:
      return kBitEvent;
    case 18:
      return kBitSet;
    case 25:
    case 26:
      return kBitCondition;
    case 35:
      return kBitEquation;
    default:
      return kMaskPerformable;
  }
}

// EVENT, SET, EVALUATECONDITION, IF, EQUATION and PERFORM: the named definition's perform result.
std::uint16_t perform_verb_target(verb_call& call) {
  arg_list_processor args = arguments_of(call);
  EXTENDED_CMD target;
  arg_reference(args, call.current, target, true, mask_of(call.code));
  if (target.target() == nullptr) {
    trace(1, "Definition could not be found in ", call.name());
    return 0;
  }
  return target.target()->perform();
}

// The loop words of FOREACH and WHILEEACH after the definition: the pass count (a list's length, or the word
// as a number), the list when there is one, and the variable that counts the passes.
struct loop_words {
  std::int32_t count = 0;
  variable_list* list = nullptr;
  std::string variable;
};

loop_words read_loop(verb_call& call, arg_list_processor& args) {
  loop_words loop;
  const std::string list_or_count = *args.next(true);
  loop.variable = *args.next(true);
  global_data* globals = globals_of(call.current);
  loop.list = globals != nullptr ? globals->lists.find(list_or_count) : nullptr;
  loop.count = loop.list != nullptr ? loop.list->count() : word_number(list_or_count);
  return loop;
}

// A count far beyond what a scene needs (a script's typo, or a list grown without end) stops at the pass
// limit like a WHILE that never ends, and stops its set.
bool past_pass_limit(verb_call& call, std::int32_t i) {
  if (i <= kLoopPassLimit) return false;
  trace(1, call.name(), " stopped at its pass limit");
  return true;
}

void start_pass(verb_call& call, const loop_words& loop, std::int32_t i) {
  set_variable(call.current, loop.variable, std::to_string(i));
  const std::string* item = loop.list != nullptr ? loop.list->item(i - 1) : nullptr;
  set_variable(call.current, "G_currentListItem", item != nullptr ? *item : std::string());
}

std::uint16_t for_each_verb(verb_call& call) {
  arg_list_processor args = arguments_of(call);
  EXTENDED_CMD target;
  arg_reference(args, call.current, target, true, kMaskPerformable);
  const loop_words loop = read_loop(call, args);
  for (std::int32_t i = 1; i <= loop.count; ++i) {
    if (past_pass_limit(call, i)) return 1;
    start_pass(call, loop, i);
    if (target.perform(call.current) == 1) return 1;
  }
  return 0;
}

def_condition* condition_of(verb_call& call, arg_list_processor& args, EXTENDED_CMD& reference) {
  arg_reference(args, call.current, reference, true, kBitCondition);
  return static_cast<def_condition*>(reference.target());
}

std::uint16_t while_verb(verb_call& call) {
  arg_list_processor args = arguments_of(call);
  EXTENDED_CMD reference;
  def_condition* condition = condition_of(call, args, reference);
  if (condition == nullptr) return 0;
  for (int pass = 0; pass < kLoopPassLimit; ++pass) {
    if (condition->perform() != 0) return 1;
    if (condition->last_value == 0) return 0;
  }
  trace(1, "WHILE stopped at its pass limit");
  return 1;
}

std::uint16_t while_each_verb(verb_call& call) {
  arg_list_processor args = arguments_of(call);
  EXTENDED_CMD reference;
  def_condition* condition = condition_of(call, args, reference);
  const loop_words loop = read_loop(call, args);
  if (condition == nullptr) return 0;
  for (std::int32_t i = 1; i <= loop.count; ++i) {
    if (past_pass_limit(call, i)) return 1;
    start_pass(call, loop, i);
    if (condition->perform() == 1) return 1;
    if (condition->last_value == 0) break;
  }
  return 0;
}

std::uint16_t return_to_user_verb(verb_call& /*call*/) {
  return 1;
}

std::uint16_t change_goal_verb(verb_call& call) {
  arg_list_processor args = arguments_of(call);
  scene& current = call.current;
  const std::string name = *args.first();
  auto next = std::make_unique<EXTENDED_CMD>();
  next->assign(current, name.c_str(), kBitGoal);
  current.previous_goal = std::move(current.current_goal);
  current.current_goal = std::move(next);
  current.reset_on_goal_change();
  set_variable(current, "G_currentGoal", name);
  return current.select_current_goal();
}

std::uint16_t return_to_previous_goal_verb(verb_call& call) {
  scene& current = call.current;
  std::swap(current.current_goal, current.previous_goal);
  current.reset_on_goal_change();
  set_variable(current, "G_currentGoal", current.current_goal ? current.current_goal->name_text() : "NULL");
  return 0;
}

std::uint16_t evaluate_major_goal_verb(verb_call& call) {
  scene& current = call.current;
  if (!current.current_goal) return 0;
  game_component* target = current.current_goal->resolve(current, kBitGoal);
  return target != nullptr ? target->perform() : 0;
}

std::uint16_t reset_total_counter_verb(verb_call& call) {
  arg_list_processor args = arguments_of(call);
  EXTENDED_CMD target;
  arg_reference(args, call.current, target, true, kBitEvent | kBitEquation);
  if (target.target() != nullptr) target.target()->reset();
  return 0;
}

std::uint16_t interrupt_on_verb(verb_call& call) {
  open_interrupt_section(call.current);
  return 0;
}

std::uint16_t interrupt_off_verb(verb_call& call) {
  close_interrupt_section(call.current);
  return 0;
}

}  // namespace

void add_flow_verbs(verb_table& table) {
  for (const std::uint16_t code : {17, 18, 25, 26, 35, 70}) table.add(code, perform_verb_target);
  table.add(56, for_each_verb);
  table.add(75, while_verb);
  table.add(76, while_each_verb);
  table.add(27, return_to_user_verb);
  table.add(9, change_goal_verb);
  table.add(10, return_to_previous_goal_verb);
  table.add(21, evaluate_major_goal_verb);
  table.add(20, reset_total_counter_verb);
  table.add(73, interrupt_on_verb);
  table.add(74, interrupt_off_verb);
}

}  // namespace pebbrin
