// Small helpers the verb handlers share.
#pragma once

#include <string>
#include <string_view>

#include "preschool/core/engine.h"
#include "preschool/core/script/script_scene.h"
#include "preschool/core/variables.h"
#include "preschool/core/verbs/arg_list_processor.h"
#include "preschool/core/verbs/verb_table.h"

namespace pebbrin {

// An object whose bottom edge is above this line is out of the host's reach (GET fetches only objects at or
// below it, and MOVEOBJECTUNTILREACHABLE lowers objects until they are).
inline constexpr std::int16_t kReachLine = 201;

// The argument words of the call.
inline arg_list_processor arguments_of(verb_call& call) {
  return arg_list_processor(call.current.engine(), call.text, call.name());
}

inline void set_variable(scene& current, std::string_view name, std::string_view value) {
  if (global_data* globals = current.engine().globals.get()) globals->variables.set_value(name, value);
}

inline global_data* globals_of(scene& current) {
  return current.engine().globals.get();
}

// The value of a game variable; empty when it is unset.
inline std::string variable_value(scene& current, std::string_view name) {
  global_data* globals = globals_of(current);
  const std::string* value = globals != nullptr ? globals->variables.get_value(std::string(name)) : nullptr;
  return value != nullptr ? *value : std::string();
}

// True when the word starts as a number does: a digit, or a sign and a digit.
inline bool word_is_number(std::string_view word) {
  const std::size_t digit = (!word.empty() && (word[0] == '-' || word[0] == '+')) ? 1 : 0;
  return word.size() > digit && word[digit] >= '0' && word[digit] <= '9';
}

// INTERRUPTON: clicks during the waits that follow interrupt the plays; G_interruptFlag starts "FALSE".
inline void open_interrupt_section(scene& current) {
  current.engine().script.interrupt_section = true;
  set_variable(current, "G_interruptFlag", "FALSE");
}

// INTERRUPTOFF: clicks no longer interrupt, and the plays skipped after an interrupt run again.
inline void close_interrupt_section(scene& current) {
  current.engine().script.interrupt_section = false;
  current.engine().script.interrupted = false;
}

}  // namespace pebbrin
