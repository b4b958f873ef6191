/*
 * Compares and converts text one character at a time, and reads a whole number from its start.
 */
#include "preschool/core/text.h"

#include <algorithm>
#include <cctype>

namespace pebbrin {

namespace {
constexpr std::int64_t kLargestMagnitude = std::int64_t{1} << 40;

char upper(char c) {
  // toupper is undefined for negative values, which a plain char may hold, hence the unsigned
  // step.
  return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}
}  // namespace

bool same_text_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (upper(a[i]) != upper(b[i])) return false;
  }
  return true;
}

std::string upper_case(std::string_view text) {
  std::string copy(text);
  for (char& c : copy) c = upper(c);
  return copy;
}

std::int64_t leading_decimal(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  std::int64_t value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0; ++i) {
    // Capping at every digit keeps the next multiplication by ten from overflowing. "-12abc" gives
    // -12, and text without leading digits gives 0.
    value = std::min(value * 10 + (text[i] - '0'), kLargestMagnitude);
  }
  return negative ? -value : value;
}

}  // namespace pebbrin
