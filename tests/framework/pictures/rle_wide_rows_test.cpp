#include "framework/codecs/rle_wide_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "framework/codecs/rle_repeated_rows.h"
#include "framework/codecs/rle_row_walk.h"
#include "tests/framework/graphics/graphics_test_support.h"

namespace {

struct Pieces {
  std::uint8_t* dst;
  void Run(int offset, int count, std::uint8_t value) {
    mm_rle::FillPiece(dst + offset, value, static_cast<std::size_t>(count));
  }
  void Literal(int offset, const std::uint8_t* bytes, int count) {
    mm_rle::CopyPiece(dst + offset, bytes, static_cast<std::size_t>(count));
  }
};

// Rows of every kind of code (runs and literals up to 128, zero runs, end codes), many long enough for the
// masked stores' unchecked stretch, some cut by the item's end, over spans that end inside, at and past them.
// The masked decoder must draw what the plain walk draws and report the same last code byte read, since a
// repeated row is recognised by it.
TEST(RleWideRows, DrawAndReadWhatThePlainWalkDoes) {
  if (!mm_rle::HasWideRows()) GTEST_SKIP() << "no byte-masked stores on this processor";
  std::mt19937 random(41);
  for (int trial = 0; trial < 3000; ++trial) {
    Bytes codes;
    const int code_count = 1 + static_cast<int>(random() % 60);
    int columns = 0;
    for (int c = 0; c < code_count; ++c) {
      const unsigned kind = random() % 20;
      if (kind < 10) {
        const unsigned length = 1 + random() % (random() % 3 == 0 ? 128 : 70);
        codes.push_back(static_cast<std::uint8_t>(length - 1));
        codes.push_back(static_cast<std::uint8_t>(random() % 3 == 0 ? 0 : random()));
        columns += static_cast<int>(length);
      } else if (kind < 19) {
        const unsigned length = 2 + random() % (random() % 3 == 0 ? 127 : 70);
        codes.push_back(static_cast<std::uint8_t>(length + 126));
        for (unsigned k = 0; k < length; ++k) codes.push_back(static_cast<std::uint8_t>(random()));
        columns += static_cast<int>(length);
      } else {
        codes.push_back(0xFF);
        codes.push_back(static_cast<std::uint8_t>(random() % 2 == 0 ? 0 : random()));
      }
    }
    if (random() % 4 == 0) codes.resize(random() % codes.size());
    const Bytes item(codes.begin(), codes.end());  // exactly as long as the codes: a read past them is caught
    const int to = static_cast<int>(random() % static_cast<unsigned>(columns + 40));
    SCOPED_TRACE(testing::Message() << "trial " << trial << " to " << to);

    Bytes background(static_cast<std::size_t>(to) + 1);
    for (auto& b : background) b = static_cast<std::uint8_t>(random());
    Bytes plain = background;
    Pieces pieces{plain.data()};
    const std::uint8_t* plainRead =
        mm_rle::WalkRowFromStart(item.data(), item.data() + item.size(), to, pieces);
    Bytes wide = background;
    const std::uint8_t* wideRead =
        mm_rle::DecodeRowFromStartWide(item.data(), item.data() + item.size(), to, wide.data());
    ASSERT_EQ(wide, plain);
    ASSERT_EQ(wideRead, plainRead);
  }
}

// Pieces of every length up to three times the store width copy exactly their bytes when a repeated row is
// drawn again, by the plain copies everywhere and by the masked stores where the processor has them.
class RedrawnPieces : public testing::TestWithParam<bool> {};

TEST_P(RedrawnPieces, CopyExactlyTheirBytes) {
  const bool wide = GetParam();
  if (wide && !mm_rle::HasWideRows()) GTEST_SKIP() << "no byte-masked stores on this processor";
  std::mt19937 random(43);
  Bytes from(400);
  for (auto& b : from) b = static_cast<std::uint8_t>(random());
  for (int trial = 0; trial < 500; ++trial) {
    MMRleRepeatedRows rows;
    rows.Remember(nullptr, nullptr, from.data());  // the row drawn at `from`; its codes play no part here
    Bytes expected(400, 0xEE);
    for (int at = static_cast<int>(random() % 5); at < 400;) {
      const int count = std::min(1 + static_cast<int>(random() % 192), 400 - at);
      rows.AddPiece(at, count);
      std::copy(from.begin() + at, from.begin() + at + count, expected.begin() + at);
      at += count + 1 + static_cast<int>(random() % 9);
    }
    rows.PiecesKnown();
    ASSERT_TRUE(rows.CanRedraw());
    Bytes to(400, 0xEE);
    rows.Redraw(to.data(), wide);
    ASSERT_EQ(to, expected) << "trial " << trial;
  }
}

INSTANTIATE_TEST_SUITE_P(RleRows, RedrawnPieces, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "Wide" : "Plain";
                         });

}  // namespace
