// A whole game of the tests' own activity on the real title, by scripted clicks: the intro, a wrong and then
// right answers, the praise, the meter, the medal screen with its printed certificate, the hint after a
// silence, the closing that saves and goes home, and a second visit left by the home button mid-game, which
// saves too.
#include <png.h>

#include <fstream>
#include <set>
#include <sstream>

#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/overlays/medal_earned_overlay.h"
#include "classroom/shell/progress/player_progress.h"
#include "classroom/shell/scenes/scene_table.h"
#include "test_activity.h"
#include "tests/classroom/harness/progress_line.h"
#include "tests/classroom/harness/script_lines.h"
#include "title_run.h"

namespace {

using title_script::Click;

using namespace test_activity;
using demo::lumora::ActivityLayout;
using demo::lumora::DemoLayout;

struct Rgb {
  int r, g, b;
};

// The distinct colours of a PNG file as 0xRRGGBB; empty when it cannot be read.
std::set<std::uint32_t> PngColours(const std::string& file, int& width, int& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, file.c_str()) == 0) return {};
  image.format = PNG_FORMAT_RGB;
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(image.width) * image.height * 3);
  if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) return {};
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i + 2 < pixels.size(); i += 3)
    colours.insert(static_cast<std::uint32_t>(pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2]));
  return colours;
}

std::uint32_t PaletteColour(TitleRun& run, int index) {
  const MMPaletteEntry& e = run.app->GetCanvasPalette().entries[static_cast<std::size_t>(index)];
  return static_cast<std::uint32_t>(e.red << 16 | e.green << 8 | e.blue);
}

constexpr int kRightX = Centre(kRightBox.left, kRightBox.right),
              kRightY = Centre(kRightBox.top, kRightBox.bottom);
constexpr int kWrongX = Centre(kWrongBox.left, kWrongBox.right),
              kWrongY = Centre(kWrongBox.top, kWrongBox.bottom);
constexpr int kFinishX = Centre(kFinishBox.left, kFinishBox.right);
constexpr int kFinishY = Centre(kFinishBox.top, kFinishBox.bottom);
constexpr int kHomeX = DemoLayout::kHomeX + 32, kHomeY = DemoLayout::kHomeY + 40;
// The meter's bars: bar i of the default-placed meter.
int MeterBarX(int bar) {
  return ActivityLayout::kMeterX + 6 + bar * 17 + 7;
}
constexpr int kMeterBarY = ActivityLayout::kMeterY + 30;

TEST(ActivityGame, AWholeGameCountsPraisesAwardsAMedalPrintsAndSaves) {
  TitleRun run;
  ASSERT_TRUE(demo::lumora::write_disc(run.disc.path(), run.error, AddData)) << run.error;
  std::string script = Click(3000, kWrongX, kWrongY) + Click(3500, kRightX, kRightY) +
                       Click(8000, kRightX, kRightY) + Click(12500, kRightX, kRightY) +
                       // A click while the medal is announced is not taken as an answer.
                       Click(16800, kRightX, kRightY) +
                       Click(18000, ActivityLayout::kPrintX + 60, ActivityLayout::kMedalButtonY + 25) +
                       Click(51000, kFinishX, kFinishY) +
                       // The second visit: a wrong and a right answer, then home during the praise.
                       Click(60000, kWrongX, kWrongY) + Click(60500, kRightX, kRightY) +
                       Click(61500, kHomeX, kHomeY);
  auto& app = run.Make(script, 63000);
  datakit::TempDir printed;
  run.platform->file_printer().config().folder = printed.path().string();
  std::unique_ptr<TestActivity> activity;
  std::vector<TestGame::Problem> firstVisit;
  // White, text, the certificate frame and the medal.
  const int pageColours[] = {10, 11, demo::lumora::kCertificateFrameIndex,
                             demo::lumora::kCertificateMedalIndex};
  std::vector<std::uint32_t> shownColours;
  const auto progressFile = run.data.path() / "Data" / "ABCD.DAT";
  const auto enter = [&] {
    MMCommand* change = app.MakeChangeScenesCommand(activity.get(), nullptr);
    change->Post();
    delete change;
  };
  app.checks = {
      {100,
       [&] {
         ASSERT_EQ(CurrentProgress->Open(app.SaveDirectory(), "ABCD.DAT", "ABCD"), 0);  // no file yet
         PlayerLevel = 0;
         activity = std::make_unique<TestActivity>();
         enter();
       }},
      {400,
       [&] {
         ASSERT_EQ(app.CurrentScene(), activity.get());
         EXPECT_EQ(run.PixelAt(kFigureCentreX, kFigureCentreY), kIntroIndex);
         EXPECT_EQ(TestGame::runningBodies, 1);
       }},
      {2100, [&] { EXPECT_EQ(run.PixelAt(kFigureCentreX, kFigureCentreY), kQuestionIndex); }},
      {3200,
       [&] {
         EXPECT_EQ(CurrentProgress->GetWrong(kProgressGroup, 0), 1);
         EXPECT_EQ(CurrentProgress->GetRight(kProgressGroup, 0), 0);
         EXPECT_EQ(run.PixelAt(MeterBarX(0), kMeterBarY), 26);  // an empty bar
       }},
      {3700,
       [&] {
         EXPECT_EQ(activity->GetMedalMeter()->Count(), 1);
         EXPECT_EQ(run.PixelAt(MeterBarX(0), kMeterBarY), 27);
         EXPECT_EQ(run.PixelAt(MeterBarX(1), kMeterBarY), 26);
       }},
      {17500,
       [&] {
         // The medal screen: its board, and a full meter of its own.
         EXPECT_EQ(run.PixelAt(ActivityLayout::kMedalX + 30, ActivityLayout::kMedalY + 280),
                   demo::lumora::kBoardIndex);
         EXPECT_EQ(
             run.PixelAt(ActivityLayout::kMedalMeterX + 6 + 2 * 17 + 7, ActivityLayout::kMedalMeterY + 30),
             27);
         EXPECT_EQ(CurrentProgress->GetMedals(kProgressGroup, 0), 1);
         EXPECT_TRUE(activity->game->MedalSetComplete());
         EXPECT_EQ(activity->game->problems.size(), 3u);
       }},
      {48800, [&] { EXPECT_NE(run.PixelAt(kFigureCentreX, kFigureCentreY), kHintIndex); }},
      {49400, [&] { EXPECT_EQ(run.PixelAt(kFigureCentreX, kFigureCentreY), kHintIndex); }},
      {50900,
       [&] {
         firstVisit = activity->game->problems;
         for (int index : pageColours) shownColours.push_back(PaletteColour(run, index));
       }},
      {57000,
       [&] {
         EXPECT_EQ(app.CurrentScene(), SceneTable[kHubSlot]);
         EXPECT_EQ(activity->Game(), nullptr);
         EXPECT_EQ(TestGame::runningBodies, 0);
         EXPECT_EQ(ProgressLine(progressFile, kProgressGroup, 0), "3,1,1,3");
         enter();
       }},
      {61000, [&] { EXPECT_EQ(TestGame::runningBodies, 1); }},
      {62500,
       [&] {
         EXPECT_EQ(app.CurrentScene(), SceneTable[kHubSlot]);
         EXPECT_EQ(TestGame::runningBodies, 0);
         EXPECT_EQ(ProgressLine(progressFile, kProgressGroup, 0), "4,2,1,4");
       }},
  };
  EXPECT_EQ(run.Run(), 1);

  // Problems: the first of the visit, then one after each solved answer; each praise took at least 4 s.
  ASSERT_EQ(firstVisit.size(), 4u);
  EXPECT_EQ(firstVisit[0].first, 1);
  const int answers[] = {3500, 8000, 12500};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(firstVisit[static_cast<std::size_t>(i + 1)].first, 0);
    EXPECT_GE(firstVisit[static_cast<std::size_t>(i + 1)].time - answers[i], 4000) << i;
  }
  // The last praise is followed by the medal screen, so its problem comes after the print.
  EXPECT_GT(firstVisit[3].time, 18000);

  // One portrait page of the certificate: the frame, the medal and the texts on white.
  const auto& documents = run.platform->file_printer().documents();
  ASSERT_EQ(documents.size(), 1u);
  EXPECT_EQ(documents[0].name, "Medal certificate");
  ASSERT_EQ(documents[0].pages.size(), 1u);
  int width = 0, height = 0;
  const std::set<std::uint32_t> colours = PngColours(documents[0].pages[0].file, width, height);
  EXPECT_LT(width, height);
  ASSERT_EQ(shownColours.size(), std::size(pageColours));
  for (std::size_t i = 0; i < shownColours.size(); ++i)
    EXPECT_TRUE(colours.count(shownColours[i])) << "no colour " << pageColours[i] << " on the page";
  activity.reset();
}

}  // namespace
