// Title strings: bounds of the string number and of the caller's buffer, the Mac Roman conversion.
#include "classroom/shell/text/title_strings.h"

#include <cstring>

#include "framework/resources/script_record.h"
#include "shell_test_support.h"

namespace {

// Each test gets a fresh script whose one record holds three strings under tag 0 with a row of tag
// 5 between the first and the second. The numbers count only the strings, so 0, 1 and 2 find them
// without a gap.
class TitleStringsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    datakit::ScriptFileWriter script(2, 0x0000);
    auto& strings = script.record(0);
    strings.tagged(0).text_at(2, "Hello");
    strings.tagged(5, {77});  // a row of another tag is no string
    // The literal is split before the b because a hex escape takes in every hex digit after it,
    // and b is one.
    strings.tagged(0).text_at(2,
                              "caf\x8E \xD2quoted\xD3 a\xDA"
                              "b");
    strings.tagged(0).text_at(2, "ABCDEFGHIJKLMNOP");
    LoadScript(script);
  }
};

TEST_F(TitleStringsTest, ReturnsTheNthStringConverted) {
  char buffer[64];
  struct Case {
    int n;
    const char* expected;
  };
  const Case cases[] = {
      {0, "Hello"}, {1, "caf\xE9 \x93quoted\x94 a/b"}, {2, "ABCDEFGHIJKLMNOP"},
      {3, ""},    // past the last string of the record
      {819, ""},  // the highest number there may be
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_STREQ(GetTitleString(buffer, sizeof buffer, c.n), c.expected);
  }
}

TEST_F(TitleStringsTest, NumbersOutsideTheTableLeaveTheBufferAlone) {
  // 819 is the highest number, so 820 is the first one outside the table.
  for (const int n : {-1, 820, 5000}) {
    char buffer[8] = "keep";
    const char* text = GetTitleString(buffer, sizeof buffer, n);
    EXPECT_STREQ(text, "");
    // The empty text does not stand in the buffer, so a caller must use the returned pointer.
    EXPECT_NE(text, buffer);
    EXPECT_STREQ(buffer, "keep");
  }
}

TEST_F(TitleStringsTest, ALongStringIsCutToTheBuffer) {
  char buffer[6];
  // Six bytes hold five letters and the closing zero.
  EXPECT_STREQ(GetTitleString(buffer, sizeof buffer, 2), "ABCDE");
}

TEST(TitleText, HighHalfBytesAndLowerCase) {
  struct Case {
    std::uint8_t mac;
    std::uint8_t ansi;
  };
  for (const Case c : {Case{0x8E, 0xE9}, Case{0xD2, 0x93}, Case{0xD3, 0x94}, Case{0xDA, '/'},
                       Case{0x80, 0xC4}, Case{0xFF, 0xB8}, Case{0x41, 0x41}}) {
    // The cast prints the byte as a number; a uint8_t would go out as a character.
    EXPECT_EQ(ToAnsiByte(c.mac), c.ansi) << std::hex << int(c.mac);
  }
  char text[] = "Hello WORLD \xC4 9";
  // The text is changed in place and its length returned; the byte C4 counts as one and stays as
  // it is.
  EXPECT_EQ(LowerCaseString(text), 15);
  EXPECT_STREQ(text, "hello world \xC4 9");
}

}  // namespace
