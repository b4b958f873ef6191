// Reads the title's own command-line options: every argument that begins with '-' is one; its second
// character is the letter (any case) and the rest is its value.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "preschool/core/options.h"

namespace pebbrin {

// `arguments` are the words after the program's name. Letters outside the option table are ignored.
void parse_options(Options& options, std::span<const std::string> arguments);

// True for an argument that parse_options reads or passes over by rule: a minus sign with a letter or digit of
// the option table (any case) and its value, a lone minus sign, a word without a minus sign. Anything else that
// begins with a minus sign is no option of the title.
bool is_title_argument(std::string_view argument);

}  // namespace pebbrin
