/*
 * Turns a verb's argument text into words once, at construction, and then hands them out through a
 * cursor that the arg_ helpers share. Each helper takes the next word, or rewinds to the first
 * when asked, so a verb must call them in the order its arguments are written. Missing required
 * words end in a fatal error, while optional ones fall back to a default.
 */
#include "preschool/core/verbs/arg_list_processor.h"

#include <string>

#include "preschool/core/definitions/def_object.h"
#include "preschool/core/engine.h"
#include "preschool/core/script/extended_cmd.h"
#include "preschool/core/messages.h"
#include "preschool/core/script/script_scene.h"
#include "preschool/core/text.h"
#include "preschool/core/variables.h"

namespace pebbrin {

namespace {

constexpr std::string_view kExpectedParameters = "Expected parameters in verb";
// Every kind, objects whether ENABLED or not.
constexpr std::uint32_t kAnyDefinition = 0xFFFF & ~kBitObject;

}  // namespace

// Scans character by character, collecting either a word or a macro name. Variables are read here,
// so later changes to them don't alter the words. With G_n holding "3", the text "a<G_n>b, c"
// gives "a3b" and "c".
arg_list_processor::arg_list_processor(Engine& engine, const std::optional<std::string>& text,
                                       std::string_view verb_name)
    : engine_(engine), verb_name_(verb_name) {
  if (!text) {
    fatal_error_parts(engine_, {"Expected arguments in verb " + verb_name_ + " but found none"});
  }
  text_ = *text;
  std::string current;
  bool has_content = false;
  bool in_macro = false;
  std::string macro;
  auto end_word = [&] {
    // Runs of separators add no empty words: the comma in "a, b" ends "a", and the blank after it
    // finds nothing to store.
    if (has_content) words_.push_back(current);
    current.clear();
    has_content = false;
  };
  for (const char c : text_) {
    if (in_macro) {
      if (c == '<') {
        fatal_error_parts(engine_, {"Opened macro(<) without closed macro (>) in:\n", verb_name_, text_});
      }
      if (c != '>') {
        macro.push_back(c);
        continue;
      }
      in_macro = false;
      const std::string* value =
          engine_.globals != nullptr ? engine_.globals->variables.get_value(macro) : nullptr;
      // The value goes in whole, so blanks or commas inside it don't split the word: "red ball"
      // stays one word. An unknown or empty variable standing alone yields no word, and the words
      // after it move up one place.
      if (value != nullptr) {
        current += *value;
        has_content = true;
      }
      macro.clear();
      continue;
    }
    switch (c) {
      case ' ':
      case ',':
        end_word();
        break;
      case '<':
        in_macro = true;
        break;
      case '>':
        fatal_error_parts(engine_, {"Closed macro(>) without open macro (<) in:\n", verb_name_, text_});
      default:
        current.push_back(c);
        has_content = true;
        break;
    }
  }
  end_word();  // an unclosed macro's characters are dropped
  if (words_.empty()) {
    trace(1, kExpectedParameters, verb_name_);
    fatal_error_parts(engine_, {kExpectedParameters, verb_name_});
  }
}

const std::string* arg_list_processor::first() {
  position_ = 0;
  return next(false);
}

const std::string* arg_list_processor::next(bool required) {
  // The pointer stays valid as long as the processor lives, since words_ doesn't change after
  // construction.
  if (position_ < words_.size()) return &words_[position_++];
  if (required) fatal_error_parts(engine_, {kExpectedParameters, verb_name_});
  return nullptr;
}

const std::string* arg_list_processor::word(bool from_first, bool required) {
  if (from_first) {
    position_ = 0;
    return next(required);
  }
  return next(required);
}

std::int32_t word_number(std::string_view word) {
  // leading_decimal works in 64 bits, so the range can be checked before narrowing: "3000000000"
  // becomes 2147483647.
  const std::int64_t value = leading_decimal(word);
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<std::int32_t>(value);
}

bool has_text(std::string_view text) {
  return text.find_first_not_of(' ') != std::string_view::npos;
}

void arg_reference(arg_list_processor& args, scene& current, EXTENDED_CMD& reference, bool from_first,
                   std::uint32_t mask) {
  const std::string* name = args.word(from_first, true);
  reference.clear();
  reference.set_name(name->c_str());
  // The target may still be null when nothing matches the name and mask, so callers test it before
  // use.
  reference.resolve(current, mask);
}

int arg_sync(arg_list_processor& args, bool from_first) {
  const std::string* word = args.word(from_first, false);
  if (word == nullptr) return 0;
  const std::optional<std::int32_t> value = keyword_value(kSyncKeywords, *word);
  if (!value) {
    // The unknown word has been consumed all the same; the next read continues after it.
    trace(1, "Invalid sync flag in ", args.verb_name());
    return 0;
  }
  return *value;
}

std::int32_t arg_number(arg_list_processor& args, bool from_first) {
  // A required read doesn't return null, so the result can be dereferenced directly.
  return word_number(*args.word(from_first, true));
}

std::uint16_t arg_list_index(scene& current, std::string_view word) {
  game_component* definition = nullptr;
  std::uint32_t kind = 0;
  const std::uint16_t position =
      current.lookup_definition(kAnyDefinition, std::string(word).c_str(), definition, kind);
  // 0xFFFF means no definition has that name. Names are tried before numbers, so a definition
  // called "12" wins over the number 12.
  if (position != 0xFFFF) return static_cast<std::uint16_t>(position - 1);
  const bool digits_only =
      !word.empty() && word.find_first_not_of("0123456789") == std::string_view::npos && word.size() <= 5;
  if (digits_only) {
    const std::int32_t value = word_number(word);
    // "12" gives 11 and "65535" gives 65534, so a number never yields kInvalidIndex by itself. "0"
    // and "70000" fall through to it.
    if (value >= 1 && value <= 65535) return static_cast<std::uint16_t>(value - 1);
  }
  trace(1, "Invalid Reference in Verb, must be a Definition name or a postive number");
  return kInvalidIndex;
}

std::uint32_t arg_object_type(arg_list_processor& args) {
  const std::string* word = args.next(false);
  if (word == nullptr) return 0xFFFF;
  const std::uint32_t mask = flag_mask_by_name(*word);
  // A mask of 0 marks an unknown type name, unlike a missing word, which selects all types.
  if (mask == 0) {
    fatal_error_parts(args.engine(), {args.verb_name(), "object type paremeter is incorrect:", args.text()});
  }
  return mask;
}

std::optional<std::int32_t> arg_keyword(arg_list_processor& args, std::span<const keyword> table,
                                        bool required) {
  // `required` concerns only a missing word; an unknown one still gives nullopt, without a trace.
  const std::string* word = args.next(required);
  if (word == nullptr) return std::nullopt;
  return keyword_value(table, *word);
}

}  // namespace pebbrin
