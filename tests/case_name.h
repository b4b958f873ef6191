// Readable names for the cases of parameterised tests, as CTest lists them: the case's number, then a few
// words from its parameters with everything but letters and digits turned into '_'.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace testing_names {

inline std::string case_name(std::size_t index, std::string_view words) {
  std::string name = std::to_string(index);
  if (!words.empty()) name += '_';
  for (const char c : words) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    name += plain ? c : '_';
  }
  return name;
}

// Numbers as words: "m5" for -5, so that the sign survives.
inline std::string number_word(long long n) {
  return n < 0 ? "m" + std::to_string(-n) : std::to_string(n);
}

}  // namespace testing_names
