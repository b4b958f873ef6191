// Who a child is, headless, as the program and the teacher's editors leave the class folder: two children
// whose names share their first twelve letters are two children, each reaching her own file; a child whose
// file names her reaches it whatever the class list says or could not say (emptied mid-save, removed, a
// folder or FIFO in its place, a column deleted or inserted, a name of digits); a row never takes a file that
// names another child; and no box says what is not so.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "classroom/shell/progress/player_progress.h"
#include "classroom/shell/scenes/sign_in/roster_list_box.h"
#include "classroom/shell/scenes/sign_in/sign_in_scene.h"
#include "datakit/editor_text.h"
#include "platform/screen/code_page.h"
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

std::string OnScreenKeys(const std::string& name) {
  std::string lines;
  for (std::size_t i = 0; i < name.size(); ++i) lines += ClickKey(6000 + static_cast<int>(i) * 200, name[i]);
  return lines;
}
std::string Typed(const std::string& text) {
  return "6000 text \"" + text + "\"\n";
}
std::string Picked(int row) {
  const int height = (L::kRosterBottom - L::kRosterTop) / L::kRosterRows;
  return Click(6000, (L::kRosterLeft + L::kRosterRight) / 2, L::kRosterTop + row * height + height / 2);
}

std::set<std::string> ProgressFiles(const std::filesystem::path& folder) {
  std::set<std::string> files;
  for (const auto& item : std::filesystem::directory_iterator(folder))
    if (item.path().extension() == ".DAT") files.insert(item.path().filename().string());
  return files;
}

struct SignedIn {
  bool signedIn = false;
  std::string file;
  std::string player;  // code page 1252
  int right = -1;
  std::size_t rows = 0;            // the names the list showed
  std::vector<std::string> shown;  // its rows' texts
  std::vector<std::string> told;
};

SignedIn SignIn(TitleRun& run, const std::string& entry) {
  SignedIn result;
  auto& app = run.Make(kSkipSplash + entry + std::to_string(kEnterAt) + " key return\n", 11000);
  app.checks = {{7000,
                 [&result] {
                   if (TheSignInScene == nullptr) return;
                   result.rows = TheSignInScene->Roster().size();
                   if (RosterListBox* list = TheSignInScene->RosterList())
                     for (int i = 0; i < list->ShownRows(); ++i)
                       result.shown.emplace_back(list->Row(i)->GetText());
                 }},
                {10500, [&app, &result] {
                   result.signedIn = app.CurrentScene() != TheSignInScene;
                   if (result.signedIn && CurrentProgress != nullptr) {
                     result.file = CurrentProgress->FileName();
                     result.player = CurrentProgress->PlayerName();
                     result.right = CurrentProgress->GetRight(0, 0);
                   }
                 }}};
  EXPECT_EQ(run.Run(), 1);
  for (const auto& [box, answer] : run.platform->boxes()) result.told.push_back(box.text);
  return result;
}

std::optional<std::string> FilePlayer(const std::filesystem::path& path) {
  const std::string text = ReadText(path);
  return ProgressFilePlayer({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

// Marks a child's file, as the program writes it, with a count of right answers of her own.
void MarkWork(TitleRun& run, const std::string& file, int mark) {
  const auto player = FilePlayer(run.data.path() / "Data" / file);
  ASSERT_TRUE(player) << file << " names its child";
  ProgressCounters counters{};
  counters[0][0][0] = static_cast<std::int16_t>(mark);
  run.WriteData("Data/" + file, FormatProgressText(counters, *player));
}

// Names in other letters are told as found by the letters a child types; nothing blames the teacher for a
// child listed twice.
void NothingToBlame(const std::vector<std::string>& told) {
  for (const std::string& box : told) EXPECT_NE(box.find("are shown and found as"), std::string::npos) << box;
}

struct PairCase {
  const char* name;
  std::string list;   // names alone, as the teacher wrote them (UTF-8)
  std::string start;  // the twelve letters a child types of either name
};

class WholeNames : public ::testing::TestWithParam<PairCase> {};

TEST_P(WholeNames, ChildrenWhoseNamesBeginAlikeAreEachTheirOwn) {
  const PairCase& c = GetParam();
  TitleRun run;
  run.WriteData("Data/roster.txt", c.list);
  std::vector<SignedIn> first;
  for (const int row : {0, 1}) {
    first.push_back(SignIn(run, Picked(row)));
    ASSERT_TRUE(first.back().signedIn);
    EXPECT_EQ(first.back().rows, 2u) << "every row is a child on the list";
    NothingToBlame(first.back().told);
    EXPECT_GT(first.back().player.size(), RosterEntry::kMaxName) << "she is her whole name";
    EXPECT_EQ(FilePlayer(run.data.path() / "Data" / first.back().file),
              plat::cp1252_to_utf8(first.back().player))
        << "her file names her whole name";
  }
  EXPECT_NE(first[0].file, first[1].file);
  EXPECT_NE(first[0].player, first[1].player);
  MarkWork(run, first[0].file, 21);
  MarkWork(run, first[1].file, 22);
  const std::set<std::string> files = ProgressFiles(run.data.path() / "Data");
  for (int round = 0; round < 2; ++round) {
    for (const int row : {0, 1}) {
      SCOPED_TRACE(row);
      const SignedIn again = SignIn(run, Picked(row));
      EXPECT_EQ(again.file, first[static_cast<std::size_t>(row)].file);
      EXPECT_EQ(again.right, 21 + row) << "her own work";
      NothingToBlame(again.told);
    }
  }
  // What she types that both names begin with is neither child: she is asked again, and no file is made.
  const SignedIn typed = SignIn(run, Typed(c.start));
  EXPECT_FALSE(typed.signedIn);
  EXPECT_EQ(ProgressFiles(run.data.path() / "Data"), files);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WholeNames,
    ::testing::Values(
        PairCase{"german", "ALEXANDER SCHMIDT\nALEXANDER SCHNEIDER\n", "ALEXANDER SC"},
        PairCase{"umlaut_and_hyphen", "Lea-Sophie Kr\xC3\xBCger\nLea-Sophie Krause\n", "LEA SOPHIE K"},
        PairCase{"spanish",
                 "Mar\xC3\xAD"
                 "a Jos\xC3\xA9 Garc\xC3\xAD"
                 "a\nMar\xC3\xAD"
                 "a Jos\xC3\xA9 G\xC3\xB3mez\n",
                 "MARIA JOSE G"},
        // Αλέξανδρος Παπαδόπουλος and Αλέξανδρος Παπαδάκης
        PairCase{"greek",
                 "\xCE\x91\xCE\xBB\xCE\xAD\xCE\xBE\xCE\xB1\xCE\xBD\xCE\xB4\xCF\x81\xCE\xBF\xCF\x82 "
                 "\xCE\xA0\xCE\xB1\xCF\x80\xCE\xB1\xCE\xB4\xCF\x8C\xCF\x80\xCE\xBF\xCF\x85\xCE\xBB\xCE\xBF"
                 "\xCF\x82\n"
                 "\xCE\x91\xCE\xBB\xCE\xAD\xCE\xBE\xCE\xB1\xCE\xBD\xCE\xB4\xCF\x81\xCE\xBF\xCF\x82 "
                 "\xCE\xA0\xCE\xB1\xCF\x80\xCE\xB1\xCE\xB4\xCE\xAC\xCE\xBA\xCE\xB7\xCF\x82\n",
                 "ALEXANDROS P"},
        // Александра Иванова and Александра Иваненко
        PairCase{"cyrillic",
                 "\xD0\x90\xD0\xBB\xD0\xB5\xD0\xBA\xD1\x81\xD0\xB0\xD0\xBD\xD0\xB4\xD1\x80\xD0\xB0 "
                 "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2\xD0\xB0\n"
                 "\xD0\x90\xD0\xBB\xD0\xB5\xD0\xBA\xD1\x81\xD0\xB0\xD0\xBD\xD0\xB4\xD1\x80\xD0\xB0 "
                 "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xB5\xD0\xBD\xD0\xBA\xD0\xBE\n",
                 "ALEKSANDRA I"},
        // Nguyen Văn An and Nguyen Văn Anh, as a keyboard without the letters of two marks writes them.
        PairCase{"vietnamese", "Nguyen V\xC4\x83n An\nNguyen V\xC4\x83n Anh\n", "NGUYEN VAN A"}),
    [](const auto& info) { return std::string(info.param.name); });

// The class folder as the program leaves it after BEN, MIA and 3 (a child who typed digits) signed in, each
// file holding work of her own; then the list as something else left it, before each child's sign-in.
struct ListCase {
  const char* name;
  std::function<void(const std::filesystem::path&)> leave;
};

class FilesNameTheirChild : public ::testing::TestWithParam<ListCase> {};

TEST_P(FilesNameTheirChild, EveryChildReachesHerFileWhateverTheList) {
  const std::vector<std::pair<std::string, std::string>> children = {
      {"BEN", "BEN.DAT"}, {"MIA", "MIA.DAT"}, {"3", "3.DAT"}};
  TitleRun run;
  for (const auto& [name, file] : children) {
    const SignedIn made = SignIn(run, OnScreenKeys(name));
    ASSERT_EQ(made.file, file);
  }
  std::map<std::string, int> marks;
  for (const auto& [name, file] : children) {
    marks[file] = 31 + static_cast<int>(marks.size());
    MarkWork(run, file, marks[file]);
  }
  const std::filesystem::path list = run.data.path() / "Data" / "roster.txt";
  const std::string written = ReadText(list);
  ASSERT_EQ(written, "3\nBEN,BEN.DAT,0\nMIA,MIA.DAT,0\n3,3.DAT,0\n");
  const std::set<std::string> files = ProgressFiles(run.data.path() / "Data");
  for (int round = 0; round < 2; ++round) {
    for (const auto& [name, file] : children) {
      SCOPED_TRACE(name);
      std::filesystem::remove_all(list);
      { std::ofstream(list, std::ios::binary) << written; }
      GetParam().leave(list);
      const SignedIn again = SignIn(run, OnScreenKeys(name));
      EXPECT_TRUE(again.signedIn);
      EXPECT_EQ(again.file, file);
      EXPECT_EQ(again.right, marks[file]) << "her own work";
      EXPECT_EQ(ProgressFiles(run.data.path() / "Data"), files) << "no new file was made";
    }
  }
}

void WriteList(const std::filesystem::path& list, const std::string& text) {
  std::filesystem::remove_all(list);
  std::ofstream(list, std::ios::binary) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FilesNameTheirChild,
    ::testing::Values(ListCase{"as_the_program_wrote_it", [](const std::filesystem::path&) {}},
                      // A teacher's editor saving the list in place: emptied, then written.
                      ListCase{"caught_while_an_editor_saves_it",
                               [](const auto& list) { WriteList(list, ""); }},
                      ListCase{"removed", [](const auto& list) { std::filesystem::remove(list); }},
                      ListCase{"a_folder_in_its_place",
                               [](const auto& list) {
                                 std::filesystem::remove(list);
                                 std::filesystem::create_directory(list);
                               }},
                      ListCase{"a_fifo_in_its_place",
                               [](const auto& list) {
                                 std::filesystem::remove(list);
                                 ASSERT_EQ(mkfifo(list.c_str(), 0644), 0);
                               }},
                      // The file column deleted in a spreadsheet and saved as CSV.
                      ListCase{"its_file_column_deleted",
                               [](const auto& list) { WriteList(list, "3,\nBEN,0\nMIA,0\n3,0\n"); }},
                      ListCase{"a_column_inserted",
                               [](const auto& list) {
                                 WriteList(list, "3,,,\nBEN,,BEN.DAT,0\nMIA,,MIA.DAT,0\n3,,3.DAT,0\n");
                               }},
                      ListCase{"aligned_with_two_tabs",
                               [](const auto& list) {
                                 WriteList(list, "BEN\t\tBEN.DAT\t0\nMIA\t\tMIA.DAT\t0\n3\t\t3.DAT\t0\n");
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

// JOSE signed in as the program wrote it; the teacher's list in Notepad's Unicode then gives her file to a
// child whose name is in Chinese letters too. Each child's file stays hers, and no box says otherwise.
TEST(FilesNameTheirChild, ARowNeverTakesAFileThatNamesAnotherChild) {
  TitleRun run;
  ASSERT_EQ(SignIn(run, OnScreenKeys("JOSE")).file, "JOSE.DAT");
  MarkWork(run, "JOSE.DAT", 41);
  run.WriteData("Data/roster.txt",
                datakit::utf16_text("JOS\xC3\x89,JOSE.DAT\r\n\xE6\x9D\x8E,JOSE.DAT\r\n", false, true));
  const SignedIn jose = SignIn(run, OnScreenKeys("JOSE"));
  EXPECT_EQ(jose.file, "JOSE.DAT");
  EXPECT_EQ(jose.right, 41);
  EXPECT_EQ(jose.rows, 2u);
  for (const std::string& box : jose.told) EXPECT_EQ(box.find("found as JOSE,"), std::string::npos) << box;
  // Her row is shown after JOSÉ's (sorted by the letters she is found by, LI).
  std::string li;
  for (int round = 0; round < 2; ++round) {
    const SignedIn picked = SignIn(run, Picked(1));
    ASSERT_TRUE(picked.signedIn);
    EXPECT_NE(picked.file, "JOSE.DAT") << "never another child's file";
    if (round == 0) li = picked.file;
    // Her row shows her name as written, headless too: a font on the computer (fonts-droid-fallback) has its
    // letter.
    ASSERT_EQ(picked.shown.size(), 2u);
    EXPECT_EQ(picked.shown[1], plat::utf8_to_box_text("\xE6\x9D\x8E"));
    EXPECT_EQ(picked.file, li) << "her own file at every sign-in";
    EXPECT_EQ(FilePlayer(run.data.path() / "Data" / li), plat::cp1252_to_utf8(picked.player));
  }
  const SignedIn again = SignIn(run, OnScreenKeys("JOSE"));
  EXPECT_EQ(again.file, "JOSE.DAT");
  EXPECT_EQ(again.right, 41);
  EXPECT_EQ(ProgressFiles(run.data.path() / "Data"), (std::set<std::string>{"JOSE.DAT", li}));
}

// A class list that cannot be read keeps a new child's answers apart: the box says where, and no error that
// was none.
TEST(FilesNameTheirChild, ANewChildBesideAListThatCannotBeReadIsToldTrulyWhereHerAnswersAre) {
  TitleRun run;
  run.WriteData("Data/BEN.DAT", FormatProgressText({}, "BEN"));
  // A loop of links at its name: no list this run can read.
  std::filesystem::create_symlink("roster.txt", run.data.path() / "Data" / "roster.txt");
  const SignedIn mia = SignIn(run, OnScreenKeys("MIA"));
  EXPECT_TRUE(mia.signedIn);
  ASSERT_FALSE(mia.told.empty());
  for (const std::string& box : mia.told) {
    EXPECT_EQ(box.find("no error"), std::string::npos) << box;
    EXPECT_EQ(box.find("Unable to save MIA's progress"), std::string::npos) << box;
  }
  EXPECT_EQ(ProgressFiles(run.data.path() / "Data"), std::set<std::string>{"BEN.DAT"});
  // BEN's file names him: he reaches it all the same.
  const SignedIn ben = SignIn(run, OnScreenKeys("BEN"));
  EXPECT_EQ(ben.file, "BEN.DAT");
  // The list can be read again at the next start: MIA is one child with one row and one file, at every
  // sign-in.
  std::filesystem::remove(run.data.path() / "Data" / "roster.txt");
  run.WriteData("Data/roster.txt", "1\nBEN,BEN.DAT,0\n");
  std::string file;
  for (int round = 0; round < 2; ++round) {
    const SignedIn again = SignIn(run, OnScreenKeys("MIA"));
    ASSERT_TRUE(again.signedIn);
    if (round == 0) file = again.file;
    EXPECT_EQ(again.file, file);
  }
  EXPECT_EQ(ProgressFiles(run.data.path() / "Data"), (std::set<std::string>{"BEN.DAT", file}));
  EXPECT_EQ(ReadText(run.data.path() / "Data" / "roster.txt"), "2\nBEN,BEN.DAT,0\nMIA," + file + ",0\n");
}

}  // namespace
