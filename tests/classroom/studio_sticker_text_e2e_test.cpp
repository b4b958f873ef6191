// Stickers and text in the paint studio on the demo disc, headless, with the studio walk's own input: through
// the hub's door to the studio, the sticker tool, a sticker chosen, put down, mirrored and turned, picked up
// and put down further on, pressed into the page when the text tool is chosen; two lines typed on the
// keyboard and pressed into the page on the way home, which saves the page.
#include <filesystem>
#include <utility>
#include <vector>

#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/scenes/hub/hub_scene.h"
#include "classroom/studio/page/drawing_page.h"
#include "classroom/studio/scene/paint_page_scene.h"
#include "classroom/studio/tools/paint_text_entry.h"
#include "classroom/studio/tools/sticker_chooser.h"
#include "classroom/studio/tools/sticker_tool.h"
#include "classroom/studio/tools/text_tool.h"
#include "classroom/studio/tools/tool_palette.h"
#include "demo/lumora/studio/lumora_demo_studio.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/mm_applicator.h"
#include "framework/sound/sound_channel.h"
#include "framework/sound/sound_handle.h"
#include "tests/classroom/harness/script_lines.h"
#include "title_run.h"

namespace {

using title_script::Click;
using title_script::ClickKey;

using namespace demo::lumora;
using L = OpeningLayout;
using S = StudioLayout;
using K = StickerLayout;

// The page's own pixel (what is painted into it) under a screen point.
int PagePixel(int x, int y) {
  PaintPicture& shown = *ThePaintPageScene->Palette()->Page()->View().Shown();
  MMPixelBuffer pixels;
  shown.LockPixels(pixels);
  const int v = *pixels.PixelAddress(
      {static_cast<std::int16_t>(x - S::kPageX), static_cast<std::int16_t>(y - S::kPageY)});
  shown.UnlockPixels();
  return v;
}

int PagePixelsOf(int colour, int left, int top, int right, int bottom) {
  int n = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) n += PagePixel(x, y) == colour ? 1 : 0;
  return n;
}

constexpr int kStart = 12000;
constexpr int kHome = kStart + 5500;
constexpr int kOrange = kFirstPaintIndex + kOrangePaint;
constexpr int kRed = kFirstPaintIndex + kRedPaint;

// The studio sound playing on the tool channel (the button channel).
std::int16_t StudioSound(int sound) {
  return static_cast<std::int16_t>(
      opening_sound(kSoundCount, static_cast<int>(kOpeningSoundCount) + static_cast<int>(sound)));
}
std::int16_t ToolChannelSound() {
  return ButtonChannel != nullptr ? ButtonChannel->Current().GetId() : -1;
}

TEST(StudioStickersAndText, AStickerIsPlacedMovedTurnedAndPressedInAndTextTypedIntoThePage) {
  TitleRun run;
  const StickerWalk walk;
  const std::string script =
      Click(500, 320, 240) + Click(1000, 320, 240) + Click(3000, 320, 240) + ClickKey(6000, 'P') +
      ClickKey(6300, 'A') + "6600 text \"m\"\n7000 key return\n" +
      Click(10000, door_x(14) + L::kDoorWidth / 2, door_y(14) + L::kDoorHeight / 2) +
      studio_sticker_and_text_lines(kStart) +
      Click(kHome, action_x(kHomeAction) + S::kActionWidth / 2, S::kActionY + S::kActionHeight / 2);
  auto& app = run.Make(script, kHome + 6500);
  const auto tools = [] { return ThePaintPageScene->Palette(); };
  const auto sticker = [] { return ThePaintPageScene->GetStickerTool(); };
  const auto text = [] { return ThePaintPageScene->GetTextTool(); };
  const int firstLeft = walk.firstX - K::kStickerSize / 2, firstTop = walk.firstY - K::kStickerSize / 2;
  const int secondLeft = walk.secondX - K::kStickerSize / 2, secondTop = walk.secondY - K::kStickerSize / 2;
  app.checks = {
      {kStart + 450,
       [&] {
         ASSERT_EQ(app.CurrentScene(), ThePaintPageScene);
         ASSERT_NE(sticker(), nullptr);
         EXPECT_EQ(tools()->CurrentToolIndex(), ToolPalette::kStickerTool);
         EXPECT_EQ(sticker()->Interactor().GetMode(), StickerInteractor::kCarryingNew);
         EXPECT_EQ(sticker()->Chooser()->Selection(), 0);
         EXPECT_EQ(sticker()->Chooser()->Highlight()->GetArtist()->IsHidden(), 0);
         // The chooser covers the colour box; the colour panel is away.
         EXPECT_EQ(run.PixelAt(S::kColourBoxLeft + 10, S::kColourBoxBottom - 3), 22);
       }},
      {kStart + 950, [&] { EXPECT_EQ(ToolChannelSound(), StudioSound(kStickerDown)); }},
      {kStart + 2150, [&] { EXPECT_EQ(ToolChannelSound(), StudioSound(kStickerUp)); }},
      {kStart + 3950, [&] { EXPECT_EQ(ToolChannelSound(), StudioSound(kTextDown)); }},
      {kStart + 1100,
       [&] {
         EXPECT_EQ(sticker()->Interactor().GetMode(), StickerInteractor::kPlaced);
         ASSERT_NE(sticker()->StickerArtist(), nullptr);
         EXPECT_EQ(sticker()->StickerArtist()->GetPosition(),
                   (MMPoint{static_cast<std::int16_t>(firstLeft), static_cast<std::int16_t>(firstTop)}));
         // On the screen (beside the pointer over it), not yet in the page.
         EXPECT_EQ(run.PixelAt(walk.firstX + 6, walk.firstY + 6), kOrange);
         EXPECT_EQ(PagePixel(walk.firstX + 6, walk.firstY + 6), kPageWhiteIndex);
       }},
      {kStart + 1700,
       [&] {
         EXPECT_EQ(sticker()->Orientation(), 5);  // mirrored, then a quarter turn
         EXPECT_NE(sticker()->StickerArtist()->GetPicture().GetId(),
                   sticker()->Chooser()->GetSelectedPicture().GetId());
       }},
      {kStart + 2300,
       [&] {
         EXPECT_EQ(sticker()->Interactor().GetMode(), StickerInteractor::kCarryingPlaced);
         EXPECT_NE(sticker()->StickerArtist()->IsHidden(), 0);
       }},
      {kStart + 2900,
       [&] {
         EXPECT_EQ(sticker()->Interactor().GetMode(), StickerInteractor::kPlaced);
         EXPECT_EQ(sticker()->StickerArtist()->GetPosition(),
                   (MMPoint{static_cast<std::int16_t>(secondLeft), static_cast<std::int16_t>(secondTop)}));
         EXPECT_EQ(sticker()->Orientation(), 5);
         EXPECT_EQ(PagePixelsOf(kOrange, secondLeft, secondTop, secondLeft + K::kStickerSize,
                                secondTop + K::kStickerSize),
                   0);
       }},
      {kStart + 3500,
       [&] {
         // The text tool: the sticker went into the page where it was last put down, and nowhere else.
         EXPECT_EQ(tools()->CurrentToolIndex(), ToolPalette::kTextTool);
         EXPECT_NE(sticker()->StickerArtist()->IsHidden(), 0);
         EXPECT_GT(PagePixelsOf(kOrange, secondLeft, secondTop, secondLeft + K::kStickerSize,
                                secondTop + K::kStickerSize),
                   400);
         EXPECT_EQ(PagePixelsOf(kOrange, firstLeft, secondTop + K::kStickerSize, firstLeft + K::kStickerSize,
                                firstTop + K::kStickerSize),
                   0);
         EXPECT_EQ(tools()->PageChanged(), 1);
       }},
      {kStart + 5100,
       [&] {
         ASSERT_NE(text()->Entry(), nullptr);
         PaintTextEntry& entry = *text()->Entry();
         ASSERT_EQ(entry.LineCount(), 2);
         EXPECT_STREQ(entry.Line(0).Text(), walk.firstLine);
         EXPECT_STREQ(entry.Line(1).Text(), walk.secondLine);
         EXPECT_EQ(entry.Line(0).GetPosition(),
                   (MMPoint{static_cast<std::int16_t>(walk.textX), static_cast<std::int16_t>(walk.textY)}));
         EXPECT_EQ(text()->Typing(), 1);
         EXPECT_EQ(entry.Line(0).Style().colour, kRed);
         // Typed above the page: not in it yet.
         EXPECT_EQ(PagePixelsOf(kRed, walk.textX, walk.textY - 10, walk.textX + 150, walk.textY + 80), 0);
       }},
      {kHome + 300,
       [&] {
         // Home pressed the text in before saving the page.
         EXPECT_EQ(ThePaintPageScene->Leaving(), 1);
         EXPECT_GT(PagePixelsOf(kRed, walk.textX, walk.textY - 10, walk.textX + 150, walk.textY + 80), 100);
         EXPECT_EQ(text()->Typing(), 0);
         // The page was saved on the way out (page files go when the program ends).
         bool saved = false;
         for (const auto& folder : {run.data.path(), run.settings.path()})
           for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
             saved = saved || entry.path().filename() == "AAAAA";
         EXPECT_TRUE(saved);
       }},
      {kHome + 6000, [&] { EXPECT_EQ(app.CurrentScene(), TheHubScene); }},
  };
  EXPECT_EQ(run.Run(), 1);
}

}  // namespace

namespace {

// The window is closed (the run's end) while the child carries the sticker again, or has left it placed:
// the program ends cleanly and writes its settings file whole, whatever the child holds.
struct CloseCase {
  const char* name;
  std::vector<std::string> leftOut;  // lines of the sticker walk not played
  StickerInteractor::Mode mode;      // at the close
  int orientation;
};

class StudioClosedWithASticker : public testing::TestWithParam<CloseCase> {};

TEST_P(StudioClosedWithASticker, EndsTheProgramCleanly) {
  const CloseCase& c = GetParam();
  TitleRun run;
  std::vector<std::string> leftOut = c.leftOut;
  // The walk up to the sticker's picking up again.
  for (const char* later : {"moved", "further on", "text", "size", "key return"}) leftOut.emplace_back(later);
  const std::string script = Click(500, 320, 240) + Click(1000, 320, 240) + Click(3000, 320, 240) +
                             ClickKey(6000, 'P') + ClickKey(6300, 'A') +
                             "6600 text \"m\"\n7000 key return\n" +
                             Click(10000, door_x(14) + L::kDoorWidth / 2, door_y(14) + L::kDoorHeight / 2) +
                             title_script::Edit(studio_sticker_and_text_lines(kStart), leftOut);
  constexpr int kClose = kStart + 2800;
  auto& app = run.Make(script, kClose);
  app.checks = {{kClose - 200, [&] {
                   ASSERT_EQ(app.CurrentScene(), ThePaintPageScene);
                   StickerTool* sticker = ThePaintPageScene->GetStickerTool();
                   ASSERT_NE(sticker, nullptr);
                   EXPECT_EQ(sticker->Interactor().GetMode(), c.mode);
                   EXPECT_EQ(sticker->Orientation(), c.orientation);
                 }}};
  EXPECT_EQ(run.Run(), 1);
  const std::string settings = run.SettingsText();
  ASSERT_FALSE(settings.empty());
  EXPECT_EQ(settings.back(), '\n') << settings;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StudioClosedWithASticker,
    testing::Values(
        CloseCase{"CarryingTurnedAndMirrored", {}, StickerInteractor::kCarryingPlaced, 5},
        CloseCase{"CarryingMirrored", {"# turned"}, StickerInteractor::kCarryingPlaced, 4},
        CloseCase{"CarryingTurned", {"# mirrored"}, StickerInteractor::kCarryingPlaced, 1},
        CloseCase{"CarryingUnturned", {"# mirrored", "# turned"}, StickerInteractor::kCarryingPlaced, 0},
        CloseCase{"TurnedLeftPlaced", {"picked up"}, StickerInteractor::kPlaced, 5}),
    [](const testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The studio walk up to the turned fish picked up again; then the child clicks a tool or an action button
// while carrying it. The fish goes back where it was taken from and into the page; undo takes it away and
// brings it back, and leaves the stroke painted before it.
struct CarriedCase {
  const char* name;
  std::vector<std::string> leftOut;         // lines of the walk not played
  std::vector<std::pair<int, int>> clicks;  // where the child clicks next, 600 ms apart
  bool undone;                              // two undos follow: the fish goes, then comes back
};

class StudioStickerCarriedAway : public testing::TestWithParam<CarriedCase> {};

constexpr int kPickedUp = 17100;  // the studio tour's turned fish picked up again

std::pair<int, int> ToolCentre(int tool) {
  return {S::kToolX + S::kToolWidth / 2, tool_y(tool) + S::kToolHeight / 2};
}
std::pair<int, int> ActionCentre(int action) {
  return {action_x(action) + S::kActionWidth / 2, S::kActionY + S::kActionHeight / 2};
}

TEST_P(StudioStickerCarriedAway, GoesBackIntoThePageWhereItWasTaken) {
  const CarriedCase& c = GetParam();
  TitleRun run;
  const StickerWalk walk;
  const std::string tour = studio_tour().second;
  ASSERT_EQ(title_script::TimeOf(tour, "picked up again"), kPickedUp);
  std::string script = title_script::Edit(title_script::Between(tour, 0, kPickedUp + 1), c.leftOut);
  int at = kPickedUp + 500;
  std::vector<std::pair<int, int>> clicks = c.clicks;
  if (c.undone) clicks.insert(clicks.end(), 2, ActionCentre(kUndoAction));
  for (const auto& [x, y] : clicks) {
    script += Click(at, x, y);
    at += 600;
  }
  const int done = kPickedUp + 500 + 600 * static_cast<int>(c.clicks.size());
  auto& app = run.Make(script, at + 300);
  const int left = walk.firstX - K::kStickerSize / 2, top = walk.firstY - K::kStickerSize / 2;
  const auto fishInPage = [&] {
    return PagePixelsOf(kOrange, left, top, left + K::kStickerSize, top + K::kStickerSize);
  };
  const int blue = kFirstPaintIndex + kBluePaint;
  const auto strokeInPage = [&] { return PagePixel(S::kPageX + 60, S::kPageY + 40) == blue; };
  app.checks = {
      {kPickedUp + 300,
       [&] {
         ASSERT_EQ(app.CurrentScene(), ThePaintPageScene);
         EXPECT_EQ(ThePaintPageScene->GetStickerTool()->Interactor().GetMode(),
                   StickerInteractor::kCarryingPlaced);
         EXPECT_EQ(fishInPage(), 0);
         EXPECT_TRUE(strokeInPage());
       }},
      {done - 200,
       [&] {
         ASSERT_EQ(app.CurrentScene(), ThePaintPageScene);
         EXPECT_NE(ThePaintPageScene->GetStickerTool()->Interactor().GetMode(),
                   StickerInteractor::kCarryingPlaced);
         EXPECT_NE(ThePaintPageScene->GetStickerTool()->StickerArtist()->IsHidden(), 0);
         EXPECT_GT(fishInPage(), 400);
         EXPECT_TRUE(strokeInPage());
       }},
  };
  if (c.undone) {
    app.checks.emplace_back(done + 400, [&] {
      EXPECT_EQ(fishInPage(), 0);
      EXPECT_TRUE(strokeInPage());
    });
    app.checks.emplace_back(done + 1000, [&] {
      EXPECT_GT(fishInPage(), 400);
      EXPECT_TRUE(strokeInPage());
    });
  }
  EXPECT_EQ(run.Run(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StudioStickerCarriedAway,
    testing::Values(
        CarriedCase{"TurnedAndMirroredThenBrush", {}, {ToolCentre(kBrushTool)}, true},
        CarriedCase{"PlainThenBrush", {"# mirrored", "# turned"}, {ToolCentre(kBrushTool)}, true},
        CarriedCase{"MirroredThenBucket", {"# turned"}, {ToolCentre(kBucketTool)}, true},
        // Away to the next page and back: the page kept the fish.
        CarriedCase{"NextAndBack", {}, {ActionCentre(kNextAction), ActionCentre(kBackAction)}, false},
        CarriedCase{"BackAndNext", {}, {ActionCentre(kBackAction), ActionCentre(kNextAction)}, false},
        // On the way home, before the studio goes.
        CarriedCase{"Home", {}, {ActionCentre(kHomeAction)}, false}),
    [](const testing::TestParamInfo<CarriedCase>& info) { return std::string(info.param.name); });

}  // namespace
