// The classroom title's opening and closing road on its demo disc, headless: the splash skipped by clicks, a
// name typed on the on-screen keyboard and on the keyboard, the new player's welcome, the hub's door to the
// progress report with its counters, switches, print and medal screen, home, and the exit door through the
// quit question and the goodbye to the program's end; then a second run that picks the child from the roster.
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "classroom/shell/activity/medal_meter.h"
#include "classroom/shell/activity/save_progress.h"
#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/controls/picture_switch.h"
#include "classroom/shell/controls/text_item.h"
#include "classroom/shell/overlays/medal_earned_overlay.h"
#include "classroom/shell/overlays/message_overlay.h"
#include "classroom/shell/panels/button_panel.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/progress/player_progress.h"
#include "classroom/shell/scenes/hub/hub_scene.h"
#include "classroom/shell/scenes/opening/splash_scene.h"
#include "classroom/shell/scenes/report/progress_report_scene.h"
#include "classroom/shell/scenes/sign_in/player_name_entry.h"
#include "classroom/shell/scenes/sign_in/sign_in_scene.h"
#include "datakit/classroom/classroom_records.h"
#include "datakit/editor_text.h"
#include "demo/lumora/shell/lumora_demo_activity.h"
#include "framework/animation/mm_animation.h"
#include "framework/scene/artists/mm_string_artist.h"
#include "framework/sound/sound_channel.h"
#include "framework/sound/sound_handle.h"
#include "framework/util/mm_list.h"
#include "platform/files/file_lock.h"
#include "tests/classroom/harness/progress_line.h"
#include "tests/classroom/harness/script_lines.h"
#include "title_run.h"

namespace {

using title_script::Click;
using title_script::ClickKey;

using namespace demo::lumora;
using L = OpeningLayout;

template <typename T>
T* FindMember(const MMMolecule* scene) {
  if (scene == nullptr) return nullptr;
  for (MMListIterator it(scene->Members()); it.IsValid(); it.Next())
    if (auto* found = dynamic_cast<T*>(static_cast<MMObject*>(scene->Members().At(it)))) return found;
  return nullptr;
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string CellText(int row, int level, int line) {
  const auto& cells = TheProgressReportScene->CellTexts();
  const std::size_t index = static_cast<std::size_t>((row * 3 + level) * 2 + line);
  return index < cells.size() ? cells[index]->Artist()->GetText() : "(none)";
}

// Row n of the report shows the counts of progress group n, which several activities share (at the title's
// grade, word cards count with the word activities): a row's button, and the name on it, belong to an
// activity of that group.
void ExpectEachRowOpensAnActivityItCounts() {
  const std::vector<std::vector<int>> groupSlots = {{12, 20, 6, 1}, {7, 18, 2}, {8, 16, 10},
                                                    {4, 3, 19, 5},  {9, 11},    {13}};
  for (int group = 0; group < static_cast<int>(groupSlots.size()); ++group) {
    bool named = false;
    for (const int slot : groupSlots[static_cast<std::size_t>(group)]) {
      const int row = TheProgressReportScene->RowOfScene(slot);
      EXPECT_TRUE(row == -1 || row == group) << "slot " << slot << " is on row " << row;
      named = named || row == group;
    }
    EXPECT_TRUE(named) << "no row opens an activity of group " << group;
  }
}

std::uint16_t OpeningSound(int sound) {
  return opening_sound(kSoundCount, sound);
}

using title_script::kSkipSplash;
constexpr int kLevel3X = DemoLayout::kLevelX + 2 * DemoLayout::kLevelStep + 28,
              kLevelY = DemoLayout::kLevelY + 28;
constexpr int kRosterRowHeight = (L::kRosterBottom - L::kRosterTop) / L::kRosterRows;
constexpr int kReportDoorX = door_x(22) + L::kDoorWidth / 2, kReportDoorY = door_y(22) + L::kDoorHeight / 2;
constexpr int kFirstMedalX = L::kReportTableX + 8,
              kFirstMedalY = L::kReportTableY + L::kPercentDrop + L::kMedalDrop + 8;

TEST(OpeningRoad, ANewChildSignsInVisitsTheReportAndLeavesThroughTheExitDoor) {
  TitleRun run;
  datakit::TempDir printed;
  const std::string script =
      kSkipSplash + "5600 key return\n" + Click(5700, kLevel3X, kLevelY) + ClickKey(6000, 'A') +
      ClickKey(6300, 'B') + "6600 text \"cx\"\n6900 key backspace\n7200 text \"d\"\n7800 key return\n" +
      Click(10600, door_x(1) + 10, door_y(1) + 10) + Click(11000, kReportDoorX, kReportDoorY) +
      Click(13000, L::kSoundSwitchX + 24, L::kSwitchY + 24) +
      Click(13300, L::kMedalSwitchX + 24, L::kSwitchY + 24) + Click(13600, L::kPrintX + 32, L::kPrintY + 24) +
      Click(15000, 592, 432) + Click(17000, L::kExitX + 40, L::kExitY + 70) +
      Click(18000, ActivityLayout::kYesX + 60, ActivityLayout::kYesNoY + 25) + Click(21000, 320, 240);
  auto& app = run.Make(script, 40000);
  run.platform->file_printer().config().folder = printed.path().string();
  const auto nameIs = [&](std::uint32_t at, const char* text) {
    app.checks.push_back({at, [&app, text] {
                            ASSERT_EQ(app.CurrentScene(), TheSignInScene);
                            EXPECT_STREQ(TheSignInScene->NameEntry()->GetText(), text);
                          }});
  };
  app.checks = {
      {100, [&] { EXPECT_EQ(app.CurrentScene(), TheSplashScene); }},
      {5500,
       [&] {
         ASSERT_EQ(app.CurrentScene(), TheSignInScene);
         EXPECT_EQ(SplashFinished, 1);
         EXPECT_TRUE(TheSignInScene->Roster().empty());
         EXPECT_EQ(TheSignInScene->HomeButton() != nullptr, true);
       }},
      {5650,
       [&] {
         // Enter without a name: the host asks for one, nothing else happens.
         EXPECT_FALSE(TheSignInScene->SignedIn());
         EXPECT_EQ(TheSignInScene->GetPresenter()->Sequence().Channel()->Current().GetId(),
                   static_cast<std::int16_t>(OpeningSound(kChatterLine)));
       }},
      {5900,
       [&] {
         EXPECT_EQ(TheSignInScene->LevelPanel()->Selection(), 2);
         EXPECT_EQ(TheSignInScene->Meter()->Kind(), 2);
         EXPECT_EQ(TheSignInScene->Meter()->Count(), MedalTarget());
       }},
      {7900,
       [&] {
         // A new player: the welcome animation, not the returning line.
         EXPECT_TRUE(TheSignInScene->SignedIn());
         EXPECT_TRUE(TheSignInScene->IsNewPlayer());
         ASSERT_NE(TheSignInScene->GetPresenter()->TalkingAnimation(), nullptr);
         EXPECT_EQ(TheSignInScene->GetPresenter()->TalkingAnimation()->ItemId(), kWaveAnimation);
         EXPECT_EQ(TheSignInScene->NameEntry()->enabled, 0);
       }},
      {10500,
       [&] {
         ASSERT_EQ(app.CurrentScene(), TheHubScene);
         EXPECT_EQ(TheHubScene->HomeButton(), nullptr);
         EXPECT_EQ(TheHubScene->Doors().size(), 24u);
         EXPECT_EQ(TheHubScene->WelcomeChoice(), HubScene::kWelcomeAnimation);
         EXPECT_EQ(PlayerLevel, 2);
         EXPECT_STREQ(CurrentProgress->PlayerName(), "ABCD");
         EXPECT_STREQ(CurrentProgress->FileName(), "ABCD.DAT");
       }},
      // A door to a slot without a scene leads nowhere.
      {10900, [&] { EXPECT_EQ(app.CurrentScene(), TheHubScene); }},
      {12800,
       [&] {
         ASSERT_EQ(app.CurrentScene(), TheProgressReportScene);
         EXPECT_EQ(CellText(0, 0, 0), "0 games");
         EXPECT_EQ(CellText(5, 2, 1), "-");
         EXPECT_EQ(TheProgressReportScene->MedalsShown(0, 0), 0);
         ExpectEachRowOpensAnActivityItCounts();
         EXPECT_EQ(BackgroundSoundsOn, 1);
         EXPECT_EQ(TheProgressReportScene->BackgroundSoundSwitch()->State(), 1);
         EXPECT_EQ(ShowMedalScreens, 1);
       }},
      {13500,
       [&] {
         // The background-sound switch writes its preference at once; the medal screens are written at the
         // end.
         EXPECT_EQ(BackgroundSoundsOn, 0);
         EXPECT_EQ(TheProgressReportScene->BackgroundSoundSwitch()->State(), 0);
         EXPECT_NE(run.SettingsText().find("BackgroundSounds=0"), std::string::npos);
         EXPECT_EQ(ShowMedalScreens, 0);
         EXPECT_EQ(TheProgressReportScene->MedalScreenSwitch()->State(), 0);
       }},
      {14500, [&] { EXPECT_EQ(FindMember<MessageOverlay>(TheProgressReportScene), nullptr); }},
      {16500, [&] { EXPECT_EQ(app.CurrentScene(), TheHubScene); }},
      {17500,
       [&] {
         EXPECT_NE(FindMember<MessageOverlay>(TheHubScene), nullptr);
         EXPECT_FALSE(TheHubScene->Leaving());
       }},
      {18100,
       [&] {
         EXPECT_TRUE(TheHubScene->Leaving());
         EXPECT_EQ(TheHubScene->GetPresenter()->Sequence().Channel()->Current().GetId(),
                   static_cast<std::int16_t>(OpeningSound(kGoodbyeLine)));
       }},
      {20500,
       [&] {
         ASSERT_EQ(app.CurrentScene(), TheIntroScene);
         EXPECT_NE(TheIntroScene->MainAnimation(), nullptr);
         EXPECT_GE(TheIntroScene->SideAnimationsStarted(), 1);
       }},
  };
  nameIs(6200, "A");
  nameIs(6500, "AB");
  nameIs(6800, "ABCX");
  nameIs(7000, "ABC");
  nameIs(7400, "ABCD");
  app.MustEndBefore(39000, "the farewell's click did not end the program");
  EXPECT_EQ(run.Run(), 1);
  EXPECT_FALSE(run.platform->expired());

  EXPECT_EQ(ReadText(run.data.path() / "Data" / "roster.txt"), "1\nABCD,ABCD.DAT,2\n");
  EXPECT_TRUE(run.DataHas("Data/ABCD.DAT"));
  EXPECT_NE(run.SettingsText().find("MedalScreens=0"), std::string::npos);
  // The report on one landscape page.
  const auto& documents = run.platform->file_printer().documents();
  ASSERT_EQ(documents.size(), 1u);
  EXPECT_EQ(documents[0].name, "Progress report");
  ASSERT_EQ(documents[0].pages.size(), 1u);
  EXPECT_GT(documents[0].pages[0].width, documents[0].pages[0].height);
  EXPECT_FALSE(documents[0].pages[0].file.empty());
}

TEST(OpeningRoad, AReturningChildIsPickedFromTheRosterAndSeesTheirCounters) {
  TitleRun run;
  const std::string roster =
      datakit::classroom::roster_file({{"ZOE", "ZOE.DAT", 0}, {"ABCD", "ABCD.DAT", 2}});
  run.WriteData("Data/roster.txt", roster);
  datakit::classroom::ProgressCells cells{};
  cells[0][0] = {1, 2, 7, 3};  // right, wrong, medals, played
  cells[1][2] = {2, 1, 1, 1};
  run.WriteData("Data/ABCD.DAT", datakit::classroom::progress_file(cells));
  datakit::TempDir printed;
  const std::string script = kSkipSplash + Click(5600, L::kRosterLeft + 60, L::kRosterTop + 16) +
                             Click(6500, L::kOkX + 40, L::kOkY + 23) +
                             Click(11000, kReportDoorX, kReportDoorY) +
                             Click(13000, kFirstMedalX, kFirstMedalY);
  auto& app = run.Make(script, 15000);
  app.checks = {
      {5500,
       [&] {
         ASSERT_EQ(app.CurrentScene(), TheSignInScene);
         // Sorted by name.
         ASSERT_EQ(TheSignInScene->Roster().size(), 2u);
         EXPECT_EQ(TheSignInScene->Roster()[0].name, "ABCD");
         EXPECT_EQ(TheSignInScene->LevelPanel()->Selection(), 0);
       }},
      {6000,
       [&] {
         EXPECT_STREQ(TheSignInScene->NameEntry()->GetText(), "ABCD");
         EXPECT_EQ(TheSignInScene->LevelPanel()->Selection(), 2);
         EXPECT_EQ(TheSignInScene->Meter()->Kind(), 2);
       }},
      {6600,
       [&] {
         EXPECT_FALSE(TheSignInScene->IsNewPlayer());
         EXPECT_EQ(TheSignInScene->GetPresenter()->Sequence().Channel()->Current().GetId(),
                   static_cast<std::int16_t>(OpeningSound(kReturningLine)));
       }},
      {9500,
       [&] {
         ASSERT_EQ(app.CurrentScene(), TheHubScene);
         EXPECT_EQ(TheHubScene->WelcomeChoice(), static_cast<std::int16_t>(OpeningSound(kWelcomeBackLine)));
         EXPECT_EQ(PlayerLevel, 2);
       }},
      {12800,
       [&] {
         ASSERT_EQ(app.CurrentScene(), TheProgressReportScene);
         EXPECT_EQ(CellText(0, 0, 0), "3 games");
         EXPECT_EQ(CellText(0, 0, 1), "33%");
         EXPECT_EQ(TheProgressReportScene->MedalsShown(0, 0), 5);
         EXPECT_EQ(CellText(1, 2, 0), "1 game");
         EXPECT_EQ(CellText(1, 2, 1), "67%");
         EXPECT_EQ(TheProgressReportScene->MedalsShown(1, 2), 1);
         EXPECT_EQ(CellText(0, 1, 1), "-");
       }},
      {13300,
       [&] {
         // The medal opens the medal screen of its activity and level.
         EXPECT_NE(FindMember<MedalEarnedOverlay>(TheProgressReportScene), nullptr);
         EXPECT_EQ(TheProgressReportScene->LastMedalActivity(), 0);
         EXPECT_EQ(TheProgressReportScene->LastMedalLevel(), 0);
       }},
  };
  EXPECT_EQ(run.Run(), 1);
  // The child signed in at the level the roster gives: it has nothing new, and stays as it was.
  EXPECT_EQ(ReadText(run.data.path() / "Data" / "roster.txt"), roster);
}

TEST(OpeningRoad, ADamagedRosterIsKeptAsideAndCostsOnlyItsBadLine) {
  TitleRun run;
  const std::string damaged = "4\nZOE,ZOE.DAT,1\nJUNK!\nMIA,..\\..\\WIN.INI,9\n";
  run.WriteData("Data/roster.txt", damaged);
  run.WriteData("Data/MIA.DAT", "");  // the name MIA's file would have had is taken
  auto& app = run.Make(kSkipSplash + "6000 text \"ab\"\n6300 key return\n", 9000);
  app.checks = {{5500, [&] {
                   ASSERT_EQ(app.CurrentScene(), TheSignInScene);
                   ASSERT_EQ(TheSignInScene->Roster().size(), 2u);
                   EXPECT_EQ(TheSignInScene->Roster()[0].file, "MIA1.DAT");
                   EXPECT_EQ(TheSignInScene->Roster()[0].level, 0);
                 }}};
  EXPECT_EQ(run.Run(), 1);
  EXPECT_EQ(ReadText(run.data.path() / "Data" / "roster.bak"), damaged);
  // The line that could not be read stays as it was written.
  EXPECT_EQ(ReadText(run.data.path() / "Data" / "roster.txt"),
            "3\nZOE,ZOE.DAT,1\nMIA,MIA1.DAT,0\nAB,AB.DAT,0\nJUNK!\n");
  EXPECT_TRUE(run.DataHas("Data/AB.DAT"));
}

// A roster from another writer, with blanks before its numbers and two children naming one file: the class
// list shows both, the second child plays in a file of their own, and the roster is written back whole with
// the cells as the teacher filled them: nothing of it was put right, so no copy is kept.
TEST(OpeningRoad, ARosterWithBlanksAndASharedFileKeepsTheClassApart) {
  TitleRun run;
  const std::string roster = " 2\nZOE,ZOE.DAT, 1\nMIA,ZOE.DAT, 2\n";
  run.WriteData("Data/roster.txt", roster);
  run.WriteData("Data/ZOE.DAT", "");
  auto& app = run.Make(kSkipSplash + "6000 text \"ab\"\n6300 key return\n", 9000);
  app.checks = {{5500, [&] {
                   ASSERT_EQ(app.CurrentScene(), TheSignInScene);
                   ASSERT_EQ(TheSignInScene->Roster().size(), 2u);
                   EXPECT_EQ(TheSignInScene->Roster()[0].name, "MIA");
                   EXPECT_EQ(TheSignInScene->Roster()[0].file, "MIA.DAT");
                   EXPECT_EQ(TheSignInScene->Roster()[0].level, 2);
                   EXPECT_EQ(TheSignInScene->Roster()[1].file, "ZOE.DAT");
                 }}};
  EXPECT_EQ(run.Run(), 1);
  EXPECT_EQ(ReadText(run.data.path() / "Data" / "roster.txt"),
            "3\nZOE,ZOE.DAT,1\nMIA,ZOE.DAT,2\nAB,AB.DAT,0\n");
  EXPECT_FALSE(run.DataHas("Data/roster.bak"));
}

// A name added by hand after the count line: the class list offers it, and the list written at the next
// sign-in keeps it, with the count put right; nothing was damaged, so nothing is told and no copy is made.
TEST(OpeningRoad, ANameAfterTheCountLineIsOfferedAndKept) {
  TitleRun run;
  run.WriteData("Data/roster.txt", "1\nBEN,BEN.DAT,0\nMIA,MIA.DAT,2\n");
  run.WriteData("Data/BEN.DAT", "");
  run.WriteData("Data/MIA.DAT", "");
  auto& app = run.Make(kSkipSplash + "6000 text \"ab\"\n6300 key return\n", 9000);
  app.checks = {{5500, [&] {
                   ASSERT_EQ(app.CurrentScene(), TheSignInScene);
                   ASSERT_EQ(TheSignInScene->Roster().size(), 2u);
                   EXPECT_EQ(TheSignInScene->Roster()[1].name, "MIA");
                   EXPECT_EQ(TheSignInScene->Roster()[1].level, 2);
                 }}};
  EXPECT_EQ(run.Run(), 1);
  EXPECT_EQ(ReadText(run.data.path() / "Data" / "roster.txt"),
            "3\nBEN,BEN.DAT,0\nMIA,MIA.DAT,2\nAB,AB.DAT,0\n");
  EXPECT_FALSE(run.DataHas("Data/roster.bak"));
  EXPECT_TRUE(run.platform->boxes().empty());
}

// A child on the class list who signs in at the level the list gives adds nothing to it: the list is not
// written (so a folder that cannot be written has nothing to tell); at another level it is.
TEST(OpeningRoad, AClassListWithNothingNewIsNotWritten) {
  struct Case {
    const char* name;
    std::string script;   // after the splash
    const char* written;  // the list afterwards
    bool rewritten;
  };
  const std::string roster = "2\nMIA,MIA.DAT,0\nZOE,ZOE.DAT,1\n";
  const Case cases[] = {
      {"the same level", "6000 text \"mia\"\n6300 key return\n", roster.c_str(), false},
      {"another level", Click(5700, kLevel3X, kLevelY) + "6000 text \"mia\"\n6300 key return\n",
       "2\nMIA,MIA.DAT,2\nZOE,ZOE.DAT,1\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TitleRun run;
    run.WriteData("Data/roster.txt", roster);
    run.WriteData("Data/MIA.DAT", "");
    const auto list = run.data.path() / "Data" / "roster.txt";
    const auto before = std::filesystem::last_write_time(list);
    struct stat was {};
    ASSERT_EQ(::stat(list.c_str(), &was), 0);
    auto& app = run.Make(kSkipSplash + c.script, 12000);
    app.checks = {{11000, [&] { EXPECT_NE(app.CurrentScene(), TheSignInScene); }}};
    EXPECT_EQ(run.Run(), 1);
    EXPECT_EQ(ReadText(list), c.written);
    struct stat is {};
    ASSERT_EQ(::stat(list.c_str(), &is), 0);
    EXPECT_EQ(is.st_ino != was.st_ino || std::filesystem::last_write_time(list) != before, c.rewritten);
    EXPECT_TRUE(run.platform->boxes().empty());
  }
}

// The teacher edits the class list by hand while the sign-in shows: the list written at the sign-in is the
// file as it is then, with only this sign-in's change made to it. Where both touch the same child, the file's
// row stands and takes the sign-in's change.
TEST(OpeningRoad, AClassListEditedByHandWhileTheSignInShowsKeepsTheEdit) {
  struct Case {
    const char* name;
    std::string edited;   // the list the teacher writes while the sign-in shows
    std::string script;   // after the splash
    const char* written;  // the list afterwards
  };
  const std::string roster = "2\nMIA,MIA.DAT,0\nZOE,ZOE.DAT,1\n";
  const std::string typeAb = "6000 text \"ab\"\n6300 key return\n";
  const Case cases[] = {
      {"a child added", "3\nMIA,MIA.DAT,0\nZOE,ZOE.DAT,1\nNOAH,NOAH.DAT,0\n", typeAb,
       "4\nMIA,MIA.DAT,0\nZOE,ZOE.DAT,1\nNOAH,NOAH.DAT,0\nAB,AB.DAT,0\n"},
      {"a child removed", "1\nMIA,MIA.DAT,0\n", typeAb, "2\nMIA,MIA.DAT,0\nAB,AB.DAT,0\n"},
      {"the signing child's row changed", "2\nMIA,MIAB.DAT,1\nZOE,ZOE.DAT,1\n",
       Click(5700, kLevel3X, kLevelY) + "6000 text \"mia\"\n6300 key return\n",
       "2\nMIA,MIAB.DAT,2\nZOE,ZOE.DAT,1\n"},
      {"the typed child added by hand meanwhile", "3\nMIA,MIA.DAT,0\nZOE,ZOE.DAT,1\nNOAH,NOAHB.DAT,1\n",
       Click(5700, kLevel3X, kLevelY) + "6000 text \"noah\"\n6300 key return\n",
       "3\nMIA,MIA.DAT,0\nZOE,ZOE.DAT,1\nNOAH,NOAHB.DAT,2\n"},
      // The child signed in, so the child is on the list, with the file of their work, at the level her
      // name lit as she typed it.
      {"the signing child removed", "1\nMIA,MIA.DAT,0\n", "6000 text \"zoe\"\n6300 key return\n",
       "2\nMIA,MIA.DAT,0\nZOE,ZOE.DAT,1\n"},
      // A level nobody chose at this sign-in is the list's as the teacher left it, for a name typed or
      // picked from the list (which shows the level it had when the screen opened); one chosen here is
      // the sign-in's change.
      {"the typed child's level changed by hand", "2\nMIA,MIA.DAT,2\nZOE,ZOE.DAT,1\n",
       "6000 text \"mia\"\n6300 key return\n", "2\nMIA,MIA.DAT,2\nZOE,ZOE.DAT,1\n"},
      {"the picked child's level changed by hand", "2\nMIA,MIA.DAT,0\nZOE,ZOE.DAT,0\n",
       Click(5700, L::kRosterLeft + 60, L::kRosterTop + 16 + kRosterRowHeight) +
           Click(6500, L::kOkX + 40, L::kOkY + 23),
       "2\nMIA,MIA.DAT,0\nZOE,ZOE.DAT,0\n"},
      {"the picked child's level changed by hand and chosen here", "2\nMIA,MIA.DAT,0\nZOE,ZOE.DAT,0\n",
       Click(5700, L::kRosterLeft + 60, L::kRosterTop + 16 + kRosterRowHeight) +
           Click(6000, kLevel3X, kLevelY) + Click(6500, L::kOkX + 40, L::kOkY + 23),
       "2\nMIA,MIA.DAT,0\nZOE,ZOE.DAT,2\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TitleRun run;
    run.WriteData("Data/roster.txt", roster);
    for (const char* file : {"Data/MIA.DAT", "Data/ZOE.DAT"}) run.WriteData(file, "");
    auto& app = run.Make(kSkipSplash + c.script, 9000);
    app.checks = {{5500, [&] {
                     ASSERT_EQ(app.CurrentScene(), TheSignInScene);
                     ASSERT_EQ(TheSignInScene->Roster().size(), 2u);
                     run.WriteData("Data/roster.txt", c.edited);
                   }}};
    EXPECT_EQ(run.Run(), 1);
    EXPECT_EQ(ReadText(run.data.path() / "Data" / "roster.txt"), c.written);
    EXPECT_TRUE(run.platform->boxes().empty());
  }
}

// A class list as a teacher's editor writes it (a byte order mark, letters with accents in UTF-8, in code
// page 1252 or in UTF-16): every name is offered as written, a child listed with letters no keyboard here
// gives finds her row and her file by typing them plain, and the list is written back as the editor wrote it.
TEST(OpeningRoad, AClassListAnEditorWroteIsReadAsTheTeacherWroteIt) {
  struct Case {
    const char* name;
    std::string roster;
    const char* typed;
    std::string written;  // empty: as it was
  };
  const std::string utf8 = "3\nZO\xC3\x8B,ZOE.DAT,0\nJ\xC3\x9CRGEN,JURGEN.DAT,0\nMIA,MIA.DAT,1\n";
  const std::string codePage = "3\nZO\xCB,ZOE.DAT,0\nJ\xDCRGEN,JURGEN.DAT,0\nMIA,MIA.DAT,1\n";
  const std::string mark = "\xEF\xBB\xBF";
  const Case cases[] = {
      {"UTF-8", utf8, "zoe", ""},
      {"UTF-8 after a byte order mark", mark + utf8, "zoe", ""},
      {"code page 1252", codePage, "zoe", ""},
      {"a byte order mark before plain letters", mark + "1\nMIA,MIA.DAT,1\n", "ab",
       mark + "2\nMIA,MIA.DAT,1\nAB,AB.DAT,0\n"},
      {"UTF-8 with a new child", utf8, "ab",
       "4\nZO\xC3\x8B,ZOE.DAT,0\nJ\xC3\x9CRGEN,JURGEN.DAT,0\nMIA,MIA.DAT,1\nAB,AB.DAT,0\n"},
      {"code page 1252 with a new child", codePage, "ab",
       "4\nZO\xCB,ZOE.DAT,0\nJ\xDCRGEN,JURGEN.DAT,0\nMIA,MIA.DAT,1\nAB,AB.DAT,0\n"},
      {"UTF-16 after its mark", datakit::utf16_text(utf8), "zoe", ""},
      {"UTF-16 big-endian with a new child", datakit::utf16_text(utf8, true), "ab",
       datakit::utf16_text(
           "4\nZO\xC3\x8B,ZOE.DAT,0\nJ\xC3\x9CRGEN,JURGEN.DAT,0\nMIA,MIA.DAT,1\nAB,AB.DAT,0\n", true)},
  };
  datakit::classroom::ProgressCells cells{};
  cells[0][0] = {1, 2, 7, 3};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TitleRun run;
    run.WriteData("Data/roster.txt", c.roster);
    for (const char* file : {"Data/ZOE.DAT", "Data/JURGEN.DAT", "Data/MIA.DAT"})
      run.WriteData(file, datakit::classroom::progress_file(cells));
    auto& app = run.Make(kSkipSplash + "6000 text \"" + c.typed + "\"\n6300 key return\n", 9000);
    const bool zoe = std::string(c.typed) == "zoe";
    app.checks = {{5500,
                   [&] {
                     ASSERT_EQ(app.CurrentScene(), TheSignInScene);
                     std::vector<std::string> shown;
                     for (const RosterEntry& entry : TheSignInScene->Roster()) shown.push_back(entry.name);
                     if (zoe) EXPECT_EQ(shown, (std::vector<std::string>{"J\xDCRGEN", "MIA", "ZO\xCB"}));
                   }},
                  {8500, [&] {
                     ASSERT_TRUE(TheSignInScene->SignedIn());
                     if (!zoe) return;
                     EXPECT_FALSE(TheSignInScene->IsNewPlayer());
                     EXPECT_STREQ(CurrentProgress->FileName(), "ZOE.DAT");
                     EXPECT_STREQ(CurrentProgress->PlayerName(), "ZO\xCB");
                     EXPECT_EQ(CurrentProgress->GetPlayed(0, 0), 3);
                   }}};
    EXPECT_EQ(run.Run(), 1);
    EXPECT_EQ(ReadText(run.data.path() / "Data" / "roster.txt"), c.written.empty() ? c.roster : c.written);
    EXPECT_FALSE(run.DataHas("Data/ZOE1.DAT"));
    EXPECT_TRUE(run.platform->boxes().empty()) << run.platform->boxes()[0].first.text;
  }
}

// A row the teacher copied from another child's, with only the name changed, names that child's file: the
// file stays with the child whose name it was made from, the other child plays in a file of their own, the
// teacher's cells stay as she wrote them, and she is told by name.
TEST(OpeningRoad, ACopiedRowLeavesTheFileWithItsChild) {
  datakit::classroom::ProgressCells cells{};
  cells[0][0] = {1, 2, 7, 3};
  const std::string roster = "2\nJAN,JONAS.DAT,0\nJONAS,JONAS.DAT,0\n";
  for (const char* typed : {"jonas", "jan"}) {
    SCOPED_TRACE(typed);
    TitleRun run;
    run.WriteData("Data/roster.txt", roster);
    run.WriteData("Data/JONAS.DAT", datakit::classroom::progress_file(cells));
    auto& app = run.Make(kSkipSplash + "6000 text \"" + typed + "\"\n6300 key return\n", 9000);
    const bool jonas = std::string(typed) == "jonas";
    app.checks = {{8500, [&] {
                     ASSERT_TRUE(TheSignInScene->SignedIn());
                     EXPECT_STREQ(CurrentProgress->FileName(), jonas ? "JONAS.DAT" : "JAN.DAT");
                     EXPECT_EQ(CurrentProgress->GetPlayed(0, 0), jonas ? 3 : 0);
                   }}};
    EXPECT_EQ(run.Run(), 1);
    EXPECT_EQ(ReadText(run.data.path() / "Data" / "roster.txt"), roster);
    EXPECT_EQ(ReadText(run.data.path() / "Data" / "JONAS.DAT"), datakit::classroom::progress_file(cells));
    EXPECT_FALSE(run.DataHas("Data/roster.bak"));
    ASSERT_EQ(run.platform->boxes().size(), 1u);
    EXPECT_NE(run.platform->boxes()[0].first.text.find("The file cell of JAN's row crosses another row's"),
              std::string::npos)
        << run.platform->boxes()[0].first.text;
  }
}

// Lines the teacher adds by hand while the sign-in shows, before two sign-ins of one run: a name alone is a
// child added, and a line that cannot be read stays in the list as written and is told by name, at the
// sign-in that first finds it. No copy of the list is written over.
TEST(OpeningRoad, LinesAddedByHandBeforeEachSignInOfARunAllStand) {
  TitleRun run;
  const auto data = run.data.path() / "Data";
  run.WriteData("Data/roster.txt", "1\nMIA,MIA.DAT,0\n");
  run.WriteData("Data/MIA.DAT", "");
  constexpr int kSignInDoorX = door_x(21) + 10, kSignInDoorY = door_y(21) + 10;
  const std::string script = kSkipSplash + "6000 text \"ab\"\n6300 key return\n" +
                             Click(9000, kSignInDoorX, kSignInDoorY) +
                             "12000 text \"cd\"\n12300 key return\n";
  auto& app = run.Make(script, 16000);
  std::vector<std::size_t> boxes;
  app.checks = {{5500,
                 [&] {
                   ASSERT_EQ(app.CurrentScene(), TheSignInScene);
                   std::ofstream(data / "roster.txt", std::ios::app) << "LUKAS\nANNA+LENA,ANNA.DAT,1\n";
                 }},
                {11500, [&] {
                   ASSERT_EQ(app.CurrentScene(), TheSignInScene);
                   boxes.push_back(run.platform->boxes().size());
                   std::ofstream(data / "roster.txt", std::ios::app) << "SOPHIE\nMAX & MO,MAX.DAT,0\n";
                 }}};
  EXPECT_EQ(run.Run(), 1);
  EXPECT_EQ(ReadText(data / "roster.txt"),
            "5\nMIA,MIA.DAT,0\nLUKAS,LUKAS.DAT,0\nAB,AB.DAT,0\nSOPHIE,SOPHIE.DAT,0\nCD,CD.DAT,0\n"
            "ANNA+LENA,ANNA.DAT,1\nMAX & MO,MAX.DAT,0\n");
  EXPECT_FALSE(run.DataHas("Data/roster.bak")) << "nothing had to be put right";
  ASSERT_EQ(boxes, std::vector<std::size_t>{1});
  ASSERT_EQ(run.platform->boxes().size(), 2u);
  EXPECT_EQ(
      run.platform->boxes()[0].first.text,
      "The line \"ANNA+LENA,ANNA.DAT,1\" could not be read; it is kept as written at the end of the class "
      "list.");
  EXPECT_EQ(
      run.platform->boxes()[1].first.text,
      "The line \"MAX & MO,MAX.DAT,0\" could not be read; it is kept as written at the end of the class "
      "list.");
}

// A list put right at two sign-ins of one run (a level out of range written by hand each time): each
// correction keeps the list as it was in a copy of its own, and no copy is written over.
TEST(OpeningRoad, EachCorrectionOfTheClassListKeepsACopyOfItsOwn) {
  TitleRun run;
  const auto data = run.data.path() / "Data";
  const std::string first = "1\nMIA,MIA.DAT,7\n";
  run.WriteData("Data/roster.txt", first);
  constexpr int kSignInDoorX = door_x(21) + 10, kSignInDoorY = door_y(21) + 10;
  const std::string script = kSkipSplash + "6000 text \"ab\"\n6300 key return\n" +
                             Click(9000, kSignInDoorX, kSignInDoorY) +
                             "12000 text \"cd\"\n12300 key return\n";
  auto& app = run.Make(script, 16000);
  std::string second;
  app.checks = {{11500, [&] {
                   ASSERT_EQ(app.CurrentScene(), TheSignInScene);
                   second = ReadText(data / "roster.txt") + "ZOE,ZOE.DAT,9\n";
                   run.WriteData("Data/roster.txt", second);
                 }}};
  EXPECT_EQ(run.Run(), 1);
  EXPECT_EQ(ReadText(data / "roster.bak"), first);
  EXPECT_EQ(ReadText(data / "roster1.bak"), second);
  EXPECT_EQ(ReadText(data / "roster.txt"), "4\nMIA,MIA.DAT,0\nAB,AB.DAT,0\nZOE,ZOE.DAT,0\nCD,CD.DAT,0\n");
  ASSERT_EQ(run.platform->boxes().size(), 2u);
  EXPECT_NE(
      run.platform->boxes()[1].first.text.find("corrected (ZOE).  A copy of the damaged list was kept in " +
                                               (data / "roster1.bak").string()),
      std::string::npos)
      << run.platform->boxes()[1].first.text;
}

// The files in the save folder, but for the places of the locks: the class list's (class.lck) and each
// progress file's ("MIA.DAT.lck"), which stay once taken.
std::set<std::string> DataFiles(const TitleRun& run) {
  std::set<std::string> names;
  for (const auto& file : std::filesystem::directory_iterator(run.data.path() / "Data"))
    if (file.path().extension() != ".lck") names.insert(file.path().filename().string());
  return names;
}

// A child is found as they are: a blank typed after the name (on the sign-in's keyboard or the real one), a
// long name cut after a blank, or blanks a teacher left after the class list's commas make no second child.
TEST(OpeningRoad, AChildIsFoundAsTheyAre) {
  struct Case {
    const char* name;
    std::string roster;  // the class list before; empty: none
    std::string typed;   // after the splash
    const char* player;  // who signed in, and their progress file
    const char* file;
    bool newPlayer;
    std::string written;  // the class list afterwards
    std::set<std::string> files;
  };
  const std::string mia = "1\nMIA,MIA.DAT,0\n";
  const std::string edited = "2\nMIA, MIA.DAT, 0\nZOE,ZOE.DAT,1\n";
  const Case cases[] = {
      {"the keyboard's blank key after the name",
       mia,
       ClickKey(6000, 'M') + ClickKey(6300, 'I') + ClickKey(6600, 'A') + ClickKey(6900, ' ') +
           Click(7300, L::kOkX + 40, L::kOkY + 23),
       "MIA",
       "MIA.DAT",
       false,
       mia,
       {"roster.txt", "MIA.DAT"}},
      {"the space bar after the name",
       mia,
       "6000 text \"mia\"\n6300 key space\n6300 text \" \"\n6600 key return\n",
       "MIA",
       "MIA.DAT",
       false,
       mia,
       {"roster.txt", "MIA.DAT"}},
      {"a long name cut after a blank",
       "",
       "6000 text \"christopher a\"\n6600 key return\n",
       "CHRISTOPHER",
       "CHRISTOP.DAT",
       true,
       "1\nCHRISTOPHER,CHRISTOP.DAT,0\n",
       {"roster.txt", "CHRISTOP.DAT"}},
      {"blanks after the class list's commas",
       edited,
       "6000 text \"mia\"\n6600 key return\n",
       "MIA",
       "MIA.DAT",
       false,
       edited,
       {"roster.txt", "MIA.DAT", "ZOE.DAT"}},
  };
  datakit::classroom::ProgressCells cells{};
  cells[0][0] = {1, 2, 7, 3};  // right, wrong, medals, played
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TitleRun run;
    if (!c.roster.empty()) run.WriteData("Data/roster.txt", c.roster);
    if (!c.newPlayer) run.WriteData("Data/MIA.DAT", datakit::classroom::progress_file(cells));
    if (c.files.count("ZOE.DAT") == 1) run.WriteData("Data/ZOE.DAT", "");
    auto& app = run.Make(kSkipSplash + c.typed, 10000);
    app.checks = {{9000, [&] {
                     ASSERT_TRUE(TheSignInScene->SignedIn());
                     EXPECT_EQ(TheSignInScene->IsNewPlayer(), c.newPlayer);
                     EXPECT_STREQ(CurrentProgress->PlayerName(), c.player);
                     EXPECT_STREQ(CurrentProgress->FileName(), c.file);
                     EXPECT_EQ(CurrentProgress->GetPlayed(0, 0), c.newPlayer ? 0 : 3);
                   }}};
    EXPECT_EQ(run.Run(), 1);
    EXPECT_EQ(ReadText(run.data.path() / "Data" / "roster.txt"), c.written);
    EXPECT_EQ(DataFiles(run), c.files);
    EXPECT_TRUE(run.platform->boxes().empty());
  }
}

// A name on the class list twice, each row with its own file (two children of one name, or one child an
// older build listed twice): the list shows both rows, told apart, and the name typed finds neither (she
// picks her row); the teacher is told how each is shown; no file is joined, changed or deleted, and both rows
// stay on the list.
TEST(OpeningRoad, ANameListedTwiceIsToldAndEachFileKept) {
  datakit::classroom::ProgressCells first{};
  first[0][0] = {1, 2, 7, 3};
  datakit::classroom::ProgressCells second{};
  second[0][0] = {4, 1, 1, 5};
  second[1][2] = {2, 0, 0, 2};
  struct Case {
    const char* name;
    std::string roster;
    const char* secondFile;
    const char* typed;
    bool signsIn;
    std::string written;
  };
  const std::string emma = "3\nEMMA,EMMA.DAT,0\nEMMA,EMMA1.DAT,1\nZOE,ZOE.DAT,0\n";
  const std::string mia = "2\nMIA,MIA.DAT,0\nMIA ,MIA_.DAT,2\n";
  const Case cases[] = {
      {"two children of one name", emma, "EMMA1.DAT", "emma", false, emma},
      {"a child an older build listed twice", mia, "MIA_.DAT", "mia", false, mia},
      {"another child signs in", mia, "MIA_.DAT", "ab", true,
       "3\nMIA,MIA.DAT,0\nMIA,MIA_.DAT,2\nAB,AB.DAT,0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TitleRun run;
    const std::string child = std::string(c.secondFile) == "EMMA1.DAT" ? "EMMA" : "MIA";
    const std::string firstFile = child + ".DAT";
    run.WriteData("Data/roster.txt", c.roster);
    run.WriteData("Data/" + firstFile, datakit::classroom::progress_file(first));
    run.WriteData(std::string("Data/") + c.secondFile, datakit::classroom::progress_file(second));
    if (child == "EMMA") run.WriteData("Data/ZOE.DAT", "");
    auto& app = run.Make(kSkipSplash + "6000 text \"" + c.typed + "\"\n6600 key return\n", 10000);
    app.checks = {{5500,
                   [&] {
                     ASSERT_EQ(TheSignInScene->Roster().size(), child == "EMMA" ? 3u : 2u);
                     EXPECT_EQ(TheSignInScene->Roster()[0].file, firstFile);
                     EXPECT_EQ(TheSignInScene->Roster()[1].file, c.secondFile);
                   }},
                  {9000, [&] { EXPECT_EQ(TheSignInScene->SignedIn(), c.signsIn); }}};
    EXPECT_EQ(run.Run(), 1);
    EXPECT_EQ(ReadText(run.data.path() / "Data" / "roster.txt"), c.written);
    EXPECT_EQ(ReadText(run.data.path() / "Data" / firstFile), datakit::classroom::progress_file(first));
    EXPECT_EQ(ReadText(run.data.path() / "Data" / c.secondFile), datakit::classroom::progress_file(second));
    if (!c.signsIn) continue;
    ASSERT_EQ(run.platform->boxes().size(), 1u);
    const std::string& text = run.platform->boxes()[0].first.text;
    EXPECT_NE(text.find("The class list has 2 rows for " + child + " and " + child +
                        ": each is a child with a progress file of their own, shown in the sign-in list as " +
                        child + " (1) and " + child + " (2)."),
              std::string::npos)
        << text;
  }
}

// The sign-in opens over about a second, its name box in view well before the opening ends: a name typed as
// soon as the box shows, while the screen still opens, is the name signed in.
struct EarlyNameCase {
  const char* name;
  std::uint32_t afterShownMs;  // the first letter, this long after the box first shows
};

class NameTypedAsTheSignInOpens : public testing::TestWithParam<EarlyNameCase> {};

TEST_P(NameTypedAsTheSignInOpens, IsTheNameSignedIn) {
  const EarlyNameCase c = GetParam();
  std::optional<std::uint32_t> boxShownAt;
  std::optional<std::uint32_t> signInEnteredAt;
  TitleRun run;
  auto& app = run.Make(Click(500, 320, 240) + Click(1000, 320, 240) + Click(3000, 320, 240), 12000);
  constexpr int kBoxX = (L::kNameLeft + L::kNameRight) / 2, kBoxY = L::kNameTop + 10;
  constexpr int kWhite = 10;
  // Watched at every step of the clock, also inside the opening's transition.
  run.platform->virtual_clock().add_listener([&](std::uint32_t now) {
    if (boxShownAt || !run.app || TheSignInScene == nullptr || run.app->CurrentScene() != TheSignInScene)
      return;
    if (!signInEnteredAt) {
      signInEnteredAt = now;
      EXPECT_NE(run.PixelAt(kBoxX, kBoxY), kWhite) << "the box is not in view before the sign-in opens";
    }
    if (run.PixelAt(kBoxX, kBoxY) != kWhite) return;
    boxShownAt = now;
    std::uint32_t at = now + c.afterShownMs;
    for (const char letter : {'Z', 'E', 'D'}) {
      plat::Event typed;
      typed.type = plat::EventType::Char;
      typed.ch = static_cast<std::uint8_t>(letter);
      run.platform->schedule(at, typed);
      at += 80;
    }
    plat::Event key;
    key.type = plat::EventType::KeyDown;
    key.key = plat::Key::Return;
    run.platform->schedule(now + 2500, key);
    key.type = plat::EventType::KeyUp;
    run.platform->schedule(now + 2550, key);
  });
  // The first frame after the opening: the one that follows the transition.
  std::optional<std::uint32_t> openedAt;
  for (std::uint32_t t = 3000; t < 8000; t += 10)
    app.checks.push_back({t, [&] {
                            if (!openedAt && boxShownAt) openedAt = run.platform->virtual_clock().now_ms();
                          }});
  app.checks.push_back({11000, [&] {
                          ASSERT_TRUE(boxShownAt.has_value());
                          ASSERT_NE(CurrentProgress, nullptr) << "nobody signed in";
                          EXPECT_STREQ(CurrentProgress->PlayerName(), "ZED");
                        }});
  EXPECT_EQ(run.Run(), 1);
  ASSERT_TRUE(openedAt.has_value());
  EXPECT_LT(*boxShownAt + c.afterShownMs + 160, *openedAt) << "all typed while the screen still opened";
}

INSTANTIATE_TEST_SUITE_P(Typing, NameTypedAsTheSignInOpens,
                         testing::Values(EarlyNameCase{"AsTheBoxShows", 100},
                                         EarlyNameCase{"WhileTheScreenStillOpens", 300}),
                         [](const testing::TestParamInfo<EarlyNameCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(OpeningRoad, WithoutClicksTheSplashRunsItsStepsTheClosingAndTheTitleIntoTheSignIn) {
  TitleRun run;
  auto& app = run.Make("", 14000);
  const auto nightRed = [&app] { return app.GetCanvasPalette().entries[kNightIndex].red; };
  std::int32_t signInAt = 0;
  app.checks = {
      {200,
       [&] {
         // Step 0: the logo animation, in the palette of its own picture.
         ASSERT_EQ(app.CurrentScene(), TheSplashScene);
         EXPECT_EQ(TheSplashScene->Step(), 0);
         ASSERT_NE(TheSplashScene->CurrentAnimation(), nullptr);
         EXPECT_EQ(TheSplashScene->CurrentAnimation()->ItemId(), kLogoAnimation);
         EXPECT_EQ(nightRed(), 140);
       }},
      {2600,
       [&] {
         // Step 1 (it began at the logo's data command): the still picture in the demo's palette.
         EXPECT_EQ(TheSplashScene->Step(), 1);
         EXPECT_TRUE(TheSplashScene->StillShown());
         EXPECT_EQ(nightRed(), 30);
         EXPECT_FALSE(TheSplashScene->Closing());
       }},
      {4300, [&] { EXPECT_TRUE(TheSplashScene->Closing()); }},
  };
  for (std::uint32_t t = 4400; t < 13000; t += 100)
    app.checks.push_back({t, [&app, &signInAt, t] {
                            if (signInAt == 0 && app.CurrentScene() == TheSignInScene)
                              signInAt = static_cast<std::int32_t>(t);
                          }});
  EXPECT_EQ(run.Run(), 1);
  // The closing holds its time, the title animation plays to its data command, the iris brings the sign-in.
  EXPECT_GT(signInAt, 4300 + kSplashClosingMs);
  EXPECT_LT(signInAt, 13000);
  EXPECT_EQ(SplashFinished, 1);
}

// A click that closes the splash and a step's end queued in the same pass: the closing holds, no further
// step replaces its timer, and the sign-in follows without another click. The disc gets a third step (the
// still again) so that the still's end names a step that exists.
TEST(OpeningRoad, AStepEndQueuedWithTheClosingClickRunsNoStep) {
  TitleRun run;
  const auto thirdStep = [](datakit::ScriptFileWriter& script, std::vector<datakit::PictureSpec>&) {
    datakit::classroom::long_row(script.record(SplashScene::kSplashRecord), 3, kSplashStillStep);
  };
  ASSERT_TRUE(write_disc(run.disc.path(), run.error, thirdStep)) << run.error;
  auto& app = run.Make("", 14000);
  std::int32_t signInAt = 0;
  app.checks = {
      {2600,
       [&] {
         ASSERT_EQ(app.CurrentScene(), TheSplashScene);
         ASSERT_EQ(TheSplashScene->Step(), 1);
         EventCommand(TheSplashScene, SplashScene::kSkipEvent, -1).Post();
         EventCommand(TheSplashScene, SplashScene::kRunStepEvent, 2).Post();
       }},
      {2700,
       [&] {
         EXPECT_TRUE(TheSplashScene->Closing());
         EXPECT_EQ(TheSplashScene->Step(), 3);
       }},
  };
  for (std::uint32_t t = 2800; t < 14000; t += 100)
    app.checks.push_back({t, [&app, &signInAt, t] {
                            if (signInAt == 0 && app.CurrentScene() == TheSignInScene)
                              signInAt = static_cast<std::int32_t>(t);
                          }});
  EXPECT_EQ(run.Run(), 1);
  EXPECT_GT(signInAt, 2600 + kSplashClosingMs);
  EXPECT_LT(signInAt, 12000);
}

// Where the children's work cannot be kept as it should, the sign-in tells the teacher once, in a box of its
// own, naming the folder, or the file when only that file could not be written, and still goes on to the hub.
TEST(OpeningRoad, ASaveFolderThatCannotBeMadeOrWrittenIsToldOnce) {
  struct Case {
    const char* name;
    std::function<void(TitleRun&)> prepare;
    std::vector<std::string> told;  // parts of the box's text; empty: no box
    const char* rosterIn;           // the folder (under data or settings) that keeps the roster, or ""
    bool folderGoesAtSignIn = false;
  };
  const Case cases[] = {
      {"a sound save folder", [](TitleRun&) {}, {}, "data"},
      // A file stands where the folder would be made: the work goes to the settings folder instead.
      {"the save folder cannot be made",
       [](TitleRun& run) { run.WriteData("Data", "not a folder"); },
       {"Unable to create the save folder {data}/Data: {data}/Data is a file, not a folder.",
        "Players' work is saved in {settings} instead."},
       "settings"},
      // The folder that was made at start is gone when the child signs in: her answers are kept meanwhile.
      {"the save folder is gone",
       [](TitleRun&) {},
       {"Unable to save players' work in {data}/Data: the folder is not there.",
        "AB's answers are kept in {settings} and added to AB's file in {data}/Data once the folder is back: "
        "this is tried again when a child signs in here, and when the program ends or starts again."},
       "settings",
       true},
      // A folder at the class list's name holds no list this run can read: it is left as it is, and the
      // child's answers are kept apart until the list can be read.
      {"a folder at the class list's name",
       [](TitleRun& run) { std::filesystem::create_directories(run.data.path() / "Data" / "roster.txt"); },
       {"AB's answers are kept in {settings} and added to AB's own file once this account may read the class "
        "list: this is tried again when a child signs in here, and when the program ends or starts again.\n\n"
        "The class list {data}/Data/roster.txt cannot be read: a folder stands in its place.  It was left as "
        "it is.  Children who sign in are not added to it until it can be read."},
       "settings"},
      {"the progress file cannot be made",
       [](TitleRun& run) {
         // At its name and at its kept copy's in the settings folder: it can be neither made nor kept.
         std::filesystem::create_directories(run.data.path() / "Data" / "AB.DAT");
         std::filesystem::create_directories(run.settings.path() / "AB.DAT");
       },
       {"Unable to save AB's progress in {data}/Data/AB.DAT: a folder stands in its place.",
        "It is kept for now, and tried again when an activity ends, when another child signs in and when the "
        "program ends."},
       "data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TitleRun run;
    c.prepare(run);
    auto& app = run.Make(kSkipSplash + "6000 text \"ab\"\n6300 key return\n", 9000);
    bool told = false;
    app.checks = {{8000, [&] {
                     EXPECT_NE(app.CurrentScene(), TheSignInScene);
                     told = !run.platform->boxes().empty();
                     // Once a run: a second report says nothing.
                     if (told) app.ReportSaveFolderProblem(TheSignInScene->SaveReport());
                   }}};
    if (c.folderGoesAtSignIn)
      app.checks.push_back({5500, [&run] { std::filesystem::remove_all(run.data.path() / "Data"); }});
    EXPECT_EQ(run.Run(), 1);
    EXPECT_EQ(told, !c.told.empty());
    if (c.told.empty()) {
      EXPECT_TRUE(run.platform->boxes().empty());
    } else {
      ASSERT_EQ(run.platform->boxes().size(), 1u);
      const plat::MessageBoxRequest& box = run.platform->boxes()[0].first;
      EXPECT_EQ(box.caption, "Tamsel Fellowdesk");
      std::string expected;
      for (std::string part : c.told) {
        for (const auto& [mark, folder] :
             {std::pair{"{data}", run.data.path()}, {"{settings}", run.settings.path()}})
          for (auto at = part.find(mark); at != std::string::npos; at = part.find(mark, at))
            part.replace(at, std::string_view(mark).size(), folder.string());
        expected += (expected.empty() ? "" : "  ") + part;
      }
      // Nothing more than what is wrong: a folder that can be written is not blamed.
      EXPECT_EQ(box.text, expected);
    }
    const std::string rosterIn = c.rosterIn;
    EXPECT_EQ(std::filesystem::is_regular_file(run.data.path() / "Data" / "roster.txt"), rosterIn == "data");
    EXPECT_EQ(std::filesystem::is_regular_file(run.settings.path() / "roster.txt"), rosterIn == "settings");
  }
}

// A child whose progress file cannot be made at sign-in still plays for that file: the answers are saved
// there as soon as it can be written, and when it still cannot be when the program ends, the teacher is told
// then that they are lost. The sign-in's box is the only word before that end.
TEST(OpeningRoad, AProgressFileThatCannotBeMadeAtSignInIsTriedAgainToTheEnd) {
  for (const bool freed : {true, false}) {
    SCOPED_TRACE(freed ? "the file freed before the end" : "the file blocked to the end");
    TitleRun run;
    const auto file = run.data.path() / "Data" / "AB.DAT";
    std::filesystem::create_directories(file);
    // And at its kept copy's name in the settings folder: the save can be neither made nor kept.
    std::filesystem::create_directories(run.settings.path() / "AB.DAT");
    auto& app = run.Make(kSkipSplash + "6000 text \"ab\"\n6300 key return\n", 20000);
    app.checks = {{8000, [&] {
                     ASSERT_NE(app.CurrentScene(), TheSignInScene);
                     CurrentProgress->AddRight(0, 0);
                     EXPECT_EQ(CurrentProgress->Save(), 0) << "the file is still blocked";
                     if (freed) std::filesystem::remove(file);
                     MMCommand* quit = app.MakeQuitCommand();
                     quit->Post();
                     delete quit;
                   }}};
    app.MustEndBefore(9000, "the program ends");
    testing::internal::CaptureStderr();
    EXPECT_EQ(run.Run(), 1);
    const std::string errors = testing::internal::GetCapturedStderr();
    std::vector<std::string> told;
    for (const auto& [box, answer] : run.platform->boxes()) told.push_back(box.text);
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told[0].find("Unable to save AB's progress in " + file.string()), 0u) << told[0];
    if (freed) {
      EXPECT_EQ(told.size(), 1u);
      EXPECT_EQ(ProgressLine(file, 0, 0), "1,0,0,0");
    } else {
      const std::string lost = "AB's progress of this session could not be saved in " + file.string() +
                               ": a folder stands in its place";
      ASSERT_EQ(told.size(), 2u);
      EXPECT_EQ(told[1], lost + ".  It is lost.");
      EXPECT_NE(errors.find("lumora: " + lost + "\n"), std::string::npos) << errors;
    }
  }
}

// Children who sign in one after another through the hub's door to the sign-in, each of whose progress
// cannot be saved: each is told, in a box and on stderr, whether it is found at sign-in (a folder stands
// where the file goes) or at a later save (a folder put there after sign-in); a second failure of the same
// child for the same cause tells nothing new.
TEST(OpeningRoad, EachChildWhoseProgressCannotBeSavedIsTold) {
  TitleRun run;
  const auto data = run.data.path() / "Data";
  std::filesystem::create_directories(data / "AB.DAT");
  std::filesystem::create_directories(data / "EF.DAT");
  // And at their kept copies' names in the settings folder: their saves can be neither made nor kept.
  for (const char* file : {"AB.DAT", "EF.DAT", "CD.DAT"})
    std::filesystem::create_directories(run.settings.path() / file);
  constexpr int kSignInDoorX = door_x(21) + 10, kSignInDoorY = door_y(21) + 10;
  const std::string script =
      kSkipSplash + "6000 text \"ab\"\n6300 key return\n" + Click(9000, kSignInDoorX, kSignInDoorY) +
      "12000 text \"cd\"\n12300 key return\n" + Click(15000, kSignInDoorX, kSignInDoorY) +
      "18000 text \"ef\"\n18300 key return\n";
  auto& app = run.Make(script, 40000);
  std::vector<std::size_t> boxes;  // how many boxes were shown at each check
  const auto count = [&] { boxes.push_back(run.platform->boxes().size()); };
  const auto answerAndSave = [&](const char* player) {
    ASSERT_EQ(app.CurrentScene(), TheHubScene);
    ASSERT_STREQ(CurrentProgress->PlayerName(), player);
    CurrentProgress->AddRight(0, 0);
    EXPECT_EQ(SaveCurrentProgress(), 0);
  };
  app.checks = {
      {8500,
       [&] {
         count();
         answerAndSave("AB");
         answerAndSave("AB");
         count();
       }},
      {11500, [&] { EXPECT_EQ(app.CurrentScene(), TheSignInScene); }},
      {14500,
       [&] {
         std::filesystem::remove(data / "CD.DAT");
         std::filesystem::create_directories(data / "CD.DAT");
         count();
         answerAndSave("CD");
         answerAndSave("CD");
         count();
       }},
      {17500, [&] { EXPECT_EQ(app.CurrentScene(), TheSignInScene); }},
      {20500,
       [&] {
         count();
         answerAndSave("EF");
         count();
         MMCommand* quit = app.MakeQuitCommand();
         quit->Post();
         delete quit;
       }},
  };
  app.MustEndBefore(22000, "the program ends");
  testing::internal::CaptureStderr();
  EXPECT_EQ(run.Run(), 1);
  const std::string errors = testing::internal::GetCapturedStderr();
  const std::string folder = data.string();
  const auto notSaved = [&folder](const std::string& child) {
    return "Unable to save " + child + "'s progress in " + folder + "/" + child +
           ".DAT: a folder stands in its place.  It is kept for now, and tried again when an activity ends, "
           "when another child signs in and when the program ends.";
  };
  const auto lost = [&folder](const std::string& child) {
    return child + "'s progress of this session could not be saved in " + folder + "/" + child +
           ".DAT: a folder stands in its place.  It is lost.";
  };
  std::vector<std::string> told;
  for (const auto& [box, answer] : run.platform->boxes()) told.push_back(box.text);
  // AB at sign-in; AB lost and nothing of CD at CD's sign-in; CD at a save; CD lost and EF at EF's sign-in;
  // EF lost at the end.
  const std::vector<std::string> expected = {notSaved("AB"), lost("AB"), notSaved("CD"),
                                             lost("CD") + "\n\n" + notSaved("EF"), lost("EF")};
  EXPECT_EQ(told, expected);
  EXPECT_EQ(boxes, (std::vector<std::size_t>{1, 1, 2, 3, 4, 4}));
  for (const char* child : {"AB", "CD", "EF"}) {
    const std::string line = "lumora: cannot save " + std::string(child) + "'s progress in " + folder + "/" +
                             child + ".DAT: a folder stands in its place\n";
    EXPECT_NE(errors.find(line), std::string::npos) << line << errors;
  }
}

}  // namespace

namespace {

// A class list cut short, with a count that cannot be one, or empty: the sign-in tells the teacher, in its
// box and once a run, that the list was damaged, what of it was kept and where its copy was kept; the copy
// holds the damaged list as it was.
TEST(OpeningRoad, ADamagedClassListIsToldAtSignInWithWhatWasKeptAndWhereItsCopyIs) {
  struct Case {
    const char* name;
    std::string damaged;
    const char* kept;        // the sentence on the names kept
    std::string written;     // the list written back, the child who signs in (AB) added at its end
    std::string notes = "";  // what is told by name after it (the start of it)
  };
  const Case cases[] = {
      {"cut short", "3\nZOE,ZOE.DAT,1\nMIA,MI",
       "2 of the 3 names it counted could be read and are kept, 1 of them corrected (MIA).",
       "3\nZOE,ZOE.DAT,1\nMIA,MIA.DAT,0\nAB,AB.DAT,0\n"},
      {"cut in its last line", "2\nANNA,ANNA.DAT,1\nBEN,BE",
       "All 2 names it counted could be read and are kept, 1 of them corrected (BEN).",
       "3\nANNA,ANNA.DAT,1\nBEN,BEN.DAT,0\nAB,AB.DAT,0\n"},
      {"a level put right", "2\nANNA,ANNA.DAT,7\nBEN,BEN.DAT,2\n",
       "All 2 names it counted could be read and are kept, 1 of them corrected (ANNA).",
       "3\nANNA,ANNA.DAT,0\nBEN,BEN.DAT,2\nAB,AB.DAT,0\n"},
      {"count line damaged", "40000\nBEN,BEN.DAT,0\nMIA,MIA.DAT,2\n",
       "It does not begin with the number of names.  All 2 names it holds could be read and are kept.",
       "3\nBEN,BEN.DAT,0\nMIA,MIA.DAT,2\nAB,AB.DAT,0\n"},
      {"zero length", "", "No names could be read from it: it does not begin with the number of names.",
       "1\nAB,AB.DAT,0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TitleRun run;
    run.WriteData("Data/roster.txt", c.damaged);
    auto& app = run.Make(kSkipSplash + "6000 text \"ab\"\n6300 key return\n", 9000);
    std::size_t boxesAfterSignIn = 0;
    app.checks = {{8000, [&] {
                     EXPECT_NE(app.CurrentScene(), TheSignInScene);
                     boxesAfterSignIn = run.platform->boxes().size();
                     app.ReportSaveFolderProblem(TheSignInScene->SaveReport());
                   }}};
    EXPECT_EQ(run.Run(), 1);
    EXPECT_EQ(boxesAfterSignIn, 1u);
    ASSERT_EQ(run.platform->boxes().size(), 1u) << "told once a run";
    const std::string& text = run.platform->boxes()[0].first.text;
    const std::string folder = (run.data.path() / "Data").string();
    const std::string told = "The class list " + folder + "/roster.txt was damaged.  " + c.kept +
                             "  A copy of the damaged list was kept in " + folder + "/roster.bak." +
                             (c.notes.empty() ? "" : "  " + c.notes);
    EXPECT_EQ(text.substr(0, told.size()), told);
    if (c.notes.empty()) EXPECT_EQ(text, told);
    EXPECT_EQ(ReadText(run.data.path() / "Data" / "roster.bak"), c.damaged);
    EXPECT_EQ(ReadText(run.data.path() / "Data" / "roster.txt"), c.written);
  }
}

// A class list as the editors a school has save it: names only without a count, a spreadsheet's header row,
// lone CR line ends, UTF-16 with its mark, a blank line after the count. DORA signs in: every child the list
// names is offered, nothing sound is told as damaged (a line that cannot be read is quoted), and the list is
// written back with DORA in the form the teacher's editor wrote it: the teacher's own list as she wrote it,
// DORA's row after it; the program's own list (its count line first) as the program writes it.
TEST(OpeningRoad, AClassListAsAnyEditorSavesItListsEveryChild) {
  std::string randomBytes;
  std::uint32_t state = 12345;
  for (int i = 0; i < 300; ++i) {
    state = state * 1103515245u + 12345u;
    // Bytes of one character each: a zero byte makes a file no text at all.
    randomBytes += static_cast<char>(std::max(state >> 24, 1u));
  }
  const std::string kNoBox;
  struct Case {
    const char* name;
    std::string list;
    std::vector<std::string> offered;  // the names the sign-in offers, as it shows them (code page 1252)
    std::string told;                  // the one box, or none
    std::string written;               // the list after DORA signed in; empty: not checked here
  };
  const Case cases[] = {
      // Names alone stay names alone: each child's file names her.
      {"names only", "ANNA\nBEN\nCARL\n", {"ANNA", "BEN", "CARL"}, kNoBox, "ANNA\nBEN\nCARL\nDORA\n"},
      {"a spreadsheet's header row",
       "Name,File,Level\nANNA,ANNA.DAT,1\nBEN,BEN.DAT,0\n",
       {"ANNA", "BEN"},
       kNoBox,
       "Name,File,Level\nANNA,ANNA.DAT,1\nBEN,BEN.DAT,0\nDORA,DORA.DAT,0\n"},
      {"a double name first without a count",
       "ANNE-MARIE,AM.DAT,0\nBEN\n",
       {"ANNE MARIE", "BEN"},
       kNoBox,
       "ANNE-MARIE,AM.DAT,0\nBEN\nDORA,DORA.DAT,0\n"},
      {"lone CR",
       "3\rZOE,ZOE.DAT,1\rBEN,BEN.DAT,0\rCARL,CARL.DAT,2\r",
       {"BEN", "CARL", "ZOE"},
       kNoBox,
       "4\rZOE,ZOE.DAT,1\rBEN,BEN.DAT,0\rCARL,CARL.DAT,2\rDORA,DORA.DAT,0\r"},
      {"UTF-16 little-endian with its mark",
       datakit::utf16_text("3\r\nJOS\xC3\x89,JOSE.DAT,1\r\nBEN,BEN.DAT,0\r\nCARL,CARL.DAT,0\r\n"),
       {"BEN", "CARL", "JOS\xC9"},
       kNoBox,
       datakit::utf16_text(
           "4\r\nJOS\xC3\x89,JOSE.DAT,1\r\nBEN,BEN.DAT,0\r\nCARL,CARL.DAT,0\r\nDORA,DORA.DAT,0\r\n")},
      {"UTF-16 big-endian with its mark, names only",
       datakit::utf16_text("JOS\xC3\x89\nBEN\n\xE6\x9D\x8E,LI.DAT,0\n", true),
       {"BEN", "JOS\xC9", "LI"},
       "\x81\xE6\x9D\x8E is shown and found as LI, in letters the program's names hold; the class list keeps "
       "the name as written.",
       datakit::utf16_text("JOS\xC3\x89\nBEN\n\xE6\x9D\x8E,LI.DAT,0\nDORA,DORA.DAT,0\n", true)},
      {"a blank line after the count",
       "2\n\nBEN,BEN.DAT,0\nCARL,CARL.DAT,2\n",
       {"BEN", "CARL"},
       kNoBox,
       "3\nBEN,BEN.DAT,0\nCARL,CARL.DAT,2\nDORA,DORA.DAT,0\n"},
      // Its lines cannot be read: each is kept as it was, and quoted.
      {"random bytes", randomBytes, {}, "The lines \"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TitleRun run;
    run.WriteData("Data/roster.txt", c.list);
    auto& app = run.Make(kSkipSplash + "6000 text \"dora\"\n6300 key return\n", 9000);
    std::vector<std::string> offered;
    app.checks = {{5500,
                   [&] {
                     ASSERT_EQ(app.CurrentScene(), TheSignInScene);
                     for (const RosterEntry& entry : TheSignInScene->Roster()) offered.push_back(entry.name);
                   }},
                  {8000, [&] { EXPECT_NE(app.CurrentScene(), TheSignInScene); }}};
    EXPECT_EQ(run.Run(), 1);
    EXPECT_EQ(offered, c.offered);
    std::vector<std::string> told;
    for (const auto& [box, answer] : run.platform->boxes()) told.push_back(box.text);
    if (c.told.empty()) {
      EXPECT_EQ(told, std::vector<std::string>{});
    } else {
      ASSERT_EQ(told.size(), 1u);
      EXPECT_EQ(told[0].substr(0, c.told.size()), c.told);
      if (c.told.back() == '.') EXPECT_EQ(told[0], c.told);
    }
    EXPECT_FALSE(run.DataHas("Data/roster.bak")) << "nothing of it was damaged";
    EXPECT_TRUE(run.DataHas("Data/DORA.DAT"));
    const std::string written = ReadText(run.data.path() / "Data" / "roster.txt");
    if (!c.written.empty()) EXPECT_EQ(written, c.written);
    // Every line that could not be read is in the list written back, as it was.
    const RosterReadResult before =
        ParseRosterText({reinterpret_cast<const std::uint8_t*>(c.list.data()), c.list.size()});
    const RosterReadResult after =
        ParseRosterText({reinterpret_cast<const std::uint8_t*>(written.data()), written.size()});
    EXPECT_EQ(after.unreadLines, before.unreadLines);
    EXPECT_EQ(after.entries.size(), c.offered.size() + 1);
  }
}

// A damaged class list whose copy cannot be kept (a folder stands where it goes) is never replaced: the
// teacher is told that it was left unchanged and why, and the child plays on.
TEST(OpeningRoad, ADamagedClassListWhoseCopyCannotBeKeptIsLeftUnchangedAndTold) {
  const std::string damaged = "2\nANNA,ANNA.DAT,1\nBEN,BE";
  TitleRun run;
  run.WriteData("Data/roster.txt", damaged);
  std::filesystem::create_directories(run.data.path() / "Data" / "roster.bak");
  auto& app = run.Make(kSkipSplash + "6000 text \"ab\"\n6300 key return\n", 9000);
  app.checks = {{8000, [&] { EXPECT_NE(app.CurrentScene(), TheSignInScene); }}};
  EXPECT_EQ(run.Run(), 1);
  ASSERT_EQ(run.platform->boxes().size(), 1u);
  const std::string folder = (run.data.path() / "Data").string();
  EXPECT_EQ(run.platform->boxes()[0].first.text,
            "The class list " + folder +
                "/roster.txt was damaged.  It was left unchanged, because a copy of it " +
                "could not be kept in " + folder + "/roster.bak: a folder stands in its place.");
  EXPECT_EQ(ReadText(run.data.path() / "Data" / "roster.txt"), damaged);
  EXPECT_TRUE(run.DataHas("Data/AB.DAT")) << "the child played on";
}

// A child's damaged progress file (cut short, random bytes, cut and longer than any progress file): the
// sign-in tells the teacher once, in its box, naming the file, what of it was kept and where its copy is; the
// copy holds the damaged file as it was, and the child starts from what could be read.
TEST(OpeningRoad, ADamagedProgressFileIsToldAtSignInWithWhereItsCopyIs) {
  datakit::classroom::ProgressCells cells{};
  cells[0][0] = {5, 2, 0, 6};
  cells[5][0] = {8, 1, 1, 8};
  const std::string whole = datakit::classroom::progress_file(cells);
  std::string randomBytes;
  std::uint32_t state = 777;
  for (int i = 0; i < 200; ++i) {
    state = state * 1103515245u + 12345u;
    // Bytes of one character each: a zero byte makes a file no text at all.
    randomBytes += static_cast<char>(std::max(state >> 24, 1u));
  }
  std::string further;
  while (further.size() <= PlayerProgress::kMaxFileSize) further += "7,7,7,7\n";
  struct Case {
    const char* name;
    std::string damaged;
    const char* kept;
    std::int16_t played;  // group 0 level 0 after sign-in
  };
  const Case cases[] = {
      {"cut in half", whole.substr(0, whole.size() / 2), "What could be read of it is kept", 6},
      {"random bytes", randomBytes, "Nothing in it could be read", 0},
      {"cut, then longer than a progress file", whole.substr(0, whole.size() / 2) + "\n" + further,
       "What could be read of it is kept", 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TitleRun run;
    run.WriteData("Data/roster.txt", "1\nCC,CC.DAT,0\n");
    run.WriteData("Data/CC.DAT", c.damaged);
    auto& app = run.Make(kSkipSplash + "6000 text \"cc\"\n6300 key return\n", 9000);
    app.checks = {{8000, [&] {
                     EXPECT_NE(app.CurrentScene(), TheSignInScene);
                     EXPECT_EQ(CurrentProgress->GetPlayed(0, 0), c.played);
                   }}};
    EXPECT_EQ(run.Run(), 1);
    const std::string folder = (run.data.path() / "Data").string();
    ASSERT_EQ(run.platform->boxes().size(), 1u);
    EXPECT_EQ(run.platform->boxes()[0].first.text,
              "CC's progress file " + folder + "/CC.DAT was damaged.  " + c.kept +
                  ", and a copy of the damaged file was kept in " + folder + "/CC.DAT.bak.");
    EXPECT_TRUE(ReadText(run.data.path() / "Data" / "CC.DAT.bak") == c.damaged) << "the copy as it was";
  }
}

// A damaged progress file whose copy cannot be kept (a folder stands where it goes) is told so at sign-in.
TEST(OpeningRoad, ADamagedProgressFileWhoseCopyCannotBeKeptIsToldSo) {
  const std::string damaged = "Tamsel Lernwick v1.0\n1,2,0,3\n4,5";
  TitleRun run;
  run.WriteData("Data/roster.txt", "1\nCC,CC.DAT,0\n");
  run.WriteData("Data/CC.DAT", damaged);
  std::filesystem::create_directories(run.data.path() / "Data" / "CC.DAT.bak");
  auto& app = run.Make(kSkipSplash + "6000 text \"cc\"\n6300 key return\n", 9000);
  app.checks = {{8000, [&] { EXPECT_EQ(CurrentProgress->GetRight(0, 0), 1); }}};
  EXPECT_EQ(run.Run(), 1);
  const std::string folder = (run.data.path() / "Data").string();
  ASSERT_EQ(run.platform->boxes().size(), 1u);
  EXPECT_EQ(
      run.platform->boxes()[0].first.text,
      "CC's progress file " + folder +
          "/CC.DAT was damaged.  What could be read of it is kept, but a copy of the damaged file could "
          "not be kept in " +
          folder +
          "/CC.DAT.bak: a folder stands in its place, so the file is not written over until the "
          "copy can be kept.");
  EXPECT_EQ(ReadText(run.data.path() / "Data" / "CC.DAT"), damaged);
}

// A damaged progress file that cannot be written over until its copy is kept: a save that fails later, and
// the program's end, name the file the progress goes to, and the copy only as what could not be kept.
TEST(OpeningRoad, AProgressSaveHeldBackByTheDamagedFilesCopyNamesTheFile) {
  TitleRun run;
  run.WriteData("Data/roster.txt", "1\nCC,CC.DAT,0\n");
  run.WriteData("Data/CC.DAT", "Tamsel Lernwick v1.0\n1,2,0,3\n4,5");
  std::filesystem::create_directories(run.data.path() / "Data" / "CC.DAT.bak");
  // And at its kept copy's name in the settings folder: the save can be neither made nor kept.
  std::filesystem::create_directories(run.settings.path() / "CC.DAT");
  auto& app = run.Make(kSkipSplash + "6000 text \"cc\"\n6300 key return\n", 20000);
  app.checks = {{8000, [&] {
                   ASSERT_NE(app.CurrentScene(), TheSignInScene);
                   CurrentProgress->AddRight(0, 0);
                   EXPECT_EQ(SaveCurrentProgress(), 0);
                   MMCommand* quit = app.MakeQuitCommand();
                   quit->Post();
                   delete quit;
                 }}};
  app.MustEndBefore(9000, "the program ends");
  testing::internal::CaptureStderr();
  EXPECT_EQ(run.Run(), 1);
  const std::string errors = testing::internal::GetCapturedStderr();
  const std::string folder = (run.data.path() / "Data").string();
  const std::string where = folder + "/CC.DAT, because a copy of the damaged file could not be kept in " +
                            folder + "/CC.DAT.bak: a folder stands in its place";
  std::vector<std::string> told;
  for (const auto& [box, answer] : run.platform->boxes()) told.push_back(box.text);
  ASSERT_EQ(told.size(), 3u);
  EXPECT_EQ(told[0].find("CC's progress file " + folder + "/CC.DAT was damaged."), 0u) << told[0];
  EXPECT_EQ(told[1], "Unable to save CC's progress in " + where +
                         ".  It is kept for now, and tried again when an activity ends, when another child "
                         "signs in and when the program ends.");
  EXPECT_EQ(told[2], "CC's progress of this session could not be saved in " + where + ".  It is lost.");
  EXPECT_NE(errors.find("lumora: cannot save CC's progress in " + where + "\n"), std::string::npos) << errors;
  EXPECT_NE(errors.find("lumora: CC's progress of this session could not be saved in " + where + "\n"),
            std::string::npos)
      << errors;
  // The copy is named only as the copy that could not be kept.
  const std::string copy = folder + "/CC.DAT.bak";
  for (const std::string& text : told) {
    for (std::size_t at = text.find(copy); at != std::string::npos; at = text.find(copy, at + 1)) {
      const std::string before = "could not be kept in ";
      EXPECT_TRUE(at >= before.size() && text.compare(at - before.size(), before.size(), before) == 0)
          << text;
    }
  }
}

// A class list larger than any class list can be is not read at all: it is left byte for byte as it was,
// with no copy, and told like one that cannot be read.
TEST(OpeningRoad, AClassListTooLargeToReadIsLeftAsItIsAndTold) {
  std::string large = "2\nMIA,MIA.DAT,1\nZOE,ZOE.DAT,2\n";
  for (int i = 0; large.size() <= kMaxRosterFileSize; ++i)
    large += "PAST THE COUNT " + std::to_string(i) + "\n";
  TitleRun run;
  run.WriteData("Data/roster.txt", large);
  auto& app = run.Make(kSkipSplash + "6000 text \"ab\"\n6300 key return\n", 9000);
  app.checks = {{8000, [&] { EXPECT_NE(app.CurrentScene(), TheSignInScene); }}};
  EXPECT_EQ(run.Run(), 1);
  ASSERT_EQ(run.platform->boxes().size(), 1u);
  const std::string folder = (run.data.path() / "Data").string();
  EXPECT_EQ(run.platform->boxes()[0].first.text,
            "The class list " + folder +
                "/roster.txt is larger than a class list can be, so it was left as " +
                "it is.  Children who sign in are not added to it.");
  EXPECT_TRUE(ReadText(run.data.path() / "Data" / "roster.txt") == large) << "left byte for byte";
  EXPECT_FALSE(run.DataHas("Data/roster.bak"));
  EXPECT_TRUE(run.DataHas("Data/AB.DAT")) << "the child played on";
}

}  // namespace

namespace {

// Saves cut short by a kill leave their temporary files in the save folder; a start removes the title's own
// and nothing else.
TEST(OpeningRoad, LeftoverTemporaryFilesOfTheTitlesSavesGoAtStart) {
  const std::pair<const char*, bool> files[] = {
      {".ABCD.DAT.tmp-a1B2c3", true},
      {".roster.txt.tmp-XYZ123", true},
      {".roster.bak.tmp-000000", true},
      {".ABCD.DAT.bak.tmp-q9Q9q9", true},
      {".roster12.bak.tmp-000000", true},
      {"class.lck", false},  // the sign-ins' lock, never a leftover
      {".C.DAT.tmp-zzzzzz", true},
      {".ABCD.DAT.row.tmp-r0W1r0", true},  // a row waiting for the class list
      {".notes.txt.tmp-a1B2c3", false},    // not the title's
      {".ABCD.DAT.tmp-a1B2", false},       // not of the temporary files' form
      {"ABCD.DAT.tmp-a1B2c3", false},
      {".ABCD.DAT.tmp-a1B2c!", false},
      {".abcd.DAT.tmp-a1B2c3", false},  // a name the title never makes
      {"ABCD.DAT.lck", false},          // the place of a progress file's lock
      {".E.DAT.tmp-e5E5e5", false},     // E's file is being written by another computer this moment
  };
  TitleRun run;
  for (const auto& [name, removed] : files) run.WriteData(std::string("Data/") + name, "part of a save");
  run.WriteData("Data/ABCD.DAT", "kept");
  const plat::FileLockAttempt writingE = plat::lock_file(
      ProgressLockPath((run.data.path() / "Data" / "E.DAT").string()), std::chrono::seconds(0));
  ASSERT_TRUE(writingE.held());
  auto& app = run.Make("", 500);
  std::vector<std::string> presentAtStart;
  app.checks = {{100, [&] {
                   for (const auto& [name, removed] : files)
                     if (run.DataHas(std::string("Data/") + name)) presentAtStart.emplace_back(name);
                 }}};
  EXPECT_EQ(run.Run(), 1);
  std::vector<std::string> kept;
  for (const auto& [name, removed] : files)
    if (!removed) kept.emplace_back(name);
  EXPECT_EQ(presentAtStart, kept);
  EXPECT_TRUE(run.DataHas("Data/ABCD.DAT"));
}

// Another computer sharing the folder writes the class list (or its copy) this moment, under the class list's
// lock: a start leaves its temporary files alone, and still removes a child's left by a kill.
TEST(OpeningRoad, TheClassListBeingWrittenByAnotherComputerIsLeftAloneAtStart) {
  const std::pair<const char*, bool> files[] = {
      {".roster.txt.tmp-XYZ123", false},
      {".roster.bak.tmp-000000", false},
      {".ABCD.DAT.tmp-a1B2c3", true},
  };
  TitleRun run;
  for (const auto& [name, removed] : files) run.WriteData(std::string("Data/") + name, "part of a save");
  const plat::FileLockAttempt writingTheList = plat::lock_file(
      (run.data.path() / "Data" / SignInScene::kClassLockFile).string(), std::chrono::seconds(0));
  ASSERT_TRUE(writingTheList.held());
  auto& app = run.Make("", 500);
  std::vector<std::string> presentAtStart;
  app.checks = {{100, [&] {
                   for (const auto& [name, removed] : files)
                     if (run.DataHas(std::string("Data/") + name)) presentAtStart.emplace_back(name);
                 }}};
  EXPECT_EQ(run.Run(), 1);
  std::vector<std::string> kept;
  for (const auto& [name, removed] : files)
    if (!removed) kept.emplace_back(name);
  EXPECT_EQ(presentAtStart, kept);
}

}  // namespace

namespace {

// A write of the settings file cut short by a kill leaves its temporary file in the settings folder; a start
// removes those of the title's settings file, in whatever case, and nothing else there.
TEST(OpeningRoad, LeftoverTemporaryFilesOfTheSettingsFileGoAtStart) {
  const std::pair<const char*, bool> files[] = {
      {".LUMORA.INI.tmp-a1B2c3", true},    {".lumora.ini.tmp-Q9w8E7", true},
      {".registry.ini.tmp-a1B2c3", false},  // not the title's settings file
      {".LUMORA.INI.tmp-a1B2", false},      // not of the temporary files' form
      {"LUMORA.INI.tmp-a1B2c3", false},    {".LUMORA.INI.bak.tmp-a1B2c3", false},
  };
  TitleRun run;
  for (const auto& [name, removed] : files) std::ofstream(run.settings.path() / name) << "part of a setting";
  auto& app = run.Make("", 500);
  std::vector<std::string> presentAtStart;
  app.checks = {{100, [&] {
                   for (const auto& [name, removed] : files)
                     if (std::filesystem::exists(run.settings.path() / name))
                       presentAtStart.emplace_back(name);
                 }}};
  EXPECT_EQ(run.Run(), 1);
  std::vector<std::string> kept;
  for (const auto& [name, removed] : files)
    if (!removed) kept.emplace_back(name);
  EXPECT_EQ(presentAtStart, kept);
  EXPECT_NE(ReadText(run.settings.path() / "LUMORA.INI").find("SaveDir="), std::string::npos)
      << "the settings file itself is written as before";
}

}  // namespace
