// The activity scene base and its medal meter inside the running title: the meter's pictures and step sounds,
// the quit rule, the level panel and the level a new child brings, and the certificate's font fitting.
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/overlays/message_overlay.h"
#include "classroom/shell/printing/certificate_page.h"
#include "classroom/shell/progress/player_progress.h"
#include "classroom/shell/scenes/scene_table.h"
#include "classroom/shell/scenes/sign_in/sign_in_scene.h"
#include "classroom/shell/text/title_strings.h"
#include "framework/graphics/font.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/artists/mm_string_artist.h"
#include "framework/scene/mm_canvas_root.h"
#include "framework/sound/sound_channel.h"
#include "framework/util/mm_list.h"
#include "platform/process/termination.h"
#include "test_activity.h"
#include "tests/classroom/harness/script_lines.h"
#include "title_run.h"

namespace {

using title_script::Click;

using namespace test_activity;
using demo::lumora::ActivityLayout;
using demo::lumora::DemoLayout;

int MessagesOn(const MMMolecule& molecule) {
  int found = 0;
  const MMList& list = molecule.Members();
  for (MMListIterator it(list); void* item = list.At(it); it.Next())
    if (dynamic_cast<MessageOverlay*>(static_cast<MMObject*>(item)) != nullptr) ++found;
  return found;
}

// Runs the title with the test activity entered at 100 ms; `checks` come after.
class ActivityRun {
 public:
  ActivityRun(const std::string& script, std::uint32_t until) {
    EXPECT_TRUE(demo::lumora::write_disc(run.disc.path(), run.error, AddData)) << run.error;
    app = &run.Make(script, until);
    app->checks.push_back({100, [this] {
                             CurrentProgress->Open(app->SaveDirectory(), "ABCD.DAT", "ABCD");
                             PlayerLevel = 0;
                             activity = std::make_unique<TestActivity>();
                             Enter();
                           }});
  }
  void Enter() {
    MMCommand* change = app->MakeChangeScenesCommand(activity.get(), nullptr);
    change->Post();
    delete change;
  }
  TitleRun run;
  ObservedTitleApp* app = nullptr;
  std::unique_ptr<TestActivity> activity;
};

TEST(MedalMeter, PicturesByKindAndCountAndTheStepSounds) {
  struct Case {
    int kind;
    int count;
    int picture;  // kind x (target + 1) + shown count
  };
  constexpr int kTarget = ActivityLayout::kMedalTarget;
  const Case cases[] = {{0, 0, 0}, {1, 2, 6}, {1, 3, 7}, {1, 9, 7}, {2, 1, 9}};
  TitleRun run;
  auto& app = run.Make("", 500);
  bool ran = false;
  app.checks.push_back(
      {100, [&] {
         ran = true;
         const int first = static_cast<int>(demo::lumora::kPictureCount) + demo::lumora::kMeterFirst;
         for (const Case& c : cases) {
           SCOPED_TRACE(std::to_string(c.kind) + "," + std::to_string(c.count));
           MedalMeter meter(static_cast<std::int16_t>(c.kind), static_cast<std::int16_t>(c.count), 100,
                            MedalMeter::kDefaultPosition);
           EXPECT_EQ(meter.Target(), kTarget);
           EXPECT_EQ(meter.GetPictureId(), demo::lumora::picture_id(first + c.picture));
           EXPECT_EQ(meter.Picture()->GetPosition(),
                     (MMPoint{ActivityLayout::kMeterX, ActivityLayout::kMeterY}));
         }
         MedalMeter placed(0, 0, 100, {300, 10});
         EXPECT_EQ(placed.Picture()->GetPosition(), (MMPoint{300, 10}));
         // Below the target a step sounds; at the target and past it the count goes on
         // silently.
         MedalMeter stepping(1, kTarget - 1, 100, MedalMeter::kDefaultPosition);
         stepping.Advance();
         EXPECT_FALSE(stepping.Channel()->IsSilent());
         EXPECT_EQ(stepping.Count(), kTarget);
         MedalMeter full(1, kTarget, 100, MedalMeter::kDefaultPosition);
         full.Advance();
         EXPECT_TRUE(full.Channel()->IsSilent());
         EXPECT_EQ(full.Count(), kTarget + 1);
         EXPECT_EQ(full.GetPictureId(), demo::lumora::picture_id(first + 2 * kTarget + 1));
         std::unique_ptr<MedalMeter> made(MedalMeter::MakeFull(2, 100, {0, 0}));
         EXPECT_EQ(made->Count(), kTarget);
       }});
  EXPECT_EQ(run.Run(), 1);
  EXPECT_TRUE(ran);
}

// The first quit request of a run asks; once asked, a quit request goes straight to the hub.
TEST(ActivityScene, TheQuitQuestionIsAskedOncePerRun) {
  ActivityRun a(Click(3500, ActivityLayout::kNoX + 60, ActivityLayout::kYesNoY + 25), 6000);
  a.app->checks.push_back({3000, [&] { EventCommand(a.activity.get(), SceneEvent::kQuitRule, 0).Post(); }});
  a.app->checks.push_back({3200, [&] {
                             EXPECT_EQ(MessagesOn(*a.activity), 1);
                             EXPECT_EQ(QuitMessageShown, 1);
                           }});
  a.app->checks.push_back({4000, [&] {
                             // "No" took the question away and left the child in the activity.
                             EXPECT_EQ(MessagesOn(*a.activity), 0);
                             ASSERT_EQ(a.app->CurrentScene(), a.activity.get());
                             EventCommand(a.activity.get(), SceneEvent::kQuitRule, 0).Post();
                           }});
  a.app->checks.push_back({4300, [&] { EXPECT_EQ(a.app->CurrentScene(), SceneTable[kHubSlot]); }});
  EXPECT_EQ(a.run.Run(), 1);
}

// A game ends (here the finish box, as home does) and the child's progress cannot be saved, because a folder
// stands where the progress file is written: the teacher is told once, the cover and the quit question come,
// and every answer leaves the child somewhere to play. Going on plays the activity again; when that game ends
// too, the hub follows.
TEST(ActivityScene, EveryAnswerAfterAFailedSaveLeavesTheChildSomewhereToPlay) {
  struct Case {
    const char* name;
    std::string answer;  // at 4000 ms
    bool homeEvent;      // home is pressed instead (the scene gets it while the question is up)
    bool playingAgain;   // at 5500 ms: a new game in the activity; else the hub
  };
  const Case cases[] = {
      {"go on", Click(4000, ActivityLayout::kNoX + 60, ActivityLayout::kYesNoY + 25), false, true},
      {"stop", Click(4000, ActivityLayout::kYesX + 60, ActivityLayout::kYesNoY + 25), false, false},
      {"home", "", true, false},
  };
  const std::string finish =
      Click(2000, Centre(kFinishBox.left, kFinishBox.right), Centre(kFinishBox.top, kFinishBox.bottom));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string again =
        Click(7500, Centre(kFinishBox.left, kFinishBox.right), Centre(kFinishBox.top, kFinishBox.bottom));
    ActivityRun a(finish + c.answer + (c.playingAgain ? again : ""), 10000);
    std::filesystem::create_directories(a.run.data.path() / "Data" / "ABCD.DAT");
    // And at its kept copy's name in the settings folder: the save can be neither made nor kept.
    std::filesystem::create_directories(a.run.settings.path() / "ABCD.DAT");
    // An answer for the save to keep.
    a.app->checks.push_back({1500, [] { CurrentProgress->AddRight(kProgressGroup, 0); }});
    a.app->checks.push_back({3500, [&] {
                               ASSERT_EQ(a.app->CurrentScene(), a.activity.get());
                               EXPECT_EQ(MessagesOn(*a.activity), 1) << "the quit question";
                               EXPECT_EQ(a.run.PixelAt(600, 20), 11) << "the cover";
                               EXPECT_EQ(TestGame::runningBodies, 0);
                               if (c.homeEvent)
                                 EventCommand(a.activity.get(), SceneEvent::kGoHome, -1).Post();
                             }});
    a.app->checks.push_back({5500, [&] {
                               if (c.playingAgain) {
                                 ASSERT_EQ(a.app->CurrentScene(), a.activity.get());
                                 EXPECT_EQ(TestGame::runningBodies, 1);
                                 EXPECT_NE(a.run.PixelAt(600, 20), 11) << "the cover is gone";
                               } else {
                                 EXPECT_EQ(a.app->CurrentScene(), SceneTable[kHubSlot]);
                               }
                             }});
    // The second failed save of the run asks no more: the child goes to the hub.
    a.app->checks.push_back({9500, [&] { EXPECT_EQ(a.app->CurrentScene(), SceneTable[kHubSlot]); }});
    EXPECT_EQ(a.run.Run(), 1);
    // The teacher is told of the first failed save, with the file (and, as the program ends, of the answer
    // it still could not keep: nothing else).
    ASSERT_GE(a.run.platform->boxes().size(), 1u);
    ASSERT_LE(a.run.platform->boxes().size(), 2u);
    if (a.run.platform->boxes().size() == 2)
      EXPECT_NE(a.run.platform->boxes()[1].first.text.find("It is lost."), std::string::npos);
    const std::string file = (a.run.data.path() / "Data" / "ABCD.DAT").string();
    EXPECT_NE(a.run.platform->boxes()[0].first.text.find("Unable to save ABCD's progress in " + file + ": "),
              std::string::npos)
        << a.run.platform->boxes()[0].first.text;
    a.activity.reset();
    TestGame::runningBodies = 0;
  }
}

// The child's progress cannot be written when the activity is left (a folder stands where its file goes): the
// teacher is told the first time in the run, in a box and on stderr, naming the file; the answers stay in
// memory, and the first save after the folder is taken away writes every one of them.
TEST(ActivityScene, ProgressThatCannotBeWrittenIsToldOnceAndALaterSaveWritesIt) {
  const std::string right =
      Click(1500, Centre(kRightBox.left, kRightBox.right), Centre(kRightBox.top, kRightBox.bottom));
  ActivityRun a(right, 12000);
  const auto file = a.run.data.path() / "Data" / "ABCD.DAT";
  const auto rightCount = [] { return CurrentProgress->GetRight(kProgressGroup, 0); };
  const auto leave = [&a] { EventCommand(a.activity.get(), SceneEvent::kQuitRule, 1).Post(); };
  const auto answerRight = [&a] { EventCommand(a.activity.get(), TestActivity::kRightEvent, -1).Post(); };
  std::filesystem::create_directories(file);
  // And at its kept copy's name in the settings folder: the save can be neither made nor kept.
  std::filesystem::create_directories(a.run.settings.path() / "ABCD.DAT");
  std::vector<std::string> told;
  const auto boxTexts = [&a] {
    std::vector<std::string> texts;
    for (const auto& [box, answer] : a.run.platform->boxes()) texts.push_back(box.text);
    return texts;
  };
  a.app->checks.push_back({2500, [&] {
                             ASSERT_EQ(rightCount(), 1) << "the answer was counted";
                             leave();
                           }});
  a.app->checks.push_back({2800, [&] {
                             ASSERT_EQ(a.app->CurrentScene(), SceneTable[kHubSlot]);
                             told = boxTexts();
                             EXPECT_TRUE(CurrentProgress->IsDirty());
                             a.Enter();
                           }});
  // A second failure of the run is not told again.
  a.app->checks.push_back({4500, answerRight});
  a.app->checks.push_back({5000, [&] {
                             ASSERT_EQ(rightCount(), 2);
                             leave();
                           }});
  a.app->checks.push_back({5300, [&] {
                             EXPECT_EQ(boxTexts(), told);
                             std::filesystem::remove(file);
                             a.Enter();
                           }});
  a.app->checks.push_back({7000, answerRight});
  a.app->checks.push_back({7500, [&] {
                             ASSERT_EQ(rightCount(), 3);
                             leave();
                           }});
  a.app->checks.push_back({7800, [&] { EXPECT_FALSE(CurrentProgress->IsDirty()); }});
  testing::internal::CaptureStderr();
  EXPECT_EQ(a.run.Run(), 1);
  const std::string errors = testing::internal::GetCapturedStderr();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], "Unable to save ABCD's progress in " + file.string() +
                         ": a folder stands in its place.  It is kept for now, and tried again when an "
                         "activity ends, when another child signs in and when the program ends.");
  EXPECT_NE(errors.find("cannot save ABCD's progress in " + file.string() + ": a folder stands in its place"),
            std::string::npos)
      << errors;
  // Every answer of the run, those of the failed saves too.
  std::ifstream written(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(written, line);) lines.push_back(line);
  // The version line, 18 counter lines and the line naming the child.
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines.back(), "Player=ABCD");
  EXPECT_EQ(lines[1 + kProgressGroup * 3].substr(0, 4), "3,0,");
}

// The counter lines of a progress file; empty when there is none.
std::vector<std::string> FileLines(const std::filesystem::path& file) {
  std::ifstream written(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(written, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> BoxTexts(const TitleRun& run) {
  std::vector<std::string> texts;
  for (const auto& [box, answer] : run.platform->boxes()) texts.push_back(box.text);
  return texts;
}

// Progress left unsaved by a failed save is tried once more when another child signs in: written when its
// file can be, else told there and then, in the sign-in's box and on stderr, as lost.
TEST(ActivityScene, UnsavedProgressIsTriedOnceMoreWhenAnotherChildSignsIn) {
  for (const bool freed : {true, false}) {
    SCOPED_TRACE(freed ? "the file freed first" : "the file still blocked");
    const std::string right =
        Click(1500, Centre(kRightBox.left, kRightBox.right), Centre(kRightBox.top, kRightBox.bottom));
    ActivityRun a(right + "6000 text \"ef\"\n6300 key return\n", 9000);
    const auto file = a.run.data.path() / "Data" / "ABCD.DAT";
    std::filesystem::create_directories(file);
    // And at its kept copy's name in the settings folder: the save can be neither made nor kept.
    std::filesystem::create_directories(a.run.settings.path() / "ABCD.DAT");
    a.app->checks.push_back({2500, [&] {
                               ASSERT_EQ(CurrentProgress->GetRight(kProgressGroup, 0), 1);
                               EventCommand(a.activity.get(), SceneEvent::kQuitRule, 1).Post();
                             }});
    a.app->checks.push_back({2800, [&] {
                               ASSERT_EQ(a.app->CurrentScene(), SceneTable[kHubSlot]);
                               ASSERT_TRUE(CurrentProgress->IsDirty());
                               if (freed) std::filesystem::remove(file);
                               MMCommand* change = a.app->MakeChangeScenesCommand(TheSignInScene, nullptr);
                               change->Post();
                               delete change;
                             }});
    a.app->checks.push_back({8000, [&] { EXPECT_STREQ(CurrentProgress->PlayerName(), "EF"); }});
    testing::internal::CaptureStderr();
    EXPECT_EQ(a.run.Run(), 1);
    const std::string errors = testing::internal::GetCapturedStderr();
    const std::vector<std::string> told = BoxTexts(a.run);
    ASSERT_FALSE(told.empty());
    EXPECT_NE(told[0].find("Unable to save ABCD's progress in " + file.string()), std::string::npos);
    if (freed) {
      const std::vector<std::string> lines = FileLines(file);
      // The version line, 18 counter lines and the line naming the child.
      ASSERT_EQ(lines.size(), 20u);
      EXPECT_EQ(lines.back(), "Player=ABCD");
      EXPECT_EQ(lines[1 + kProgressGroup * 3].substr(0, 4), "1,0,");
      EXPECT_EQ(told.size(), 1u) << "nothing more is told";
    } else {
      const std::string lost = "ABCD's progress of this session could not be saved in " + file.string() +
                               ": a folder stands in its place.";
      ASSERT_EQ(told.size(), 2u);
      EXPECT_EQ(told[1], lost + "  It is lost.");
      EXPECT_NE(errors.find("lumora: " + lost.substr(0, lost.size() - 1)), std::string::npos) << errors;
      EXPECT_TRUE(std::filesystem::is_directory(file));
    }
    a.activity.reset();
  }
}

// However the program ends (its own quit, the window closed, a termination request), progress that could not
// be written yet is tried once more: it is in the file when the file could be written by then, else the
// teacher is told, in a box and on stderr, that it could not be saved, and where it was to go. No box
// promises a save that will not come.
TEST(ActivityScene, UnsavedProgressIsTriedOnceMoreWhenTheProgramEnds) {
  struct End {
    const char* name;
    std::function<void(ObservedTitleApp&)> end;
  };
  const End ends[] = {
      {"its own quit",
       [](ObservedTitleApp& app) {
         MMCommand* quit = app.MakeQuitCommand();
         quit->Post();
         delete quit;
       }},
      {"the window closed", [](ObservedTitleApp&) {}},  // "close" in the script
      {"a termination request", [](ObservedTitleApp&) { plat::request_termination(); }},
  };
  for (const End& e : ends) {
    for (const bool inActivity : {false, true}) {
      for (const bool freed : {true, false}) {
        SCOPED_TRACE(std::string(e.name) + (inActivity ? ", in the activity" : ", in the hub") +
                     (freed ? ", the file freed first" : ", the file still blocked"));
        const bool closed = std::string(e.name) == "the window closed";
        const std::string right =
            Click(1500, Centre(kRightBox.left, kRightBox.right), Centre(kRightBox.top, kRightBox.bottom));
        ActivityRun a(right + (closed ? "3200 close\n" : ""), 20000);
        const auto file = a.run.data.path() / "Data" / "ABCD.DAT";
        std::filesystem::create_directories(file);
        // And at its kept copy's name in the settings folder: the save can be neither made nor kept.
        std::filesystem::create_directories(a.run.settings.path() / "ABCD.DAT");
        a.app->checks.push_back({2500, [&] {
                                   ASSERT_EQ(CurrentProgress->GetRight(kProgressGroup, 0), 1);
                                   if (!inActivity)
                                     EventCommand(a.activity.get(), SceneEvent::kQuitRule, 1).Post();
                                 }});
        a.app->checks.push_back({3000, [&] {
                                   if (freed) std::filesystem::remove(file);
                                   e.end(*a.app);
                                 }});
        a.app->MustEndBefore(4000, "the program ends");
        testing::internal::CaptureStderr();
        EXPECT_EQ(a.run.Run(), 1);
        const std::string errors = testing::internal::GetCapturedStderr();
        const std::vector<std::string> told = BoxTexts(a.run);
        // Leaving the activity for the hub failed to save, and told so.
        const std::size_t toldBefore = inActivity ? 0 : 1;
        for (const std::string& text : told) EXPECT_EQ(text.find("kept until"), std::string::npos) << text;
        if (freed) {
          const std::vector<std::string> lines = FileLines(file);
          // The version line, 18 counter lines and the line naming the child.
          ASSERT_EQ(lines.size(), 20u);
          EXPECT_EQ(lines.back(), "Player=ABCD");
          EXPECT_EQ(lines[1 + kProgressGroup * 3].substr(0, 4), "1,0,");
          EXPECT_EQ(told.size(), toldBefore);
        } else {
          const std::string lost = "ABCD's progress of this session could not be saved in " + file.string() +
                                   ": a folder stands in its place";
          ASSERT_EQ(told.size(), toldBefore + 1);
          EXPECT_EQ(told.back(), lost + ".  It is lost.");
          EXPECT_NE(errors.find("lumora: " + lost + "\n"), std::string::npos) << errors;
        }
        a.activity.reset();
      }
    }
  }
}

TEST(ActivityScene, TheLevelPanelSetsTheLevelAndANewChildBringsTheirs) {
  const int levelY = DemoLayout::kLevelY + 28;
  const auto levelX = [](int level) { return DemoLayout::kLevelX + level * DemoLayout::kLevelStep + 28; };
  ActivityRun a(Click(3000, levelX(2), levelY) + Click(3500, levelX(2), levelY), 8000);
  a.app->checks.push_back({3300, [&] {
                             EXPECT_EQ(a.activity->Level(), 2);
                             EXPECT_EQ(PlayerLevel, 0);
                           }});
  a.app->checks.push_back({3800, [&] {
                             EXPECT_EQ(a.activity->Level(), 2);
                             a.activity->SetLevel(7);
                             EXPECT_EQ(a.activity->Level(), 2);
                             a.activity->SetLevel(-3);
                             EXPECT_EQ(a.activity->Level(), 0);
                             a.activity->SetLevel(2);
                             a.activity->GoToHub();
                           }});
  // Back in the activity the level is still the one chosen there.
  a.app->checks.push_back({4200, [&] { a.Enter(); }});
  a.app->checks.push_back({4500, [&] {
                             EXPECT_EQ(a.activity->Level(), 2);
                             a.activity->GoToHub();
                           }});
  // A new child signs in at level 1: the activity takes it at its next Enter, and none of the last child's
  // solved problems stays on its meters.
  a.app->checks.push_back({5000, [&] {
                             a.activity->LevelCounters() = {2, 1, 2};
                             PlayerLevel = 1;
                             a.activity->StartForNewChild();
                             a.Enter();
                           }});
  a.app->checks.push_back({5300, [&] {
                             EXPECT_EQ(a.activity->Level(), 1);
                             EXPECT_EQ(a.activity->LevelCounters(), (std::array<std::int16_t, 3>{0, 0, 0}));
                           }});
  EXPECT_EQ(a.run.Run(), 1);
}

TEST(CertificateText, TheFontSizeIsTheFirstThatIsTooWide) {
  TitleRun run;
  auto& app = run.Make("", 500);
  bool ran = false;
  app.checks.push_back({100, [&] {
                          ran = true;
                          MMEnclosure* root = app.GetCanvasRoot();
                          const int sample = demo::lumora::ActivityStrings::kSampleText;
                          const auto width = [&](int size) {
                            MMFont font("Times", size, 400);
                            MMStringArtist artist(GetTitleString(sample), 100);
                            artist.SetFontAndStyle(&font, 11, 0, 2);
                            root->AddArtist(&artist);
                            const MMRect box = artist.MeasuredBox();
                            root->RemoveArtist(&artist);
                            return box.right - box.left;
                          };
                          for (float share : {0.3f, 0.6f}) {
                            SCOPED_TRACE(share);
                            const int size = FitFontSize(600, root, share, sample);
                            EXPECT_EQ(size % 5, 0);
                            EXPECT_GT(width(size), 600 * share);
                            EXPECT_LE(width(size - 5), 600 * share);
                          }
                          EXPECT_EQ(FitFontSize(0, root, 0.5f, sample), 5);
                          // A text that never gets wide (title string 2 is empty) stops at the cap.
                          EXPECT_EQ(FitFontSize(600, root, 0.5f, 2), kMaxFitFontSize);
                        }});
  EXPECT_EQ(run.Run(), 1);
  EXPECT_TRUE(ran);
}

}  // namespace
