// The title from its demo disc on the headless backend: start-up errors, the save folder and the preferences,
// page files left behind, the way home through the cover screen, the presenter's talk, the level panel and
// the pointer tracker.
#include <cctype>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/panels/button_panel.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/scenes/hub/hub_scene.h"
#include "classroom/shell/scenes/opening/splash_scene.h"
#include "classroom/shell/scenes/scene_table.h"
#include "classroom/shell/scenes/sign_in/sign_in_scene.h"
#include "classroom/shell/sound/standard_sounds.h"
#include "classroom/studio/scene/paint_page_scene.h"
#include "datakit/editor_text.h"
#include "platform/process/instance.h"
#include "tests/classroom/harness/harness_scenes.h"
#include "tests/classroom/harness/script_lines.h"
#include "title_run.h"

namespace {

using namespace demo::lumora;

std::string TitleRun_SettingsText(const TitleRun& run) {
  std::ifstream in(run.settings.path() / "LUMORA.INI");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Centre points of what the demo shows.
constexpr int kFigureX = DemoLayout::kPresenterX + 40, kFigureY = DemoLayout::kPresenterY + 60;
constexpr int kMouthX = DemoLayout::kPresenterX + 40, kMouthY = DemoLayout::kPresenterY + 38;
constexpr int kDoorX = DemoLayout::kDoorX + 50, kDoorY = DemoLayout::kDoorY + 90;
constexpr int kHomeX = DemoLayout::kHomeX + 32, kHomeY = DemoLayout::kHomeY + 40;
int LevelX(int level) {
  return DemoLayout::kLevelX + level * DemoLayout::kLevelStep + 28;
}
constexpr int kLevelY = DemoLayout::kLevelY + 28;

TEST(ShellStartup, ErrorTextsByCode) {
  struct Case {
    int code;
    const char* text;
  };
  const Case cases[] = {
      {0, "Unknown error detected"},
      {1, "Not enough memory to run application.  Try closing some programs and running again."},
      {4, "Unable to find application directory.  Try re-installing the product."},
      {6, "Unable to read TAMSEL.MMS.  Try re-installing the product."},
      {8, "Bad or missing sound file.  Check if Tamsel Fellowdesk CD is inserted in CD drive."},
      {11, "Unable to initialize movies.  Try re-installing the product."},
      {12, "Bad or missing hot keys."},
      {13, ""},
      {14, "Unknown error detected"},
      {-3, "Unknown error detected"},
  };
  for (const Case& c : cases) EXPECT_EQ(TitleApp::StartupErrorText(c.code), c.text) << c.code;
}

TEST(ShellStartup, AMissingScriptFileShowsItsBoxAndAnotherCopyShowsNone) {
  {
    TitleRun run;
    std::filesystem::remove(run.disc.path() / "TAMSEL.MMS");
    run.Make("", 2000);
    EXPECT_EQ(run.Run(), 0);
    ASSERT_EQ(run.platform->boxes().size(), 1u);
    EXPECT_EQ(run.platform->boxes()[0].first.caption, "Tamsel Fellowdesk: Fatal Error");
    EXPECT_EQ(run.platform->boxes()[0].first.text,
              "Unable to read TAMSEL.MMS.  Try re-installing the product.\n\nTAMSEL.MMS was not found.");
  }
  {
    TitleRun run;
    const auto first = plat::SingleInstance::claim("TSLTGD", plat::InstanceOptions{.in_process = true});
    ASSERT_TRUE(first->holds_name());
    run.Make("", 2000);
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(run.app->ErrorCode(), MMApplication::kErrorAnotherInstance);
    EXPECT_TRUE(run.platform->boxes().empty());
    EXPECT_TRUE(first->take_signal());  // the first copy was asked to come to the front
  }
}

// A data file of the disc that is missing, cut short or not of its kind: the box keeps the title's words and
// names the file with what is wrong with it. A file refused (its header cannot be read) ends the program; one
// cut in its items is told, and the program goes on without them.
TEST(ShellStartup, ADamagedOrMissingDataFileIsToldByName) {
  const std::string fatal = "Tamsel Fellowdesk: Fatal Error";
  const std::string goesOn = "  The program goes on without them.";
  struct Case {
    const char* file;
    const char* damage;  // "cut": cut in half, "gone": removed, "text": replaced by a line of text
    bool ends;
    std::string caption;
    std::string told;  // the box's text; {disc} is the disc folder, {n} a count
  };
  const Case cases[] = {
      {"TSLTOOLS.PIC", "cut", true, fatal,
       "Insert correct Tamsel Fellowdesk CD in CD-ROM drive.\n\n{disc}/TSLTOOLS.PIC is cut short or damaged "
       "in "
       "its header."},
      {"TSLTOOLS.PIC", "gone", true, fatal,
       "Insert correct Tamsel Fellowdesk CD in CD-ROM drive.\n\nTSLTOOLS.PIC was not found."},
      {"TAMSEL.SND", "text", true, fatal,
       "Bad or missing sound file.  Check if Tamsel Fellowdesk CD is inserted in CD "
       "drive.\n\n{disc}/TAMSEL.SND "
       "is not a sound file."},
      {"TAMSEL.PIC", "cut", false, "Tamsel Fellowdesk",
       "Insert correct Tamsel Fellowdesk CD in CD-ROM drive.\n\n{disc}/TAMSEL.PIC is cut short or damaged: "
       "{n} "
       "of its {n} pictures cannot be read." +
           goesOn},
      {"TAMSEL.SND", "cut", false, "Tamsel Fellowdesk",
       "Bad or missing sound file.  Check if Tamsel Fellowdesk CD is inserted in CD "
       "drive.\n\n{disc}/TAMSEL.SND "
       "is cut short or damaged: {n} of its {n} sounds cannot be read." +
           goesOn},
      {"TAMSEL.MMS", "cut", false, "Tamsel Fellowdesk",
       "Unable to read TAMSEL.MMS.  Try re-installing the product.\n\n{disc}/TAMSEL.MMS is cut short or "
       "damaged: "
       "{n} of its {n} records cannot be read." +
           goesOn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.damage);
    TitleRun run;
    const auto file = run.disc.path() / c.file;
    const std::string damage = c.damage;
    if (damage == "gone") std::filesystem::remove(file);
    if (damage == "cut") std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
    if (damage == "text") WriteText(file, "not a sound file\n");
    run.Make("", 2000);
    testing::internal::CaptureStderr();
    EXPECT_EQ(run.Run(), c.ends ? 0 : 1);
    const std::string errors = testing::internal::GetCapturedStderr();
    ASSERT_EQ(run.platform->boxes().size(), 1u);
    const plat::MessageBoxRequest& box = run.platform->boxes()[0].first;
    EXPECT_EQ(box.caption, c.caption);
    std::string told = c.told;
    for (std::size_t at = told.find("{disc}"); at != std::string::npos; at = told.find("{disc}"))
      told.replace(at, 6, run.disc.path().string());
    // The counts are the file's own: any number stands for {n}.
    std::string pattern;
    for (std::size_t at = 0; at < told.size();) {
      if (told.compare(at, 3, "{n}") == 0) {
        pattern += "[1-9][0-9]*";
        at += 3;
      } else {
        const char ch = told[at++];
        pattern +=
            std::isalnum(static_cast<unsigned char>(ch)) ? std::string(1, ch) : std::string("[") + ch + "]";
      }
    }
    EXPECT_TRUE(std::regex_match(box.text, std::regex(pattern))) << box.text;
    EXPECT_NE(errors.find(std::string("lumora: ") + (damage == "gone" ? "" : run.disc.path().string() + "/") +
                          c.file),
              std::string::npos)
        << errors;
  }
}

TEST(ShellStartup, TheSaveFolderIsMadeAndPageFilesNeverOutliveARun) {
  TitleRun run;
  // An empty SaveDir names no folder: the Data folder is the save folder, and is written there.
  WriteText(run.settings.path() / "LUMORA.INI", "[Preferences]\nSaveDir=\n");
  // A run that died left its page folder, with every child's pages and a page's write cut short: it goes.
  // Nothing else of the save folder is a page of this program's runs, whatever its name: it stays.
  const std::string ended = "Data/PAGES-0000DEAD";
  for (const char* name : {"run.lock", "AAAAA", "JJJJJ", "AAAAA.1", ".BBBBB.2.tmp-a1B2c3"})
    run.WriteData(ended + "/" + name, "x");
  const std::vector<std::string> others = {"Data/AAAAA",    "Data/JJJJJ.12",  "Data/KKKKK",
                                           "Data/ABCD.DAT", "Data/AAAAA.DAT", "Data/AAAAB.1",
                                           "Data/AAAAA.1x", "Data/BBBBB.tmp"};
  for (const std::string& name : others) run.WriteData(name, "x");
  std::filesystem::create_directories(run.data.path() / "Data" / "DDDDD.3");
  auto& app = run.Make("", 1000);
  std::filesystem::path own;
  app.checks.push_back({100, [&] {
                          EXPECT_EQ(app.SaveDirectory().Text(), "C:\\Data\\");
                          EXPECT_FALSE(run.DataHas(ended));
                          own = app.PageFolderName();
                          ASSERT_EQ(own.parent_path(), run.data.path() / "Data");
                          // Pages of the run's first and fifth child.
                          WriteText(own / "CCCCC", "left by the paint page");
                          WriteText(own / "CCCCC.4", "left by the paint page of the fifth child");
                        }});
  EXPECT_EQ(run.Run(), 1);
  ASSERT_FALSE(own.empty());
  EXPECT_FALSE(std::filesystem::exists(own)) << "the run's pages outlived it";
  for (const std::string& name : others) EXPECT_TRUE(run.DataHas(name)) << name << " is not a page of a run";
  EXPECT_TRUE(run.DataHas("Data/DDDDD.3"));  // a folder
  EXPECT_NE(TitleRun_SettingsText(run).find("SaveDir=C:\\Data\\"), std::string::npos);
  EXPECT_NE(TitleRun_SettingsText(run).find("MedalScreens=1"), std::string::npos);
}

// A SaveDir names a class's own folder: it stays as written (either slash, a byte order mark before the file,
// a folder of this computer), the folder is made when it is not there yet, and where it cannot be made the
// teacher is told why before any child signs in, and no other folder (the Data folder with another class's
// list) is used in its place; a folder mended while the sign-in shows keeps the work of the child who signs
// in. "@" in a SaveDir or a folder stands for a folder of this computer outside the data folder.
TEST(ShellStartup, TheSaveFolderNamedInThePreferencesIsKeptAndMadeOrTold) {
  struct Case {
    const char* name;
    std::string saveDir;  // as the teacher wrote it
    std::function<void(const std::filesystem::path& data, const std::filesystem::path& elsewhere)> prepare;
    const char* folder;  // the save folder under the data folder (or "@"); nullptr: none
    const char* cause;   // the start box's reason, when the folder cannot be made
    bool byteOrderMark = false;
    // Done while the sign-in shows, before the child signs in.
    std::function<void(const std::filesystem::path& data)> mend = nullptr;
  };
  const auto none = [](const std::filesystem::path&, const std::filesystem::path&) {};
  const auto makeClass = [](const std::filesystem::path& data, const std::filesystem::path&) {
    std::filesystem::create_directories(data / "Class");
  };
  const auto fileInTheWay = [](const std::filesystem::path& data, const std::filesystem::path&) {
    WriteText(data / "Class2B", "not a folder");
  };
  const Case cases[] = {
      {"a folder that is there", "C:\\Class\\", makeClass, "Class", nullptr},
      {"a folder not made yet", "C:\\Class2B\\", none, "Class2B", nullptr},
      {"folders not made yet", "C:\\School\\Class2B", none, "School/Class2B", nullptr},
      {"forward slashes, the folder there", "C:/Term2/",
       [](const std::filesystem::path& data, const std::filesystem::path&) {
         std::filesystem::create_directories(data / "Term2");
       },
       "Term2", nullptr},
      {"either slash, folders not made yet", "C:\\Classes/2B\\", none, "Classes/2B", nullptr},
      {"a byte order mark before the settings", "C:\\Class\\", makeClass, "Class", nullptr, true},
      {"a folder of this computer that is there", "@/STICK/Class2B",
       [](const std::filesystem::path&, const std::filesystem::path& elsewhere) {
         std::filesystem::create_directories(elsewhere / "STICK" / "Class2B");
       },
       "@/STICK/Class2B", nullptr},
      {"a folder of this computer not made yet", "@/STICK/Class2B/", none, "@/STICK/Class2B", nullptr},
      {"a file where the folder would be", "C:\\Class2B\\", fileInTheWay, nullptr,
       "Class2B is a file, not a folder"},
      {"a file where a folder of this computer would be", "@/STICK/Class2B",
       [](const std::filesystem::path&, const std::filesystem::path& elsewhere) {
         WriteText(elsewhere / "STICK", "not a folder");
       },
       nullptr, "/STICK is a file, not a folder"},
      {"a folder above the drive", "C:\\..\\Class2B\\", none, nullptr, ".. cannot be a folder's name"},
      {"a drive that is not there", "Q:\\Class2B\\", none, nullptr, "Q:\\ is not there"},
      {"no drive", "Class2B", none, nullptr, "it begins with neither a drive (C:\\) nor a slash (/)"},
      {"a path longer than the program's",
       "C:\\" + std::string(130, 'a') + "\\" + std::string(130, 'b') + "\\Class2B", none, nullptr,
       "its path is longer than the program can keep"},
      {"a file in the way, taken away while the sign-in shows", "C:\\Class2B\\", fileInTheWay, "Class2B",
       "Class2B is a file, not a folder", false,
       [](const std::filesystem::path& data) { std::filesystem::remove(data / "Class2B"); }},
  };
  const std::string otherClass = "1\nOTHER,OTHER.DAT,0\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TitleRun run;
    const datakit::TempDir elsewhere;
    const auto here = [&elsewhere](std::string text) {
      if (!text.empty() && text[0] == '@') text.replace(0, 1, elsewhere.path().string());
      return text;
    };
    c.prepare(run.data.path(), elsewhere.path());
    run.WriteData("Data/roster.txt", otherClass);
    const std::string settings = std::string(c.byteOrderMark ? "\xEF\xBB\xBF" : "") +
                                 "[Preferences]\nSaveDir=" + here(c.saveDir) + "\n";
    WriteText(run.settings.path() / "LUMORA.INI", settings);
    const std::string skipSplash = title_script::Click(500, 320, 240) + title_script::Click(1000, 320, 240) +
                                   title_script::Click(3000, 320, 240);
    auto& app = run.Make(skipSplash + "6000 text \"ab\"\n6300 key return\n", 9000);
    const std::size_t startBoxes = c.cause != nullptr ? 1u : 0u;
    app.checks = {{5500, [&] {
                     ASSERT_EQ(app.CurrentScene(), TheSignInScene);
                     // No other class's list is offered.
                     EXPECT_TRUE(TheSignInScene->Roster().empty());
                     ASSERT_EQ(run.platform->boxes().size(), startBoxes);
                     if (c.mend) c.mend(run.data.path());
                     if (c.cause == nullptr) return;
                     const std::string text = run.platform->boxes()[0].first.text;
                     EXPECT_EQ(text.find("Unable to create the save folder "), 0u) << text;
                     EXPECT_NE(text.find("Class2B: "), std::string::npos) << text;
                     EXPECT_NE(
                         text.find(std::string(c.cause) + ".  Players' work is not saved until it can be "
                                                          "made.  It is tried again each time a child "
                                                          "signs in."),
                         std::string::npos)
                         << text;
                   }}};
    EXPECT_EQ(run.Run(), 1);
    // Kept as written, under the teacher's own section.
    EXPECT_EQ(TitleRun_SettingsText(run).find(settings.substr(0, settings.size() - 1)), 0u)
        << TitleRun_SettingsText(run);
    EXPECT_EQ(TitleRun_SettingsText(run).find("[Preferences]", settings.size()), std::string::npos)
        << TitleRun_SettingsText(run);
    EXPECT_EQ(ReadText(run.data.path() / "Data" / "roster.txt"), otherClass);
    EXPECT_FALSE(run.DataHas("Data/AB.DAT"));
    EXPECT_FALSE(std::filesystem::exists(run.data.path().parent_path() / "Class2B"));
    EXPECT_FALSE(std::filesystem::exists(run.data.path() / std::string(130, 'a')));  // no part made
    if (c.folder != nullptr) {
      const std::filesystem::path folder =
          c.folder[0] == '@' ? std::filesystem::path(here(c.folder)) : run.data.path() / c.folder;
      EXPECT_EQ(ReadText(folder / "roster.txt"), "1\nAB,AB.DAT,0\n");
      EXPECT_TRUE(std::filesystem::exists(folder / "AB.DAT"));
    }
    // Told once, at the start.
    EXPECT_EQ(run.platform->boxes().size(), startBoxes);
  }
}

// The preferences file as the editors a school has save it: code page 1252 ("ANSI"), UTF-16 with its mark
// ("Unicode"), lone CR line ends. Its SaveDir names the teacher's folder as she sees it (a name with a
// letter past ASCII is the folder of that name in UTF-8, as the host names it), DORA's work goes there, and
// the file is written back in its own form, into its own section.
TEST(ShellStartup, APreferencesFileAsAnyEditorSavesItNamesTheTeachersFolder) {
  const std::string mueller = "Klasse M\xC3\xBCller";  // as the host names the folder
  struct Case {
    const char* name;
    std::string settings;  // LUMORA.INI as the editor saved it
    std::string folder;    // the class's folder, under the data folder
    std::string after;     // LUMORA.INI after the run
  };
  const Case cases[] = {
      {"code page 1252",
       "[Preferences]\r\nSaveDir=C:\\Klasse M\xFC"
       "ller\\\r\n",
       mueller,
       "[Preferences]\r\nSaveDir=C:\\Klasse M\xFC"
       "ller\\\r\nMedalScreens=1\r\n"},
      {"UTF-8", "[Preferences]\nSaveDir=C:\\" + mueller + "\\\n", mueller,
       "[Preferences]\nSaveDir=C:\\" + mueller + "\\\nMedalScreens=1\n"},
      {"UTF-16 little-endian", datakit::utf16_text("[Preferences]\r\nSaveDir=C:\\Class2B\\\r\n"), "Class2B",
       datakit::utf16_text("[Preferences]\r\nSaveDir=C:\\Class2B\\\r\nMedalScreens=1\r\n")},
      {"UTF-16 big-endian", datakit::utf16_text("[Preferences]\nSaveDir=C:\\" + mueller + "\\\n", true),
       mueller, datakit::utf16_text("[Preferences]\nSaveDir=C:\\" + mueller + "\\\nMedalScreens=1\n", true)},
      {"lone CR", "[Preferences]\rSaveDir=C:\\Class2B\\\r", "Class2B",
       "[Preferences]\rSaveDir=C:\\Class2B\\\rMedalScreens=1\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TitleRun run;
    // The teacher's class folder with its list, beside another class's list in Data.
    run.WriteData("Data/roster.txt", "1\nOTHER,OTHER.DAT,0\n");
    run.WriteData(c.folder + "/roster.txt", "1\nBEN,BEN.DAT,0\n");
    WriteText(run.settings.path() / "LUMORA.INI", c.settings);
    const std::string skipSplash = title_script::Click(500, 320, 240) + title_script::Click(1000, 320, 240) +
                                   title_script::Click(3000, 320, 240);
    auto& app = run.Make(skipSplash + "6000 text \"dora\"\n6300 key return\n", 9000);
    std::vector<std::string> offered;
    app.checks = {{5500, [&] {
                     ASSERT_EQ(app.CurrentScene(), TheSignInScene);
                     for (const RosterEntry& entry : TheSignInScene->Roster()) offered.push_back(entry.name);
                   }}};
    EXPECT_EQ(run.Run(), 1);
    EXPECT_EQ(offered, std::vector<std::string>{"BEN"});
    EXPECT_TRUE(run.platform->boxes().empty());
    EXPECT_TRUE(run.DataHas(c.folder + "/DORA.DAT"));
    EXPECT_EQ(ReadText(run.data.path() / c.folder / "roster.txt"), "2\nBEN,BEN.DAT,0\nDORA,DORA.DAT,0\n");
    EXPECT_EQ(ReadText(run.data.path() / "Data" / "roster.txt"), "1\nOTHER,OTHER.DAT,0\n");
    // No other folder was made for the class: the data folder holds Data and the teacher's alone.
    std::set<std::string> folders;
    for (const auto& entry : std::filesystem::directory_iterator(run.data.path()))
      if (entry.is_directory()) folders.insert(entry.path().filename().string());
    EXPECT_EQ(folders, (std::set<std::string>{"Data", c.folder}));
    EXPECT_EQ(ReadText(run.settings.path() / "LUMORA.INI"), c.after);
  }
}

TEST(ShellWalk, PresenterPanelTrackerAndTheWayHomeThroughTheCoverScreen) {
  TitleRun run;
  std::ostringstream script;
  script << "300 move " << kFigureX << " " << kFigureY << "\n"
         << "500 click " << kFigureX << " " << kFigureY << "\n"
         << "3000 click " << LevelX(2) << " " << kLevelY << "\n"
         << "3500 click " << LevelX(2) << " " << kLevelY << "\n"
         << "4000 click " << LevelX(0) << " " << kLevelY << "\n"
         << "5000 click " << kDoorX << " " << kDoorY << "\n"
         << "6000 move 300 100\n"
         << "7000 move 300 300\n"
         << "8000 click " << kHomeX << " " << kHomeY << "\n";
  auto& app = run.Make(script.str(), 12000, true);
  std::size_t cursorMark = 0;
  app.checks = {
      {200,
       [&] {
         ASSERT_EQ(app.CurrentScene(), SceneTable[kHubSlot]);
         EXPECT_EQ(run.PixelAt(kMouthX, kMouthY), 11);  // the idle figure's closed mouth
         EXPECT_EQ(TheDemoFirstScene->HomeButton(), nullptr);
         // Speech of 1.5 s takes the long band, 0.5 s the short one, no sound at all the band from 0.
         const std::uint16_t greeting = sound_id(kGreetingSound), voice = sound_id(kShortVoice);
         const std::uint16_t none[] = {0xFFFF, 0xFFFF}, both[] = {voice, voice, voice};
         EXPECT_EQ(Presenter::PickTalkAnimation(&greeting, 1), kTalkLongAnimation);
         EXPECT_EQ(Presenter::PickTalkAnimation(&voice, 1), kTalkShortAnimation);
         EXPECT_EQ(Presenter::PickTalkAnimation(none, 2), kTalkShortAnimation);
         EXPECT_EQ(Presenter::PickTalkAnimation(both, 3), kTalkLongAnimation);
       }},
      {560,
       [&] {
         EXPECT_EQ(run.PixelAt(kMouthX, kMouthY), kMouthLongIndex);
         EXPECT_EQ(TheDemoFirstScene->GetPresenter()->IsBusy(), 1);
       }},
      // The talk ends with its 1.5 s sound, and the idle figure comes back.
      {1900, [&] { EXPECT_EQ(run.PixelAt(kMouthX, kMouthY), kMouthLongIndex); }},
      {2200,
       [&] {
         EXPECT_EQ(run.PixelAt(kMouthX, kMouthY), 11);
         EXPECT_EQ(TheDemoFirstScene->GetPresenter()->IsBusy(), 0);
       }},
      {4500,
       [&] {
         EXPECT_EQ(TheDemoFirstScene->ChosenLevels(), (std::vector<int>{2, 0}));
         EXPECT_EQ(TheDemoFirstScene->LevelPanel()->Selection(), 0);
         EXPECT_EQ(PlayerLevel, 0);
       }},
      {5500,
       [&] {
         ASSERT_EQ(app.CurrentScene(), TheDemoRoomScene);
         ASSERT_NE(TheDemoRoomScene->HomeButton(), nullptr);
         cursorMark = run.platform->cursor_history().size();
       }},
      {6300,
       [&] {
         // Over the area the tracker's picture stands in for the pointer, which is hidden.
         EXPECT_EQ(run.PixelAt(300, 100), 11);
         EXPECT_EQ(run.PixelAt(307, 100), kPointerIndex);
         const auto& history = run.platform->cursor_history();
         ASSERT_GT(history.size(), cursorMark);
         EXPECT_EQ(history.back().kind, plat::headless::CursorRecord::Kind::Show);
         EXPECT_EQ(history.back().value, 0);
         cursorMark = history.size();
       }},
      {7300,
       [&] {
         const auto& history = run.platform->cursor_history();
         ASSERT_GT(history.size(), cursorMark);
         EXPECT_EQ(history.back().kind, plat::headless::CursorRecord::Kind::Show);
         EXPECT_EQ(history.back().value, 1);
         EXPECT_NE(run.PixelAt(300, 100), kPointerIndex);
       }},
      {8300,
       [&] {
         // The cover screen: colour 11 everywhere but the centred picture.
         EXPECT_EQ(app.CurrentScene(), TheDemoRoomScene);
         EXPECT_EQ(run.PixelAt(5, 5), 11);
         EXPECT_EQ(run.PixelAt(630, 470), 11);
         EXPECT_EQ(run.PixelAt(320, 160), kCoverIndex);
       }},
      {10500,
       [&] {
         EXPECT_EQ(app.CurrentScene(), SceneTable[kHubSlot]);
         EXPECT_EQ(run.PixelAt(5, 300), kSkyIndex);
       }},
  };
  EXPECT_EQ(run.Run(), 1);
}

TEST(ShellScenes, TheTableHoldsTheBuiltScenesAndARunStartsWithTheSplash) {
  TitleRun run;
  auto& app = run.Make("", 500);
  app.checks.push_back({100, [&] {
                          const std::set<int> built = {
                              kHubSlot,   kSignInSlot,       kPaintPageSlot,        kProgressReportSlot,
                              kMovieSlot, kPrintPictureSlot, kAnimationBrowserSlot, kWordToolSlot};
                          for (int slot = 0; slot < kSceneCount; ++slot)
                            EXPECT_EQ(SceneTable[slot] != nullptr, built.count(slot) == 1) << slot;
                          EXPECT_EQ(SceneTable[kHubSlot], TheHubScene);
                          EXPECT_EQ(SceneTable[kSignInSlot], TheSignInScene);
                          EXPECT_EQ(SceneTable[kPaintPageSlot], ThePaintPageScene);
                          EXPECT_EQ(SceneAt(kSceneCount), nullptr);
                          EXPECT_EQ(SceneAt(-1), nullptr);
                          EXPECT_EQ(app.FirstScene(), TheSplashScene);
                          EXPECT_EQ(app.CurrentScene(), TheSplashScene);
                          EXPECT_EQ(StandardSoundId(StandardSound::kClick), sound_id(kClickSoundIndex));
                        }});
  EXPECT_EQ(run.Run(), 1);
  EXPECT_EQ(SceneTable[kHubSlot], nullptr);  // the table is taken down at the end
}

}  // namespace

std::string TitleRun::SettingsText() const {
  return TitleRun_SettingsText(*this);
}

void TitleRun::WriteData(const std::string& relative, const std::string& text) const {
  WriteText(data.path() / relative, text);
}
