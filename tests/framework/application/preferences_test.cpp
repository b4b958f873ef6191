/*
 * Checks how MMPreferences reads and writes an INI file on the fixture's hard disk, which the code
 * under test sees as drive C. Reading tests plant the text with WriteIni and query it through
 * MMPreferences; the writing test goes the other way and looks at the raw bytes with IniText, so a
 * write is not judged by the reader alone. A reader's return value tells whether the file gave a
 * usable value; when it did not, the output holds the caller's default.
 */
#include "framework/streams/preferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/framework/data/data_drives_fixture.h"
#include "framework/streams/paths.h"

namespace {

class Preferences : public DataDrivesTest {
 protected:
  void SetUp() override {
    DataDrivesTest::SetUp();
    // The write test starts without WriteIni, so WINDOWS has to exist from here on; it also counts
    // a single entry there, so x itself must not appear as a file.
    hard_disk().file("WINDOWS/x");
    hard_disk().write("GAME/TAMSEL.EXE", std::string_view("x"));
  }
  void WriteIni(std::string_view text) { hard_disk().write("WINDOWS/LUMORA.INI", text); }
  std::string IniText() const {
    const auto bytes = datakit::read_file(hard_disk().path() / "WINDOWS" / "LUMORA.INI");
    return {bytes.begin(), bytes.end()};
  }
};

TEST_F(Preferences, NumbersFollowTheDigitRules) {
  WriteIni(
      "[Preferences]\n"
      "Negative=-12\nLetters=12a\nBlank=\" 12\"\nWrapped=70000\nHalf=32768\nMinus=-\nEmpty=\nZero=0\n");
  const MMPreferences preferences("C:\\WINDOWS\\", "LUMORA.INI");
  // Numbers keep their low 16 bits as a signed value: 70000 - 65536 = 4464, and 32768 becomes
  // -32768. A letter or a leading blank rejects the whole text, while a lone minus counts as a
  // valid 0. The key "zero" finds "Zero", so case does not matter.
  const struct {
    const char* key;
    bool ok;
    std::int16_t value;
  } cases[] = {
      {"Negative", true, -12}, {"Letters", false, 7},  {"Blank", false, 7},
      {"Wrapped", true, 4464}, {"Half", true, -32768}, {"Minus", true, 0},
      {"Empty", false, 7},     {"Missing", false, 7},  {"zero", true, 0},
  };
  for (const auto& c : cases) {
    // 99 is neither the default nor an expected result, so a reader that left the output untouched
    // on failure would show.
    std::int16_t value = 99;
    EXPECT_EQ(preferences.ReadNumber(c.key, 7, value), c.ok) << c.key;
    EXPECT_EQ(value, c.value) << c.key;
  }
}

TEST_F(Preferences, EmptyAndMissingValuesGiveTheDefault) {
  WriteIni("[Preferences]\nEmpty=\nQuoted=\" spaced \"\n[Other]\nName=elsewhere\n");
  const MMPreferences preferences("C:\\WINDOWS\\", "LUMORA.INI");
  std::string out;
  EXPECT_FALSE(preferences.ReadString("Empty", "fallback", out));
  EXPECT_EQ(out, "fallback");
  EXPECT_FALSE(preferences.ReadString("Name", "fallback", out));  // another section
  // The surrounding quotes are dropped but the blanks inside them stay.
  EXPECT_TRUE(preferences.ReadString("quoted", "fallback", out));
  EXPECT_EQ(out, " spaced ");

  const MMPreferences missing_file("C:\\WINDOWS\\", "NONE.INI");
  EXPECT_FALSE(missing_file.ReadString("Empty", "fallback", out));
  EXPECT_EQ(out, "fallback");
  const MMPreferences missing_directory("C:\\NOWHERE\\", "LUMORA.INI");
  // A folder that does not exist leaves the path empty, and reads still fall back to the default.
  EXPECT_TRUE(missing_directory.Path().empty());
  EXPECT_FALSE(missing_directory.ReadString("Empty", "fallback", out));
}

TEST_F(Preferences, DirectoriesAndFilesMustExist) {
  WriteIni(
      "[Preferences]\nSaveDir=c:\\game\nGone=C:\\GONE\\\nAFile=C:\\GAME\\TAMSEL.EXE\nNoFile=C:\\GAME\\NONE."
      "EXE\n");
  const MMPreferences preferences("C:\\WINDOWS\\", "LUMORA.INI");
  const MMDirectory fallback("C:\\WINDOWS\\");
  MMDirectory directory;
  EXPECT_TRUE(preferences.ReadDirectory("SaveDir", fallback, directory));
  // The text keeps the file's own case and gains the closing backslash that the entry lacks.
  EXPECT_EQ(directory.Text(), "c:\\game\\");
  EXPECT_FALSE(preferences.ReadDirectory("Gone", fallback, directory));
  EXPECT_EQ(directory.Text(), "C:\\WINDOWS\\");
  EXPECT_FALSE(preferences.ReadDirectory("AFile", fallback, directory));  // names a file, not a directory

  std::string name;
  EXPECT_TRUE(preferences.ReadFilePath("AFile", fallback, "DEFAULT.EXE", directory, name));
  EXPECT_EQ(directory.Text(), "C:\\GAME\\");
  EXPECT_EQ(name, "TAMSEL.EXE");
  EXPECT_FALSE(preferences.ReadFilePath("NoFile", fallback, "DEFAULT.EXE", directory, name));
  EXPECT_EQ(directory.Text(), "C:\\WINDOWS\\");
  EXPECT_EQ(name, "DEFAULT.EXE");
}

TEST_F(Preferences, WritesReportTheirResultAndReplaceTheFileWhole) {
  MMPreferences preferences("C:\\WINDOWS\\", "LUMORA.INI");
  EXPECT_TRUE(preferences.WriteNumber("Level", -5));
  EXPECT_TRUE(preferences.WriteDirectory("SaveDir", MMDirectory("C:\\GAME\\")));
  EXPECT_FALSE(preferences.WriteDirectory("Gone", MMDirectory("C:\\GONE\\")));
  EXPECT_TRUE(preferences.WriteFilePath("Program", MMDirectory("C:\\GAME\\"), "TAMSEL.EXE"));
  std::int16_t level = 0;
  EXPECT_TRUE(preferences.ReadNumber("Level", 0, level));
  EXPECT_EQ(level, -5);
  const std::string text = IniText();
  EXPECT_NE(text.find("[Preferences]"), std::string::npos);
  EXPECT_NE(text.find("Level=-5"), std::string::npos);
  EXPECT_NE(text.find("SaveDir=C:\\GAME\\"), std::string::npos);
  EXPECT_EQ(text.find("Gone"), std::string::npos);
  EXPECT_TRUE(preferences.DeleteKey("Level"));
  // Level still holds -5 from the read above, so 3 can only come from the default.
  EXPECT_FALSE(preferences.ReadNumber("Level", 3, level));
  EXPECT_EQ(level, 3);
  // Only the file itself is left in the folder: no temporary file stays behind.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry :
       std::filesystem::directory_iterator(hard_disk().path() / "WINDOWS")) {
    ++entries;
  }
  EXPECT_EQ(entries, 1);

  // A file that cannot be written reports the failure.
  MMPreferences nowhere("C:\\NOWHERE\\", "LUMORA.INI");
  EXPECT_FALSE(nowhere.WriteString("Key", "value"));
  // A directory under the INI file's name makes the write fail although its parent folder exists.
  std::filesystem::create_directory(hard_disk().path() / "WINDOWS" / "LOCKED.INI");
  MMPreferences blocked("C:\\WINDOWS\\", "LOCKED.INI");
  EXPECT_FALSE(blocked.WriteString("Key", "value"));
}

}  // namespace
