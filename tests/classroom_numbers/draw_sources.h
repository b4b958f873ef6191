// Random sources for the rules' tests: uniform draws and shuffled passes from a seeded engine.
#pragma once

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace draw_sources {

// A value in a..b (a when b < a), as the title's generators give.
struct Uniform {
  explicit Uniform(unsigned seed) : engine(seed) {}
  int operator()(int a, int b) {
    if (b < a) return a;
    return std::uniform_int_distribution<int>(a, b)(engine);
  }
  std::mt19937 engine;
};

// A shuffled lo..hi handed out pass after pass.
struct Passes {
  Passes(int lo, int hi, unsigned seed) : lo(lo), hi(hi), engine(seed) {}
  int operator()() {
    if (at == order.size()) {
      order.resize(static_cast<std::size_t>(std::max(hi - lo + 1, 0)));
      std::iota(order.begin(), order.end(), lo);
      std::shuffle(order.begin(), order.end(), engine);
      at = 0;
    }
    return order.empty() ? -1 : order[at++];
  }
  int lo, hi;
  std::mt19937 engine;
  std::vector<int> order;
  std::size_t at = 0;
};

}  // namespace draw_sources
