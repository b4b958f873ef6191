// The general store on the real title, headless, through the hub: the walk-through signs a child in, opens
// the door of slot 4 and spells AB on the letter buttons (a wrong letter first, or not); the child's progress
// file then holds the counts on group 3, and a medal won on the third word even when home cuts its praise
// short.
#include "classroom/shell/activity/medal_meter.h"
#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/progress/player_progress.h"
#include "classroom/shell/scenes/scene_table.h"
#include "classroom/words/general_store/general_store_scene.h"
#include "classroom/words/general_store/general_store_word.h"
#include "classroom/words/word_scenes.h"
#include "datakit/classroom/classroom_records.h"
#include "demo/lumora/common/lumora_demo_tour.h"
#include "demo/lumora/words/lumora_demo_general_store.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/artists/mm_string_artist.h"
#include "tests/classroom/harness/progress_line.h"
#include "tests/classroom/harness/script_lines.h"
#include "tests/classroom/title_run.h"

namespace {

using demo::lumora::DemoLayout;
using demo::lumora::GeneralStoreLayout;
using demo::lumora::TourScript;
using L = GeneralStoreLayout;

int ButtonPixel(TitleRun& run, char letter) {
  const auto [x, y] = demo::lumora::store_button_centre(letter);
  return run.PixelAt(x - 16, y - 16);
}

struct StoreCase {
  const char* name;
  bool wrongFirst;
  const char* expected;
};

class GeneralStoreWalk : public testing::TestWithParam<StoreCase> {};

TEST_P(GeneralStoreWalk, SpellingTheItemsNameIsCountedOnGroupThree) {
  const StoreCase c = GetParam();
  RegisterWordScenes();
  TitleRun run;
  std::string script = demo::lumora::general_store_tour().second;
  if (!c.wrongFirst) script = title_script::Edit(script, {"wrong"});
  auto& app = run.Make(script, 40000);
  GeneralStoreScene* scene = nullptr;
  app.checks = {
      {13900,
       [&] {
         scene = TheGeneralStoreScene;
         ASSERT_NE(scene, nullptr);
         ASSERT_EQ(app.CurrentScene(), SceneTable[kGeneralStoreSlot]);
         ASSERT_NE(scene->Word(), nullptr);
         EXPECT_EQ(scene->Word()->Text(), "AB");
         EXPECT_EQ(scene->Word()->CurrentLetter(), 'A');
         EXPECT_EQ(scene->ShoppingList().size(), 6u);
         // Both letters under the label, every button lit.
         for (int i = 0; i < 2; ++i)
           EXPECT_EQ(scene->Word()->Letter(i)->GetLayer(), GeneralStoreWord::kLetterLayer);
         EXPECT_EQ(ButtonPixel(run, 'X'), L::kLitIndex);
         EXPECT_EQ(ButtonPixel(run, 'A'), L::kLitIndex);
       }},
      {14300,
       [&] {
         ASSERT_NE(scene, nullptr);
         EXPECT_EQ(CurrentProgress->GetWrong(GeneralStoreScene::kProgressGroup, 0), c.wrongFirst ? 1 : 0);
         // Only the pressed button dims.
         EXPECT_EQ(ButtonPixel(run, 'X'), c.wrongFirst ? L::kDimIndex : L::kLitIndex);
         EXPECT_EQ(ButtonPixel(run, 'A'), L::kLitIndex);
         EXPECT_EQ(scene->Word()->CurrentLetter(), 'A');
       }},
      {15000,
       [&] {
         ASSERT_NE(scene, nullptr);
         ASSERT_NE(scene->Word(), nullptr);
         // A uncovered, the next letter sought, every button lit again.
         EXPECT_EQ(scene->Word()->Letter(0)->GetLayer(), GeneralStoreWord::kUncoveredLayer);
         EXPECT_EQ(scene->Word()->Letter(1)->GetLayer(), GeneralStoreWord::kLetterLayer);
         EXPECT_EQ(scene->Word()->CurrentLetter(), 'B');
         EXPECT_EQ(ButtonPixel(run, 'X'), L::kLitIndex);
         EXPECT_EQ(CurrentProgress->GetRight(GeneralStoreScene::kProgressGroup, 0), 1);
         EXPECT_EQ(CurrentProgress->GetPlayed(GeneralStoreScene::kProgressGroup, 0), 0);
       }},
      {15700,
       [&] {
         ASSERT_NE(scene, nullptr);
         ASSERT_NE(scene->Word(), nullptr);
         EXPECT_EQ(scene->Word()->Letter(1)->GetLayer(), GeneralStoreWord::kUncoveredLayer);
         // No letter is taken while the word is spelled.
         EXPECT_EQ(ButtonPixel(run, 'A'), L::kDimIndex);
       }},
      {23500,
       [&] {
         EXPECT_EQ(app.CurrentScene(), SceneTable[kHubSlot]);
         EXPECT_EQ(TheGeneralStoreScene, nullptr);
         EXPECT_EQ(ProgressLine(run.data.path() / "Data" / "S.DAT", GeneralStoreScene::kProgressGroup, 0),
                   c.expected);
       }},
  };
  EXPECT_EQ(run.Run(), 1);
}

INSTANTIATE_TEST_SUITE_P(Walks, GeneralStoreWalk,
                         testing::Values(StoreCase{"RightLetters", false, "2,0,0,1"},
                                         StoreCase{"WrongLetterFirst", true, "2,1,0,1"}),
                         [](const testing::TestParamInfo<StoreCase>& info) {
                           return std::string(info.param.name);
                         });

// A hurried child's double click on the right letter is one answer: the walk with its A pressed a second
// time, as a double click does, leaves what the walk leaves, and A stays lit for the next letter. A second
// press later than a double click is an answer of its own: a wrong letter while B is sought.
struct SecondPressCase {
  const char* name;
  int afterMs;  // the second press of A, this long after the walk's
  bool judged;
};

class GeneralStoreSecondPress : public testing::TestWithParam<SecondPressCase> {};

TEST_P(GeneralStoreSecondPress, IsAnAnswerOnlyLaterThanADoubleClick) {
  const SecondPressCase c = GetParam();
  RegisterWordScenes();
  TitleRun run;
  const std::string walk = demo::lumora::general_store_tour().second;
  const int pressedAt = title_script::TimeOf(walk, "A: uncovered");
  ASSERT_GT(pressedAt, 0);
  const auto [x, y] = demo::lumora::store_button_centre('A');
  const std::string again =
      std::to_string(pressedAt + c.afterMs) + " " + demo::lumora::TourScript::click(x, y);
  auto& app = run.Make(title_script::Edit(walk, {}, {again}), 40000);
  app.checks = {{static_cast<std::uint32_t>(pressedAt + 900), [&] {
                   ASSERT_NE(TheGeneralStoreScene, nullptr);
                   ASSERT_NE(TheGeneralStoreScene->Word(), nullptr);
                   EXPECT_EQ(TheGeneralStoreScene->Word()->CurrentLetter(), 'B');
                   EXPECT_EQ(ButtonPixel(run, 'A'), c.judged ? L::kDimIndex : L::kLitIndex);
                 }}};
  EXPECT_EQ(run.Run(), 1);
  EXPECT_EQ(ProgressLine(run.data.path() / "Data" / "S.DAT", GeneralStoreScene::kProgressGroup, 0),
            c.judged ? "2,2,0,1" : "2,1,0,1");
}

INSTANTIATE_TEST_SUITE_P(Walks, GeneralStoreSecondPress,
                         testing::Values(SecondPressCase{"DoubleClick", 70, false},
                                         SecondPressCase{"DoubleClickInOneMoment", 0, false},
                                         SecondPressCase{"LaterThanADoubleClick", 600, true}),
                         [](const testing::TestParamInfo<SecondPressCase>& info) {
                           return std::string(info.param.name);
                         });

// The disc's item named AA: a word whose letter is doubled.
void ItemNamedAA(TitleRun& run) {
  std::string error;
  ASSERT_TRUE(demo::lumora::write_disc(run.disc.path(), error, [](auto& script, auto&) {
    auto& strings = script.record(0);
    const auto name = static_cast<std::int16_t>(strings.row_count());
    strings.tagged(0).text_at(2, "AA");
    auto& item = script.record(L::kItem);
    item = datakit::ScriptRecordBuilder(item.row_width());
    datakit::classroom::long_row(item, 0, demo::lumora::picture_id(demo::lumora::kDoorOff));
    datakit::classroom::short_row(item, 1, name);
    datakit::classroom::long_row(item, 8, demo::lumora::sound_id(demo::lumora::kShortVoice));
  })) << error;
}

// A doubled letter is pressed twice: the second press, even within the double-click time, answers the
// letter the word seeks next.
struct DoubledCase {
  const char* name;
  int afterMs;  // the second press of A, this long after the first
};

class GeneralStoreDoubledLetter : public testing::TestWithParam<DoubledCase> {};

TEST_P(GeneralStoreDoubledLetter, IsTwoRightAnswersAndASpelledWord) {
  const DoubledCase c = GetParam();
  RegisterWordScenes();
  TitleRun run;
  ItemNamedAA(run);
  TourScript tour("Spell AA, the second A soon after the first.");
  const auto [x, y] = demo::lumora::store_button_centre('A');
  tour.sign_in_and_open_door('S', kGeneralStoreSlot);
  constexpr int kFirstAt = 14500;
  tour.line(kFirstAt, TourScript::click(x, y), "A");
  tour.line(kFirstAt + c.afterMs, TourScript::click(x, y), "A again");
  tour.line(20000, TourScript::click(DemoLayout::kHomeX + 32, DemoLayout::kHomeY + 40), "home");
  tour.leave_from_hub(24000);
  auto& app = run.Make(tour.named("doubled").second, 40000);
  app.checks = {{static_cast<std::uint32_t>(kFirstAt + c.afterMs + 300), [&] {
                   GeneralStoreScene* scene = TheGeneralStoreScene;
                   ASSERT_NE(scene, nullptr);
                   ASSERT_NE(scene->Word(), nullptr);
                   ASSERT_EQ(scene->Word()->Text(), "AA");
                   for (int i = 0; i < 2; ++i)
                     EXPECT_EQ(scene->Word()->Letter(i)->GetLayer(), GeneralStoreWord::kUncoveredLayer) << i;
                 }}};
  EXPECT_EQ(run.Run(), 1);
  EXPECT_EQ(ProgressLine(run.data.path() / "Data" / "S.DAT", GeneralStoreScene::kProgressGroup, 0),
            "2,0,0,1");
}

INSTANTIATE_TEST_SUITE_P(Walks, GeneralStoreDoubledLetter,
                         testing::Values(DoubledCase{"WithinADoubleClick", 250},
                                         DoubledCase{"QuickDoubleClick", 70},
                                         DoubledCase{"LaterThanADoubleClick", 900}),
                         [](const testing::TestParamInfo<DoubledCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

namespace {

// Five seconds after a right letter, with no other letter clicked, the presenter asks for the next one; a
// right letter stops a prompt that is still waiting.
TEST(GeneralStoreTimer, PromptsForTheNextLetterOnlyAfterFiveQuietSeconds) {
  RegisterWordScenes();
  TitleRun run;
  const std::string script =
      title_script::Edit(demo::lumora::general_store_tour().second, {"wrong", "uncovered", "spelled"});
  auto& app = run.Make(script, 40000);
  GeneralStoreScene* scene = nullptr;
  app.checks = {
      {13900,
       [&] {
         scene = TheGeneralStoreScene;
         ASSERT_NE(scene, nullptr);
         scene->OnLetter('a');  // lower case finds the upper-case letter
       }},
      {14200,
       [&] {
         ASSERT_NE(scene, nullptr);
         ASSERT_NE(scene->Word(), nullptr);
         EXPECT_EQ(scene->Word()->CurrentLetter(), 'B');
         EXPECT_NE(scene->Timer()->GetState(), MMCooperativeThread::kInactive);
         EXPECT_FALSE(scene->Timer()->Spoken());
       }},
      {18500, [&] { EXPECT_FALSE(scene->Timer()->Spoken()) << "not before five seconds"; }},
      {19300,
       [&] {
         EXPECT_TRUE(scene->Timer()->Spoken());
         EXPECT_NE(scene->GetPresenter()->IsBusy(), 0);
         scene->OnLetter('B');
       }},
      {19400,
       [&] {
         EXPECT_EQ(scene->Timer()->GetState(), MMCooperativeThread::kInactive)
             << "a right letter stops the timer";
         EXPECT_EQ(CurrentProgress->GetPlayed(GeneralStoreScene::kProgressGroup, 0), 1);
       }},
  };
  EXPECT_EQ(run.Run(), 1);
}

}  // namespace

namespace {

using demo::lumora::DemoLayout;
using demo::lumora::TourScript;

// The third word fills the medal meter; home is clicked while the word is still being spelled aloud. The
// medal is the child's all the same: the progress file holds it when the program has ended.
TEST(GeneralStoreMedal, IsKeptWhenHomeCutsThePraiseShort) {
  RegisterWordScenes();
  TitleRun run;
  TourScript tour("Spell AB three times; home during the third praise.");
  const auto button = [](char c) {
    const auto [x, y] = demo::lumora::store_button_centre(c);
    return TourScript::click(x, y);
  };
  tour.sign_in_and_open_door('S', kGeneralStoreSlot);
  constexpr int kWordsAt[3] = {14500, 23500, 32500};
  for (const int at : kWordsAt) {
    tour.line(at, button('A'));
    tour.line(at + 500, button('B'));
  }
  constexpr int kHomeAt = kWordsAt[2] + 1500;
  tour.line(kHomeAt, TourScript::click(DemoLayout::kHomeX + 32, DemoLayout::kHomeY + 40), "home");
  tour.leave_from_hub(kHomeAt + 5000);
  auto& app = run.Make(tour.named("medal").second, 60000);
  std::vector<std::pair<std::uint32_t, std::function<void()>>> checks;
  for (const int at : kWordsAt) {
    checks.push_back({static_cast<std::uint32_t>(at - 100), [&run, &app] {
                        GeneralStoreScene* scene = TheGeneralStoreScene;
                        ASSERT_NE(scene, nullptr);
                        ASSERT_EQ(app.CurrentScene(), SceneTable[kGeneralStoreSlot]);
                        ASSERT_NE(scene->Word(), nullptr);
                        EXPECT_EQ(scene->Word()->CurrentLetter(), 'A') << "the word is ready to be spelled";
                        EXPECT_EQ(ButtonPixel(run, 'A'), L::kLitIndex);
                      }});
  }
  checks.push_back({kHomeAt - 50, [] {
                      GeneralStoreScene* scene = TheGeneralStoreScene;
                      ASSERT_NE(scene, nullptr);
                      ASSERT_NE(scene->GetMedalMeter(), nullptr);
                      EXPECT_EQ(scene->GetMedalMeter()->Count(), scene->GetMedalMeter()->Target());
                      EXPECT_NE(scene->GetPresenter()->IsBusy(), 0) << "the praise is still spoken";
                    }});
  app.checks = checks;
  EXPECT_EQ(run.Run(), 1);
  EXPECT_LT(app.GetTime(), 60000u) << "the run did not end the program";
  EXPECT_EQ(ProgressLine(run.data.path() / "Data" / "S.DAT", GeneralStoreScene::kProgressGroup, 0),
            "6,0,1,3");
}

}  // namespace
