/*
 * Checks how the application's palette reaches the canvas, the display and the screen update.
 * PaletteApp supplies the initial colours and a canvas root that notes, for each update, whether a
 * palette came with it. Start builds the platform, with or without a palette display, and takes
 * the application through start-up; TearDown shuts it down again.
 */
#include <gtest/gtest.h>

#include "app_test_support.h"

namespace {

// Records what the application hands to the screen each update.
class RecordingRoot : public MMCanvasRoot {
 public:
  RecordingRoot(std::vector<bool>& updates, MMCanvas* canvas)
      : MMCanvasRoot(MMScreenDC{}, canvas), updates_(updates) {}
  // A null palette means the colours have not changed since the last update, so the list holds
  // true for a change and false for none.
  void Update(MMTransition*, const MMPalette* palette) override { updates_.push_back(palette != nullptr); }

 private:
  std::vector<bool>& updates_;
};

// Builds colours that can be worked out from the index: red i, green 255 - i, blue i + offset
// wrapped at 256. Entry 250 of Ramp(7) is 250, 5, 1, since 257 wraps to 1.
MMPalette Ramp(int offset) {
  MMPalette palette;
  for (int i = 0; i < MMPalette::kEntries; ++i) {
    palette.entries[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                          static_cast<std::uint8_t>((i + offset) & 0xFF), 0};
  }
  return palette;
}

class PaletteApp : public TestApp {
 public:
  using TestApp::TestApp;
  // Returns 0 and leaves out untouched when hasPalette is false, which makes start-up fail.
  int GetInitialPalette(MMPalette& out) override {
    if (!hasPalette) return 0;
    out.Assign(Ramp(0));
    return 1;
  }
  MMCanvasRoot* CreateCanvasRoot(MMCanvas* canvas) override { return new RecordingRoot(updates, canvas); }
  bool hasPalette = true;
  std::vector<bool> updates;
};

class PaletteTest : public ::testing::Test {
 protected:
  void Start(bool palettized) {
    plat::headless::HeadlessConfig config;
    config.caps.palettized = palettized;
    std::string error;
    platform = plat::headless::HeadlessPlatform::create(config, error);
    ASSERT_NE(platform, nullptr) << error;
    app = std::make_unique<PaletteApp>(*platform, log);
    // Both globals are set by hand before Startup, which is called here directly and not through
    // Run.
    MMCurrentApplication = app.get();
    MMTheApplicationClock = app.get();
    ASSERT_EQ(app->Startup(), 1);
  }
  void TearDown() override {
    // A test that went through Run has already been shut down, so only a started application needs
    // this.
    if (app != nullptr && app->State() == MMApplication::kStarted) app->Shutdown();
    app.reset();
  }
  // The application holds a reference to the platform and the log. They are declared before it, so
  // they are destroyed after it.
  std::unique_ptr<plat::headless::HeadlessPlatform> platform;
  Log log;
  std::unique_ptr<PaletteApp> app;
};

TEST_F(PaletteTest, TheCanvasStartsBlankWithTheInitialPalette) {
  Start(true);
  MMCanvas* canvas = app->GetCanvas();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->GetBounds(), (MMRect{0, 0, 640, 480}));
  EXPECT_EQ(MMPalette::Equals(app->GetCanvasPalette(), Ramp(0)), 1);
  MMPixelBuffer pixels;
  canvas->LockPixels(pixels);
  int nonZero = 0;
  for (int y = 0; y < 480; ++y) {
    // Rows lie stride apart, which need not equal the width of 640.
    for (int x = 0; x < 640; ++x) nonZero += pixels.base[y * pixels.stride + x] != 0;
  }
  canvas->UnlockPixels();
  EXPECT_EQ(nonZero, 0);
}

TEST_F(PaletteTest, APaletteDisplayKeepsItsFixedColours) {
  Start(true);
  const plat::Palette& shown = platform->display().palette();
  const auto& fixed = plat::fixed_system_colours();
  for (int i = 0; i < 10; ++i) EXPECT_EQ(shown[i], fixed[i]) << i;
  // The twenty fixed colours sit ten at each end of the palette, so display entry 246 is fixed
  // colour 10 and entry 255 is fixed colour 19.
  for (int i = 246; i < 256; ++i) EXPECT_EQ(shown[i], fixed[i - 236]) << i;
  for (int i = 10; i < 246; ++i) {
    EXPECT_EQ(shown[i], (plat::Rgb{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                                   static_cast<std::uint8_t>(i)}))
        << i;
  }
}

TEST_F(PaletteTest, AnotherDisplayShowsEveryEntry) {
  Start(false);
  // Entries 3 and 250 lie in the ranges a palette display keeps for itself; here they show the
  // ramp unchanged.
  EXPECT_EQ(platform->display().palette()[3], (plat::Rgb{3, 252, 3}));
  EXPECT_EQ(platform->display().palette()[250], (plat::Rgb{250, 5, 250}));
}

TEST_F(PaletteTest, TheSameColoursTwiceMarkAChangeOnlyOnce) {
  Start(true);
  app->RunOnce();  // enter the first scene
  // Drops what the first frame recorded, so that the list holds just the two updates that follow.
  app->updates.clear();
  app->ChangePalette(Ramp(7));
  app->ChangePalette(Ramp(7));
  app->RunOnce();
  app->ChangePalette(Ramp(7));  // the canvas has these colours already
  app->RunOnce();
  EXPECT_EQ(app->updates, (std::vector<bool>{true, false}));
  EXPECT_EQ(MMPalette::Equals(app->GetCanvasPalette(), Ramp(7)), 1);
}

TEST_F(PaletteTest, WithoutAnInitialPaletteStartUpFailsWithoutACode) {
  plat::headless::HeadlessConfig config;
  std::string error;
  // Start is not used because it insists that start-up succeeds. The flag has to be cleared before
  // Run asks for the palette.
  platform = plat::headless::HeadlessPlatform::create(config, error);
  app = std::make_unique<PaletteApp>(*platform, log);
  app->hasPalette = false;
  EXPECT_EQ(app->Run(), 0);
  EXPECT_EQ(app->ErrorCode(), 0);
  EXPECT_EQ(log.back(), "UninitSystem");
}

}  // namespace
