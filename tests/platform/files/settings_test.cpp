/*
 * Writes exact bytes into a scratch folder, reads or writes values through IniFile, Settings and
 * Registry, and compares the answers and the bytes then on disk. IniFile is tested on its own
 * first: reading rules, encodings, the layout a write leaves, and what it refuses.
 * Settings::locate then turns a title and the given folders into one settings folder, and its
 * ini() and registry() hand out objects working on files there. Registry values live in
 * registry.ini in that folder, read by the same ini reader. Tables hold the input beside the
 * expected result, and a SCOPED_TRACE names the row that fails.
 */
#include "platform/files/settings.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "datakit/editor_text.h"
#include "platform/files/files.h"
#include "tests/platform/files/file_test_support.h"

namespace plat {

namespace {

using testing::contents;
using testing::ScratchFolder;

// Two tests depend on the order of these lines. Dup and dup, and the two spellings of the
// Preferences header, are the same names once case is ignored, so the sample shows that the first
// of each is the one read.
constexpr std::string_view kSample =
    "; settings written by hand\n"
    "top=outside any section\n"
    "\n"
    "[Preferences]\n"
    "  Sound Level  =  7  \n"
    "Name=\"  padded  \"\n"
    "Single=' x '\n"
    "Half=\"open\n"
    "Mixed=\"a'\n"
    "Empty=\n"
    "Bare\n"
    "Dup=first\n"
    "dup=second\n"
    "; a comment = not a key\n"
    "\n"
    "[preferences]\n"
    "Late=hidden by the first section\n"
    "[ Other ]\n"
    "Key=other value\n";

// One lookup in kSample; expected is "<default>" where the lookup has to miss.
struct ReadCase {
  const char* section;
  const char* key;
  const char* expected;
};

TEST(IniFile, ReadsWithTheProfileRules) {
  ScratchFolder folder;
  ASSERT_EQ(write_file_atomic(folder / "t.ini", kSample), FileError::None);
  const IniFile ini(folder / "t.ini");
  // Blanks around key and value go first, then one matching pair of quotes. So "  Sound Level  =
  // 7  " reads as 7, while Name keeps the two blanks on each side that its quotes enclose. A lone
  // quote, as in Half, or an unequal pair, as in Mixed, stays in the value.
  const ReadCase cases[] = {
      {"Preferences", "Sound Level", "7"},
      {"PREFERENCES", "sound level", "7"},
      {"Preferences", "Name", "  padded  "},
      {"Preferences", "Single", " x "},
      {"Preferences", "Half", "\"open"},
      {"Preferences", "Mixed", "\"a'"},
      {"Preferences", "Empty", ""},
      {"Preferences", "Bare", ""},
      {"Preferences", "DUP", "first"},
      {"Preferences", "Late", "<default>"},
      {"Preferences", "; a comment", "<default>"},
      {"Preferences", "Missing", "<default>"},
      {"Other", "key", "other value"},
      {"Nowhere", "Key", "<default>"},
      {"", "top", "<default>"},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    // A default that is not empty tells a key without a value from a key that is not there: Empty
    // and Bare give "", Missing gives "<default>".
    EXPECT_EQ(ini.read_string(c.section, c.key, "<default>"), c.expected);
  }
  // A file that does not exist reads like one without the key: the caller's default comes back.
  EXPECT_EQ(IniFile(folder / "none.ini").read_string("Preferences", "Sound Level", "dflt"), "dflt");
}

// A UTF-8 byte order mark at the start is no part of the text: the first line is read as it stands after it,
// whatever it is.
TEST(IniFile, AByteOrderMarkIsNoPartOfTheText) {
  // The second row puts the same three bytes at the start of the second line, where they belong to
  // the key and must be asked for with it.
  const struct {
    const char* label;
    const char* text;
    const char* section;
    const char* key;
    const char* expected;
  } cases[] = {
      {"a section first", "\xEF\xBB\xBF[Preferences]\r\nSaveDir=C:\\Term2\\\r\n", "Preferences", "SaveDir",
       "C:\\Term2\\"},
      {"a mark inside the text stays", "[S]\n\xEF\xBB\xBFk=v\n", "S", "\xEF\xBB\xBFk", "v"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ScratchFolder folder;
    ASSERT_EQ(write_file_atomic(folder / "t.ini", c.text), FileError::None);
    EXPECT_EQ(IniFile(folder / "t.ini").read_string(c.section, c.key, "<default>"), c.expected);
  }
  // The adventure's registry values are read by the same reader.
  ScratchFolder folder;
  ASSERT_EQ(make_directory(folder / "cfg"), FileError::None);
  ASSERT_EQ(
      write_file_atomic(folder / "cfg/registry.ini", "\xEF\xBB\xBF[Yarrowind\\Vorrit]\n@=/opt/vorrit\n"),
      FileError::None);
  // A folder given outright is used as it stands, without the title added, so registry.ini lies
  // directly in cfg.
  const auto settings = Settings::locate("Title", folder / "cfg", nullptr, nullptr);
  ASSERT_TRUE(settings);
  // The key path is the section's name, backslash included, and the empty value name finds the
  // entry written as "@".
  EXPECT_EQ(settings->registry().get("Yarrowind\\Vorrit", ""), "/opt/vorrit");
}

// A settings file as editors save it: code page 1252 ("ANSI"), UTF-16 with its mark ("Unicode"), lone CR
// line ends. Its values read in UTF-8 (the host's names), and a value written goes in in the file's own
// encoding and line ends, into the section the file already has.
TEST(IniFile, ReadsAndWritesAFileAsEditorsSaveIt) {
  // before and after are std::string because UTF-16 and UTF-32 text holds zero bytes, at which a
  // const char* would end.
  const struct {
    const char* label;
    std::string before;
    const char* key;      // read from [Preferences]
    const char* value;    // what it reads as
    const char* written;  // the value written to Name
    std::string after;
  } cases[] = {
      {"code page 1252", "[Preferences]\r\nSaveDir=C:\\Klasse M\xFCller\\\r\n", "SaveDir",
       "C:\\Klasse M\xC3\xBCller\\", "J\xC3\xBCrgen",
       "[Preferences]\r\nSaveDir=C:\\Klasse M\xFCller\\\r\nName=J\xFCrgen\r\n"},
      {"UTF-8 stays UTF-8", "[Preferences]\nSaveDir=C:\\Klasse M\xC3\xBCller\\\n", "SaveDir",
       "C:\\Klasse M\xC3\xBCller\\", "J\xC3\xBCrgen",
       "[Preferences]\nSaveDir=C:\\Klasse M\xC3\xBCller\\\nName=J\xC3\xBCrgen\n"},
      {"UTF-16 little-endian", datakit::utf16_text("[Preferences]\r\nSaveDir=C:\\Class2B\\\r\n"), "SaveDir",
       "C:\\Class2B\\", "Jos\xC3\xA9",
       datakit::utf16_text("[Preferences]\r\nSaveDir=C:\\Class2B\\\r\nName=Jos\xC3\xA9\r\n")},
      {"UTF-16 big-endian", datakit::utf16_text("[Preferences]\nSaveDir=C:\\M\xC3\xBCller\\\n", true),
       "SaveDir", "C:\\M\xC3\xBCller\\", "\xE6\x9D\x8E",
       datakit::utf16_text("[Preferences]\nSaveDir=C:\\M\xC3\xBCller\\\nName=\xE6\x9D\x8E\n", true)},
      {"lone CR line ends", "[Preferences]\rSaveDir=C:\\Class2B\\\rLevel=2\r", "Level", "2", "Mia",
       "[Preferences]\rSaveDir=C:\\Class2B\\\rLevel=2\rName=Mia\r"},
      // A letter the file's code page has not: the file becomes UTF-8 with its mark, every letter kept.
      {"a letter the code page has not", "[Preferences]\nSaveDir=C:\\M\xFCller\\\n", "SaveDir",
       "C:\\M\xC3\xBCller\\", "\xE6\x9D\x8E",
       "\xEF\xBB\xBF[Preferences]\nSaveDir=C:\\M\xC3\xBCller\\\nName=\xE6\x9D\x8E\n"},
      // As tools that leave out the mark write UTF-16, and UTF-32: read, and written back in that form.
      {"UTF-16 little-endian without its mark",
       datakit::utf16_text("[Preferences]\r\nSaveDir=C:\\Class2B\\\r\n", false, false), "SaveDir",
       "C:\\Class2B\\", "Jos\xC3\xA9",
       datakit::utf16_text("[Preferences]\r\nSaveDir=C:\\Class2B\\\r\nName=Jos\xC3\xA9\r\n", false, false)},
      {"UTF-16 big-endian without its mark",
       datakit::utf16_text("[Preferences]\nSaveDir=C:\\M\xC3\xBCller\\\n", true, false), "SaveDir",
       "C:\\M\xC3\xBCller\\", "Mia",
       datakit::utf16_text("[Preferences]\nSaveDir=C:\\M\xC3\xBCller\\\nName=Mia\n", true, false)},
      {"UTF-32", datakit::utf32_text("[Preferences]\r\nSaveDir=C:\\Class2B\\\r\n"), "SaveDir",
       "C:\\Class2B\\", "\xC5\x81ucja",
       datakit::utf32_text("[Preferences]\r\nSaveDir=C:\\Class2B\\\r\nName=\xC5\x81ucja\r\n")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ScratchFolder folder;
    ASSERT_EQ(write_file_atomic(folder / "t.ini", c.before), FileError::None);
    IniFile ini(folder / "t.ini");
    // This read comes before the write, so the object has already parsed the old bytes when the
    // file changes under it.
    EXPECT_EQ(ini.read_string("Preferences", c.key, "<default>"), c.value);
    ASSERT_EQ(ini.write_string("Preferences", "Name", c.written), FileError::None);
    // The whole file is compared, so a lost mark, a changed line end or a second [Preferences]
    // section would show as well as a wrong value.
    EXPECT_EQ(contents(folder / "t.ini"), c.after);
    EXPECT_EQ(ini.read_string("Preferences", "Name", "<default>"), c.written);
    // The untouched value must read the same even where its bytes changed: in the row that becomes
    // UTF-8, the single byte FC in SaveDir is C3 BC after the write.
    EXPECT_EQ(ini.read_string("Preferences", c.key, "<default>"), c.value);
  }
  // The adventure's registry values are read by the same reader.
  ScratchFolder folder;
  ASSERT_EQ(make_directory(folder / "cfg"), FileError::None);
  // The value stands in quotes here, and they come off as they do for any ini value.
  ASSERT_EQ(write_file_atomic(folder / "cfg/registry.ini",
                              datakit::utf16_text("[Yarrowind\\Vorrit]\r\n@=\"/opt/vorrit\"\r\n")),
            FileError::None);
  const auto settings = Settings::locate("Title", folder / "cfg", nullptr, nullptr);
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->registry().get("Yarrowind\\Vorrit", ""), "/opt/vorrit");
}

// A value's letters are a guess only where its line was read in code page 1252 for want of UTF-8: a file that
// is neither marked nor UTF-8, or a line of the code page added to a UTF-8 file. Read in UTF-8 (with or
// without its mark), UTF-16 or UTF-32, the same letters are certain.
TEST(IniFile, TellsAValueReadInTheCodePageForWantOfUtf8) {
  // The Unicode rows are all made from this one text, so they differ in their encoding and mark
  // and not in their letters.
  const std::string utf8 = "[Preferences]\r\nSaveDir=C:\\Klasse M\xC3\xBCller\\\r\nName=J\xC3\xBCrgen\r\n";
  // The two flags are the answers expected for SaveDir and Name. The row with a UTF-8 mark before
  // code page text has no Name line, so its false there is the answer for a missing key.
  const struct {
    const char* label;
    std::string bytes;
    bool saveDirGuessed;
    bool nameGuessed;
  } cases[] = {
      {"UTF-8", utf8, false, false},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + utf8, false, false},
      {"UTF-16 little-endian", datakit::utf16_text(utf8), false, false},
      {"UTF-16 big-endian", datakit::utf16_text(utf8, true), false, false},
      {"UTF-16 without its mark", datakit::utf16_text(utf8, false, false), false, false},
      {"UTF-32", datakit::utf32_text(utf8), false, false},
      {"code page 1252", "[Preferences]\r\nSaveDir=C:\\Klasse M\xFCller\\\r\nName=J\xFCrgen\r\n", true, true},
      {"code page 1252 after a UTF-8 mark", "\xEF\xBB\xBF[Preferences]\r\nSaveDir=C:\\Klasse M\xFCller\\\r\n",
       true, false},
      // Each line in the encoding it is in.
      {"UTF-8 with a line of the code page added",
       "[Preferences]\r\nSaveDir=C:\\Klasse M\xC3\xBCller\\\r\nName=J\xFCrgen\r\n", false, true},
      {"the code page with a line of UTF-8 added",
       "[Preferences]\r\nSaveDir=C:\\Klasse M\xFCller\\\r\nName=J\xC3\xBCrgen\r\n", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ScratchFolder folder;
    ASSERT_EQ(write_file_atomic(folder / "t.ini", c.bytes), FileError::None);
    const IniFile ini(folder / "t.ini");
    // The value is the same in every row; what differs is only whether its letters count as
    // guessed.
    EXPECT_EQ(ini.read_string("Preferences", "SaveDir", ""), "C:\\Klasse M\xC3\xBCller\\");
    EXPECT_EQ(ini.read_in_code_page("Preferences", "SaveDir"), c.saveDirGuessed);
    // Section and key are matched without regard to case here too, as in read_string.
    EXPECT_EQ(ini.read_in_code_page("preferences", "NAME"), c.nameGuessed);
    EXPECT_FALSE(ini.read_in_code_page("Preferences", "Missing"));
  }
}

// The last argument is the size of a caller's buffer, with room for the ending zero counted in.
// Size 4 leaves three letters of abcdef, size 7 holds all six, and sizes 1 and 0 leave none. The
// quotes are gone before the cut, so they take up no room.
TEST(IniFile, CutsValuesToTheCallersBuffer) {
  ScratchFolder folder;
  ASSERT_EQ(write_file_atomic(folder / "t.ini", "[S]\nk=\"abcdef\"\n"), FileError::None);
  const IniFile ini(folder / "t.ini");
  EXPECT_EQ(ini.read_string("S", "k", "", 4), "abc");
  EXPECT_EQ(ini.read_string("S", "k", "", 7), "abcdef");
  EXPECT_EQ(ini.read_string("S", "k", "", 1), "");
  EXPECT_EQ(ini.read_string("S", "k", "", 0), "");
  // The default is cut in the same way: size 3 leaves two letters of it.
  EXPECT_EQ(ini.read_string("S", "none", "default", 3), "de");
}

TEST(IniFile, ReadsIntegersWithTheProfileRules) {
  ScratchFolder folder;
  ASSERT_EQ(write_file_atomic(folder / "t.ini",
                              "[N]\nplain=42\nneg=-12\nplus=+5\nhex=0x1F\ntail=12abc\nword=abc\nempty=\n"
                              "big=4294967297\nquoted=\"17\"\nblank=  8  \n"),
            FileError::None);
  const IniFile ini(folder / "t.ini");
  // Digits are read up to the first character that is none, so 12abc gives 12 and abc gives 0. An
  // empty value counts as missing and gives the default. A number too large wraps to 32 bits:
  // 4294967297 is 2 to the 32nd plus 1, and reads as 1.
  const struct {
    const char* key;
    std::int32_t expected;
  } cases[] = {
      {"plain", 42}, {"neg", -12}, {"plus", 5},    {"hex", 31},  {"tail", 12},    {"word", 0},
      {"empty", -1}, {"big", 1},   {"quoted", 17}, {"blank", 8}, {"missing", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // No number in the file is -1, so that result can come only from the default.
    EXPECT_EQ(ini.read_int("N", c.key, -1), c.expected);
  }
}

TEST(IniFile, ListsTheKeysOfASection) {
  ScratchFolder folder;
  ASSERT_EQ(write_file_atomic(folder / "t.ini", kSample), FileError::None);
  const IniFile ini(folder / "t.ini");
  // Keys come in file order and in their own spelling. Dup and dup are both listed although a read
  // finds only the first, and Bare is listed without an equals sign. Late is left out because it
  // stands in the second section of that name.
  const std::vector<std::string> expected = {"Sound Level", "Name", "Single", "Half", "Mixed",
                                             "Empty",       "Bare", "Dup",    "dup"};
  EXPECT_EQ(ini.section_keys("preferences"), expected);
  EXPECT_TRUE(ini.section_keys("Nowhere").empty());
  EXPECT_TRUE(IniFile(folder / "none.ini").section_keys("Preferences").empty());
}

// A null pointer and an empty string mean different things here: the value "" leaves the line "a="
// in the file, while nullptr takes the line out.
struct WriteCase {
  const char* label;
  const char* before;  // nullptr: no file
  const char* section;
  const char* key;
  const char* value;  // nullptr: delete
  const char* after;  // nullptr: still no file
};

TEST(IniFile, WritesKeepOtherLines) {
  // A changed line is written anew without its blanks, so "  LeVeL = 1 " becomes "LeVeL=22". A new
  // key goes right after the section's last entry, so the blank line and the comment above [T]
  // stay with [T]. A new section is set off by a blank line, except in a new file. A last line
  // without a break gains one when it is replaced.
  const WriteCase cases[] = {
      {"creates file and section", nullptr, "Preferences", "Level", "3", "[Preferences]\nLevel=3\n"},
      {"deleting from no file writes nothing", nullptr, "Preferences", "Level", nullptr, nullptr},
      {"adds a section after the others", "; top\n[A]\nx=1\n", "B", "y", "2",
       "; top\n[A]\nx=1\n\n[B]\ny=2\n"},
      {"replaces a value, keeps the key's spelling", "[S]\n; note\n  LeVeL = 1 \nz=9\n", "s", "level", "22",
       "[S]\n; note\nLeVeL=22\nz=9\n"},
      {"adds a key after the section's last entry", "[S]\na=1\n\n; about T\n[T]\nb=2\n", "S", "c", "3",
       "[S]\na=1\nc=3\n\n; about T\n[T]\nb=2\n"},
      {"adds a key to an empty section", "[S]\n[T]\n", "S", "c", "3", "[S]\nc=3\n[T]\n"},
      {"deletes a key", "[S]\na=1\nb=2\n; c\n", "S", "A", nullptr, "[S]\nb=2\n; c\n"},
      {"deleting a missing key changes nothing", "[S]\na=1\n", "S", "b", nullptr, "[S]\na=1\n"},
      {"keeps CRLF line ends", "[S]\r\na=1\r\n", "S", "b", "2", "[S]\r\na=1\r\nb=2\r\n"},
      {"writes an empty value", "[S]\na=1\n", "S", "a", "", "[S]\na=\n"},
      {"a last line without a line break", "[S]\na=1", "S", "a", "2", "[S]\na=2\n"},
      // As some editors save a file: the mark is kept in front, the section after it is the one written.
      {"keeps a byte order mark", "\xEF\xBB\xBF[Preferences]\r\nSaveDir=C:\\X\\\r\n", "Preferences",
       "SaveDir", "C:\\Data\\", "\xEF\xBB\xBF[Preferences]\r\nSaveDir=C:\\Data\\\r\n"},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.label);
    ScratchFolder folder;
    const std::string path = folder / "t.ini";
    // Without a text to start from no file is made, so the write itself has to create it, or leave
    // it absent.
    if (c.before) {
      ASSERT_EQ(write_file_atomic(path, c.before), FileError::None);
    }
    IniFile ini(path);
    const std::optional<std::string_view> value =
        c.value ? std::optional<std::string_view>(c.value) : std::nullopt;
    // Deleting what is not there succeeds as well; the rows for a missing file and a missing key
    // rely on that.
    EXPECT_EQ(ini.write_string(c.section, c.key, value), FileError::None);
    // For an absent file contents gives "<missing>", which is how a row tells no file from an
    // empty one.
    EXPECT_EQ(contents(path), c.after ? c.after : "<missing>");
  }
}

TEST(IniFile, WrittenValuesReadBack) {
  ScratchFolder folder;
  IniFile ini(folder / "t.ini");
  ASSERT_EQ(ini.write_string("Preferences", "Path", "C:\\GAME\\"), FileError::None);
  // The quotes are part of the value handed over and are written as they are. The reader takes
  // them off, so what comes back is " lead" with its blank kept; unquoted, the blank would be
  // trimmed.
  ASSERT_EQ(ini.write_string("Preferences", "Quoted", "\" lead\""), FileError::None);
  EXPECT_EQ(ini.read_string("Preferences", "Path", ""), "C:\\GAME\\");
  EXPECT_EQ(ini.read_string("preferences", "QUOTED", ""), " lead");
  ASSERT_EQ(ini.delete_key("Preferences", "Path"), FileError::None);
  EXPECT_EQ(ini.read_string("Preferences", "Path", "gone"), "gone");
}

// The file is parsed once for many reads, and again as soon as it changes: replaced by another writer,
// written through another object, removed.
TEST(IniFile, ReadsFollowTheFileWhenItChanges) {
  ScratchFolder folder;
  const std::string path = folder / "t.ini";
  ASSERT_EQ(write_file_atomic(path, "[S]\na=1\n"), FileError::None);
  IniFile ini(path);
  // Reading first makes sure there is an earlier parse that the following changes can make stale.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ini.read_int("S", "a", 0), 1);
  ASSERT_EQ(write_file_atomic(path, "[S]\na=2\n"), FileError::None);  // same size, another file
  EXPECT_EQ(ini.read_int("S", "a", 0), 2);
  // Two objects on one path share nothing but the file, so each has to notice the other's write
  // there.
  IniFile other(path);
  ASSERT_EQ(other.write_string("S", "b", "3"), FileError::None);
  EXPECT_EQ(ini.read_int("S", "b", 0), 3);
  EXPECT_EQ(ini.section_keys("S"), (std::vector<std::string>{"a", "b"}));
  ASSERT_EQ(ini.write_string("S", "a", "4"), FileError::None);
  EXPECT_EQ(other.read_int("S", "a", 0), 4);
  ASSERT_EQ(remove_file(path), FileError::None);
  // The last value written was 4, so a 7 shows that the old parse is dropped when the file is
  // gone.
  EXPECT_EQ(ini.read_int("S", "a", 7), 7);
}

TEST(IniFile, RefusesWhatWouldBreakTheLines) {
  ScratchFolder folder;
  const std::string path = folder / "t.ini";
  ASSERT_EQ(write_file_atomic(path, "[S]\na=1\n"), FileError::None);
  IniFile ini(path);
  // Each row would read back as something else. A line break in the value would start a section of
  // its own, "[x" would pass for a header and ";x" for a comment, and "S]x" would close the
  // section's name early. The length 3 is given because the text would otherwise end at its zero
  // byte.
  const struct {
    std::string section, key, value;
  } cases[] = {
      {"S", "a", "1\n[Evil]\nx=y"},
      {"S", "a\nb", "1"},
      {"S", "k=v", "1"},
      {"S", "[x", "1"},
      {"S", ";x", "1"},
      {"S", "  ", "1"},
      {"S]x", "a", "1"},
      {"S\n", "a", "1"},
      {"S", "a", std::string("x\0y", 3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section + "/" + c.key + "/" + c.value);
    EXPECT_EQ(ini.write_string(c.section, c.key, c.value), FileError::InvalidName);
  }
  // The rows share one file, so one comparison at the end catches a write that got through in any
  // of them.
  EXPECT_EQ(contents(path), "[S]\na=1\n");
}

TEST(IniFile, AnUnreadableFileIsNotReplaced) {
  ScratchFolder folder;
  // A folder under the file's name cannot be read as a file whatever account runs the test; mode
  // bits would not stop root.
  ASSERT_EQ(make_directory(folder / "t.ini"), FileError::None);
  IniFile ini(folder / "t.ini");
  EXPECT_NE(ini.write_string("S", "a", "1"), FileError::None);
  EXPECT_TRUE(is_directory(folder / "t.ini"));
}

// A file that is no text (a program saved something else under its name) gives no settings, and a write
// leaves it as it is, saying why.
TEST(IniFile, AFileThatIsNoTextIsNeverWrittenOver) {
  ScratchFolder folder;
  // The length is given because the bytes hold zeros: 8 bytes in front and 14 for the SaveDir line
  // make 22.
  const std::string bytes("PK\x03\x04\x14\x00\x00\x00SaveDir=C:\\X\\\n", 22);
  ASSERT_EQ(write_file_atomic(folder / "t.ini", bytes), FileError::None);
  IniFile ini(folder / "t.ini");
  EXPECT_EQ(ini.read_string("Preferences", "SaveDir", "<default>"), "<default>");
  EXPECT_EQ(ini.write_string("Preferences", "SaveDir", "C:\\Y\\"), FileError::NotText);
  EXPECT_EQ(contents(folder / "t.ini"), bytes);
}

TEST(Settings, LocatesTheFolder) {
  // The folders come in as arguments, so no row has to change the process's environment. The title
  // is added to an XDG folder, and .config and the title to a home; with neither known there is no
  // result.
  const struct {
    const char* label;
    std::optional<std::string> config_dir;
    const char* xdg;
    const char* home;
    std::optional<std::string> expected;
  } cases[] = {
      {"--config-dir wins", "/given", "/xdg", "/home/kid", "/given"},
      {"XDG_CONFIG_HOME", std::nullopt, "/xdg", "/home/kid", "/xdg/Tamsel"},
      {"relative XDG ignored", std::nullopt, "rel", "/home/kid", "/home/kid/.config/Tamsel"},
      {"empty XDG ignored", std::nullopt, "", "/home/kid", "/home/kid/.config/Tamsel"},
      {"no XDG", std::nullopt, nullptr, "/home/kid", "/home/kid/.config/Tamsel"},
      {"nothing known", std::nullopt, nullptr, nullptr, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const auto settings = Settings::locate("Tamsel", c.config_dir, c.xdg, c.home);
    // Ends the test on a mismatch, so expected is known to hold a value where it is read below.
    ASSERT_EQ(settings.has_value(), c.expected.has_value());
    if (settings) {
      EXPECT_EQ(settings->folder(), *c.expected);
    }
  }
  // The title becomes a folder's name, so an empty one, or one that steps upward, is refused even
  // though the XDG folder is good.
  EXPECT_FALSE(Settings::locate("../x", std::nullopt, "/xdg", "/home"));
  EXPECT_FALSE(Settings::locate("", std::nullopt, "/xdg", "/home"));
}

TEST(Settings, TheFolderIsMadeByTheFirstWrite) {
  ScratchFolder folder;
  // The string behind c_str() lives only to the end of this statement, so locate may use the
  // pointer during the call but not keep it.
  const auto settings = Settings::locate("Title", std::nullopt, (folder / "cfg").c_str(), nullptr);
  ASSERT_TRUE(settings);
  IniFile ini = settings->ini("title.ini");
  EXPECT_EQ(ini.read_string("Preferences", "x", "d"), "d");
  EXPECT_FALSE(exists(folder / "cfg")) << "reading makes nothing";
  ASSERT_EQ(ini.write_string("Preferences", "x", "1"), FileError::None);
  // One write made both missing levels, cfg and Title in it, along with the file.
  EXPECT_EQ(contents(folder / "cfg/Title/title.ini"), "[Preferences]\nx=1\n");

  // A backslash separates folders here as a slash does, so this name would step upward too.
  EXPECT_FALSE(settings->file_path("..\\escape.ini"));
  // ini() hands out an object even for a bad name; the refusal comes as the error of the write.
  IniFile bad = settings->ini("../escape.ini");
  EXPECT_EQ(bad.write_string("S", "k", "v"), FileError::InvalidName);
  // This is where the name would lead from cfg/Title.
  EXPECT_FALSE(exists(folder / "cfg/escape.ini"));
}

TEST(Registry, ValuesByKeyPathAndName) {
  ScratchFolder folder;
  const auto settings = Settings::locate("Title", folder / "cfg", nullptr, nullptr);
  ASSERT_TRUE(settings);
  Registry registry = settings->registry();
  // A missing value gives nullopt and not an empty string, so a caller can tell it from a value
  // set to "".
  EXPECT_EQ(registry.get("Yarrowind", ""), std::nullopt);
  // The empty name is the key's default value. Its outer blanks must survive the file, although
  // the ini reader trims a value that stands without quotes.
  ASSERT_EQ(registry.set("Yarrowind\\Tamsel", "", "  /opt/tamsel/  "), FileError::None);
  ASSERT_EQ(registry.set("Yarrowind\\Tamsel", "Version", "1.0"), FileError::None);
  // Slash and backslash both separate the parts of a key path, case does not count, and a
  // separator at the end is ignored.
  EXPECT_EQ(registry.get("yarrowind/TAMSEL/", ""), "  /opt/tamsel/  ");
  // A doubled separator counts as one.
  EXPECT_EQ(registry.get("Yarrowind\\\\Tamsel", "version"), "1.0");
  // A key does not answer for the keys below it: Version was set one level deeper.
  EXPECT_EQ(registry.get("Yarrowind", "Version"), std::nullopt);

  // A fresh object reads what the first one wrote.
  EXPECT_EQ(settings->registry().get("Yarrowind\\Tamsel", "Version"), "1.0");
  ASSERT_EQ(registry.remove("Yarrowind\\Tamsel", "Version"), FileError::None);
  EXPECT_EQ(registry.get("Yarrowind\\Tamsel", "Version"), std::nullopt);
  // Removing one named value leaves the key's other values, here the default one, in place.
  EXPECT_EQ(registry.get("Yarrowind\\Tamsel", ""), "  /opt/tamsel/  ");
  EXPECT_EQ(registry.set("Key", "Name", "line\nbreak"), FileError::InvalidName);
}

}  // namespace
}  // namespace plat
