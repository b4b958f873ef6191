// Verbs of the host character: its own animations and speech, its reactions by mood, walking, pointing,
// fetching, putting down and grabbing objects, its body forms, and the icon of an object carried by the
// mouse. Without a host in the scene each of them does nothing.
#include <array>
#include <string>

#include "preschool/core/media_interface.h"
#include "preschool/core/messages.h"
#include "preschool/core/text.h"
#include "preschool/core/verbs/placement.h"
#include "preschool/core/verbs/verb_helpers.h"

namespace pebbrin {

namespace {

// The walk style of every walk the verbs start.
constexpr int kWalkStyle = 4;
constexpr std::uint32_t kMaskWalkTargets = kBitObject | kBitShelf | kBitRegion;
constexpr std::uint32_t kMaskPlaceTargets = kBitObject | kBitShelf | kBitRegion | kBitFloor;

quickpath item_named(const std::string& word) {
  quickpath item;
  item.set_name(word.c_str());
  return item;
}

// The host's definition takes the position of its actor, and the shelves on top of the host follow.
void sync_host_position(scene& current) {
  if (!current.host_definition) return;
  const std::optional<rect16> actor = current.media().host_actor_rect();
  if (!actor) return;
  current.host_definition->current_spot.move_to(actor->left, actor->top);
  for (auto& sh : current.shelves) {
    if ((sh->shelf_type & kTopOfHostShelf) == 0) continue;
    sh->x = static_cast<std::int16_t>(sh->initial_x + actor->left);
    sh->y = static_cast<std::int16_t>(sh->initial_y + actor->top);
  }
}

// HOSTPLAY, HOSTPLAYRELOCATE (each inside an interrupt section of its own), NONINT_HOSTPLAY and
// NONINT_HOSTPLAYRELOCATE: anim.
std::uint16_t host_play_verb(verb_call& call) {
  scene& current = call.current;
  if (!current.host_definition || !call.text || *call.text == "NULL") return 0;
  arg_list_processor args = arguments_of(call);
  const std::string anim = *args.first();
  if (same_text_ignoring_case(anim, "NULL")) return 0;
  const bool relocate = call.code == 4 || call.code == 82;
  const bool section = call.code == 3 || call.code == 4;
  if (section) open_interrupt_section(current);
  current.media().host_play(item_named(anim), kPlayKindHostBase, relocate ? kRelocateFlag : 0,
                            kSyncWaitTilDone);
  current.wait_for_plays();
  if (section) close_interrupt_section(current);
  sync_host_position(current);
  return 0;
}

struct speech_flags {
  bool relocate = false;   // DO_RELOCATE
  bool interrupt = false;  // DO_INTERRUPT
  int sync = kSyncWaitTilDone;
};

// The flag words relocate, interrupt and sync, in that order, starting with `word` (null: none); reading
// stops at the first word that is not a keyword of the table expected next.
speech_flags read_speech_flags(arg_list_processor& args, const std::string* word) {
  speech_flags flags;
  const std::array tables{kRelocateKeywords, kInterruptKeywords, kSyncKeywords};
  for (std::size_t i = 0; i < tables.size() && word != nullptr; ++i, word = args.next(false)) {
    const std::optional<std::int32_t> value = keyword_value(tables[i], *word);
    if (!value) {
      trace(1, "Invalid flag " + *word + " in ", args.verb_name());
      break;
    }
    if (i == 0) flags.relocate = *value == 1;
    if (i == 1) flags.interrupt = *value == 1;
    if (i == 2) flags.sync = *value;
  }
  return flags;
}

// HOSTSPEECH stream [relocate] [interrupt] [sync]
std::uint16_t host_speech_verb(verb_call& call) {
  scene& current = call.current;
  if (!current.host_definition) return 0;
  arg_list_processor args = arguments_of(call);
  const quickpath stream = item_named(*args.first());
  const speech_flags flags = read_speech_flags(args, args.next(false));
  if (flags.interrupt) open_interrupt_section(current);
  current.media().host_play(stream, kPlayKindHostBase, flags.relocate ? kRelocateFlag : 0, flags.sync);
  current.wait_for_plays();
  if (flags.interrupt) close_interrupt_section(current);
  sync_host_position(current);
  return 0;
}

// HOSTSPEECHCHANGEBASE stream obj base [x [y]] [relocate] [interrupt] [sync]
std::uint16_t host_speech_change_base_verb(verb_call& call) {
  scene& current = call.current;
  if (!current.host_definition) return 0;
  arg_list_processor args = arguments_of(call);
  MediaInterface& media = current.media();
  const quickpath stream = item_named(*args.first());
  EXTENDED_CMD reference;
  arg_reference(args, current, reference, false, kBitObject);
  auto* obj = static_cast<object*>(reference.target());
  if (obj == nullptr) {
    trace(1, "Object parameter is undefined in ", call.name());
    return 0;
  }
  quickpath base = item_named(*args.next(true));
  const position at = obj->object_position();
  std::int16_t x = at.x, y = at.y;
  const std::string* word = args.next(false);
  if (word != nullptr && word_is_number(*word)) {
    x = static_cast<std::int16_t>(word_number(*word));
    word = args.next(false);
    if (word != nullptr && word_is_number(*word)) {
      y = static_cast<std::int16_t>(word_number(*word));
      word = args.next(false);
    }
  }
  const speech_flags flags = read_speech_flags(args, word);
  if (base.first_char() != 0 && !media.find_asset_file(base.name())) {
    trace(1, "Specified Base doesnt exist in ", call.name());
    return 0;
  }
  if (base.first_char() != 0) base.handle = media.next_anim_id();
  if (flags.interrupt) open_interrupt_section(current);
  media.host_speech_change_base(stream, x, y, base.first_char() != 0 ? &base : nullptr, &obj->asset,
                                flags.sync, flags.relocate);
  current.wait_for_plays();
  if (flags.interrupt) close_interrupt_section(current);
  obj->set_asset(base);
  const position now = obj->object_position();
  obj->spot.move_to(now.x, now.y);
  sync_host_position(current);
  return 0;
}

// DORLI [sync]: the host's happy or upset reaction by the scene's mood.
std::uint16_t do_rli_verb(verb_call& call) {
  scene& current = call.current;
  if (!current.host_definition) return 0;
  const bool happy = current.current_mood >= 1 && current.current_mood <= 4;  // HAPPY3 .. NEUTRAL
  const std::string name = variable_value(current, happy ? "G_rliHappy" : "G_rliUpset");
  int sync = kSyncWaitTilDone;
  if (call.text && has_text(*call.text)) {
    arg_list_processor args = arguments_of(call);
    sync = arg_sync(args, true);
  }
  if (name.empty()) return 0;
  current.media().host_play(item_named(name), kPlayKindHostBase, 0, sync);
  return 0;
}

// WALKTO place-or-definition [WALK_PRECISE|WALK_INPRECISE]
std::uint16_t walk_to_verb(verb_call& call) {
  scene& current = call.current;
  if (!current.host_definition) return 0;
  host& h = *current.host_definition;
  arg_list_processor args = arguments_of(call);
  const std::string target = *args.first();
  std::int16_t x = 0, y = 0;
  if (!h.host_place(target.c_str(), x, y)) {
    EXTENDED_CMD reference;
    reference.assign(current, target.c_str(), kMaskWalkTargets);
    if (reference.target() == nullptr) return 0;
    const rect16 r = reference.target()->get_rect();
    x = static_cast<std::int16_t>((r.left + r.right) / 2);
  }
  int walk = 1;  // WALK_INPRECISE
  if (const std::string* word = args.next(false)) {
    if (const std::optional<std::int32_t> value = keyword_value(kWalkKeywords, *word)) {
      walk = *value;
    } else {
      trace(1, "Invalid WalkTo flag");
    }
  }
  // The walk word is the walk's mode: precise walks end standing centred on x.
  h.host_walk_near(x, kWalkStyle, walk);
  sync_host_position(current);
  return 0;
}

// MOVETONEXTPOS
std::uint16_t move_to_next_pos_verb(verb_call& call) {
  scene& current = call.current;
  if (!current.host_definition) return 0;
  current.host_definition->host_walk_to_next_place(kWalkStyle);
  sync_host_position(current);
  return 0;
}

// POINTTO definition [sync]
std::uint16_t point_to_verb(verb_call& call) {
  scene& current = call.current;
  if (!current.host_definition) return 0;
  arg_list_processor args = arguments_of(call);
  EXTENDED_CMD reference;
  arg_reference(args, current, reference, true, kMaskPlaceTargets);
  const int sync = arg_sync(args, false);
  if (reference.target() == nullptr) return 0;
  current.host_definition->host_point_at(reference.target()->get_rect(), sync);
  return 0;
}

// The scene holds the object as the host's (the mouse lets go of what it carried) and G_lastObj names it.
void hold_for_host(scene& current, object& obj) {
  current.engine().script.carry.clear();
  current.held_object = &obj;
  set_variable(current, "G_lastObj", obj.name_text());
}

// GET obj set: fetches the object when it is within reach, else performs the set.
std::uint16_t get_verb(verb_call& call) {
  scene& current = call.current;
  if (!current.host_definition) return 0;
  if (current.media().host_carrying()) {
    trace(1, "Host is carrying cant get");
    return 0;
  }
  arg_list_processor args = arguments_of(call);
  EXTENDED_CMD wanted, too_far;
  arg_reference(args, current, wanted, true, kBitObject);
  arg_reference(args, current, too_far, false, kMaskPerformable);
  auto* obj = static_cast<object*>(wanted.target());
  if (obj == nullptr) return 0;
  if (obj->get_rect().bottom >= kReachLine) {
    hold_for_host(current, *obj);
    current.media().host_get(obj->asset, kSyncWaitTilDone);
    sync_host_position(current);
    return 0;
  }
  return too_far.target() != nullptr ? too_far.target()->perform() : 0;
}

// PUTIT definition [alignment]: the host puts what it holds on or at the definition.
std::uint16_t put_it_verb(verb_call& call) {
  scene& current = call.current;
  if (!current.host_definition) return 0;
  if (!current.media().host_carrying()) {
    trace(1, "Host is not carrying cant put");
    return 0;
  }
  arg_list_processor args = arguments_of(call);
  EXTENDED_CMD target;
  arg_reference(args, current, target, true, kMaskPlaceTargets);
  object* carried = current.held_object;
  const rect16 m = carried != nullptr ? carried->get_rect() : rect16{};
  const std::optional<rect16> t =
      target.target() != nullptr ? std::optional(target.target()->get_rect()) : std::nullopt;
  if (!t) return 0;
  const position place = compute_placement(current, args, m, carried, *t, target.target());
  current.request_settle(0);
  current.wait_for_plays();
  current.media().host_put(place.x, place.y, kSyncWaitTilDone);
  current.held_object = nullptr;
  current.request_settle(0);
  current.wait_for_plays();
  sync_host_position(current);
  return 0;
}

// GRAB [obj]: the host takes the object (G_lastObj without a word) into its hands where it stands.
std::uint16_t grab_verb(verb_call& call) {
  scene& current = call.current;
  if (!current.host_definition) return 0;
  if (current.media().host_carrying()) {
    trace(1, "Host is carrying cant grab");
    return 0;
  }
  std::string name;
  if (call.text && has_text(*call.text)) {
    arg_list_processor args = arguments_of(call);
    name = *args.first();
  } else {
    name = variable_value(current, "G_lastObj");
  }
  EXTENDED_CMD reference;
  reference.assign(current, name.c_str(), kBitObject);
  auto* obj = static_cast<object*>(reference.target());
  if (obj == nullptr) return 0;
  hold_for_host(current, *obj);
  current.host_definition->host_stand_form(&obj->asset, 2, -1, -1);
  sync_host_position(current);
  return 0;
}

// EXCHANGECARRYICON [name]: the object carried by the mouse takes its own picture again, or the named one.
std::uint16_t exchange_carry_icon_verb(verb_call& call) {
  scene& current = call.current;
  const carry_state& carry = current.engine().script.carry;
  if (!carry.carrying || carry.carried == nullptr) return 0;
  if (call.text && has_text(*call.text)) {
    arg_list_processor args = arguments_of(call);
    const std::string name = *args.first();
    current.restore_after_carry(*carry.carried, name.c_str());
  } else {
    current.restore_after_carry(*carry.carried);
  }
  return 0;
}

std::uint16_t eyes_only_host_verb(verb_call& call) {
  if (call.current.host_definition) call.current.host_definition->show_eyes_only();
  return 0;
}

std::uint16_t full_body_host_verb(verb_call& call) {
  if (call.current.host_definition) call.current.host_definition->show_full_body();
  return 0;
}

}  // namespace

void add_host_verbs(verb_table& table) {
  for (const std::uint16_t code : {3, 4, 81, 82}) table.add(code, host_play_verb);
  table.add(85, host_speech_verb);
  table.add(88, host_speech_change_base_verb);
  table.add(23, do_rli_verb);
  table.add(8, walk_to_verb);
  table.add(47, move_to_next_pos_verb);
  table.add(46, point_to_verb);
  table.add(36, get_verb);
  table.add(37, put_it_verb);
  table.add(38, grab_verb);
  table.add(39, exchange_carry_icon_verb);
  table.add(41, eyes_only_host_verb);
  table.add(42, full_body_host_verb);
}

}  // namespace pebbrin
