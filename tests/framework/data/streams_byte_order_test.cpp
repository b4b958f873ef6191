/*
 * Checks how a stream over a caller's buffer handles byte order, positions and errors. Reading the
 * two-byte mark at the start sets whether later typed reads swap, so it has to come before them; a
 * writer chooses swapping first and then writes the mark. The last tests move about a 16-byte
 * buffer and show that a position or transfer beyond its end sets an error that blocks later
 * calls.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "framework/streams/memory_stream.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A mark followed by the value 0x1234 stored in the order the mark announces.
TEST(StreamsByteOrder, MarkDecidesHowValuesAreRead) {
  struct Case {
    Bytes file;
    bool swaps;
  };
  // The first row holds 0x1234 low byte first and needs no swap; the other two hold it high byte
  // first.
  const Case cases[] = {
      {{0x49, 0x49, 0x34, 0x12}, false},
      {{0x4D, 0x4D, 0x12, 0x34}, true},
      {{0x58, 0x59, 0x12, 0x34}, true},  // 0x5958: any other mark means swapped
  };
  for (const Case& c : cases) {
    Bytes file = c.file;
    MMMemoryStream stream(file.data(), static_cast<std::uint32_t>(file.size()));
    stream.ReadByteOrder();
    std::uint16_t value = 0;
    EXPECT_TRUE(stream.ReadShorts(&value, 1));
    EXPECT_EQ(stream.Swaps(), c.swaps);
    EXPECT_EQ(value, 0x1234);
  }
}

TEST(StreamsByteOrder, FailedMarkReadLeavesSwappingOff) {
  Bytes file = {0x4D, 0x4D};
  MMMemoryStream stream(file.data(), 2);
  // The buffer does hold the mark for swapping, so only the earlier error can keep Swaps() false.
  stream.Seek(5, kMMSeekStart);  // beyond the end: error set
  stream.ReadByteOrder();
  EXPECT_FALSE(stream.Swaps());
}

TEST(StreamsByteOrder, PairsSwapEachHalfQuadsTheWhole) {
  const Bytes stored = {1, 2, 3, 4, 5, 6, 7, 8};
  Bytes file = {0x4D, 0x4D};
  // Stored twice because the pair read consumes the first 8 bytes and the quad read needs the same
  // values again.
  file.insert(file.end(), stored.begin(), stored.end());
  file.insert(file.end(), stored.begin(), stored.end());
  MMMemoryStream stream(file.data(), static_cast<std::uint32_t>(file.size()));
  stream.ReadByteOrder();
  std::array<std::uint8_t, 8> pair{};
  std::array<std::uint8_t, 8> quad{};
  ASSERT_TRUE(stream.ReadLongPairs(pair.data(), 1));
  ASSERT_TRUE(stream.ReadQuads(quad.data(), 1));
  EXPECT_EQ(pair, (std::array<std::uint8_t, 8>{4, 3, 2, 1, 8, 7, 6, 5}));
  EXPECT_EQ(quad, (std::array<std::uint8_t, 8>{8, 7, 6, 5, 4, 3, 2, 1}));
}

TEST(StreamsByteOrder, SwappedWritesLeaveTheCallersValues) {
  std::array<std::uint8_t, 16> buffer{};
  MMMemoryStream stream(buffer.data(), static_cast<std::uint32_t>(buffer.size()));
  // Must come before WriteByteOrder, so that the mark written is 0x4D 0x4D and agrees with the
  // values after it.
  stream.SetWriteSwap(true);
  stream.WriteByteOrder();
  const std::int32_t values[2] = {0x01020304, -2};
  ASSERT_TRUE(stream.WriteLongs(values, 2));
  EXPECT_EQ(values[0], 0x01020304);
  EXPECT_EQ(values[1], -2);
  // The mark, then both values high byte first; -2 is 0xFFFFFFFE.
  const std::array<std::uint8_t, 10> expected = {0x4D, 0x4D, 1, 2, 3, 4, 0xFF, 0xFF, 0xFF, 0xFE};
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), buffer.begin()));

  // And they read back through a swapping reader.
  MMMemoryStream reader(buffer.data(), 10);
  reader.ReadByteOrder();
  std::int32_t back[2] = {};
  ASSERT_TRUE(reader.ReadLongs(back, 2));
  EXPECT_EQ(back[0], 0x01020304);
  EXPECT_EQ(back[1], -2);
}

TEST(StreamsMemory, PositionsBeyondTheBufferAreStickyErrors) {
  std::array<std::uint8_t, 16> buffer{};
  for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] = static_cast<std::uint8_t>(i);

  MMMemoryStream seek_past(buffer.data(), 16);
  EXPECT_FALSE(seek_past.Seek(20, kMMSeekStart));
  EXPECT_EQ(seek_past.Error(), -1);
  EXPECT_EQ(seek_past.Tell(), -1);

  MMMemoryStream read_past(buffer.data(), 16);
  ASSERT_TRUE(read_past.Seek(8, kMMSeekStart));
  std::array<std::uint8_t, 16> out{};
  // A filler found nowhere in the buffer, whose bytes run from 0 to 15, so a single copied byte
  // would show.
  out.fill(0xAA);
  // Only 8 bytes are left after position 8, and a request for 16 is refused whole instead of being
  // cut short.
  EXPECT_FALSE(read_past.Read(out.data(), 16));
  EXPECT_EQ(read_past.Error(), -1);
  EXPECT_EQ(out[0], 0xAA);  // nothing copied
  // Once set, the error stops everything: even a read that would fit does nothing.
  EXPECT_FALSE(read_past.Seek(0, kMMSeekStart));
  EXPECT_FALSE(read_past.Read(out.data(), 1));
  EXPECT_EQ(out[0], 0xAA);
}

TEST(StreamsMemory, SeekOriginsAndWrites) {
  std::array<std::uint8_t, 16> buffer{};
  MMMemoryStream stream(buffer.data(), 16);
  // From the end, 16 - 4 = 12; the next seek goes back 2 to 10, which leaves room for exactly the
  // 6 bytes written. Position 16, just past the last byte, is still valid.
  EXPECT_TRUE(stream.Seek(-4, kMMSeekEnd));
  EXPECT_EQ(stream.Tell(), 12);
  EXPECT_TRUE(stream.Seek(-2, kMMSeekCurrent));
  EXPECT_EQ(stream.Tell(), 10);
  const std::uint8_t bytes[6] = {1, 2, 3, 4, 5, 6};
  EXPECT_TRUE(stream.Write(bytes, 6));
  EXPECT_EQ(stream.Tell(), 16);
  EXPECT_EQ(buffer[10], 1);
  EXPECT_EQ(buffer[15], 6);
  EXPECT_FALSE(stream.Write(bytes, 1));  // the stream never grows
  EXPECT_EQ(stream.Error(), -1);
}

}  // namespace
