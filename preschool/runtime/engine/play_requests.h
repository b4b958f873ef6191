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
// PLAYCHANGEBASE: the item's animation on the old base (hidden at its first frame and ended with the
// animation); the new base, made hidden at (x, y) ((-1, -1): where the old one stands), shows when it ends.
void play_anim_change_base(Media& media, const std::string& item, std::int16_t old_base_handle,
                           const std::string& new_base, std::int16_t new_base_handle, std::int16_t x,
                           std::int16_t y, int mode, bool no_wait);
void play_sound(Media& media, const std::string& item, bool no_wait);
void host_play(Media& media, const std::string& item, int kind, std::uint16_t flags, bool no_wait);
// The priority handle for a play: the base's for ANIM_BYPRIORITY, the back-most sprite's for ANIM_ONBOTTOM.
int get_priority_handle(Media& media, std::int16_t base_handle, int mode);
void report_missing(Media& media, std::string_view name);

// Priority modes of the combos and of the priority changes.
enum priority_change : int { kToFront = 0, kToBack = 1, kInFrontOf = 2, kBehindOf = 3 };
// 10 for the front; the back-most sprite's priority for the back; one nearer or one further than the
// reference sprite (by its handle, else its name); 10 without a reference sprite or for another mode.
int priority_from_mode(Media& media, int mode, std::int16_t reference_handle,
                       std::string_view reference_name);

// An object's or an ambient's combo: the animation with the bases standing before and after it. A base is
// named by its item (name and handle); with a position it is the sprite of that name standing there.
struct combo_request {
  std::string item;
  std::string before, after;
  std::int16_t before_handle = -1, after_handle = -1;
  std::int16_t before_x = -1, before_y = -1, after_x = -1, after_y = -1;
  std::uint8_t before_mode = 0, after_mode = 0;  // how a base that must be made is made (base_mode)
  std::int16_t start_x = 0, start_y = 0;         // where the animation is drawn, with kComboStart
  std::uint16_t flags = 0;
  int kind = kPlayStream;
  std::string reference;
  std::int16_t reference_handle = -1;
  int priority_mode = kToFront;
  bool no_wait = false;
};
// Streams (kinds 2 and 4) start as combos, speech (kind 1) as a speech combo, when their named bases exist;
// anything else, or a combo with a missing base, is played on its own as a host play.
void play_combo(Media& media, const combo_request& request);

}  // namespace pebbrin
