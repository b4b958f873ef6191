/*
 * Checks how an asset name yields its nine-character key, its loose path and the two-character key
 * of its container. The writer's keys are also held against the reader's, since an asset filed
 * under another key would not be found.
 */
#include <gtest/gtest.h>

#include <string>

#include "datakit/preschool/container_writer.h"
#include "preschool/runtime/assets/asset_name.h"

namespace pebbrin::testing {
namespace {

std::string key_of(std::string_view name) {
  const asset_key_text key = asset_key(name);
  return std::string(key.begin(), key.end());
}

TEST(AssetNames, KeysAndLooseNamesFollowTheNamingRules) {
  struct Case {
    const char* name;
    const char* key;
    const char* loose;  // null: not a plain name
  };
  // The key skips two characters, pads the rest to six and the extension to three: ABCD.WAV gives
  // CD, four blanks, WAV. It keeps the letters' case, while the loose path is in capitals.
  const Case cases[] = {
      {"AB123456.LIP", "123456LIP", "A\\B\\AB123456.LIP"},
      {"ABCD.WAV", "CD    WAV", "A\\B\\ABCD.WAV"},
      {"AB1.WF ", "1     WF ", "A\\B\\AB1.WF"},
      {"AB1.WF", "1     WF ", "A\\B\\AB1.WF"},
      {"DATA\\PNB___10.BMP", "B___10BMP", "P\\N\\PNB___10.BMP"},
      {"pnb___10.bmp", "b___10bmp", "P\\N\\PNB___10.BMP"},
      {"A.BMP", "BMP      ", "A\\A.BMP"},  // the dot is the second character, so not seen
      // Names that are not plain never reach the file system.
      {"ABCDEFGHI.BMP", "CDEFGHBM ", nullptr},  // cut to 12 characters; the I is overwritten
      {"AB.LONG", "      LON", nullptr},
      {"..\\..\\X.BMP", "BMP      ", "X\\X.BMP"},  // only the base name counts
      {"AB*.BMP", "*     BMP", nullptr},
      {"AB.", "         ", nullptr},
      {"", "         ", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(key_of(c.name), c.key);
    const std::optional<std::string> loose = loose_asset_name(c.name);
    if (c.loose == nullptr) {
      EXPECT_FALSE(loose.has_value());
    } else {
      // ASSERT leaves the whole test on an empty optional, which the next line would dereference.
      ASSERT_TRUE(loose.has_value());
      EXPECT_EQ(*loose, c.loose);
    }
  }
}

TEST(AssetNames, TheWriterFilesAssetsUnderTheKeysTheReaderLooksFor) {
  // ZZ.X has nothing between its first two characters and the dot, so its key is six blanks, X and
  // two blanks.
  for (const char* name : {"AB123456.LIP", "ABCD.WAV", "AB1.WF", "PNB___10.BMP", "ZZ.X"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(datakit::preschool::container_key(name), key_of(name));
  }
}

TEST(AssetNames, TheContainerIsChosenByTheFirstTwoCharacters) {
  EXPECT_EQ(asset_container_key("ab123.wf"), (std::array<char, 2>{'A', 'B'}));
  EXPECT_EQ(asset_container_key("X\\CD.BMP"), (std::array<char, 2>{'C', 'D'}));
  EXPECT_EQ(asset_container_key("Q"), (std::array<char, 2>{'Q', ' '}));
}

}  // namespace
}  // namespace pebbrin::testing
