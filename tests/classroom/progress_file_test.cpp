// The player progress file: reading good and damaged files (datakit writes them), writing them whole, and the
// counters' bounds.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "classroom/shell/progress/player_progress.h"
#include "classroom/shell/progress/whole_file_writer.h"
#include "datakit/classroom/classroom_records.h"
#include "datakit/temp_dir.h"
#include "framework/streams/drives.h"

namespace {

namespace dc = datakit::classroom;

class ProgressFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(MMMountDrive({"C:\\", saves_.path().string(), MMDriveType::Fixed, "", false}));
  }
  void TearDown() override {
    SetSaveFileLayer(nullptr);
    MMUnmountAllDrives();
  }
  void WriteFile(const std::string& name, const std::string& text) {
    std::ofstream(saves_.path() / name, std::ios::binary) << text;
  }
  std::string ReadFile(const std::string& name) {
    std::ifstream in(saves_.path() / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  bool Exists(const std::string& name) { return std::filesystem::exists(saves_.path() / name); }

  static dc::ProgressCells SampleCells() {
    dc::ProgressCells cells{};
    for (int g = 0; g < 6; ++g)
      for (int l = 0; l < 3; ++l)
        for (int c = 0; c < 4; ++c) cells[g][l][c] = static_cast<std::int16_t>(g * 100 + l * 10 + c);
    return cells;
  }

  datakit::TempDir saves_;
  PlayerProgress progress_;
  const MMDirectory folder_{"C:\\"};
};

TEST_F(ProgressFileTest, ReadsEachKindOfFileAsItShould) {
  const dc::ProgressCells cells = SampleCells();
  const std::string good = dc::progress_file(cells);
  std::string missingValue = good;
  missingValue.replace(missingValue.find("100,101,102,103"), 15, "100,101,102");
  std::string wide = good;
  wide.replace(wide.find("100,101,102,103"), 15, "100,101,102,40000");
  struct Case {
    const char* name;
    std::string text;
    int result;           // Open's result
    std::int16_t right;   // GetRight(1, 0) afterwards (first cell of group 1)
    std::int16_t played;  // GetPlayed(0, 2)
    bool backup;          // the next save keeps the old file aside first
  };
  const Case cases[] = {
      {"good", good, 1, 100, 23, false},
      {"CR LF line ends", dc::progress_file(cells, "\r\n"), 1, 100, 23, false},
      {"short", good.substr(0, good.find("100,101")), 0, 0, 23, true},
      {"a value missing", missingValue, 0, 0, 23, true},
      {"a value beyond 16 bits", wide, 0, 0, 23, true},
      {"another version", dc::progress_file(cells, "\n", "Tamsel Lernwick v2.0"), 1, 0, 0, true},
      {"empty", "", 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile("ABCD.DAT", c.text);
    EXPECT_EQ(progress_.Open(folder_, "ABCD.DAT", "ABCD"), c.result);
    EXPECT_EQ(progress_.GetRight(1, 0), c.right);
    EXPECT_EQ(progress_.GetPlayed(0, 2), c.played);
    EXPECT_EQ(progress_.KeepsBackup(), c.backup);
  }
}

TEST_F(ProgressFileTest, ANewPlayerHasNoFileAndTheFirstSaveWritesNineteenLines) {
  EXPECT_EQ(progress_.Open(folder_, "NEW.DAT", "NEW"), 0);
  EXPECT_FALSE(Exists("NEW.DAT"));
  ASSERT_EQ(progress_.Save(), 1);
  std::string expected = "Tamsel Lernwick v1.0\n";
  for (int i = 0; i < 18; ++i) expected += "0,0,0,0\n";
  EXPECT_EQ(ReadFile("NEW.DAT"), expected);
}

TEST_F(ProgressFileTest, CountersRoundTripAndStopAtTheLargestValue) {
  progress_.Open(folder_, "ROUND.DAT", "ROUND");
  progress_.AddRight(2, 1);
  progress_.AddWrong(5, 2);
  progress_.AddMedal(0, 0);
  for (int i = 0; i < 3; ++i) progress_.AddPlayed(3, 0);
  EXPECT_TRUE(progress_.IsDirty());
  ASSERT_EQ(progress_.Save(), 1);
  EXPECT_FALSE(progress_.IsDirty());
  PlayerProgress again;
  ASSERT_EQ(again.Open(folder_, "ROUND.DAT", "ROUND"), 1);
  EXPECT_EQ(again.Counters(), progress_.Counters());
  EXPECT_EQ(again.GetPlayed(3, 0), 3);

  dc::ProgressCells cells{};
  cells[4][1][0] = 32767;
  WriteFile("FULL.DAT", dc::progress_file(cells));
  ASSERT_EQ(progress_.Open(folder_, "FULL.DAT", "FULL"), 1);
  progress_.AddRight(4, 1);
  EXPECT_EQ(progress_.GetRight(4, 1), 32767);
}

TEST_F(ProgressFileTest, GroupsAndLevelsOutsideTheTableChangeNothing) {
  progress_.Open(folder_, "X.DAT", "X");
  const std::pair<int, int> outside[] = {{-1, 0}, {6, 0}, {255, 1}, {0, -1}, {0, 3}, {2, 200}};
  for (const auto& [group, level] : outside) {
    progress_.AddRight(group, level);
    progress_.AddMedal(group, level);
    EXPECT_EQ(progress_.GetRight(group, level), 0);
  }
  EXPECT_FALSE(progress_.IsDirty());
  EXPECT_EQ(progress_.Counters(), ProgressCounters{});
}

TEST_F(ProgressFileTest, ADamagedFileIsKeptAsideBeforeTheFirstSave) {
  const std::string damaged = "Tamsel Lernwick v1.0\n1,2,3,4\n5,6\n";
  WriteFile("KID.DAT", damaged);
  EXPECT_EQ(progress_.Open(folder_, "KID.DAT", "KID"), 0);
  EXPECT_EQ(progress_.GetRight(0, 0), 1);
  progress_.AddRight(0, 0);
  ASSERT_EQ(progress_.Save(), 1);
  EXPECT_EQ(ReadFile("KID.DAT.bak"), damaged);
  EXPECT_EQ(ReadFile("KID.DAT").substr(0, 29), "Tamsel Lernwick v1.0\n2,2,3,4\n");
}

TEST_F(ProgressFileTest, NamesThatLeaveTheSaveFolderAreRefused) {
  for (const char* name : {"../OUT.DAT", "..\\OUT.DAT", "", "A\\B.DAT"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(progress_.Open(folder_, name, "X"), 0);
    EXPECT_EQ(progress_.Save(), 0);
  }
  PlayerProgress noFolder;
  EXPECT_EQ(noFolder.Save(), 0);
}

// A file layer whose writes fail after a number of bytes, as a full disc or a pulled drive would.
class FailingLayer : public SaveFileLayer {
 public:
  explicit FailingLayer(std::size_t budget) : budget_(budget) {}
  bool Create(const std::string& path) override { return host_.Create(path); }
  bool Write(std::string_view bytes) override {
    const std::size_t allowed = std::min(bytes.size(), budget_);
    host_.Write(bytes.substr(0, allowed));
    budget_ -= allowed;
    return allowed == bytes.size();
  }
  bool Close() override { return host_.Close(); }
  bool Replace(const std::string& from, const std::string& to) override { return host_.Replace(from, to); }
  void Remove(const std::string& path) override { host_.Remove(path); }

 private:
  SaveFileLayer& host_ = DefaultSaveFileLayer();
  std::size_t budget_;
};

TEST_F(ProgressFileTest, AWriteThatFailsHalfWayLeavesTheOldFileIntact) {
  const std::string old = dc::progress_file(SampleCells());
  WriteFile("MIA.DAT", old);
  ASSERT_EQ(progress_.Open(folder_, "MIA.DAT", "MIA"), 1);
  progress_.AddRight(0, 0);
  FailingLayer layer(40);
  SetSaveFileLayer(&layer);
  EXPECT_EQ(progress_.Save(), 0);
  EXPECT_TRUE(progress_.IsDirty());
  EXPECT_EQ(ReadFile("MIA.DAT"), old);
  EXPECT_FALSE(Exists("MIA.DAT.new"));
  SetSaveFileLayer(nullptr);
  EXPECT_EQ(progress_.Save(), 1);
  EXPECT_NE(ReadFile("MIA.DAT"), old);
}

TEST(ProgressText, FormatAndParseAgreeWithTheDatakitWriter) {
  dc::ProgressCells cells{};
  cells[0][0] = {-5, 0, 7, 32767};
  cells[5][2] = {1, -32768, 3, 4};
  ProgressCounters counters{};
  for (int g = 0; g < 6; ++g)
    for (int l = 0; l < 3; ++l)
      for (int c = 0; c < 4; ++c) counters[g][l][c] = cells[g][l][c];
  const std::string text = dc::progress_file(cells);
  EXPECT_EQ(FormatProgressText(counters), text);
  ProgressCounters parsed{};
  ASSERT_EQ(ParseProgressText({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, parsed),
            ProgressReadResult::kComplete);
  EXPECT_EQ(parsed, counters);
}

}  // namespace
