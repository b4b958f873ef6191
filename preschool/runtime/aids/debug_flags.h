// The developer switches of the run (the hot keys of option C change them), read by the display, the frame
// engine, the host moves and the stream player. The forced redraw is the display's own full-redraw flag.
#pragma once

#include <cstdint>
#include <string>

namespace pebbrin {

inline constexpr int kTraceLevelHigh = 3;

struct debug_flags {
  bool step_animations = false;
  bool carry_debug = false;    // the carried object and its carrier are redrawn at every step
  bool bitmap_variant = true;  // streams read the longer picture chunk bodies
  bool goal_debug = false;
  bool host_debug = false;
  bool cell_debug = false;          // the numbered frame files are named on the screen as they are taken
  bool imager_debug = false;        // the compositor draws nothing
  bool stream_aid = false;          // streams skip no late picture but the first
  int speed_factor = 0;             // added to the streams' lateness allowance
  bool sparkle_target_mode = true;  // the idle tick sparkles over the sparkle target
  bool stepping = false;            // the step key's state
  bool free_cursor = false;         // the cursor is not confined while set
  int trace_level = 0;              // 0 to 3
  int outline_cycle = 0;            // the next debug outline (0 to 5)
  bool clip_suspended = false;      // the asset test dialog is open: the cursor is not confined
  std::string asset_dialog_text;    // what the asset test dialog was last given (it offers it again)
  std::string developer_name;       // its first word: the name the fetch and host-mark keys use
};

// "No", "Low", "Medium" or "High".
const char* trace_level_name(int level);

}  // namespace pebbrin
