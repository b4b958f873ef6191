/*
 * Builds named seeds from text and derives shortened copies of a seed, appended to the caller's
 * list.
 */
#include <cstddef>

#include "fuzz/seeds/seeds.h"

namespace fuzz_seeds {

Seed text_seed(std::string name, std::string_view text) {
  return {std::move(name), std::vector<std::uint8_t>(text.begin(), text.end())};
}

void add_truncations(Seeds& seeds, Seed seed) {  // a copy: pushing may move the original
  const std::size_t size = seed.bytes.size();
  for (const std::size_t length : {size / 4, size / 2, size == 0 ? 0 : size - 1}) {
    // A three-byte seed gives lengths 0, 1 and 2, so it adds two copies.
    if (length == 0 || length == size) continue;
    seeds.push_back({seed.name + ".cut" + std::to_string(length),
                     std::vector<std::uint8_t>(seed.bytes.begin(), seed.bytes.begin() + length)});
  }
}

}  // namespace fuzz_seeds
