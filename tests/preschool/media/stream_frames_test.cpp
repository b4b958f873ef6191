// Stream frames that reach beyond their sprite: a kind-3 frame stays in the background after the sprite has
// moved on, a kind-1 frame brings its palette for as long as the stream plays; and the animate step's
// developer texts under option Y.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/preschool/display/media_fixture.h"
#include "datakit/adventure_picture.h"
#include "datakit/preschool/stream_file.h"
#include "preschool/runtime/display/backgrounds.h"
#include "preschool/runtime/display/compositor.h"
#include "preschool/runtime/engine/animate_step.h"
#include "preschool/runtime/engine/animation_starts.h"
#include "preschool/runtime/engine/wait_loop.h"

namespace pebbrin::testing {
namespace {

// Plays small streams as sprites over a plain background in a headless engine, then reads back
// pixels, palettes and texts. A test writes its assets, starts the engine, shows the background
// and calls start_anim_stream; wait_til_done or repeated animate_tick calls then carry the play
// on. What exists only during a play is caught by listeners on the virtual clock or by the
// screen_text hook, because wait_til_done returns after the play is over.
constexpr std::uint8_t kBack = 7;
// Each layer is filled with a palette index of its own, so a single pixel tells whether the
// background, the first frame or a later frame is showing.
constexpr std::uint8_t kStay = 70;
constexpr std::uint8_t kFrame = 90;

class StreamFramesTest : public ::testing::Test {
 protected:
  // Writes the assets (the background and the stream JMP.WF) and shows the background.
  Media& start(const std::vector<std::uint8_t>& stream) {
    h.write_assets({
        {"PNB___10.BMP",
         datakit::preschool::write_picture(datakit::preschool::filled_picture(640, 480, kBack))},
        {"JMP.WF", stream},
    });
    Media& media = h.start();
    load_background(media);
    show_first_background(media);
    h.engine->window.click_guard = false;
    // The tests take the screen's palette right after this returns, as the one that must come
    // back, so the background has to be shown by then.
    animate_tick(media);
    return media;
  }

  MediaHarness h;
};

// A first frame of the kind at (400, 50), then the sprite moves on to (100, 100).
std::vector<std::uint8_t> moving_stream(std::uint16_t first_kind) {
  datakit::preschool::WfWriter wf;
  wf.picture("BMPN", first_kind, 0, 400, 50, solid_bmp(20, 20, kStay));
  wf.picture("BMPN", 0, 100, 100, 100, solid_bmp(20, 20, kFrame));
  wf.picture("BMPN", 0, 200, 100, 100, solid_bmp(20, 20, kFrame));
  return wf.bytes();
}

TEST(StreamFramesKinds, AKind3FrameStaysInTheBackgroundWhenTheSpriteMovesOn) {
  struct row {
    std::uint16_t kind;
    std::uint8_t after_the_play;
  };
  for (const row r : {row{3, kStay}, row{0, kBack}, row{4, kBack}}) {
    SCOPED_TRACE(r.kind);
    MediaHarness h;
    h.write_assets({
        {"PNB___10.BMP",
         datakit::preschool::write_picture(datakit::preschool::filled_picture(640, 480, kBack))},
        {"JMP.WF", moving_stream(r.kind)},
    });
    Media& media = h.start();
    load_background(media);
    show_first_background(media);
    h.engine->window.click_guard = false;
    bool first_seen = false;
    // The first frame has to be seen during the play. Without this, the rows that expect the
    // background afterwards would also pass if the frame had never been drawn.
    h.headless->virtual_clock().add_listener([&](std::uint32_t) { first_seen |= h.pixel(405, 55) == kStay; });
    ASSERT_NE(start_anim_stream(media, "JMP.WF", -1, false, nullptr, 0, -1), nullptr);
    wait_til_done(media);
    EXPECT_TRUE(first_seen);
    redraw_all(media);  // from the background alone: the sprite has gone
    EXPECT_EQ(h.pixel(405, 55), r.after_the_play);
    EXPECT_EQ(h.pixel(105, 105), kBack);
  }
}

TEST_F(StreamFramesTest, AKind1FrameBringsItsPaletteUntilTheStreamEnds) {
  // The same 37 is given to the palette frame below, so these are the colours the stream brings.
  const auto stream_colours = datakit::adv::ramp_palette(37);
  datakit::preschool::WfWriter wf;
  // Filled with index 1 and placed at (0, 0), so if this frame were drawn, the pixel at (2, 2)
  // would change from kBack to 1.
  wf.picture("BMP ", 1, 0, 0, 0,
             datakit::preschool::write_picture(datakit::preschool::filled_picture(8, 6, 1, 37)));
  for (int i = 1; i <= 3; ++i) wf.picture("BMPN", 0, i * 100, 400, 50, solid_bmp(20, 20, kFrame));
  Media& media = start(wf.bytes());
  const plat::Display& screen = h.engine->platform.display();
  const plat::Palette before = screen.palette();
  // Entry 100 is the one watched during the play. If both palettes had the same colour there,
  // seeing it would prove nothing.
  ASSERT_NE(before[100], stream_colours[100]);
  const auto palette_before = media.display.palette;

  bool stream_palette_seen = false;
  bool frame_with_old_picture_kept = true;
  h.headless->virtual_clock().add_listener([&](std::uint32_t) {
    if (screen.palette()[100] == stream_colours[100]) stream_palette_seen = true;
    if (h.pixel(2, 2) != kBack) frame_with_old_picture_kept = false;  // the palette frame draws nothing
  });
  ASSERT_NE(start_anim_stream(media, "JMP.WF", -1, false, nullptr, 0, -1), nullptr);
  wait_til_done(media);
  EXPECT_TRUE(stream_palette_seen);
  EXPECT_TRUE(frame_with_old_picture_kept);
  // Both the palette on the screen and the one kept in the media's display state must be back,
  // since later drawing could go by either.
  EXPECT_EQ(screen.palette(), before);
  EXPECT_EQ(media.display.palette, palette_before);
}

TEST_F(StreamFramesTest, AStreamKilledBeforeItsEndGivesThePaletteBackToo) {
  datakit::preschool::WfWriter wf;
  wf.picture("BMP ", 1, 0, 0, 0,
             datakit::preschool::write_picture(datakit::preschool::filled_picture(8, 6, 1, 37)));
  // The last frame is due at 3000 ms, while the loop below runs for at most 40 times 20 ms, or 800
  // ms. The stream is therefore still in the middle when it is interrupted.
  for (int i = 1; i <= 30; ++i) wf.picture("BMPN", 0, i * 100, 400, 50, solid_bmp(20, 20, kFrame));
  Media& media = start(wf.bytes());
  const plat::Display& screen = h.engine->platform.display();
  const plat::Palette before = screen.palette();
  sprite* play = start_anim_stream(media, "JMP.WF", -1, false, nullptr, 0, -1);
  ASSERT_NE(play, nullptr);
  // Stops at the first tick that shows a changed palette; the check after the loop makes sure that
  // it did change before the play is interrupted.
  for (int i = 0; i < 40 && screen.palette() == before; ++i) {
    h.engine->platform.clock().sleep_ms(20);
    animate_tick(media);
  }
  ASSERT_NE(screen.palette(), before);
  interrupt_plays(media);
  EXPECT_EQ(screen.palette(), before);
}

TEST_F(StreamFramesTest, OptionYWritesEachDrawnFrameAndTheSpriteCount) {
  for (const bool option_y : {true, false}) {
    SCOPED_TRACE(option_y);
    // A new harness for each pass, so that neither the option nor a finished play carries over
    // from the pass before.
    MediaHarness fresh;
    datakit::preschool::WfWriter wf;
    for (int i = 0; i < 3; ++i) wf.picture("BMPN", 0, i * 100, 400, 50, solid_bmp(20, 20, kFrame));
    fresh.write_assets({
        {"PNB___10.BMP",
         datakit::preschool::write_picture(datakit::preschool::filled_picture(640, 480, kBack))},
        {"JMP.WF", wf.bytes()},
    });
    Media& media = fresh.start();
    load_background(media);
    show_first_background(media);
    fresh.engine->window.click_guard = false;
    fresh.engine->options.set('Y', option_y);
    struct text {
      int x, y;
      std::string words;
    };
    std::vector<text> texts;
    fresh.engine->hooks.screen_text = [&](int x, int y, const std::string& t) { texts.push_back({x, y, t}); };
    ASSERT_NE(start_anim_stream(media, "JMP.WF", -1, false, nullptr, 0, -1), nullptr);
    wait_til_done(media);

    std::vector<std::string> frames, counts;
    bool pools = false;
    // The texts are told apart by where they are written: the frame's text at (10, 65), the sprite
    // count at (300, 65), and one more at (5, 5) that is only checked to be there.
    for (const text& t : texts) {
      if (t.x == 10 && t.y == 65) frames.push_back(t.words);
      if (t.x == 300 && t.y == 65) counts.push_back(t.words);
      pools |= t.x == 5 && t.y == 5;
    }
    if (!option_y) {
      EXPECT_TRUE(texts.empty());
      continue;
    }
    ASSERT_GE(frames.size(), 3u);
    // "*", the counter right-aligned in four places, "*", the name.
    const auto frame_text = [](const std::string& f) {
      // Twelve characters are 1 + 4 + 1 + 6, as in "*   1*JMP.WF".
      if (f.size() != 12 || f[0] != '*' || f[5] != '*' || f.substr(6) != "JMP.WF") return false;
      const std::string number = f.substr(1, 4);
      const std::size_t digits = number.find_first_not_of(' ');
      // The first test refuses a number of blanks only. Without it the search would start at npos,
      // find nothing and accept the text. The second refuses anything but digits after the leading
      // blanks.
      return digits != std::string::npos &&
             number.find_first_not_of("0123456789", digits) == std::string::npos;
    };
    for (const std::string& f : frames) EXPECT_TRUE(frame_text(f)) << f;
    EXPECT_NE(frames[0], frames[1]);  // the counter goes on
    ASSERT_FALSE(counts.empty());
    EXPECT_EQ(counts.front(), "#Nodes:1....");
    EXPECT_TRUE(pools);
  }
}

TEST(StreamFramesIntro, AnIntroStreamMakesRoomAndSaysItIsReadyUnderOptionY) {
  struct row {
    const char* name;
    bool option_y;
    bool said;
  };
  // The rows separate the two effects: the text needs both the intro's name and option Y, while
  // the compaction checked at the end goes by the name alone.
  for (const row r :
       {row{"INTRCRED.WF", true, true}, row{"INTRCRED.WF", false, false}, row{"JMP.WF", true, false}}) {
    SCOPED_TRACE(std::string(r.name) + (r.option_y ? " Y" : ""));
    MediaHarness h;
    h.write_assets({
        {"PNB___10.BMP",
         datakit::preschool::write_picture(datakit::preschool::filled_picture(640, 480, kBack))},
        {r.name,
         datakit::preschool::WfWriter().picture("BMPN", 0, 0, 400, 50, solid_bmp(20, 20, kFrame)).bytes()},
    });
    Media& media = h.start();
    load_background(media);
    show_first_background(media);
    h.engine->options.set('Y', r.option_y);
    bool said = false;
    h.engine->hooks.screen_text = [&](int x, int y, const std::string& t) {
      said |= x == 10 && y == 10 && t == "INTRO STREAM READY TO GO!";
    };
    // Taken just before the start, so that compactions made while the engine and the background
    // were set up do not count.
    const auto compactions = h.engine->global_compactions;
    ASSERT_NE(start_anim_stream(media, r.name, -1, false, nullptr, 0, -1), nullptr);
    // Checked without moving the clock on: the text must be written by start_anim_stream itself,
    // not by a later tick.
    EXPECT_EQ(said, r.said);
    const bool intro = std::string_view(r.name) == "INTRCRED.WF";
    EXPECT_EQ(h.engine->global_compactions > compactions, intro);
  }
}

}  // namespace
}  // namespace pebbrin::testing
