// Verbs that change objects in place: their asset, flags, initial asset and position, hit rectangles and
// drawing order; the field update of every object of a type, the take-down of an rblock and the flash.
#include <string>
#include <vector>

#include "preschool/core/media_interface.h"
#include "preschool/core/messages.h"
#include "preschool/core/text.h"
#include "preschool/core/verbs/field_update.h"
#include "preschool/core/verbs/objects_in_area.h"
#include "preschool/core/verbs/take_down.h"
#include "preschool/core/verbs/verb_helpers.h"

namespace pebbrin {

namespace {

// Used when FLASH names no maximum.
constexpr std::uint16_t kDefaultFlashSounds = 5;
// The values kPlacementKeywords gives for the operator of CHANGEPRIORITY. An unknown word is fatal
// there, so whatever is not kInfrontOf must be kBehindOf.
enum placement_word : int { kBehindOf = 0, kInfrontOf = 1 };
// Passed to the media interface as its third change_priority argument. The first two go with a
// null second asset, the last two need the asset of the other object.
enum priority_request : int { kToFront = 0, kToBack = 1, kInFrontOfOther = 2, kBehindOther = 3 };

// Being noreturn, this lets the callers go on without a null or zero case of their own after a bad
// word.
[[noreturn]] void bad_type(verb_call& call, arg_list_processor& args) {
  fatal_error_parts(call.current.engine(), {call.name(), "object type paremeter is incorrect:", args.text()});
}

// The flag mask the word names (ALL_OBJECTS for every object); an unknown name is fatal.
std::uint32_t required_type(verb_call& call, arg_list_processor& args, const std::string& word) {
  // A mask of 0 stands for "no such type name", so no valid type may have the value 0.
  const std::uint32_t mask = flag_mask_by_name(word);
  if (mask == 0) bad_type(call, args);
  return mask;
}

// The objects a type word selects, or else the one object (enabled or not) the word names; a word that is
// neither is fatal.
std::vector<object*> objects_chosen_by(verb_call& call, arg_list_processor& args, const std::string& word) {
  // Type words are tried first, so an object that shares its name with a type cannot be reached by
  // that name here.
  if (const std::uint32_t mask = flag_mask_by_name(word); mask != 0)
    return objects_with_flags(call.current, mask);
  // kBitAnyObject lets the name find disabled objects too, and the cast below relies on this
  // restriction to objects.
  EXTENDED_CMD reference;
  reference.assign(call.current, word.c_str(), kBitAnyObject);
  if (reference.target() == nullptr) bad_type(call, args);
  return {static_cast<object*>(reference.target())};
}

// Answers null when the name finds no object; it is never fatal, so each caller must test the
// result before using it.
object* resolve_object(scene& current, const std::string& name) {
  EXTENDED_CMD reference;
  reference.assign(current, name.c_str(), kBitObject);
  return static_cast<object*>(reference.target());
}

// UPDATEALLOBJECTS type field value... [host anims]
std::uint16_t update_all_objects_verb(verb_call& call) {
  scene& current = call.current;
  arg_list_processor args = arguments_of(call);
  const std::uint32_t mask = required_type(call, args, *args.first());
  // The list is collected before any update, so an update that changes an object's flags cannot
  // change which objects are visited.
  const std::vector<object*> chosen = objects_with_flags(current, mask);
  for (object* obj : chosen) {
    args.first();  // the field words again for each object
    update_named_field(call, args, *obj);
  }
  // The animation words follow the field words, and only a pass through the loop moves the
  // argument cursor past those. With no object chosen the cursor would still stand at the field
  // name, so nothing is played.
  if (!chosen.empty()) play_host_anims(current, args);
  current.wait_for_plays();
  // The waits on either side keep the order: plays already running end before the settle is
  // requested, and the verb answers only after the plays that follow it.
  current.request_settle(0);
  current.wait_for_plays();
  return 0;
}

// RETURNTOPREVIOUSASSET and RETURNTOINITIALASSET: type or obj
std::uint16_t return_to_asset_verb(verb_call& call) {
  arg_list_processor args = arguments_of(call);
  // Codes 43 and 44 share this handler; 43 goes back to the previous asset, 44 to the initial one.
  const bool initial = call.code == 44;
  for (object* obj : objects_chosen_by(call, args, *args.first())) {
    // The name is copied into a local string first, so it stays intact whatever change_asset does
    // to the object's stored assets.
    const std::string name = initial ? obj->initial_asset.name() : obj->previous_asset.name();
    obj->change_asset(name);
  }
  return 0;
}

// RETURNTOPREVIOUSOBJECTTYPE type-or-obj type
std::uint16_t return_to_previous_object_type_verb(verb_call& call) {
  arg_list_processor args = arguments_of(call);
  // The first word chooses the objects and the second the flag bits to restore. Both are read
  // before any flag changes, so a bad second word stops the run with no object altered.
  const std::vector<object*> chosen = objects_chosen_by(call, args, *args.first());
  const std::uint32_t bits = required_type(call, args, *args.next(true));
  for (object* obj : chosen) obj->restore_flag(bits);
  return 0;
}

// RETURNTOINITIALPOS obj
std::uint16_t return_to_initial_pos_verb(verb_call& call) {
  arg_list_processor args = arguments_of(call);
  // A name that finds no object is passed over without a trace.
  if (object* obj = resolve_object(call.current, *args.first()))
    obj->update_field(obj->initial_position, object::kPosition);
  return 0;
}

// SETINITIALBITMAP obj name
std::uint16_t set_initial_bitmap_verb(verb_call& call) {
  arg_list_processor args = arguments_of(call);
  object* obj = resolve_object(call.current, *args.first());
  const std::string name = *args.next(true);
  if (obj == nullptr) {
    trace(1, "Object parameter is undefined in ", call.name());
    return 0;
  }
  // Only the stored initial asset is renamed; the object takes it on when verb 44 reads that name.
  obj->initial_asset.set_file_name(name.c_str());
  return 0;
}

// SETINITIALPOSITION obj x y
std::uint16_t set_initial_position_verb(verb_call& call) {
  arg_list_processor args = arguments_of(call);
  object* obj = resolve_object(call.current, *args.first());
  // Both numbers are narrowed to 16 bits, so they must lie between -32768 and 32767.
  const auto x = static_cast<std::int16_t>(arg_number(args, false));
  const auto y = static_cast<std::int16_t>(arg_number(args, false));
  if (obj == nullptr) {
    trace(1, "Object parameter is undefined in ", call.name());
    return 0;
  }
  // Stored only, the object does not move; RETURNTOINITIALPOS later hands this position to
  // update_field.
  obj->initial_position = {x, y, -1};
  return 0;
}

// SWITCHTOCARRYHOTSPOT and SWITCHTOINITIALHOTSPOT: obj
std::uint16_t switch_hotspot_verb(verb_call& call) {
  arg_list_processor args = arguments_of(call);
  object* obj = resolve_object(call.current, *args.first());
  if (obj == nullptr) return 0;
  // Registered for 67 and 68 alone, so any code but 67 means the initial hotspot.
  if (call.code == 67)
    obj->use_carry_hotspot();
  else
    obj->use_initial_hotspot();
  return 0;
}

// MOVETOFRONT and MOVETOBACK: obj
std::uint16_t move_to_front_or_back_verb(verb_call& call) {
  arg_list_processor args = arguments_of(call);
  const std::string name = *args.first();
  // The word NULL, in any letter case, is an accepted way to name no object, so it ends quietly
  // where an unknown name leaves a trace.
  if (same_text_ignoring_case(name, "NULL")) return 0;
  object* obj = resolve_object(call.current, name);
  if (obj == nullptr) {
    trace(1, "Invalid object name in ", call.name());
    return 0;
  }
  // The null second asset means the move is not relative to another object. Code 71 is the move to
  // the front, 72 to the back.
  call.current.media().change_priority(obj->asset, nullptr, call.code == 71 ? kToFront : kToBack);
  return 0;
}

// CHANGEPRIORITY obj INFRONT_OF|BEHIND_OF other
std::uint16_t change_priority_verb(verb_call& call) {
  arg_list_processor args = arguments_of(call);
  object* obj = resolve_object(call.current, *args.first());
  // The operator is checked before the objects, so a wrong one is fatal even when an object is
  // missing too. The value is dereferenced further down, which relies on the fatal error not
  // returning.
  const std::optional<std::int32_t> placement = keyword_value(kPlacementKeywords, *args.next(true));
  if (!placement) {
    fatal_error_parts(call.current.engine(),
                      {std::string(call.name()) + " priority operator is incorrect:", args.text()});
  }
  object* other = resolve_object(call.current, *args.next(true));
  if (obj == nullptr || other == nullptr) {
    trace(1, "Invalid object name in ", call.name());
    return 0;
  }
  call.current.media().change_priority(obj->asset, &other->asset,
                                       *placement == kInfrontOf ? kInFrontOfOther : kBehindOther);
  return 0;
}

// FLASH obj sound period [end set [maximum sounds]]
std::uint16_t flash_verb(verb_call& call) {
  scene& current = call.current;
  arg_list_processor args = arguments_of(call);
  object* obj = resolve_object(current, *args.first());
  const std::string sound = *args.next(true);
  const auto period = static_cast<std::int16_t>(arg_number(args, false));
  std::string end_set;
  // A maximum can only be given after an end set: with one optional word, that word is the end set
  // and the maximum stays 5.
  std::uint16_t max_sounds = kDefaultFlashSounds;
  if (const std::string* word = args.next(false)) {
    end_set = *word;
    if (const std::string* count = args.next(false))
      max_sounds = static_cast<std::uint16_t>(word_number(*count));
  }
  if (obj == nullptr) {
    trace(1, "Object parameter is undefined in ", call.name());
    return 0;
  }
  // No end set is passed on as a null pointer, not as an empty name.
  current.flash.start_flash(current, *obj, sound, period, end_set.empty() ? nullptr : end_set.c_str(),
                            max_sounds);
  return 0;
}

// TAKEDOWN rblock [type]
std::uint16_t take_down_verb(verb_call& call) {
  scene& current = call.current;
  arg_list_processor args = arguments_of(call);
  EXTENDED_CMD reference;
  // Only an rblock is accepted here, which is what makes the static_cast below valid.
  arg_reference(args, current, reference, true, kBitRblock);
  const std::uint32_t type = arg_object_type(args);
  if (auto* block = static_cast<rblock*>(reference.target())) take_down(current, *block, type);
  return 0;
}

}  // namespace

// Maps verb numbers to handlers. Three handlers are registered under two numbers each and tell
// them apart by comparing call.code with 44, 67 or 71, so a number changed here must change in its
// handler as well.
void add_object_verbs(verb_table& table) {
  table.add(7, update_all_objects_verb);
  table.add(43, return_to_asset_verb);
  table.add(44, return_to_asset_verb);
  table.add(62, return_to_previous_object_type_verb);
  table.add(45, return_to_initial_pos_verb);
  table.add(64, set_initial_bitmap_verb);
  table.add(65, set_initial_position_verb);
  table.add(67, switch_hotspot_verb);
  table.add(68, switch_hotspot_verb);
  table.add(71, move_to_front_or_back_verb);
  table.add(72, move_to_front_or_back_verb);
  table.add(78, change_priority_verb);
  table.add(77, flash_verb);
  table.add(49, take_down_verb);
}

}  // namespace pebbrin
