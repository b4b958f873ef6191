// Reads the title's own command-line options: every argument that begins with '-' is one; its second
// character is the letter (any case) and the rest is its value.
#pragma once

#include <span>
#include <string>

#include "preschool/core/options.h"

namespace pebbrin {

// `arguments` are the words after the program's name. Letters outside the option table are ignored.
void parse_options(Options& options, std::span<const std::string> arguments);

}  // namespace pebbrin
