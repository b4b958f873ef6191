// The play requests of the verbs: each chooses how a named file is played (a stream, speech, a wave sound, a
// host base), starts it, and then blocks in the wait loop until what it started has ended.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pebbrin {

class Media;

enum play_kind : int {
  kPlayByName = 0,
  kPlayLip = 1,
  kPlayStream = 2,
  kPlayWave = 3,
  kPlayAtBack = 4,
  kPlayHostBase = 5,
  kPlayMissing = 6
};

// Play flags.
inline constexpr std::uint16_t kPlayFlagBase = 0x0002, kPlayFlagRelocate = 0x0200, kPlayFlagFront = 0x0400,
                               kPlayFlagNoWait = 0x1000;
// Priority modes of PLAY.
enum priority_mode : int { kOnTopAllButHost = 0, kByPriority = 1, kOnBottom = 2, kOnTopOfAll = 3 };

// Chooses the play kind from the requested kind and the name; streams get their name's extension replaced by
// ".WF" (the name is rebuilt: its stem up to the last dot, then the extension).
int choose_play_kind(std::string& name, int kind);
// The kind as found among the assets, trying ".WAV", ".STR" and ".LIP" in turn for a missing stream.
int find_playable_file(Media& media, std::string& name, int kind);
int resolve_play_file(Media& media, std::string& name, int kind);
void play_by_kind(Media& media, int kind, const std::string& name, std::uint16_t flags, bool no_wait);

// PLAY: the item's animation, hiding `base_handle`'s sprite while it plays and bringing it back after.
void play_anim(Media& media, const std::string& item, std::int16_t base_handle, std::int16_t x,
               std::int16_t y, int mode, bool no_wait);
void play_sound(Media& media, const std::string& item, bool no_wait);
void host_play(Media& media, const std::string& item, int kind, std::uint16_t flags, bool no_wait);
// The priority handle for a play: the base's for ANIM_BYPRIORITY, the back-most sprite's for ANIM_ONBOTTOM.
int get_priority_handle(Media& media, std::int16_t base_handle, int mode);
void report_missing(Media& media, std::string_view name);

}  // namespace pebbrin
