// The page record writer, byte for byte as the format describes it: the little-endian flag, the raw size word
// and rows of exactly width bytes, the packed length and the image head with its 32-bit row table; and the
// damaged variants change only the field they name.
#include <gtest/gtest.h>

#include <algorithm>

#include "datakit/classroom/page_record.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace cr = datakit::classroom;

TEST(PageRecordWriter, RawRecordIsFlagSizeWordAndRows) {
  const Bytes pixels{1, 2, 3, 4, 5, 6};
  EXPECT_EQ(cr::page_record_raw(pixels, 3, 2), (Bytes{0, 0, 3, 0, 2, 0, 1, 2, 3, 4, 5, 6}));
}

TEST(PageRecordWriter, PackedRecordIsFlagLengthAndARunLengthImage) {
  const Bytes pixels(8, 7);  // 4 x 2 of one colour
  const Bytes record = cr::page_record_packed(pixels, 4, 2);
  ASSERT_GE(record.size(), 6u + 16u);
  EXPECT_EQ(record[0], 1);
  EXPECT_EQ(record[1], 0);
  const std::uint32_t length =
      record[2] | record[3] << 8 | record[4] << 16 | static_cast<std::uint32_t>(record[5]) << 24;
  EXPECT_EQ(length, record.size() - 6);
  // Head {4, 2, 1 (32-bit row table), 0}, then row 0 right after the two table entries.
  EXPECT_EQ(Bytes(record.begin() + 6, record.begin() + 14), (Bytes{4, 0, 2, 0, 1, 0, 0, 0}));
  EXPECT_EQ(Bytes(record.begin() + 14, record.begin() + 18), (Bytes{16, 0, 0, 0}));
}

TEST(PageRecordWriter, DamagedVariantsChangeOnlyTheirField) {
  const Bytes record = cr::page_record_packed(Bytes(8, 7), 4, 2);
  Bytes length = cr::page_record_with_length(record, -2);
  EXPECT_EQ(Bytes(length.begin() + 2, length.begin() + 6), (Bytes{0xFE, 0xFF, 0xFF, 0xFF}));
  std::copy(record.begin() + 2, record.begin() + 6, length.begin() + 2);
  EXPECT_EQ(length, record);

  const Bytes row = cr::page_record_with_row_offset(record, 1, 0x01020304);
  EXPECT_EQ(Bytes(row.begin() + 18, row.begin() + 22), (Bytes{4, 3, 2, 1}));
  EXPECT_EQ(Bytes(row.begin(), row.begin() + 18), Bytes(record.begin(), record.begin() + 18));
}

}  // namespace
