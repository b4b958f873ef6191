// Where text may be cut between letters: a letter with the marks that follow it, and letters a virama or a
// zero-width joiner binds together (the conjuncts of Indic scripts), stay one piece, as the shaper draws them
// as one. Box text (code_page.h) is read with its kept host characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Whether `c`, following `previous`, stays in the previous character's piece.
bool joins_previous(char32_t previous, char32_t c);

// Box text's characters, and the byte where each starts.
struct DecodedText {
  std::u32string characters;
  std::vector<std::size_t> starts;
};
DecodedText decode_box_text(std::string_view text);

// Bytes of the piece that starts at byte `at` of box text; at least one while `at` is inside the text.
std::size_t box_text_letter_length(std::string_view text, std::size_t at);

}  // namespace plat
