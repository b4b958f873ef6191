/*
 * Checks reading and writing of item files through a test kind of sound file, and the packing of
 * their timestamps. For reading, a layout is turned into bytes by the datakit writer, stored on a
 * temporary drive and opened, after which offsets, sizes, names, values and item data are
 * compared. For writing, a file goes through Create, the setters, the item data and FinishWrite,
 * in that order, and is compared with bytes laid out by hand. In general the tables of N items end
 * at 32 + 40 * N, counting 28 bytes of header, N + 1 offsets of 4, N names of 32 and N values of
 * 4.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data_drives_fixture.h"
#include "datakit/resource_file_writer.h"
#include "framework/resources/timestamp.h"
#include "resource_test_kind.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using datakit::ByteOrder;

// The N = 1 layout worked out by hand: header of 28 bytes, offsets at 28 and 32, the name at 36, the value at
// 68, the item at 72.
Bytes HandMadeOneItemFile() {
  // There is one offset more than there are items, the last marking the end of the data: 74 - 72
  // gives the item its size of 2.
  Bytes bytes = {'Z', 'U', 'D',  'U',  ' ',  'S',  'o',  'u',  'n', 'd', 's', 0, 0, 0, 0,  0, 0x49, 0x49,
                 3,   0,   0x00, 0x40, 0x78, 0x56, 0x34, 0x12, 1,   0,   72,  0, 0, 0, 74, 0, 0,    0};
  const std::string name = "beep";
  bytes.insert(bytes.end(), name.begin(), name.end());
  // Pads the name with zeros to its full field of 32 bytes, from 36 to 68.
  bytes.resize(68, 0);
  const Bytes tail = {0x2A, 0, 0, 0, 'A', 'B'};
  bytes.insert(bytes.end(), tail.begin(), tail.end());
  return bytes;
}

datakit::ResourceFileLayout TwoItems(ByteOrder order) {
  datakit::ResourceFileLayout layout;
  layout.kind_name = "ZUDU Sounds";
  layout.file_id = 0x8000;
  layout.timestamp = MMPackTimestamp(1997, 6, 16, 17, 16, 29);
  layout.order = order;
  // Two bytes of extra columns sit between the values and the first item, which therefore starts
  // at 32 + 80 + 2 = 114.
  layout.columns = [](datakit::ByteWriter& out) { out.u8(0x11).u8(0x22); };
  // The second item tests the limits: a name longer than its field, and a value with all bits set
  // that reads back as -1.
  layout.items = {{"first", 7, {1, 2, 3}}, {std::string(40, 'L'), 0xFFFFFFFF, {4, 5}}};
  return layout;
}

using ResourceFile = DataDrivesTest;

TEST_F(ResourceFile, HeadersOpenInBothOrdersWithAndWithoutNames) {
  for (ByteOrder order : {ByteOrder::Little, ByteOrder::Big}) {
    WriteDisc("SOUNDS.SND", datakit::write_resource_file(TwoItems(order)));
    TestSoundKindFile named;
    ASSERT_TRUE(named.Open("D:\\", "sounds.snd", true));
    EXPECT_EQ(named.ItemCount(), 2);
    EXPECT_EQ(named.FileId(), 0x8000);
    EXPECT_EQ(named.Timestamp(), MMPackTimestamp(1997, 6, 16, 17, 16, 29));
    EXPECT_EQ(named.GetItemOffset(0), 32 + 40 * 2 + 2);
    EXPECT_EQ(named.GetItemSize(0), 3);
    EXPECT_EQ(named.GetItemSize(1), 2);
    EXPECT_STREQ(named.GetItemName(0), "first");
    // A field of 32 bytes keeps 31 characters and the closing NUL.
    EXPECT_EQ(std::string(named.GetItemName(1)), std::string(31, 'L'));
    EXPECT_EQ(named.GetItemValue(0), 7);
    EXPECT_EQ(named.GetItemValue(1), -1);
    EXPECT_EQ(named.GetItemSize(2), 0);  // no such item
    std::uint8_t column[2] = {};
    // This read works without a seek because Open leaves the stream just behind the values.
    ASSERT_TRUE(named.Stream().Read(column, 2));  // the kind's columns follow the values
    EXPECT_EQ(column[0], 0x11);

    TestSoundKindFile unnamed;
    ASSERT_TRUE(unnamed.Open("D:\\", "SOUNDS.SND", false));
    EXPECT_FALSE(unnamed.KeepsNames());
    EXPECT_STREQ(unnamed.GetItemName(0), "");
    // Skipping the names must leave the stream at the same place as reading them, at 112, or the
    // columns would be misread.
    EXPECT_EQ(unnamed.Stream().Tell(), 32 + 40 * 2);  // one seek over names and values
    Bytes item(2);
    ASSERT_TRUE(unnamed.ReadAt(unnamed.GetItemOffset(1), item.data(), 2));
    EXPECT_EQ(item, (Bytes{4, 5}));
  }
}

TEST_F(ResourceFile, KindFieldCountsUpToItsNul) {
  auto layout = TwoItems(ByteOrder::Little);
  // The field matches because comparison ends at the NUL after the kind name; the four bytes
  // behind it are ignored.
  layout.damage.kind_field = {{'Z', 'U', 'D', 'U', ' ', 'S', 'o', 'u', 'n', 'd', 's', 0, 'x', 'y', 'z', 1}};
  WriteHardDisk("JUNK.SND", datakit::write_resource_file(layout));
  TestSoundKindFile file;
  EXPECT_TRUE(file.Open("C:\\", "JUNK.SND", false));
}

TEST_F(ResourceFile, NamesEndInsideTheirFields) {
  auto layout = TwoItems(ByteOrder::Little);
  layout.items[0].name = std::string(40, 'x');
  // The name fills all 32 bytes with no NUL, so the reader has to end it itself after 31
  // characters.
  layout.damage.unterminated_names = true;
  WriteHardDisk("NAMES.SND", datakit::write_resource_file(layout));
  TestSoundKindFile file;
  ASSERT_TRUE(file.Open("C:\\", "NAMES.SND", true));
  EXPECT_EQ(std::string(file.GetItemName(0)), std::string(31, 'x'));
}

// One failed read of an item does not end the use of the file: the next read starts clean.
TEST_F(ResourceFile, EachItemReadStartsClean) {
  WriteDisc("SOUNDS.SND", datakit::write_resource_file(TwoItems(ByteOrder::Little)));
  TestSoundKindFile file;
  ASSERT_TRUE(file.Open("D:\\", "SOUNDS.SND", false));
  Bytes item(3);
  // Item 1 has 2 bytes and is the last in the file, so a read of 3 cannot be satisfied.
  EXPECT_FALSE(file.ReadAt(file.GetItemOffset(1), item.data(), 3));  // runs into the end of the file
  MMInjectReadFaults("D:\\", 1);
  // Cancel makes the failed read final. With no answer queued the headless platform would answer
  // OK.
  platform().queue_answer(plat::Answer::Cancel);
  EXPECT_FALSE(file.ReadAt(file.GetItemOffset(0), item.data(), 3));
  // The single injected fault is used up, so the same read now succeeds.
  ASSERT_TRUE(file.ReadAt(file.GetItemOffset(0), item.data(), 3));
  EXPECT_EQ(item, (Bytes{1, 2, 3}));
}

TEST_F(ResourceFile, WriterLaysOutOneItemExactly) {
  TestSoundKindFile file;
  ASSERT_TRUE(file.Create("C:\\", "ONE.SND", 1, 0x4000));
  EXPECT_TRUE(file.SetTimestamp(0x12345678));
  // Create leaves the stream behind the tables, at 32 + 40 = 72, where the first item goes. Its
  // offset has to be taken before the data is written.
  EXPECT_EQ(file.Stream().Tell(), 72);
  EXPECT_TRUE(file.SetItemOffset(0, file.Stream().Tell()));
  EXPECT_TRUE(file.SetItemName(0, "beep"));
  EXPECT_TRUE(file.SetItemValue(0, 42));
  ASSERT_TRUE(file.Stream().Write("AB", 2));
  // The test never sets the end offset of 74; finishing the file supplies it.
  ASSERT_TRUE(file.FinishWrite());
  EXPECT_EQ(datakit::read_file(hard_disk().path() / "ONE.SND"), HandMadeOneItemFile());

  // The datakit writer, written separately, lays the file out the same way.
  datakit::ResourceFileLayout layout;
  layout.kind_name = "ZUDU Sounds";
  layout.file_id = 0x4000;
  layout.timestamp = 0x12345678;
  layout.items = {{"beep", 42, {'A', 'B'}}};
  EXPECT_EQ(datakit::write_resource_file(layout), HandMadeOneItemFile());
}

TEST_F(ResourceFile, LongNamesAreCutTo31Characters) {
  TestSoundKindFile file;
  ASSERT_TRUE(file.Create("C:\\", "NAMES.SND", 1, 0));
  ASSERT_TRUE(file.SetItemName(0, std::string(40, 'n')));
  // The cut shows at once in the open file, before anything is read back.
  EXPECT_EQ(std::string(file.GetItemName(0)), std::string(31, 'n'));
  // The offset is set but no data follows, which makes a valid item of size 0.
  file.SetItemOffset(0, file.Stream().Tell());
  ASSERT_TRUE(file.FinishWrite());
  TestSoundKindFile back;
  ASSERT_TRUE(back.Open("C:\\", "NAMES.SND", true));
  EXPECT_EQ(std::string(back.GetItemName(0)), std::string(31, 'n'));
  EXPECT_EQ(back.GetItemSize(0), 0);
}

TEST_F(ResourceFile, UnfinishedFilesAreDeleted) {
  TestSoundKindFile file;
  ASSERT_TRUE(file.Create("C:\\", "HALF.SND", 2, 0));
  // Item 1 gets no offset, so finishing fails and removes the file from the disk.
  file.SetItemOffset(0, file.Stream().Tell());
  EXPECT_FALSE(file.FinishWrite());
  EXPECT_FALSE(file.IsOk());
  EXPECT_FALSE(std::filesystem::exists(hard_disk().path() / "HALF.SND"));
  TestSoundKindFile nowhere;
  EXPECT_FALSE(nowhere.Create("C:\\NONE\\", "X.SND", 1, 0));
}

TEST(ResourceTimestamps, PackingAndKeys) {
  // From the top bit down the fields take 6, 4, 5, 5, 6 and 6 bits, 32 in all. The year counts
  // from 1990, so 1997 is stored as 7.
  const std::uint32_t stamp = MMPackTimestamp(1997, 6, 16, 17, 16, 29);
  EXPECT_EQ(stamp >> 26, 7u);
  EXPECT_EQ((stamp >> 22) & 0xF, 6u);
  EXPECT_EQ((stamp >> 17) & 0x1F, 16u);
  EXPECT_EQ((stamp >> 12) & 0x1F, 17u);
  EXPECT_EQ((stamp >> 6) & 0x3F, 16u);
  EXPECT_EQ(stamp & 0x3F, 29u);
  EXPECT_EQ(MMFormatTimestampKey("PIC", 0x4000), "TIMESTAMP_PIC_4000");
  // The file id is written as four hexadecimal digits in lower case.
  EXPECT_EQ(MMFormatTimestampKey("SCR", 0xBEEF), "TIMESTAMP_SCR_beef");
  EXPECT_EQ(MMCheckTimestamp("PIC", 0x4000, stamp), MMTimestampCheck::Unknown);
  EXPECT_TRUE(MMIsTimestampKey("TIMESTAMP_PIC_0000"));
  EXPECT_FALSE(MMIsTimestampKey("TIMESTAM"));
  // Needs a system clock set to 2020 or later. Six bits of year reach as far as 1990 + 63 = 2053.
  EXPECT_GE(MMCurrentTimestamp() >> 26, 2020u - 1990u);
}

}  // namespace
