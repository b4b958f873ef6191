#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <vector>

#include "data_drives_fixture.h"
#include "framework/streams/cd_file_stream.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using plat::Answer;

class StreamsCd : public DataDrivesTest {
 protected:
  void SetUp() override {
    DataDrivesTest::SetUp();
    Bytes counting(64);
    std::iota(counting.begin(), counting.end(), 0);
    WriteDisc("TAMSEL.BIN", counting);
    WriteHardDisk("TAMSEL.BIN", counting);
  }
  std::size_t Boxes() { return platform().boxes().size(); }
};

TEST_F(StreamsCd, CancelOnTheBoxFailsTheRead) {
  MMCDFileStream stream("D:\\", "TAMSEL.BIN");
  ASSERT_TRUE(stream.IsOpen());
  MMInjectReadFaults("D:\\", 1);
  platform().queue_answer(Answer::Cancel);
  std::array<std::uint8_t, 8> buffer{};
  EXPECT_FALSE(stream.Read(buffer.data(), 8));
  EXPECT_NE(stream.Error(), 0);
  ASSERT_EQ(Boxes(), 1u);
  const auto& [request, answer] = platform().boxes()[0];
  EXPECT_EQ(request.text, "Reinsert the CD");
  EXPECT_EQ(request.caption, "Missing CD");
  EXPECT_EQ(request.buttons, plat::Buttons::OkCancel);
  EXPECT_EQ(request.icon, plat::BoxIcon::Error);
  EXPECT_TRUE(request.system_modal);
  EXPECT_EQ(answer, Answer::Cancel);
}

// The disc fails twice, the second time after part of the data arrived; OK each time repeats the whole
// request from where it began, so the bytes come out in place.
TEST_F(StreamsCd, OkRepeatsTheWholeRequestFromItsStart) {
  MMCDFileStream stream("D:\\", "TAMSEL.BIN");
  ASSERT_TRUE(stream.Seek(10, kMMSeekStart));
  MMInjectReadFaults("D:\\", 2, 5);
  platform().queue_answer(Answer::Ok);
  platform().queue_answer(Answer::Ok);
  std::array<std::uint8_t, 8> buffer{};
  ASSERT_TRUE(stream.Read(buffer.data(), 8));
  EXPECT_EQ(Boxes(), 2u);
  EXPECT_EQ(buffer, (std::array<std::uint8_t, 8>{10, 11, 12, 13, 14, 15, 16, 17}));
  EXPECT_EQ(stream.Tell(), 18);
}

// Only a device failure of a file on the disc asks for the disc: a failure on the hard disk, and a read that
// runs into the end of a file on the disc, fail at once.
TEST_F(StreamsCd, NoBoxForTheHardDiskOrTheEndOfAFile) {
  MMCDFileStream on_hard_disk("C:\\", "TAMSEL.BIN");
  MMInjectReadFaults("C:\\", 1);
  std::array<std::uint8_t, 8> buffer{};
  EXPECT_FALSE(on_hard_disk.Read(buffer.data(), 8));

  MMCDFileStream on_disc("D:\\", "TAMSEL.BIN");
  ASSERT_TRUE(on_disc.Seek(60, kMMSeekStart));
  EXPECT_FALSE(on_disc.Read(buffer.data(), 8));
  EXPECT_EQ(on_disc.Error(), -1);
  EXPECT_EQ(Boxes(), 0u);
}

TEST_F(StreamsCd, WithoutADialogServiceTheBoxCountsAsCancelled) {
  MMCDFileStream::SetDialogs(nullptr);
  MMCDFileStream stream("D:\\", "TAMSEL.BIN");
  MMInjectReadFaults("D:\\", 1);
  std::array<std::uint8_t, 4> buffer{};
  EXPECT_FALSE(stream.Read(buffer.data(), 4));
}

}  // namespace
