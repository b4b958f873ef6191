// What UPDATEFIELD and UPDATEALLOBJECTS share: finding a definition's field by the name word, reading the
// field's value from the words after it, and the host animations that may follow.
#pragma once

#include "preschool/core/verbs/verb_helpers.h"

namespace pebbrin {

class game_component;

// The index of the field the next word names; a definition without fields and an unknown field name are
// fatal errors that name the verb.
int named_field_index(verb_call& call, arg_list_processor& args, game_component& definition);
// Reads the field name and the value words for the field's type and updates the definition's field.
void update_named_field(verb_call& call, arg_list_processor& args, game_component& definition);
// The remaining words, each (other than "NULL") played by the host in turn; nothing without a host.
void play_host_anims(scene& current, arg_list_processor& args);

}  // namespace pebbrin
