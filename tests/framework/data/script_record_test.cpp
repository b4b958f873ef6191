#include "framework/resources/script_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data_drives_fixture.h"
#include "datakit/script_file_writer.h"
#include "framework/resources/script_file.h"
#include "framework/tasks/mm_ticker.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using datakit::ByteOrder;

// Record 0 holds title-style rows (tag, then values at byte offsets 2, 4, 6, 8); record 1 is empty; record 2
// is a list of 2-byte rows.
datakit::ScriptFileWriter SampleScript(ByteOrder order, std::uint16_t file_id) {
  datakit::ScriptFileWriter writer(3, file_id, order);
  auto& rows = writer.record(0);
  rows.tagged(7, {100}).tagged(3, {-2}).tagged(7, {200}).tagged(7, {300});
  rows.row().cell(0, 20).cell(2, 11).cell(4, -12);                          // row 4: a point at 2
  rows.row().cell(0, 21).cell(2, 1).cell(4, 2).cell(6, 640).cell(8, -480);  // row 5: a rectangle at 2
  rows.row().cell(0, 22).text_at(2, "Hello").text_at(6, "World");           // row 6: texts at 2 and 6
  rows.row().cell(0, 23).cell(2, -1).cell(4, static_cast<std::int16_t>(0xC012)).cell(6, 0x0012);  // row 7:
                                                                                                  // ids
  rows.row().cell(0, 24).long_at(2, 0x12345678).long_at(6, -70000);  // row 8: 32-bit values
  writer.record(2, 2).row().cell(0, 5).row().cell(0, 6);
  return writer;
}

class ScriptRecordTest : public DataDrivesTest {
 protected:
  void TearDown() override {
    MMScriptFile::UnloadAll();
    DataDrivesTest::TearDown();
  }
  void LoadSample(ByteOrder order, std::uint16_t file_id = 0) {
    WriteDisc("TAMSEL.MMS", SampleScript(order, file_id).bytes());
    ASSERT_TRUE(MMScriptFile::Load("D:\\", "TAMSEL.MMS"));
  }
};

TEST_F(ScriptRecordTest, ValuesReadTheSameInBothByteOrders) {
  for (ByteOrder order : {ByteOrder::Little, ByteOrder::Big}) {
    LoadSample(order);
    const MMScriptRecord record(0, 10);
    ASSERT_EQ(record.RowCount(), 9);
    EXPECT_EQ(record.GetShort(0, 2), 100);
    EXPECT_EQ(record.GetShort(1, 2), -2);
    MMScriptPoint point;
    record.GetPoint(point, 4, 2);
    EXPECT_EQ(point.x, 11);
    EXPECT_EQ(point.y, -12);
    MMScriptRect rect;
    record.GetRect(rect, 5, 2);
    EXPECT_EQ(rect.left, 1);
    EXPECT_EQ(rect.top, 2);
    EXPECT_EQ(rect.right, 640);
    EXPECT_EQ(rect.bottom, -480);
    EXPECT_STREQ(record.GetText(6, 2), "Hello");
    EXPECT_STREQ(record.GetText(6, 6), "World");
    EXPECT_EQ(record.GetLong(8, 2), 0x12345678);
    EXPECT_EQ(record.GetUnsignedLong(8, 2), 0x12345678u);
    EXPECT_EQ(record.GetLong(8, 6), -70000);
    EXPECT_EQ(record.GetByte(8, 2), 0x78);  // cells are in the machine's order once loaded
    EXPECT_EQ(record.GetByte(8, 3), 0x56);
    MMScriptFile::UnloadAll();
  }
}

TEST_F(ScriptRecordTest, TagsAreFoundAndCountedOnSixteenBits) {
  LoadSample(ByteOrder::Little);
  const MMScriptRecord record(0, 10);
  EXPECT_EQ(record.FindRow(0, 0, 0, 7), 0);
  EXPECT_EQ(record.FindRow(0, 0, 1, 7), 2);
  EXPECT_EQ(record.FindRow(0, 0, 2, 7), 3);
  EXPECT_EQ(record.FindRow(0, 0, 3, 7), -1);
  EXPECT_EQ(record.FindRow(1, 0, 0, 7), 2);
  EXPECT_EQ(record.FindRow(-5, 0, 0, 7), 0);  // a start below 0 counts from 0
  EXPECT_EQ(record.FindRow(0, 0, 0, 0x10007), 0);
  EXPECT_EQ(record.FindRow(5, 0, -1, 7), 5);
  EXPECT_EQ(record.FindRow(50, 0, -1, 7), 50);  // n = -1 searches nothing
  EXPECT_EQ(record.FindRow(0, 2, 0, 300), 3);
  EXPECT_EQ(record.FindRow(0, 9, 0, 7), -1);  // a cell that would leave the row
  EXPECT_EQ(record.CountRows(1, 0, 7), 2);
  EXPECT_EQ(record.CountRows(0, 0, 7), 3);
  EXPECT_EQ(record.CountRows(0, 0, 99), 0);
  EXPECT_EQ(record.CountRows(-1, 0, 0x10007), 3);
}

TEST_F(ScriptRecordTest, IdsTakeTheRecordsSlot) {
  LoadSample(ByteOrder::Little, 0x0000);
  const MMScriptRecord slot0(0x0000, 10);
  EXPECT_EQ(slot0.GetId(7, 2), 0xFFFF);
  EXPECT_EQ(slot0.GetId(7, 4), 0x0012);
  LoadSample(ByteOrder::Big, 0x8000);
  const MMScriptRecord slot2(0x8000, 10);
  EXPECT_EQ(slot2.OwnId(), 0x8000);
  EXPECT_EQ(slot2.GetId(7, 6), 0x8012);
  EXPECT_EQ(slot2.GetId(7, 4), 0x8012);
}

TEST_F(ScriptRecordTest, SwappedFilesKeepTheCellOrderOfLongValues) {
  // In an MM file the four bytes of a 32-bit value are: high and low byte of the low half, then of the high
  // half.
  LoadSample(ByteOrder::Big);
  const Bytes file = datakit::read_file(disc().path() / "TAMSEL.MMS");
  const MMScriptFile* loaded = MMScriptFile::InSlot(0);
  ASSERT_NE(loaded, nullptr);
  const std::size_t at = static_cast<std::size_t>(loaded->GetItemOffset(0)) + 4 + 8 * 10 + 2;
  EXPECT_EQ(Bytes(file.begin() + static_cast<long>(at), file.begin() + static_cast<long>(at) + 4),
            (Bytes{0x56, 0x78, 0x12, 0x34}));
  const MMScriptRecord record(0, 10);
  EXPECT_EQ(record.GetLong(8, 2), 0x12345678);
}

TEST_F(ScriptRecordTest, EmptyRecordsAndOtherRowWidths) {
  LoadSample(ByteOrder::Big);
  const MMScriptRecord empty(1, 10);
  EXPECT_EQ(empty.RowCount(), 0);
  EXPECT_EQ(empty.DataSize(), 0);
  EXPECT_EQ(empty.FindRow(0, 0, 0, 0), -1);
  EXPECT_STREQ(empty.GetText(0, 2), "");

  const MMScriptRecord list(2, 2);
  EXPECT_EQ(list.RowCount(), 2);
  EXPECT_EQ(list.GetShort(1, 0), 6);
  EXPECT_EQ(list.GetShort(0, 2), 0);  // past the 2-byte row

  // The same record read with 2-byte rows still loads; only the meaning of the cells changes.
  const MMScriptRecord narrow(0, 2);
  EXPECT_EQ(narrow.RowCount(), 9);
  EXPECT_EQ(narrow.GetShort(0, 0), 7);
  EXPECT_EQ(narrow.GetShort(1, 0), 100);
}

TEST_F(ScriptRecordTest, CellsOutsideTheRowsOrTheRowReadZero) {
  LoadSample(ByteOrder::Little);
  const MMScriptRecord record(0, 10);
  EXPECT_EQ(record.GetShort(9, 0), 0);
  EXPECT_EQ(record.GetShort(-1, 0), 0);
  EXPECT_EQ(record.GetShort(0, -2), 0);
  EXPECT_EQ(record.GetShort(0, 10), 0);
  EXPECT_EQ(record.GetByte(0, 10), 0);
  EXPECT_EQ(record.GetLong(8, 8), 0);  // its high half would lie in the next row
  EXPECT_EQ(record.GetUnsignedLong(0xFFFFFFFFu, 2), 0u);
  MMScriptRect rect{1, 1, 1, 1};
  record.GetRect(rect, 5, 4);  // would cross the end of the row
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.bottom, 0);
  MMScriptPoint point{1, 1};
  record.GetPoint(point, 4, 8);
  EXPECT_EQ(point.x, 0);
  EXPECT_STREQ(record.GetText(6, 8), "");
  EXPECT_STREQ(record.GetText(9, 2), "");
}

TEST_F(ScriptRecordTest, RecordsOutsideTheLoadedFilesAreEmpty) {
  LoadSample(ByteOrder::Little);
  for (std::uint16_t id :
       {std::uint16_t{3}, std::uint16_t{0x3FFF}, std::uint16_t{0x4000}, std::uint16_t{0xFFFF}}) {
    const MMScriptRecord record(id, 10);
    EXPECT_EQ(record.RowCount(), 0) << id;
    EXPECT_EQ(record.GetShort(0, 0), 0) << id;
    EXPECT_EQ(record.FindRow(0, 0, 0, 0), -1) << id;
    EXPECT_EQ(record.FindRow(4, 0, -1, 0), 4) << id;
    EXPECT_EQ(record.CountRows(0, 0, 0), 0) << id;
  }
}

// Loading a record ticks before each of its two reads: the row count, then the data.
TEST_F(ScriptRecordTest, LoadsTickTheTickerBeforeReading) {
  struct Recorder : MMTickable {
    std::vector<std::uint32_t> ticks;
    void Tick(std::uint32_t ms) override { ticks.push_back(ms); }
  } recorder;
  datakit::ScriptFileWriter writer(1);
  auto& big = writer.record(0, 2);
  for (int i = 0; i < 307200 / 2; ++i) big.row().cell(0, static_cast<std::int16_t>(i));
  WriteDisc("TICK.MMS", writer.bytes());
  ASSERT_TRUE(MMScriptFile::Load("D:\\", "TICK.MMS"));
  MMTheTicker().Add(&recorder);
  const MMScriptRecord record(0, 2);
  MMTheTicker().Remove(&recorder);
  EXPECT_EQ(record.GetShort(307200 / 2 - 1, 0), static_cast<std::int16_t>(307200 / 2 - 1));
  EXPECT_EQ(recorder.ticks, (std::vector<std::uint32_t>{500, 1500}));
}

// A file with thousands of records, nearly all empty, is written and read back by id.
TEST_F(ScriptRecordTest, SparseFilesOfManyRecords) {
  datakit::ScriptFileWriter writer(16000, 0x4000, ByteOrder::Big);
  writer.record(15999).tagged(1, {42}).row().cell(0, 2).text_at(2, "last");
  writer.record(8000).tagged(9, {9});
  const Bytes bytes = writer.bytes();
  EXPECT_LT(bytes.size(), 16000u * 8 + 200);
  WriteDisc("BIG.MMS", bytes);
  ASSERT_TRUE(MMScriptFile::Load("D:\\", "BIG.MMS"));
  EXPECT_EQ(MMScriptRecord(0x4000 | 15999, 10).GetShort(0, 2), 42);
  EXPECT_STREQ(MMScriptRecord(0x4000 | 15999, 10).GetText(1, 2), "last");
  EXPECT_EQ(MMScriptRecord(0x4000 | 8000, 10).CountRows(0, 0, 9), 1);
  EXPECT_EQ(MMScriptRecord(0x4000 | 100, 10).RowCount(), 0);
}

// A record read that fails (Cancel on the disc box) fails alone: the next record of the file still loads.
TEST_F(ScriptRecordTest, AFailedReadLosesOneRecordOnly) {
  LoadSample(ByteOrder::Little);
  MMInjectReadFaults("D:\\", 1);
  platform().queue_answer(plat::Answer::Cancel);
  const MMScriptRecord lost(0, 10);
  EXPECT_EQ(lost.RowCount(), 0);
  EXPECT_EQ(lost.GetShort(0, 2), 0);
  ASSERT_EQ(platform().boxes().size(), 1u);

  const MMScriptRecord next(0, 10);
  EXPECT_EQ(next.GetShort(0, 2), 100);

  // OK on the box repeats the read and the record loads whole, even after part of it arrived.
  MMInjectReadFaults("D:\\", 1, 7);
  platform().queue_answer(plat::Answer::Ok);
  const MMScriptRecord retried(0, 10);
  EXPECT_EQ(platform().boxes().size(), 2u);
  EXPECT_STREQ(retried.GetText(6, 6), "World");
}

}  // namespace
