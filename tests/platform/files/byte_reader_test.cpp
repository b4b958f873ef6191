// The bounded little-endian reader that every reader of outside data uses.
#include "platform/files/byte_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

TEST(ByteReader, ReadsLittleEndianValuesAndNothingPastTheEnd) {
  const std::vector<std::uint8_t> data = {0x01, 0x02, 0x03, 0x84, 0xFF, 'a', 'b', 0, 'c'};
  const plat::ByteReader in(data);
  EXPECT_EQ(in.u8(8), 'c');
  EXPECT_EQ(in.u16(0), 0x0201);
  EXPECT_EQ(in.i16(3), static_cast<std::int16_t>(0xFF84));
  EXPECT_EQ(in.u32(0), 0x84030201u);
  EXPECT_EQ(in.i32(1), static_cast<std::int32_t>(0xFF840302u));
  EXPECT_EQ(in.text_field(5, 4), "ab");
  EXPECT_EQ(in.text_field(5, 2), "ab");
  ASSERT_TRUE(in.bytes(7, 2));
  EXPECT_EQ(in.bytes(7, 2)->size(), 2u);

  // One byte short, at the end, and offsets so large that adding the count would wrap.
  constexpr std::size_t kHuge = std::numeric_limits<std::size_t>::max();
  EXPECT_FALSE(in.u8(9));
  EXPECT_FALSE(in.u16(8));
  EXPECT_FALSE(in.u32(6));
  EXPECT_FALSE(in.i32(kHuge - 1));
  EXPECT_FALSE(in.bytes(8, 2));
  EXPECT_FALSE(in.bytes(1, kHuge));
  EXPECT_FALSE(in.text_field(6, 4));
  EXPECT_TRUE(in.has(9, 0));
  EXPECT_FALSE(in.has(10, 0));
  EXPECT_FALSE(plat::ByteReader({}).u8(0));
}

}  // namespace
