// The paint studio on the demo disc, headless: through the hub's door to the studio, a size and a swatch
// chosen and a stroke dragged on the page, paints poured, mixed and taken from the pots (the key entry of the
// palette follows), a fill, the eraser bringing the template back, undo, the next page saving the painted one
// and back reloading it pixel for pixel, a print on the file printer, and home through the leaving line, the
// cover and the hub with the brush still current.
#include <png.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "classroom/shell/app/run_page_folder.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/progress/player_progress.h"
#include "classroom/shell/scenes/hub/hub_scene.h"
#include "classroom/studio/colour/colour_panel.h"
#include "classroom/studio/colour/paint_pots.h"
#include "classroom/studio/scene/paint_page_book.h"
#include "classroom/studio/scene/paint_page_scene.h"
#include "classroom/studio/tools/tool_palette.h"
#include "datakit/classroom/page_record.h"
#include "demo/lumora/studio/lumora_demo_studio.h"
#include "framework/sound/sound_channel.h"
#include "framework/sound/sound_handle.h"
#include "tests/classroom/harness/script_lines.h"
#include "tests/fat_stick.h"
#include "tests/immutable_file.h"
#include "title_run.h"

namespace {

using title_script::Click;
using title_script::ClickKey;
using title_script::Drag;

using namespace demo::lumora;
using L = OpeningLayout;
using S = StudioLayout;

std::string Swatch(int ms, int colour) {
  return Click(ms, S::kSwatchX + colour * S::kSwatchStep + S::kSwatchSize / 2,
               S::kSwatchY + S::kSwatchSize / 2);
}
std::string Pot(int ms, int pot) {
  return Click(ms, S::kPotX + pot * S::kPotStep + S::kPotSize / 2, S::kPotY + S::kPotSize / 2);
}
std::string Tool(int ms, int tool) {
  return Click(ms, S::kToolX + S::kToolWidth / 2, S::kToolY + tool * S::kToolStep + S::kToolHeight / 2);
}
std::string Action(int ms, int action) {
  return Click(ms, action_x(action) + S::kActionWidth / 2, S::kActionY + S::kActionHeight / 2);
}

// The page's pixels as shown on the screen.
std::vector<int> PagePixels(TitleRun& run) {
  std::vector<int> pixels;
  for (int y = S::kPageY; y < S::kPageY + S::kPageHeight; ++y)
    for (int x = S::kPageX; x < S::kPageX + S::kPageWidth; ++x) pixels.push_back(run.PixelAt(x, y));
  return pixels;
}

std::uint32_t PaletteColour(TitleRun& run, int index) {
  const MMPaletteEntry& e = run.app->GetCanvasPalette().entries[static_cast<std::size_t>(index)];
  return static_cast<std::uint32_t>(e.red << 16 | e.green << 8 | e.blue);
}

// How many pixels of a PNG file within a box (fractions of its size) have the colour `rgb`.
int PngPixelsInBox(const std::string& file, double left, double top, double right, double bottom,
                   std::uint32_t rgb) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, file.c_str()) == 0) return -1;
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(image.width) * image.height * 3);
  if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) return -1;
  const auto w = static_cast<int>(image.width), h = static_cast<int>(image.height);
  int count = 0;
  for (auto y = static_cast<int>(top * h); y < static_cast<int>(bottom * h); ++y)
    for (auto x = static_cast<int>(left * w); x < static_cast<int>(right * w); ++x) {
      const std::size_t i = static_cast<std::size_t>(y * w + x) * 3;
      if (static_cast<std::uint32_t>(pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2]) == rgb) ++count;
    }
  return count;
}

std::filesystem::path FindFile(const std::filesystem::path& root, const std::string& name) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    if (entry.path().filename() == name) return entry.path();
  return {};
}

constexpr std::uint8_t kPaint0 = kFirstPaintIndex;
// Page points (screen coordinates): on the stroke, inside the house's door, and on the sun's outline.
constexpr int kStrokeX = S::kPageX + 60, kStrokeY = S::kPageY + 40;
constexpr int kDoorInsideX = S::kPageX + 170, kDoorInsideY = S::kPageY + 215;

TEST(StudioRoad, ThroughTheHubDoorAChildPaintsMixesSavesPrintsAndGoesHome) {
  TitleRun run;
  datakit::TempDir printed;
  const std::string script =
      Click(500, 320, 240) + Click(1000, 320, 240) + Click(3000, 320, 240) + ClickKey(6000, 'P') +
      ClickKey(6300, 'A') + "6600 text \"m\"\n7000 key return\n" +
      Click(10000, door_x(14) + L::kDoorWidth / 2, door_y(14) + L::kDoorHeight / 2) +
      // The largest brush, blue, a stroke.
      Click(12100, S::kSizeX + 20, S::kSizeY + 2 * S::kSizeStep + 20) + Swatch(12200, kBluePaint) +
      Drag(12300, kStrokeX, kStrokeY, kStrokeX + 120, kStrokeY + 40) +
      // Blue poured into the first pot, yellow poured on it: green. Red into the second; green taken back.
      // (After a stroke the pots take; choosing the swatch again makes them pour.)
      Swatch(12950, kBluePaint) + Pot(13000, 0) + Swatch(13200, kYellowPaint) + Pot(13400, 0) +
      Swatch(13600, kRedPaint) + Pot(13800, 1) + Pot(14000, 0) +
      // The bucket in the house's door, then the eraser over the stroke's start, and undo.
      Tool(14200, 1) + Click(14400, kDoorInsideX, kDoorInsideY) + Tool(14600, 2) +
      Drag(14800, kStrokeX - 10, kStrokeY, kStrokeX + 10, kStrokeY) + Action(15400, kUndoAction) +
      Tool(15600, 0) +
      // Next page and back again, print, home.
      Action(16000, kNextAction) + Action(17000, kBackAction) + Action(18000, kPrintAction) +
      Action(19000, kHomeAction);
  auto& app = run.Make(script, 26000);
  run.platform->file_printer().config().folder = printed.path().string();
  const auto scene = [&app] { return app.CurrentScene(); };
  std::vector<int> template_pixels, painted_pixels;
  app.checks = {
      {11900,
       [&] {
         ASSERT_EQ(scene(), ThePaintPageScene);
         ASSERT_NE(ThePaintPageScene->Palette(), nullptr);
         EXPECT_EQ(ThePaintPageScene->Palette()->CurrentToolIndex(), 0);
         template_pixels = PagePixels(run);
         EXPECT_EQ(run.PixelAt(kStrokeX, kStrokeY), kPageWhiteIndex);
         EXPECT_EQ(PaletteColour(run, kStudioKeyIndex), PaletteColour(run, kPaint0 + kRedPaint));
       }},
      {12900,
       [&] {
         // The stroke in blue along the drag, at the largest size: wider than the small brush.
         EXPECT_EQ(run.PixelAt(kStrokeX, kStrokeY), kPaint0 + kBluePaint);
         EXPECT_EQ(run.PixelAt(kStrokeX + 60, kStrokeY + 20 + 8), kPaint0 + kBluePaint);
         EXPECT_EQ(run.PixelAt(kStrokeX + 60, kStrokeY + 20 + 14), kPageWhiteIndex);
         EXPECT_EQ(PaletteColour(run, kStudioKeyIndex), PaletteColour(run, kPaint0 + kBluePaint));
       }},
      {13100,
       [&] {
         auto* panel = static_cast<ColourPanel*>(ThePaintPageScene->Palette()->ColourPanel());
         EXPECT_EQ(panel->Pots()->Pot(0)->Colour(), kBluePaint);
       }},
      {13500,
       [&] {
         auto* panel = static_cast<ColourPanel*>(ThePaintPageScene->Palette()->ColourPanel());
         EXPECT_EQ(panel->Pots()->Pot(0)->Colour(), kGreenPaint);
         EXPECT_EQ(panel->ColourNumber(), kGreenPaint);
         EXPECT_EQ(PaletteColour(run, kStudioKeyIndex), PaletteColour(run, kPaint0 + kGreenPaint));
       }},
      {13900,
       [&] {
         auto* panel = static_cast<ColourPanel*>(ThePaintPageScene->Palette()->ColourPanel());
         EXPECT_EQ(panel->Pots()->Pot(1)->Colour(), kRedPaint);
         EXPECT_EQ(PaletteColour(run, kStudioKeyIndex), PaletteColour(run, kPaint0 + kRedPaint));
       }},
      {14100,
       [&] {
         // Taken from the first pot: green again, both pots kept.
         auto* panel = static_cast<ColourPanel*>(ThePaintPageScene->Palette()->ColourPanel());
         EXPECT_EQ(panel->ColourNumber(), kGreenPaint);
         EXPECT_EQ(panel->Pots()->Pot(0)->Colour(), kGreenPaint);
         EXPECT_EQ(panel->Pots()->Pot(1)->Colour(), kRedPaint);
         EXPECT_EQ(PaletteColour(run, kStudioKeyIndex), PaletteColour(run, kPaint0 + kGreenPaint));
       }},
      {14500,
       [&] {
         // The door filled up to its outline, which stays.
         EXPECT_EQ(ThePaintPageScene->Palette()->CurrentToolIndex(), 1);
         // (The bucket pointer stands over the pressed point itself.)
         EXPECT_EQ(run.PixelAt(kDoorInsideX - 15, kDoorInsideY - 30), kPaint0 + kGreenPaint);
         EXPECT_EQ(run.PixelAt(kDoorInsideX - 15, kDoorInsideY + 30), kPaint0 + kGreenPaint);
         EXPECT_EQ(run.PixelAt(S::kPageX + 151, kDoorInsideY), kPageInkIndex);
         EXPECT_EQ(run.PixelAt(S::kPageX + 120, kDoorInsideY), kPageWhiteIndex);
       }},
      {15300,
       [&] {
         // The eraser paints the template back.
         EXPECT_EQ(ThePaintPageScene->Palette()->CurrentToolIndex(), 2);
         EXPECT_EQ(run.PixelAt(kStrokeX, kStrokeY), kPageWhiteIndex);
         EXPECT_EQ(run.PixelAt(kStrokeX + 60, kStrokeY + 20), kPaint0 + kBluePaint);
       }},
      {15900,
       [&] {
         EXPECT_EQ(run.PixelAt(kStrokeX, kStrokeY), kPaint0 + kBluePaint);
         EXPECT_EQ(ThePaintPageScene->Palette()->CurrentToolIndex(), 0);
         painted_pixels = PagePixels(run);
         EXPECT_NE(painted_pixels, template_pixels);
       }},
      {16900,
       [&] {
         EXPECT_EQ(ThePaintPageScene->Book()->PageIndex(), 1);
         EXPECT_FALSE(FindFile(run.data.path(), "AAAAA").empty() &&
                      FindFile(run.settings.path(), "AAAAA").empty());
         EXPECT_NE(PagePixels(run), painted_pixels);
         EXPECT_EQ(run.PixelAt(kStrokeX, kStrokeY), kPageWhiteIndex);
       }},
      {17900,
       [&] {
         EXPECT_EQ(ThePaintPageScene->Book()->PageIndex(), 0);
         EXPECT_EQ(PagePixels(run), painted_pixels);
       }},
      {19100,
       [&] {
         // Home: the line for a changed page plays while the scene waits.
         EXPECT_EQ(scene(), ThePaintPageScene);
         EXPECT_EQ(ThePaintPageScene->Leaving(), 1);
         ASSERT_NE(ThePaintPageScene->GetPresenter(), nullptr);
         EXPECT_EQ(ThePaintPageScene->GetPresenter()->Sequence().Channel()->Current().GetId(),
                   static_cast<std::int16_t>(opening_sound(
                       kSoundCount, static_cast<int>(kOpeningSoundCount) + static_cast<int>(kChangedLine))));
       }},
      {25000, [&] { EXPECT_EQ(scene(), TheHubScene); }},
  };
  EXPECT_EQ(run.Run(), 1);
  const auto& documents = run.platform->file_printer().documents();
  ASSERT_EQ(documents.size(), 1u);
  EXPECT_EQ(documents[0].name, "Paint page");
  ASSERT_EQ(documents[0].pages.size(), 1u);
  const plat::PrintedPage& page = documents[0].pages[0];
  EXPECT_GT(page.width, page.height);
  ASSERT_FALSE(page.file.empty());
  // The caption's ink in the band below the page, on the left.
  const std::uint32_t ink = 0x182060;
  EXPECT_GT(PngPixelsInBox(page.file, 0.0, 0.88, 0.45, 1.0, ink), 500);
}

// The window minimised in the middle of a stroke, the button let go while it is away, the window back: the
// stroke ended at the release, so the brush paints nothing more and the next click on a colour chooses it.
TEST(StudioRoad, AStrokeCutByMinimisingEndsAtTheRelease) {
  TitleRun run;
  const std::string script =
      Click(500, 320, 240) + Click(1000, 320, 240) + Click(3000, 320, 240) + ClickKey(6000, 'P') +
      "7000 key return\n" + Click(10000, door_x(14) + L::kDoorWidth / 2, door_y(14) + L::kDoorHeight / 2) +
      "12300 press " + std::to_string(kStrokeX) + " " + std::to_string(kStrokeY) + "\n12400 move " +
      std::to_string(kStrokeX + 60) + " " + std::to_string(kStrokeY) + "\n12500 deactivate\n12600 release " +
      std::to_string(kStrokeX + 60) + " " + std::to_string(kStrokeY) + "\n13000 activate\n" +
      Swatch(13000, kBluePaint) + "13500 move " + std::to_string(kStrokeX + 60) + " " +
      std::to_string(kStrokeY + 100) + "\n";
  auto& app = run.Make(script, 15000);
  std::uint8_t colourBefore = 0;
  app.checks = {
      {12450,
       [&] {
         ASSERT_EQ(app.CurrentScene(), ThePaintPageScene);
         EXPECT_TRUE(app.MouseCaptured()) << "the stroke is under way";
         colourBefore =
             static_cast<ColourPanel*>(ThePaintPageScene->Palette()->ColourPanel())->ColourNumber();
         ASSERT_NE(colourBefore, kBluePaint);
       }},
      {14900,
       [&] {
         EXPECT_FALSE(app.MouseCaptured());
         EXPECT_EQ(static_cast<ColourPanel*>(ThePaintPageScene->Palette()->ColourPanel())->ColourNumber(),
                   kBluePaint);
         // Nothing painted below the stroke, where the pointer went with the button up.
         EXPECT_EQ(run.PixelAt(kStrokeX + 60, kStrokeY + 100), kPageWhiteIndex);
       }},
  };
  EXPECT_EQ(run.Run(), 1);
}

// The roof of the first page's house, inside its outline.
constexpr int kRoofX = S::kPageX + 170, kRoofY = S::kPageY + 110;

std::string StudioDoor() {
  return std::to_string(door_x(14) + L::kDoorWidth / 2) + " " +
         std::to_string(door_y(14) + L::kDoorHeight / 2) + "\n";
}
// From the hub, standing at `ms`: the sign-in's door, the child's name, then the studio's door.
std::string SignInAgain(int ms, const char* name) {
  return Click(ms, door_x(21) + 10, door_y(21) + 10) + std::to_string(ms + 3000) + " text \"" + name +
         "\"\n" + std::to_string(ms + 3300) + " key return\n" + std::to_string(ms + 6500) + " click " +
         StudioDoor();
}
// In the studio: the bucket, a paint, the roof, the pointer off the page.
std::string FillRoof(int ms, int paint) {
  return Tool(ms, 1) + Swatch(ms + 100, paint) + Click(ms + 300, kRoofX, kRoofY) + std::to_string(ms + 500) +
         " move 5 5\n";
}

// Children who sign in one after another through the hub's sign-in door each find their own pages: ANNA fills
// the house's roof blue; BORIS, after her, finds the page as it was drawn and fills the roof red; ANNA, back,
// finds her blue roof. Their pages are kept apart in the save folder while the run lasts, and none is left
// after it.
TEST(StudioRoad, EachChildWhoSignsInFindsTheirOwnPages) {
  TitleRun run;
  // The roof filled, then home, the leaving line cut short.
  const auto fillRoofAndGoHome = [&](int ms, int paint) {
    return FillRoof(ms, paint) + Action(ms + 1000, kHomeAction) + Click(ms + 1300, 320, 240);
  };
  const std::string script = Click(500, 320, 240) + Click(1000, 320, 240) + Click(3000, 320, 240) +
                             "6000 text \"anna\"\n6300 key return\n10000 click " + StudioDoor() +
                             fillRoofAndGoHome(12100, kBluePaint) + SignInAgain(16000, "boris") +
                             fillRoofAndGoHome(24600, kRedPaint) + SignInAgain(28500, "anna");
  auto& app = run.Make(script, 40000);
  const auto inStudioOf = [&](const char* child) {
    ASSERT_EQ(app.CurrentScene(), ThePaintPageScene);
    ASSERT_NE(CurrentProgress, nullptr);
    EXPECT_STREQ(CurrentProgress->PlayerName(), child);
    EXPECT_EQ(ThePaintPageScene->Book()->PageIndex(), 0);
  };
  // Only the filled roof differs from the page as drawn.
  std::vector<int> drawn, annas;
  int blue = -1;
  std::string pageFolder;
  const auto paintedPixels = [&](const std::vector<int>& page) {
    int differing = 0;
    for (std::size_t i = 0; i < page.size(); ++i) differing += page[i] != drawn[i] ? 1 : 0;
    return differing;
  };
  app.checks = {
      {12000,
       [&] {
         inStudioOf("ANNA");
         drawn = PagePixels(run);
         EXPECT_EQ(run.PixelAt(kRoofX, kRoofY), kPageWhiteIndex);
       }},
      {12900,
       [&] {
         blue = run.PixelAt(kRoofX, kRoofY);
         EXPECT_NE(blue, kPageWhiteIndex) << "the roof was not filled";
         annas = PagePixels(run);
         EXPECT_GT(paintedPixels(annas), 1000);
       }},
      {24400,
       [&] {
         inStudioOf("BORIS");
         EXPECT_EQ(paintedPixels(PagePixels(run)), 0) << "BORIS finds ANNA's painting";
       }},
      {25400,
       [&] {
         EXPECT_NE(run.PixelAt(kRoofX, kRoofY), blue);
         EXPECT_NE(run.PixelAt(kRoofX, kRoofY), kPageWhiteIndex) << "the roof was not filled";
       }},
      {36800,
       [&] {
         inStudioOf("ANNA");
         EXPECT_EQ(run.PixelAt(kRoofX, kRoofY), blue);
         EXPECT_TRUE(PagePixels(run) == annas) << "ANNA does not find her page as she left it";
         // Each child's page in a file of its own, in the run's page folder.
         pageFolder = TheTitleApp->PageFolder();
         EXPECT_EQ(std::filesystem::path(TheTitleApp->PageFolderName()).parent_path(),
                   run.data.path() / "Data");
         EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(pageFolder) / "AAAAA"));
         EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(pageFolder) / "AAAAA.1"));
       }},
  };
  EXPECT_EQ(run.Run(), 1);
  ASSERT_FALSE(pageFolder.empty());
  EXPECT_FALSE(std::filesystem::exists(pageFolder)) << "the pages outlived the run";
}

// A save folder that cannot be written, holding the page files an earlier build left there (painted over in
// one colour): ANNA and BORIS, the run's first and second child, each find their page as drawn. The run's
// pages have their folder in the settings folder instead: BORIS fills the roof and turns the page, and his
// page is kept there, with no box.
TEST(StudioRoad, PageFilesLeftInAFolderThatCannotBeWrittenAreNobodys) {
  TitleRun run;
  const std::filesystem::path data = run.data.path() / "Data";
  run.WriteData("Data/roster.txt", "2\nANNA,ANNA.DAT,0\nBORIS,BORIS.DAT,0\n");
  run.WriteData("Data/ANNA.DAT", "");
  run.WriteData("Data/BORIS.DAT", "");
  constexpr std::uint8_t kLeftColour = kFirstPaintIndex;
  const std::vector<std::uint8_t> left(static_cast<std::size_t>(S::kPageWidth * S::kPageHeight), kLeftColour);
  const std::vector<std::uint8_t> record =
      datakit::classroom::page_record_packed(left, S::kPageWidth, S::kPageHeight);
  for (const char* page : {"AAAAA", "AAAAA.1"})
    ASSERT_EQ(plat::write_file_atomic((data / page).string(), record), plat::FileError::None);
  const testing_titles::Immutable fixed(data);
  if (!fixed.ok()) GTEST_SKIP() << "folders cannot be made immutable here";

  const std::string script = Click(500, 320, 240) + Click(1000, 320, 240) + Click(3000, 320, 240) +
                             "6000 text \"anna\"\n6300 key return\n10000 click " + StudioDoor() +
                             Action(12100, kHomeAction) + Click(12400, 320, 240) +
                             SignInAgain(15000, "boris") + FillRoof(23500, kRedPaint) +
                             Action(24500, kNextAction) + "24500 answer ok\n";
  auto& app = run.Make(script, 30000);
  const auto findsThePageAsDrawn = [&](const char* child) {
    ASSERT_EQ(app.CurrentScene(), ThePaintPageScene);
    EXPECT_STREQ(CurrentProgress->PlayerName(), child);
    EXPECT_EQ(ThePaintPageScene->Book()->PageLoaded(), 0);
    EXPECT_EQ(run.PixelAt(kRoofX, kRoofY), kPageWhiteIndex);
    EXPECT_EQ(std::ranges::count(PagePixels(run), kLeftColour), 0)
        << child << " finds the earlier run's page";
  };
  app.checks = {
      {12000, [&] { findsThePageAsDrawn("ANNA"); }},
      {23400, [&] { findsThePageAsDrawn("BORIS"); }},
      {25500,
       [&] {
         EXPECT_TRUE(run.platform->boxes().empty()) << run.platform->boxes()[0].first.text;
         EXPECT_EQ(std::filesystem::path(TheTitleApp->PageFolderName()).parent_path(), run.settings.path());
         // BORIS's page, beside the run's lock.
         std::vector<std::string> kept;
         for (const auto& entry : std::filesystem::directory_iterator(TheTitleApp->PageFolder()))
           if (entry.path().filename() != RunPageFolder::kLockFileName)
             kept.push_back(entry.path().filename().string());
         EXPECT_EQ(kept.size(), 1u) << "BORIS's page is not kept";
       }},
  };
  EXPECT_EQ(run.Run(), 1);
}

// The class folder is on a FAT stick mounted through FUSE. ANNA fills the first page's roof and turns to the
// next: her picture is kept in the run's page folder on the stick. The stick is pulled out, and put back in
// before or only after she fills the second page's roof and turns again: the folder went with the stick, and
// the picture is kept in a new one (on the stick, or in the settings folder while the stick is out), with no
// box; turning back she finds it. At the run's end no page folder is left on the stick.
TEST(StudioRoad, PicturesAreKeptAfterTheStickIsPulledOutAndPutBack) {
  for (const bool backFirst : {true, false}) {
    SCOPED_TRACE(backFirst ? "put back before she turns" : "put back after she turns");
    testing_titles::FatStick stick;
    if (!stick.ok()) GTEST_SKIP() << stick.why_not();
    TitleRun run;
    run.programFolder = stick.folder();
    const std::filesystem::path data = stick.folder() / "Data";
    const std::string script = Click(500, 320, 240) + Click(1000, 320, 240) + Click(3000, 320, 240) +
                               "6000 text \"anna\"\n6300 key return\n10000 click " + StudioDoor() +
                               FillRoof(12100, kBluePaint) + Action(13000, kNextAction) +
                               FillRoof(16000, kRedPaint) + Action(17000, kNextAction) +
                               Action(18000, kBackAction);
    auto& app = run.Make(script, 21000);
    std::string lost;
    int red = -1;
    app.checks = {
        {14500,
         [&] {
           ASSERT_EQ(app.CurrentScene(), ThePaintPageScene);
           ASSERT_EQ(ThePaintPageScene->Book()->PageIndex(), 1);
           lost = TheTitleApp->PageFolderName();
           EXPECT_EQ(std::filesystem::path(lost).parent_path(), data);
           stick.Pull();
           if (backFirst) {
             ASSERT_TRUE(stick.PutBack());
           }
         }},
        {16900, [&] { red = run.PixelAt(kRoofX, kRoofY); }},
        {17800,
         [&] {
           EXPECT_TRUE(run.platform->boxes().empty()) << run.platform->boxes()[0].first.text;
           ASSERT_EQ(app.CurrentScene(), ThePaintPageScene);
           EXPECT_EQ(ThePaintPageScene->Book()->PageIndex(), 2 % ThePaintPageScene->Book()->PageCount())
               << "the picture was not kept";
           const std::filesystem::path now = TheTitleApp->PageFolderName();
           EXPECT_NE(now, lost);
           EXPECT_EQ(now.parent_path(), backFirst ? data : run.settings.path());
           std::error_code unreachable;
           EXPECT_TRUE(std::filesystem::exists(
               std::filesystem::path(TheTitleApp->PageFolder()) / PageFileName(0, 1), unreachable));
           if (!backFirst) {
             ASSERT_TRUE(stick.PutBack());
           }
         }},
        {20000,
         [&] {
           EXPECT_EQ(ThePaintPageScene->Book()->PageIndex(), 1);
           EXPECT_NE(red, kPageWhiteIndex);
           EXPECT_EQ(run.PixelAt(kRoofX, kRoofY), red) << "she does not find her picture";
         }},
    };
    EXPECT_EQ(run.Run(), 1);
    ASSERT_TRUE(std::filesystem::is_directory(data));
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
      const std::string name = entry.path().filename();
      EXPECT_FALSE(name.starts_with("PAGES-") || name.starts_with(".fuse_hidden")) << name << " left behind";
    }
  }
}

}  // namespace

namespace {

// A painted page whose file cannot be written (a folder stands at its name in the save folder): the next
// page, or home, says that the picture could not be kept, names the file and why, and asks whether to stop.
// OK stops: the child goes home without the picture. Cancel goes on: the page stays as painted, and the next
// try asks again.
struct BlockedPageCase {
  const char* name;
  int action;          // the action button that tries to keep the page
  const char* answer;  // the first box's answer
};

void PrintTo(const BlockedPageCase& c, std::ostream* out) {
  *out << c.name;
}

class StudioPageNotKept : public testing::TestWithParam<BlockedPageCase> {};

TEST_P(StudioPageNotKept, TheBoxSaysSoNamesTheFileAndEachAnswerDoesWhatItSays) {
  const BlockedPageCase c = GetParam();
  const bool stops = std::string(c.answer) == "ok";
  TitleRun run;
  std::filesystem::path blocked;
  std::filesystem::path shown;
  std::string script = Click(500, 320, 240) + Click(1000, 320, 240) + Click(3000, 320, 240) +
                       ClickKey(6000, 'P') + ClickKey(6300, 'A') + "6600 text \"m\"\n7000 key return\n" +
                       Click(10000, door_x(14) + L::kDoorWidth / 2, door_y(14) + L::kDoorHeight / 2) +
                       Drag(12300, kStrokeX, kStrokeY, kStrokeX + 120, kStrokeY + 40) +
                       // The pointer off the page, whose picture is then taken as painted.
                       "12700 move 5 5\n" + Action(13000, c.action);
  script += std::string("13000 answer ") + c.answer + "\n";
  // Going on, the child then goes home; the second box is answered OK.
  if (!stops) script += Action(16000, kHomeAction) + "16000 answer ok\n";
  auto& app = run.Make(script, 24000);
  std::vector<int> painted;
  app.checks = {
      {12200,
       [&] {
         // A folder stands where the page is to be kept.
         ASSERT_EQ(app.CurrentScene(), ThePaintPageScene);
         ASSERT_TRUE(ThePaintPageScene->Book()->PageFile().has_value());
         blocked = *ThePaintPageScene->Book()->PageFile();
         std::filesystem::create_directories(blocked);
         // The box names the file by its folder's name, not by the run's hold on the folder.
         shown = std::filesystem::path(TheTitleApp->PageFolderName()) / blocked.filename();
       }},
      {12900,
       [&] {
         ASSERT_EQ(app.CurrentScene(), ThePaintPageScene);
         painted = PagePixels(run);
         EXPECT_NE(run.PixelAt(kStrokeX, kStrokeY), kPageWhiteIndex) << "no stroke to keep";
       }},
      {13500,
       [&] {
         ASSERT_EQ(run.platform->boxes().size(), 1u) << "nothing told that the picture could not be kept";
         const plat::MessageBoxRequest& box = run.platform->boxes()[0].first;
         EXPECT_EQ(box.text, "The picture could not be kept in " + shown.string() +
                                 ": a folder stands in its place.  Do you want to stop now?");
         EXPECT_EQ(box.buttons, plat::Buttons::OkCancel);
       }},
      {15500,
       [&] {
         if (stops) {
           EXPECT_NE(app.CurrentScene(), ThePaintPageScene) << "OK did not stop";
           return;
         }
         // Going on: the page as painted, the same page, taking the mouse.
         ASSERT_EQ(app.CurrentScene(), ThePaintPageScene);
         EXPECT_EQ(ThePaintPageScene->Leaving(), 0);
         EXPECT_EQ(ThePaintPageScene->Book()->PageIndex(), 0);
         EXPECT_EQ(PagePixels(run), painted);
       }},
      {22000,
       [&] {
         EXPECT_EQ(app.CurrentScene(), TheHubScene);
         EXPECT_EQ(run.platform->boxes().size(), stops ? 1u : 2u);
         if (run.platform->boxes().size() == 2) {
           EXPECT_EQ(run.platform->boxes()[1].first.text, run.platform->boxes()[0].first.text);
         }
       }},
  };
  EXPECT_EQ(run.Run(), 1);
}

INSTANTIATE_TEST_SUITE_P(Studio, StudioPageNotKept,
                         testing::Values(BlockedPageCase{"NextPageThenOk", kNextAction, "ok"},
                                         BlockedPageCase{"NextPageThenCancel", kNextAction, "cancel"},
                                         BlockedPageCase{"HomeThenOk", kHomeAction, "ok"},
                                         BlockedPageCase{"HomeThenCancel", kHomeAction, "cancel"}),
                         [](const testing::TestParamInfo<BlockedPageCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
