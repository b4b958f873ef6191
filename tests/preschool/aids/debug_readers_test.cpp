// The engine's readers of the developer switches: the cell file named on the screen, the compositor drawing
// nothing, the carried object redrawn at every step, and the stream player's skipping of late pictures.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "datakit/preschool/run_pictures.h"
#include "preschool/runtime/aids/debug_hot_keys.h"
#include "preschool/runtime/display/backgrounds.h"
#include "preschool/runtime/engine/animate_step.h"
#include "preschool/runtime/engine/animation_starts.h"
#include "preschool/runtime/engine/host_motion.h"
#include "preschool/runtime/host/actor_stand.h"
#include "preschool/runtime/media.h"
#include "tests/preschool/host/host_fixture.h"
#include "tests/preschool/media/stream_fixture.h"

namespace pebbrin::testing {
namespace {

// Each call returns the number of the cell the sprite takes next, and the switch adds only the
// text naming that cell's file. The first call runs with the switch off, so its empty text list
// shows that taking a cell names nothing by itself.
TEST(DebugReaders, CellDebugNamesEachNumberedFileAsItIsTaken) {
  MediaHarness h;
  h.write_loose("ANIM.00", solid_bmp(8, 8, 1));
  h.write_loose("ANIM.01", solid_bmp(8, 8, 2));
  Media& media = h.start();
  std::vector<std::tuple<int, int, std::string>> texts;
  h.engine->hooks.screen_text = [&](int x, int y, const std::string& t) { texts.emplace_back(x, y, t); };
  sprite* s = media.sprites.create_sprite("ANIM", {}, kAnimation, 0, 0, std::nullopt, true, 0);
  ASSERT_EQ(get_cell_framenum(media, 0, *s), 0);
  EXPECT_TRUE(texts.empty());
  // The frame is put at 0 by hand, so the next call has to answer 1 and the file named has to be
  // ANIM.01.
  s->current_frame = 0;
  debug_hot_keys(media, 'D');
  ASSERT_EQ(get_cell_framenum(media, 0, *s), 1);
  EXPECT_EQ(texts, (std::vector<std::tuple<int, int, std::string>>{{10, 430, "ANIM.01"}}));
}

// The background is filled with 7 and the ball with 90, so one pixel inside the ball tells whether
// the sprite was drawn.
TEST(DebugReaders, ImagerDebugLeavesTheScreenAsItWas) {
  for (const bool imager_debug : {false, true}) {
    SCOPED_TRACE(imager_debug);
    MediaHarness h;
    h.write_assets({
        {"PNB___10.BMP", datakit::preschool::write_picture(datakit::preschool::filled_picture(640, 480, 7))},
        {"BALL.BMP", solid_bmp(20, 20, 90)},
    });
    Media& media = h.start();
    load_background(media);
    show_first_background(media);
    // The key comes after the background is on the screen, since the 7 expected below must already
    // stand there when drawing stops.
    if (imager_debug) debug_hot_keys(media, 'J');
    ASSERT_NE(create_anim_sprite(media, "BALL.BMP", 100, 100, -1, 0), nullptr);
    animate_tick(media);
    EXPECT_EQ(h.pixel(110, 110), imager_debug ? 7 : 90);
  }
}

// The same call is made with the switch off and then on, so the marks can be laid to the switch
// and not to the carrying itself.
TEST(DebugReaders, CarryDebugMarksTheCarrierAndItsObjectForRedraw) {
  HostHarness host;
  Media& media = host.start();
  host.stand(300, 300);
  sprite* ball = host.object("BALL.BMP", 300, 340);
  sprite* still = actor_stand_carrying(media, ball->name.handle, -1, -1, 0);
  ASSERT_NE(still, nullptr);
  // The carrier keeps a handle, not a pointer, so it is resolved before the comparison with the
  // ball.
  ASSERT_EQ(media.sprites.validate_sprite(still->carried), ball);
  // Only the redraw bit is cleared and the other motion flags stay. The cast is there because ~
  // widens its operand to int.
  const auto clear = [&] {
    for (sprite* s : {still, ball}) s->motion_flags &= static_cast<std::uint8_t>(~kMotionRedraw);
  };
  // Marks left by the set-up are removed here; otherwise the first check could fail for a reason
  // that has nothing to do with the switch.
  clear();
  mark_carry_debug(media);
  EXPECT_EQ(ball->motion_flags & kMotionRedraw, 0);
  debug_hot_keys(media, '1');
  mark_carry_debug(media);
  EXPECT_NE(ball->motion_flags & kMotionRedraw, 0);
  EXPECT_NE(still->motion_flags & kMotionRedraw, 0);
}

// Sparkle pixels are told from the background by value: 200 to 205 count as sparkle, while the
// background is 7 throughout.
TEST(DebugReaders, WithTheSparkleTargetModeOffTheCompositorDrawsNoSparkle) {
  for (const bool mode_on : {true, false}) {
    SCOPED_TRACE(mode_on);
    MediaHarness h;
    ASSERT_TRUE(datakit::preschool::write_sparkle_frames(h.dir.path(), 200));
    h.write_assets({{"PNB___10.BMP", solid_bmp(640, 480, 7)}});
    Media& media = h.start();
    load_background(media);
    prepare_background_palette(media);
    ASSERT_TRUE(media.sparkle.start_sparkles());
    if (!mode_on) debug_hot_keys(media, 'K');
    hot_spot target;
    target.rects[target.count++] = rect16{100, 100, 200, 190};
    int sparkle_pixels = 0;
    // The count is summed over twelve ticks, so a sparkle missing from some of them is still
    // found. The scan runs 25 pixels past the target's right and bottom edges, to x = 224 and y =
    // 214, to take in sparkles that overhang it.
    for (int tick = 0; tick < 12; ++tick) {
      media.sparkle.sparkle_object(&target);
      for (int y = 100; y < 215; ++y)
        for (int x = 100; x < 225; ++x)
          if (h.pixel(x, y) >= 200 && h.pixel(x, y) < 206) ++sparkle_pixels;
    }
    EXPECT_EQ(sparkle_pixels > 0, mode_on);
  }
}

// Joins the gtest fixture with the stream one, which supplies the file table, the services and the
// clock steps used below.
class StreamSwitches : public ::testing::Test, public StreamFixture {};

// A picture is skipped when its lateness exceeds the allowance. A factor of 200 gives 125 + 200 =
// 325 ms, less than 400, so the picture goes; 300 gives 425 ms and it stays. The aid keeps it with
// a factor of 0.
TEST_F(StreamSwitches, TheStreamAidAndTheSpeedFactorKeepALatePicture) {
  struct row {
    const char* what;
    bool aid;
    int factor;
    bool skipped;
  };
  // The second picture comes 400 ms late; the allowance is (300 - 100 / 2) / 2 = 125 ms plus the factor.
  const std::vector<row> rows = {
      {"no switch", false, 0, true},
      {"the stream aid", true, 0, false},
      {"a factor short of the lateness", false, 200, true},
      {"a factor past the lateness", false, 300, false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    datakit::preschool::WfWriter wf;
    wf.picture("BMPN", 0, 0, 0, 0, bmp(1)).picture("BMPN", 0, 100, 0, 0, bmp(2));
    // These four pictures are due from 1200 to 1500 ms, well after the moment tested, so only the
    // second picture can be late.
    for (int i = 2; i < 6; ++i)
      wf.picture("BMPN", 0, 1000 + i * 100, 0, 0, bmp(static_cast<std::uint8_t>(i + 1)));
    files["K.WF"] = wf.bytes();
    // The stream reaches the switches through a pointer, so they are declared before it and
    // outlive it.
    debug_flags switches;
    stream_services s = services();
    s.debug = &switches;
    STREAM_HANDLE stream(s, 1);
    ASSERT_TRUE(stream.open_stream("K.WF", 300));
    bool first_shown = false;
    for (int i = 0; i < 400 && !first_shown; ++i) {
      first_shown = stream.play(false) == kPlayNewPicture;
      wait(1);
    }
    ASSERT_TRUE(first_shown);
    // The switches are read as they are at each play, not when the stream was made.
    switches.stream_aid = r.aid;
    switches.speed_factor = r.factor;
    // Counted from the first picture, 500 ms puts the second, due at 100, 400 ms late.
    wait(500);
    int result = kPlayNothing;
    // The loop ends at the first new picture, and after three calls at the latest.
    for (int i = 0; i < 3 && result != kPlayNewPicture; ++i) result = stream.play(false);
    EXPECT_EQ(stream.skipped(), r.skipped ? 1 : 0);
  }
}

}  // namespace
}  // namespace pebbrin::testing
