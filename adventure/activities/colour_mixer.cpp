/*
 * Finds the paint entry of the palette that comes nearest to a mixture of two entries. Both
 * colours go from RGB to chromaticity and luminance, are averaged there and converted back, and
 * the closest entry in the paint range is chosen. A short table of fixed pairs takes precedence
 * over that result.
 */
#include "adventure/activities/colour_mixer.h"

#include <cstdint>
#include <limits>
#include <utility>

namespace vorrit {

namespace {

struct FixedMix {
  int a, b, result;
};
constexpr FixedMix kFixedMixes[] = {{147, 135, 205}, {147, 163, 125}, {147, 138, 124}, {135, 138, 139},
                                    {163, 180, 51},  {163, 28, 140},  {138, 158, 201}};

struct Light {
  float x, y, luminance;
};

Light ToLight(float r, float g, float b) {
  const float cx = 0.478f * r + 0.299f * g + 0.175f * b;
  const float cy = 0.263f * r + 0.655f * g + 0.081f * b;
  const float cz = 0.02f * r + 0.16f * g + 0.908f * b;
  const float sum = cx + cy + cz;
  return {cx / sum, cy / sum, cy};
}

// Truncated towards zero; below zero is 0, and there is no upper limit.
long Component(float v) {
  if (!(v > 0.0f)) return 0;  // also a value that is not a number
  // The cap keeps the cast in range and the squared distances well within long long.
  if (v > 1.0e6f) return 1000000;
  return static_cast<long>(v);
}

}  // namespace

int MixPaletteColours(PaletteBytes& palette, int a, int b) {
  if (a == b) return a;
  if (a < 0 || a > 255 || b < 0 || b > 255) return a;
  // Zero components are raised to 1 in the caller's palette itself. An all-black entry would
  // otherwise make the sum in ToLight zero and the divisions meaningless.
  for (const int entry : {a, b}) {
    for (int c = 0; c < 3; ++c) {
      std::uint8_t& v = palette[static_cast<std::size_t>(3 * entry + c)];
      if (v == 0) v = 1;
    }
  }
  const auto rgb = [&](int entry, int c) {
    return static_cast<float>(palette[static_cast<std::size_t>(3 * entry + c)]);
  };
  const Light one = ToLight(rgb(a, 0), rgb(a, 1), rgb(a, 2));
  const Light two = ToLight(rgb(b, 0), rgb(b, 1), rgb(b, 2));
  // Luminance over y gives back the sum cx + cy + cz, the weight of each colour in the mixed
  // chromaticity.
  const float g1 = one.luminance / one.y;
  const float g2 = two.luminance / two.y;
  const float x = (one.x * g1 + two.x * g2) / (g1 + g2);
  const float y = (one.y * g1 + two.y * g2) / (g1 + g2);
  const float luminance = (one.luminance + two.luminance) * 0.5f;
  const float e = luminance / y;
  const float cx = e * x;
  const float cz = e * (1 - x - y);
  const long r = Component(2.739f * cx - 1.145f * luminance - 0.424f * cz);
  const long g = Component(-1.119f * cx + 2.029f * luminance + 0.033f * cz);
  const long bl = Component(0.138f * cx - 0.333f * luminance + 1.105f * cz);

  int best = kFirstPaintEntry;
  long long best_distance = std::numeric_limits<long long>::max();
  for (int entry = kFirstPaintEntry; entry <= kLastPaintEntry; ++entry) {
    const long long dr = r - static_cast<long>(rgb(entry, 0));
    const long long dg = g - static_cast<long>(rgb(entry, 1));
    const long long db = bl - static_cast<long>(rgb(entry, 2));
    const long long distance = dr * dr + dg * dg + db * db;
    // On a tie the lowest entry wins.
    if (distance < best_distance) {
      best_distance = distance;
      best = entry;
    }
  }
  for (const FixedMix& mix : kFixedMixes) {
    // Order does not matter: 147 with 135 and 135 with 147 both give 205.
    if ((a == mix.a && b == mix.b) || (a == mix.b && b == mix.a)) return mix.result;
  }
  return best;
}

}  // namespace vorrit
