// Which objects stand in an area (HOWMANY, WHATSINAREA) and which objects a type word or a name chooses.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pebbrin {

class game_component;
class object;
class scene;
class variable_list;

// The objects whose flags share a bit with `mask` (every object for 0xFFFF), in scene order.
std::vector<object*> objects_with_flags(scene& current, std::uint32_t mask);

// True when the object is in the area: for a region (kind bit of a region) their rectangles overlap; for an
// object, a shelf or the floor the object's bottom edge lies on the area's top edge and their x ranges
// overlap. Touching counts in both.
bool object_in_area(object& obj, game_component& area, std::uint32_t area_kind);

// Counts the objects of the type mask that are in the area, appending each one's name to `names` when given.
int objects_in_area(scene& current, game_component& area, std::uint32_t area_kind, std::uint32_t type_mask,
                    variable_list* names);

}  // namespace pebbrin
