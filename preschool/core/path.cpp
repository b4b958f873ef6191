/*
 * Reduces a path text to a fixed-size, upper-cased asset name. The setters empty the buffer before
 * they copy, so no tail of a longer old name survives, and set_name also drops the handle, which
 * belonged to the item loaded under the old name.
 */
#include "preschool/core/path.h"

#include <cctype>
#include <cstring>
#include <string>

#include "preschool/core/messages.h"

namespace pebbrin {

void path::set_name_chars(char c) {
  std::memset(name_, c, kNameChars);
  // The array has one slot beyond the twelve characters; it keeps the terminator even when all
  // twelve are used.
  name_[kNameChars] = 0;
}

char path::char_at(int index) const {
  return index >= 0 && index <= kNameChars ? name_[index] : 0;
}

void path::set_file_name(const char* text) {
  if (text == nullptr || std::strcmp(text, "NULL") == 0) {
    clear();
    return;
  }
  if (const char* slash = std::strrchr(text, '\\')) text = slash + 1;
  set_name_chars(0);
  // Copying stops at twelve characters; the zeros written above end a shorter name, so
  // "ART\ball.ani" leaves "BALL.ANI".
  for (int i = 0; i < kNameChars && text[i] != 0; ++i) {
    name_[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
  }
}

void path::set_name(const char* text) {
  if (text != nullptr && std::strcmp(text, "NULL") != 0) {
    set_file_name(text);
  } else {
    set_name_chars(0);
  }
  handle = -1;
}

void createPathName(Engine& engine, path& target, const char* text) {
  target.clear();
  const char* slash = text != nullptr ? std::strrchr(text, '\\') : nullptr;
  if (slash == nullptr) {
    fatal_error(engine, std::string("No directory provided: Error in createPathName:\n") + target.name() +
                            "\n" + (text != nullptr ? text : ""));
  }
  target.set_name(slash + 1);
}

}  // namespace pebbrin
