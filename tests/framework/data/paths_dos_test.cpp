#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "data_drives_fixture.h"
#include "framework/streams/paths.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(PathsRoots, RootLengths) {
  // The length counts the backslash that ends the root: 3 for C:\, and 2 + 3 + 1 + 4 + 1 = 11 for
  // \\SRV\DATA\. Without that backslash, with an empty server or share name, or with a digit as
  // the drive, there is no root and the result is -1.
  const std::pair<const char*, int> cases[] = {
      {"C:\\GAME", 3}, {"c:\\", 3},    {"C:", -1}, {"\\\\SRV\\DATA\\X", 11},  {"\\\\SRV\\DATA", -1},
      {"\\\\\\X", -1}, {"GAME\\", -1}, {"", -1},   {"\\\\SRV\\\\DATA\\", -1}, {"1:\\", -1},
  };
  for (const auto& [path, length] : cases) EXPECT_EQ(MMPathRootLength(path), length) << path;
}

TEST(PathsRoots, DirectorySetAppendsABackslashAndRefusesWhatHasNoRoot) {
  EXPECT_EQ(MMDirectory("C:\\GAME").Text(), "C:\\GAME\\");
  EXPECT_EQ(MMDirectory("C:\\GAME\\").Text(), "C:\\GAME\\");
  EXPECT_FALSE(MMDirectory("GAME").IsSet());
  EXPECT_FALSE(MMDirectory("").IsSet());
  // 254 characters fit with the appended backslash, 255 do not.
  EXPECT_TRUE(MMDirectory("C:\\" + std::string(251, 'A')).IsSet());
  EXPECT_FALSE(MMDirectory("C:\\" + std::string(252, 'A')).IsSet());
  // Equality ignores case, and the missing backslash makes no difference because it was appended
  // when the directory was set.
  EXPECT_TRUE(MMDirectory("c:\\game").Equals(MMDirectory("C:\\GAME\\")));
  // A text without a root leaves the directory unset. Two unset directories are equal, but an
  // unset one never equals C:\.
  EXPECT_TRUE(MMDirectory().Equals(MMDirectory("x")));
  EXPECT_FALSE(MMDirectory().Equals(MMDirectory("C:\\")));
}

TEST(PathsRoots, SplitLastComponent) {
  const struct {
    const char* path;
    bool ok;
    const char* parent;
    const char* name;
  } cases[] = {
      {"C:\\A\\B\\", true, "C:\\A\\", "B"},
      {"C:\\A\\B.TXT", true, "C:\\A\\", "B.TXT"},
      {"C:\\", false, "C:\\", ""},
      {"A\\B", false, "A\\B", ""},
      {"\\\\SRV\\DATA\\X", true, "\\\\SRV\\DATA\\", "X"},
  };
  for (const auto& c : cases) {
    // The path is both input and output: on success it is cut down to the parent, and on failure
    // it stays as it was with an empty name.
    std::string path = c.path;
    std::string name;
    EXPECT_EQ(MMSplitLastComponent(path, name), c.ok) << c.path;
    EXPECT_EQ(path, c.parent) << c.path;
    EXPECT_EQ(name, c.name) << c.path;
  }
  std::string long_path = "C:\\" + std::string(80, 'N');
  std::string name;
  ASSERT_TRUE(MMSplitLastComponent(long_path, name));
  // The 80 characters of the last component are cut to 63, and the split still succeeds.
  EXPECT_EQ(name.size(), 63u);
}

using PathsDrives = DataDrivesTest;

TEST_F(PathsDrives, JoinNeedsAnExistingDirectoryOneNameAndRoom) {
  // The file is there only to bring its folder GAME into being.
  hard_disk().file("GAME/x");
  std::string out = "junk";
  EXPECT_EQ(MMJoinPath(out, "C:\\GAME\\", "SAVE.DAT"), 16);
  EXPECT_EQ(out, "C:\\GAME\\SAVE.DAT");
  // An empty name is allowed and gives the directory alone.
  EXPECT_EQ(MMJoinPath(out, "C:\\game\\", ""), 8);

  // With the 8 characters of the directory this makes 258, too long for a path. The other names
  // are refused because they could lead out of the directory or are not a single component.
  const std::string too_long(250, 'N');
  for (const std::string& name :
       {std::string("..\\X"), std::string(".."), std::string("."), std::string("A\\B"), std::string("A/B"),
        std::string("D:X"), std::string("\\X"), too_long}) {
    // Refilled on each pass, so that an empty result proves the failed join cleared it.
    out = "junk";
    EXPECT_EQ(MMJoinPath(out, "C:\\GAME\\", name), 0) << name;
    EXPECT_TRUE(out.empty()) << name;
  }
  EXPECT_EQ(MMJoinPath(out, "C:\\MISSING\\", "X"), 0);
  EXPECT_EQ(MMJoinPath(out, "E:\\", "X"), 0);  // no such drive
}

TEST_F(PathsDrives, FileOperationsFindNamesInAnyCase) {
  WriteHardDisk("Game/Roster.txt", Bytes(12, 'x'));
  EXPECT_TRUE(MMDirectoryExists("C:\\GAME\\"));
  EXPECT_TRUE(MMDirectoryExists("C:\\"));
  EXPECT_TRUE(MMIsRootDirectory("C:\\"));
  EXPECT_FALSE(MMIsRootDirectory("C:\\GAME\\"));
  EXPECT_FALSE(MMDirectoryExists("C:\\ROSTER\\"));
  EXPECT_TRUE(MMFileExists("C:\\GAME\\", "ROSTER.TXT"));
  EXPECT_FALSE(MMFileExists("C:\\GAME\\", ""));
  EXPECT_FALSE(MMFileExists("", "ROSTER.TXT"));
  EXPECT_EQ(MMGetFileSize("C:\\GAME\\", "roster.TXT"), 12);
  // A missing file gives -1, which keeps it apart from an empty file of size 0.
  EXPECT_EQ(MMGetFileSize("C:\\GAME\\", "NONE.TXT"), -1);

  WriteHardDisk("Game/Old.txt", Bytes(3, 'o'));
  // The refused rename must leave OLD.TXT in place, since the next line renames it.
  EXPECT_FALSE(MMRenameFile("C:\\GAME\\", "OLD.TXT", "ROSTER.TXT"));  // the new name is taken
  EXPECT_TRUE(MMRenameFile("C:\\GAME\\", "OLD.TXT", "NEW.TXT"));
  EXPECT_EQ(MMGetFileSize("C:\\GAME\\", "NEW.TXT"), 3);
  EXPECT_TRUE(MMDeleteFile("C:\\GAME\\", "new.txt"));
  EXPECT_FALSE(MMFileExists("C:\\GAME\\", "NEW.TXT"));
  EXPECT_FALSE(MMDeleteFile("C:\\GAME\\", "NEW.TXT"));
}

TEST_F(PathsDrives, MakeAndFindSubdirectories) {
  MMDirectory made;
  ASSERT_TRUE(MMMakeDirectory("C:\\", "SAVES", made));
  EXPECT_EQ(made.Text(), "C:\\SAVES\\");
  EXPECT_FALSE(MMMakeDirectory("C:\\", "saves", made));  // already there
  // A failed call clears the output, even though the call before had set it.
  EXPECT_FALSE(made.IsSet());
  EXPECT_FALSE(MMMakeDirectory("C:\\", "..", made));
  MMDirectory found;
  EXPECT_TRUE(MMFindSubdirectory("C:\\", "Saves", found));
  EXPECT_TRUE(found.Equals(MMDirectory("C:\\SAVES\\")));
  EXPECT_FALSE(MMFindSubdirectory("C:\\", "OTHER", found));
  EXPECT_FALSE(found.IsSet());
}

TEST_F(PathsDrives, ResolveAndSplitPaths) {
  WriteHardDisk("GAME/A.TXT", Bytes{1});
  MMDirectory directory;
  std::string name;
  // The whole path names an existing folder, so it all becomes the directory and the name stays
  // empty.
  EXPECT_TRUE(MMResolvePath("C:\\GAME", directory, name));
  EXPECT_EQ(directory.Text(), "C:\\GAME\\");
  EXPECT_EQ(name, "");
  // The file need not exist; its parent folder must, or the call fails and leaves the directory
  // unset.
  EXPECT_TRUE(MMResolvePath("C:\\GAME\\NEW.TXT", directory, name));
  EXPECT_EQ(directory.Text(), "C:\\GAME\\");
  EXPECT_EQ(name, "NEW.TXT");
  EXPECT_FALSE(MMResolvePath("C:\\NONE\\NEW.TXT", directory, name));
  EXPECT_FALSE(directory.IsSet());

  // A root has no parent, so it comes back as its own name with the directory unset.
  EXPECT_TRUE(MMSplitPath("C:\\", name, directory));
  EXPECT_EQ(name, "C:\\");
  EXPECT_FALSE(directory.IsSet());
  EXPECT_TRUE(MMSplitPath("C:\\GAME\\", name, directory));
  EXPECT_EQ(name, "GAME");
  EXPECT_EQ(directory.Text(), "C:\\");
  // A.TXT is a file, and this split takes directories only.
  EXPECT_FALSE(MMSplitPath("C:\\GAME\\A.TXT", name, directory));
}

TEST_F(PathsDrives, ForEachFileListsEntriesAndStops) {
  WriteHardDisk("GAME/A.TXT", Bytes{1});
  WriteHardDisk("GAME/B.TXT", Bytes{1});
  hard_disk().file("GAME/SUB/x");
  // A set, because the order in which a folder is listed is not fixed. The file inside SUB must
  // not show up: the listing does not descend.
  std::set<std::pair<std::string, bool>> seen;
  EXPECT_TRUE(MMForEachFile("C:\\GAME\\", [&](const std::string& name, bool is_file, MMFileOpenInfo&) {
    seen.emplace(name, is_file);
    return true;
  }));
  EXPECT_EQ(seen, (std::set<std::pair<std::string, bool>>{{"A.TXT", true}, {"B.TXT", true}, {"SUB", false}}));
  // The callback returns true for the first entry (1 < 2) and false for the second, so the third
  // is never visited and the listing reports false.
  int calls = 0;
  EXPECT_FALSE(
      MMForEachFile("C:\\GAME\\", [&](const std::string&, bool, MMFileOpenInfo&) { return ++calls < 2; }));
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(MMForEachFile("C:\\NONE\\", [](const std::string&, bool, MMFileOpenInfo&) { return true; }));
}

TEST_F(PathsDrives, FindVolumeByLabelPrefersFixedAndDiscDrives) {
  datakit::TempDir floppy;
  ASSERT_TRUE(MMMountDrive({"A:\\", floppy.path().string(), MMDriveType::Removable, "TSLTGD"}));
  ASSERT_TRUE(MMMountDrive({"D:\\", disc().path().string(), MMDriveType::CdRom, "tsltgd"}));
  MMDirectory root;
  ASSERT_TRUE(MMFindVolume("TSLTGD", root));
  EXPECT_EQ(root.Text(), "D:\\");

  MMUnmountDrive("D:\\");
  // With the disc drive gone, the removable drive is accepted after all.
  ASSERT_TRUE(MMFindVolume("TSLTGD", root));
  EXPECT_EQ(root.Text(), "A:\\");
  EXPECT_FALSE(MMFindVolume("OTHER", root));
  EXPECT_FALSE(root.IsSet());
}

TEST_F(PathsDrives, VolumesOfThePlatformBecomeDiscDrives) {
  datakit::TempDir stand_in;
  MMUnmountDrive("D:\\");
  const plat::Volumes volumes(
      {{disc().path().string(), "TSLTGD", false}, {stand_in.path().string(), "", true}});
  EXPECT_EQ(MMMountVolumes(volumes), 2);
  MMDirectory root;
  ASSERT_TRUE(MMFindVolume("tsltgd", root));
  EXPECT_EQ(root.Text(), "D:\\");
  // A folder given for any disc answers to every label.
  ASSERT_TRUE(MMFindVolume("OTHER", root));
  EXPECT_EQ(root.Text(), "E:\\");
}

TEST_F(PathsDrives, StandardDrivesOfARun) {
  datakit::TempDir settings_parent;
  const std::string settings = (settings_parent.path() / "lumora").string();
  const plat::Volumes volumes({{disc().path().string(), "TSLTGD", false}});
  ASSERT_TRUE(MMMountStandardDrives(hard_disk().path().string(), volumes, settings));
  WriteHardDisk("TAMSEL.EXE", Bytes{1});
  MMDirectory directory;
  ASSERT_TRUE(MMGetProgramDirectory(directory));
  EXPECT_TRUE(MMFileExists(directory.Text(), "tamsel.exe"));
  ASSERT_TRUE(MMGetWindowsDirectory(directory));
  EXPECT_TRUE(MMDirectoryExists(directory.Text()));
  MMDirectory made;
  EXPECT_TRUE(MMMakeDirectory(directory.Text(), "SAVE", made));
  // Looking on the host shows that the Windows directory is the settings folder itself.
  EXPECT_TRUE(std::filesystem::is_directory(settings + "/SAVE"));
  ASSERT_TRUE(MMFindVolume("TSLTGD", directory));
  EXPECT_EQ(directory.Text(), "D:\\");
  // The fixture's TearDown unmounts the drives but leaves these two directories set, so they are
  // cleared here for the tests that follow.
  MMSetWindowsDirectory(MMDirectory());
  MMSetProgramDirectory(MMDirectory());
}

// A settings folder that cannot be made (under a file here, as under a home folder the account may not
// write) leaves the run without a Windows directory, not without its drives.
TEST_F(PathsDrives, StandardDrivesWithoutASettingsFolder) {
  datakit::TempDir settings_parent;
  // A plain file stands where a parent folder is needed, so the settings folder cannot be created
  // below it.
  std::ofstream(settings_parent.path() / "file") << "not a folder";
  const std::string settings = (settings_parent.path() / "file" / "lumora").string();
  // A leftover value, to show that mounting clears the Windows directory when it cannot supply
  // one.
  MMSetWindowsDirectory(MMDirectory("W:\\"));
  ASSERT_TRUE(MMMountStandardDrives(hard_disk().path().string(), plat::Volumes(std::vector<plat::Volume>{}),
                                    settings));
  MMDirectory directory;
  EXPECT_FALSE(MMGetWindowsDirectory(directory));
  EXPECT_FALSE(MMDirectoryExists("W:\\"));
  ASSERT_TRUE(MMGetProgramDirectory(directory));
  EXPECT_TRUE(MMDirectoryExists(directory.Text()));
  MMSetProgramDirectory(MMDirectory());
}

TEST_F(PathsDrives, ProgramAndWindowsDirectories) {
  MMDirectory out;
  MMSetWindowsDirectory(MMDirectory());
  EXPECT_FALSE(MMGetWindowsDirectory(out));
  // No such folder is created in this test: setting and getting the directory does not depend on
  // its existence.
  MMSetWindowsDirectory(MMDirectory("C:\\WINDOWS"));
  EXPECT_TRUE(MMGetWindowsDirectory(out));
  EXPECT_EQ(out.Text(), "C:\\WINDOWS\\");
  MMSetProgramDirectory(MMDirectory("C:\\LUMORA\\"));
  EXPECT_TRUE(MMGetProgramDirectory(out));
  EXPECT_EQ(out.Text(), "C:\\LUMORA\\");
  MMSetWindowsDirectory(MMDirectory());
  MMSetProgramDirectory(MMDirectory());
}

}  // namespace
