// Seeds for the parsers of the platform layer: text formats, written here as a person would write them.
#include "datakit/editor_text.h"
#include "fuzz/seeds/seeds.h"

namespace fuzz_seeds {

// Supplies text inputs for four readers: input scripts, INI settings, hand-written text in many
// encodings, and relative or absolute paths. Each function returns a list of named byte strings,
// mostly one ordinary sample followed by small ones that each turn on one odd feature. The script
// and INI lists also gain cut copies of their first sample, so the richest text has to stay first.
// Literals with zero bytes inside are passed with an explicit length, because a plain C string
// would end at the first zero.
Seeds headless_script_seeds() {
  // The times in walk.txt never fall, though several lines share one, while backwards.txt goes
  // from 100 to 50. The number cases sit just past common limits: 4294967296 is 2^32, 40000 is
  // above the signed 16-bit maximum of 32767, and 256 is one more than a byte holds. Backslashes
  // are doubled for C++, so the script itself contains \x41 and \q as typed characters, and
  // decoding them is left to the parser.
  Seeds seeds{
      text_seed("walk.txt",
                "# choose the second picture, type a name, leave\n"
                "500   move 320 240\n"
                "1000  click 320 240\n"
                "1000  click right 10 20\n"
                "1100  press left 5 5\n"
                "1150  release left 5 5\n"
                "1200  text \"Mia \\\"M\\\" \\\\ \\x41\"\n"
                "1300  key return\n"
                "1300  answer yes          # the box\n"
                "1300  input \"a name\"\n"
                "1300  input cancel\n"
                "1400  char a\n"
                "1400  char 35\n"
                "1500  key F12 shift ctrl alt\n"
                "1600  deactivate\n"
                "1700  activate\n"
                "2000  screenshot after-name\n"
                "2500  key f4 alt\n"
                "3000  close\n"),
      text_seed("crlf.txt", "10 move 1 2\r\n20 key pagedown\r\n\r\n30 answer RETRY\r\n"),
      text_seed("empty.txt", ""),
      text_seed("backwards.txt", "100 move 1 1\n50 move 2 2\n"),
      text_seed("open_quote.txt", "10 text \"no end\n"),
      text_seed("bad_escape.txt", "10 text \"\\q\"\n"),
      text_seed("bad_verb.txt", "10 jump 1 2\n"),
      text_seed("big_coordinate.txt", "10 move 40000 -40000\n"),
      text_seed("big_time.txt", "4294967296 close\n"),
      text_seed("path_shot.txt", "10 screenshot ../up\n"),
      text_seed("char_code.txt", "10 char 256\n10 char 1000\n"),
  };
  // Cuts of walk.txt can end inside a verb, a number or a quoted string, which the short samples
  // cover only in part.
  add_truncations(seeds, seeds[0]);
  return seeds;
}

Seeds ini_file_seeds() {
  // In profile.ini the key Volume comes back as volume in the same section, and the section comes
  // back as [settings], so the sample tests both letter case and which duplicate wins.
  // Huge=99999999999 does not fit in 32 bits. In code_page_reads_as_utf8.ini the bytes 0x91 and
  // 0x93 are not valid UTF-8 where they stand, but E2 80 98 is; once the FuzzKey value is replaced
  // by plain letters, the whole file passes as UTF-8 and its other line would read differently.
  Seeds seeds{
      text_seed("profile.ini",
                "; a comment\n"
                "[Settings]\n"
                "Volume = 7\n"
                "Name=\"  quoted  \"\n"
                "Other='single'\n"
                "Empty=\n"
                "Hex=0x1F\n"
                "Octal=-0o17\n"
                "Binary=0b101\n"
                "Huge=99999999999\n"
                "volume=shadowed\n"
                "\n"
                "[Players]\n"
                "Count=2\n"
                "Player1=Mia\n"
                "[settings]\n"
                "Volume=never read\n"),
      text_seed("crlf.ini", "[Window]\r\nLeft=10\r\nTop = 20 \r\n"),
      text_seed("no_sections.ini", "Key=value\nLoose line\n"),
      text_seed("broken_headers.ini", "[Unclosed\nA=1\n[]\nB=2\n[ Spaced ]junk\nC=3\n=no key\n"),
      text_seed("fuzz_section.ini",
                "[Fuzz Section]\nFuzzKey=old\nfuzzkey=older\n[fuzz section]\nFuzzKey=x\n"),
      text_seed("no_newline.ini", "[Last]\nKey=value"),
      text_seed("byte_order_mark.ini", "\xEF\xBB\xBF[Settings]\r\nVolume=3\r\n"),
      text_seed("binary.ini", std::string_view("[A\0B]\nK\0=V\0\n\x01\x02\xff", 16)),
      // As other editors save it: code page 1252 letters, lone CR line ends, UTF-16 in either byte order.
      text_seed("code_page.ini", "[Preferences]\r\nSaveDir=C:\\Klasse M\xFCller\\\r\n"),
      text_seed("lone_cr.ini", "[Settings]\rVolume=3\rName=Mia\r"),
      text_seed("utf16le.ini", datakit::utf16_text("[Settings]\r\nName=Jos\xC3\xA9\r\nFuzzKey=old\r\n")),
      text_seed("utf16be.ini", datakit::utf16_text("[Fuzz Section]\nFuzzKey=\xE6\x9D\x8E\n", true)),
      // As tools that leave out the mark save UTF-16, and UTF-32; a workbook saved under the settings' name.
      text_seed(
          "utf16le_without_mark.ini",
          datakit::utf16_text("[Preferences]\r\nSaveDir=C:\\Class2B\\\r\nFuzzKey=old\r\n", false, false)),
      text_seed("utf32be.ini", datakit::utf32_text("[Fuzz Section]\nFuzzKey=\xC5\x81\n", true)),
      text_seed("workbook.ini",
                std::string_view("PK\x03\x04\x14\x00\x06\x00\x08\x00\x00\x00[Settings]\n", 23)),
      // Code page text whose only other letters are UTF-8 bytes once the written-over value has gone.
      text_seed("code_page_reads_as_utf8.ini", "[Fuzz Section]\n\xE2\x80\x98lc\nFuzzKey=\x91\x93\n"),
  };
  add_truncations(seeds, seeds[0]);
  return seeds;
}

// Text as editors save it: UTF-8 with and without its mark, code page 1252 (with the five bytes that stand
// for no letter), UTF-16 in either byte order (with a pair, a unit that pairs with none and half a unit), and
// LF, CR LF and lone CR line ends, mixed too.
Seeds hand_written_text_seeds() {
  // Some literals are split in two, such as "\xDE" followed by "ahin", because a hex escape takes
  // in every hex digit after it and would swallow the a. Keep the splits when editing. The lengths
  // given to string_view count raw bytes: utf16_lone_units.txt has 11, which are the mark, four
  // whole units and one byte left over. In code_page_1250_utf8_looking_line.txt the second line
  // has D9 8E, a valid UTF-8 pair, while the first line is not valid UTF-8, so judging line by
  // line gives mixed answers.
  return {
      text_seed("utf8_lf.txt", "ANNA\nJOS\xC3\x89\nlast line without its end"),
      text_seed("utf8_mark_crlf.txt", "\xEF\xBB\xBF[Preferences]\r\nSaveDir=C:\\Klasse M\xC3\xBCller\\\r\n"),
      text_seed("code_page_cr.txt", "3\rZO\xCB\rJ\xDCRGEN\r\x81\x8D\x8F\x90\x9D\x80\r"),
      text_seed("mark_then_code_page.txt", "\xEF\xBB\xBFM\xFCller\n"),
      text_seed("mixed_line_ends.txt", "a\r\nb\rc\n\r\nd\r\r\n"),
      text_seed("utf16le.txt", datakit::utf16_text("JOS\xC3\x89\r\n\xF0\x9F\x98\x80\rBEN\n")),
      text_seed("utf16be.txt", datakit::utf16_text("[Settings]\nName=\xE6\x9D\x8E\n", true)),
      text_seed("utf16_lone_units.txt", std::string_view("\xFF\xFE\x00\xD8\x41\x00\x00\xDC\x0A\x00\x42", 11)),
      text_seed("utf16le_without_mark.txt",
                datakit::utf16_text("2\r\nJOS\xC3\x89,JOSE.DAT,1\r\n", false, false)),
      text_seed("utf16be_without_mark.txt", datakit::utf16_text("\xE6\x9D\x8E,LI.DAT,0\n", true, false)),
      text_seed("utf32le.txt", datakit::utf32_text("ZO\xC3\x8B\r\n\xF0\x9F\x98\x80\r\n")),
      text_seed("utf32be_without_mark.txt", datakit::utf32_text("[S]\nSaveDir=C:\\A\n", true, false)),
      text_seed("utf8_mark_with_code_page_line.txt",
                "\xEF\xBB\xBF"
                "2\r\nJOS\xC3\x89\r\nREN\xC9\r\n"),
      text_seed("code_page_with_utf8_line.txt", "ZO\xCB\nM\xC3\x9CLLER\n"),
      text_seed("spreadsheet_rows.csv", " JOSE,JOSE.DAT,1,\r\nZOE,ZOE.DAT,,\r\nANNA,,\r\n"),
      text_seed("not_text.xlsx", std::string_view("PK\x03\x04\x14\x00\x06\x00\x08\x00\x00\x00", 12)),
      text_seed("code_page_1254.txt",
                "I\xFE\xFDl \xDE"
                "ahin\r\n\xC7"
                "a\xF0r\xFD \xD6zt\xFCrk\r\n"),
      text_seed("code_page_1250_utf8_looking_line.txt",
                "JI\xD8\xCD DVO\xD8\xC1K\r\nR\xD9\x8E"
                "ENA\r\n"),
      text_seed("trailing_zero_bytes.txt", std::string("A=1\nB=2\n") + std::string(16, '\0')),
  };
}

// Only the path text is stored here. Whether escape, leak, loop or dangling is a link, a file or
// nothing depends on the folder tree in which the target resolves it, so renaming an entry there
// makes its seed lose its point. The doubled case reads DATA//sub\\.\Deep.TXT once C++ has removed
// its escapes. The component of 300 letters is longer than the 255 bytes that common file systems
// allow for one name, and the nul case keeps its zero byte through the explicit length of 6.
Seeds path_resolver_seeds() {
  return {
      text_seed("plain", "DATA\\Scene.PCX"),
      text_seed("case", "data/SCENE.pcx"),
      text_seed("deep", "Data\\Sub\\deep.txt"),
      text_seed("doubled", "DATA//sub\\\\.\\Deep.TXT"),
      text_seed("up_inside", "DATA\\..\\Readme.txt"),
      text_seed("up_outside", "..\\DATA\\Scene.PCX"),
      text_seed("absolute", "/etc/passwd"),
      text_seed("backslash_absolute", "\\DATA"),
      text_seed("network", "\\\\server\\share\\x"),
      text_seed("drive", "C:\\DATA\\Scene.PCX"),
      text_seed("drive_relative", "c:Scene.PCX"),
      text_seed("link_out", "escape\\secret.txt"),
      text_seed("file_link_out", "leak"),
      text_seed("dangling", "dangling"),
      text_seed("link_up", "DATA\\up\\DATA\\Scene.PCX"),
      text_seed("link_upup", "DATA\\upup\\x"),
      text_seed("alias", "DATA\\alias.pcx"),
      text_seed("loop", "loop"),
      text_seed("new_file", "DATA\\sub\\New.sav"),
      text_seed("file_as_folder", "Readme.txt\\x"),
      text_seed("dot", "."),
      text_seed("trailing_dotdot", "DATA\\.."),
      text_seed("nul", std::string_view("DATA\0x", 6)),
      text_seed("long_component", std::string(300, 'a')),
  };
}

}  // namespace fuzz_seeds
