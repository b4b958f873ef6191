// The committed picture fixtures and the picture they were made from, and damaged copies of files.
#pragma once

#include <array>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "datakit/temp_dir.h"

namespace vorrit_test {

inline std::vector<std::uint8_t> Fixture(const std::string& name) {
  return datakit::read_file(std::string(VORRIT_FIXTURES) + "/" + name);
}

// A copy of `bytes` with `change` made to it: a damaged variant of a good file.
template <typename Change>
std::vector<std::uint8_t> Changed(std::vector<std::uint8_t> bytes, Change change) {
  change(bytes);
  return bytes;
}

// A binary PPM (P6, maxval 255) as RGB triples, top row first.
struct Ppm {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
  std::array<std::uint8_t, 3> at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

inline Ppm ReadPpm(const std::vector<std::uint8_t>& bytes) {
  Ppm ppm;
  std::size_t pos = 0;
  auto token = [&] {
    while (pos < bytes.size() && std::isspace(bytes[pos])) ++pos;
    std::string t;
    while (pos < bytes.size() && !std::isspace(bytes[pos])) t.push_back(static_cast<char>(bytes[pos++]));
    return t;
  };
  if (token() != "P6") return ppm;
  ppm.width = std::stoi(token());
  ppm.height = std::stoi(token());
  token();  // maxval
  ++pos;    // the one whitespace byte before the pixels
  ppm.rgb.assign(bytes.begin() + static_cast<long>(pos), bytes.end());
  return ppm;
}

}  // namespace vorrit_test
