// Rows a sign-in could not write into the class list, kept beside their children's files until a computer
// holding the list writes them in.
#include "classroom/shell/class_list/waiting_rows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "datakit/temp_dir.h"

namespace {

std::vector<std::string> Rows(const std::vector<RosterEntry>& rows) {
  std::vector<std::string> text;
  for (const RosterEntry& row : rows) text.push_back(row.name + "," + row.file);
  return text;
}

// Only records of the form a sign-in writes, for their own file, are read; the others are left as they are.
TEST(WaitingRows, OnlyARecordOfItsOwnFilesRowIsRead) {
  const datakit::TempDir folder;
  ASSERT_EQ(KeepWaitingRow(folder.path().string(), {"BEN", "BEN.DAT", 1}), plat::FileError::None);
  folder.write("ANNA.DAT.row", "1\nANNA,BEN.DAT,0\n");               // another child's file
  folder.write("MIA.DAT.row", "2\nMIA,MIA.DAT,0\nTOM,TOM.DAT,0\n");  // two rows
  folder.write("ZOE.DAT.row", "1\nZOE,ZOE.DAT,7\n");                 // a level no list has
  folder.write("LEO.DAT.row", "\x01\x02\x03");
  folder.write("IDA.DAT.row", "1\nIDA,IDA.DAT,0\n" + std::string(300, 'x'));  // too large
  folder.write("notes.row", "1\nEVA,EVA.DAT,0\n");                            // no child's file
  const std::vector<WaitingRow> read = ReadWaitingRows(folder.path().string());
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].record, "BEN.DAT.row");
  EXPECT_EQ(read[0].row.name, "BEN");
  EXPECT_EQ(read[0].row.file, "BEN.DAT");
  EXPECT_EQ(read[0].row.level, 1);
}

// A name a teacher's list gave with letters of code page 1252 comes back as it was kept, also where its bytes
// in that code page happen to read as UTF-8 (Ó followed by Ž, Í by Š).
TEST(WaitingRows, AnAccentedNameIsReadBackAsItWasKept) {
  const struct {
    const char* name;  // code page 1252
    const char* file;
  } cases[] = {
      {"JOS\xC9", "JOSE.DAT"},
      {"ZO\xCB", "ZOE.DAT"},
      {"R\xD3\x8E"
       "A",
       "ROZA.DAT"},
      {"M\xCD\x8A"
       "A",
       "MISA.DAT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const datakit::TempDir folder;
    ASSERT_EQ(KeepWaitingRow(folder.path().string(), {c.name, c.file, 2}), plat::FileError::None);
    const std::vector<WaitingRow> read = ReadWaitingRows(folder.path().string());
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].row.name, c.name);
    EXPECT_EQ(read[0].row.file, c.file);
    EXPECT_EQ(read[0].row.level, 2);
  }
}

TEST(WaitingRows, AListTakesTheRowsItLacksAndKeepsEveryFileNamed) {
  struct Case {
    const char* name;
    std::vector<RosterEntry> rows;
    std::set<std::string> filesThere;
    std::vector<std::string> rowsAfter;
    std::vector<std::string> repeatedAfter;
    bool changed;
  };
  const Case cases[] = {
      {"a child not listed",
       {{"ZOE", "ZOE.DAT", 0}},
       {"ZOE.DAT", "BEN.DAT"},
       {"ZOE,ZOE.DAT", "BEN,BEN.DAT"},
       {},
       true},
      {"the row written since", {{"BEN", "BEN.DAT", 0}}, {"BEN.DAT"}, {"BEN,BEN.DAT"}, {}, false},
      {"the file named by another row", {{"BENNY", "BEN.DAT", 0}}, {"BEN.DAT"}, {"BENNY,BEN.DAT"}, {}, false},
      {"listed by hand meanwhile, given a file not made yet",
       {{"BEN", "BEN1.DAT", 0}},
       {"BEN.DAT"},
       {"BEN,BEN.DAT"},
       {},
       true},
      {"listed with a file of work",
       {{"BEN", "BEN1.DAT", 0}},
       {"BEN.DAT", "BEN1.DAT"},
       {"BEN,BEN1.DAT"},
       {"BEN,BEN.DAT"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<RosterEntry> rows = c.rows;
    std::vector<RosterEntry> repeated;
    const bool changed =
        AddWaitingRows(rows, repeated, {{{"BEN", "BEN.DAT", 0}, "BEN.DAT.row"}},
                       [&c](const std::string& file) { return c.filesThere.contains(file); });
    EXPECT_EQ(changed, c.changed);
    EXPECT_EQ(Rows(rows), c.rowsAfter);
    EXPECT_EQ(Rows(repeated), c.repeatedAfter);
  }
}

TEST(WaitingRows, RecordsOfWrittenRowsGo) {
  const datakit::TempDir folder;
  ASSERT_EQ(KeepWaitingRow(folder.path().string(), {"BEN", "BEN.DAT", 0}), plat::FileError::None);
  RemoveWaitingRows(folder.path().string(), ReadWaitingRows(folder.path().string()));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "BEN.DAT.row"));
}

}  // namespace
