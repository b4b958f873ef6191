/*
 * Builds card files with the datakit writer: ten regular sets numbered word0 to word49, two sets
 * with odd or empty words, and truncations of the regular file.
 */
#include "datakit/adventure/cards_writer.h"
#include "seeds.h"

namespace fuzz_seeds {

Seeds adventure_card_file_seeds() {
  using namespace datakit::adv;
  std::vector<CardSetSpec> sets(10);
  for (std::size_t s = 0; s < sets.size(); ++s)
    for (std::size_t c = 0; c < 5; ++c)
      sets[s][c] = {"word" + std::to_string(s * 5 + c), "mot", "palabra"};
  std::vector<CardSetSpec> odd(2);
  odd[0][0] = {"SIXTEEN-LETTERS!", "it's", "a/b c"};
  odd[1][3] = {"", "", ""};
  // Cards not assigned above keep their defaults.
  Seeds seeds{{"ten_sets.dat", write_cards(sets)}, {"odd_words.dat", write_cards(odd)}};
  add_truncations(seeds, seeds[0]);
  return seeds;
}

}  // namespace fuzz_seeds
