// The player progress file: reading good and damaged files (datakit writes them), writing them whole, and the
// counters' bounds.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "classroom/shell/app/kept_work_carry.h"
#include "classroom/shell/progress/player_progress.h"
#include "datakit/classroom/classroom_records.h"
#include "datakit/temp_dir.h"
#include "framework/streams/drives.h"
#include "platform/files/file_lock.h"

namespace {

namespace dc = datakit::classroom;

class ProgressFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(MMMountDrive({"C:\\", saves_.path().string(), MMDriveType::Fixed, "", false}));
  }
  void TearDown() override { MMUnmountAllDrives(); }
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
  // The text of group 1's first cell replaced by `line`.
  auto with_line = [&](const std::string& line) {
    std::string text = good;
    text.replace(text.find("100,101,102,103"), 15, line);
    return text;
  };
  // Group 0's last cell grown past the 63 bytes a line holds: the rest of it is read as the next line.
  std::string overLong = good;
  overLong.replace(overLong.find("20,21,22,23\n"), 12, "20,21,22,23" + std::string(60, ' ') + "\n");
  struct Case {
    const char* name;
    std::string text;
    int result;           // Open's result
    std::int16_t right;   // GetRight(1, 0) afterwards (first cell of group 1)
    std::int16_t played;  // GetPlayed(0, 2)
    bool backup;          // the next save keeps the old file aside first
  };
  // A file not read whole is damaged; one read whole, or empty, is sound.
  const Case cases[] = {
      {"good", good, 1, 100, 23, false},
      {"CR LF line ends", dc::progress_file(cells, "\r\n"), 1, 100, 23, false},
      {"white space before the numbers", with_line(" 100,\t101, 102,  103"), 1, 100, 23, false},
      {"text after the fourth number", with_line("100,101,102,103 ,9 done"), 1, 100, 23, false},
      {"a trailing space", with_line("100,101,102,103 "), 1, 100, 23, false},
      {"a signed number", with_line("+100,101,102,-103"), 1, 100, 23, false},
      {"a value beyond 16 bits", with_line("40000,101,102,103"), 1, 32767, 23, false},
      {"a value below 16 bits", with_line("-99999999999,101,102,103"), 1, -32768, 23, false},
      {"short", good.substr(0, good.find("100,101")), 0, 0, 23, true},
      {"a value missing", with_line("100,101,102"), 0, 0, 23, true},
      {"a space before a comma", with_line("100 ,101,102,103"), 0, 0, 23, true},
      {"a word for a number", with_line("100,101,many,103"), 0, 0, 23, true},
      {"an over-long line", overLong, 0, 0, 23, true},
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
    EXPECT_EQ(progress_.FileState(), c.backup ? ProgressFileState::kDamaged : ProgressFileState::kSound);
  }
}

// The version line and 18 counter lines, then the line naming the child (in UTF-8), which readers of the
// counters never reach.
TEST_F(ProgressFileTest, ANewPlayerHasNoFileAndTheFirstSaveWritesNineteenLinesAndHerName) {
  EXPECT_EQ(progress_.Open(folder_, "NEW.DAT", "N\xC9O"), 0);
  EXPECT_FALSE(Exists("NEW.DAT"));
  ASSERT_EQ(progress_.Save(), 1);
  std::string expected = "Tamsel Lernwick v1.0\n";
  for (int i = 0; i < 18; ++i) expected += "0,0,0,0\n";
  EXPECT_EQ(ReadFile("NEW.DAT"), expected + "Player=N\xC3\x89O\n");
}

// The kept rounds a file says its counters hold (a line after the child's name) are said on by every save,
// at this computer or another, so that a carry of one of them cut short knows it is in; older readers read
// the counters as ever. A file keeps the last of them only, in the order they came.
TEST_F(ProgressFileTest, ASaveKeepsTheKeptRoundsTheFileHolds) {
  const std::string counters = dc::progress_file(SampleCells());
  WriteFile("MIA.DAT", counters + "Player=MIA\nRounds=0123456789abcdef,fedcba9876543210\n");
  ASSERT_EQ(progress_.Open(folder_, "MIA.DAT", "MIA"), 1);
  progress_.AddRight(0, 0);
  ASSERT_EQ(progress_.Save(), 1);
  const std::string saved = ReadFile("MIA.DAT");
  const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(saved.data()), saved.size());
  EXPECT_EQ(ProgressFileRounds(bytes), (std::vector<std::string>{"0123456789abcdef", "fedcba9876543210"}));
  EXPECT_EQ(ProgressFilePlayer(bytes), std::optional<std::string>("MIA"));
  PlayerProgress again;
  ASSERT_EQ(again.Open(folder_, "MIA.DAT", "MIA"), 1);
  EXPECT_EQ(again.GetRight(0, 0), 1);

  std::vector<std::string> many;
  for (int i = 0; i < 70; ++i) {
    char name[17];
    std::snprintf(name, sizeof name, "%016x", i);
    many.push_back(name);
  }
  const std::string text = FormatProgressText({}, "MIA", many);
  const auto kept =
      ProgressFileRounds(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  EXPECT_EQ(kept, std::vector<std::string>(many.end() - static_cast<long>(kMaxProgressRounds), many.end()));
  EXPECT_LE(text.size(), PlayerProgress::kMaxFileSize);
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

// Lines after the ones a progress file holds are not read, however many they are: the counts of the first
// lines are the child's, kept through the next save; a file damaged before them is kept as far as it can be
// read.
TEST_F(ProgressFileTest, WhatFollowsTheCountsNeverCostsThem) {
  const dc::ProgressCells cells = SampleCells();
  const std::string good = dc::progress_file(cells);
  const auto further = [](int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) text += "7,7,7,7\n";
    return text;
  };
  const std::string cut = good.substr(0, good.find("100,101"));
  ASSERT_GT(further(600).size(), PlayerProgress::kMaxFileSize) << "longer than what is read of a file";
  struct Case {
    const char* name;
    std::string text;
    std::int16_t right;  // GetRight(0, 2) before and after the save (third cell)
    std::int16_t last;   // GetPlayed(5, 2): the last cell
    bool damaged;
  };
  const Case cases[] = {
      {"20 further lines", good + further(20), 20, 523, false},
      {"600 further lines", good + further(600), 20, 523, false},
      {"cut, then 600 further lines", cut + "x\n" + further(600), 20, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(saves_.path() / "KID.DAT.bak");
    WriteFile("KID.DAT", c.text);
    progress_.Open(folder_, "KID.DAT", "KID");
    EXPECT_EQ(progress_.FileState(), c.damaged ? ProgressFileState::kDamaged : ProgressFileState::kSound);
    EXPECT_EQ(progress_.GetRight(0, 2), c.right);
    EXPECT_EQ(progress_.GetPlayed(5, 2), c.last);
    progress_.AddWrong(0, 0);
    ASSERT_EQ(progress_.Save(), 1);
    PlayerProgress again;
    ASSERT_EQ(again.Open(folder_, "KID.DAT", "KID"), 1);
    EXPECT_EQ(again.GetRight(0, 2), c.right);
    EXPECT_EQ(again.GetPlayed(5, 2), c.last);
    EXPECT_EQ(again.GetWrong(0, 0), 2);
    EXPECT_EQ(Exists("KID.DAT.bak"), c.damaged);
    if (c.damaged) EXPECT_TRUE(ReadFile("KID.DAT.bak") == c.text) << "the damaged file is kept whole";
  }
}

// A file that is there but cannot be read may hold work we cannot see: nothing is read, nothing written over,
// nothing removed, and the save counts as done (the answers stay in memory). Permissions do not hold back
// root: the file is opened by a child that gave up root first.
TEST_F(ProgressFileTest, AFileThatCannotBeReadIsNeverWrittenOverNorRemoved) {
  const std::string old = dc::progress_file(SampleCells());
  WriteFile("LOCKED.DAT", old);
  std::filesystem::permissions(saves_.path(), std::filesystem::perms::all);
  std::filesystem::permissions(saves_.path() / "LOCKED.DAT", std::filesystem::perms::none);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
    int failed = 0;
    const auto check = [&failed](bool ok, int bit) {
      if (!ok) failed |= bit;
    };
    check(progress_.Open(folder_, "LOCKED.DAT", "LOCKED") == 0, 4);
    check(progress_.FileState() == ProgressFileState::kUnreadable, 8);
    check(progress_.ReadError() == plat::FileError::AccessDenied, 16);
    progress_.AddRight(0, 0);
    check(progress_.Save() == 1, 32);
    check(!progress_.IsDirty() && progress_.GetRight(0, 0) == 1, 64);
    check(progress_.KeepsBackup() == false, 128);
    ::_exit(failed);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  std::filesystem::permissions(saves_.path() / "LOCKED.DAT", std::filesystem::perms::owner_read);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the checks that failed, as bits";
  EXPECT_EQ(ReadFile("LOCKED.DAT"), old);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(saves_.path()))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"LOCKED.DAT"}) << "no copy, no temporary file";
}

// The copy of a damaged file is kept when asked (at sign-in), before any save: a file too large to be ours is
// moved whole to its copy, unread.
TEST_F(ProgressFileTest, ADamagedFilesCopyIsKeptWhenAsked) {
  const std::string cut = "Tamsel Lernwick v1.0\n1,2,3,4\n5,6\n";
  const std::string large = std::string(PlayerProgress::kMaxFileSize + 1, 'x');
  for (const std::string& damaged : {cut, large}) {
    SCOPED_TRACE(damaged.size());
    WriteFile("KID.DAT", damaged);
    std::filesystem::remove(saves_.path() / "KID.DAT.bak");
    progress_.Open(folder_, "KID.DAT", "KID");
    EXPECT_EQ(progress_.FileState(), ProgressFileState::kDamaged);
    EXPECT_EQ(progress_.CellsRead(), damaged == cut ? 1 : 0);
    EXPECT_EQ(progress_.KeepDamagedCopy(), plat::FileError::None);
    EXPECT_FALSE(progress_.KeepsBackup());
    EXPECT_TRUE(ReadFile("KID.DAT.bak") == damaged);
    ASSERT_EQ(progress_.Save(), 1);
    EXPECT_TRUE(ReadFile("KID.DAT.bak") == damaged) << "the save made no second copy";
    EXPECT_EQ(ReadFile("KID.DAT").substr(0, 21), "Tamsel Lernwick v1.0\n");
  }
}

// Without its copy a damaged file is never written over.
TEST_F(ProgressFileTest, ADamagedFileWhoseCopyCannotBeKeptIsNotWrittenOver) {
  const std::string damaged = "Tamsel Lernwick v1.0\n1,2,3,4\n5,6\n";
  WriteFile("KID.DAT", damaged);
  std::filesystem::create_directories(saves_.path() / "KID.DAT.bak");
  progress_.Open(folder_, "KID.DAT", "KID");
  EXPECT_EQ(progress_.KeepDamagedCopy(), plat::FileError::IsDirectory);
  progress_.AddRight(0, 0);
  EXPECT_EQ(progress_.Save(), 0);
  EXPECT_EQ(progress_.LastUnwrittenFile(), "KID.DAT.bak");
  EXPECT_EQ(ReadFile("KID.DAT"), damaged);
  std::filesystem::remove(saves_.path() / "KID.DAT.bak");
  EXPECT_EQ(progress_.Save(), 1);
  EXPECT_EQ(ReadFile("KID.DAT.bak"), damaged);
  EXPECT_EQ(ReadFile("KID.DAT").substr(0, 29), "Tamsel Lernwick v1.0\n2,2,3,4\n");
}

// Answers that could not be saved belong to the child who gave them: the next child opened (or the same
// child signing in again) starts with nothing unsaved, so a save of theirs has nothing to lose.
TEST_F(ProgressFileTest, AnOpenStartsWithNothingUnsaved) {
  WriteFile("KID.DAT", "Tamsel Lernwick v1.0\n1,2,3,4\n5,6\n");
  std::filesystem::create_directories(saves_.path() / "KID.DAT.bak");
  WriteFile("SIB.DAT", dc::progress_file(SampleCells()));
  for (const char* next : {"SIB.DAT", "KID.DAT"}) {
    SCOPED_TRACE(next);
    progress_.Open(folder_, "KID.DAT", "KID");
    progress_.AddRight(0, 0);
    ASSERT_EQ(progress_.Save(), 0) << "the damaged file's copy cannot be kept";
    ASSERT_TRUE(progress_.IsDirty());
    progress_.Open(folder_, next, "NEXT");
    EXPECT_FALSE(progress_.IsDirty());
  }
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

// Writes beyond `limit` bytes fail for as long as it lives, as on a full disc (the file size limit, with
// its signal ignored, makes write() answer EFBIG).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t limit) {
    getrlimit(RLIMIT_FSIZE, &old_);
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = old_;
    lowered.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit old_{};
  void (*old_handler_)(int) = nullptr;
};

TEST_F(ProgressFileTest, AWriteThatFailsHalfWayLeavesTheOldFileIntact) {
  const std::string old = dc::progress_file(SampleCells());
  WriteFile("MIA.DAT", old);
  ASSERT_EQ(progress_.Open(folder_, "MIA.DAT", "MIA"), 1);
  progress_.AddRight(0, 0);
  {
    FileSizeLimit full_disc(40);
    EXPECT_EQ(progress_.Save(), 0);
  }
  EXPECT_TRUE(progress_.IsDirty());
  EXPECT_EQ(ReadFile("MIA.DAT"), old);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(saves_.path()))
    names.push_back(entry.path().filename().string());
  std::ranges::sort(names);
  // The lock file stays beside the progress file: it is the place of the lock, never replaced.
  EXPECT_EQ(names, (std::vector<std::string>{"MIA.DAT", "MIA.DAT.lck"})) << "no temporary file is left";
  EXPECT_EQ(progress_.Save(), 1);
  EXPECT_NE(ReadFile("MIA.DAT"), old);
}

// The same child signed in at two computers, A and B, each having read her file at sign-in: what each adds is
// added to what the file holds when it writes, A's report shows what the file holds when it is shown, and a
// counter stops at the largest value.
TEST_F(ProgressFileTest, TwoComputersAddingToOneChildsFileKeepEveryAnswer) {
  dc::ProgressCells start{};
  start[1][0] = {1, 1, 0, 1};
  start[4][1] = {32766, 0, 0, 0};
  WriteFile("C.DAT", dc::progress_file(start));
  PlayerProgress a;
  PlayerProgress b;
  ASSERT_EQ(a.Open(folder_, "C.DAT", "C"), 1);
  ASSERT_EQ(b.Open(folder_, "C.DAT", "C"), 1);
  b.AddRight(1, 0);
  b.AddPlayed(1, 0);
  b.AddMedal(1, 0);
  b.AddRight(4, 1);
  ASSERT_EQ(b.Save(), 1);
  a.AddWrong(1, 0);
  a.AddPlayed(1, 0);
  a.AddRight(4, 1);
  EXPECT_EQ(a.GetPlayed(1, 0), 2) << "A's count before it looks at the file again";
  a.Refresh();
  EXPECT_EQ(a.GetPlayed(1, 0), 3);
  EXPECT_EQ(a.GetMedals(1, 0), 1);
  EXPECT_TRUE(a.IsDirty()) << "A's own answers are still to be written";
  ASSERT_EQ(a.Save(), 1);
  dc::ProgressCells both = start;
  both[1][0] = {2, 2, 1, 3};
  both[4][1] = {32767, 0, 0, 0};
  EXPECT_EQ(ReadFile("C.DAT"), dc::progress_file(both) + "Player=C\n");
  // A's save wrote nothing twice: saving again changes nothing.
  ASSERT_EQ(a.Save(), 1);
  EXPECT_EQ(ReadFile("C.DAT"), dc::progress_file(both) + "Player=C\n");
  EXPECT_EQ(a.GetRight(4, 1), 32767);
}

// Eight computers, each with the same child signed in, save at the same moment: every one's game is kept.
TEST_F(ProgressFileTest, SavesAtTheSameMomentOnManyComputersAllCount) {
  WriteFile("C.DAT", dc::progress_file(dc::ProgressCells{}));
  constexpr int kRuns = 8;
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  std::vector<pid_t> runs;
  for (int i = 0; i < kRuns; ++i) {
    const pid_t run = ::fork();
    if (run == 0) {
      ::close(go[1]);
      PlayerProgress progress;
      progress.Open(folder_, "C.DAT", "C");
      progress.AddPlayed(1, 0);
      char byte = 0;
      // All of them have read the file before any of them saves.
      const bool started = ::read(go[0], &byte, 1) == 0;
      ::_exit(started && progress.Save() == 1 ? 0 : 1);
    }
    runs.push_back(run);
  }
  ::close(go[0]);
  ::usleep(200000);
  ::close(go[1]);
  for (const pid_t run : runs) {
    int status = 0;
    ASSERT_EQ(::waitpid(run, &status, 0), run);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  PlayerProgress after;
  ASSERT_EQ(after.Open(folder_, "C.DAT", "C"), 1);
  EXPECT_EQ(after.GetPlayed(1, 0), kRuns);
}

// Another computer holds the child's file for longer than a save waits: nothing is written, the save says
// why, and the change stays for the next save, which adds it to what the file holds then.
TEST_F(ProgressFileTest, AFileHeldElsewhereIsNotWrittenAndTheChangeWaitsForTheNextSave) {
  dc::ProgressCells start{};
  start[1][0] = {1, 1, 0, 1};
  WriteFile("C.DAT", dc::progress_file(start));
  ASSERT_EQ(progress_.Open(folder_, "C.DAT", "C"), 1);
  progress_.AddPlayed(1, 0);
  {
    const plat::FileLockAttempt elsewhere =
        plat::lock_file(ProgressLockPath((saves_.path() / "C.DAT").string()), std::chrono::milliseconds(0));
    ASSERT_TRUE(elsewhere.held());
    EXPECT_EQ(progress_.Save(), 0);
    EXPECT_EQ(progress_.LastWriteError(), plat::FileError::Busy);
    EXPECT_EQ(progress_.LastUnwrittenFile(), "C.DAT");
    EXPECT_TRUE(progress_.IsDirty());
    EXPECT_EQ(ReadFile("C.DAT"), dc::progress_file(start));
    start[1][0] = {2, 1, 0, 2};  // the holder's game
    WriteFile("C.DAT", dc::progress_file(start));
  }
  ASSERT_EQ(progress_.Save(), 1);
  start[1][0] = {2, 1, 0, 3};
  EXPECT_EQ(ReadFile("C.DAT"), dc::progress_file(start) + "Player=C\n");
}

// Her class folder is a stick, pulled out while she plays: her round is kept in the kept-work folder. Once
// the stick is back, the counters she is shown (her report and its printout) count that round with those her
// file holds, before it is carried, while a carry has it claimed and after, never twice.
TEST_F(ProgressFileTest, ARoundKeptWhileHerFolderWasAwayIsCountedOnceItIsBack) {
  namespace fs = std::filesystem;
  const fs::path stick = saves_.path() / "stick";
  const fs::path pulled = saves_.path() / "pulled";
  const fs::path kept = saves_.path() / "kept";
  fs::create_directories(stick);
  MMUnmountAllDrives();
  ASSERT_TRUE(MMMountDrive({"C:\\", stick.string(), MMDriveType::Fixed, "", false}));
  ProgressCounters before{};
  before[1][0] = {3, 1, 0, 2};
  WriteFile("stick/C.DAT", FormatProgressText(before, "C"));
  progress_.Open(folder_, "C.DAT", "C");
  progress_.SetKeptFolder(kept.string());
  fs::rename(stick, pulled);
  progress_.AddRight(1, 0);
  progress_.AddPlayed(1, 0);
  ASSERT_EQ(progress_.Save(), 1);
  ASSERT_TRUE(progress_.FoundFolderAway());
  const auto shown = [this] {
    return std::to_string(progress_.GetRight(1, 0)) + "," + std::to_string(progress_.GetPlayed(1, 0));
  };
  progress_.Refresh();
  EXPECT_EQ(shown(), "4,3") << "while the stick is out";
  fs::rename(pulled, stick);
  progress_.Refresh();
  EXPECT_EQ(shown(), "4,3") << "the stick back";
  progress_.AddPlayed(1, 0);
  ASSERT_EQ(progress_.Save(), 1);
  progress_.Refresh();
  EXPECT_EQ(shown(), "4,4") << "a round saved in her file since";
  fs::rename(kept / "C.DAT", kept / "C.DAT.carrying");
  progress_.Refresh();
  EXPECT_EQ(shown(), "4,4") << "claimed by a carry";
  fs::rename(kept / "C.DAT.carrying", kept / "C.DAT");
  ASSERT_EQ(CarryKeptWork(kept.string(), stick.string(), std::chrono::milliseconds(0)).outcome,
            KeptWorkCarry::Outcome::kCarried);
  progress_.Refresh();
  EXPECT_EQ(shown(), "4,4") << "carried into her file";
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
