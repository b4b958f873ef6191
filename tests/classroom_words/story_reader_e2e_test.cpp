// The story reader on the real title, headless, through the hub: a child signs in and opens the reader's
// door; the page is read aloud line by line in step with its sounds, then the child clicks word buttons; the
// right word fills the open place, the page is read again as the praise and the game goes on; home, and the
// child's progress file holds the counts on group 2. And the demo's walk-through of the reader, played whole.
#include <fstream>
#include <string>
#include <vector>

#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/controls/hot_spot.h"
#include "classroom/shell/controls/text_button.h"
#include "classroom/shell/progress/player_progress.h"
#include "classroom/shell/scenes/hub/hub_scene.h"
#include "classroom/words/story_reader/blink_thread.h"
#include "classroom/words/story_reader/reader_button.h"
#include "classroom/words/story_reader/story_game.h"
#include "classroom/words/story_reader/story_line.h"
#include "classroom/words/story_reader/story_page.h"
#include "classroom/words/story_reader/story_reader_scene.h"
#include "classroom/words/story_reader/story_reader_thread.h"
#include "classroom/words/word_scenes.h"
#include "demo/lumora/common/lumora_demo_tour.h"
#include "demo/lumora/words/lumora_demo_story_reader.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/mm_applicator.h"
#include "tests/classroom/harness/progress_line.h"
#include "tests/classroom/title_run.h"

namespace {

using demo::lumora::DemoLayout;
using demo::lumora::StoryReaderLayout;
using demo::lumora::TourScript;
using L = StoryReaderLayout;
constexpr int kGroup = StoryReaderScene::kProgressGroup;

StoryReaderScene* Scene() {
  return dynamic_cast<StoryReaderScene*>(SceneAt(kStoryReaderSlot));
}

// The middle of the board of the word button showing `word`.
MMPoint ButtonOf(const StoryPage* page, const std::string& word) {
  for (const StoryPage::WordButton& slot : page->Buttons()) {
    if (slot.text != word || slot.picture == nullptr) continue;
    const MMRect r = slot.picture->GetArtist()->GetBounds();
    return {static_cast<std::int16_t>((r.left + r.right) / 2),
            static_cast<std::int16_t>((r.top + r.bottom) / 2)};
  }
  return {-1, -1};
}

const StoryPage::WordButton* SlotOf(const StoryPage* page, const std::string& word) {
  for (const StoryPage::WordButton& slot : page->Buttons())
    if (slot.text == word) return &slot;
  return nullptr;
}

struct Sample {
  std::uint32_t time;
  bool first, second;
};
// The first and last sample times at which a line had the reading colour, within [from, to).
std::pair<int, int> LitSpan(const std::vector<Sample>& samples, bool second, std::uint32_t from,
                            std::uint32_t to) {
  int begin = -1, end = -1;
  for (const Sample& s : samples) {
    if (s.time < from || s.time >= to || !(second ? s.second : s.first)) continue;
    if (begin < 0) begin = static_cast<int>(s.time);
    end = static_cast<int>(s.time);
  }
  return {begin, end};
}

struct StoryCase {
  const char* name;
  bool wrongFirst;
  std::string expected;
};

class StoryReaderThroughTheHub : public testing::TestWithParam<StoryCase> {};

TEST_P(StoryReaderThroughTheHub, TheRightWordCompletesThePageAndTheGameGoesOn) {
  const StoryCase c = GetParam();
  RegisterWordScenes();
  TitleRun run;
  TourScript script("story reader");
  script.sign_in_and_open_door('R', kStoryReaderSlot);
  script.line(11400, TourScript::click(320, 240));
  script.line(30000, TourScript::click(DemoLayout::kHomeX + 30, DemoLayout::kHomeY + 30));
  script.line(31000, TourScript::click(320, 240));
  auto& app = run.Make(script.named("").second, 34000);
  std::vector<Sample> samples;
  const StoryPage* page = nullptr;
  for (std::uint32_t t = 11500; t < 22000; t += 50) {
    app.checks.emplace_back(t, [&, t] {
      StoryReaderScene* scene = Scene();
      if (scene == nullptr || app.CurrentScene() != scene || scene->CurrentPage() == nullptr) return;
      const auto& lines = scene->CurrentPage()->Lines();
      if (lines.size() < 2) return;
      samples.push_back({t, lines[0]->Colour() == StoryLine::kReadingColour,
                         lines[1]->Colour() == StoryLine::kReadingColour});
    });
  }
  app.checks.emplace_back(16500, [&] {
    StoryReaderScene* scene = Scene();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(app.CurrentScene(), scene);
    page = scene->CurrentPage();
    ASSERT_NE(page, nullptr);
    // "The", "cat sat on the", the open place, ".": read through, the buttons up, the marker blinking.
    ASSERT_EQ(page->Lines().size(), 4u);
    EXPECT_STREQ(page->Lines()[0]->GetText(), "The");
    EXPECT_STREQ(page->Lines()[1]->GetText(), "cat sat on the");
    EXPECT_TRUE(page->Lines()[2]->IsOpen());
    EXPECT_EQ(page->PendingLine(), page->Lines()[2]);
    EXPECT_TRUE(page->Reader()->IsIdleAndInactive());
    EXPECT_NE(page->Blink()->GetState(), MMCooperativeThread::kInactive);
    EXPECT_TRUE(scene->ReadButton()->Enabled());
    ASSERT_EQ(page->Buttons().size(), 4u);
    for (const StoryPage::WordButton& slot : page->Buttons()) EXPECT_TRUE(slot.shown) << slot.text;
    ASSERT_NE(SlotOf(page, "mat"), nullptr);
    // The two words of the place (mat, rug) and two of the three extra ones.
    EXPECT_NE(SlotOf(page, "rug"), nullptr);
    std::string wrong;
    for (const char* extra : {"hat", "sun", "dog"})
      if (wrong.empty() && SlotOf(page, extra) != nullptr) wrong = extra;
    ASSERT_FALSE(wrong.empty());
    if (c.wrongFirst) {
      const MMPoint button = ButtonOf(page, wrong);
      run.ClickAt(16600, button.x, button.y);
    }
    // The read button reads the page again from the top; the word clicked meanwhile stops that reading.
    if (!c.wrongFirst) run.ClickAt(16550, L::kReadX + L::kReadSize / 2, L::kReadY + L::kReadSize / 2);
    const MMPoint mat = ButtonOf(page, "mat");
    run.ClickAt(17200, mat.x, mat.y);
  });
  app.checks.emplace_back(16900, [&] {
    if (c.wrongFirst) return;
    EXPECT_EQ(page->Reader()->GetState(), MMCooperativeThread::kRunning);
    EXPECT_EQ(page->Lines()[0]->Colour(), StoryLine::kReadingColour);
  });
  app.checks.emplace_back(17000, [&] {
    if (!c.wrongFirst) return;
    EXPECT_EQ(CurrentProgress->GetWrong(kGroup, 0), 1);
    // The wrong button is dimmed and takes no more clicks; the place stays open.
    int dimmed = 0;
    for (const StoryPage::WordButton& slot : page->Buttons())
      dimmed += slot.button->Spot()->enabled == 0 ? 1 : 0;
    EXPECT_EQ(dimmed, 1);
    EXPECT_EQ(page->PendingLine(), page->Lines()[2]);
  });
  app.checks.emplace_back(17400, [&] {
    StoryReaderScene* scene = Scene();
    ASSERT_EQ(scene->CurrentPage(), page);
    EXPECT_STREQ(page->Lines()[2]->GetText(), "MAT");
    EXPECT_EQ(page->PendingLine(), nullptr);
    EXPECT_TRUE(scene->Game()->PageDone());
    EXPECT_FALSE(scene->ReadButton()->Enabled());
    for (const StoryPage::WordButton& slot : page->Buttons()) EXPECT_FALSE(slot.shown) << slot.text;
    EXPECT_EQ(CurrentProgress->GetRight(kGroup, 0), 1);
    EXPECT_EQ(scene->LevelCounters()[0], 1);
  });
  app.checks.emplace_back(26000, [&] {
    // The praise reading reached its done command: the game went on to a new page (a new story, as the
    // story's only page is complete), which is being read.
    StoryReaderScene* scene = Scene();
    ASSERT_NE(scene->CurrentPage(), nullptr);
    EXPECT_NE(scene->CurrentPage(), page);
    EXPECT_TRUE(scene->CurrentPage()->Lines()[2]->IsOpen());
    EXPECT_EQ(CurrentProgress->GetPlayed(kGroup, 0), 1);
  });
  app.checks.emplace_back(33500, [&] {
    EXPECT_EQ(app.CurrentScene(), TheHubScene);
    EXPECT_EQ(ProgressLine(run.data.path() / "Data" / "R.DAT", kGroup, 0), c.expected);
  });
  EXPECT_EQ(run.Run(), 1);

  // The first reading: "The" lights for its sound's 600 ms, then "cat sat on the" for its 1200 ms; never
  // both.
  const auto [theFrom, theTo] = LitSpan(samples, false, 11500, 16500);
  const auto [catFrom, catTo] = LitSpan(samples, true, 11500, 16500);
  ASSERT_GE(theFrom, 0);
  ASSERT_GE(catFrom, 0);
  EXPECT_NEAR(theTo - theFrom, L::kFirstPieceMs, 150);
  EXPECT_NEAR(catTo - catFrom, L::kSecondPieceMs, 150);
  // The next line waits for the channel to fall silent (the device's queue, well under a second).
  EXPECT_GT(catFrom, theTo);
  EXPECT_LE(catFrom - theTo, 800);
  for (const Sample& s : samples) EXPECT_FALSE(s.first && s.second) << s.time;
  // The praise reading lights them again after the right word.
  const auto [praiseFrom, praiseTo] = LitSpan(samples, true, 17400, 22000);
  EXPECT_GE(praiseFrom, 0);
  EXPECT_NEAR(praiseTo - praiseFrom, L::kSecondPieceMs, 150);
}

INSTANTIATE_TEST_SUITE_P(StoryReader, StoryReaderThroughTheHub,
                         testing::Values(StoryCase{"RightWord", false, "1,0,0,1"},
                                         StoryCase{"WrongWordFirst", true, "1,1,0,1"}),
                         [](const testing::TestParamInfo<StoryCase>& info) {
                           return std::string(info.param.name);
                         });

// Three pages completed at the first level earn the medal: the medal screen shows; it is closed, the child
// goes home, and the progress file holds the right words, three played pages and the medal.
TEST(StoryReaderMedal, ThreeCompletedPagesEarnTheMedalThatTheProgressFileKeeps) {
  using demo::lumora::ActivityLayout;
  RegisterWordScenes();
  TitleRun run;
  TourScript script("story reader, to the medal");
  script.sign_in_and_open_door('R', kStoryReaderSlot);
  script.line(11400, TourScript::click(320, 240));
  auto& app = run.Make(script.named("").second, 60000);
  const StoryLine* answered = nullptr;  // the open place whose word is on its way
  int rightWords = 0;
  std::uint32_t medalShownAt = 0;
  for (std::uint32_t t = 12000; t < 50000; t += 100) {
    app.checks.emplace_back(t, [&, t] {
      StoryReaderScene* scene = Scene();
      if (scene == nullptr || app.CurrentScene() != scene) return;
      // The medal screen: closed, then home.
      if (medalShownAt == 0 && run.PixelAt(ActivityLayout::kMedalX + 30, ActivityLayout::kMedalY + 280) ==
                                   demo::lumora::kBoardIndex) {
        medalShownAt = t;
        EXPECT_EQ(CurrentProgress->GetPlayed(kGroup, 0), 3);
        EXPECT_EQ(CurrentProgress->GetMedals(kGroup, 0), 1);
        run.ClickAt(t + 300, ActivityLayout::kCloseX + 60, ActivityLayout::kMedalButtonY + 25);
        run.ClickAt(t + 3000, DemoLayout::kHomeX + 30, DemoLayout::kHomeY + 30);
      }
      // Each open place, once the page is read and its buttons are up: a button whose word fits.
      const StoryPage* page = scene->CurrentPage();
      if (medalShownAt != 0 || page == nullptr || page->PendingLine() == nullptr ||
          page->PendingLine() == answered || !page->Reader()->IsIdleAndInactive())
        return;
      for (const StoryPage::WordButton& slot : page->Buttons()) {
        if (!slot.shown || !page->PendingLine()->IsQuestionWord(slot.text.c_str())) continue;
        answered = page->PendingLine();
        ++rightWords;
        const MMPoint button = ButtonOf(page, slot.text);
        run.ClickAt(t + 100, button.x, button.y);
        return;
      }
    });
  }
  app.checks.emplace_back(55000, [&] {
    EXPECT_NE(medalShownAt, 0u) << "the medal screen never showed";
    EXPECT_EQ(app.CurrentScene(), TheHubScene);
  });
  EXPECT_EQ(run.Run(), 1);
  // Each of the demo's pages has one open place.
  EXPECT_EQ(rightWords, 3);
  EXPECT_EQ(ProgressLine(run.data.path() / "Data" / "R.DAT", kGroup, 0), "3,0,1,3");
}

// The board as a child sees it at each level, the page laid out: the heading whole between the row of the
// medal meter and level buttons and the page's picture; the sentence on one row, each piece after the one
// before, its open place's marker on that row between the words around it, all within the board.
class StoryReaderBoard : public testing::TestWithParam<int> {};

TEST_P(StoryReaderBoard, TheHeadingStandsWholeAndTheSentenceReadsOnOneRow) {
  RegisterWordScenes();
  const int level = GetParam();
  TitleRun run;
  auto& app = run.Make("", 9000, /*harness=*/true);
  TitleScene* scene = nullptr;
  app.checks.push_back({100, [&] {
                          ASSERT_EQ(CurrentProgress->Open(app.SaveDirectory(), "ABCD.DAT", "ABCD"), 0);
                          PlayerLevel = static_cast<std::uint8_t>(level);
                          scene = SceneAt(kStoryReaderSlot);
                          ASSERT_NE(scene, nullptr);
                          MMCommand* change = app.MakeChangeScenesCommand(scene, nullptr);
                          change->Post();
                          delete change;
                        }});
  app.checks.push_back({8000, [&] {
                          ASSERT_EQ(app.CurrentScene(), scene);
                          // The heading's ink, between the medal meter and the level buttons and above the
                          // page's picture.
                          const int topRowBottom = DemoLayout::kLevelY + 56;
                          int first = -1, last = -1;
                          for (int y = 0; y < L::kPictureY; ++y)
                            for (int x = 90; x < DemoLayout::kLevelX; ++x)
                              if (run.PixelAt(x, y) == StoryLine::kTextColour) {
                                if (first < 0) first = y;
                                last = y;
                              }
                          ASSERT_GE(first, 0) << "no heading above the page's picture";
                          EXPECT_GT(first, topRowBottom) << "the heading reaches into the level buttons' row";
                          EXPECT_LT(last, L::kPictureY - 1) << "the heading runs under the page's picture";

                          const StoryPage* page = Scene()->CurrentPage();
                          ASSERT_NE(page, nullptr);
                          const auto& lines = page->Lines();
                          ASSERT_EQ(lines.size(), 4u);
                          ASSERT_TRUE(lines[2]->IsOpen());
                          ASSERT_NE(lines[2]->Marker(), nullptr);
                          const std::int16_t row = lines[0]->GetPosition().y;
                          for (std::size_t i = 0; i < lines.size(); ++i) {
                            SCOPED_TRACE("line " + std::to_string(i));
                            EXPECT_EQ(lines[i]->GetPosition().y, row);
                            EXPECT_LE(lines[i]->GetBounds().right, 640);
                          }
                          const MMRect marker = lines[2]->Marker()->GetBounds();
                          const MMRect words = lines[1]->GetBounds();
                          EXPECT_GT(lines[1]->GetPosition().x, lines[0]->GetBounds().right);
                          EXPECT_GT(marker.left, words.right);
                          EXPECT_GE(marker.top, words.top);
                          EXPECT_LE(marker.bottom, words.bottom);
                          EXPECT_GE(lines[3]->GetBounds().left, marker.right - 8);
                        }});
  EXPECT_EQ(run.Run(), 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, StoryReaderBoard, testing::Values(0, 1, 2),
                         [](const testing::TestParamInfo<int>& info) {
                           return "Level" + std::to_string(info.param + 1);
                         });

// Records the events it is given.
struct Listener : EventTarget {
  void HandleEvent(std::uint8_t code, std::int16_t) override { codes.push_back(code); }
  std::vector<std::uint8_t> codes;
};

// A reading asked for while another one runs (as the praise reading may be) is not lost: the running reader
// takes the new mode at its next step, reads to its end and posts the new done command.
TEST(StoryReaderReading, AReadingAskedForWhileAnotherRunsStillEndsWithItsDoneCommand) {
  RegisterWordScenes();
  TitleRun run;
  TourScript script("story reader, two readings");
  script.sign_in_and_open_door('R', kStoryReaderSlot);
  script.line(11400, TourScript::click(320, 240));
  auto& app = run.Make(script.named("").second, 24000);
  Listener listener;
  StoryReaderThread* reader = nullptr;
  app.checks = {
      {16600,
       [&] {
         StoryReaderScene* scene = Scene();
         ASSERT_EQ(app.CurrentScene(), scene);
         reader = scene->CurrentPage()->Reader();
         ASSERT_TRUE(reader->IsIdleAndInactive());
         reader->SetMode(StoryReaderThread::kFromTop);
         scene->HandleEvent(StoryReaderScene::kStartReading, -1);
       }},
      {16900,
       [&] {
         ASSERT_EQ(reader->GetState(), MMCooperativeThread::kRunning);
         reader->SetMode(StoryReaderThread::kPraise);
         reader->SetDoneCommand(new EventCommand(&listener, 77, 0));
         Scene()->HandleEvent(StoryReaderScene::kStartReading, -1);
         EXPECT_NE(reader->GetState(), MMCooperativeThread::kInactive);
       }},
      {23500,
       [&] {
         EXPECT_EQ(listener.codes, std::vector<std::uint8_t>{77});
         EXPECT_TRUE(reader->IsIdleAndInactive());
       }},
  };
  EXPECT_EQ(run.Run(), 1);
}

TEST(StoryReaderWalk, TheDemosWalkThroughCountsAWrongAndTheRightWord) {
  RegisterWordScenes();
  TitleRun run;
  run.Make(demo::lumora::story_reader_tour().second, 60000);
  EXPECT_EQ(run.Run(), 1);
  EXPECT_EQ(ProgressLine(run.data.path() / "Data" / "R.DAT", kGroup, 0), "1,1,0,1");
}

}  // namespace
