/*
 * Builds a scene from a compiled script and answers lookups by name in it. Loading has two phases:
 * each definition is read, stored by kind and entered in the index, and only when the reader has
 * no more are the references between them resolved. That order lets a definition refer to one that
 * comes later in the script. Once loaded, the same lookup serves the current goal and any
 * reference resolved late, and the remaining methods pass on commands, carry state and settle
 * requests.
 */
#include "preschool/core/script/script_scene.h"

#include "preschool/core/script/compfile.h"
#include "preschool/core/engine.h"
#include "preschool/core/media_interface.h"
#include "preschool/core/messages.h"
#include "preschool/core/variables.h"
#include "preschool/core/verbs/interpreter.h"
#include "preschool/core/verbs/verb_table.h"

namespace pebbrin {

namespace {

std::string name_of(const std::optional<std::string>& name) {
  return name.value_or(std::string());
}
std::string name_of(const std::string& name) {
  return name;
}

// Sets give their name through an accessor; the other definitions hold it as a field.
template <class T>
std::string definition_name(const T& definition) {
  if constexpr (requires { definition.name(); }) {
    return name_of(definition.name());
  } else {
    return name_of(definition.name);
  }
}

}  // namespace

// A null name becomes an empty one, because a std::string must not be built from a null pointer.
std::string unmatched_reference_text(const char* name) {
  return std::string(name != nullptr ? name : "") + " reference could not be matched";
}

// The floor is declared ahead of engine_ and media_, so it is constructed before those references
// are bound. Its constructor may keep the scene it is given but must not ask it for the engine or
// the media.
scene::scene(Engine& engine, MediaInterface& media, std::string script_folder)
    : verbs(&standard_verbs()),
      floor(*this),
      engine_(engine),
      media_(media),
      script_folder_(std::move(script_folder)) {
  // Every scene starts the host actor with its default walk style.
  media_.reset_host_for_scene();
  reset_ambient_delay();
}

scene::~scene() {
  // The body of a destructor runs before the members go, so the definitions still exist while the
  // scene's variables are dropped.
  if (engine_.globals != nullptr) engine_.globals->drop_scene_variables();
}

void scene::load() {
  const std::string script_name =
      engine_.globals != nullptr ? engine_.globals->get_script_name() : kDefaultScriptName;
  // The reader lives only until this method returns, so no definition may hold on to it.
  compfile file(engine_, script_folder_, script_name);
  load_from(file);
}

void scene::load_from(compfile& file) {
  // The header counts only size the containers; how many definitions are read is decided by the
  // loop below. Growing a vector moves its unique_ptrs but not the definitions, so the raw
  // pointers in the index stay valid.
  objects.reserve(file.header_count(kKindObject));
  shelves.reserve(file.header_count(kKindShelf));
  regions.reserve(file.header_count(kKindRegion));
  sets.reserve(file.header_count(kKindSet));
  object_goals.reserve(file.header_count(kKindObjectGoal));
  goals.reserve(file.header_count(kKindGoal));
  conditions.reserve(file.header_count(kKindCondition));
  events.reserve(file.header_count(kKindEvent));
  equations.reserve(file.header_count(kKindEquation));
  rblocks.reserve(file.header_count(kKindRblock));
  ambients.reserve(file.header_count(kKindAmbient));
  index_.reserve(file.total_definitions());

  // kKindCount, one of the values peek_kind gives, marks the end of the definitions.
  for (int kind = file.peek_kind(); kind != kKindCount; kind = file.peek_kind()) {
    read_definition(file, kind);
    file.count_definition(kind);
  }

  // The index is sorted before the first reference is looked up in it. Shared names are reported,
  // and loading goes on.
  index_.sort_by_name();
  for (const std::string& shared : index_.shared_names()) {
    show_message(engine_, shared + " names more than one definition");
  }
  resolve_references();
  // Set only after resolving: until then find_definition keeps quiet about a miss unless asked to
  // report it, and from here on it shows a message for each one.
  loaded_ = 1;
  if (environment_definition && engine_.main_window != nullptr) {
    media_.place_cursor_in_window(environment_definition->mouse_position.x,
                                  environment_definition->mouse_position.y);
  }
}

template <class T>
void scene::keep(std::vector<std::unique_ptr<T>>& kept, std::unique_ptr<T> definition, std::uint32_t bit) {
  // The pointer is taken before the move empties the unique_ptr. The size is read after the push,
  // so the first shelf is filed at position 1, while definitions that exist once are filed at 0.
  T* raw = definition.get();
  kept.push_back(std::move(definition));
  index_.add(raw, definition_name(*raw), bit, static_cast<std::uint16_t>(kept.size()));
}

void scene::read_definition(compfile& file, int kind) {
  const std::uint32_t bit = kind_bit_of(kind);
  switch (kind) {
    case kKindObject:
      keep(objects, std::make_unique<object>(*this, file), bit);
      return;
    case kKindShelf:
      keep(shelves, std::make_unique<shelf>(*this, file), bit);
      return;
    case kKindFloor:
      // The floor and the intro are plain members that exist even when the script has none, so a
      // flag records that they were read. For the host and the environment the null pointer tells
      // the same.
      if (floor_read_) file.damaged("it holds a second floor");
      floor.read(file);
      floor_read_ = true;
      index_.add(&floor, name_of(floor.name), bit, 0);
      return;
    case kKindHost:
      if (host_definition) file.damaged("it holds a second host");
      host_definition = std::make_unique<host>(*this, file);
      index_.add(host_definition.get(), name_of(host_definition->name), bit, 0);
      return;
    case kKindSet:
      keep(sets, std::make_unique<set>(*this, file), bit);
      return;
    case kKindIntro:
      if (intro_read_) file.damaged("it holds a second intro");
      intro.read(file);
      intro_read_ = true;
      index_.add(&intro, name_of(intro.name), bit, 0);
      return;
    case kKindObjectGoal:
      keep(object_goals, std::make_unique<objgoal>(*this, file), bit);
      return;
    case kKindGoal:
      keep(goals, std::make_unique<goal>(*this, file), bit);
      return;
    case kKindCondition:
      keep(conditions, std::make_unique<def_condition>(*this, file), bit);
      return;
    case kKindEnvironment:
      if (environment_definition) file.damaged("it holds a second environment");
      environment_definition = std::make_unique<environment>(*this, file);
      index_.add(environment_definition.get(), name_of(environment_definition->name), bit, 0);
      return;
    case kKindRegion:
      keep(regions, std::make_unique<region>(*this, file), bit);
      return;
    case kKindEvent:
      keep(events, std::make_unique<eventtable>(*this, file), bit);
      return;
    case kKindEquation:
      keep(equations, std::make_unique<equation>(*this, file), bit);
      return;
    case kKindRblock:
      keep(rblocks, std::make_unique<rblock>(file), bit);
      return;
    case kKindAmbient:
      keep(ambients, std::make_unique<ambient>(file), bit);
      return;
    default:
      fatal_error(engine_, kBadDefinitionType);
  }
}

// The mask given with each reference limits the kinds it may match, so a goal's object_goals can
// find nothing but object goals.
void scene::resolve_references() {
  for (auto& a : ambients) a->reference.resolve(*this, kMaskObjectOrHost);
  build_ambient_weights();
  for (auto& r : rblocks) r->area.resolve(*this, kMaskShelfOrRegion);
  for (auto& r : regions) {
    r->dropset.resolve(*this, kMaskPerformable);
    r->removeset.resolve(*this, kMaskPerformable);
  }
  for (auto& c : conditions) c->condition.resolve(*this);
  for (auto& g : goals) {
    g->on_true.resolve(*this, kMaskPerformable);
    g->when_selected_play.resolve(*this, kMaskPerformable);
    for (EXTENDED_CMD& reference : g->object_goals) reference.resolve(*this, kBitObjectGoal);
    g->condition.resolve(*this);
  }
  for (auto& o : objects) {
    if (!o->enabled()) continue;  // disabled objects resolve on first use
    o->dropset.resolve(*this, kMaskPerformable);
    o->getset.resolve(*this, kMaskPerformable);
    o->timeout.resolve(*this, kMaskPerformable);
    o->hitblock.resolve(*this, kMaskPerformable);
  }
  for (auto& s : shelves) {
    s->dropset.resolve(*this, kMaskPerformable);
    s->removeset.resolve(*this, kMaskPerformable);
  }
  if (host_definition) {
    host_definition->timeout.resolve(*this, kMaskPerformable);
    host_definition->clicked_on_set.resolve(*this, kMaskPerformable);
  }
  // The floor and the intro are resolved whether or not the script gave them, as they always
  // exist; the host and the environment are optional and tested for null.
  floor.dropset.resolve(*this, kMaskPerformable);
  floor.removeset.resolve(*this, kMaskPerformable);
  intro.start_set.resolve(*this, kMaskPerformable);
  for (auto& g : object_goals) {
    g->on_true.resolve(*this, kMaskPerformable);
    g->on_false.resolve(*this, kMaskPerformable);
    g->condition.resolve(*this);
  }
  if (environment_definition) environment_definition->resolve();
}

std::uint16_t scene::lookup_definition(std::uint32_t mask, const char* name, game_component*& definition,
                                       std::uint32_t& kind) {
  // Both outputs are cleared first, so after a miss the caller holds null and 0 and not the result
  // of an earlier search.
  definition = nullptr;
  kind = 0;
  // Through the object bit a disabled object is not there, so a definition of another kind that shares its
  // name can still be found.
  const bool enabled_objects_only = (mask & kBitObject) != 0;
  const definition_entry* entry = index_.find(name, mask, [&](const definition_entry& candidate) {
    // The kind must be tested before the cast, since a candidate may be a shelf or another type
    // that is no object.
    return !enabled_objects_only || candidate.kind != kBitObject ||
           static_cast<object*>(candidate.definition)->enabled();
  });
  if (entry == nullptr) return 0xFFFF;
  definition = entry->definition;
  kind = entry->kind;
  return entry->position;
}

found_definition scene::find_definition(std::uint32_t mask, const char* name, bool report) {
  found_definition found;
  // Only 0xFFFF means a miss; position 0 is a valid answer, given for the floor, host, intro and
  // environment.
  if (lookup_definition(mask, name, found.definition, found.kind) == 0xFFFF) {
    if (loaded_ != 0 || report) show_message(engine_, unmatched_reference_text(name));
    return {};
  }
  return found;
}

EXTENDED_CMD* scene::find_current_object_goal(const object& obj) {
  if (!current_goal) return nullptr;
  // current_goal is a reference, not the goal itself, so it goes through resolve on each call. The
  // cast to goal relies on the mask letting only goals match; null covers a name that finds none.
  auto* current = static_cast<goal*>(current_goal->resolve(*this, kBitGoal));
  return current != nullptr ? current->find_object_goal(obj) : nullptr;
}

std::uint16_t scene::select_current_goal() {
  if (!current_goal) return 0;
  auto* current = static_cast<goal*>(current_goal->resolve(*this, kBitGoal));
  return current != nullptr ? current->when_selected_play.perform(*this) : 0;
}

// Entries whose goal_reset is not 1 keep their state from one goal to the next.
void scene::reset_on_goal_change() {
  for (auto& e : events) {
    if (e->goal_reset == 1) e->reset();
  }
  for (auto& e : equations) {
    if (e->goal_reset == 1) e->reset();
  }
}

std::uint16_t scene::perform_command(command& cmd) {
  // A hook, when set, replaces the interpreter entirely; the verb is not performed as well.
  return hooks.perform_command ? hooks.perform_command(cmd) : perform_verb(*this, cmd);
}

bool scene::carrying() {
  return engine_.script.carry.carrying;
}

void scene::end_carry_of(object& carried) {
  // The carry state belongs to the engine, not to the scene. Comparing addresses leaves the carry
  // alone when some other object is meant.
  if (engine_.script.carry.carried == &carried) engine_.script.carry.carried = nullptr;
}

void scene::find_landing(object& moved) {
  EXTENDED_CMD* drop_set = nullptr;
  // Runs the full landing for its effect and discards both the fall distance and the drop set, so
  // no drop set is performed from here.
  find_landing(moved, drop_set);
}

std::int16_t scene::play_height() const {
  return floor_read_ ? floor.y : kScreenHeight;
}

void scene::request_settle(std::int32_t mode) {
  // Only the first request sets the mode and restarts the falls. With mode 1 pending, a request
  // for mode 2 leaves mode 1 in place, and objects already falling keep their fall_step.
  if (settle_pending == 0) {
    settle_mode = mode;
    for (auto& o : objects) {
      if (o->enabled()) o->fall_step = 0;
    }
  }
  settle_pending = 1;
}

}  // namespace pebbrin
