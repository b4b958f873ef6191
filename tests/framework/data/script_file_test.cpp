/*
 * Checks script files from both ends: one is written through the framework and compared with the
 * bytes of a second writer, others are loaded from disc or hard disk and looked up by id. A writer
 * notes each item's offset just before writing it, then calls FinishWrite. Loaded files stay in
 * static slots, so the fixture unloads them after each test.
 */
#include "framework/resources/script_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "data_drives_fixture.h"
#include "datakit/script_file_writer.h"
#include "framework/resources/script_record.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using datakit::ByteOrder;

class ScriptFileTest : public DataDrivesTest {
 protected:
  void TearDown() override {
    MMScriptFile::UnloadAll();
    DataDrivesTest::TearDown();
  }
};

// The framework's own writer and the datakit writer, written apart, give the same bytes.
TEST_F(ScriptFileTest, WriterMatchesTheDatakitLayout) {
  MMScriptFile file;
  ASSERT_TRUE(file.Create("C:\\", "OUT.MMS", 2, 1, 0x4000));
  EXPECT_TRUE(file.SetTimestamp(0x1D3C0000));
  MMCDFileStream& out = file.Stream();
  const std::int32_t two_rows = 2;
  // Two rows of a tag and one value, 4 bytes a row: (7, 100) and (3, -2).
  const std::int16_t cells[4] = {7, 100, 3, -2};
  EXPECT_TRUE(file.SetItemOffset(0, out.Tell()));
  out.WriteLongs(&two_rows, 1);
  out.WriteShorts(cells, 4);
  // Three bytes, so the closing zero goes out with the text.
  out.Write("hi", 3);
  EXPECT_TRUE(file.SetItemOffset(1, out.Tell()));
  const std::int32_t no_rows = 0;
  out.WriteLongs(&no_rows, 1);
  ASSERT_TRUE(file.FinishWrite());

  datakit::ScriptFileWriter expected(2, 0x4000);
  expected.timestamp(0x1D3C0000).second_table({0, 0});
  expected.record(0, 4).tagged(7, {100}).tagged(3, {-2}).add_text("hi");
  EXPECT_EQ(datakit::read_file(hard_disk().path() / "OUT.MMS"), expected.bytes());
}

TEST_F(ScriptFileTest, UnfinishedFilesAreDeleted) {
  MMScriptFile file;
  ASSERT_TRUE(file.Create("C:\\", "HALF.MMS", 2, 0, 0));
  // Item 1 of 2 gets no offset, which makes FinishWrite fail and remove the file.
  file.SetItemOffset(0, file.Stream().Tell());
  EXPECT_FALSE(file.FinishWrite());
  EXPECT_FALSE(std::filesystem::exists(hard_disk().path() / "HALF.MMS"));
}

TEST_F(ScriptFileTest, FilesGoToTheSlotOfTheirIdAndReplaceEachOther) {
  datakit::ScriptFileWriter first(1, 0x8000, ByteOrder::Big);
  // Three entries give a SecondCount of 2: the table holds one more than its count.
  first.second_table({5, 6, 7});
  first.record(0).tagged(1, {11});
  WriteDisc("FIRST.MMS", first.bytes());
  datakit::ScriptFileWriter second(1, 0x8000);
  second.record(0).tagged(1, {22});
  WriteHardDisk("SECOND.MMS", second.bytes());

  ASSERT_TRUE(MMScriptFile::Load("D:\\", "first.mms"));
  ASSERT_NE(MMScriptFile::InSlot(0x8000), nullptr);
  EXPECT_EQ(MMScriptFile::InSlot(0x0000), nullptr);
  EXPECT_EQ(MMScriptFile::InSlot(0x8000)->SecondCount(), 2);
  EXPECT_EQ(MMScriptFile::InSlot(0x8000)->SecondTable(), (std::vector<std::int32_t>{5, 6, 7}));
  EXPECT_EQ(MMScriptRecord(0x8000, 10).GetShort(0, 2), 11);

  ASSERT_TRUE(MMScriptFile::Load("C:\\", "SECOND.MMS"));
  EXPECT_EQ(MMScriptRecord(0x8000, 10).GetShort(0, 2), 22);
  // An id inside the slot is enough: 0x8123 shares its top two bits with 0x8000.
  MMScriptFile::Unload(0x8123);
  EXPECT_EQ(MMScriptFile::InSlot(0x8000), nullptr);
  EXPECT_EQ(MMScriptRecord(0x8000, 10).RowCount(), 0);
  EXPECT_FALSE(MMScriptFile::Load("C:\\", "MISSING.MMS"));
}

}  // namespace
