/*
 * Fills each definition by handing the field reader a field table together with pointers to the
 * members that receive the values. The same table is reported afterwards, so both uses describe
 * one layout.
 */
#include "preschool/core/definitions/def_ambient.h"

#include <array>

#include "preschool/core/script/field_reader.h"

namespace pebbrin {

ambient::ambient(compfile& file) {
  const std::array<field_destination, 6> destinations{&file_name, &reference, &play_from_origin,
                                                      &enabled,   &priority,  &frequency};
  read_definition_fields(file, name, kAmbientFields, destinations);
}

std::span<const field_descriptor> ambient::get_field_table() const {
  return kAmbientFields;
}

rblock::rblock(compfile& file) {
  position at;
  const std::array<field_destination, 7> destinations{&area, &before_anim, &after_anim, &frames,
                                                      &at,   &sound,       &object_name};
  read_definition_fields(file, name, kRblockFields, destinations);
  // The reader fills one position, but the block keeps its coordinates apart, so they are copied
  // once reading is done.
  x = at.x;
  y = at.y;
}

std::span<const field_descriptor> rblock::get_field_table() const {
  return kRblockFields;
}

}  // namespace pebbrin
