// Seeds for the preschool verbs' argument texts: a verb code byte, then an argument block in the script
// language (words, macros, numbers, names of the fuzzer's small scene), and a few broken ones.
#include <string>

#include "datakit/preschool/script_verbs.h"
#include "fuzz/seeds/seeds.h"

namespace fuzz_seeds {

namespace {

Seed verb_seed(const std::string& name, std::string_view verb, const std::string& text) {
  std::string bytes(1, static_cast<char>(datakit::verb_code(verb)));
  bytes += text;
  return text_seed(name, bytes);
}

}  // namespace

Seeds preschool_verb_arguments_seeds() {
  return {
      verb_seed("math", "MATH", "x <N> * 7"),
      verb_seed("math_divide_by_zero", "MATH", "x 5 / 0"),
      verb_seed("definition_math", "DEFINITIONMATH", "v s + 3"),
      verb_seed("substring", "SUBSTRING", "s ABCDEF -2 3"),
      verb_seed("lists", "STORELISTRANDOM", "L a b,c"),
      verb_seed("get_list_item", "GETLISTITEM", "L 1 v"),
      verb_seed("foreach", "FOREACH", "s L i"),
      verb_seed("while", "WHILE", "c"),
      verb_seed("whileeach", "WHILEEACH", "c 5 i"),
      verb_seed("update_field", "UPDATEFIELD", "ball HOTSPOT 0 0 5 5 0 0 0 0 1 1 2 2"),
      verb_seed("get_field", "GETFIELD", "env DELAY d"),
      verb_seed("change_goal", "CHANGEGOAL", "g"),
      verb_seed("set_cursor", "SETCURSOR", "hand_cursor"),
      verb_seed("unclosed_macro", "STOREVAR", "a<b"),
      verb_seed("stray_close", "STOREVAR", "a>b"),
      verb_seed("nested_macro", "TEXT", "<a<b>>"),
      verb_seed("blanks", "TIMESTAMP", " , "),
  };
}

}  // namespace fuzz_seeds
