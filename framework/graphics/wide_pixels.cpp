/*
 * Copies the bytes that a key row selects, 64 at a time under AVX-512 masks where the build allows
 * it and in a byte loop elsewhere. A flag settled during static initialisation combines the
 * processor test with the environment setting.
 */
#include "framework/graphics/wide_pixels.h"

#include <cstddef>
#include <cstdlib>
#include <string_view>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

#include <immintrin.h>

// Enables these instructions only in the functions marked with it, so the rest of the file can
// still run on processors without them.
#define MM_WIDE_PIXELS __attribute__((target("avx512f,avx512bw,avx512vl,bmi2")))

bool MMProcessorHasWidePixels() {
  __builtin_cpu_init();  // this may run among the constructors, perhaps before the compiler's own
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
         __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("bmi2");
}

MM_WIDE_PIXELS void MMCopyWhereKeyedWide(std::uint8_t* dst, const std::uint8_t* value,
                                         const std::uint8_t* key, int n) {
  auto left = static_cast<std::size_t>(n > 0 ? n : 0);
  for (; left >= 64; left -= 64, dst += 64, value += 64, key += 64) {
    const __m512i keys = _mm512_loadu_si512(key);
    // Testing the keys against themselves gives one mask bit for each non-zero key byte.
    _mm512_mask_storeu_epi8(dst, _mm512_test_epi8_mask(keys, keys), _mm512_loadu_si512(value));
  }
  if (left == 0) return;
  // Fewer than 64 bytes remain, so the mask keeps that many low bits: 5 left gives 0b11111. The
  // masked loads and store touch nothing past the row's end.
  const __mmask64 rest = _bzhi_u64(~0ull, static_cast<unsigned>(left));
  const __m512i keys = _mm512_maskz_loadu_epi8(rest, key);
  _mm512_mask_storeu_epi8(dst, _mm512_test_epi8_mask(keys, keys), _mm512_maskz_loadu_epi8(rest, value));
}

#else

bool MMProcessorHasWidePixels() {
  return false;
}

void MMCopyWhereKeyedWide(std::uint8_t* dst, const std::uint8_t* value, const std::uint8_t* key, int n) {
  for (int i = 0; i < n; ++i) {
    if (key[i] != 0) dst[i] = value[i];
  }
}

#endif

bool MMWideRoutinesTurnedOff(const char* setting) {
  // Only the exact text "0" counts as zero; "00" turns the wide routines off.
  return setting != nullptr && *setting != '\0' && std::string_view(setting) != "0";
}

const bool mm_wide_pixels::kHasWidePixels =
    MMProcessorHasWidePixels() && !MMWideRoutinesTurnedOff(std::getenv(kNoWideRoutinesVariable));
