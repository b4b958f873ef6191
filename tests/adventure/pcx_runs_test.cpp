// The PCX reader's decoding against the plainest decoder of the same stream, over random headers and data:
// runs of every length (crossing scan lines), escaped pixel values, padded scan lines, cut data.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <vector>

#include "adventure/pictures/pcx_reader.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// One byte at a time into one stream of scan lines, of which the first `width` bytes of each are kept;
// nothing when the data runs out (the destination is then left as it was).
std::optional<Bytes> PlainDecode(const Bytes& data, int width, int bytes_per_line, int rows,
                                 Bytes destination) {
  const std::size_t wanted = static_cast<std::size_t>(rows) * static_cast<std::size_t>(bytes_per_line);
  std::size_t produced = 0, in = 0;
  auto put = [&](std::uint8_t value, std::size_t count) {
    for (; count > 0 && produced < wanted; --count, ++produced) {
      const std::size_t row = produced / static_cast<std::size_t>(bytes_per_line);
      const std::size_t column = produced % static_cast<std::size_t>(bytes_per_line);
      if (column < static_cast<std::size_t>(width))
        destination[row * static_cast<std::size_t>(width) + column] = value;
    }
  };
  while (produced < wanted) {
    if (in >= data.size()) return std::nullopt;
    const std::uint8_t code = data[in++];
    if (code <= 192) {
      put(code, 1);
      continue;
    }
    if (in >= data.size()) return std::nullopt;
    put(data[in++], code - 192u);
  }
  return destination;
}

Bytes Header(int width, int height, int bytes_per_line) {
  Bytes h(128, 0);
  h[0] = 0x0A;
  h[1] = 5;
  h[2] = 1;
  h[3] = 8;
  auto u16 = [&h](std::size_t at, int v) {
    h[at] = static_cast<std::uint8_t>(v & 0xFF);
    h[at + 1] = static_cast<std::uint8_t>(v >> 8);
  };
  u16(8, width - 1);
  u16(10, height - 1);
  h[65] = 1;
  u16(66, bytes_per_line);
  return h;
}

// Codes drawn with a given share of runs, of short runs and of escaped values (a run of one above 192).
Bytes RandomCodes(std::mt19937& random, std::size_t bytes) {
  const unsigned run_share = random() % 101;
  const unsigned short_share = random() % 101;
  Bytes data;
  while (data.size() < bytes) {
    if (random() % 100 < run_share) {
      const unsigned length = random() % 100 < short_share ? 1 + random() % 3 : 1 + random() % 63;
      data.push_back(static_cast<std::uint8_t>(192 + length));
      data.push_back(static_cast<std::uint8_t>(random()));
    } else {
      data.push_back(static_cast<std::uint8_t>(random() % 193));
    }
  }
  return data;
}

TEST(PcxDecoding, AgreesWithAPlainDecoderOnRandomFiles) {
  std::mt19937 random(22);
  for (int trial = 0; trial < 600; ++trial) {
    const int width = 1 + static_cast<int>(random() % (trial % 4 == 0 ? 2500 : 700));
    const int bytes_per_line = width + (random() % 3 == 0 ? static_cast<int>(random() % 5) : 0);
    const int height = 1 + static_cast<int>(random() % 60);
    const int target_rows = 1 + static_cast<int>(random() % 70);
    // Data for about the whole picture, sometimes well short of it, sometimes cut at any byte.
    const std::size_t stream = static_cast<std::size_t>(bytes_per_line) * static_cast<std::size_t>(height);
    Bytes data = RandomCodes(random, random() % 4 == 0 ? random() % (stream + 1) : stream);
    if (random() % 4 == 0 && !data.empty()) data.resize(random() % data.size());
    Bytes file = Header(width, height, bytes_per_line);
    const bool trailer = random() % 2 == 0;
    file.insert(file.end(), data.begin(), data.end());
    if (trailer) {
      file.push_back(0x0C);
      file.insert(file.end(), 768, 0x33);
    }
    // Without a trailer, data that happens to have the marker 769 bytes from the end loses that tail.
    const bool seen_trailer = file.size() >= 128 + 769 && file[file.size() - 769] == 0x0C;
    const Bytes decoded_data(file.begin() + 128, file.end() - (seen_trailer ? 769 : 0));

    SCOPED_TRACE(testing::Message() << "trial " << trial << " width " << width << " bytes per line "
                                    << bytes_per_line << " height " << height << " rows " << target_rows
                                    << " data " << decoded_data.size());
    Bytes screen(static_cast<std::size_t>(width) * static_cast<std::size_t>(target_rows));
    for (auto& b : screen) b = static_cast<std::uint8_t>(random());
    const int rows = std::min(height, target_rows);
    const auto expected = PlainDecode(decoded_data, width, bytes_per_line, rows, screen);
    const Bytes before = screen;
    const vorrit::PictureLoad load = vorrit::DecodePcx(file, vorrit::PictureTarget{screen, width});
    ASSERT_EQ(load.ok, expected.has_value()) << load.message;
    if (expected) {
      EXPECT_EQ(load.height, rows);
      ASSERT_EQ(screen, *expected);
    } else {
      ASSERT_EQ(screen, before) << "a refused picture changed the destination";
    }
  }
}

}  // namespace
