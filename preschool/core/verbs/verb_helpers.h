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

}  // namespace pebbrin
