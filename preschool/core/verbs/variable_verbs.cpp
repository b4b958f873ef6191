// Verbs on definition fields, variables and named lists, and the arithmetic and text verbs.
#include <array>
#include <string>

#include "preschool/core/script/field_table.h"
#include "preschool/core/media_interface.h"
#include "preschool/core/messages.h"
#include "preschool/core/verbs/field_update.h"
#include "preschool/core/verbs/verb_helpers.h"

namespace pebbrin {

namespace {

// Upper limit on the characters SUBSTRING copies: a length of 150 yields at most 99.
constexpr std::size_t kLongestSubstring = 99;

// A field of the definition named by the first word: the definition (null when it does not resolve) and the
// index of the field the next word names. A definition without fields and an unknown field are fatal.
game_component* field_of(verb_call& call, arg_list_processor& args, int& index) {
  EXTENDED_CMD target;
  arg_reference(args, call.current, target, true, kMaskFieldTargets);
  game_component* definition = target.target();
  if (definition == nullptr) {
    trace(1, "Definition could not be found in ", call.name());
    return nullptr;
  }
  // Set on this path alone. When null is returned the index keeps the caller's value, so callers
  // test the definition first.
  index = named_field_index(call, args, *definition);
  return definition;
}

// Resolves the definition itself, as update_named_field reads the field word and its value. The
// words left in the same argument list then go to play_host_anims, so the order of these calls
// follows the order of the text. The plays are waited for before the settle is requested and once
// more after it.
std::uint16_t update_field_verb(verb_call& call) {
  arg_list_processor args = arguments_of(call);
  EXTENDED_CMD target;
  arg_reference(args, call.current, target, true, kMaskFieldTargets);
  game_component* definition = target.target();
  if (definition == nullptr) {
    trace(1, "Definition could not be found in ", call.name());
    return 0;
  }
  update_named_field(call, args, *definition);
  scene& current = call.current;
  play_host_anims(current, args);
  current.wait_for_plays();
  current.request_settle(0);
  current.wait_for_plays();
  return 0;
}

// The declared type of the field decides how many variable names follow: two for a position, one
// for anything else. An unresolved definition leaves the variables unchanged.
std::uint16_t get_field_verb(verb_call& call) {
  arg_list_processor args = arguments_of(call);
  int index = 0;
  game_component* definition = field_of(call, args, index);
  if (definition == nullptr) return 0;
  const value_type type = definition->get_field_table()[static_cast<std::size_t>(index)].type;
  const field_value value = definition->get_field(index);
  if (type == kTypePosition) {
    position at;
    if (const auto* p = std::get_if<position>(&value)) at = *p;
    // A field of position type may hold a hot spot, whose x and y are used in the same way. The -1
    // fills the third member, which is not stored in a variable.
    if (const auto* spot = std::get_if<hot_spot>(&value)) at = {spot->x, spot->y, -1};
    const std::string x_name = *args.next(true);
    const std::string y_name = *args.next(true);
    set_variable(call.current, x_name, std::to_string(at.x));
    set_variable(call.current, y_name, std::to_string(at.y));
    return 0;
  }
  const std::string name = *args.next(true);
  if (const auto* number = std::get_if<std::int16_t>(&value)) {
    set_variable(call.current, name, std::to_string(*number));
  } else if (const auto* text = std::get_if<std::string>(&value)) {
    set_variable(call.current, name, *text);
  } else {
    set_variable(call.current, name, "");  // a hot spot has no text form
  }
  return 0;
}

std::uint16_t text_verb(verb_call& call) {
  arg_list_processor args = arguments_of(call);
  std::string line;
  // The length test keeps a lone '<' or '>' out and comes before front() and back(), which must
  // not be called on empty text.
  if (args.text().size() >= 2 && args.text().front() == '<' && args.text().back() == '>')
    line = "Equals (" + args.text() + ")";
  for (const std::string& word : args.words()) line += word + " ";
  trace(1, line);
  return 0;
}

// A MATH result as the scripts keep it: decimal, one-character results with a leading '0'.
std::string math_text(std::int32_t value) {
  // 7 becomes "07", while 12 and -3 already have two characters and stay as they are.
  std::string text = std::to_string(value);
  return text.size() == 1 ? "0" + text : text;
}

// The operator is the number from kMathKeywords: 0 adds, 1 subtracts, 2 multiplies, 3 divides and
// any other takes the remainder. Division drops the fraction toward zero, so -7 / 2 is -3 and -7 %
// 2 is -1. A zero divisor is caught for both, as either would be undefined in C++.
std::int32_t compute(std::int32_t a, int op, std::int32_t b) {
  switch (op) {
    case 0:
      return a + b;
    case 1:
      return a - b;
    case 2:
      return a * b;
    default:
      if (b == 0) {
        trace(1, "MATH divides by zero; the result is 0");
        return 0;
      }
      return op == 3 ? a / b : a % b;
  }
}

// Consumes the next word, so it has to be called between the reading of the two operands.
int math_operator(verb_call& call, arg_list_processor& args) {
  const std::optional<std::int32_t> op = keyword_value(kMathKeywords, *args.next(true));
  if (!op) fatal_error_parts(call.current.engine(), {"Unsupported math operator:\n", call.name()});
  return *op;
}

// Both operands are cut to 16 bits, but the calculation runs in 32. Even -32768 times -32768,
// 1073741824, fits, and 300 * 200 is stored as "60000".
std::uint16_t math_verb(verb_call& call) {
  arg_list_processor args = arguments_of(call);
  const std::string variable = *args.first();
  const auto a = static_cast<std::int16_t>(arg_number(args, false));
  const int op = math_operator(call, args);
  const auto b = static_cast<std::int16_t>(arg_number(args, false));
  set_variable(call.current, variable, math_text(compute(a, op, b)));
  return 0;
}

// MATH on list positions. arg_list_index counts from zero, so 1 is added to each operand before
// the calculation: indexes 2 and 3 with a plus give 3 + 4, stored as "07". If either index is
// invalid the variable keeps its old value.
std::uint16_t definition_math_verb(verb_call& call) {
  arg_list_processor args = arguments_of(call);
  const std::string variable = *args.first();
  const std::uint16_t a = arg_list_index(call.current, *args.next(true));
  const int op = math_operator(call, args);
  const std::uint16_t b = arg_list_index(call.current, *args.next(true));
  if (a == kInvalidIndex || b == kInvalidIndex) return 0;
  set_variable(call.current, variable, math_text(compute(a + 1, op, b + 1)));
  return 0;
}

std::uint16_t store_var_verb(verb_call& call) {
  arg_list_processor args = arguments_of(call);
  const std::string variable = *args.first();
  // The value is optional; without it the variable is set to empty text.
  const std::string* value = args.next(false);
  set_variable(call.current, variable, value != nullptr ? *value : std::string());
  return 0;
}

// The start counts from 1: "balloon" with start 3 and length 2 gives "ll". A start below 1 is
// treated as 1. A start past the end, or a length of zero or less, stores empty text.
std::uint16_t substring_verb(verb_call& call) {
  arg_list_processor args = arguments_of(call);
  const std::string variable = *args.first();
  const std::string text = *args.next(true);
  const std::int32_t start =
      std::max<std::int32_t>(arg_number(args, false), 1);  // no reading before the text
  const std::int32_t length = arg_number(args, false);
  std::string part;
  // The start has to be checked here because substr throws when the position lies beyond the end.
  // A length that runs past the end is cut by substr itself.
  if (length > 0 && static_cast<std::size_t>(start - 1) < text.size()) {
    part = text.substr(static_cast<std::size_t>(start - 1),
                       std::min<std::size_t>(static_cast<std::size_t>(length), kLongestSubstring));
  }
  set_variable(call.current, variable, part);
  return 0;
}

// The named list of the first word; null (with a trace line) when it does not exist.
variable_list* existing_list(verb_call& call, arg_list_processor& args) {
  const std::string name = *args.first();
  global_data* globals = globals_of(call.current);
  variable_list* list = globals != nullptr ? globals->lists.find(name) : nullptr;
  if (list == nullptr) trace(1, "Named list could not be located");
  return list;
}

// Appends the words in order to the list and creates it when the name is new. A call with a name
// and no words still creates the list.
std::uint16_t add_list_item_verb(verb_call& call) {
  arg_list_processor args = arguments_of(call);
  const std::string name = *args.first();
  global_data* globals = globals_of(call.current);
  if (globals == nullptr) return 0;
  variable_list* list = globals->lists.find(name);
  if (list == nullptr) list = &globals->lists.get_or_create(name);
  for (const std::string* word = args.next(false); word != nullptr; word = args.next(false))
    list->add(std::nullopt, *word);
  return 0;
}

// Serves two codes: 55, STORELIST, adds the words in the order given, and 58, STORELISTRANDOM,
// puts each one in at random through the engine's generator.
std::uint16_t store_list_verb(verb_call& call) {
  arg_list_processor args = arguments_of(call);
  global_data* globals = globals_of(call.current);
  if (globals == nullptr) return 0;
  variable_list& list = globals->lists.get_or_create(*args.first());
  const bool shuffled = call.code == 58;
  for (const std::string* word = args.next(false); word != nullptr; word = args.next(false)) {
    if (shuffled) {
      list.insert_random(call.current.engine().random, *word);
    } else {
      list.add(std::nullopt, *word);
    }
  }
  return 0;
}

std::uint16_t delete_list_item_verb(verb_call& call) {
  arg_list_processor args = arguments_of(call);
  variable_list* list = existing_list(call, args);
  if (list == nullptr) return 0;
  const std::uint16_t index = arg_list_index(call.current, *args.next(true));
  // An invalid index leaves the list as it is.
  if (index != kInvalidIndex) list->remove(index);
  return 0;
}

std::uint16_t change_list_item_verb(verb_call& call) {
  arg_list_processor args = arguments_of(call);
  variable_list* list = existing_list(call, args);
  if (list == nullptr) return 0;
  const std::uint16_t index = arg_list_index(call.current, *args.next(true));
  const std::string value = *args.next(true);
  // The new value is read before the index is tested, so both words are consumed even when nothing
  // is replaced.
  if (index != kInvalidIndex) list->replace(index, value);
  return 0;
}

std::uint16_t get_list_item_verb(verb_call& call) {
  arg_list_processor args = arguments_of(call);
  variable_list* list = existing_list(call, args);
  if (list == nullptr) return 0;
  const std::uint16_t index = arg_list_index(call.current, *args.next(true));
  const std::string variable = *args.next(true);
  // Two failures end differently: an invalid index leaves the variable unchanged, while a valid
  // index with no item behind it stores empty text.
  if (index == kInvalidIndex) return 0;
  const std::string* item = list->item(index);
  set_variable(call.current, variable, item != nullptr ? *item : std::string());
  return 0;
}

// The count is stored as plain decimal without MATH's leading zero, so seven items give "7" and
// not "07". When the list does not exist the variable is not written.
std::uint16_t count_list_verb(verb_call& call) {
  arg_list_processor args = arguments_of(call);
  variable_list* list = existing_list(call, args);
  if (list == nullptr) return 0;
  set_variable(call.current, *args.next(true), std::to_string(list->count()));
  return 0;
}

}  // namespace

// STORELIST and STORELISTRANDOM share a handler that reads call.code, so changing code 58 here
// means changing the comparison there too.
void add_variable_verbs(verb_table& table) {
  table.add(5, update_field_verb);
  table.add(6, get_field_verb);
  table.add(14, text_verb);
  table.add(32, math_verb);
  table.add(69, definition_math_verb);
  table.add(33, store_var_verb);
  table.add(34, substring_verb);
  table.add(50, add_list_item_verb);
  table.add(51, delete_list_item_verb);
  table.add(52, change_list_item_verb);
  table.add(53, get_list_item_verb);
  table.add(54, count_list_verb);
  table.add(55, store_list_verb);
  table.add(58, store_list_verb);
}

}  // namespace pebbrin
