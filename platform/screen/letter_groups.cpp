/*
 * Decides which neighbouring characters must not be cut apart, going by HarfBuzz's Unicode data.
 * joins_previous judges one pair; box_text_letter_length decodes the box text from a byte on,
 * extends the piece while pairs join, and turns the character count back into bytes.
 */
#include "platform/screen/letter_groups.h"

#include <hb.h>

#include "platform/screen/code_page.h"

namespace plat {
namespace {

constexpr char32_t kZeroWidthNonJoiner = 0x200C;
constexpr char32_t kZeroWidthJoiner = 0x200D;
constexpr unsigned kViramaClass = 9;

bool is_mark(char32_t c) {
  switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), c)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
      return true;
    default:
      return false;
  }
}

bool is_virama(char32_t c) {
  return hb_unicode_combining_class(hb_unicode_funcs_get_default(), c) == kViramaClass;
}

}  // namespace

bool joins_previous(char32_t previous, char32_t c) {
  if (is_mark(c) || c == kZeroWidthJoiner || c == kZeroWidthNonJoiner) return true;
  if (c >= 0xFE00 && c <= 0xFE0F) return true;  // variation selectors
  // Here the bond lies in the previous character: after a virama even a base letter stays, so KA,
  // virama, SSA make one piece.
  return is_virama(previous) || previous == kZeroWidthJoiner;
}

DecodedText decode_box_text(std::string_view text) {
  DecodedText out;
  out.characters.reserve(text.size());
  out.starts.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    out.starts.push_back(pos);
    if (const auto kept = host_character_at(text, pos)) {
      out.characters.push_back(kept->code_point);
      pos += kept->length;
      continue;
    }
    const auto byte = static_cast<std::uint8_t>(text[pos++]);
    const char32_t c = cp1252_to_unicode(byte);
    // A byte that cp1252 leaves without a character keeps its own value, so `characters` and
    // `starts` stay equally long.
    out.characters.push_back(c != 0 ? c : byte);
  }
  return out;
}

std::size_t box_text_letter_length(std::string_view text, std::size_t at) {
  if (at >= text.size()) return 0;
  const DecodedText rest = decode_box_text(text.substr(at));
  std::size_t count = 1;
  while (count < rest.characters.size() && joins_previous(rest.characters[count - 1], rest.characters[count]))
    ++count;
  // The starts count from `at`, so where the next piece starts is this one's length.
  return count < rest.starts.size() ? rest.starts[count] : text.size() - at;
}

}  // namespace plat
