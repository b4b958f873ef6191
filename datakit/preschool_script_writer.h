// Writes the preschool title's compiled scene scripts (".INP"): a header of 15 definition counts, then the
// definitions, each with its kind code, its name and its fields in the order the script language gives them.
// The header counts follow what was added unless a test overrides them, and raw bytes can be appended or the
// file cut short, to make damaged files on purpose.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "datakit/byte_writer.h"

namespace datakit {

namespace script_kind {
inline constexpr int kObject = 0, kShelf = 1, kFloor = 2, kHost = 3, kSet = 4, kIntro = 5, kObjectGoal = 6,
                     kEvent = 7, kGoal = 8, kCondition = 9, kEnvironment = 10, kRegion = 11, kEquation = 12,
                     kRblock = 13, kAmbient = 14;
}

struct ScriptRect {
  std::int16_t left = 0, top = 0, right = 0, bottom = 0;
};

// Up to 3 rectangles in a sound file; more are written as given.
struct ScriptHotSpot {
  std::vector<ScriptRect> rects;
  std::int16_t x = 0, y = 0;
};

struct ScriptPoint {
  std::int16_t x = 0, y = 0, z = 0;
};

// An empty name writes "no reference".
struct ScriptRef {
  std::string name;
};

struct ScriptConditionItem {
  std::string a, b;
  std::uint32_t relation = 0;
  std::uint32_t kind = 0;  // 0 spatial, 1 variable, 2 list
  std::uint32_t negate = 0;
  std::uint32_t connector = 0;  // 0 and, 1 or
};
using ScriptCondition = std::vector<ScriptConditionItem>;

// Object flag bits.
inline constexpr std::uint16_t kScriptSticky = 0x1, kScriptMoveable = 0x2, kScriptBlock = 0x4,
                               kScriptGift = 0x8, kScriptSelection = 0x10, kScriptEnabled = 0x20,
                               kScriptSparkle = 0x40, kScriptVisible = 0x80, kScriptFromOrigin = 0x100;

struct ScriptObject {
  std::string name;
  std::string asset, carry_icon;
  ScriptPoint position;
  ScriptHotSpot hotspot;
  std::uint16_t flags = kScriptEnabled | kScriptVisible | kScriptSparkle;  // written in every boolean slot
  ScriptRef dropset, getset, timeout, hitblock;
  std::int16_t delay_seconds = 0;
  std::string entrance_anim, exit_anim;
  ScriptHotSpot carry_hotspot;
  std::uint32_t priority = 0;  // DEFAULT_HOST 0, BEHIND_HOST 1, INFRONT_HOST 2
};

struct ScriptShelf {
  std::string name;
  ScriptPoint position;
  std::int16_t width = 0;
  ScriptRef dropset, removeset;
  std::uint32_t shelf_type = 0;
};

struct ScriptFloor {
  std::string name;
  std::int16_t y = 0;
  ScriptRef dropset, removeset;
};

struct ScriptLabel {
  std::string label;  // 10 bytes in the file, cut or padded with zeros
  std::int16_t x = 0, y = 0;
};

struct ScriptHost {
  std::string name;
  ScriptPoint position;
  ScriptHotSpot hotspot;
  std::string asset;
  ScriptRef timeout, clicked_on_set;
  std::int16_t delay_seconds = 0;
  std::vector<ScriptLabel> labels;
  std::string point_left, point_right;
  ScriptHotSpot eyes_hotspot;
};

struct ScriptCommand {
  std::uint16_t verb = 0;
  std::vector<std::string> blocks;
};

struct ScriptSet {
  std::string name;
  std::vector<ScriptCommand> commands;
};

struct ScriptObjectGoal {
  std::string name;
  std::string object;
  ScriptRef on_true, on_false;
  ScriptCondition condition;
};

struct ScriptGoal {
  std::string name;
  std::vector<ScriptRef> object_goals;
  ScriptRef on_true, when_selected_play;
  std::string goal_group;
  ScriptRef one_left, first_done;
  ScriptCondition condition;
};

struct ScriptConditionDef {
  std::string name;
  ScriptCondition condition;
  ScriptRef on_true, on_false, each_time;
};

struct ScriptEnvironment {
  std::string name;
  std::int16_t delay_seconds = 0;
  ScriptRef timeout, stack_blocks;
  std::vector<std::string> backgrounds;
  std::int16_t carry_delay_seconds = 0;
  ScriptRef carry_timeout, mouse_click;
  std::uint16_t swap = 1;
  std::int16_t ambient_delay = 0;
  ScriptPoint mouse_position{320, 240, 0};
};

struct ScriptRegion {
  std::string name;
  ScriptPoint position;
  std::int16_t width = 0, height = 0;
  ScriptRef dropset, removeset;
};

struct ScriptRblock {
  std::string name;
  ScriptRef area;
  std::string before_anim, after_anim;
  std::vector<std::string> frames;
  ScriptPoint position;
  std::string sound;
  std::string object;
};

struct ScriptAmbient {
  std::string name;
  std::string file_name;
  ScriptRef reference;
  std::uint16_t play_from_origin = 0;
  std::uint16_t enabled = 1;
  std::uint32_t priority = 0;
  std::int16_t frequency = 0;
};

// Sets keyed by perform counts; keys ascending. Capacity and count are written as the entries say unless
// given.
struct ScriptMoodTable {
  std::vector<std::pair<std::uint16_t, ScriptSet>> entries;
  std::optional<std::uint16_t> capacity;  // 10 unless given
  std::optional<std::uint16_t> count;     // the number of entries unless given
};

// Table slots: 0 every time, 1 default, 2 HAPPY, 3 HAPPY1, 4 HAPPY2, 5 HAPPY3, 6 SAD, 7 MAD, 8 UPSET, 9
// UPSET1, 10 UPSET2, 11 NEUTRAL.
struct ScriptEvent {
  std::string name;  // 48 bytes in the file, zero-padded, not terminated when 48 long
  std::uint32_t goal_reset = 0;
  std::uint16_t counter = 0;
  ScriptRef before, after;
  std::array<std::optional<ScriptMoodTable>, 12> tables;
};

struct ScriptValueTable {
  std::string value;  // 48 bytes
  ScriptMoodTable table;
};

struct ScriptEquation {
  std::string name, variable;  // 48 bytes each
  std::uint32_t goal_reset = 0;
  std::uint16_t counter = 0;
  ScriptRef before, after;
  std::optional<ScriptValueTable> default_table;
  std::vector<ScriptValueTable> tables;
};

class PreschoolScriptWriter {
 public:
  PreschoolScriptWriter& add(const ScriptObject& d);
  PreschoolScriptWriter& add(const ScriptShelf& d);
  PreschoolScriptWriter& add(const ScriptFloor& d);
  PreschoolScriptWriter& add(const ScriptHost& d);
  PreschoolScriptWriter& add(const ScriptSet& d);
  PreschoolScriptWriter& add_intro(const std::string& name, const ScriptRef& start_set);
  PreschoolScriptWriter& add(const ScriptObjectGoal& d);
  PreschoolScriptWriter& add(const ScriptGoal& d);
  PreschoolScriptWriter& add(const ScriptConditionDef& d);
  PreschoolScriptWriter& add(const ScriptEnvironment& d);
  PreschoolScriptWriter& add(const ScriptRegion& d);
  PreschoolScriptWriter& add(const ScriptRblock& d);
  PreschoolScriptWriter& add(const ScriptAmbient& d);
  PreschoolScriptWriter& add(const ScriptEvent& d);
  PreschoolScriptWriter& add(const ScriptEquation& d);

  // Damage on purpose: bytes after the definitions (counted for no kind), a header count of our choosing, and
  // the file cut to its first `size` bytes.
  PreschoolScriptWriter& append_raw(const std::vector<std::uint8_t>& bytes);
  PreschoolScriptWriter& set_header_count(int kind, std::uint16_t count);
  PreschoolScriptWriter& cut_to(std::size_t size);

  std::uint16_t count(int kind) const { return counts_[kind]; }
  // The whole file.
  std::vector<std::uint8_t> bytes() const;

 private:
  void begin(int kind, const std::string& name);
  void str(const std::string& text);
  void ref(const ScriptRef& r);
  void point(const ScriptPoint& p);
  void hotspot(const ScriptHotSpot& h);
  void condition(const ScriptCondition& c);
  void set_body(const ScriptSet& d);
  void mood_table(const ScriptMoodTable& t);

  ByteWriter body_;
  std::array<std::uint16_t, 15> counts_{};
  std::array<std::optional<std::uint16_t>, 15> header_override_{};
  std::optional<std::size_t> cut_;
};

}  // namespace datakit
