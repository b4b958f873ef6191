// Seeds of the progress file target: files written by the datakit writer with LF and CR LF ends, another
// version, the child's name and kept rounds after the counters, and damaged variants. Seeds of the roster
// target: rosters with LF and CR LF ends, a count larger or smaller than the names, refused fields, blanks
// before numbers and around names and file names, a child on several rows, two entries sharing a file, lists
// as other editors save them (no count, lone CR, UTF-16) and cut-off copies.
#include "datakit/classroom/classroom_records.h"
#include "datakit/classroom/page_record.h"
#include "datakit/editor_text.h"
#include "fuzz/seeds/seeds.h"

namespace fuzz_seeds {

Seeds classroom_class_folder_id_seeds() {
  return {
      text_seed("id", "0123456789abcdef\n"),        text_seed("crlf", "0123456789abcdef\r\n"),
      text_seed("no_line_end", "fedcba9876543210"), text_seed("capitals", "0123456789ABCDEF\n"),
      text_seed("short", "0123456789abcde\n"),      text_seed("two_lines", "0123456789abcdef\n\n"),
  };
}

Seeds classroom_progress_file_seeds() {
  datakit::classroom::ProgressCells cells{};
  cells[0][0] = {1, 2, 3, 4};
  cells[5][2] = {-1, 32767, -32768, 9};
  Seeds seeds;
  const std::string good = datakit::classroom::progress_file(cells);
  seeds.push_back(text_seed("good.dat", good));
  seeds.push_back(text_seed("crlf.dat", datakit::classroom::progress_file(cells, "\r\n")));
  seeds.push_back(text_seed("other_version.dat", datakit::classroom::progress_file(cells, "\n", "Other v9")));
  seeds.push_back(text_seed("long_line.dat", "Tamsel Lernwick v1.0\n" + std::string(200, '7') + "\n"));
  // The child's name and the kept rounds the counters hold, after the counter lines; a name that is none.
  seeds.push_back(text_seed(
      "named_rounds.dat", good + "Player=MIA\nRounds=0123456789abcdef,fedcba9876543210,0123456789abcdef\n"));
  seeds.push_back(text_seed("rounds_odd.dat", good + "Rounds=0123456789ABCDEF,,01234567\r\n"));
  // The class list's row the child was: her cells, then the rows above and below hers; one escaped, one not.
  seeds.push_back(text_seed("row.dat", good + "Player=MIA\nRow=2|Mia,2016-01-09|Ben,2016-02-01|\n"));
  seeds.push_back(text_seed("row_odd.dat", good + "Player=MIA\nRow=x|M%2Cia%|%7C|,\r\n"));
  add_truncations(seeds, text_seed("cut.dat", good));
  return seeds;
}

Seeds classroom_roster_file_seeds() {
  namespace dc = datakit::classroom;
  const std::vector<dc::RosterLine> lines = {
      {"MIA", "MIA.DAT", 1}, {"ABCD EFG", "ABCD_EFG.DAT", 2}, {"ZED", "ZED1.DAT", 0}};
  Seeds seeds;
  const std::string good = dc::roster_file(lines);
  seeds.push_back(text_seed("good.txt", good));
  seeds.push_back(text_seed("crlf.txt", dc::roster_file(lines, "\r\n")));
  seeds.push_back(text_seed("count_too_large.txt", dc::roster_file(lines, "\n", 9)));
  seeds.push_back(text_seed("names_past_the_count.txt", dc::roster_file(lines, "\n", 1) + "\nJUNK\n"));
  seeds.push_back(text_seed("negative_count.txt", dc::roster_file(lines, "\n", -3)));
  seeds.push_back(text_seed("refused_fields.txt", dc::roster_file({{"MIA", "../../WIN.INI", 1},
                                                                   {std::string(20, 'A'), "A.DAT", 7},
                                                                   {"B", "B.DAT", 32767}})));
  seeds.push_back(text_seed("blanks_and_shared_file.txt", " 2\nMIA,SAME.DAT, 1\nZOE,SAME.DAT,\t2\n"));
  seeds.push_back(text_seed("blanks_around_fields_and_a_child_twice.txt",
                            "3\nMIA, MIA.DAT, 0\nMIA ,MIA_.DAT,1\nmia  ,  MIA1.DAT ,2\n"));
  seeds.push_back(text_seed("utf8_letters_with_a_byte_order_mark.txt",
                            "\xEF\xBB\xBF"
                            "3\nZO\xC3\x8B,ZOE.DAT,0\nJ\xC3\x9CRGEN,JURGEN.DAT,0\nLUKAS\n"));
  seeds.push_back(text_seed("code_page_letters_and_unread_lines.txt",
                            "2\nZO\xCB,ZOE.DAT,0\nANNA-LENA,ANNA.DAT,1\nJAN,ZOE.DAT,0\n"));
  // As other editors save a list: names only, no count; a header row; lone CR line ends; a blank line after
  // the count; UTF-16 in either byte order after its mark, with a line that cannot be read.
  seeds.push_back(text_seed("names_only.txt", "ANNA\nBEN\nCARL\n"));
  seeds.push_back(text_seed("header_row.txt", "Name,File,Level\nANNA,ANNA.DAT,1\nANNE-MARIE,AM.DAT,0\n"));
  seeds.push_back(text_seed("lone_cr.txt", "2\rZOE,ZOE.DAT,1\rBEN,BEN.DAT,0\r"));
  seeds.push_back(text_seed("blank_after_the_count.txt", "2\n\nANNA,ANNA.DAT,0\nBEN,BEN.DAT,2\n"));
  seeds.push_back(text_seed(
      "utf16le.txt", datakit::utf16_text("3\r\nJOS\xC3\x89,JOSE.DAT,1\r\nBEN\r\n\xE6\x9D\x8E,LI.DAT,0\r\n")));
  seeds.push_back(text_seed("utf16be.txt", datakit::utf16_text("JOS\xC3\x89\nBEN\n", true)));
  // As spreadsheets export a list (empty cells, blanks, a note column), a list put together from a UTF-8 file
  // and a line in the code page, UTF-16 without its mark and UTF-32, names in other letters, a row twice.
  seeds.push_back(text_seed(
      "spreadsheet.csv",
      "JOSE,JOSE.DAT,1,\r\nZOE,ZOE.DAT,,\r\n JOSE ,JOSE.DAT,1\r\nANNA,,\r\nBEN,BEN.DAT,2,\"x, y\"\r\n"));
  seeds.push_back(
      text_seed("utf8_mark_and_a_code_page_line.txt",
                "\xEF\xBB\xBF"
                "3\r\nJOS\xC3\x89,JOSE.DAT,1\r\nM\xC3\x9CLLER,MULLER.DAT,0\r\nREN\xC9,RENE.DAT,2\r\n"));
  seeds.push_back(
      text_seed("utf16le_without_mark.txt",
                datakit::utf16_text("2\r\nJOS\xC3\x89,JOSE.DAT,1\r\nZOE,ZOE.DAT,0\r\n", false, false)));
  seeds.push_back(text_seed("utf32be.txt", datakit::utf32_text("1\nZO\xC3\x8B,ZOE.DAT,2\n", true)));
  seeds.push_back(text_seed(
      "other_letters.txt",
      "4\n\xC5\x81UCJA,LUCJA.DAT,1\n\xC4\xB0PEK,IPEK.DAT,0\n\xCE\x95\xCE\x9B\xCE\x95\xCE\x9D\xCE\x97,"
      "ELENI.DAT,2\n\xE6\x9D\x8E\xE6\x98\x8E,LIMING.DAT,0\n"));
  seeds.push_back(text_seed("a_row_twice.txt", "2\nJOSE,JOSE.DAT,1\nJOSE,JOSE.DAT,1\n"));
  // A blank before a combining mark at a name's end; a spreadsheet's padded count line, heading row, quoted
  // cells and other separators; names with marks, long ones, Cyrillic and Greek ones without files.
  seeds.push_back(text_seed("blank_before_a_combining_mark.txt", "1\nFABCD \xCD\x84\nF\xCD\x84\n"));
  seeds.push_back(text_seed("padded_count_line.csv", "\r\n3,,,,\r\nANNA,ANNA.DAT,0,,\r\nBEN,,,,\r\n"));
  seeds.push_back(text_seed("heading_and_birthdays.csv",
                            "Name,Birthday\r\n\"M\xC3\x9CLLER, ANNA\",2015-03-01\r\nBen,2014-11-30\r\n"));
  seeds.push_back(text_seed("tabs.txt", "Name\tBirthday\nANNA\t2015-03-01\nD'ANDRE\t2014-01-02\n"));
  seeds.push_back(text_seed("semicolons.csv", "2;;\nANNA;ANNA.DAT;1\n\"O'NEILL; SEAN\";;0\n"));
  seeds.push_back(text_seed("marks_long_and_other_scripts.txt",
                            "ANNE-MARIE\nMAXIMILIANOVICH\n\xD0\x98\xD0\x92\xD0\x90\xD0\x9D\n"
                            "\xCE\x9D\xCE\xAF\xCE\xBA\xCE\xBF\xCF\x82\n"));
  // Numbered lists with and without their heading, surnames first, headings in other languages, names in
  // scripts without file cells, and Notepad's code page 1250.
  seeds.push_back(
      text_seed("numbered.csv", "Nr.;Name;Geburtstag\r\n1;Anna M\xC3\xBCller;12.03.2015\r\n2;Ben;\r\n"));
  seeds.push_back(text_seed("numbered_without_heading.csv", "1;Anna\n2;Ben\n3;Carla\n"));
  // A title and a note above the table, a surname and a first name without a heading, one child under a
  // number heading.
  seeds.push_back(text_seed("title_above_the_table.csv",
                            "Class 2B - Mrs Smith\nSchool year 2026/27\n\nNo,Name,"
                            "Notes\n1,Anna Berg,\n2,Ben Cole,glasses\n"));
  seeds.push_back(text_seed("title_over_two_name_columns.csv",
                            "Klasse 2B\nM\xC3\xBCller;Anna;01.03.2016\nSchmidt;Ben;12.07.2015\n"));
  seeds.push_back(text_seed("one_child_under_a_number_heading.csv", "Lfd. Nr.,Name\n1,Anna Berg\n"));
  seeds.push_back(
      text_seed("surnames_first.csv", "Nachname;Vorname\r\nM\xC3\xBCller;Anna\r\nM\xC3\xBCller;Ben\r\n"));
  seeds.push_back(text_seed("surnames_first_without_heading.csv",
                            "Schulz;Carla\nM\xC3\xBCller;Anna\nM\xC3\xBCller;Ben\n"));
  seeds.push_back(
      text_seed("other_headings.csv", "Student Name,Birthday\nAnna,2015-03-01\n\xC3\x89l\xC3\xA8ve\nLou\n"));
  seeds.push_back(
      text_seed("scripts_without_files.txt",
                "\xE6\x9D\x8E\xE6\x98\x8E\n\xD9\x85\xD8\xAD\xD9\x85\xD8\xAF\n\xD7\x93\xD7\x95\xD7\x93\n"
                "Nguy\xE1\xBB\x85n An\n"));
  seeds.push_back(text_seed("code_page_1250.txt", "\xA3ucja\r\nJi\xF8\xED;Dvo\xF8\xE1k\r\nMicha\xB3"));
  seeds.push_back(text_seed("groups_and_a_count.txt", "3\nAnna\n\nBen\n Carl \n"));
  // Headings told by the cells under them (numbers, dates), empty spreadsheet rows, a code page 1252 ordinal
  // sign, and unmarked big-endian UTF-16 beginning with a letter that has a zero byte.
  seeds.push_back(
      text_seed("heading_over_numbers.csv",
                "\xEF\xBB\xBFSTT,H\xE1\xBB\x8D v\xC3\xA0 t\xC3\xAAn,Ng\xC3\xA0y sinh\r\n1,Nguy\xE1\xBB\x85n "
                "An,01/03/2016\r\n,,\r\n2,L\xC3\xAA B\xC3\xACnh,02/03/2016\r\n"));
  seeds.push_back(
      text_seed("two_name_columns.csv", "Lfd. Nr.;Name;Vorname\n1;Vogel;Lena\n2;Koch;Tim\n3;Koch;Ina\n"));
  seeds.push_back(text_seed("ordinals_in_code_page_1252.csv",
                            "N\xBA;Nombre;Curso\r\n1;I\xF1igo Mu\xF1oz;3\xBA"
                            "A\r\n2;Luc\xED"
                            "a;3\xBA"
                            "B\r\n"));
  seeds.push_back(
      text_seed("utf16be_zero_byte_letter.txt", datakit::utf16_text("\xEA\xB0\x80\xEC\x9D\x80\n\xC4\x80"
                                                                    "DAM\nMIA\n",
                                                                    true, false)));
  // Lists as spreadsheets save "CSV" in other code pages: Russian 1251 under "№;ФИО", Shift-JIS, GBK, Mac
  // Roman with CR line ends, 1250 with a line that happens to be UTF-8 (RŮŽENA); zero bytes at the end and a
  // stray one inside; an emoji and doubled quotes in names.
  seeds.push_back(
      text_seed("code_page_1251.csv",
                "\xB9;\xD4\xC8\xCE\r\n1;\xC8\xE2\xE0\xED\xEE\xE2 \xC8\xE2\xE0\xED\r\n2;\xCF\xE5\xF2\xF0\xEE"
                "\xE2\xE0 \xCE\xEB\xFC\xE3\xE0\r\n"));
  seeds.push_back(text_seed("shift_jis.csv",
                            "\x94\xD4\x8D\x86,\x8E\x81\x96\xBC\r\n1,\x8ER\x93"
                            "c\x91\xBE\x98Y\r\n2,\x8D\xB2\x93\xA1\x89\xD4\x8Eq\r\n"));
  seeds.push_back(
      text_seed("gbk.csv",
                "\xD0\xF2\xBA\xC5,\xD0\xD5\xC3\xFB\r\n1,\xCD\xF5\xD0\xA1\xC3\xF7\r\n2,\xC0\xEE\xBB\xAA\r\n"));
  seeds.push_back(text_seed("mac_roman.csv",
                            "Zo\x91 M\x9Fller\rJos\x8E Garc\x92"
                            "a\r"));
  seeds.push_back(text_seed("code_page_1250_utf8_looking_line.txt",
                            "JI\xD8\xCD DVO\xD8\xC1K\r\nR\xD9\x8E"
                            "ENA\r\n"));
  seeds.push_back(text_seed("trailing_zero_bytes.txt", std::string("ANNA\nBEN\n") + std::string(64, '\0')));
  seeds.push_back(text_seed("stray_zero_byte.txt", std::string_view("ANNA\nBE\0N\nCARL\nEMMA\n", 20)));
  seeds.push_back(text_seed("emoji_and_quotes.csv",
                            "Name\r\nMia \xF0\x9F\x8C\x9F Rose\r\n\"Zo\xC3\xAB \"\"Zizi\"\" O'Brien\"\r\n"));
  add_truncations(seeds, text_seed("cut.txt", good));
  return seeds;
}

}  // namespace fuzz_seeds

namespace fuzz_seeds {

// Seeds of the page record target (a 24 x 8 page): packed and raw records, one of another size, and damaged
// lengths, row offsets and cuts.
Seeds classroom_page_record_seeds() {
  namespace cr = datakit::classroom;
  std::vector<std::uint8_t> page(24 * 8, 22);
  for (int x = 0; x < 24; ++x) page[static_cast<std::size_t>(x)] = 0;
  for (int i = 30; i < 60; ++i) page[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 7);
  std::vector<std::uint8_t> noise(24 * 8);
  for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<std::uint8_t>((i * 131 + 17) % 251);
  const auto packed = cr::page_record_packed(page, 24, 8);
  Seeds seeds;
  seeds.push_back({"packed.rec", packed});
  seeds.push_back({"raw.rec", cr::page_record_raw(noise, 24, 8)});
  seeds.push_back({"other_size.rec", cr::page_record_packed(page, 8, 24)});
  seeds.push_back({"long_length.rec", cr::page_record_with_length(packed, 0x40000000)});
  seeds.push_back({"short_length.rec", cr::page_record_with_length(packed, 20)});
  seeds.push_back({"bad_row.rec", cr::page_record_with_row_offset(packed, 7, 5000)});
  add_truncations(seeds, {"cut_packed.rec", packed});
  add_truncations(seeds, {"cut_raw.rec", cr::page_record_raw(noise, 24, 8)});
  return seeds;
}

}  // namespace fuzz_seeds
