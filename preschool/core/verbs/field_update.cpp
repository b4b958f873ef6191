/*
 * Changes one field of a definition from script words: the field name selects an entry in the
 * definition's field table, and that entry's type decides how many words follow and how they are
 * read. Both steps use the same argument cursor, which must already be past the definition's own
 * name. Whatever words are left can then be played as host animations.
 */
#include "preschool/core/verbs/field_update.h"

#include <array>
#include <string>

#include "preschool/core/media_interface.h"
#include "preschool/core/messages.h"
#include "preschool/core/script/field_table.h"

namespace pebbrin {

int named_field_index(verb_call& call, arg_list_processor& args, game_component& definition) {
  const std::span<const field_descriptor> table = definition.get_field_table();
  if (table.empty()) {
    fatal_error_parts(call.current.engine(),
                      {call.name(), "trying to update definition which is not update-able", args.text()});
  }
  const std::string* field = args.next(true);
  int index = 0;
  if (!find_field(*field, table, static_cast<int>(table.size()), index)) {
    fatal_error_parts(call.current.engine(),
                      {call.name(), "sub-definition paremeter is incorrect:", args.text()});
  }
  return index;
}

void update_named_field(verb_call& call, arg_list_processor& args, game_component& definition) {
  const int index = named_field_index(call, args, definition);
  const value_type type = definition.get_field_table()[static_cast<std::size_t>(index)].type;
  field_value value;
  if (type == kTypePosition) {
    const auto x = static_cast<std::int16_t>(arg_number(args, false));
    const auto y = static_cast<std::int16_t>(arg_number(args, false));
    value = position{x, y, 0};
  } else if (type == kTypeHotSpot) {
    hot_spot spot;
    // Always reads four numbers for each of the kMaxRects groups, so unused groups must be written
    // as zeros; running out of words is fatal.
    for (int group = 0; group < hot_spot::kMaxRects; ++group) {
      std::array<std::int16_t, 4> n{};
      for (std::int16_t& v : n) v = static_cast<std::int16_t>(arg_number(args, false));
      // Skipped groups leave no gap: if the first is 0 0 0 0 and the second 10 20 30 40, the
      // second takes the first free slot.
      if (n[0] == 0 && n[1] == 0 && n[2] == 0 && n[3] == 0) continue;
      spot.rects[spot.count++] = rect16{n[0], n[1], n[2], n[3]};
    }
    value = spot;
  } else if (type == kTypeNumber) {
    value = static_cast<std::int16_t>(arg_number(args, false));
  } else {
    value = *args.next(true);
  }
  // Reached only after all value words were read, so the definition isn't touched before its value
  // is complete.
  definition.update_field(value, index);
}

void play_host_anims(scene& current, arg_list_processor& args) {
  for (const std::string* word = args.next(false); word != nullptr; word = args.next(false)) {
    // Without a host the loop still consumes the remaining words.
    if (*word == "NULL" || !current.host_definition) continue;
    quickpath anim;
    anim.set_name(word->c_str());
    current.media().host_play(anim, kPlayKindByName, 0, kSyncWaitTilDone);
  }
}

}  // namespace pebbrin
