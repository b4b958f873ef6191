/*
 * Lays card sets out at fixed offsets in a buffer that starts as zeros, so whatever a short word
 * leaves unfilled stays zero.
 */
#include "datakit/adventure/cards_writer.h"

#include <algorithm>

namespace datakit::adv {

std::vector<std::uint8_t> write_cards(const std::vector<CardSetSpec>& sets) {
  std::vector<std::uint8_t> out(sets.size() * kCardSetBytes, 0);
  for (std::size_t s = 0; s < sets.size(); ++s) {
    for (std::size_t card = 0; card < 5; ++card) {
      for (std::size_t w = 0; w < 3; ++w) {
        const std::string& word = sets[s][card][w];
        // Set 1, card 2, word 1 starts at 288 + 96 + 16 = 400.
        const std::size_t at = s * kCardSetBytes + card * 48 + w * 16;
        std::copy_n(word.begin(), std::min<std::size_t>(word.size(), 16), out.begin() + static_cast<long>(at));
      }
    }
  }
  return out;
}

}  // namespace datakit::adv
