/*
 * Compares the whole buffer of a fresh ByteWriter with the expected bytes after each chain of
 * calls, and checks that a TempDir takes its files away at the end of its scope. No state passes
 * between the cases.
 */
#include "datakit/byte_writer.h"

#include <gtest/gtest.h>

#include "datakit/temp_dir.h"

namespace {

using datakit::ByteOrder;
using datakit::ByteWriter;
using Bytes = std::vector<std::uint8_t>;

TEST(ByteWriter, WritesBothByteOrders) {
  ByteWriter little(ByteOrder::Little);
  little.u16(0x1234).u32(0xA1B2C3D4);
  EXPECT_EQ(little.bytes(), (Bytes{0x34, 0x12, 0xD4, 0xC3, 0xB2, 0xA1}));

  ByteWriter big(ByteOrder::Big);
  big.u16(0x1234).u32(0xA1B2C3D4);
  EXPECT_EQ(big.bytes(), (Bytes{0x12, 0x34, 0xA1, 0xB2, 0xC3, 0xD4}));
}

TEST(ByteWriter, TextFieldsAreCutAndPadded) {
  // With terminate the last byte of the width is kept for a zero, so "abcd" in 4 loses its d;
  // without it text may fill the field.
  struct Case {
    const char* text;
    std::size_t width;
    bool terminate;
    Bytes expected;
  };
  const Case cases[] = {
      {"ab", 4, true, {'a', 'b', 0, 0}},
      {"abcd", 4, true, {'a', 'b', 'c', 0}},
      {"abcd", 4, false, {'a', 'b', 'c', 'd'}},
      {"abcdef", 4, false, {'a', 'b', 'c', 'd'}},
      {"", 2, true, {0, 0}},
  };
  for (const Case& c : cases) {
    ByteWriter w;
    w.text_field(c.text, c.width, c.terminate);
    EXPECT_EQ(w.bytes(), c.expected) << c.text << " in " << c.width;
  }
}

TEST(ByteWriter, PatchesOffsetsInItsOwnOrderAndRefusesThePastEnd) {
  ByteWriter w(ByteOrder::Big);
  w.u32(0).u8(7);
  w.patch_u32(0, 5);
  EXPECT_EQ(w.bytes(), (Bytes{0, 0, 0, 5, 7}));
  // A patch never lengthens the buffer: both of these would end at offset 6, and only five bytes
  // are written.
  EXPECT_THROW(w.patch_u32(2, 1), std::out_of_range);
  EXPECT_THROW(w.patch_u16(4, 1), std::out_of_range);
}

TEST(ByteWriter, AlignsWithTheGivenValue) {
  ByteWriter w;
  // One byte needs three more to reach 4; the second align finds a length of 4 and adds nothing.
  w.u8(1).align(4, 0xEE).align(4);
  EXPECT_EQ(w.bytes(), (Bytes{1, 0xEE, 0xEE, 0xEE}));
}

TEST(TempDir, WritesFilesBelowItselfAndRemovesThemAfter) {
  std::filesystem::path kept;
  {
    datakit::TempDir dir;
    kept = dir.write("a/b/c.bin", Bytes{1, 2, 3});
    EXPECT_EQ(datakit::read_file(kept), (Bytes{1, 2, 3}));
    EXPECT_EQ(kept.parent_path().parent_path().parent_path(), dir.path());
  }
  EXPECT_FALSE(std::filesystem::exists(kept));
}

}  // namespace
