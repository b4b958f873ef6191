// The drawing-order request of the object verbs (MOVETOFRONT, MOVETOBACK, CHANGEPRIORITY).
#pragma once

#include <cstdint>
#include <string_view>

namespace pebbrin {

class Media;

// Gives the sprite of `item` (by its handle) the priority of the mode (priority_change: front, back, in
// front of or behind the reference sprite), then waits. A missing asset of the item or of a named reference
// writes a trace line and changes nothing.
void change_priority(Media& media, std::string_view item, std::int16_t handle, std::string_view reference,
                     std::int16_t reference_handle, int mode);

}  // namespace pebbrin
