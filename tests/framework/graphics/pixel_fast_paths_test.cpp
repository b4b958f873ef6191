// The byte routines and the run-length row decoders against the plainest code for what they mean, over
// random rows: lengths around the widths the fast paths work in, every alignment, zeros (transparent
// pixels and zero runs) in places and in stretches, codes cut by the item's end.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "framework/codecs/rle.h"
#include "framework/graphics/pixel_routines.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes RandomPixels(std::mt19937& random, std::size_t n) {
  Bytes pixels(n);
  const unsigned zero_share = random() % 101;
  for (std::size_t i = 0; i < n;) {
    // Stretches, so that whole 16-pixel groups are sometimes all 0 or all drawn.
    const std::size_t length = 1 + random() % 40;
    const bool zeros = random() % 100 < zero_share;
    for (std::size_t k = 0; k < length && i < n; ++k, ++i)
      pixels[i] = zeros ? 0 : static_cast<std::uint8_t>(random() % 4 == 0 ? 0 : 1 + random() % 255);
  }
  return pixels;
}

TEST(PixelFastPaths, TransparentMappedAndScaledRowsMatchTheirMeaning) {
  std::mt19937 random(31);
  std::uint8_t map[256];
  for (int i = 0; i < 256; ++i) map[i] = static_cast<std::uint8_t>(random() % 3 == 0 ? 0 : random());
  MMRowState state;
  state.map = map;
  for (int trial = 0; trial < 2000; ++trial) {
    const int n = static_cast<int>(random() % 300);
    const std::size_t offset = random() % 32;  // every alignment of source and destination
    const Bytes source = RandomPixels(random, static_cast<std::size_t>(n) + 2 * 300 + 64);
    Bytes background(static_cast<std::size_t>(n) + 64);
    for (auto& b : background) b = static_cast<std::uint8_t>(random());
    state.fraction = static_cast<std::int32_t>(random() % 0x10000);
    state.step = static_cast<std::int32_t>(0x4000 + random() % 0x18000);
    const std::uint8_t* src = source.data() + offset;
    const std::uint8_t* mirrored = source.data() + offset + static_cast<std::size_t>(n);
    auto scaled = [&](int i) {
      return src[(state.fraction + static_cast<std::int64_t>(i) * state.step) >> 16];
    };

    struct Routine {
      const char* name;
      MMRowRoutine run;
      const std::uint8_t* from;
      std::uint8_t (*key)(const std::uint8_t* from, int i, const std::function<std::uint8_t(int)>& scale);
      bool mapped;
    };
    const std::function<std::uint8_t(int)> scale = scaled;
    auto straight = [](const std::uint8_t* from, int i, const std::function<std::uint8_t(int)>&) {
      return from[i];
    };
    auto backward = [](const std::uint8_t* from, int i, const std::function<std::uint8_t(int)>&) {
      return from[-i];
    };
    auto stepped = [](const std::uint8_t*, int i, const std::function<std::uint8_t(int)>& s) { return s(i); };
    const Routine routines[] = {
        {"copy",
         [](MMRowState&, std::uint8_t* d, const std::uint8_t* s, int k) { MMCopyPixelsTransparent(d, s, k); },
         src, straight, false},
        {"mirrored copy", MMCopyPixelsMirroredTransparent, mirrored, backward, false},
        {"scaled", MMScaleRowTransparent, src, stepped, false},
        {"mapped", MMMapPixelsTransparent, src, straight, true},
        {"mapped mirrored", MMMapPixelsMirroredTransparent, mirrored, backward, true},
        {"mapped scaled", MMMapScaledRowTransparent, src, stepped, true},
    };
    for (const Routine& r : routines) {
      SCOPED_TRACE(testing::Message() << r.name << " trial " << trial << " n " << n << " offset " << offset);
      Bytes expected = background;
      Bytes got = background;
      const std::size_t at = random() % 32;
      for (int i = 0; i < n; ++i) {
        // A source pixel of 0 leaves the destination, whatever the map makes of it.
        const std::uint8_t v = r.key(r.from, i, scale);
        if (v != 0) expected[at + static_cast<std::size_t>(i)] = r.mapped ? map[v] : v;
      }
      r.run(state, got.data() + at, r.from, n);
      ASSERT_EQ(got, expected);
    }
  }
}

// Row codes with every kind of code, some cut by the item's end, decoded over random column spans.
TEST(PixelFastPaths, RunLengthRowsMatchTheirMeaning) {
  std::mt19937 random(32);
  for (int trial = 0; trial < 3000; ++trial) {
    Bytes codes;
    const int code_count = 1 + static_cast<int>(random() % 40);
    for (int c = 0; c < code_count; ++c) {
      const unsigned kind = random() % 10;
      if (kind < 4) {
        codes.push_back(static_cast<std::uint8_t>(random() % 128));
        codes.push_back(static_cast<std::uint8_t>(random() % 3 == 0 ? 0 : random()));
      } else if (kind < 9) {
        const unsigned length = 2 + random() % (random() % 2 == 0 ? 20 : 127);
        codes.push_back(static_cast<std::uint8_t>(length + 126));
        for (unsigned k = 0; k < length; ++k)
          codes.push_back(static_cast<std::uint8_t>(random() % 5 == 0 ? 0 : random()));
      } else {
        codes.push_back(0xFF);
        codes.push_back(static_cast<std::uint8_t>(random() % 2 == 0 ? 0 : random()));
      }
    }
    if (random() % 4 == 0) codes.resize(random() % codes.size());
    const Bytes item(codes.begin(), codes.end());  // exactly as long as the codes: a read past them is caught

    // What each column holds, or -1 where the row leaves the destination (zero runs, past the codes); an
    // end code's fill value holds for every column after the codes.
    std::vector<int> meaning;
    int end_fill = -1;
    for (std::size_t p = 0; p < item.size();) {
      const std::uint8_t code = item[p++];
      if (code == 0xFF) {
        if (p < item.size() && item[p] != 0) end_fill = item[p];
        break;
      }
      if (code <= 0x7F) {
        if (p >= item.size()) break;
        const std::uint8_t value = item[p++];
        meaning.resize(meaning.size() + code + 1u, value == 0 ? -1 : value);
        continue;
      }
      for (unsigned k = 0; k < code - 126u && p < item.size(); ++k) meaning.push_back(item[p++]);
    }
    const int width = static_cast<int>(meaning.size()) + 20;
    const int from = random() % 3 == 0 ? 0 : static_cast<int>(random() % static_cast<unsigned>(width));
    const int to = from + static_cast<int>(random() % static_cast<unsigned>(width - from));
    const std::size_t span = static_cast<std::size_t>(to - from + 1);
    SCOPED_TRACE(testing::Message() << "trial " << trial << " columns " << from << ".." << to);
    Bytes expected(span), background(span);
    for (std::size_t i = 0; i < span; ++i) {
      background[i] = static_cast<std::uint8_t>(random());
      const std::size_t column = static_cast<std::size_t>(from) + i;
      const int m = column < meaning.size() ? meaning[column] : end_fill;
      expected[i] = m < 0 ? background[i] : static_cast<std::uint8_t>(m);
    }
    Bytes forward = background;
    MMRleDecodeRow(item.data(), item.data() + item.size(), from, to, forward.data());
    ASSERT_EQ(forward, expected);
    Bytes backward(background.rbegin(), background.rend());
    MMRleDecodeRowMirrored(item.data(), item.data() + item.size(), from, to, backward.data() + span);
    ASSERT_EQ(backward, Bytes(expected.rbegin(), expected.rend()));
  }
}

}  // namespace
