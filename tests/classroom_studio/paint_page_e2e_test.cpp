// The paint engine end to end, headless: a small application whose one scene hosts a drawing page with a test
// interactor over it. Scripted drags paint strokes at the brush, spacing and opacity set, a press fills,
// undo toggles, and page files saved and loaded (packed and raw) bring the page back pixel-exact; every check
// reads the application's canvas after the frame that redrew it.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "classroom/studio/page/drawing_page.h"
#include "classroom/studio/page/page_file.h"
#include "datakit/temp_dir.h"
#include "framework/app/mm_application.h"
#include "framework/graphics/font.h"
#include "framework/scene/mm_interactor.h"
#include "framework/scene/mm_molecule.h"
#include "platform/headless/headless_platform.h"
#include "tests/classroom_studio/paint_test_support.h"

namespace {

using namespace paint_test;

constexpr MMPoint kPageTopLeft{100, 100};
constexpr MMPoint kPageBottomRight{300, 250};

// Strokes on a drag (a stamp where the press lands, then a segment to every new point), or a fill on a press.
class PaintInteractor : public MMInteractor {
 public:
  explicit PaintInteractor(DrawingPage*& page) : page_(page) {}
  int HandleEvent(const MMInputEvent& event) override {
    if (page_ == nullptr) return 0;
    const MMPoint at{event.x, event.y};
    if ((event.flags & kMMPressedNow) != 0) {
      page_->View().Commit();
      if (filling) {
        page_->Fill(at, tolerance, reference);
        return 0;
      }
      page_->Stamp(at);
      last_ = at;
      return 1;
    }
    if ((event.flags & kMMButtonDown) == 0 || filling) return 0;
    if (!(at == last_)) page_->StrokeTo(last_, at, spacing);
    last_ = at;
    return 1;
  }

  bool filling = false;
  int spacing = 1;
  int tolerance = -1;
  int reference = -1;

 private:
  DrawingPage*& page_;
  MMPoint last_;
};

class PaintScene : public MMMolecule {
 public:
  PaintScene() : interactor(page) {}
  void Enter() override {
    page = new DrawingPage(static_cast<std::int16_t>(8), nullptr);
    page->StartWithColour(kPageTopLeft, kPageBottomRight, 24, {-1, -1});
    page->View().SetInteractor(&interactor);
    Add(page);
  }
  void Exit() override {
    MMMolecule::Exit();
    page = nullptr;
  }
  DrawingPage* page = nullptr;
  PaintInteractor interactor;
};

class PaintCheckApp : public MMApplication {
 public:
  explicit PaintCheckApp(plat::Platform& platform) : MMApplication(platform) {}
  int LoadResourceString(int id, MMFixedString<256>& out) override {
    switch (id) {
      case kWindowTitleString:
        out.Assign("Paint check");
        return 1;
      case kVolumeLabelString:
        out.Assign("PAINTCHK");
        return 1;
      case kScriptFilesString:
      case kPictureFilesString:
        out.Assign("");
        return 1;
      default:
        return MMApplication::LoadResourceString(id, out);
    }
  }
  int GetInitialPalette(MMPalette& out) override {
    out = TestPalette();
    return 1;
  }
  int InitScenes() override {
    SetNextScene(&scene, nullptr);
    return 1;
  }
  int UninitScenes() override { return 1; }
  PaintScene scene;
};

class PaintPageE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::headless::HeadlessConfig config;
    config.caps.screen_width = 640;
    config.caps.screen_height = 480;
    std::string error;
    platform = plat::headless::HeadlessPlatform::create(config, error);
    ASSERT_NE(platform, nullptr) << error;
    app = std::make_unique<PaintCheckApp>(*platform);
    MMCurrentApplication = app.get();
    MMTheApplicationClock = app.get();
    ASSERT_EQ(app->Startup(), 1) << app->ErrorCode();
    app->RunOnce();  // enters the scene
    app->RunOnce();  // draws it
    ASSERT_NE(Page(), nullptr);
  }
  void TearDown() override {
    if (app != nullptr) {
      app->RequestQuit();
      app->Shutdown();
      app.reset();
    }
    MMCurrentApplication = nullptr;
    MMTheApplicationClock = nullptr;
  }

  DrawingPage* Page() { return app->scene.page; }
  PaintInteractor& Tool() { return app->scene.interactor; }
  std::uint32_t Now() { return platform->virtual_clock().current_ms(); }
  void Mouse(plat::EventType type, MMPoint at, bool held) {
    plat::Event event;
    event.type = type;
    event.pos = {at.x, at.y};
    event.button = type == plat::EventType::MouseMove ? plat::MouseButton::None : plat::MouseButton::Left;
    event.buttons = held ? plat::kLeftHeld : 0;
    platform->schedule(Now(), event);
    app->RunOnce();
  }
  void Drag(std::initializer_list<MMPoint> points) {
    auto it = points.begin();
    Mouse(plat::EventType::MouseMove, *it, false);
    Mouse(plat::EventType::MouseDown, *it, true);
    for (++it; it != points.end(); ++it) Mouse(plat::EventType::MouseMove, *it, true);
    Mouse(plat::EventType::MouseUp, *(points.end() - 1), false);
    app->RunOnce();
  }
  void Press(MMPoint at) { Drag({at}); }
  std::uint8_t CanvasAt(int x, int y) { return PixelAt(*app->GetCanvas(), x, y); }
  // The canvas over the page's box, as rows of letters.
  Rows CanvasRows(int left, int top, int right, int bottom) {
    Rows rows;
    for (int y = top; y < bottom; ++y) {
      std::string row;
      for (int x = left; x < right; ++x) row += LetterOf(CanvasAt(x, y));
      rows.push_back(row);
    }
    return rows;
  }
  // Whether the canvas over the page's box shows exactly the page's shown picture.
  ::testing::AssertionResult CanvasShowsThePage() {
    PaintPicture& shown = *Page()->View().Shown();
    for (int y = 0; y < kPageBottomRight.y - kPageTopLeft.y; ++y) {
      for (int x = 0; x < kPageBottomRight.x - kPageTopLeft.x; ++x) {
        if (CanvasAt(x + kPageTopLeft.x, y + kPageTopLeft.y) != PixelAt(shown, x, y))
          return ::testing::AssertionFailure() << "differs at page " << x << "," << y;
      }
    }
    return ::testing::AssertionSuccess();
  }

  std::unique_ptr<plat::headless::HeadlessPlatform> platform;
  std::unique_ptr<PaintCheckApp> app;
};

TEST_F(PaintPageE2E, ADragPaintsStampsAtTheSpacingAndTheCanvasShowsThem) {
  EXPECT_EQ(CanvasAt(100, 100), 24);
  EXPECT_EQ(CanvasAt(99, 100), 0);
  Page()->SetBrush(4, 0);  // .KK. / KKKK / KKKK / .KK.
  Page()->SetColour(25);
  Tool().spacing = 10;
  Drag({{120, 120}, {160, 120}});
  // Stamps at 120, 130, ..., 150 and the end at 160: four-pixel discs with gaps between them.
  EXPECT_EQ(CanvasRows(118, 120, 166, 124), (Rows{"wwwrrwwwwwwwwrrwwwwwwwwrrwwwwwwwwrrwwwwwwwwrrwww",
                                                  "wwrrrrwwwwwwrrrrwwwwwwrrrrwwwwwwrrrrwwwwwwrrrrww",
                                                  "wwrrrrwwwwwwrrrrwwwwwwrrrrwwwwwwrrrrwwwwwwrrrrww",
                                                  "wwwrrwwwwwwwwrrwwwwwwwwrrwwwwwwwwrrwwwwwwwwrrwww"}));
  EXPECT_TRUE(CanvasShowsThePage());
}

TEST_F(PaintPageE2E, ABlendedStrokePaintsItsFootprintOnceAndOnlyThere) {
  Page()->SetBrush(3, 0);
  Page()->SetColour(25);
  Page()->SetOpacity(128);
  Tool().spacing = 2;
  Drag({{200, 200}, {210, 200}, {210, 206}});
  for (int y = 198; y < 212; ++y) {
    for (int x = 198; x < 216; ++x) {
      const bool under =
          (y >= 200 && y < 203 && x >= 200 && x < 213) || (x >= 210 && x < 213 && y >= 200 && y < 209);
      EXPECT_EQ(CanvasAt(x, y) != 24, under) << x << "," << y;
    }
  }
  EXPECT_TRUE(CanvasShowsThePage());
}

TEST_F(PaintPageE2E, APressFillsAndUndoTogglesBetweenBeforeAndAfter) {
  Page()->SetBrush(2, 0);
  Page()->SetColour(30);
  Tool().spacing = 1;
  // A closed frame drawn with four drags, then a fill outside it and one inside it.
  Drag({{150, 150}, {170, 150}, {170, 170}, {150, 170}, {150, 150}});
  Page()->SetColour(26);
  Tool().filling = true;
  Press({250, 200});
  EXPECT_EQ(CanvasAt(250, 200), 26);
  EXPECT_EQ(CanvasAt(101, 101), 26);
  EXPECT_EQ(CanvasAt(160, 160), 24) << "inside the frame is not reached";
  EXPECT_EQ(CanvasAt(150, 160), 30) << "the frame stays";
  EXPECT_EQ(CanvasAt(99, 101), 0) << "nothing outside the page";

  Page()->View().Undo();
  app->RunOnce();
  EXPECT_EQ(CanvasAt(250, 200), 24);
  EXPECT_EQ(CanvasAt(150, 160), 30) << "the frame was committed before the fill";
  EXPECT_TRUE(CanvasShowsThePage());
  Page()->View().Undo();
  app->RunOnce();
  EXPECT_EQ(CanvasAt(250, 200), 26);
  EXPECT_TRUE(CanvasShowsThePage());

  // In reference mode the fill inside the frame runs up to the frame's colour.
  Tool().reference = 30;
  Page()->SetColour(31);
  Press({160, 160});
  EXPECT_EQ(CanvasAt(160, 160), 31);
  EXPECT_EQ(CanvasAt(250, 200), 26);
}

TEST_F(PaintPageE2E, SavedPagesComeBackPixelExactPackedAndRaw) {
  datakit::TempDir folder;
  Page()->SetBrush(5, 1);
  Page()->SetColour(0);  // erasing leaves blank pixels, which must survive the packed form
  Tool().spacing = 3;
  Drag({{110, 110}, {190, 140}});
  Page()->SetColour(25);
  Drag({{110, 200}, {150, 180}});
  const std::string packedPath = (folder.path() / "AAAAA").string();
  ASSERT_EQ(SavePageFile(*Page(), packedPath), 1);
  EXPECT_EQ(datakit::read_file(packedPath).at(0), 1) << "a mostly flat page is stored packed";
  const Rows saved = PixelRows(*Page()->View().Shown());

  // Paint over everything, then load the page back.
  Tool().filling = true;
  Page()->SetColour(26);
  Press({250, 240});
  ASSERT_NE(PixelRows(*Page()->View().Shown()), saved);
  ASSERT_EQ(LoadPageFile(*Page(), packedPath, kPageTopLeft, kPageBottomRight), 1);
  app->RunOnce();
  EXPECT_EQ(PixelRows(*Page()->View().Shown()), saved);
  EXPECT_EQ(CanvasAt(111, 111), 0);
  EXPECT_TRUE(CanvasShowsThePage());

  // A noisy page does not pack: stored raw, and back the same.
  std::mt19937 random(11);
  PaintPicture& shown = *Page()->View().Shown();
  for (int y = 0; y < 150; ++y)
    for (int x = 0; x < 200; ++x)
      shown.SetPixel({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)},
                     static_cast<std::uint8_t>(20 + random() % 12));
  const Rows noisy = PixelRows(shown);
  const std::string rawPath = (folder.path() / "BBBBB").string();
  ASSERT_EQ(SavePageFile(*Page(), rawPath), 1);
  EXPECT_EQ(datakit::read_file(rawPath).at(0), 0);
  EXPECT_EQ(datakit::read_file(rawPath).size(), 6u + 200u * 150u);
  ASSERT_EQ(LoadPageFile(*Page(), packedPath, kPageTopLeft, kPageBottomRight), 1);
  ASSERT_EQ(LoadPageFile(*Page(), rawPath, kPageTopLeft, kPageBottomRight), 1);
  app->RunOnce();
  EXPECT_EQ(PixelRows(*Page()->View().Shown()), noisy);
  EXPECT_TRUE(CanvasShowsThePage());

  // A damaged page file changes nothing on the screen.
  std::vector<std::uint8_t> damaged = datakit::read_file(packedPath);
  damaged.resize(damaged.size() - 10);
  folder.write("CCCCC", damaged);
  EXPECT_EQ(LoadPageFile(*Page(), (folder.path() / "CCCCC").string(), kPageTopLeft, kPageBottomRight), 0);
  app->RunOnce();
  EXPECT_EQ(PixelRows(*Page()->View().Shown()), noisy);
  EXPECT_TRUE(CanvasShowsThePage());
}

TEST_F(PaintPageE2E, TextOnAViewAwayFromTheOriginIsRedrawnAtItsPlace) {
  MMFont font("Times", 24);
  const MMTextStyle style{&font, 30, 0, 0};
  Page()->DrawText("Hi", {150, 180}, style);
  app->RunOnce();
  // The text went onto the page at page point (50, 80) and the canvas shows the page there.
  const MMRect drawn = Page()->View().Shown()->MeasureAlignedText("Hi", {50, 80}, style);
  ASSERT_FALSE(drawn.IsEmpty());
  int inked = 0;
  for (int y = drawn.top; y < drawn.bottom; ++y)
    for (int x = drawn.left; x < drawn.right; ++x) inked += CanvasAt(x + 100, y + 100) == 30 ? 1 : 0;
  EXPECT_GT(inked, 10);
  EXPECT_TRUE(CanvasShowsThePage());
}

}  // namespace
