/*
 * Runs command sets chosen by how often a definition has been performed. Each run raises the
 * counter, publishes it as a variable, performs the before command, looks the counter up in one or
 * more tables and ends with the after command; a non-zero result on the way skips the rest. The
 * constructors read in the file's own order, so their reads cannot be rearranged.
 */
#include "preschool/core/definitions/def_event.h"

#include <string>

#include "preschool/core/script/compfile.h"
#include "preschool/core/engine.h"
#include "preschool/core/scene_context.h"
#include "preschool/core/text.h"
#include "preschool/core/variables.h"

namespace pebbrin {

namespace {

// Without globals the count is not published, but the caller's counter has still advanced.
void set_count_variable(scene_context& scene, const char* variable, std::uint16_t counter) {
  if (global_data* globals = scene.engine().globals.get())
    globals->variables.set_value(variable, std::to_string(counter));
}

bool found(const moodtable::lookup_result& result) {
  return result.status == moodtable::kExact || result.status == moodtable::kBelow;
}

}  // namespace

void moodtable::read(scene_context& scene, compfile& file) {
  capacity = file.read_u16();
  count = file.read_u16();
  // Must come before the sets are read, because count is the bound for filling the fixed array of
  // entries.
  if (capacity > kMaxEntries || count > kMaxEntries) file.damaged("a mood table holds more than 10 entries");
  // The file holds all ten keys whatever the count; only the first `count` have a set behind them.
  for (std::uint16_t& key : keys) key = file.read_u16();
  for (std::uint16_t i = 0; i < count; ++i) entries[i] = std::make_unique<set>(scene, file);
}

// Relies on the keys in use being in ascending order. With keys 2, 5 and 9, a count of 5 is exact
// at index 1, 7 stops at key 9 and falls back to index 1, 20 runs off the end to index 2, and 1
// finds nothing.
moodtable::lookup_result moodtable::lookup(std::uint16_t c) const {
  for (std::uint16_t i = 0; i < count; ++i) {
    if (keys[i] == c) return {kExact, keys[i], i};
    if (keys[i] > c) {
      if (i == 0) return {};
      return {kBelow, keys[i - 1], static_cast<std::uint16_t>(i - 1)};
    }
  }
  if (count == 0) return {};
  return {kBelow, keys[count - 1], static_cast<std::uint16_t>(count - 1)};
}

std::uint16_t moodtable::perform(std::uint16_t index) {
  if (count == 0) return kNoEntries;
  // A lookup that found nothing passes index 65535, which is refused here as kBadIndex.
  if (index >= capacity || index >= kMaxEntries || !entries[index]) return kBadIndex;
  return entries[index]->perform();
}

eventtable::eventtable(scene_context& scene, compfile& file) : scene_(scene) {
  file.read_u32();
  name = file.read_fixed_text(kFixedNameBytes);
  goal_reset = file.read_u32();
  counter = file.read_u16();
  before.read(file);
  after.read(file);
  for (std::unique_ptr<moodtable>& table : tables) {
    // A flag stands before each table; zero means that no body follows and the slot stays null.
    if (file.read_u32() == 0) continue;
    table = std::make_unique<moodtable>();
    table->read(scene, file);
  }
}

// A numbered mood falls back to its general table when its own is absent. The happy numbers run in
// reverse: mood 1 takes kHappy3 and mood 3 kHappy1. The slot returned may itself be empty, so
// perform checks it again.
int eventtable::mood_table_slot(std::int32_t mood) const {
  auto present = [this](int slot) { return tables[slot] != nullptr; };
  switch (mood) {
    case 1:
      return present(kHappy3) ? kHappy3 : kHappy;
    case 2:
      return present(kHappy2) ? kHappy2 : kHappy;
    case 3:
      return present(kHappy1) ? kHappy1 : kHappy;
    case 10:
      return kHappy;
    case 4:
      return kNeutral;
    case 5:
      return present(kUpset1) ? kUpset1 : kUpset;
    case 6:
      return present(kUpset2) ? kUpset2 : kUpset;
    case 11:
      return kUpset;
    case 7:
      return kSad;
    case 8:
      return kMad;
    default:
      return -1;
  }
}

std::uint16_t eventtable::perform() {
  // Raised before any lookup, so the first run after a reset looks up 1.
  ++counter;
  set_count_variable(scene_, "G_eventCount", counter);
  if (before.perform(scene_) != 0) return 1;
  // The lookup is not checked first: if this table starts at key 3, run 1 gets kBadIndex, which is
  // non-zero, and the event ends here with 1.
  if (tables[kEveryTime] && tables[kEveryTime]->perform(tables[kEveryTime]->lookup(counter).index) != 0)
    return 1;

  std::uint16_t result = 0;
  const int slot = mood_table_slot(scene_.mood());
  moodtable* by_mood = slot >= 0 ? tables[slot].get() : nullptr;
  // Here a lookup that finds nothing is no failure: if the mood's table starts at key 5, run 3
  // uses the default table instead. With neither, the event goes straight on to the after command.
  if (by_mood != nullptr && found(by_mood->lookup(counter))) {
    result = by_mood->perform(by_mood->lookup(counter).index);
  } else if (tables[kDefault] && found(tables[kDefault]->lookup(counter))) {
    result = tables[kDefault]->perform(tables[kDefault]->lookup(counter).index);
  }
  if (result != 0) return result;
  return after.perform(scene_) != 0 ? 1 : 0;
}

namespace {
std::unique_ptr<valuetable> read_value_table(scene_context& scene, compfile& file) {
  auto table = std::make_unique<valuetable>();
  table->value = file.read_fixed_text(kFixedNameBytes);
  table->table.read(scene, file);
  return table;
}
}  // namespace

equation::equation(scene_context& scene, compfile& file) : scene_(scene) {
  file.read_u32();
  name = file.read_fixed_text(kFixedNameBytes);
  variable = file.read_fixed_text(kFixedNameBytes);
  goal_reset = file.read_u32();
  counter = file.read_u16();
  before.read(file);
  after.read(file);
  if (file.read_u32() != 0) default_table = read_value_table(scene, file);
  const std::uint16_t n = file.read_u16();
  // A value table takes at least 72 bytes: its value and an empty mood table.
  if (static_cast<std::size_t>(n) * 72 > file.bytes_left()) file.damaged("it ends inside a definition");
  for (std::uint16_t i = 0; i < n; ++i) tables.push_back(read_value_table(scene, file));
}

std::uint16_t equation::perform() {
  ++counter;
  set_count_variable(scene_, "G_equationCount", counter);
  if (before.perform(scene_) != 0) return 1;
  // The default table runs in addition to the matching one and before it, not in its place.
  if (default_table && default_table->table.perform(default_table->table.lookup(counter).index) != 0)
    return 1;

  const global_data* globals = scene_.engine().globals.get();
  const std::string* value = globals != nullptr ? globals->variables.get_value(variable) : nullptr;
  for (const std::unique_ptr<valuetable>& candidate : tables) {
    // With no value to compare, a table marked NULL in any case matches; otherwise the text must
    // be equal, case included.
    const bool matches =
        value == nullptr ? same_text_ignoring_case(candidate->value, "NULL") : candidate->value == *value;
    if (!matches) continue;
    if (candidate->table.perform(candidate->table.lookup(counter).index) != 0) return 1;
    // Only the first matching table runs, so the order in the file decides between duplicate
    // values.
    break;
  }
  return after.perform(scene_) != 0 ? 1 : 0;
}

}  // namespace pebbrin
