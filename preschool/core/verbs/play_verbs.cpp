// Verbs that play animations on objects or at the screen's origin, play sounds, keep the host's reaction
// animations and check the mood words.
#include <string>

#include "preschool/core/media_interface.h"
#include "preschool/core/messages.h"
#include "preschool/core/text.h"
#include "preschool/core/verbs/verb_helpers.h"

namespace pebbrin {

namespace {

// ANIM_ONTOPOFALL, the priority mode of a play that names none.
constexpr int kDefaultPriorityMode = 3;

// Tested on the animation or sound word before the later arguments are read, so a NULL play
// returns 0 at once and the rest of its text is not looked at.
bool is_null_word(const std::string& word) {
  return same_text_ignoring_case(word, "NULL");
}

// Sets the name and leaves the handle as constructed. PLAYCHANGEBASE gives its base a handle of
// its own afterwards.
quickpath item_named(const std::string& word) {
  quickpath item;
  item.set_name(word.c_str());
  return item;
}

// The priority mode of the word; an unknown word keeps the default.
int priority_mode_of(const std::string& word) {
  // keyword_value gives an empty optional for a word outside the table, and value_or turns that
  // into mode 3.
  return keyword_value(kAnimPriorityKeywords, word).value_or(kDefaultPriorityMode);
}

// The static_cast depends on kBitObject limiting the reference to objects, so widening that mask
// would make the cast invalid. The result can be null, and the caller has to test it.
object* resolve_object(scene& current, const std::string& name) {
  EXTENDED_CMD reference;
  reference.assign(current, name.c_str(), kBitObject);
  return static_cast<object*>(reference.target());
}

// PLAY anim [obj or ORIGIN [priority [sync]]]
std::uint16_t play_verb(verb_call& call) {
  arg_list_processor args = arguments_of(call);
  scene& current = call.current;
  const std::string anim_word = *args.first();
  if (is_null_word(anim_word)) return 0;
  const quickpath anim = item_named(anim_word);
  // The arguments are positional, so a priority needs a place before it and a sync needs a
  // priority before it. PLAY with just an animation therefore goes to the object named in
  // G_lastObj, with priority mode 3 and kSyncWaitTilDone.
  const std::string* where = args.next(false);
  int priority = kDefaultPriorityMode;
  int sync = kSyncWaitTilDone;
  if (where != nullptr) {
    if (const std::string* word = args.next(false)) {
      priority = priority_mode_of(*word);
      sync = arg_sync(args, false);
    }
  }
  if (where != nullptr && *where == "ORIGIN") {  // exact case: "origin" names an object
    current.media().play_anim(anim, nullptr, 0, 0, priority, sync);
    return 0;
  }
  // Without a place word the object is the one named by G_lastObj. An unset variable reads as
  // empty text and ends in the trace below, while a name that does not resolve is passed over
  // without a trace here.
  const std::string name = where != nullptr ? *where : variable_value(current, "G_lastObj");
  if (name.empty()) {
    trace(1, "No object for the play in ", call.name());
    return 0;
  }
  if (object* obj = resolve_object(current, name)) obj->object_play(anim, nullptr, -1, -1, priority, sync);
  return 0;
}

// PLAYCHANGEBASE anim obj base [priority [x y [sync]]]
std::uint16_t play_change_base_verb(verb_call& call) {
  arg_list_processor args = arguments_of(call);
  scene& current = call.current;
  const std::string anim_word = *args.first();
  if (is_null_word(anim_word)) return 0;
  EXTENDED_CMD reference;
  arg_reference(args, current, reference, false, kBitObject);
  auto* obj = static_cast<object*>(reference.target());
  if (obj == nullptr) {
    trace(1, "Object parameter is undefined in ", call.name());
    return 0;
  }
  // The base is read after the object test, so a call whose object does not resolve returns before
  // this word is taken.
  quickpath base = item_named(*args.next(true));
  int priority = kDefaultPriorityMode;
  std::int16_t x = -1, y = -1;
  int sync = kSyncWaitTilDone;
  if (const std::string* word = args.next(false)) {
    priority = priority_mode_of(*word);
    // x, y and sync are reached one through the other: a sync word counts when a position precedes
    // it. Without x both coordinates stay -1, the same values PLAY passes for an object.
    if (const std::string* x_word = args.next(false)) {
      x = static_cast<std::int16_t>(word_number(*x_word));
      y = static_cast<std::int16_t>(arg_number(args, false));
      sync = arg_sync(args, false);
    }
  }
  // The base gets a fresh animation id before object_play receives its address. item_named alone
  // would leave the handle unset.
  base.handle = current.media().next_anim_id();
  obj->object_play(item_named(anim_word), &base, x, y, priority, sync);
  current.request_settle(0);
  current.wait_for_plays();
  return 0;
}

// PLAYSOUND sound [sync]
std::uint16_t play_sound_verb(verb_call& call) {
  arg_list_processor args = arguments_of(call);
  const std::string sound = *args.first();
  if (is_null_word(sound)) return 0;
  const int sync = arg_sync(args, false);
  call.current.media().play_sound(item_named(sound), sync);
  return 0;
}

// SETRLI happy upset: the host's reactions for DORLI.
std::uint16_t set_rli_verb(verb_call& call) {
  arg_list_processor args = arguments_of(call);
  // Both words are taken before either variable is written, so the two reactions change as a pair.
  // Nothing plays here.
  const std::string happy = *args.first();
  const std::string upset = *args.next(true);
  set_variable(call.current, "G_rliHappy", happy);
  set_variable(call.current, "G_rliUpset", upset);
  return 0;
}

// SETMOOD mood: only checked.
std::uint16_t set_mood_verb(verb_call& call) {
  arg_list_processor args = arguments_of(call);
  if (!keyword_value(kMoodKeywords, *args.first())) {
    fatal_error_parts(call.current.engine(),
                      {std::string(call.name()) + " paremeter is incorrect:", args.text()});
  }
  return 0;
}

// DRIFT HAPPY|UPSET amount: only checked.
std::uint16_t drift_verb(verb_call& call) {
  arg_list_processor args = arguments_of(call);
  const bool direction = keyword_value(kDriftKeywords, *args.first()).has_value();
  const std::string amount_word = *args.next(true);
  const std::int32_t amount = word_number(amount_word);
  // word_is_number looks at the start of the word, so the range has to be tested as well: -1
  // passes as a number but fails amount < 0. Both ends count, so 0 and 5 are accepted and 6 is an
  // error.
  if (!direction || !word_is_number(amount_word) || amount < 0 || amount > 5) {
    fatal_error_parts(call.current.engine(), {"DRIFT paremeter is incorrect:", args.text()});
  }
  return 0;
}

}  // namespace

// Each code must equal the verb's position in verb_names, because verb_call::name() looks up the
// name by the same code. Code 30, for example, is PLAYSOUND in both.
void add_play_verbs(verb_table& table) {
  table.add(1, play_verb);
  table.add(2, play_change_base_verb);
  table.add(30, play_sound_verb);
  table.add(22, set_rli_verb);
  table.add(16, set_mood_verb);
  table.add(15, drift_verb);
}

}  // namespace pebbrin
