// Class lists as teachers keep them (a spreadsheet's export, a UTF-8 list with a line added in the code page,
// UTF-16 without its mark and UTF-32, names in letters the program's names cannot hold, a row written twice,
// a spreadsheet's own file saved under the list's name), headless: every child the list names signs in, typed
// on the on-screen keyboard, typed with the letters of her own keyboard or picked from the list, into the
// file that holds her work; no new file is made for her; every box says what is so; and the list is written
// back with every name in its own letters.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "classroom/shell/progress/player_progress.h"
#include "classroom/shell/scenes/sign_in/sign_in_scene.h"
#include "datakit/classroom/classroom_records.h"
#include "datakit/editor_text.h"
#include "platform/files/file_lock.h"
#include "platform/files/hand_written_text.h"
#include "tests/classroom/harness/script_lines.h"
#include "tests/classroom/title_run.h"

namespace {

using title_script::Click;
using title_script::ClickKey;
using L = demo::lumora::OpeningLayout;

using title_script::kSkipSplash;
constexpr std::uint32_t kEnterAt = 8000;

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// How a child enters her name: the script lines before Enter.
std::string OnScreenKeys(const std::string& name) {
  std::string lines;
  for (std::size_t i = 0; i < name.size(); ++i) lines += ClickKey(6000 + static_cast<int>(i) * 200, name[i]);
  return lines;
}
// Typed on a keyboard that has her letters (code page bytes, as the keyboard gives them).
std::string Typed(const std::string& text) {
  return "6000 text \"" + text + "\"\n";
}
// Picked from the list: its `row`th shown row.
std::string Picked(int row) {
  const int height = (L::kRosterBottom - L::kRosterTop) / L::kRosterRows;
  return Click(6000, (L::kRosterLeft + L::kRosterRight) / 2, L::kRosterTop + row * height + height / 2);
}

struct Child {
  std::string entry;  // script lines
  const char* file;   // the file that holds her work
};

struct ListCase {
  const char* name;
  std::string list;
  std::vector<Child> children;
  std::string told;     // the box at each sign-in ("{data}" for the save folder); empty: none
  std::string written;  // the list after DORA, a new child, signed in
};

// A progress file holding work: its first counter tells whose it is.
std::map<std::string, int> WriteWork(TitleRun& run, const std::vector<Child>& children) {
  std::map<std::string, int> marks;
  for (const Child& child : children) {
    if (marks.contains(child.file)) continue;
    const int mark = 11 + static_cast<int>(marks.size());
    datakit::classroom::ProgressCells cells{};
    cells[0][0][0] = static_cast<std::int16_t>(mark);
    run.WriteData(std::string("Data/") + child.file, datakit::classroom::progress_file(cells));
    marks[child.file] = mark;
  }
  return marks;
}

std::set<std::string> ProgressFiles(const std::filesystem::path& folder) {
  std::set<std::string> files;
  for (const auto& item : std::filesystem::directory_iterator(folder))
    if (item.path().extension() == ".DAT") files.insert(item.path().filename().string());
  return files;
}

// What a sign-in opened: the progress file and its first counter.
struct Opened {
  std::string file;
  int right = -1;
};

// One sign-in on the list (none written when there is none); the boxes it showed.
std::vector<std::string> SignIn(TitleRun& run, const std::optional<std::string>& list,
                                const std::string& entry, Opened* opened = nullptr) {
  if (list) run.WriteData("Data/roster.txt", *list);
  auto& app = run.Make(kSkipSplash + entry + std::to_string(kEnterAt) + " key return\n", 11000);
  app.checks = {{10500, [&app, opened] {
                   EXPECT_NE(app.CurrentScene(), TheSignInScene) << "not signed in";
                   if (opened != nullptr && CurrentProgress != nullptr)
                     *opened = {CurrentProgress->FileName(), CurrentProgress->GetRight(0, 0)};
                 }}};
  EXPECT_EQ(run.Run(), 1);
  std::vector<std::string> told;
  for (const auto& [box, answer] : run.platform->boxes()) told.push_back(box.text);
  return told;
}

std::string WithFolder(std::string text, const TitleRun& run) {
  const std::string mark = "{data}";
  for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at))
    text.replace(at, mark.size(), (run.data.path() / "Data").string());
  return text;
}

class ClassListForms : public ::testing::TestWithParam<ListCase> {};

TEST_P(ClassListForms, EveryChildSignsInToHerWorkAndTheListKeepsHerName) {
  const ListCase& c = GetParam();
  for (const Child& child : c.children) {
    SCOPED_TRACE(child.entry);
    TitleRun run;
    const std::map<std::string, int> marks = WriteWork(run, c.children);
    Opened opened;
    const std::vector<std::string> told = SignIn(run, c.list, child.entry, &opened);
    EXPECT_EQ(opened.file, child.file);
    EXPECT_EQ(opened.right, marks.at(child.file)) << "her work is in the file she signed in to";
    std::set<std::string> expectedFiles;
    for (const auto& [name, mark] : marks) expectedFiles.insert(name);
    EXPECT_EQ(ProgressFiles(run.data.path() / "Data"), expectedFiles) << "no new file was made";
    EXPECT_EQ(told, c.told.empty() ? std::vector<std::string>{} : std::vector{WithFolder(c.told, run)});
    EXPECT_FALSE(run.DataHas("Data/roster.bak")) << "nothing of the list was lost";
  }
  // A new child signs in: the list is written back with her, every name in its own letters.
  TitleRun run;
  WriteWork(run, c.children);
  const std::vector<std::string> told = SignIn(run, c.list, OnScreenKeys("DORA"));
  EXPECT_EQ(told, c.told.empty() ? std::vector<std::string>{} : std::vector{WithFolder(c.told, run)});
  EXPECT_TRUE(run.DataHas("Data/DORA.DAT"));
  EXPECT_EQ(ReadText(run.data.path() / "Data" / "roster.txt"), c.written);
}

const std::string kUtf8WithACodePageLine =
    "\xEF\xBB\xBF"
    "3\r\nJOS\xC3\x89,JOSE.DAT,1\r\nZO\xC3\x8B,ZOE.DAT,0\r\nM\xC3\x9CLLER,MULLER.DAT,2\r\nREN\xC9,RENE.DAT,"
    "0\r\n";
const std::string kWideList = "2\r\nJOS\xC3\x89,JOSE.DAT,1\r\nZOE,ZOE.DAT,0\r\n";
const std::string kWideListWritten = "3\r\nJOS\xC3\x89,JOSE.DAT,1\r\nZOE,ZOE.DAT,0\r\nDORA,DORA.DAT,0\r\n";
const std::vector<Child> kWideChildren = {
    {OnScreenKeys("JOSE"), "JOSE.DAT"}, {Typed("Jos\\xE9"), "JOSE.DAT"}, {OnScreenKeys("ZOE"), "ZOE.DAT"}};
const std::string kOtherLetters =
    "4\n\xC5\x81UCJA,LUCJA.DAT,1\n\xC4\xB0PEK,IPEK.DAT,0\n\xCE\x95\xCE\x9B\xCE\x95\xCE\x9D\xCE\x97,ELENI.DAT,"
    "2\n"
    "\xE6\x9D\x8E\xE6\x98\x8E,LIMING.DAT,0\n";

INSTANTIATE_TEST_SUITE_P(
    Table, ClassListForms,
    ::testing::Values(
        // An export with an empty note column, a blank before a name, an empty file and level.
        ListCase{"spreadsheet_export",
                 "JOSE,JOSE.DAT,1,\r\nZOE,ZOE.DAT,,\r\n MIA,MIA.DAT,2\r\nBEN,,\r\n",
                 {{OnScreenKeys("JOSE"), "JOSE.DAT"},
                  {OnScreenKeys("ZOE"), "ZOE.DAT"},
                  {OnScreenKeys("MIA"), "MIA.DAT"},
                  {Picked(0), "BEN.DAT"}},
                 "",
                 "JOSE,JOSE.DAT,1,\r\nZOE,ZOE.DAT,,\r\n MIA,MIA.DAT,2\r\nBEN,,\r\nDORA,DORA.DAT,0\r\n"},
        ListCase{"utf8_with_a_line_added_in_the_code_page",
                 kUtf8WithACodePageLine,
                 {{OnScreenKeys("JOSE"), "JOSE.DAT"},
                  {Typed("jos\\xE9"), "JOSE.DAT"},
                  {OnScreenKeys("ZOE"), "ZOE.DAT"},
                  {OnScreenKeys("MULLER"), "MULLER.DAT"},
                  {Typed("m\\xFCller"), "MULLER.DAT"},
                  {OnScreenKeys("RENE"), "RENE.DAT"},
                  {Picked(2), "RENE.DAT"}},
                 "",
                 "\xEF\xBB\xBF"
                 "5\r\nJOS\xC3\x89,JOSE.DAT,1\r\nZO\xC3\x8B,ZOE.DAT,0\r\nM\xC3\x9CLLER,MULLER.DAT,2\r\n"
                 "REN\xC3\x89,RENE.DAT,0\r\nDORA,DORA.DAT,0\r\n"},
        ListCase{"utf16le_without_its_mark", datakit::utf16_text(kWideList, false, false), kWideChildren, "",
                 datakit::utf16_text(kWideListWritten, false, false)},
        ListCase{"utf16be_without_its_mark", datakit::utf16_text(kWideList, true, false), kWideChildren, "",
                 datakit::utf16_text(kWideListWritten, true, false)},
        ListCase{"utf32le", datakit::utf32_text(kWideList), kWideChildren, "",
                 datakit::utf32_text(kWideListWritten)},
        ListCase{"utf32be_without_its_mark", datakit::utf32_text(kWideList, true, false), kWideChildren, "",
                 datakit::utf32_text(kWideListWritten, true, false)},
        // Shown (sorted) as ELENE, IPEK, LI MING, LUCJA.
        ListCase{
            "names_in_other_letters",
            kOtherLetters,
            {{OnScreenKeys("LUCJA"), "LUCJA.DAT"},
             {OnScreenKeys("IPEK"), "IPEK.DAT"},
             {Picked(0), "ELENI.DAT"},
             {OnScreenKeys("LIMING"), "LIMING.DAT"}},
            "The names \x81\xC5\x81UCJA, \x81\xC4\xB0PEK, "
            "\x81\xCE\x95\x81\xCE\x9B\x81\xCE\x95\x81\xCE\x9D\x81\xCE\x97 and "
            "\x81\xE6\x9D\x8E\x81\xE6\x98\x8E "
            "are shown and found as LUCJA, IPEK, ELENE and LI MING, in letters the program's names hold; the "
            "class list keeps them as written.",
            "5\n\xC5\x81UCJA,LUCJA.DAT,1\n\xC4\xB0PEK,IPEK.DAT,0\n\xCE\x95\xCE\x9B\xCE\x95\xCE\x9D\xCE\x97,"
            "ELENI.DAT,2\n\xE6\x9D\x8E\xE6\x98\x8E,LIMING.DAT,0\nDORA,DORA.DAT,0\n"},
        // Names with marks, a long one, one in Cyrillic letters, as the teacher writes them alone: each child
        // types what she can (or picks her row) and reaches the file she had.
        ListCase{
            "marks_long_names_and_cyrillic",
            "D'ANDRE\nANNE-MARIE\nMAXIMILIANOVICH\n\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\n",
            {{OnScreenKeys("DANDRE"), "DANDRE.DAT"},
             {Typed("ANNEMARIE"), "ANNE_MAR.DAT"},
             {Typed("ANNE MARIE"), "ANNE_MAR.DAT"},
             {Typed("MAXIMILIANOV"), "MAXIMILI.DAT"},
             {OnScreenKeys("IVAN"), "IVAN.DAT"},
             {Picked(2), "IVAN.DAT"}},
            "\x81\xD0\x98\x81\xD0\xB2\x81\xD0\xB0\x81\xD0\xBD is shown and found as IVAN, in letters the "
            "program's names hold; the class list keeps the name as written.",
            "D'ANDRE\nANNE-MARIE\nMAXIMILIANOVICH\n\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\nDORA\n"},
        // Notepad, UTF-8: Vietnamese names, letters with two marks among them.
        ListCase{
            "vietnamese_names",
            "L\xC3\xAA Th\xE1\xBB\x8B H\xE1\xBB\x93ng\r\nTr\xE1\xBA\xA7n B\xE1\xBA\xA3o\r\nPh\xE1\xBA\xA1m "
            "\xC4\x90\xE1\xBB\xA9"
            "c\r\n",
            {{Typed("TRAN BAO"), "TRAN_BAO.DAT"},
             {Typed("PHAM DUC"), "PHAM_DUC.DAT"},
             {Picked(0), "LE_THI_H.DAT"}},
            "The names L\xEA Th\x81\xE1\xBB\x8B H\x81\xE1\xBB\x93ng, Tr\x81\xE1\xBA\xA7n B\x81\xE1\xBA\xA3o "
            "and "
            "Ph\x81\xE1\xBA\xA1m \x81\xC4\x90\x81\xE1\xBB\xA9"
            "c are shown and found as L\xCA THI HONG, TRAN BAO and PHAM DUC, in letters the program's names "
            "hold; the class list keeps them as written.",
            "L\xC3\xAA Th\xE1\xBB\x8B H\xE1\xBB\x93ng\r\nTr\xE1\xBA\xA7n B\xE1\xBA\xA3o\r\nPh\xE1\xBA\xA1m "
            "\xC4\x90\xE1\xBB\xA9"
            "c\r\nDORA\r\n"},
        // Chinese, Arabic and Hebrew names without file cells: each is a child, and reaches her own file.
        ListCase{
            "chinese_arabic_and_hebrew_names",
            "\xE6\x9D\x8E\xE6\x98\x8E\n\xD9\x85\xD8\xAD\xD9\x85\xD8\xAF\n\xD7\x93\xD7\x95\xD7\x93\n",
            {{Typed("MHMD"), "MHMD.DAT"}, {Typed("DWD"), "DWD.DAT"}, {Picked(1), "LI_MING.DAT"}},
            "The names \x81\xE6\x9D\x8E\x81\xE6\x98\x8E, \x81\xD9\x85\x81\xD8\xAD\x81\xD9\x85\x81\xD8\xAF "
            "and "
            "\x81\xD7\x93\x81\xD7\x95\x81\xD7\x93 are shown and found as LI MING, MHMD and DWD, in letters "
            "the program's names hold; the class list keeps them as written.",
            "\xE6\x9D\x8E\xE6\x98\x8E\n\xD9\x85\xD8\xAD\xD9\x85\xD8\xAF\n\xD7\x93\xD7\x95\xD7\x93\nDORA\n"},
        // LibreOffice Calc, German settings: a numbered list under its heading.
        ListCase{
            "numbered_list",
            "Nr.;Name;Geburtstag\r\n1;Anna;12.03.2015\r\n2;Ben;01.07.2014\r\n",
            {{OnScreenKeys("ANNA"), "ANNA.DAT"}, {OnScreenKeys("BEN"), "BEN.DAT"}, {Picked(1), "BEN.DAT"}},
            "",
            "Nr.;Name;Geburtstag\r\n1;Anna;12.03.2015\r\n2;Ben;01.07.2014\r\n;DORA\r\n"},
        // Notepad's "ANSI" on a Czech computer, code page 1250: JIRI typed is Ji\xC5\x99\xC3\xAD. (Ji\xF8\xED
        // alone reads as well in code page 1252's Faroese letters: R\xC5\xAF\xC5\xBE\x65na reads in no
        // other.)
        ListCase{"czech_notepad_in_code_page_1250",
                 "Ji\xF8\xED\r\nLenka\r\nR\xF9\x9E\x65na\r\n",
                 {{OnScreenKeys("JIRI"), "JIRI.DAT"},
                  {Picked(0), "JIRI.DAT"},
                  {OnScreenKeys("LENKA"), "LENKA.DAT"}},
                 "The names Ji\x81\xC5\x99\xED and R\x81\xC5\xAF\x9E"
                 "ena are shown and found as JIR\xCD and RU\x8E"
                 "ENA, in letters the program's names hold; the class list keeps them as written.",
                 "Ji\xF8\xED\r\nLenka\r\nR\xF9\x9E\x65na\r\nDORA\r\n"},
        // A spreadsheet's own forms: a heading row over a birthday column, semicolons, a quoted cell with the
        // separator in it; the program's list saved again with its count padded and a blank line first.
        ListCase{"heading_semicolons_and_a_quoted_cell",
                 "Name;Birthday\r\nJos\xC3\xA9;2015-03-01\r\n\"M\xC3\x9CLLER, ANNA\";2014-11-30\r\n",
                 {{OnScreenKeys("JOSE"), "JOSE.DAT"},
                  {Typed("MULLER ANNA"), "MULLER_A.DAT"},
                  {Picked(1), "MULLER_A.DAT"}},
                 "",
                 "Name;Birthday\r\nJos\xC3\xA9;2015-03-01\r\n\"M\xC3\x9CLLER, ANNA\";2014-11-30\r\nDORA\r\n"},
        ListCase{"padded_count_line",
                 "\r\n2,,,,\r\nJOSE,JOSE.DAT,1,,\r\nZOE,ZOE.DAT,0,,\r\n",
                 {{OnScreenKeys("JOSE"), "JOSE.DAT"}, {OnScreenKeys("ZOE"), "ZOE.DAT"}},
                 "",
                 "3,,,,\r\nJOSE,JOSE.DAT,1,,\r\nZOE,ZOE.DAT,0,,\r\nDORA,DORA.DAT,0\r\n"},
        // Names alone in small letters are no damage: no copy of the list, nothing told.
        ListCase{"names_only_in_small_letters",
                 "Anna\nBen\n",
                 {{OnScreenKeys("ANNA"), "ANNA.DAT"}, {Picked(1), "BEN.DAT"}},
                 "",
                 "Anna\nBen\nDORA\n"},
        // The same row twice: two children (she picks her row), the first on the file, both rows kept.
        ListCase{
            "a_row_twice",
            "2\nJOSE,JOSE.DAT,1\nJOSE,JOSE.DAT,1\n",
            {{Picked(0), "JOSE.DAT"}},
            "The file cell of JOSE's row crosses another row's (swapped, or one file on two rows), so JOSE "
            "plays in the file that names them, or in a file of their own; the class list is kept as "
            "written.  The class list has 2 rows for JOSE and JOSE: each is a child with a progress file "
            "of their own, shown in the sign-in list as JOSE (1) and JOSE (2).",
            "3\nJOSE,JOSE.DAT,1\nJOSE,JOSE.DAT,1\nDORA,DORA.DAT,0\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A list of names alone, copied again over the class list from the spreadsheet after the children played,
// in another order: each child reaches the file she had, and none another child's.
TEST(ClassListForms, ANamesOnlyListReExportedInAnyOrderKeepsEachChildsFile) {
  const std::vector<std::string> names = {"CHRISTOPHER", "CHRISTOPH", "ANNA MARIE", "ANNA MARIA"};
  const std::vector<std::string> lists = {"Christopher\nChristoph\nAnna Marie\nAnna Maria\n",
                                          "Anna Maria\nAnna Marie\nChristoph\nChristopher\n",
                                          "Christoph\r\nAnna Maria\r\nChristopher\r\nAnna Marie\r\n"};
  TitleRun run;
  std::map<std::string, std::string> files;
  for (const std::string& name : names) {
    Opened opened;
    SignIn(run, lists[0], Typed(name), &opened);
    files[name] = opened.file;
  }
  std::set<std::string> distinct;
  for (const auto& [name, file] : files) distinct.insert(file);
  ASSERT_EQ(distinct.size(), names.size()) << "each child has a file of her own";
  for (const std::string& list : lists) {
    for (const std::string& name : names) {
      SCOPED_TRACE(list + name);
      Opened opened;
      SignIn(run, list, Typed(name), &opened);
      EXPECT_EQ(opened.file, files[name]);
      EXPECT_EQ(ProgressFiles(run.data.path() / "Data"), distinct) << "no new file was made";
      EXPECT_EQ(ReadText(run.data.path() / "Data" / "roster.txt"), list) << "the teacher's list stays hers";
    }
  }
  EXPECT_FALSE(run.DataHas("Data/roster.bak"));
}

// The teacher's editor saves the list in place while a new child signs in: the sign-in reads it half
// written, and the editor has finished before the list is written. What she finished stands, the new child
// after it. (The child's own file is kept busy meanwhile, so that the editor's end falls between the two.)
TEST(ClassListForms, AListCaughtHalfWrittenIsReadAgainBeforeItIsWritten) {
  TitleRun run;
  const std::filesystem::path data = run.data.path() / "Data";
  run.WriteData("Data/roster.txt", "Anna\nBen\n");
  auto& app =
      run.Make(kSkipSplash + OnScreenKeys("DORA") + std::to_string(kEnterAt) + " key return\n", 11000);
  std::thread editor;
  app.checks = {{7900,
                 [&data, &editor] {
                   plat::FileLockAttempt busy = plat::lock_file((data / "DORA.DAT.lck").string());
                   ASSERT_TRUE(busy.held());
                   std::ofstream(data / "roster.txt", std::ios::binary | std::ios::trunc) << "Anna\nBe";
                   editor = std::thread([&data, busy = std::move(busy)]() mutable {
                     std::this_thread::sleep_for(std::chrono::milliseconds(700));
                     std::ofstream(data / "roster.txt", std::ios::binary | std::ios::trunc)
                         << "Anna\nBen\nCarl\n";
                     busy.lock.release();
                   });
                 }},
                {10500, [&app] { EXPECT_NE(app.CurrentScene(), TheSignInScene) << "not signed in"; }}};
  EXPECT_EQ(run.Run(), 1);
  if (editor.joinable()) editor.join();
  EXPECT_EQ(ReadText(data / "roster.txt"), "Anna\nBen\nCarl\nDORA\n");
  EXPECT_TRUE(run.DataHas("Data/DORA.DAT"));
}

// A spreadsheet's own file saved as the class list is no text: it is told as what it is, with how to save it
// as text, and left as it is.
TEST(ClassListForms, AListThatIsNoTextIsToldAndLeftAsItIs) {
  const std::string workbook("PK\x03\x04\x14\x00\x06\x00\x08\x00\x00\x00!\x00JOSE,JOSE.DAT,1", 29);
  TitleRun run;
  const std::vector<std::string> told = SignIn(run, workbook, OnScreenKeys("DORA"));
  EXPECT_EQ(
      told,
      std::vector<std::string>{WithFolder(
          "The class list {data}/roster.txt is an Excel workbook (.xlsx) or OpenDocument spreadsheet "
          "(.ods), not text, so it was left as it is.  Saved from the spreadsheet as \"CSV UTF-8\" under "
          "the same name, the list can be read.  Children who sign in are not added to it until it can "
          "be read.",
          run)});
  EXPECT_EQ(ReadText(run.data.path() / "Data" / "roster.txt"), workbook);
  EXPECT_FALSE(run.DataHas("Data/roster.bak"));
}

// The settings file in UTF-16 without its mark names the save folder: the child's work goes there, and the
// file stays in its own form.
TEST(ClassListForms, SettingsInUtf16WithoutItsMarkNameTheSaveFolder) {
  const std::string settings =
      datakit::utf16_text("[Preferences]\r\nSaveDir=C:\\Class2B\\\r\n", false, false);
  TitleRun run;
  { std::ofstream(run.settings.path() / "LUMORA.INI", std::ios::binary) << settings; }
  datakit::classroom::ProgressCells cells{};
  cells[0][0][0] = 7;
  run.WriteData("Class2B/JOSE.DAT", datakit::classroom::progress_file(cells));
  run.WriteData("Class2B/roster.txt", "1\nJOSE,JOSE.DAT,1\n");
  Opened opened;
  EXPECT_EQ(SignIn(run, std::nullopt, OnScreenKeys("JOSE"), &opened), std::vector<std::string>{});
  EXPECT_EQ(opened.file, "JOSE.DAT");
  EXPECT_EQ(opened.right, 7);
  EXPECT_FALSE(run.DataHas("Data"));
  const plat::HandWrittenText after =
      plat::read_hand_written_text(ReadText(run.settings.path() / "LUMORA.INI"));
  EXPECT_EQ(after.form.encoding, plat::TextEncoding::kUtf16Le);
  EXPECT_TRUE(after.form.without_mark);
  ASSERT_GE(after.lines.size(), 2u);
  EXPECT_EQ(after.lines[0], "[Preferences]");
  EXPECT_EQ(after.lines[1], "SaveDir=C:\\Class2B\\");
}

// LUMORA.INI saved by a Polish editor in code page 1250 names "Klasa Łucji 2b", which code page 1252 reads
// as "Klasa £ucji 2b": the class's folder that is there is the one it names; where neither is there, the
// folder made from the guess is told.
TEST(ClassListForms, SettingsInAnotherCodePageNameTheClassFolderThatIsThere) {
  for (const bool there : {true, false}) {
    SCOPED_TRACE(there ? "the folder is there" : "no folder is there");
    TitleRun run;
    const std::string settings =
        "[Preferences]\r\nSaveDir=" + run.data.path().string() + "/Klasa \xA3ucji 2b\r\n";
    { std::ofstream(run.settings.path() / "LUMORA.INI", std::ios::binary) << settings; }
    const std::string folder = "Klasa \xC5\x81ucji 2b";
    if (there) {
      datakit::classroom::ProgressCells cells{};
      cells[0][0][0] = 7;
      run.WriteData(folder + "/JOSE.DAT", datakit::classroom::progress_file(cells));
      run.WriteData(folder + "/roster.txt", "1\nJOSE,JOSE.DAT,1\n");
    }
    Opened opened;
    const std::vector<std::string> told = SignIn(run, std::nullopt, OnScreenKeys("JOSE"), &opened);
    EXPECT_EQ(opened.file, "JOSE.DAT");
    if (there) {
      EXPECT_EQ(opened.right, 7) << "her work, in the class's folder";
      EXPECT_EQ(told, std::vector<std::string>{});
      EXPECT_FALSE(run.DataHas("Klasa \xC2\xA3ucji 2b")) << "no folder made from the guess";
    } else {
      EXPECT_TRUE(run.DataHas("Klasa \xC2\xA3ucji 2b/JOSE.DAT"));
      ASSERT_FALSE(told.empty());
      EXPECT_EQ(
          told[0],
          "The settings file names the save folder in letters that can be read more than one way.  It was "
          "read as " +
              run.data.path().string() +
              "/Klasa \xA3ucji 2b, and that folder was made; read otherwise it "
              "is " +
              run.data.path().string() + "/Klasa \x81\xC5\x81ucji 2b (code page 1250) or " +
              run.data.path().string() +
              "/Klasa \x81\xD0\x88ucji 2b (code page 1251), none of which is there.  Saved as UTF-8, the "
              "settings file names its folder for certain.");
    }
  }
}

// What the program writes on stderr names a child in UTF-8, as the terminal shows it.
TEST(ClassListForms, StderrNamesAChildInUtf8) {
  TitleRun run;
  auto& app = run.Make(kSkipSplash, 5000);
  std::string written;
  app.checks = {{4000, [&app, &written] {
                   PlayerProgress progress;
                   progress.Open(app.SaveDirectory(), "ELODIE.DAT", "\xC9LODIE");
                   testing::internal::CaptureStderr();
                   app.NoteProgressLost(progress);
                   written = testing::internal::GetCapturedStderr();
                 }}};
  EXPECT_EQ(run.Run(), 1);
  EXPECT_NE(written.find("lumora: \xC3\x89LODIE's progress"), std::string::npos) << written;
}

TEST(ClassListForms, SettingsThatAreNoTextAreToldAndLeftAsTheyAre) {
  // A workbook's first bytes, then what looks like settings.
  const std::string notText = std::string("PK\x03\x04\x14\x00\x06\x00\x08\x00\x00\x00!\x00", 14) +
                              "[Preferences]\r\nSaveDir=C:\\Class2B\\\r\n";
  TitleRun other;
  { std::ofstream(other.settings.path() / "LUMORA.INI", std::ios::binary) << notText; }
  const std::vector<std::string> told = SignIn(other, std::nullopt, OnScreenKeys("DORA"));
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told[0],
            "The settings file " + (other.settings.path() / "LUMORA.INI").string() +
                " is not text, so it was left as it is, and the settings it was to hold are not used.");
  EXPECT_EQ(ReadText(other.settings.path() / "LUMORA.INI"), notText);
  EXPECT_TRUE(other.DataHas("Data/DORA.DAT"));
}

}  // namespace
