#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "datakit/picture_lzss.h"
#include "framework/codecs/lzss.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Decoded {
  int result;
  Bytes bytes;
};

Decoded Decode(const Bytes& packed, int unpacked) {
  Bytes out(static_cast<std::size_t>(unpacked) + 1, 0xEE);  // one guard byte after the output
  const int result =
      MMLzssDecode(out.data(), packed.data(), unpacked, static_cast<std::int32_t>(packed.size()));
  EXPECT_EQ(out.back(), 0xEE) << "wrote past the unpacked size";
  out.pop_back();
  return {result, out};
}

TEST(LzssDecoder, DecodesTheFormatsCases) {
  struct Case {
    const char* name;
    Bytes packed;
    int unpacked;
    int result;
    Bytes expected;
  };
  const Case cases[] = {
      {"eight literals, then a flag byte again",
       {0xFF, 1, 2, 3, 4, 5, 6, 7, 8, 0x01, 9},
       9,
       1,
       {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"a match from the cleared window", {0x01, 0x41, 0x00, 0x00}, 4, 1, {0x41, 0, 0, 0}},
      // The literal lands at 958; the match at 958 of length 5 reads bytes it is writing.
      {"a match overlapping its own output", {0x01, 'X', 0x0B, 0xBE}, 6, 1, {'X', 'X', 'X', 'X', 'X', 'X'}},
      {"output stops in the middle of a match", {0x01, 'A', 0xFC, 0x00}, 4, 1, {'A', 0, 0, 0}},
      // Two literals at 958 and 959, then a match of 7 from 958: a repeating pair.
      {"a period-two overlap",
       {0x03, 'a', 'b', 0x13, 0xBE},
       9,
       1,
       {'a', 'b', 'a', 'b', 'a', 'b', 'a', 'b', 'a'}},
      {"input ends before the output", {0xFF, 1, 2}, 5, 0, {1, 2, 0, 0, 0}},
      {"a match cut by the input's end", {0x00, 0x0B}, 3, 0, {0, 0, 0}},
      {"no input at all", {}, 2, 0, {0, 0}},
  };
  for (const Case& c : cases) {
    const Decoded d = Decode(c.packed, c.unpacked);
    EXPECT_EQ(d.result, c.result) << c.name;
    EXPECT_EQ(d.bytes, c.expected) << c.name;
  }
}

TEST(LzssDecoder, WrapsPastTheWindowEndWhileWriting) {
  // 70 literals from position 958 wrap to position 4; a match at 1020 of length 8 then crosses 1023 -> 0.
  Bytes packed;
  Bytes expected;
  for (int group = 0; group < 9; ++group) {
    packed.push_back(0xFF);
    for (int i = 0; i < 8; ++i) {
      const auto b = static_cast<std::uint8_t>(group * 8 + i + 1);
      packed.push_back(b);
      expected.push_back(b);
    }
  }
  packed.push_back(0x00);
  packed.push_back(0x17);  // (1020 >> 8) = 3, length (5 + 3) = 8 -> a = 5 << 2 | 3
  packed.push_back(0xFC);
  for (int i = 0; i < 8; ++i)
    expected.push_back(static_cast<std::uint8_t>(((1020 + i) % 1024 + 1024 - 958) % 1024 + 1));
  const Decoded d = Decode(packed, static_cast<int>(expected.size()));
  EXPECT_EQ(d.result, 1);
  EXPECT_EQ(d.bytes, expected);
}

// A stream cut anywhere before its end cannot give the announced size: the decoder says so (0) and reads
// nothing past the bytes it was given; the whole stream gives the data back.
TEST(LzssDecoder, EveryTruncationOfAStreamEndsInsideTheInputAndFails) {
  std::mt19937 random(3);
  Bytes data;
  for (int i = 0; i < 300; ++i) {
    const auto byte = static_cast<std::uint8_t>(random());
    data.insert(data.end(), i % 5 == 0 ? 9 : 1, byte);  // runs (matches) among single bytes (literals)
  }
  const Bytes packed = datakit::lzss_pack_runs(data);
  const int unpacked = static_cast<int>(data.size());
  for (std::size_t cut = 0; cut <= packed.size(); ++cut) {
    // A heap copy of exactly `cut` bytes: the sanitizer catches any read past it.
    const Bytes input(packed.begin(), packed.begin() + static_cast<long>(cut));
    const Decoded d = Decode(input, unpacked);
    if (cut < packed.size()) {
      EXPECT_EQ(d.result, 0) << "cut to " << cut << " of " << packed.size();
    } else {
      EXPECT_EQ(d.result, 1);
      EXPECT_EQ(d.bytes, data);
    }
  }
}

// The format's decoder as plainly as it can be written: a 1024-byte window, cleared, written from 958 while
// every byte is produced.
Decoded ReferenceDecode(const Bytes& packed, int unpacked) {
  Bytes window(1024, 0), out;
  std::size_t read = 0;
  int r = 958;
  auto put = [&](std::uint8_t c) {
    out.push_back(c);
    window[static_cast<std::size_t>(r)] = c;
    r = (r + 1) & 1023;
  };
  bool cut = false;
  while (!cut && static_cast<int>(out.size()) < unpacked && read < packed.size()) {
    unsigned flags = packed[read++];
    for (int item = 0; !cut && item < 8 && static_cast<int>(out.size()) < unpacked; ++item, flags >>= 1) {
      if (flags & 1) {
        cut = read + 1 > packed.size();
        if (!cut) put(packed[read++]);
      } else {
        cut = read + 2 > packed.size();
        if (cut) break;
        const int a = packed[read], b = packed[read + 1];
        read += 2;
        const int position = ((a & 3) << 8) | b;
        for (int i = 0; i < (a >> 2) + 3 && static_cast<int>(out.size()) < unpacked; ++i)
          put(window[static_cast<std::size_t>((position + i) & 1023)]);
      }
    }
  }
  const int result = static_cast<int>(out.size()) == unpacked ? 1 : 0;
  out.resize(static_cast<std::size_t>(unpacked), 0);
  return {result, out};
}

// Streams of random items: literals and matches at every distance (near ones overlap their own output, far
// ones reach into the cleared window at the start), cut at random places.
TEST(LzssDecoder, AgreesWithTheWindowedDecoderOnRandomStreams) {
  std::mt19937 random(21);
  for (int trial = 0; trial < 400; ++trial) {
    std::vector<datakit::LzssItem> items;
    const int count = 1 + static_cast<int>(random() % 3000);
    const unsigned literal_share = random() % 100;
    const int near_share = static_cast<int>(random() % 100);
    for (int i = 0; i < count; ++i) {
      if (random() % 100 < literal_share) {
        items.push_back(datakit::LzssItem::Literal(static_cast<std::uint8_t>(random())));
        continue;
      }
      // Positions just behind the write position make short periods; any other is a far match.
      const int produced_guess = i * 20;
      const int position = static_cast<int>(random() % 100) < near_share
                               ? (958 + produced_guess - 1 - static_cast<int>(random() % 20)) & 1023
                               : static_cast<int>(random() % 1024);
      items.push_back(datakit::LzssItem::Match(position, 3 + static_cast<int>(random() % 64)));
    }
    Bytes whole = datakit::lzss_pack_items(items);
    if (trial % 3 == 1) whole.resize(random() % (whole.size() + 1));
    const Bytes packed(whole.begin(), whole.end());
    const int unpacked = static_cast<int>(random() % 40000);
    SCOPED_TRACE(testing::Message() << "trial " << trial << " stored " << packed.size() << " unpacked "
                                    << unpacked);
    // The input sits at the end of its own heap block, so a read past it is caught.
    const Decoded expected = ReferenceDecode(packed, unpacked);
    const Decoded got = Decode(packed, unpacked);
    ASSERT_EQ(got.result, expected.result);
    ASSERT_EQ(got.bytes, expected.bytes);
  }
}

// The last item's bytes decide between a complete and a cut stream: one byte less must never be read as if
// it were there.
TEST(LzssDecoder, InputEndingInsideTheLastItemIsACutStream) {
  const Bytes data = [] {
    Bytes d;
    for (int i = 0; i < 3000; ++i) d.push_back(static_cast<std::uint8_t>((i % 640) / 7 + (i / 640) * 3));
    return d;
  }();
  const Bytes packed = datakit::lzss_pack(data);
  for (std::size_t cut = packed.size() > 40 ? packed.size() - 40 : 0; cut <= packed.size(); ++cut) {
    const Bytes input(packed.begin(), packed.begin() + static_cast<long>(cut));
    const Decoded expected = ReferenceDecode(input, static_cast<int>(data.size()));
    const Decoded got = Decode(input, static_cast<int>(data.size()));
    ASSERT_EQ(got.result, expected.result) << "cut at " << cut;
    ASSERT_EQ(got.bytes, expected.bytes) << "cut at " << cut;
    EXPECT_EQ(got.result, cut == packed.size() ? 1 : 0) << "cut at " << cut;
  }
}

}  // namespace
