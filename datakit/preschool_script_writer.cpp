/*
 * Turns scene definitions into bytes as they are added, keeping a tally for each kind beside them.
 * Definitions therefore lie in the file in the order of the calls, not grouped by kind, and later
 * changes to a passed struct have no effect. The order of the writes within each add() is the file
 * layout, so moving a line changes the format. The header, its overrides and the cut are applied
 * only when the file is requested, so they may be set at any point before that.
 */
#include "datakit/preschool_script_writer.h"

#include <algorithm>

namespace datakit {

// `kind` indexes the tally and must be 0 to 14. Sets, events and equations do not come through
// here, because a set puts its command count before the name and the other two use a fixed-width
// name; they count themselves.
void PreschoolScriptWriter::begin(int kind, const std::string& name) {
  ++counts_[kind];
  body_.u32(static_cast<std::uint32_t>(kind));
  str(name);
}

// The length is a single byte, so a text of 300 characters is cut to 255 to keep the length and
// the bytes that follow in step.
void PreschoolScriptWriter::str(const std::string& text) {
  const std::size_t length = std::min<std::size_t>(text.size(), 255);
  body_.u8(static_cast<std::uint8_t>(length));
  body_.raw(std::string_view(text).substr(0, length));
}

void PreschoolScriptWriter::ref(const ScriptRef& r) {
  // A name counts as a variable when it holds both '<' and '>', wherever they stand: "<hero>"
  // writes 1, "a<b" writes 0. An empty name writes 0 and a zero length, three bytes in all.
  const bool variable = r.name.find('<') != std::string::npos && r.name.find('>') != std::string::npos;
  body_.u16(variable ? 1 : 0);
  str(r.name);
}

void PreschoolScriptWriter::point(const ScriptPoint& p) {
  body_.i16(p.x).i16(p.y).i16(p.z);
}

// The rectangle count comes first, so a hot spot without rectangles still takes 6 bytes: the zero
// count and the point.
void PreschoolScriptWriter::hotspot(const ScriptHotSpot& h) {
  body_.u16(static_cast<std::uint16_t>(h.rects.size()));
  for (const ScriptRect& r : h.rects) body_.i16(r.left).i16(r.top).i16(r.right).i16(r.bottom);
  body_.i16(h.x).i16(h.y);
}

void PreschoolScriptWriter::condition(const ScriptCondition& c) {
  body_.u16(static_cast<std::uint16_t>(c.size()));
  for (const ScriptConditionItem& item : c) {
    // Both operands are plain strings, wrapped as references so that they get the same variable
    // flag in front.
    ref({item.a});
    ref({item.b});
    body_.u32(item.relation).u32(item.kind).u32(item.negate).u32(item.connector);
  }
}

PreschoolScriptWriter& PreschoolScriptWriter::add(const ScriptObject& d) {
  begin(script_kind::kObject, d.name);
  str(d.asset);
  str(d.carry_icon);
  point(d.position);
  hotspot(d.hotspot);
  // The whole flag word goes into each slot, not a 0 or 1 for the slot's own bit. The default,
  // 0xE0, is thus written here too, although the moveable bit 0x2 is clear in it.
  body_.u16(d.flags);  // MOVEABLE
  body_.u16(d.flags);  // STICKY
  ref(d.dropset);
  ref(d.getset);
  ref(d.timeout);
  ref(d.hitblock);
  body_.i16(d.delay_seconds);
  body_.u16(d.flags);  // GIFT_OBJECT
  body_.u16(d.flags);  // BLOCK_OBJECT
  body_.u16(d.flags);  // SELECTION_OBJECT
  body_.u16(d.flags);  // ENABLED
  str(d.entrance_anim);
  str(d.exit_anim);
  body_.u16(d.flags);  // PLAY_FROM_ORIGIN
  hotspot(d.carry_hotspot);
  body_.u32(d.priority);
  body_.u16(d.flags);  // SPARKLE
  body_.u16(d.flags);  // VISIBLE
  return *this;
}

PreschoolScriptWriter& PreschoolScriptWriter::add(const ScriptShelf& d) {
  begin(script_kind::kShelf, d.name);
  point(d.position);
  body_.i16(d.width);
  ref(d.dropset);
  ref(d.removeset);
  body_.u32(d.shelf_type);
  return *this;
}

PreschoolScriptWriter& PreschoolScriptWriter::add(const ScriptFloor& d) {
  begin(script_kind::kFloor, d.name);
  body_.i16(d.y);
  ref(d.dropset);
  ref(d.removeset);
  return *this;
}

PreschoolScriptWriter& PreschoolScriptWriter::add(const ScriptHost& d) {
  begin(script_kind::kHost, d.name);
  point(d.position);
  hotspot(d.hotspot);
  str(d.asset);
  ref(d.timeout);
  ref(d.clicked_on_set);
  body_.i16(d.delay_seconds);
  body_.u16(static_cast<std::uint16_t>(d.labels.size()));
  for (const ScriptLabel& label : d.labels) {
    body_.text_field(label.label, 10, false);
    body_.i16(label.x).i16(label.y);
  }
  str(d.point_left);
  str(d.point_right);
  hotspot(d.eyes_hotspot);
  return *this;
}

PreschoolScriptWriter& PreschoolScriptWriter::add(const ScriptSet& d) {
  // Counted here and not in set_body(), because mood tables write their nested sets through
  // set_body() and those must not raise the header's set count.
  ++counts_[script_kind::kSet];
  set_body(d);
  return *this;
}

// Writes a set in the one form used both at top level and inside mood tables; a nested set carries
// its kind code as well.
void PreschoolScriptWriter::set_body(const ScriptSet& d) {
  body_.u32(script_kind::kSet);
  body_.u16(static_cast<std::uint16_t>(d.commands.size()));
  str(d.name);
  for (const ScriptCommand& c : d.commands) {
    body_.u16(c.verb).u16(static_cast<std::uint16_t>(c.blocks.size()));
    for (const std::string& block : c.blocks) str(block);
  }
}

void PreschoolScriptWriter::mood_table(const ScriptMoodTable& t) {
  body_.u16(t.capacity.value_or(10));
  body_.u16(t.count.value_or(static_cast<std::uint16_t>(t.entries.size())));
  // The key list has ten slots whatever the count says: keys 1 and 5 are followed by eight times
  // 65535. The sets come after all the keys, in the same order, so keep to ten entries or fewer
  // for each set to have its key.
  for (std::size_t i = 0; i < 10; ++i) body_.u16(i < t.entries.size() ? t.entries[i].first : 65535);
  for (const auto& entry : t.entries) set_body(entry.second);
}

PreschoolScriptWriter& PreschoolScriptWriter::add(const ScriptEvent& d) {
  ++counts_[script_kind::kEvent];
  body_.u32(script_kind::kEvent);
  body_.text_field(d.name, 48, false);
  body_.u32(d.goal_reset).u16(d.counter);
  ref(d.before);
  ref(d.after);
  for (const std::optional<ScriptMoodTable>& table : d.tables) {
    // Each slot writes its 32-bit flag even when empty, since a table is known only by its
    // position.
    body_.u32(table ? 1 : 0);
    if (table) mood_table(*table);
  }
  return *this;
}

PreschoolScriptWriter& PreschoolScriptWriter::add(const ScriptEquation& d) {
  ++counts_[script_kind::kEquation];
  body_.u32(script_kind::kEquation);
  body_.text_field(d.name, 48, false);
  body_.text_field(d.variable, 48, false);
  body_.u32(d.goal_reset).u16(d.counter);
  ref(d.before);
  ref(d.after);
  // The default table has a presence flag, while the other tables follow a 16-bit count; each
  // table is preceded by the value it belongs to.
  body_.u32(d.default_table ? 1 : 0);
  if (d.default_table) {
    body_.text_field(d.default_table->value, 48, false);
    mood_table(d.default_table->table);
  }
  body_.u16(static_cast<std::uint16_t>(d.tables.size()));
  for (const ScriptValueTable& t : d.tables) {
    body_.text_field(t.value, 48, false);
    mood_table(t.table);
  }
  return *this;
}

PreschoolScriptWriter& PreschoolScriptWriter::add_intro(const std::string& name, const ScriptRef& start_set) {
  begin(script_kind::kIntro, name);
  ref(start_set);
  return *this;
}

PreschoolScriptWriter& PreschoolScriptWriter::add(const ScriptObjectGoal& d) {
  begin(script_kind::kObjectGoal, d.name);
  str(d.object);
  ref(d.on_true);
  ref(d.on_false);
  condition(d.condition);
  return *this;
}

PreschoolScriptWriter& PreschoolScriptWriter::add(const ScriptGoal& d) {
  begin(script_kind::kGoal, d.name);
  body_.u16(static_cast<std::uint16_t>(d.object_goals.size()));
  for (const ScriptRef& r : d.object_goals) ref(r);
  ref(d.on_true);
  ref(d.when_selected_play);
  str(d.goal_group);
  ref(d.one_left);
  ref(d.first_done);
  condition(d.condition);
  return *this;
}

PreschoolScriptWriter& PreschoolScriptWriter::add(const ScriptConditionDef& d) {
  begin(script_kind::kCondition, d.name);
  // The condition stands before the references here; in goals and object goals it comes last.
  condition(d.condition);
  ref(d.on_true);
  ref(d.on_false);
  ref(d.each_time);
  return *this;
}

PreschoolScriptWriter& PreschoolScriptWriter::add(const ScriptEnvironment& d) {
  begin(script_kind::kEnvironment, d.name);
  body_.i16(d.delay_seconds);
  ref(d.timeout);
  ref(d.stack_blocks);
  body_.u16(static_cast<std::uint16_t>(d.backgrounds.size()));
  for (const std::string& name : d.backgrounds) str(name);
  body_.i16(d.carry_delay_seconds);
  ref(d.carry_timeout);
  ref(d.mouse_click);
  body_.u16(d.swap);
  body_.i16(d.ambient_delay);
  point(d.mouse_position);
  return *this;
}

PreschoolScriptWriter& PreschoolScriptWriter::add(const ScriptRegion& d) {
  begin(script_kind::kRegion, d.name);
  point(d.position);
  body_.i16(d.width).i16(d.height);
  ref(d.dropset);
  ref(d.removeset);
  return *this;
}

PreschoolScriptWriter& PreschoolScriptWriter::add(const ScriptRblock& d) {
  begin(script_kind::kRblock, d.name);
  ref(d.area);
  str(d.before_anim);
  str(d.after_anim);
  body_.u16(static_cast<std::uint16_t>(d.frames.size()));
  for (const std::string& frame : d.frames) str(frame);
  point(d.position);
  str(d.sound);
  str(d.object);
  return *this;
}

PreschoolScriptWriter& PreschoolScriptWriter::add(const ScriptAmbient& d) {
  begin(script_kind::kAmbient, d.name);
  str(d.file_name);
  ref(d.reference);
  body_.u16(d.play_from_origin);
  body_.u16(d.enabled);
  body_.u32(d.priority);
  body_.i16(d.frequency);
  return *this;
}

// The bytes land at the current end of the body, so definitions added afterwards follow them.
PreschoolScriptWriter& PreschoolScriptWriter::append_raw(const std::vector<std::uint8_t>& bytes) {
  body_.raw(bytes);
  return *this;
}

// `kind` must be 0 to 14. Only the header changes; count() still gives the real tally.
PreschoolScriptWriter& PreschoolScriptWriter::set_header_count(int kind, std::uint16_t count) {
  header_override_[kind] = count;
  return *this;
}

PreschoolScriptWriter& PreschoolScriptWriter::cut_to(std::size_t size) {
  cut_ = size;
  return *this;
}

std::vector<std::uint8_t> PreschoolScriptWriter::bytes() const {
  ByteWriter file;
  // The header is always 30 bytes, 15 counts of two bytes, even when nothing was added.
  for (int kind = 0; kind < 15; ++kind) file.u16(header_override_[kind].value_or(counts_[kind]));
  file.raw(body_.bytes());
  std::vector<std::uint8_t> out = file.take();
  // The cut is measured from the start of the file, header included: a size of 30 leaves the
  // header alone. A size beyond the end changes nothing, as the file is never padded.
  if (cut_ && *cut_ < out.size()) out.resize(*cut_);
  return out;
}

}  // namespace datakit
