/*
 * Spells the whole text in ASCII first, then maps it byte by byte; blanks are neither merged nor
 * trimmed, so two signs give two.
 */
#include "classroom/shell/class_list/typed_letters.h"

#include "platform/text/typed_spelling.h"

std::string TypedLettersOf(std::string_view utf8) {
  std::string typed;
  for (const char c : plat::text::spelled_in_ascii(utf8)) {
    if (c >= 'a' && c <= 'z')
      typed += static_cast<char>(c - 'a' + 'A');
    else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
      typed += c;
    else if (c == '\'' || c == '"' || c == '`' || c == '.')
      continue;
    else
      typed += ' ';
  }
  return typed;
}
