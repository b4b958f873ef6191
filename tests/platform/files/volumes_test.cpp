/*
 * Checks how a mount table in the form of /proc/self/mountinfo becomes a list of disc volumes, and
 * how a volume is then found by its label. Tests that need files build them in a scratch folder,
 * where ordinary files stand in for the drives the table names, so no disc has to be mounted.
 * Volumes::scan turns a VolumeSources into volumes, and list() and find_volume() are checked on
 * the result. Labels come from two places: the ISO image itself, or a link in the labels folder
 * that points at the device.
 */
#include "platform/files/volumes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/files/files.h"
#include "tests/platform/files/file_test_support.h"

namespace plat {
namespace {

using testing::ScratchFolder;

// An image holding the system area, then the given descriptors (type byte, "CD001", label at byte 40).
std::vector<std::uint8_t> iso_image(const std::vector<std::pair<std::uint8_t, std::string>>& descriptors) {
  // The reader looks for descriptors from byte 16 * 2048 = 32768 on, so the first label lies at
  // 32768 + 40 = 32808.
  std::vector<std::uint8_t> image(16 * 2048, 0);
  for (const auto& [type, label] : descriptors) {
    std::vector<std::uint8_t> sector(2048, 0);
    sector[0] = type;
    std::copy_n("CD001", 5, sector.begin() + 1);
    sector[6] = 1;
    std::string padded = label;
    // The label field is 32 bytes filled up with spaces: "TSLTGD" gets 26 of them, which the
    // reader must strip again. The resize also cuts a longer label, so the copy cannot run past
    // byte 71.
    padded.resize(32, ' ');
    std::copy(padded.begin(), padded.end(), sector.begin() + 40);
    image.insert(image.end(), sector.begin(), sector.end());
  }
  return image;
}

TEST(Volumes, ParsesMountInfoLines) {
  // The fields before the lone "-" vary in number (one, two, none), so a parser that counts
  // columns would fail here. \040 and \134 are octal escapes for a space and a backslash. The last
  // three lines have no separator, nothing after it, or no text, and are dropped: six lines give
  // three entries.
  const std::string table =
      "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
      "40 22 11:0 / /media/cd\\040rom ro,nosuid master:3 propagate_from:2 - iso9660 /dev/sr0 ro,nojoliet\n"
      "41 22 11:1 / /mnt/back\\134slash ro - udf /dev/sr1 ro\n"
      "garbage line\n"
      "42 22 11:2 / /mnt/short ro -\n"
      "\n";
  const auto entries = parse_mount_table(table);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].mount_point, "/");
  EXPECT_EQ(entries[0].fs_type, "ext4");
  EXPECT_EQ(entries[1].mount_point, "/media/cd rom");
  EXPECT_EQ(entries[1].fs_type, "iso9660");
  EXPECT_EQ(entries[1].source, "/dev/sr0");
  EXPECT_EQ(entries[2].mount_point, "/mnt/back\\slash");
  EXPECT_EQ(entries[2].fs_type, "udf");
}

TEST(Volumes, ReadsTheLabelOfAnIsoImage) {
  ScratchFolder folder;
  // A terminator (255) ends the search, so the primary descriptor after it must not be read. The
  // 40000 bytes of 0x41 reach past sector 16 and fail on their content; the 100 bytes end before
  // it.
  const struct {
    const char* label;
    std::vector<std::uint8_t> image;
    std::optional<std::string> expected;
  } cases[] = {
      {"primary", iso_image({{1, "TSLTGD"}}), "TSLTGD"},
      {"after a boot record", iso_image({{0, "BOOT"}, {1, "QZB DISC"}}), "QZB DISC"},
      {"terminator first", iso_image({{255, ""}, {1, "LATE"}}), std::nullopt},
      {"not an iso", std::vector<std::uint8_t>(40000, 0x41), std::nullopt},
      {"too short", std::vector<std::uint8_t>(100, 0), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string path = folder / "image.iso";
    ASSERT_EQ(write_file_atomic(path, c.image), FileError::None);
    EXPECT_EQ(read_iso_label(path), c.expected);
  }
  EXPECT_EQ(read_iso_label(folder / "missing.iso"), std::nullopt);
}

class VolumeScanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(write_file_atomic(folder_ / "disc.iso", iso_image({{1, "TSLTGD"}})), FileError::None);
    // Not an ISO image, so the label expected for this device can come only from the link below.
    ASSERT_EQ(write_file_atomic(folder_ / "sr1", "udf device"), FileError::None);
    ASSERT_EQ(make_directories(folder_ / "by-label"), FileError::None);
    // The target is relative to by-label and so resolves to the sr1 file the table names. \x20 in
    // the link's name stands for a space.
    ASSERT_EQ(::symlink("../sr1", (folder_ / "by-label/Pebbrin\\x20Disc").c_str()), 0);
    ASSERT_EQ(make_directories(folder_ / "given"), FileError::None);
    // Five lines must give three volumes: ext4 is no disc, and the last line repeats /media/cd0.
    // The device of /media/cd2 does not exist, which costs the volume its label but not its place
    // in the list.
    sources_.mount_table =
        "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
        "40 22 11:0 / /media/cd0 ro - iso9660 " +
        (folder_ / "disc.iso") +
        " ro\n"
        "41 22 11:1 / /media/cd1 ro - udf " +
        (folder_ / "sr1") +
        " ro\n"
        "42 22 11:2 / /media/cd2 ro - iso9660 /nonexistent/sr2 ro\n"
        "43 22 11:0 / /media/cd0 ro - iso9660 " +
        (folder_ / "disc.iso") + " ro\n";
    sources_.labels_folder = folder_ / "by-label";
  }

  ScratchFolder folder_;
  VolumeSources sources_;
};

TEST_F(VolumeScanTest, ListsDiscFileSystemsWithTheirLabels) {
  const Volumes volumes = Volumes::scan(sources_);
  const std::vector<Volume> expected = {
      {"/media/cd0", "TSLTGD", false},
      {"/media/cd1", "Pebbrin Disc", false},
      {"/media/cd2", "", false},
  };
  EXPECT_EQ(volumes.list(), expected);
}

TEST_F(VolumeScanTest, FindsALabelWithoutRegardToCase) {
  const Volumes volumes = Volumes::scan(sources_);
  // Only the whole label matches, so "Pebbrin" finds nothing. An empty name finds nothing either,
  // although /media/cd2 has an empty label.
  const struct {
    const char* wanted;
    std::optional<std::string> root;
  } cases[] = {
      {"TSLTGD", "/media/cd0"},  {"tsltgd", "/media/cd0"}, {"PEBBRIN DISC", "/media/cd1"},
      {"Pebbrin", std::nullopt}, {"", std::nullopt},       {"OTHER", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wanted);
    const auto found = volumes.find_volume(c.wanted);
    ASSERT_EQ(found.has_value(), c.root.has_value());
    if (found) {
      EXPECT_EQ(found->root, *c.root);
    }
  }
}

TEST_F(VolumeScanTest, DiscFoldersComeFirstAndMatchAnyLabel) {
  sources_.disc_folders = {folder_ / "missing", folder_ / "given"};
  const Volumes volumes = Volumes::scan(sources_);
  ASSERT_EQ(volumes.list().size(), 4u) << "the missing folder is left out";
  EXPECT_EQ(volumes.list()[0], (Volume{folder_ / "given", "", true}));
  // The given folder wins even for "TSLTGD", which /media/cd0 carries as its real label.
  for (const char* wanted : {"TSLTGD", "anything", ""}) {
    SCOPED_TRACE(wanted);
    const auto found = volumes.find_volume(wanted);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->root, folder_ / "given");
  }
}

TEST(Volumes, AnEmptyTableGivesNoVolumes) {
  VolumeSources sources;
  sources.mount_table = "";
  const Volumes volumes = Volumes::scan(sources);
  EXPECT_TRUE(volumes.list().empty());
  EXPECT_FALSE(volumes.find_volume("TSLTGD"));
}

TEST(Volumes, TheSystemTableParses) {
  // Whatever this machine has mounted, the scan runs and offers only disc file systems.
  VolumeSources sources;
  const Volumes volumes = Volumes::scan(sources);
  const auto bytes = read_file("/proc/self/mountinfo");
  ASSERT_TRUE(bytes);
  const auto entries = parse_mount_table(std::string(bytes->begin(), bytes->end()));
  EXPECT_FALSE(entries.empty());
  std::size_t discs = 0;
  for (const MountEntry& entry : entries) discs += entry.fs_type == "iso9660" || entry.fs_type == "udf";
  // Not an equality: a repeated mount adds to discs each time but, as in the fixture's table, is
  // listed once.
  EXPECT_LE(volumes.list().size(), discs);
}

}  // namespace
}  // namespace plat
