// The words of a verb's argument text: split at blanks and commas, with variable macros ("<name>") replaced
// by their values, inside a word or as a whole word. Helpers read the common kinds of argument from the
// words.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "preschool/core/script/keyword_tables.h"

namespace pebbrin {

class Engine;
class EXTENDED_CMD;
class scene;

class arg_list_processor {
 public:
  // Builds the word list; a missing text, an empty result and a misplaced '<' or '>' are fatal errors that
  // name the verb.
  arg_list_processor(Engine& engine, const std::optional<std::string>& text, std::string_view verb_name);

  // The first word (rewinding), or null when there is none.
  const std::string* first();
  // The next word; when none is left, null, or with `required` a fatal error.
  const std::string* next(bool required);
  // first() or next(required), as `from_first` says.
  const std::string* word(bool from_first, bool required);

  const std::vector<std::string>& words() const { return words_; }
  std::string_view verb_name() const { return verb_name_; }
  const std::string& text() const { return text_; }
  Engine& engine() { return engine_; }

 private:
  Engine& engine_;
  std::vector<std::string> words_;
  std::size_t position_ = 0;
  std::string verb_name_;
  std::string text_;
};

// The decimal number of a word: an optional sign, then the leading digits; 0 without digits.
std::int32_t word_number(std::string_view word);
// True when the text holds a character other than a blank.
bool has_text(std::string_view text);

// Names the reference after the word (required) and resolves it with `mask`.
void arg_reference(arg_list_processor& args, scene& current, EXTENDED_CMD& reference, bool from_first,
                   std::uint32_t mask);
// WAIT_TIL_DONE 0 or NO_WAIT 1 from the next word (optional); 0 without one or for an unknown word.
int arg_sync(arg_list_processor& args, bool from_first);
// The next word (required) as a decimal number.
std::int32_t arg_number(arg_list_processor& args, bool from_first);
// A definition's place (its 1-based place minus 1), or a number of digits only minus 1; 65535 otherwise.
std::uint16_t arg_list_index(scene& current, std::string_view word);
// The object type bits of the next word (optional); 65535 (all) without one; an unknown type is fatal.
std::uint32_t arg_object_type(arg_list_processor& args);
// The keyword value of the next word in `table`; nullopt without a word or for an unknown word.
std::optional<std::int32_t> arg_keyword(arg_list_processor& args, std::span<const keyword> table,
                                        bool required);

inline constexpr std::uint16_t kInvalidIndex = 65535;

}  // namespace pebbrin
