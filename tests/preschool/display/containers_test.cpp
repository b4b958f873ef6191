#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <numeric>

#include "datakit/byte_writer.h"
#include "datakit/preschool_text_files.h"
#include "media_fixture.h"
#include "preschool/core/program_exit.h"
#include "preschool/runtime/assets/cont_info.h"
#include "preschool/runtime/assets/dib_asset.h"

namespace pebbrin::testing {
namespace {

using datakit::preschool::ContainerAsset;

std::vector<std::uint8_t> counting_bytes(std::size_t n, std::uint8_t first) {
  std::vector<std::uint8_t> bytes(n);
  std::iota(bytes.begin(), bytes.end(), first);
  return bytes;
}

std::vector<std::uint8_t> read_all(cont_info& containers, const char* name) {
  return containers.asset_bytes(name).value_or(std::vector<std::uint8_t>{});
}

TEST(Containers, AssetsComeFromTheirContainerWithTheLastSizeFromTheEndOffset) {
  MediaHarness h;
  h.write_assets({{"ABONE.DAT", counting_bytes(10, 0)}, {"ABTWO.DAT", counting_bytes(7, 100)}});
  Media& media = h.start();
  EXPECT_EQ(read_all(media.containers, "ABONE.DAT"), counting_bytes(10, 0));
  EXPECT_EQ(read_all(media.containers, "abtwo.dat"), counting_bytes(7, 100));  // the last entry: E - offset
  EXPECT_FALSE(media.containers.asset_exists("ABTHREE.DAT"));
}

TEST(Containers, ATrailingBlankInTheExtensionFindsTheSameEntry) {
  MediaHarness h;
  h.write_assets({{"AB1.WF", counting_bytes(4, 9)}});
  Media& media = h.start();
  EXPECT_TRUE(media.containers.asset_exists("AB1.WF "));
  EXPECT_EQ(read_all(media.containers, "AB1.WF "), counting_bytes(4, 9));
}

TEST(Containers, AnEntryMarkedLooseAndAnAssetMissingFromTheTableAreReadFromTheTree) {
  MediaHarness h;
  h.write_assets({{"ABIN.DAT", counting_bytes(3, 1)}, {"ABOUT.DAT", counting_bytes(5, 50), true}});
  h.write_loose("ABNEW.DAT", counting_bytes(6, 70));
  h.write_loose("CDONLY.DAT", counting_bytes(2, 90));  // no CD.CON at all
  Media& media = h.start();
  EXPECT_EQ(read_all(media.containers, "ABOUT.DAT"), counting_bytes(5, 50));
  EXPECT_EQ(read_all(media.containers, "ABNEW.DAT"), counting_bytes(6, 70));
  EXPECT_EQ(read_all(media.containers, "CDONLY.DAT"), counting_bytes(2, 90));
}

// An asset found nowhere. Asking whether it is there, opening it or reading it answers "no" and shows
// nothing. Only where it must be had is the disc told to lack a file, and the only file a disc can lack is a
// container: the group's own, on a disc that kept containers when its folder was found (also once that folder
// has gone away). A container that is there but does not list the asset, and a loose file that is not there,
// mean the disc never had the asset.
TEST(Containers, AnAssetFoundNowhereNamesTheFileTheDiscLacksOnlyWhereItMustBeHad) {
  struct Case {
    const char* disc;
    std::vector<ContainerAsset> in_containers;  // none: the disc has no container at all
    std::vector<const char*> loose;
    const char* gone;  // removed from the loose tree after writing
    const char* asked;
    const char* told;  // what the disc message names, inside the data folder (empty: the folder itself);
                       // null: nothing to tell
    bool folder_moved = false;                  // the data folder moved away once it was found
    std::vector<const char*> taken_later = {};  // removed once the first loose file was read (its slot open)
  };
  const std::vector<Case> cases = {
      {"containers, the group's own is missing",
       {{"ABONE.DAT", {1}}},
       {"CDLOOSE.DAT"},
       nullptr,
       "CDGONE.DAT",
       "CD.CON"},
      {"containers, the group's own is missing (lower case)",
       {{"ABONE.DAT", {1}}},
       {},
       nullptr,
       "cdgone.dat",
       "CD.CON"},
      {"containers, the folder moved away",
       {{"ABONE.DAT", {1}}, {"CDONE.DAT", {2}}},
       {},
       nullptr,
       "CDONE.DAT",
       "CD.CON",
       true},
      {"containers, the folder moved away with the group's container open, a loose file asked",
       {{"ABONE.DAT", {1}}},
       {"ABLOOSE.DAT"},
       nullptr,
       "ABLOOSE.DAT",
       "AB.CON",
       true},
      {"containers, the group's open container and a loose file of it taken away, that file asked",
       {{"ABONE.DAT", {1}}},
       {"ABLOOSE.DAT", "ABTWO.DAT"},
       nullptr,
       "ABTWO.DAT",
       "AB.CON",
       false,
       {"AB.CON", "A/B/ABTWO.DAT"}},
      {"containers, another group's container taken away, a loose file it never had asked",
       {{"ABONE.DAT", {1}}, {"CDONE.DAT", {2}}},
       {"ABLOOSE.DAT"},
       nullptr,
       "ABNEVER.DAT",
       nullptr,
       false,
       {"CD.CON"}},
      {"containers, the group's container open and there, a loose file it never had asked",
       {{"ABONE.DAT", {1}}},
       {"ABLOOSE.DAT"},
       nullptr,
       "ABNEVER.DAT",
       nullptr},
      {"loose files only", {}, {"CDLOOSE.DAT", "CHOTHER.WAV"}, nullptr, "CHIME.WAV", nullptr},
      {"loose files only, a blank-padded extension", {}, {"CDLOOSE.DAT"}, nullptr, "CH1.WF ", nullptr},
      {"loose files only, the folder moved away", {}, {"CHIME.WAV"}, nullptr, "CHIME.WAV", "", true},
      {"a container listing it as loose",
       {{"ABONE.DAT", {1}}, {"ABOUT.DAT", {2}, true}},
       {},
       "A/B/ABOUT.DAT",
       "ABOUT.DAT",
       nullptr},
      {"its container is there without it", {{"ABONE.DAT", {1}}}, {}, nullptr, "ABGONE.DAT", nullptr},
      {"not a name of the disc", {{"ABONE.DAT", {1}}}, {}, nullptr, "CD*.DAT", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.disc);
    MediaHarness h;
    if (!c.in_containers.empty()) h.write_assets(c.in_containers);
    for (const char* name : c.loose) h.write_loose(name, {7});
    if (c.gone != nullptr) std::filesystem::remove(h.data() / c.gone);
    Media& media = h.start();
    cont_info& containers = media.containers;
    if (!c.loose.empty()) EXPECT_EQ(read_all(containers, c.loose[0]), std::vector<std::uint8_t>{7});
    if (c.folder_moved) {
      ASSERT_FALSE(containers.directory().container_dir().empty());
      std::filesystem::rename(h.data(), h.dir.path() / "taken out");
    }
    for (const char* file : c.taken_later) ASSERT_TRUE(std::filesystem::remove(h.data() / file)) << file;
    EXPECT_FALSE(containers.asset_exists(c.asked));
    asset_file asset;
    EXPECT_FALSE(containers.asset_open(c.asked, asset));
    EXPECT_FALSE(containers.asset_bytes(c.asked).has_value());
    EXPECT_TRUE(h.box_texts().empty());
    if (c.told == nullptr) {
      EXPECT_NO_THROW(containers.end_if_lost(c.asked));
      EXPECT_TRUE(h.box_texts().empty());
      continue;
    }
    EXPECT_THROW(containers.end_if_lost(c.asked), ProgramExit);
    const std::vector<std::string> boxes = h.box_texts();
    EXPECT_EQ(boxes.size(), 1u);
    if (boxes.empty()) continue;
    EXPECT_NE(boxes[0].find("A serious CD problem has been detected."), std::string::npos) << boxes[0];
    const std::string told = *c.told != '\0' ? (h.data() / c.told).string() : h.data().string();
    EXPECT_NE(boxes[0].find(told + " is missing"), std::string::npos) << boxes[0];
    if (c.in_containers.empty()) EXPECT_EQ(boxes[0].find(".CON"), std::string::npos) << boxes[0];
  }
}

TEST(Containers, ReadsStopAtTheAssetsEndAndSeeksBeyondItFail) {
  MediaHarness h;
  h.write_assets({{"ABONE.DAT", counting_bytes(10, 0)}, {"ABTWO.DAT", counting_bytes(7, 100)}});
  Media& media = h.start();
  asset_file asset;
  ASSERT_TRUE(media.containers.asset_open("ABONE.DAT", asset));
  std::vector<std::uint8_t> buffer(64, 0xEE);
  EXPECT_EQ(media.containers.asset_seek(asset, 6, 0), 6);
  EXPECT_EQ(media.containers.asset_read(asset, buffer), 4u);  // only what is left, none of ABTWO
  EXPECT_EQ(buffer[3], 9);
  EXPECT_EQ(media.containers.asset_seek(asset, 10, 0), -1);  // at the size
  EXPECT_EQ(media.containers.asset_seek(asset, 2, 0), 2);
  EXPECT_EQ(media.containers.asset_seek(asset, 3, 1), 5);
  EXPECT_EQ(media.containers.asset_seek(asset, 50, 1), -1);
  EXPECT_EQ(asset.position, 5u);  // a failed seek moves nothing
}

TEST(Containers, FindTextLeavesThePositionJustBehindIt) {
  MediaHarness h;
  const std::string text = "RIFF....WAVEfmt ........data\x04\x00\x00\x00wxyz";
  h.write_assets({{"ABS.WAV", std::vector<std::uint8_t>(text.begin(), text.end())}});
  Media& media = h.start();
  asset_file asset;
  ASSERT_TRUE(media.containers.asset_open("ABS.WAV", asset));
  EXPECT_NE(media.containers.asset_find_text(asset, "data"), 0u);
  EXPECT_EQ(asset.position, 28u);
  EXPECT_EQ(media.containers.asset_find_text(asset, "nowhere"), 0u);
}

TEST(Containers, ASeventhContainerEvictsTheLeastUsedAndAnOpenAssetResumesWhereItWas) {
  MediaHarness h;
  std::vector<ContainerAsset> assets;
  for (char c = 'A'; c <= 'G'; ++c) assets.push_back({std::string{c, c} + "X.DAT", counting_bytes(20, c)});
  h.write_assets(assets);
  Media& media = h.start();
  cont_info& containers = media.containers;

  asset_file held;  // opened in AA's slot, then read from after the slot has gone to GG
  ASSERT_TRUE(containers.asset_open("AAX.DAT", held));
  std::array<std::uint8_t, 5> first{};
  ASSERT_EQ(containers.asset_read(held, first), 5u);
  for (char c = 'B'; c <= 'F'; ++c) {  // each read twice more than AA, so AA has the fewest uses
    asset_file other;
    ASSERT_TRUE(containers.asset_open(std::string{c, c} + "X.DAT", other));
    std::array<std::uint8_t, 1> one{};
    for (int i = 0; i < 4; ++i) containers.asset_read(other, one);
  }
  EXPECT_EQ(read_all(containers, "GGX.DAT"), counting_bytes(20, 'G'));
  int aa_slot = -1;
  for (int i = 0; i < cont_info::kSlots; ++i)
    if (containers.slot_key(i) == std::array<char, 2>{'A', 'A'}) aa_slot = i;
  EXPECT_EQ(aa_slot, -1);  // AA was evicted for GG

  std::array<std::uint8_t, 5> next{};
  ASSERT_EQ(containers.asset_read(held, next), 5u);
  EXPECT_EQ(next[0], 'A' + 5);  // the sixth byte: nothing skipped, nothing repeated
  EXPECT_EQ(held.position, 10u);
}

TEST(Containers, AShortReadAdvancesOnlyByTheBytesThatArrived) {
  MediaHarness h;
  h.write_assets({{"ABONE.DAT", counting_bytes(100, 0)}});
  Media& media = h.start();
  asset_file asset;
  ASSERT_TRUE(media.containers.asset_open("ABONE.DAT", asset));
  // The disc loses the end of the asset while it is open.
  std::filesystem::resize_file(h.data() / "AB.CON", 6 + 14 + 40);
  std::vector<std::uint8_t> buffer(100);
  EXPECT_EQ(media.containers.asset_read(asset, buffer), 40u);
  EXPECT_EQ(asset.position, 40u);
  EXPECT_EQ(media.containers.asset_read(asset, buffer), 0u);  // retried once on a fresh handle, then nothing
  EXPECT_EQ(asset.position, 40u);
}

TEST(Containers, OpeningAListClosesTheOpenContainersAndOpensAtMostSixInOrder) {
  MediaHarness h;
  std::vector<ContainerAsset> assets;
  for (char c = 'A'; c <= 'H'; ++c) assets.push_back({std::string{c, c} + "X.DAT", counting_bytes(4, c)});
  h.write_assets(assets);
  Media& media = h.start();
  media.containers.open_container({'H', 'H'});
  const std::vector<std::array<char, 2>> keys = {{'A', 'A'}, {'B', 'B'}, {'Q', 'Q'}, {'C', 'C'},
                                                 {'D', 'D'}, {'E', 'E'}, {'F', 'F'}, {'G', 'G'}};
  media.containers.open_containers(keys);
  std::vector<std::string> open;
  for (int i = 0; i < cont_info::kSlots; ++i) {
    const auto key = media.containers.slot_key(i);
    open.push_back(std::string(key.begin(), key.end()));
  }
  // QQ has no container file; the six keys taken are the first six of the list.
  EXPECT_EQ(open, (std::vector<std::string>{"AA", "BB", "CC", "DD", "EE", "  "}));
  media.containers.close_containers();
  for (int i = 0; i < cont_info::kSlots; ++i)
    EXPECT_EQ(media.containers.slot_key(i), (std::array<char, 2>{' ', ' '}));
  EXPECT_EQ(read_all(media.containers, "GGX.DAT"), counting_bytes(4, 'G'));  // opened again on demand
}

// Breaks a well-formed container file in one way; the open must end the program with the disc message.
struct Damage {
  const char* what;
  void (*apply)(std::vector<std::uint8_t>& file);
};

void set_u16(std::vector<std::uint8_t>& f, std::size_t at, std::uint16_t v) {
  f[at] = v & 0xFF;
  f[at + 1] = v >> 8;
}
void set_u32(std::vector<std::uint8_t>& f, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) f[at + i] = (v >> (8 * i)) & 0xFF;
}

TEST(Containers, ADamagedTableEndsTheProgramInsteadOfReadingElsewhere) {
  const Damage damages[] = {
      {"negative table size", [](auto& f) { set_u16(f, 0, 0xFFF2); }},
      {"table size not a multiple of 14", [](auto& f) { set_u16(f, 0, 27); }},
      {"table larger than the file", [](auto& f) { set_u16(f, 0, 14 * 400); }},
      {"end offset past the file", [](auto& f) { set_u32(f, 2, 100000); }},
      {"end offset inside the table", [](auto& f) { set_u32(f, 2, 10); }},
      {"offsets decreasing", [](auto& f) { set_u32(f, 6 + 14 + 9, 33); }},  // below the first entry's 34
      {"offset past the end offset", [](auto& f) { set_u32(f, 6 + 9, 5000); }},
      {"keys out of order", [](auto& f) { f[6] = 'Z'; }},
      {"short header", [](auto& f) { f.resize(4); }},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.what);
    MediaHarness h;
    std::string error;
    std::vector<ContainerAsset> assets = {{"ABONE.DAT", counting_bytes(10, 0)},
                                          {"ABTWO.DAT", counting_bytes(7, 0)}};
    std::vector<std::uint8_t> file = datakit::preschool::write_container(assets, error);
    damage.apply(file);
    h.dir.write("data/AB.CON", file);
    Media& media = h.start();
    EXPECT_THROW(media.containers.asset_exists("ABONE.DAT"), ProgramExit);
    ASSERT_EQ(h.box_texts().size(), 1u);
    EXPECT_NE(h.box_texts()[0].find("serious CD problem"), std::string::npos);
  }
}

TEST(Containers, TheDirectoryFallsBackToTheContainSubfolderOfTheNamedOne) {
  MediaHarness h;
  datakit::write_zep_drv(h.dir.path(), "disc\\");
  std::string error;
  const std::vector<ContainerAsset> assets = {{"ABONE.DAT", counting_bytes(3, 0)}};
  ASSERT_TRUE(
      datakit::preschool::write_container_directory(h.dir.path() / "disc" / "contain", assets, false, error));
  Media& media = h.start();
  EXPECT_EQ(std::filesystem::path(media.directory.container_dir()).filename(), "contain");
  EXPECT_TRUE(media.containers.asset_exists("ABONE.DAT"));
}

TEST(Containers, AFolderWithoutMarkersAndWithoutContainQualifiesOnlyWithOptionU) {
  for (const bool option_u : {false, true}) {
    MediaHarness h;
    datakit::write_zep_drv(h.dir.path(), "plain\\");
    std::filesystem::create_directories(h.dir.path() / "plain");
    h.engine->options.set('U', option_u);
    Media& media = h.start();
    EXPECT_EQ(media.directory.container_dir().empty(), !option_u);  // the drive roots lead nowhere here
  }
}

TEST(Containers, TheDriveFileCannotLeadOutOfTheProgramsFolder) {
  for (const char* word : {"..\\outside\\", "/tmp/", "C:\\data\\", "\\\\server\\share\\"}) {
    SCOPED_TRACE(word);
    MediaHarness h;
    datakit::write_zep_drv(h.dir.path() / "run", word);
    std::string error;
    const std::vector<ContainerAsset> assets = {{"ABONE.DAT", counting_bytes(3, 0)}};
    ASSERT_TRUE(datakit::preschool::write_container_directory(h.dir.path() / "outside", assets, true, error));
    h.media = std::make_unique<Media>(*h.engine, h.dir.path() / "run");
    EXPECT_TRUE(h.media->directory.container_dir().empty());
    EXPECT_FALSE(h.media->containers.asset_exists("ABONE.DAT"));
  }
}

TEST(Containers, AVeryLongFirstWordOfTheDriveFileIsCutNotOverrun) {
  MediaHarness h;
  datakit::write_zep_drv(h.dir.path(), std::string(5000, 'x'));
  Media& media = h.start();
  EXPECT_TRUE(media.directory.container_dir().empty());
  EXPECT_FALSE(media.containers.asset_exists("ABONE.DAT"));
}

}  // namespace
}  // namespace pebbrin::testing
