// Small text helpers the script reader, the conditions, the keyword tables and the keyed text files share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pebbrin {

// Text comparison without regard to case.
bool same_text_ignoring_case(std::string_view a, std::string_view b);
// A copy of `text` in upper case.
std::string upper_case(std::string_view text);
// The decimal number at the start of `text`: an optional sign and the digits that follow; 0 when there are
// none. Magnitudes beyond 2^40 are held at 2^40, so that callers clamp without overflow.
std::int64_t leading_decimal(std::string_view text);

}  // namespace pebbrin
