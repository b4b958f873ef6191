// Writes the adventure title's word cards file: 288 bytes a set, five cards of three 16-byte words (a sixth,
// unused card of zeros fills each set).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace datakit::adv {

inline constexpr std::size_t kCardSetBytes = 288;

// One card: the word to type, its counterpart for language 0 and for language 1.
using CardSpec = std::array<std::string, 3>;
using CardSetSpec = std::array<CardSpec, 5>;

// Each word is cut to 16 bytes; a word of 16 characters is left without its terminator on purpose.
std::vector<std::uint8_t> write_cards(const std::vector<CardSetSpec>& sets);

}  // namespace datakit::adv
