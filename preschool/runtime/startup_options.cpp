/*
 * Turns command-line words into option settings; both functions upper-case the letter and look it
 * up in the same table, so they agree on what is known.
 */
#include "preschool/runtime/startup_options.h"

#include <cctype>

namespace pebbrin {

void parse_options(Options& options, std::span<const std::string> arguments) {
  for (const std::string& argument : arguments) {
    if (argument.size() < 2 || argument[0] != '-') continue;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(argument[1])));
    if (Options::index_of(letter) < 0) continue;  // not a letter or digit of the table
    const std::string value = argument.substr(2);
    switch (letter) {
      case 'E':
      case 'G':
      case 'K':
      case 'Q':
        options.toggle(letter);
        break;
      case 'I':
        // -I alone names no script: the default one starts.
        options.set(letter, true);
        // The last -I decides: -Iintro followed by -I leaves no script named.
        options.start_script_given = !value.empty();
        options.start_script = value;
        break;
      default:
        options.set(letter, true);
        break;
    }
  }
}

bool is_title_argument(std::string_view argument) {
  if (argument.size() < 2 || argument[0] != '-') return true;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(argument[1])));
  return Options::index_of(letter) >= 0;
}

}  // namespace pebbrin
