// LUMORA.INI as editors save it, naming the class's folder "C:\Klasse Müller\": a file whose encoding is
// certain (UTF-8 with or without its mark, UTF-16 or UTF-32 after its mark) names that one folder, untold,
// whatever folder another code page's reading of its letters would name ("Klasse Mьller" in code page 1251);
// a file in a code page, neither marked nor UTF-8, is the one whose letters are a guess, and the folder there
// under another code page's reading is the one it names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "classroom/shell/progress/player_progress.h"
#include "classroom/shell/scenes/sign_in/sign_in_scene.h"
#include "datakit/classroom/classroom_records.h"
#include "datakit/editor_text.h"
#include "framework/streams/drives.h"
#include "tests/classroom/harness/script_lines.h"
#include "title_run.h"

namespace {

namespace fs = std::filesystem;
using title_script::Click;
using title_script::ClickKey;

// The settings as the teacher typed them, in UTF-8.
constexpr std::string_view kSettings = "[Preferences]\r\nSaveDir=C:\\Klasse M\xC3\xBCller\\\r\n";
// The class's folder, and the one code page 1251 reads its letters as ("ü" is byte FC, "ь" there).
const std::string kClassFolder = "Klasse M\xC3\xBCller";
const std::string kOtherReading = "Klasse M\xD1\x8Cller";

struct SettingsForm {
  const char* name;
  std::string bytes;
  bool certain;  // read in an encoding the file itself tells
};

std::vector<SettingsForm> Forms() {
  std::string codePage(kSettings);
  codePage.replace(codePage.find("\xC3\xBC"), 2, "\xFC");
  return {
      {"UTF-8", std::string(kSettings), true},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + std::string(kSettings), true},
      {"UTF-16 little-endian", datakit::utf16_text(kSettings), true},
      {"UTF-16 big-endian", datakit::utf16_text(kSettings, true), true},
      {"UTF-32", datakit::utf32_text(kSettings), true},
      // Notepad's "ANSI": neither marked nor UTF-8.
      {"code page 1252", codePage, false},
  };
}

enum class Standing { kNeither, kOtherReadingOnly, kBoth };

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every file under `folder`, with its bytes.
std::map<std::string, std::string> Files(const fs::path& folder) {
  std::map<std::string, std::string> files;
  if (!fs::exists(folder)) return files;
  for (const auto& item : fs::recursive_directory_iterator(folder))
    files[fs::relative(item.path(), folder).string()] =
        item.is_regular_file() ? ReadText(item.path()) : std::string("<folder>");
  return files;
}

// A class folder holding JOSE's work: her first counter is `mark`.
void ClassFolderWithJose(TitleRun& run, const std::string& folder, int mark) {
  datakit::classroom::ProgressCells cells{};
  cells[0][0][0] = static_cast<std::int16_t>(mark);
  run.WriteData(folder + "/JOSE.DAT", datakit::classroom::progress_file(cells));
  run.WriteData(folder + "/roster.txt", "1\nJOSE,JOSE.DAT,1\n");
}

bool SameFolder(const std::string& folder, const fs::path& expected) {
  std::error_code error;
  return !folder.empty() && fs::equivalent(folder, expected, error);
}

struct SignedIn {
  std::vector<std::string> boxes;
  std::string folder;  // the save folder she signed in at, as the host names it
  std::string file;
  int right = -1;  // her file's first counter
};

// JOSE types her name on the on-screen keys and signs in.
SignedIn SignInJose(TitleRun& run) {
  std::string script = Click(500, 320, 240) + Click(1000, 320, 240) + Click(3000, 320, 240);
  const std::string name = "JOSE";
  for (std::size_t i = 0; i < name.size(); ++i) script += ClickKey(6000 + static_cast<int>(i) * 200, name[i]);
  script += "8000 key return\n";
  auto& app = run.Make(script, 11000);
  SignedIn signedIn;
  app.checks = {{10500, [&app, &signedIn] {
                   EXPECT_NE(app.CurrentScene(), TheSignInScene) << "not signed in";
                   if (const auto host = MMResolveHostPath(app.SaveDirectory().Text()))
                     signedIn.folder = host->path;
                   if (CurrentProgress != nullptr) {
                     signedIn.file = CurrentProgress->FileName();
                     signedIn.right = CurrentProgress->GetRight(0, 0);
                   }
                 }}};
  EXPECT_EQ(run.Run(), 1);
  for (const auto& [box, answer] : run.platform->boxes()) signedIn.boxes.push_back(box.text);
  return signedIn;
}

TEST(SettingsSaveFolder, AFileOfCertainEncodingNamesOneFolderUntold) {
  for (const SettingsForm& form : Forms()) {
    for (const Standing standing : {Standing::kNeither, Standing::kOtherReadingOnly, Standing::kBoth}) {
      SCOPED_TRACE(std::string(form.name) + (standing == Standing::kNeither ? ", no folder there"
                                             : standing == Standing::kOtherReadingOnly
                                                 ? ", \"Klasse Mьller\" there"
                                                 : ", both folders there"));
      TitleRun run;
      { std::ofstream(run.settings.path() / "LUMORA.INI", std::ios::binary) << form.bytes; }
      if (standing != Standing::kNeither) ClassFolderWithJose(run, kOtherReading, 9);
      if (standing == Standing::kBoth) ClassFolderWithJose(run, kClassFolder, 7);
      const std::map<std::string, std::string> otherBefore = Files(run.data.path() / kOtherReading);

      const SignedIn jose = SignInJose(run);

      EXPECT_EQ(jose.file, "JOSE.DAT");
      const bool guessedFolder = !form.certain && standing == Standing::kOtherReadingOnly;
      if (guessedFolder) {
        // The teacher's code page was another: the folder there is the class's.
        EXPECT_TRUE(SameFolder(jose.folder, run.data.path() / kOtherReading)) << jose.folder;
        EXPECT_EQ(jose.right, 9) << "her work in the folder that is there";
        EXPECT_FALSE(run.DataHas(kClassFolder)) << "no folder made from the guess";
        EXPECT_EQ(jose.boxes, std::vector<std::string>{});
        continue;
      }
      EXPECT_TRUE(SameFolder(jose.folder, run.data.path() / kClassFolder)) << jose.folder;
      EXPECT_EQ(jose.right, standing == Standing::kBoth ? 7 : 0);
      EXPECT_TRUE(run.DataHas(kClassFolder + "/JOSE.DAT"));
      EXPECT_EQ(Files(run.data.path() / kOtherReading), otherBefore) << "the other folder is left as it was";
      if (form.certain || standing == Standing::kBoth) {
        EXPECT_EQ(jose.boxes, std::vector<std::string>{});
      } else {
        // A folder made from the guess is told, with what the other code pages would have named.
        ASSERT_EQ(jose.boxes.size(), 1u);
        EXPECT_TRUE(jose.boxes[0].starts_with(
            "The settings file names the save folder in letters that can be read more than one way."))
            << jose.boxes[0];
        EXPECT_NE(jose.boxes[0].find("(code page 1251)"), std::string::npos) << jose.boxes[0];
      }
    }
  }
}

}  // namespace
