// The save slots in the installation folder and the scrapbook page files: scans, failed saves, missing pages.
#include "adventure/saves/save_slots.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "adventure/saves/run_pages_folder.h"
#include "adventure/saves/save_file.h"
#include "adventure/saves/scrapbook_store.h"
#include "adventure/saves/unwritten_pages.h"
#include "datakit/adventure/save_writer.h"
#include "datakit/temp_dir.h"
#include "tests/fat_stick.h"
#include "tests/immutable_file.h"
#include "tests/killed_run.h"
#include "tests/player_account.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

Bytes Record(const std::string& name, int finished = 0) {
  datakit::adv::SaveRecordFields fields;
  fields.name = name;
  fields.finished = finished;
  return datakit::adv::write_progress_record(fields);
}

// A whole save: the record, then ten blank pages.
Bytes SaveOf(const Bytes& record) {
  return datakit::adv::write_save_file(record, {});
}

Bytes RecordFile(const std::string& name, int finished = 0) {
  return SaveOf(Record(name, finished));
}

// The first `n` bytes of a file.
Bytes Cut(const Bytes& bytes, std::size_t n) {
  return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
}

TEST(SaveSlots, Scans) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, Bytes>> files;  // slot, contents
    std::string name;
    int found;       // FindSaveSlot
    int first_free;  // FirstFreeSaveSlot after the scan
    std::vector<int> deleted;
    std::vector<int> told = {};  // files of the name that are not whole saves (ScanSaveSlots)
    bool capitals = false;  // the files are named "<n>.SAV", as a copy from another system may leave them
  };
  std::vector<std::pair<int, Bytes>> all_ten;
  for (int i = 0; i < 10; ++i) all_ten.push_back({i, RecordFile("p" + std::to_string(i))});
  Bytes unplayable = Record("ab");
  unplayable[16] = 99;  // the scene to resume
  Bytes unterminated(242, 'q');
  unterminated[240] = unterminated[241] = 0;  // not finished
  // A finished save of "ab" whose first bytes were overwritten: its record and size table are noise that
  // still reads as finished and named "ab", its pages behind are intact.
  Bytes damaged_start = RecordFile("ab", 1);
  for (std::size_t i = 16; i < 282; ++i) damaged_start[i] = static_cast<std::uint8_t>(i * 37 + 11);
  damaged_start[240] = 1;
  Bytes finished_cut_short = RecordFile("ab", 1);
  finished_cut_short.resize(finished_cut_short.size() - 1);
  Bytes finished_with_more = RecordFile("ab", 1);
  finished_with_more.push_back(0);
  const Case cases[] = {
      {"no files", {}, "ab", -1, 0, {}},
      {"own slot", {{0, RecordFile("zz")}, {1, RecordFile("ab")}}, "ab", 1, 2, {}},
      // A child's name is theirs whatever its capitals and the blanks around it; blanks inside count.
      {"capitals do not matter", {{0, RecordFile("Mia")}}, "mia", 0, 1, {}},
      {"all capitals", {{0, RecordFile("mia")}}, "MIA", 0, 1, {}},
      {"blanks before and after the name asked", {{0, RecordFile("Mia")}}, "  mia ", 0, 1, {}},
      {"blanks around the name saved", {{0, RecordFile(" Mia  ")}}, "MIA", 0, 1, {}},
      {"a blank inside is another name", {{0, RecordFile("mi a")}}, "mia", -1, 1, {}},
      {"another name of the same letters and more", {{0, RecordFile("mia")}}, "miam", -1, 1, {}},
      {"same name shares the first slot", {{3, RecordFile("ab")}, {5, RecordFile("ab")}}, "ab", 3, 0, {}},
      {"all ten used: none free", all_ten, "ab", -1, -1, {}},
      {"finished slot deleted", {{0, RecordFile("ab", 1)}, {1, RecordFile("ab")}}, "ab", 1, 0, {0}},
      {"finished only", {{2, RecordFile("ab", 1)}}, "ab", -1, 0, {2}},
      {"short file passed over", {{0, Bytes(100, 'a')}, {1, RecordFile("ab")}}, "ab", 1, 2, {}},
      // Read no further than its 16 bytes, the name is the player's; a record without its name's end cannot
      // be played from.
      {"name field without its end", {{0, SaveOf(unterminated)}}, std::string(16, 'q'), -1, 1, {}, {0}},
      {"name field without its end, shorter name", {{0, SaveOf(unterminated)}}, "qq", -1, 1, {}},
      // Files that are not whole saves stay where they are and are nobody's.
      {"a record without its pages", {{0, Record("ab", 1)}, {1, Record("ab")}}, "ab", -1, 2, {}, {0, 1}},
      {"damaged first bytes", {{0, damaged_start}}, "ab", -1, 1, {}, {0}},
      {"a finished save cut short", {{0, finished_cut_short}}, "ab", -1, 1, {}, {0}},
      {"a finished save with a byte more", {{0, finished_with_more}}, "ab", -1, 1, {}, {0}},
      {"random bytes", {{0, Bytes(5000, 1)}, {1, RecordFile("ab")}}, "ab", 1, 2, {}},
      // A damaged file is the player's to hear of only when its name field bears the player's name.
      {"a cut save of the name before a whole one",
       {{0, Cut(RecordFile(" AB"), 300)}, {2, RecordFile("ab")}},
       "ab",
       2,
       1,
       {},
       {0}},
      {"a cut save of another name", {{0, Cut(RecordFile("zed"), 300)}}, "ab", -1, 1, {}},
      {"a name without its end in a short file", {{0, Bytes{'a', 'b'}}}, "ab", -1, 1, {}},
      {"a whole save of the name that cannot be played from, then one that can",
       {{0, SaveOf(unplayable)}, {2, RecordFile("ab")}},
       "ab",
       2,
       1,
       {},
       {0}},
      {"a whole save of the name ends the scan", {{0, RecordFile("ab")}, {1, Record("ab")}}, "ab", 0, 2, {}},
      // A slot's file is its file whatever the capitals of its name.
      {"a save named in capitals", {{7, RecordFile("hana")}}, "hana", 7, 0, {}, {}, true},
      {"all ten named in capitals: none free", all_ten, "ab", -1, -1, {}, {}, true},
      {"a finished save named in capitals deleted",
       {{2, RecordFile("ab", 1)}, {4, RecordFile("ab")}},
       "ab",
       4,
       0,
       {2},
       {},
       true},
      {"a cut save of the name, named in capitals",
       {{0, Cut(RecordFile("ab"), 300)}},
       "ab",
       -1,
       1,
       {},
       {0},
       true},
  };
  for (const Case& c : cases) {
    datakit::TempDir dir;
    const auto file_name = [&c](int slot) { return std::to_string(slot) + (c.capitals ? ".SAV" : ".sav"); };
    for (const auto& [slot, bytes] : c.files) dir.write(file_name(slot), bytes);
    const std::string install = dir.path().string();
    const vorrit::SaveSlotScan scan = vorrit::ScanSaveSlots(install, c.name);
    EXPECT_EQ(scan.slot, c.found) << c.what;
    std::vector<int> told;
    for (const vorrit::UnreadableSave& save : scan.unreadable) told.push_back(save.slot);
    EXPECT_EQ(told, c.told) << c.what;
    EXPECT_EQ(vorrit::FindSaveSlot(install, c.name), c.found) << c.what;
    EXPECT_EQ(vorrit::FirstFreeSaveSlot(install), c.first_free) << c.what;
    for (const auto& [slot, bytes] : c.files) {
      const fs::path file = dir.file(file_name(slot));
      if (std::ranges::find(c.deleted, slot) != c.deleted.end())
        EXPECT_FALSE(fs::exists(file)) << c.what << ", slot " << slot;
      else
        EXPECT_EQ(datakit::read_file(file), bytes) << c.what << ", slot " << slot << " is kept as it was";
    }
  }
}

// A save of the player's name longer than any the title writes (its size table promises ten pages of 300000
// bytes, more than any page packs into, and the file holds them) is told as such, without being read whole.
TEST(SaveSlots, ASaveLongerThanAnyIsToldWithoutReadingIt) {
  Bytes overlong = Record("ab");
  for (int i = 0; i < 10; ++i) overlong.insert(overlong.end(), {0xE0, 0x93, 0x04, 0x00});
  overlong.resize(overlong.size() + 3000000, 0);
  datakit::TempDir dir;
  dir.write("0.sav", overlong);
  const vorrit::SaveSlotScan scan = vorrit::ScanSaveSlots(dir.path().string(), "ab");
  EXPECT_EQ(scan.slot, -1);
  ASSERT_EQ(scan.unreadable.size(), 1u);
  EXPECT_EQ(scan.unreadable[0].problem, "the file is longer than any saved game");
  EXPECT_EQ(datakit::read_file(dir.file("0.sav")), overlong);
}

class SaveFailures : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = RecordFile("old");
    dir_.write("4.sav", old_);
    fresh_ = vorrit::EncodeSaveFile(vorrit::ProgressRecord{}, vorrit::PageBlocks{});
  }
  void ExpectOldIntact() {
    EXPECT_EQ(datakit::read_file(dir_.file("4.sav")), old_);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_.path())) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"4.sav"}) << "no temporary file is left";
  }
  datakit::TempDir dir_;
  Bytes old_, fresh_;
};

TEST_F(SaveFailures, AnUnwritableFolderKeepsTheOldFile) {
  ::chmod(dir_.path().c_str(), 0555);
  // Permissions do not hold back root: the save is tried by a child that gave up root first.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
    ::_exit(vorrit::WriteSaveSlot(dir_.path().string(), 4, fresh_) == plat::FileError::None ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ::chmod(dir_.path().c_str(), 0755);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << "the save failed";
  ExpectOldIntact();
}

TEST_F(SaveFailures, ADiscThatFillsMidSaveKeepsTheOldFile) {
  // A file-size limit below the save's size makes the write fail part way, as a full disc does.
  rlimit old_limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  auto old_handler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old_limit;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const plat::FileError error = vorrit::WriteSaveSlot(dir_.path().string(), 4, fresh_);
  ::setrlimit(RLIMIT_FSIZE, &old_limit);
  ::signal(SIGXFSZ, old_handler);
  ASSERT_GT(fresh_.size(), 4096u);
  EXPECT_NE(error, plat::FileError::None);
  ExpectOldIntact();
}

TEST_F(SaveFailures, ASuccessfulSaveReplacesTheSlotWhole) {
  ASSERT_EQ(vorrit::WriteSaveSlot(dir_.path().string(), 4, fresh_), plat::FileError::None);
  EXPECT_EQ(datakit::read_file(dir_.file("4.sav")), fresh_);
  EXPECT_NE(vorrit::WriteSaveSlot(dir_.path().string(), 10, fresh_), plat::FileError::None);
}

// A save into a slot whose file is named in other capitals writes that file: the slot keeps one file, with
// its name as it was.
TEST(SaveSlots, ASaveIntoASlotNamedInOtherCapitalsReplacesThatFile) {
  const Bytes fresh = RecordFile("hana");
  for (const char* name : {"7.SAV", "7.Sav", "7.sav"}) {
    SCOPED_TRACE(name);
    datakit::TempDir dir;
    dir.write(name, RecordFile("old"));
    const std::string install = dir.path().string();
    EXPECT_EQ(vorrit::SaveSlotPath(install, 7), dir.file(name).string());
    ASSERT_EQ(vorrit::WriteSaveSlot(install, 7, fresh), plat::FileError::None);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path())) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{name});
    EXPECT_EQ(datakit::read_file(dir.file(name)), fresh);
  }
  datakit::TempDir empty;
  EXPECT_EQ(vorrit::SaveSlotPath(empty.path().string(), 3), empty.file("3.sav").string())
      << "a new slot's name";
}

// A save the account may not read (another child's, made by another account) is not a free slot: the next
// one is. Asked by a child that gave up root, which permissions do not hold back.
TEST(SaveSlots, ASaveTheAccountMayNotReadIsNoFreeSlot) {
  datakit::TempDir dir;
  ::chmod(dir.path().c_str(), 0755);
  ::chmod(dir.write("0.sav", RecordFile("ann")).c_str(), 0000);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(100);
    ::_exit(vorrit::FirstFreeSaveSlot(dir.path().string()));
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

// Only a slot nothing stands in is free: what else stands at slot 0's name (its own kind of thing) is passed
// over and left there; a link of the user's own that leads nowhere yet is the user's place for the save.
TEST(SaveSlots, ASlotSomethingStandsInIsNotFree) {
  const struct {
    const char* what;
    std::function<void(const fs::path& slot)> make;
    int first_free;
  } cases[] = {
      {"nothing", [](const fs::path&) {}, 0},
      {"a folder", [](const fs::path& slot) { fs::create_directory(slot); }, 1},
      {"a pipe", [](const fs::path& slot) { ASSERT_EQ(::mkfifo(slot.c_str(), 0644), 0); }, 1},
      {"the user's link to a file not there yet",
       [](const fs::path& slot) { fs::create_symlink(slot.parent_path() / "elsewhere.sav", slot); }, 0},
      {"the user's link to a folder",
       [](const fs::path& slot) {
         fs::create_directory(slot.parent_path() / "folder");
         fs::create_symlink(slot.parent_path() / "folder", slot);
       },
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    datakit::TempDir dir;
    const fs::path slot = dir.file("0.sav");
    c.make(slot);
    EXPECT_EQ(vorrit::FirstFreeSaveSlot(dir.path().string()), c.first_free);
    if (c.first_free != 0) {
      EXPECT_FALSE(vorrit::SaveSlotFree(dir.path().string(), 0));
      EXPECT_TRUE(fs::exists(fs::symlink_status(slot))) << "what stands there stays";
    }
  }
}

TEST(ScrapbookStore, BlankPagesComeFromTheDiscAndGoAtTheEnd) {
  datakit::TempDir disc, install;
  for (std::size_t i = 0; i < 10; ++i) {
    if (i == 6) continue;  // a page missing from the disc
    disc.write(std::string("tsl320/") + vorrit::kBlankPageNames[i],
               Bytes(211078, static_cast<std::uint8_t>(i + 1)));
  }
  install.write("SCRATCH6.TMP", Bytes(10, 0xAB));  // left from an earlier run
  const std::string dir = install.path().string();
  ASSERT_TRUE(vorrit::StartScrapbook(plat::PathResolver(disc.path().string()), dir));
  EXPECT_EQ(datakit::read_file(install.file("SCRATCH3.TMP")), Bytes(211078, 4));
  EXPECT_FALSE(fs::exists(install.file("SCRATCH6.TMP")));
  EXPECT_FALSE(vorrit::StartScrapbook(plat::PathResolver(disc.path().string()), ""));

  // The missing page is zeros in its block, not the previous page's bytes; the others carry two zero bytes.
  int missing = 0;
  const vorrit::PageBlocks pages = vorrit::ReadScrapbookPages(dir, &missing);
  EXPECT_EQ(missing, 1);
  EXPECT_EQ(pages[6], Bytes(vorrit::kPageBlockBytes, 0));
  Bytes five(vorrit::kPageBlockBytes, 6);
  five[211078] = five[211079] = 0;
  EXPECT_EQ(pages[5], five);

  EXPECT_FALSE(vorrit::DeleteScrapbookPages(dir)) << "page 6 was not there to delete";
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(fs::exists(vorrit::PageFilePath(dir, i)));
  EXPECT_EQ(vorrit::WriteScrapbookPages(dir, pages), vorrit::PageWriteErrors{});
  EXPECT_TRUE(vorrit::DeleteScrapbookPages(dir));
}

// Runs sharing an installation folder each keep their pages in a folder of their own. A start clears the
// folders of runs that died (nobody holds their marker): their pages, cut-short page writes and marker go,
// and the folder with them unless something else was put in it; live runs' folders, a link named like a page
// folder and other folders are not touched. A run's end removes its own folder alone.
TEST(RunPagesFolders, AStartClearsOnlyWhatRunsThatDiedLeft) {
  datakit::TempDir install, elsewhere;
  const std::string dir = install.path().string();
  vorrit::RunPagesFolder live, ending;
  ASSERT_EQ(live.Make(dir), plat::FileError::None);
  ASSERT_EQ(ending.Make(dir), plat::FileError::None);
  EXPECT_NE(live.name_path(), ending.name_path());
  EXPECT_EQ(fs::path(live.name_path()).parent_path(), install.path());
  for (const auto* run : {&live, &ending})
    ASSERT_EQ(plat::write_file_atomic(vorrit::PageFilePath(run->path(), 3), Bytes(9, 3)),
              plat::FileError::None);
  // What runs that died leave: their marker is a file that nobody holds.
  for (const char* died : {".pages-died01", ".pages-died02"}) {
    install.write(std::string(died) + "/SCRATCH0.TMP", Bytes(9, 1));
    install.write(std::string(died) + "/.SCRATCH1.TMP.tmp-a1b2c3", Bytes(9, 1));
    install.write(std::string(died) + "/run.lock", Bytes{});
  }
  install.write(".pages-died02/notes.txt", "a teacher's notes");
  install.write("pages-kept/SCRATCH0.TMP", Bytes(9, 1));
  install.write("pages-kept/run.lock", Bytes{});
  elsewhere.write("SCRATCH0.TMP", Bytes(9, 1));
  elsewhere.write("run.lock", Bytes{});
  fs::create_directory_symlink(elsewhere.path(), install.path() / ".pages-link01");

  EXPECT_EQ(vorrit::RemoveDeadRunsPages(dir, live.name_path()), 2);
  EXPECT_FALSE(fs::exists(install.file(".pages-died01")));
  EXPECT_EQ(fs::directory_iterator(install.file(".pages-died02"))->path().filename(), "notes.txt")
      << "only the title's files go";
  EXPECT_TRUE(fs::exists(install.file("pages-kept/SCRATCH0.TMP")));
  EXPECT_TRUE(fs::exists(elsewhere.file("SCRATCH0.TMP")));
  for (const auto* run : {&live, &ending})
    EXPECT_EQ(datakit::read_file(vorrit::PageFilePath(run->path(), 3)), Bytes(9, 3)) << "a live run's page";

  const std::string ended = ending.name_path();
  ending.Remove();
  EXPECT_FALSE(fs::exists(ended));
  EXPECT_EQ(datakit::read_file(vorrit::PageFilePath(live.name_path(), 3)), Bytes(9, 3));
  EXPECT_EQ(vorrit::RemoveDeadRunsPages(dir, live.name_path()), 0) << "the live run's folder stays";
  EXPECT_TRUE(fs::exists(live.name_path()));
}

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::ranges::sort(names);
  return names;
}

// A run in a child process that makes its pages folder in `install`, writes a page there and is killed: it
// leaves its folder as a run that died does. Answers whether its folder was made.
bool RunKilledWithItsPagesFolder(const fs::path& install) {
  return testing_titles::RunKilledAfter([&](const auto& killed_here) {
    vorrit::RunPagesFolder own;
    killed_here(own.Make(install.string()) == plat::FileError::None &&
                plat::write_file_atomic(vorrit::PageFilePath(own.name_path(), 3), Bytes(9, 3)) ==
                    plat::FileError::None);
  });
}

// A removal cut short leaves a run's folder without its marker (on a FUSE stick, one that took the marker
// away while it was held). A start tells it from one being made by a start that could not take the
// installation's lock by the time since its last change, on the file system's clock: the last change of its
// own new folder.
TEST(RunPagesFolders, AFolderLeftWithoutItsMarkerGoesOnceNoStartCanBeMakingIt) {
  const struct {
    const char* name;
    std::chrono::minutes age;
    const char* content;  // a file in it, or none
    bool goes;
  } cases[] = {
      {".pages-a1B2c3", std::chrono::minutes(60), nullptr, true},
      {".pages-d4E5f6", std::chrono::minutes(6), nullptr, true},
      {".pages-g7H8i9", std::chrono::minutes(0), nullptr, false},  // being made this moment
      {".pages-j1K2l3", std::chrono::minutes(4), nullptr, false},
      {".pages-m4N5o6", std::chrono::minutes(60), ".fuse_hidden0000000300000001", false},  // may be open
      {".pages-kept", std::chrono::minutes(60), nullptr, false},  // no name a run's folder has
  };
  datakit::TempDir install;
  for (const auto& c : cases) {
    fs::create_directory(install.path() / c.name);
    if (c.content != nullptr) install.write(std::string(c.name) + "/" + c.content, Bytes{});
  }
  vorrit::RunPagesFolder starting;
  ASSERT_EQ(starting.Make(install.path().string()), plat::FileError::None);
  const fs::file_time_type now = fs::last_write_time(starting.name_path());
  for (const auto& c : cases) fs::last_write_time(install.path() / c.name, now - c.age);
  EXPECT_EQ(vorrit::RemoveDeadRunsPages(install.path().string(), ""), 0)
      << "with no folder of its own to tell the time";
  int going = 0;
  for (const auto& c : cases) going += c.goes ? 1 : 0;
  EXPECT_EQ(vorrit::RemoveDeadRunsPages(install.path().string(), starting.name_path()), going);
  for (const auto& c : cases) EXPECT_EQ(fs::exists(install.path() / c.name), !c.goes) << c.name;
  EXPECT_TRUE(fs::exists(starting.name_path()));
}

// On a FAT stick mounted through FUSE, which keeps a file removed while open in its folder under a hidden
// name, neither a run's end nor the start after a run that died leaves a pages folder.
TEST(RunPagesFolders, OnAFuseStickNoRunLeavesItsFolder) {
  testing_titles::FatStick stick;
  if (!stick.ok()) GTEST_SKIP() << stick.why_not();
  const std::string install = stick.folder().string();
  // The file system takes in a close a moment after it returns: many runs meet that moment.
  for (int run = 0; run < 20; ++run) {
    vorrit::RunPagesFolder own;
    ASSERT_EQ(own.Make(install), plat::FileError::None);
    ASSERT_EQ(plat::write_file_atomic(vorrit::PageFilePath(own.name_path(), 3), Bytes(9, 3)),
              plat::FileError::None);
    own.Remove();
    ASSERT_EQ(Names(stick.folder()), std::vector<std::string>{}) << "after run " << run;
  }
  ASSERT_TRUE(RunKilledWithItsPagesFolder(stick.folder()));
  ASSERT_EQ(Names(stick.folder()).size(), 1u);
  vorrit::RunPagesFolder next;
  ASSERT_EQ(next.Make(install), plat::FileError::None);
  EXPECT_EQ(vorrit::RemoveDeadRunsPages(install, next.name_path()), 1);
  EXPECT_EQ(Names(stick.folder()), std::vector<std::string>{fs::path(next.name_path()).filename()});
  next.Remove();
  EXPECT_EQ(Names(stick.folder()), std::vector<std::string>{});
}

// On a system without /proc a run cannot hold its folder; a start that falls back to the installation folder
// leaves no empty pages folder there either.
TEST(RunPagesFolders, WithoutProcNoStartLeavesAFolder) {
  const datakit::TempDir install;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::umount2("/proc", MNT_DETACH) != 0)
      ::_exit(3);
    for (int start = 0; start < 3; ++start) {
      vorrit::RunPagesFolder own;
      if (own.Make(install.path().string()) == plat::FileError::None) ::_exit(4);
    }
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "no mount namespace without /proc can be made here";
  ASSERT_EQ(WEXITSTATUS(status), 0) << "a folder was held without /proc";
  EXPECT_EQ(Names(install.path()), std::vector<std::string>{});
}

// At the start the disc's blank page is meant for each page file, whatever a file left by an earlier run that
// cannot be replaced still holds: it stands for that file and a save carries it. A page missing from the disc
// is meant as nothing, named by where it was looked for, and a file left in its place is not read either.
TEST(ScrapbookStore, TheStartMeansTheDiscsBlankPagesWhateverTheFilesHold) {
  const struct {
    const char* what;
    bool on_disc;  // the disc has page file 2's blank page, HOLLAND.BMP
    bool left;     // SCRATCH2.TMP is left from an earlier run, holding another page, and cannot be changed
    bool written;  // the start wrote SCRATCH2.TMP
    std::uint8_t saved;  // what a save carries for page file 2
  } cases[] = {
      {"on the disc, nothing left", true, false, true, 3},
      {"on the disc, a page file left that cannot be replaced", true, true, false, 3},
      {"missing from the disc, nothing left", false, false, false, 0},
      {"missing from the disc, a page file left that cannot be replaced", false, true, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    datakit::TempDir disc, install;
    for (std::size_t i = 0; i < 10; ++i) {
      if (i != 2 || c.on_disc)
        disc.write(std::string("tsl320/") + vorrit::kBlankPageNames[i],
                   Bytes(211078, static_cast<std::uint8_t>(i + 1)));
    }
    const fs::path left = install.write("SCRATCH2.TMP", Bytes(211078, 0xA0));
    std::optional<testing_titles::Immutable> fixed;
    if (c.left) {
      fixed.emplace(left);
      if (!fixed->ok()) {
        std::cout << "[  SKIPPED ] files cannot be made immutable here\n";
        continue;
      }
    }
    const plat::PathResolver resolver(disc.path().string());
    const std::string dir = install.path().string();
    const std::optional<vorrit::MeantPages> meant = vorrit::StartScrapbook(resolver, dir);
    ASSERT_TRUE(meant);
    EXPECT_EQ(meant->sources[2], (disc.path() / "tsl320" / "HOLLAND.BMP").string());
    EXPECT_EQ(meant->bytes[2], c.on_disc ? Bytes(211078, 3) : Bytes());
    EXPECT_EQ(meant->errors[2] != plat::FileError::None, c.on_disc && c.left);
    EXPECT_EQ(fs::exists(left), c.left || c.written);
    if (c.written) EXPECT_EQ(datakit::read_file(left), Bytes(211078, 3));

    vorrit::UnwrittenPages pages;
    pages.TakeAll(*meant);
    EXPECT_EQ(pages.StandsIn(2), !c.written);
    EXPECT_FALSE(pages.StandsIn(3));
    const vorrit::PageBlocks saved = vorrit::PagesToSave(resolver, dir, pages.StandIns());
    EXPECT_EQ(saved[2], vorrit::AsPageBlock(Bytes(211078, c.saved)));
    EXPECT_EQ(saved[3], vorrit::AsPageBlock(Bytes(211078, 4)));
    fixed.reset();
  }
}

// A save carries, for each page file, the page kept for it when it could not be written, whatever the file
// still holds; else the file's page; else, with no file, the disc's blank page. Where what is kept is no page
// (zeros: the disc lacked its blank page), the disc's blank page is carried once the disc has it, and zeros
// while it still lacks it, never what the file holds.
TEST(ScrapbookStore, AKeptPageStandsForItsFileWhateverTheFileHolds) {
  datakit::TempDir disc, install;
  for (std::size_t i = 0; i < 10; ++i)
    disc.write(std::string("tsl320/") + vorrit::kBlankPageNames[i],
               Bytes(100, static_cast<std::uint8_t>(i + 1)));
  const Bytes no_page(vorrit::kPageBlockBytes, 0);
  const Bytes painting(vorrit::kPageBlockBytes, 0xEE);
  const struct {
    const char* what;
    bool file;           // the page file holds an earlier painting
    const Bytes* kept;   // what is kept for it, if anything
    bool blank_on_disc;  // the disc has HOLLAND.BMP
    std::uint8_t saved;
  } cases[] = {
      {"an earlier painting, a kept page", true, &painting, true, 0xEE},
      {"no file, a kept page", false, &painting, true, 0xEE},
      {"an earlier painting, nothing kept", true, nullptr, true, 0xA0},
      {"no file, nothing kept", false, nullptr, true, 3},
      {"an earlier painting, no page kept, the disc has it again", true, &no_page, true, 3},
      {"an earlier painting, no page kept, the disc still lacks it", true, &no_page, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string dir = install.path().string();
    vorrit::DeleteScrapbookPages(dir);
    const fs::path holland = disc.path() / "tsl320" / vorrit::kBlankPageNames[2];
    if (c.blank_on_disc)
      disc.write(std::string("tsl320/") + vorrit::kBlankPageNames[2], Bytes(100, 3));
    else
      fs::remove(holland);
    if (c.file) install.write("SCRATCH2.TMP", Bytes(vorrit::kPageBlockBytes - 2, 0xA0));
    vorrit::PageBlocks kept;
    if (c.kept) kept[2] = *c.kept;
    const vorrit::PageBlocks pages = vorrit::PagesToSave(plat::PathResolver(disc.path().string()), dir, kept);
    ASSERT_EQ(pages[2].size(), vorrit::kPageBlockBytes);
    EXPECT_EQ(pages[2][0], c.saved);
    EXPECT_EQ(pages[2][99], c.saved);
    EXPECT_EQ(pages[2][100], c.saved == 3 ? 0 : c.saved) << "the block goes on as its page does";
  }
}

// Page files that could not be written are told in one box, grouped by why, and only once; a later write of
// one of them that fails is news again until it is told, and one that goes through is no longer unwritten.
TEST(ScrapbookStore, UnwrittenPagesAreToldOnceByCause) {
  vorrit::UnwrittenPages pages;
  vorrit::PageWriteErrors errors{};
  errors[1] = errors[7] = plat::FileError::NoSpace;
  errors[5] = plat::FileError::IsDirectory;
  pages.TakeAll({errors});
  EXPECT_TRUE(pages.Untold(7));
  EXPECT_FALSE(pages.Unwritten(0));
  EXPECT_EQ(pages.Tell("Can't open SCRATCH5.TMP", "/games/tv"),
            "Can't open SCRATCH5.TMP\nPages of the scrapbook could not be written in /games/tv:\n"
            "SCRATCH1.TMP, SCRATCH7.TMP: no space left.\nSCRATCH5.TMP: is a folder.\n"
            "Paintings on these pages cannot be kept.");
  for (int file = 0; file < 10; ++file) EXPECT_FALSE(pages.Untold(file)) << file;
  EXPECT_TRUE(pages.Unwritten(5));

  pages.Record(5, plat::FileError::None, false);
  EXPECT_FALSE(pages.Unwritten(5));
  pages.Record(3, plat::FileError::AccessDenied, false);
  EXPECT_EQ(pages.Tell("Can't open SCRATCH3.TMP", "/games/tv"),
            "Can't open SCRATCH3.TMP\nA page of the scrapbook could not be written in /games/tv:\n"
            "SCRATCH3.TMP: access denied.\nPaintings on this page cannot be kept.");
  pages.TakeAll({errors});
  EXPECT_TRUE(pages.Untold(1)) << "a load writes the pages afresh";

  // Written while the folder was gone (a stick taken out): told as that, in a folder named as it is.
  vorrit::UnwrittenPages gone;
  vorrit::PageWriteErrors unreached{};
  unreached[0] = unreached[9] = plat::FileError::NotFound;
  gone.TakeAll({unreached});
  EXPECT_EQ(gone.Tell("Can't open SCRATCH0.TMP", "/media/Spiele f\xC3\xBCr Kinder/tv"),
            "Can't open SCRATCH0.TMP\nPages of the scrapbook could not be written in /media/Spiele f\xFCr "
            "Kinder/tv:\nSCRATCH0.TMP, SCRATCH9.TMP: the folder cannot be reached.\n"
            "Paintings on these pages cannot be kept.");
}

// A page picture is named by the file the page meant for its page file came from (the disc's blank page, a
// save) while the picture is that page; once the file holds something else, or the table wrote it, by the
// page file itself.
TEST(ScrapbookStore, APagePictureIsNamedByWhereItCameFrom) {
  const Bytes meant(500, 9);
  const struct {
    const char* what;
    plat::FileError written;  // why page file 4 could not be written by the load
    Bytes shown;
    bool table_wrote;
    const char* named;
  } cases[] = {
      {"the page file holds the page meant", plat::FileError::None, meant, false, "/games/0.sav"},
      {"the page file was changed since", plat::FileError::None, Bytes(500, 8), false,
       "/games/tv/SCRATCH4.TMP"},
      {"the table wrote the page file", plat::FileError::None, meant, true, "/games/tv/SCRATCH4.TMP"},
      {"the page file could not be written", plat::FileError::NoSpace, meant, false, "/games/0.sav"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    vorrit::MeantPages pages;
    pages.errors[4] = c.written;
    pages.bytes[4] = meant;
    pages.sources.fill("/games/0.sav");
    vorrit::UnwrittenPages unwritten;
    unwritten.TakeAll(pages);
    EXPECT_EQ(unwritten.StandsIn(4), c.written != plat::FileError::None);
    if (c.table_wrote) unwritten.Record(4, plat::FileError::None, false);
    EXPECT_EQ(unwritten.CameFrom(4, c.shown, "/games/tv/SCRATCH4.TMP"), c.named);
  }
}

// A shared installation folder (0777), a folder of the player's that only the player may enter holding a page
// file of the player's own and its homework, and a folder of another account's; the tree is the player's.
struct SharedInstallation {
  datakit::TempDir top;
  fs::path install = top.path() / "install";
  fs::path own = top.path() / "home";
  fs::path stranger = top.path() / "stranger";
  SharedInstallation() {
    for (const fs::path& folder : {install, own, stranger}) fs::create_directories(folder);
    plat::write_file((own / "homework.txt").string(), Bytes(5, 1));
    plat::write_file((own / "SCRATCH3.TMP").string(), Bytes(5, 2));
    player_account::GiveToPlayer(top.path());
    ::chown(stranger.c_str(), player_account::kNobodyUid, player_account::kNobodyUid);
    ::chmod(top.path().c_str(), 0755);
    ::chmod(install.c_str(), 0777);
    ::chmod(own.c_str(), 0700);
    ::chmod(stranger.c_str(), 0755);
  }
};

// Another account links a name like a run's folder to a sticky folder (as /tmp) where it left a marker of its
// own beside page files of the player's: a start clears nothing there.
TEST(RunPagesFoldersOtherAccounts, ALinkNamedLikeARunsFolderIsNoRunsFolder) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as the player and another account";
  SharedInstallation shared;
  const fs::path sticky = shared.top.path() / "tmp";
  fs::create_directory(sticky);
  ::chmod(sticky.c_str(), 01777);
  plat::write_file((sticky / "SCRATCH3.TMP").string(), Bytes(5, 3));
  ::chown((sticky / "SCRATCH3.TMP").c_str(), player_account::kPlayerUid, player_account::kPlayerUid);
  plat::write_file((sticky / vorrit::kRunMarkerName).string(), Bytes{});
  ::chown((sticky / vorrit::kRunMarkerName).c_str(), player_account::kNobodyUid, player_account::kNobodyUid);
  ::chmod((sticky / vorrit::kRunMarkerName).c_str(), 0666);
  player_account::AsPlayer([&] {
    auto stranger = player_account::AsAnotherAccount(
        [&] { return ::symlink(sticky.c_str(), (shared.install / ".pages-abcdef").c_str()) == 0; });
    ASSERT_TRUE(stranger && stranger->ready());
    vorrit::RunPagesFolder run;
    ASSERT_EQ(run.Make(shared.install.string()), plat::FileError::None);
    EXPECT_EQ(vorrit::RemoveDeadRunsPages(shared.install.string(), run.path()), 0);
    EXPECT_TRUE(fs::exists(sticky / "SCRATCH3.TMP"))
        << "a page file of the player's outside the run's folder";
    run.Remove();
  });
}

// While a run lives, another account renames its folder and puts a link at its name to the player's own
// folder or to a folder of its own: the pages go into the run's folder, none through the link, and the run's
// end removes nothing there.
TEST(RunPagesFoldersOtherAccounts, ARenamedFolderWithALinkInItsPlaceKeepsThePagesInTheRunsOwn) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as the player and another account";
  for (const bool to_players_own : {true, false}) {
    SCOPED_TRACE(to_players_own ? "a link to the player's own folder"
                                : "a link to the other account's folder");
    SharedInstallation shared;
    const fs::path target = to_players_own ? shared.own : shared.stranger;
    const std::vector<std::string> before = Names(target);
    player_account::AsPlayer([&] {
      vorrit::RunPagesFolder run;
      ASSERT_EQ(run.Make(shared.install.string()), plat::FileError::None);
      const fs::path named = run.name_path();
      const fs::path moved = shared.install / "moved";
      auto stranger = player_account::AsAnotherAccount([&] {
        return ::rename(named.c_str(), moved.c_str()) == 0 && ::symlink(target.c_str(), named.c_str()) == 0;
      });
      ASSERT_TRUE(stranger && stranger->ready());
      for (int page = 0; page < vorrit::kScrapbookPages; ++page)
        ASSERT_EQ(plat::write_file_atomic(vorrit::PageFilePath(run.path(), page), Bytes(9, 7)),
                  plat::FileError::None);
      EXPECT_EQ(Names(moved).size(), static_cast<std::size_t>(vorrit::kScrapbookPages) + 1);
      run.Remove();
      EXPECT_FALSE(fs::exists(moved)) << "the run's own folder goes under whatever name it has";
    });
    EXPECT_EQ(Names(target), before);
    if (to_players_own) EXPECT_EQ(datakit::read_file(shared.own / "SCRATCH3.TMP"), Bytes(5, 2));
  }
}

}  // namespace
