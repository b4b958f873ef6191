/*
 * Reads shelves, the floor, regions and the intro from a compfile and gives the first three their
 * rectangles. Shelves and the floor are thin strips for objects to rest on, while a region has a
 * height of its own. Rectangles are computed from the stored position and size at each call, so a
 * field update takes effect at the next get_rect(). Fields that a type does not support end in a
 * fatal error.
 */
#include "preschool/core/definitions/def_places.h"

#include <array>

#include "preschool/core/script/field_reader.h"
#include "preschool/core/script/field_values.h"
#include "preschool/core/messages.h"
#include "preschool/core/scene_context.h"

namespace pebbrin {

namespace {
std::int16_t plus(std::int16_t a, std::int16_t b) {
  // The sum of two 16-bit values is an int, which could not go into a rect16 initializer without
  // this cast. A sum beyond 32767 wraps: 32767 + 2 gives -32767.
  return static_cast<std::int16_t>(a + b);
}
}  // namespace

shelf::shelf(scene_context& scene, compfile& file) : scene_(scene) {
  position at;
  const std::array<field_destination, 5> destinations{&at, &width, &dropset, &removeset, &shelf_type};
  read_definition_fields(file, name, kShelfFields, destinations);
  // The initial pair keeps the position as read; later updates change x and y only.
  x = initial_x = at.x;
  y = initial_y = at.y;
}

std::span<const field_descriptor> shelf::get_field_table() const {
  return kShelfFields;
}

rect16 shelf::get_rect() {
  // A shelf is 2 pixels high whatever its definition says: at (100, 300) with width 80 it covers
  // 100 to 180 across and 300 to 302 down.
  return {x, y, plus(x, width), plus(y, 2)};
}

void shelf::update_field(const field_value& value, int index) {
  switch (index) {
    case kPosition:
      // A top-of-host shelf ignores the coordinates it is given, but the settle request below is
      // still made for it.
      if (shelf_type != kTopOfHostShelf) {
        const position p = value_position(value);
        x = p.x;
        y = p.y;
      }
      scene_.request_settle(0);
      return;
    case kDropset:
      dropset.assign(scene_, value_text(value).c_str(), kMaskPerformable);
      return;
    default:
      fatal_error_parts(scene_.engine(), {"Unsupported shelf field update"});
  }
}

field_value shelf::get_field(int index) {
  if (index == kDropset) return dropset.name_text();
  fatal_error_parts(scene_.engine(), {"Unsupported shelf field get"});
}

void floor_item::read(compfile& file) {
  // The floor takes a single number for its position, the y, and has no x or width to read.
  const std::array<field_destination, 3> destinations{&y, &dropset, &removeset};
  read_definition_fields(file, name, kFloorFields, destinations);
}

std::span<const field_descriptor> floor_item::get_field_table() const {
  return kFloorFields;
}

rect16 floor_item::get_rect() {
  // The strip runs from 0 to 640 regardless of the script, so dropping is decided by height alone.
  return {0, y, 640, plus(y, 2)};
}

void floor_item::update_field(const field_value& value, int index) {
  switch (index) {
    case kDropset:
      dropset.assign(scene_, value_text(value).c_str(), kMaskPerformable);
      return;
    case kRemoveset:
      removeset.assign(scene_, value_text(value).c_str(), kMaskPerformable);
      return;
    default:
      fatal_error_parts(scene_.engine(), {"Unsupported floor field update"});
  }
}

field_value floor_item::get_field(int index) {
  if (index == kDropset) return dropset.name_text();
  if (index == kRemoveset) return removeset.name_text();
  fatal_error_parts(scene_.engine(), {"Unsupported floor field get"});
}

region::region(scene_context& scene, compfile& file) : scene_(scene) {
  position at;
  const std::array<field_destination, 5> destinations{&at, &width, &height, &dropset, &removeset};
  read_definition_fields(file, name, kRegionFields, destinations);
  x = at.x;
  y = at.y;
}

std::span<const field_descriptor> region::get_field_table() const {
  return kRegionFields;
}

rect16 region::get_rect() {
  return {x, y, plus(x, width), plus(y, height)};
}

void region::update_field(const field_value& value, int index) {
  switch (index) {
    case kPosition: {
      const position p = value_position(value);
      // Moving a region changes its rectangle and nothing else; unlike a shelf, it makes no settle
      // request.
      x = p.x;
      y = p.y;
      return;
    }
    case kWidth:
      width = value_number(value);
      return;
    case kHeight:
      height = value_number(value);
      return;
    case kDropset:
      dropset.assign(scene_, value_text(value).c_str(), kMaskPerformable);
      return;
    default:
      fatal_error_parts(scene_.engine(), {"Unsupported region field update"});
  }
}

field_value region::get_field(int index) {
  switch (index) {
    case kWidth:
      return width;
    case kHeight:
      return height;
    case kDropset:
      return dropset.name_text();
    default:
      fatal_error_parts(scene_.engine(), {"Unsupported region field get"});
  }
}

void intro_item::read(compfile& file) {
  // Reading only stores the start set; perform() of the intro does not run it.
  const std::array<field_destination, 1> destinations{&start_set};
  read_definition_fields(file, name, kIntroFields, destinations);
}

}  // namespace pebbrin
