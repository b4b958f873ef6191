#include "platform/screen/code_page.h"

#include <gtest/gtest.h>

namespace plat {
namespace {

struct Utf8Case {
  const char* name;
  std::string utf8;
  std::string cp1252;
};

TEST(CodePage, Utf8TextBecomesWindows1252Bytes) {
  const Utf8Case cases[] = {
      {"ascii", "Hello, 1!", "Hello, 1!"},
      {"latin-1 letters", "\xC3\xA9\xC3\xBC\xC3\x9F", "\xE9\xFC\xDF"},
      {"no-break space and y-diaeresis", "\xC2\xA0\xC3\xBF", "\xA0\xFF"},
      {"euro sign", "\xE2\x82\xAC", "\x80"},
      {"curly quotes and dashes", "\xE2\x80\x9C\xE2\x80\x94\xE2\x80\x9D", "\x93\x97\x94"},
      {"letters of the 0x80 row", "\xC5\xA0\xC5\xB8\xC6\x92", "\x8A\x9F\x83"},
      {"no code: CJK and emoji dropped",
       "a\xE4\xB8\xAD"
       "b\xF0\x9F\x98\x80"
       "c",
       "abc"},
      {"C1 control without code dropped", "x\xC2\x81y", "xy"},
      {"truncated sequence dropped", "ab\xC3", "ab"},
      {"stray continuation dropped",
       "a\x80"
       "b",
       "ab"},
      {"overlong encoding dropped",
       "a\xC0\xAF"
       "b",
       "ab"},
      {"surrogate dropped",
       "a\xED\xA0\x80"
       "b",
       "ab"},
      {"broken lead keeps next character",
       "\xC3"
       "A",
       "A"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8_to_cp1252(c.utf8), c.cp1252) << c.name;
  }
}

// Host text shown in a box (a folder's name) keeps its length in characters: what has no byte, or is no
// UTF-8 at all, is marked.
TEST(CodePage, WhatHasNoByteCanBeMarked) {
  const Utf8Case cases[] = {
      {"latin-1 letter kept", "/home/zo\xC3\xAB", "/home/zo\xEB"},
      {"CJK and emoji marked",
       "a\xE4\xB8\xAD"
       "b\xF0\x9F\x98\x80"
       "c",
       "a?b?c"},
      {"C1 control without code marked", "x\xC2\x81y", "x?y"},
      {"a byte of another code page marked", "/home/zo\xEB/x", "/home/zo?/x"},
      {"truncated sequence marked", "ab\xC3", "ab?"},
      {"broken lead keeps next character",
       "\xC3"
       "A",
       "?A"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8_to_cp1252(c.utf8, '?'), c.cp1252) << c.name;
  }
}

TEST(CodePage, EveryDefinedByteSurvivesTheRoundTrip) {
  for (int byte = 1; byte < 256; ++byte) {
    const std::string one(1, static_cast<char>(byte));
    const bool undefined = byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
    EXPECT_EQ(utf8_to_cp1252(cp1252_to_utf8(one)), undefined ? "" : one) << "byte " << byte;
  }
}

TEST(CodePage, BytesBecomeUtf8) {
  EXPECT_EQ(cp1252_to_utf8("Caf\xE9 \x80 \x93ok\x94"), "Caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cok\xE2\x80\x9D");
}

// A child types her name as she writes it: a letter the code page has stays itself, a Latin letter it lacks
// becomes its plain letter, and a letter of another script, which has none, is dropped.
TEST(CodePage, TypedLettersTheCodePageLacksBecomeTheirPlainLetters) {
  const struct {
    const char* name;
    const char* typed;
    const char* cp1252;
  } cases[] = {
      {"a letter the code page has", "JOS\xC3\x89", "JOS\xC9"},
      {"L with a stroke", "\xC5\x81UCJA", "LUCJA"},
      {"small l with a stroke", "\xC5\x82", "l"},
      {"capital I with a dot", "\xC4\xB0PEK", "IPEK"},
      {"dotless i", "\xC4\xB1", "i"},
      {"S with a cedilla and G with a breve", "\xC5\x9E\xC4\x9E", "SG"},
      {"O with a double acute", "\xC5\x90", "O"},
      {"the last of the table", "\xC5\xBE\xC5\xBF", "\x9Es"},
      {"IJ", "\xC4\xB2", "IJ"},
      {"S with a comma below", "\xC8\x98", "S"},
      {"Greek has no plain letter",
       "\xCE\x95"
       "A",
       "A"},
      {"Chinese neither", "\xE6\x9D\x8E", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(typed_text_to_cp1252(c.typed), c.cp1252) << c.name;
}

}  // namespace
}  // namespace plat
