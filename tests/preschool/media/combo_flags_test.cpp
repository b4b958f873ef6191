// Combo marks recorded at an animation's start: the still picture shown when it ends, the object going with
// it at its depth, and the fetch mark.
#include <gtest/gtest.h>

#include <vector>

#include "tests/preschool/display/media_fixture.h"
#include "datakit/preschool/stream_file.h"
#include "preschool/runtime/display/backgrounds.h"
#include "preschool/runtime/engine/animate_step.h"
#include "preschool/runtime/engine/animation_starts.h"
#include "preschool/runtime/engine/wait_loop.h"

namespace pebbrin::testing {
namespace {

// Starts combos on a screen with one standing base and checks what their flags leave behind. SetUp
// draws the screen, start_combo records the marks on the play and may make a hidden still sprite,
// and wait_til_done carries the play to the point where that still is shown. Depth, carrying,
// release and fetch marks are read from the play directly after the start.
constexpr std::uint8_t kBack = 7;
constexpr std::uint8_t kBase = 60;
constexpr std::uint8_t kStillColour = 91;
constexpr std::uint8_t kToy = 62;

std::vector<std::uint8_t> short_stream() {
  datakit::preschool::WfWriter wf;
  for (int i = 0; i < 3; ++i) wf.picture("BMPN", 0, i * 100, 400, 50, solid_bmp(20, 20, 90));
  return wf.bytes();
}

// Two streams with the same frames differ in one asset: JMP.WF has a picture JMP.BMP beside it,
// HOP.WF has none. That difference decides where a combo's still picture comes from.
class ComboFlagsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.write_assets({
        {"PNB___10.BMP",
         datakit::preschool::write_picture(datakit::preschool::filled_picture(640, 480, kBack))},
        {"BASE.BMP", solid_bmp(40, 40, kBase)},
        {"TOY.BMP", solid_bmp(20, 20, kToy)},
        {"JMP.WF", short_stream()},
        {"JMP.BMP", solid_bmp(30, 30, kStillColour)},
        {"HOP.WF", short_stream()},
    });
    Media& media = h.start();
    load_background(media);
    show_first_background(media);
    h.engine->window.click_guard = false;
    base = create_anim_sprite(media, "BASE.BMP", 300, 200, -1, 0);
    base->name.handle = 5;
    animate_tick(media);
  }

  MediaHarness h;
  sprite* base = nullptr;
};

// The still sprite exists from the start but is hidden, so (105, 105) shows background during the
// play. At 30x30 from (100, 100) it ends at 129, which leaves (135, 135) as background afterwards.
TEST_F(ComboFlagsTest, TheFilesStillPictureIsShownOnlyWhenTheAnimationEnds) {
  Media& media = *h.media;
  combo c;
  c.file = "JMP.WF";
  c.flags = kComboStill | kComboStart;
  c.start_x = 100;
  c.start_y = 100;
  sprite* play = start_combo(media, c, -1, nullptr, -1);
  ASSERT_NE(play, nullptr);
  sprite* still = media.sprites.find_sprite("JMP.BMP");
  ASSERT_NE(still, nullptr);
  EXPECT_FALSE(still->visible());
  EXPECT_NE(still->name.handle, -1);
  animate_tick(media);
  EXPECT_EQ(h.pixel(105, 105), kBack);
  wait_til_done(media);
  EXPECT_TRUE(still->visible());
  animate_tick(media);  // shown at the end, drawn at the next step
  EXPECT_EQ(h.pixel(105, 105), kStillColour);
  EXPECT_EQ(h.pixel(135, 135), kBack);  // 30 wide and high
}

TEST_F(ComboFlagsTest, WithoutTheFilesPictureTheBeforeBasesPictureIsANewSprite) {
  Media& media = *h.media;
  combo c;
  c.file = "HOP.WF";
  c.before_handle = 5;
  c.flags = kComboStill | kComboStart;
  c.start_x = 300;  // where the base stands: the base itself must not be taken for the still
  c.start_y = 200;
  ASSERT_NE(start_combo(media, c, -1, nullptr, -1), nullptr);
  sprite* still = nullptr;
  // A lookup by name could return the base itself, as both sprites are called BASE.BMP, so the
  // still is found by leaving the base out.
  for (auto& s : media.sprites.all())
    if (s.get() != base && std::string_view(s->name.name()) == "BASE.BMP") still = s.get();
  ASSERT_NE(still, nullptr);
  EXPECT_EQ(media.sprites.find_by_handle(5), base);
  wait_til_done(media);
  // The base went at the first frame, was removed at the end, and is not the one brought back.
  EXPECT_EQ(media.sprites.find_by_handle(5), nullptr);
  EXPECT_TRUE(still->visible());
  animate_tick(media);
  // The base is gone by now, so this colour at its old place can come only from the still.
  EXPECT_EQ(h.pixel(310, 210), kBase);
}

// The release mark needs kComboObject: without it the object is not linked and the release flag
// has no effect. The fetch mark is recorded either way.
TEST_F(ComboFlagsTest, TheObjectGoesWithTheAnimationAtItsDepthAndTheMarksAreRecorded) {
  struct row {
    std::uint16_t flags;
    bool linked, release, fetch;
  };
  for (const row r :
       {row{kComboObject, true, false, false},
        row{kComboObject | kComboObjectRelease | kComboFetch, true, true, true},
        row{kComboObjectRelease | kComboFetch, false, false, true}, row{0, false, false, false}}) {
    SCOPED_TRACE(r.flags);
    Media& media = *h.media;
    // Clears the previous row's toy, so that handle 7 names one sprite.
    remove_scene_sprites(media);
    // Priority 30 is far from what the play gets, so equal depths can come only from linking the
    // two.
    sprite* toy = create_anim_sprite(media, "TOY.BMP", 50, 50, 30, 0);
    toy->name.handle = 7;
    combo c;
    c.file = "JMP.WF";
    c.object_handle = 7;
    c.flags = static_cast<std::uint16_t>(r.flags | kComboNotAwaited);
    sprite* play = start_combo(media, c, -1, nullptr, -1);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->carried == toy, r.linked);
    EXPECT_EQ(toy->priority == play->priority, r.linked);
    EXPECT_EQ((play->link_flags & kLinkRelease) != 0, r.release);
    EXPECT_EQ(play->fetch_mark, r.fetch);
  }
}

}  // namespace
}  // namespace pebbrin::testing
