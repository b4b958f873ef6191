// The process-wide state of the scripts: the interrupt section, the chosen cursor, the ambients switch, the
// mouse carry and the values the verbs keep between runs. The engine holds one; a scene change keeps it.
#pragma once

#include <cstdint>

#include "preschool/core/path.h"

namespace pebbrin {

class Engine;
class object;

// The cursor shown by default (the star); SETCURSOR chooses among it, the moon 1, the hand 2 and the glass 3.
inline constexpr int kDefaultCursorCode = 10;

// The object the child carries with the mouse.
struct carry_state {
  path item;                  // the carried sprite's named item: the icon, or the object's own asset
  object* carried = nullptr;  // the object last picked up, until the drop sets of its landing ran
  std::int16_t last_x = -1, last_y = -1;
  bool carrying = false;
  int saved_cursor = kDefaultCursorCode;

  void clear() { *this = carry_state{}; }
};

struct script_state {
  bool interrupt_section = false;  // between INTERRUPTON and INTERRUPTOFF
  bool interrupted = false;        // a click stopped the plays inside the section
  bool ambients_disabled = false;
  int current_cursor = kDefaultCursorCode;
  std::uint32_t last_timestamp = 0;
  std::uint32_t pickup_time = 0;  // a press drops the carried object only after this time
  int three_stack_depth = 0;      // nesting of the pushes that break up stacks of three
  bool restore_guard = true;      // the restore after a carry with an icon runs once per drop
  carry_state carry;
};

// A click during a wait for plays: true when it interrupts them (option A or an open interrupt section);
// inside the section it also marks the scripts interrupted and sets G_interruptFlag to "TRUE".
bool interrupt_by_click(Engine& engine);

}  // namespace pebbrin
