/*
 * Checks streams over real files on the hard disk: reading past the end, failed opens, creating
 * and then shortening a file, and names that try to climb out of the given directory. Error()
 * tells the cases apart, with -1 for running out of data and another nonzero code for a failed
 * open.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "data_drives_fixture.h"
#include "datakit/temp_dir.h"
#include "framework/streams/file_stream.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using StreamsFile = DataDrivesTest;

TEST_F(StreamsFile, ShortReadDeliversWhatIsThereThenStops) {
  WriteHardDisk("DATA/six.bin", Bytes{1, 2, 3, 4, 5, 6});
  MMFileStream stream("C:\\data\\", "SIX.BIN");  // names are found without regard to case
  ASSERT_TRUE(stream.IsOpen());
  std::array<std::uint8_t, 10> buffer{};
  // The file has 6 of the 10 bytes: they reach the buffer, yet the call reports failure.
  EXPECT_FALSE(stream.Read(buffer.data(), 10));
  EXPECT_EQ(buffer[5], 6);
  EXPECT_EQ(stream.Error(), -1);
  EXPECT_FALSE(stream.Seek(0, kMMSeekStart));  // does nothing while the error is set
  EXPECT_EQ(stream.Tell(), -1);
}

TEST_F(StreamsFile, OpeningInAMissingDirectoryFailsWithACode) {
  // Create mode makes the file but not its directory.
  MMFileStream stream("C:\\NOWHERE\\", "X.BIN", kMMOpenCreate, MMFileOpenInfo{});
  EXPECT_FALSE(stream.IsOpen());
  EXPECT_NE(stream.Error(), 0);
  EXPECT_NE(stream.Error(), -1);
  MMFileStream missing("C:\\", "MISSING.BIN");
  EXPECT_FALSE(missing.IsOpen());
  EXPECT_NE(missing.Error(), 0);
}

TEST_F(StreamsFile, CreateWriteUpdateAndTruncate) {
  {
    MMFileStream out("C:\\", "NEW.BIN", kMMOpenCreate, MMFileOpenInfo{});
    ASSERT_TRUE(out.IsOpen());
    out.WriteByteOrder();
    const std::int16_t values[2] = {0x1234, -1};
    EXPECT_TRUE(out.WriteShorts(values, 2));
    // Two bytes of mark and two 2-byte values.
    EXPECT_EQ(out.Tell(), 6);
    EXPECT_TRUE(out.Close());
  }
  EXPECT_EQ(datakit::read_file(hard_disk().path() / "NEW.BIN"), (Bytes{0x49, 0x49, 0x34, 0x12, 0xFF, 0xFF}));
  {
    MMFileStream update("C:\\", "new.bin", kMMOpenUpdate, MMFileOpenInfo{});
    ASSERT_TRUE(update.IsOpen());
    // Position 6 - 2 = 4 is where Truncate cuts, so the mark and 0x1234 remain.
    EXPECT_TRUE(update.Seek(-2, kMMSeekEnd));
    EXPECT_TRUE(update.Truncate());
  }
  EXPECT_EQ(datakit::read_file(hard_disk().path() / "NEW.BIN"), (Bytes{0x49, 0x49, 0x34, 0x12}));
}

TEST_F(StreamsFile, NamesCannotLeaveTheirDirectory) {
  WriteHardDisk("SECRET.TXT", Bytes{1});
  // Puts a file in SUB so that the directory exists and a missing one cannot explain the failed
  // opens.
  hard_disk().file("SUB/x");
  for (const char* name :
       {"..\\SECRET.TXT", "\\SECRET.TXT", "C:\\SECRET.TXT", "SUB\\..\\..\\SECRET.TXT", ".."}) {
    MMFileStream stream("C:\\SUB\\", name);
    EXPECT_FALSE(stream.IsOpen()) << name;
  }
}

}  // namespace
