// The bases a combo makes or finds: a before base made by its mode (and left standing), an after base made
// when none stands (out of sight until the animation ends), a found after base put behind or level with the
// animation, an after base removed at the end, relocation to the animation's end place, and speech played
// between its bases.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

#include "tests/preschool/display/media_fixture.h"
#include "datakit/preschool/stream_file.h"
#include "preschool/runtime/display/backgrounds.h"
#include "preschool/runtime/engine/animate_step.h"
#include "preschool/runtime/engine/animation_starts.h"
#include "preschool/runtime/engine/base_sprites.h"
#include "preschool/runtime/engine/combo_setup.h"
#include "preschool/runtime/engine/play_requests.h"
#include "preschool/runtime/engine/wait_loop.h"

namespace pebbrin::testing {
namespace {

// Runs combos on the headless platform and watches the bases around the animation. A test builds a
// screen, fills in a combo or a request, starts it and lets the virtual clock run until the play
// is over. Clock listeners sample pixels while it runs, for what can be seen only during the play;
// sprite lookups and pixels afterwards show the end state. Every picture is one solid colour, so a
// single pixel tells which one is on top.
constexpr std::uint8_t kBack = 7;
constexpr std::uint8_t kBase = 60;
constexpr std::uint8_t kNew = 63;
constexpr std::uint8_t kFrame = 90;

// Three 20x20 frames at (400, 50), 100 ms apart.
std::vector<std::uint8_t> jump_stream() {
  datakit::preschool::WfWriter wf;
  for (int i = 0; i < 3; ++i) wf.picture("BMPN", 0, i * 100, 400, 50, solid_bmp(20, 20, kFrame));
  return wf.bytes();
}

// A screen with its background and, when asked, the base BASE.BMP (handle 5) standing at (300, 200).
std::unique_ptr<MediaHarness> start_screen(bool with_base) {
  // Each caller gets its own harness, so sprites, handles and clock listeners from one row cannot
  // reach the next.
  auto h = std::make_unique<MediaHarness>();
  h->write_assets({
      {"PNB___10.BMP",
       datakit::preschool::write_picture(datakit::preschool::filled_picture(640, 480, kBack))},
      {"BASE.BMP", solid_bmp(40, 40, kBase)},
      {"NEW.BMP", solid_bmp(40, 40, kNew)},
      {"JMP.WF", jump_stream()},
      {"TALK.WF", jump_stream()},
  });
  Media& media = h->start();
  load_background(media);
  show_first_background(media);
  h->engine->window.click_guard = false;
  if (with_base) {
    sprite* base = create_anim_sprite(media, "BASE.BMP", 300, 200, -1, 0);
    // Combos name the standing base by this handle, so it has to be set before a test starts one.
    base->name.handle = 5;
  }
  // One step draws the screen before the test begins, so the background and the base are already
  // in the pixels a listener reads.
  animate_tick(media);
  return h;
}

sprite* sprite_named_at(Media& media, std::string_view name, int x, int y) {
  return media.sprites.find_sprite_at(name, x, y);
}

// The mode decides the depth of the made base against the play, and a lower priority is nearer the
// front. Behind gives base 11 and play 10, so the frame covers the base; kBaseAnim gives 10 and
// 11, so the base covers the frame. With kBasePlain both hold 10 and the base is the one seen.
TEST(ComboBasesTest, ABeforeBaseMadeByItsModeTakesTheItemsHandleAndStays) {
  struct row {
    std::uint8_t mode;
    int base_priority, play_priority;
    std::uint8_t where_they_overlap;  // the play's frame (400..419, 50..69) over the base at (395, 45)
  };
  for (const row r :
       {row{kBaseBehind, 11, 10, kFrame}, row{kBasePlain, 10, 10, kNew}, row{kBaseAnim, 10, 11, kNew}}) {
    SCOPED_TRACE(static_cast<int>(r.mode));
    auto h = start_screen(false);
    Media& media = *h->media;
    combo c;
    c.file = "JMP.WF";
    c.before_name = "NEW.BMP";
    c.before_handle = 9;
    c.before_x = 395;
    c.before_y = 45;
    // The 40x40 base at (395, 45) reaches to (434, 84) and so encloses the whole 20x20 frame. That
    // leaves (396, 46) as a point of the base which no frame can cover.
    c.before_mode = r.mode;
    c.flags = kComboCreateBefore;
    sprite* play = start_combo(media, c, -1, nullptr, -1);
    ASSERT_NE(play, nullptr);
    sprite* made = sprite_named_at(media, "NEW.BMP", 395, 45);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name.handle, 9);
    EXPECT_EQ(made->kind, kStill);
    EXPECT_EQ(made->priority, r.base_priority);
    EXPECT_EQ(play->priority, r.play_priority);
    bool overlap_seen = false;
    h->headless->virtual_clock().add_listener([&](std::uint32_t) {
      // Ticks before anything is drawn at the frame's far corner are passed over, since the
      // background there says nothing about the depth.
      if (h->pixel(419, 69) != kFrame && h->pixel(419, 69) != kNew) return;
      if (h->pixel(396, 46) != kNew) return;  // the made base stands all along
      overlap_seen |= h->pixel(405, 55) == r.where_they_overlap;
    });
    wait_til_done(media);
    EXPECT_TRUE(overlap_seen);
    ASSERT_EQ(media.sprites.find_by_handle(9), made);  // not hidden, not removed at the end
    EXPECT_TRUE(made->visible());
  }
}

// The after base is found by its handle and no position is given, so the standing sprite is used
// and its depth is set against the play's.
TEST(ComboBasesTest, AFoundAfterBaseIsPutBehindOrLevelWithTheAnimation) {
  struct row {
    std::uint8_t mode;
    int offset;  // the base's priority less the play's
  };
  for (const row r : {row{kBaseBehind, 1}, row{kBasePlain, 0}}) {
    SCOPED_TRACE(static_cast<int>(r.mode));
    auto h = start_screen(true);
    Media& media = *h->media;
    sprite* base = media.sprites.find_by_handle(5);
    rect_list dirt;
    // Starts the base far from the low numbers that plays get, so a difference of 1 or 0 has to
    // come from start_combo. The test compares the difference and not the priorities themselves.
    media.sprites.set_sprite_priority(*base, 40, dirt);
    combo c;
    c.file = "JMP.WF";
    c.after_name = "BASE.BMP";
    c.after_handle = 5;
    c.after_mode = r.mode;
    c.flags = kComboShowAfter;
    sprite* play = start_combo(media, c, -1, nullptr, -1);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(base->priority - play->priority, r.offset);
    EXPECT_EQ(media.sprites.find_by_handle(5), base);  // found, not made again
    wait_til_done(media);
    EXPECT_TRUE(base->visible());
  }
}

// The last row asks for BASE.BMP while one already stands at (300, 200) under handle 5. The given
// place must still lead to a second sprite, told apart by handle 12.
TEST(ComboBasesTest, AnAfterBaseThatDoesNotStandIsMadeAndShownOnlyAtTheEnd) {
  struct row {
    const char* name;
    std::uint8_t mode;
  };
  for (const row r : {row{"NEW.BMP", kBaseBehind}, row{"NEW.BMP", kBasePlain}, row{"BASE.BMP", kBaseAnim}}) {
    SCOPED_TRACE(std::string(r.name) + " mode " + std::to_string(r.mode));
    auto h = start_screen(true);
    Media& media = *h->media;
    combo c;
    c.file = "JMP.WF";
    c.after_name = r.name;
    c.after_handle = 12;
    c.after_x = 100;  // a given position makes the base there even when one of the name stands elsewhere
    c.after_y = 300;
    c.after_mode = r.mode;
    c.flags = kComboShowAfter | kComboAfterPlace;
    ASSERT_NE(start_combo(media, c, -1, nullptr, -1), nullptr);
    // The point (110, 310) lies inside the made base but clear of the frames and of the standing
    // base, so any colour there other than the background means the base was shown too soon.
    bool seen_early = false;
    h->headless->virtual_clock().add_listener(
        [&](std::uint32_t) { seen_early |= h->pixel(110, 310) != kBack; });
    wait_til_done(media);
    EXPECT_FALSE(seen_early);
    sprite* made = media.sprites.find_by_handle(12);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->x, 100);
    EXPECT_EQ(made->y, 300);
    // Ending the play makes the base visible, but it reaches the screen at the next step, so the
    // pixel is read after this one.
    animate_tick(media);
    EXPECT_EQ(h->pixel(110, 310), r.name == std::string_view("NEW.BMP") ? kNew : kBase);
    EXPECT_EQ(h->pixel(310, 210), kBase);  // the base standing elsewhere is left alone
  }
}

// With no flags set, a named after base is taken away when the play ends, even though the combo
// did not make it.
TEST(ComboBasesTest, WithoutShowAfterTheAfterBaseIsRemovedAtTheEnd) {
  auto h = start_screen(true);
  Media& media = *h->media;
  combo c;
  c.file = "JMP.WF";
  c.after_name = "BASE.BMP";
  c.after_handle = 5;
  ASSERT_NE(start_combo(media, c, -1, nullptr, -1), nullptr);
  bool base_during_play = false;
  h->headless->virtual_clock().add_listener([&](std::uint32_t) {
    // The base is sampled while a frame is on the screen, which proves that both were visible
    // together.
    if (h->pixel(405, 55) == kFrame) base_during_play |= h->pixel(310, 210) == kBase;
  });
  wait_til_done(media);
  EXPECT_TRUE(base_during_play);  // an after base is not hidden at the first frame
  EXPECT_EQ(media.sprites.find_by_handle(5), nullptr);
  animate_tick(media);
  EXPECT_EQ(h->pixel(310, 210), kBack);
}

// The before base is out of sight during the play. With kComboRelocate it returns at the frames'
// place (400, 50), without it at its old place (300, 200).
TEST(ComboBasesTest, ARelocatedBaseComesBackWhereTheAnimationEnded) {
  struct row {
    std::uint16_t flags;
    int x, y;
  };
  for (const row r : {row{kComboShowAfter | kComboRelocate, 400, 50}, row{kComboShowAfter, 300, 200}}) {
    SCOPED_TRACE(r.flags);
    auto h = start_screen(true);
    Media& media = *h->media;
    combo c;
    c.file = "JMP.WF";
    c.before_handle = 5;
    c.flags = r.flags;
    ASSERT_NE(start_combo(media, c, -1, nullptr, -1), nullptr);
    wait_til_done(media);
    sprite* base = media.sprites.find_by_handle(5);
    ASSERT_NE(base, nullptr);
    EXPECT_TRUE(base->visible());
    EXPECT_EQ(base->x, r.x);
    EXPECT_EQ(base->y, r.y);
    animate_tick(media);
    // An offset of 30 is inside the 40x40 base but outside a 20x20 frame, so a frame left on the
    // screen could not pass for the relocated base.
    EXPECT_EQ(h->pixel(r.x + 30, r.y + 30), kBase);
  }
}

// Directions are measured from the start point (100, 100): a target of (300, 150) is right and
// down, 50 is left, and a y of -1 sets no downward flag. kComboInPlace keeps the target and its
// directions but does not set the sprite walking. Without kComboTarget the coordinates in the
// combo are ignored.
TEST(ComboBasesTest, TheTargetIsRecordedWithItsDirections) {
  struct row {
    std::uint16_t flags;
    std::int16_t target_x, target_y;
    bool moving, right, down;
  };
  for (const row r :
       {row{kComboTarget, 300, 150, true, true, true}, row{kComboTarget, 50, -1, true, false, false},
        row{kComboTarget | kComboInPlace, 300, 150, false, true, true},
        row{0, 300, 150, false, false, false}}) {
    SCOPED_TRACE(r.flags);
    auto h = start_screen(false);
    combo c;
    c.file = "JMP.WF";
    c.start_x = 100;
    c.start_y = 100;
    c.target_x = r.target_x;
    c.target_y = r.target_y;
    // Every row gets kComboStart, so that start_x and start_y count.
    c.flags = static_cast<std::uint16_t>(r.flags | kComboStart);
    sprite* play = start_combo(*h->media, c, -1, nullptr, -1);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ((play->motion_flags & kMotionWalking) != 0, r.moving);
    EXPECT_EQ((play->walk_flags & 4) != 0, r.right);
    EXPECT_EQ((play->draw_flags & kDrawVerticalDown) != 0, r.down);
    if (r.flags != 0) {
      EXPECT_EQ(play->target_x, r.target_x);
      EXPECT_EQ(play->target_y, r.target_y);
    }
  }
}

// A before base alone is removed at the end unless kComboShowAfter brings it back. When another
// after base is named as well, the before base stays listed but hidden, and the after base is
// shown even without the flag. An after base on its own does need the flag to remain.
TEST(ComboBasesTest, StartAnimChoosesTheBaseShownAtTheEnd) {
  enum class base_after { shown, removed, hidden, untouched };
  struct row {
    const char* label;
    bool before;
    std::uint16_t flags;
    bool after_named;
    base_after base;
    bool new_shown;  // NEW.BMP at (100, 300) once the play has ended
  };
  for (const row r : {row{"before only", true, 0, false, base_after::removed, false},
                      row{"before, back at the end", true, kComboShowAfter, false, base_after::shown, false},
                      row{"before and another after", true, 0, true, base_after::hidden, true},
                      row{"after with the flag", false, kComboShowAfter, true, base_after::untouched, true},
                      row{"after without the flag", false, 0, true, base_after::untouched, false}}) {
    SCOPED_TRACE(r.label);
    auto h = start_screen(true);
    Media& media = *h->media;
    const base_item before = r.before ? base_item{"BASE.BMP", 5} : base_item{};
    const base_item after = r.after_named ? base_item{"NEW.BMP", 12} : base_item{};
    const std::int16_t after_x = r.after_named ? 100 : -1;  // a position makes a base there
    const std::int16_t after_y = r.after_named ? 300 : -1;
    ASSERT_NE(
        start_anim(media, "JMP.WF", -1, false, nullptr, before, r.flags, -1, 0, 0, after, after_x, after_y),
        nullptr);
    wait_til_done(media);
    animate_tick(media);
    sprite* base = media.sprites.find_by_handle(5);
    // Removed and hidden look the same on the screen, so they are told apart by the handle: a
    // removed base is no longer found, a hidden one is found but not visible.
    switch (r.base) {
      case base_after::removed:
        EXPECT_EQ(base, nullptr);
        break;
      case base_after::hidden:
        ASSERT_NE(base, nullptr);
        EXPECT_FALSE(base->visible());
        break;
      case base_after::shown:
      case base_after::untouched:
        ASSERT_NE(base, nullptr);
        EXPECT_EQ(h->pixel(310, 210), kBase);
        break;
    }
    EXPECT_EQ(h->pixel(110, 310), r.new_shown ? kNew : kBack);
  }
}

TEST(ComboBasesTest, SpeechPlaysBetweenItsBases) {
  auto h = start_screen(true);
  Media& media = *h->media;
  bool frames_seen = false;
  bool base_during_play = false;
  // The listener has to be in place before play_combo, which returns only when the speech is over;
  // that is why no wait follows it.
  h->headless->virtual_clock().add_listener([&](std::uint32_t) {
    if (h->pixel(405, 55) != kFrame) return;
    frames_seen = true;
    base_during_play |= h->pixel(310, 210) == kBase;
  });
  combo_request r;
  // The request names TALK.LIP while the asset is TALK.WF, so the frames seen at (405, 55) show
  // that the matching stream was found and played.
  r.item = "TALK.LIP";
  r.kind = kPlayLip;
  r.before = "BASE.BMP";
  r.before_handle = 5;
  r.after = "BASE.BMP";
  r.after_handle = 5;
  r.flags = kComboShowAfter;
  play_combo(media, r);
  EXPECT_TRUE(frames_seen);
  EXPECT_FALSE(base_during_play);
  EXPECT_FALSE(plays_running(media));
  animate_tick(media);
  EXPECT_EQ(h->pixel(310, 210), kBase);
}

// Both refusals must come before the base is touched. A refused combo has no play whose end could
// bring the base back, so a base hidden too early would stay hidden.
TEST(ComboBasesTest, SpeechWhileASpriteIsBusyPlaysNothingAndLeavesTheBase) {
  auto h = start_screen(true);
  Media& media = *h->media;
  combo c;
  c.file = "TALK.WF";
  c.before_handle = 5;
  c.flags = kComboShowAfter;
  // Nothing is running yet, so this refusal comes from the not-awaited argument alone; the second
  // call is awaited and is refused because JMP.WF is busy.
  EXPECT_EQ(start_speech_combo(media, c, -1, true, nullptr), nullptr);  // not awaited: no speech
  ASSERT_NE(start_anim_stream(media, "JMP.WF", -1, false, nullptr, 0, -1), nullptr);
  EXPECT_EQ(start_speech_combo(media, c, -1, false, nullptr), nullptr);  // another animation is busy
  EXPECT_EQ(media.sprites.find_sprite("TALK.WF"), nullptr);
  EXPECT_TRUE(media.sprites.find_by_handle(5)->visible());
}

}  // namespace
}  // namespace pebbrin::testing
