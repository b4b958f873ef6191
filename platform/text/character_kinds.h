// What the characters of a text are, by ICU's character properties, in every script: what tells a cell of
// numbers or dates from a cell of words.
#pragma once

#include <string_view>

namespace plat::text {

// Whether UTF-8 text holds a decimal digit of any script (3, ٣, ३, ３); bytes that are no UTF-8 are passed
// over.
bool holds_digit(std::string_view utf8);

}  // namespace plat::text
