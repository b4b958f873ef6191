// Combo play requests: a stream played between its bases, a combo whose base is missing played on its own,
// a stream found only as a wave sound, and the priority a combo starts at.
#include <gtest/gtest.h>

#include <vector>

#include "datakit/preschool/stream_file.h"
#include "datakit/preschool/wave_file.h"
#include "preschool/runtime/display/backgrounds.h"
#include "preschool/runtime/engine/animate_step.h"
#include "preschool/runtime/engine/animation_starts.h"
#include "preschool/runtime/engine/play_requests.h"
#include "preschool/runtime/engine/wait_loop.h"
#include "tests/preschool/display/media_fixture.h"

namespace pebbrin::testing {
namespace {

// Starts from a drawn scene with one visible base and one hidden one, sends a combo request and
// judges it by sprite flags and screen pixels. A listener on the virtual clock samples the screen
// while the request waits, because the stream's pictures are gone once play_combo returns. jump()
// builds the usual request and the tests alter single fields of it.
constexpr std::uint8_t kBack = 7;
constexpr std::uint8_t kBase = 60;
constexpr std::uint8_t kAfter = 61;
constexpr std::uint8_t kFrame = 90;

class ComboRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    datakit::preschool::WfWriter wf;
    // Pictures fall at 0, 100 and 200 ms, all in one colour and place, so the single probe at
    // (405, 55) recognises whichever is showing. They lie clear of both bases.
    for (int i = 0; i < 3; ++i) wf.picture("BMPN", 0, i * 100, 400, 50, solid_bmp(20, 20, kFrame));
    h.write_assets({
        {"PNB___10.BMP",
         datakit::preschool::write_picture(datakit::preschool::filled_picture(640, 480, kBack))},
        {"BASE.BMP", solid_bmp(40, 40, kBase)},
        {"AFTER.BMP", solid_bmp(40, 40, kAfter)},
        {"JMP.WF", wf.bytes()},
        {"DING.WAV", datakit::preschool::write_wave(std::vector<std::uint8_t>(2205, 150))},
        {"GOAL.DAT", {0}},  // the container of the missing GONE.BMP is there, without it
    });
    Media& media = h.start();
    load_background(media);
    show_first_background(media);
    ASSERT_EQ(h.engine->platform.wave_out().open({22050, 8, 1}), plat::WaveResult::Ok);
    h.engine->window.click_guard = false;
    base = create_anim_sprite(media, "BASE.BMP", 300, 200, -1, 0);
    base->name.handle = 5;
    after = create_anim_sprite(media, "AFTER.BMP", 100, 300, -1, 0);
    after->name.handle = 6;
    // With both flags cleared the second base starts hidden, so a later visible() can only come
    // from the combo. The cast is needed because ~ widens the flags to int.
    after->play_flags &= static_cast<std::uint8_t>(~(kPlayVisible | kPlayRunning));
    animate_tick(media);
    h.headless->virtual_clock().add_listener([this](std::uint32_t) {
      // The base is judged only while a picture shows, since before the first one it is still
      // rightly on screen.
      if (h.pixel(405, 55) != kFrame) return;
      frames_seen = true;
      base_seen_during_play |= h.pixel(310, 210) == kBase;
    });
  }

  combo_request jump() {
    combo_request r;
    r.item = "JMP.WF";
    r.before = "BASE.BMP";
    r.before_handle = 5;
    r.after = "AFTER.BMP";
    r.after_handle = 6;
    r.flags = kComboShowAfter;
    return r;
  }

  MediaHarness h;
  sprite* base = nullptr;
  sprite* after = nullptr;
  // Both marks stay set once raised. A false base_seen_during_play proves something only when
  // frames_seen is true.
  bool frames_seen = false;
  bool base_seen_during_play = false;
};

TEST_F(ComboRequestTest, TheStreamPlaysBetweenItsBasesAndTheRequestWaits) {
  play_combo(*h.media, jump());
  EXPECT_TRUE(frames_seen);
  EXPECT_FALSE(base_seen_during_play);
  EXPECT_FALSE(plays_running(*h.media));
  EXPECT_FALSE(base->visible());
  EXPECT_TRUE(after->visible());
  animate_tick(*h.media);
  EXPECT_EQ(h.pixel(110, 310), kAfter);
}

TEST_F(ComboRequestTest, ABaseFoundByNameAtItsPosition) {
  combo_request r = jump();
  // Without a handle, the name and the position given to the sprite in SetUp must find the base.
  r.before_handle = -1;
  r.before_x = 300;
  r.before_y = 200;
  play_combo(*h.media, r);
  EXPECT_TRUE(frames_seen);
  EXPECT_FALSE(base_seen_during_play);
  EXPECT_FALSE(base->visible());
}

TEST_F(ComboRequestTest, AMissingBaseSeparatesTheCombo) {
  combo_request r = jump();
  // The handle still belongs to the live AFTER.BMP sprite, yet the missing name alone breaks up
  // the combo.
  r.after = "GONE.BMP";
  play_combo(*h.media, r);
  EXPECT_TRUE(frames_seen);  // the stream plays on its own
  EXPECT_TRUE(base_seen_during_play);
  EXPECT_TRUE(base->visible());
  EXPECT_FALSE(after->visible());
}

TEST_F(ComboRequestTest, AStreamFoundOnlyAsAWaveSoundPlaysTheSound) {
  combo_request r = jump();
  r.item = "DING.WF";
  play_combo(*h.media, r);
  // The sound's 2205 samples last 100 ms at 22050 Hz, so this sleep gives the device time to play
  // them.
  h.engine->platform.clock().sleep_ms(300);
  EXPECT_FALSE(h.headless->headless_wave_out().played().empty());
  EXPECT_TRUE(base->visible());  // no combo: the base never went
  EXPECT_FALSE(frames_seen);
}

TEST_F(ComboRequestTest, TheCombosPriorityComesFromItsMode) {
  Media& media = *h.media;
  base->priority = 20;
  after->priority = 30;
  struct row {
    int mode;
    std::int16_t reference;
    int expected;
  };
  // Lower numbers are nearer the front: in front of the base at 20 gives 19, behind it 21. The
  // unknown handle 99 gives the front level, 10, and kToBack the back-most sprite's 30.
  for (const row r : {row{kToFront, -1, 10}, row{kInFrontOf, 5, 19}, row{kBehindOf, 5, 21},
                      row{kBehindOf, 99, 10}, row{kToBack, -1, 30}}) {
    SCOPED_TRACE(r.mode);
    EXPECT_EQ(priority_from_mode(media, r.mode, r.reference, ""), r.expected);
  }
  EXPECT_EQ(priority_from_mode(media, kInFrontOf, -1, "AFTER.BMP"), 29);  // by name without a handle

  combo_request request = jump();
  request.priority_mode = kBehindOf;
  request.reference_handle = 5;
  // Returning at once leaves the stream's sprite in place for the lookup below.
  request.no_wait = true;
  play_combo(media, request);
  sprite* play = media.sprites.find_sprite("JMP.WF");
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play->priority, 21);
  EXPECT_FALSE(anims_playing(media, true));  // not awaited
}

}  // namespace
}  // namespace pebbrin::testing
