// The developer's typed command (the asset test dialog): a verb name and its argument text, performed at once
// as a command of one block.
#include <cctype>
#include <string_view>

#include "preschool/core/play/scripted_scene.h"
#include "preschool/core/script/command.h"
#include "preschool/core/verbs/verb_table.h"

namespace pebbrin {

namespace {

bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

std::string ScriptedScene::perform_typed_command(const std::string& text) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return {};
  const std::size_t end = text.find(' ', start);
  // Traced for "  say  hi there": start is 2, end is 5 and second is 7, giving the word "say" and
  // the argument "hi there". Spaces inside or after the argument stay.
  std::string word = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
  const std::size_t second = end == std::string::npos ? std::string::npos : text.find_first_not_of(' ', end);
  // A verb typed alone gets a single space as its argument, so its block still has a text.
  const std::string argument = second == std::string::npos ? std::string(" ") : text.substr(second);
  scene* s = current();
  if (s == nullptr) return word;
  for (std::size_t code = 0; code < verb_names.size(); ++code) {
    if (!same_ignoring_case(word, verb_names[code].name)) continue;
    // The place in the table serves as the verb number; at place 0 the constructor leaves the
    // command empty.
    command typed(*s, static_cast<std::uint16_t>(code), argument.c_str());
    typed.perform();
    break;
  }
  return word;
}

}  // namespace pebbrin
