/*
 * Drives the SDL platform's cursor, pointer confinement and dialogs under SDL's dummy drivers, so
 * no real screen is needed. Each test builds its own platform, acts through the platform's
 * interfaces and then, for the cursor, asks SDL itself what state it is in. That state belongs to
 * the whole process, so the checks hold only while the platform made by the test is alive.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/sdl/sdl_platform.h"

namespace plat::sdl {
namespace {

// The variables must be set before create, since SDL reads them when its subsystems start. The
// value 1 makes setenv replace a driver already named in the environment.
std::unique_ptr<SdlPlatform> make_dummy_platform() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  auto platform = SdlPlatform::create(error);
  EXPECT_NE(platform, nullptr) << error;
  return platform;
}

// Only one pixel of the 16 is set: index 5 is row 1, column 1 (1 * 4 + 1), the same point as the
// hot spot. Another colour_index changes both the pixels and the palette.
CursorImage small_cursor(std::uint8_t colour_index) {
  CursorImage image;
  image.width = 4;
  image.height = 4;
  image.pixels.assign(16, 0);
  image.pixels[5] = colour_index;
  image.palette[colour_index] = {255, 0, 0};
  image.hot_spot = {1, 1};
  return image;
}

// SDL_QUERY reads the state without changing it.
bool cursor_visible() { return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; }

TEST(SdlCursor, ProgramImagesAreCachedByIdAndRemadeWhenTheImageChanges) {
  auto platform = make_dummy_platform();
  ASSERT_NE(platform, nullptr);
  ASSERT_TRUE(platform->display().open(640, 480, "cursor"));
  Cursor& cursor = platform->cursor();

  cursor.set_image(7, small_cursor(3));
  SDL_Cursor* first = SDL_GetCursor();
  EXPECT_NE(first, SDL_GetDefaultCursor());
  cursor.set_system(SystemCursor::TextBeam);
  EXPECT_NE(SDL_GetCursor(), first);
  cursor.set_image(7, small_cursor(3));
  // Same id and equal content must give back the very same SDL_Cursor, even after a system shape
  // was shown in between.
  EXPECT_EQ(SDL_GetCursor(), first);

  cursor.set_image(7, small_cursor(4));
  // The pointer is not compared with first: had that cursor been freed, a new one could have its
  // address.
  EXPECT_NE(SDL_GetCursor(), SDL_GetDefaultCursor());

  // An image whose pixels do not match its size gives the default pointer rather than a crash.
  CursorImage broken = small_cursor(3);
  // 3 bytes where 4 x 4 needs 16.
  broken.pixels.resize(3);
  cursor.set_image(8, broken);
  EXPECT_EQ(SDL_GetCursor(), SDL_GetDefaultCursor());
  EXPECT_TRUE(cursor_visible());
}

TEST(SdlCursor, HiddenShapeAndHideBothHideThePointer) {
  auto platform = make_dummy_platform();
  ASSERT_NE(platform, nullptr);
  Cursor& cursor = platform->cursor();
  cursor.set_system(SystemCursor::Hidden);
  EXPECT_FALSE(cursor_visible());
  cursor.set_system(SystemCursor::Arrow);
  EXPECT_TRUE(cursor_visible());
  cursor.show(false);
  // Choosing a visible shape while show(false) holds must not bring the pointer back; only
  // show(true) does.
  cursor.set_system(SystemCursor::Busy);
  EXPECT_FALSE(cursor_visible());
  cursor.show(true);
  EXPECT_TRUE(cursor_visible());
}

TEST(SdlCursor, ConfinementFollowsTheWindowScale) {
  auto platform = make_dummy_platform();
  ASSERT_NE(platform, nullptr);
  ASSERT_TRUE(platform->display().open(640, 480, "cursor"));
  SDL_Window* window = platform->sdl_display().window();

  // Rect holds edges, SDL_Rect a size: 110 - 10 gives width 100, 220 - 20 gives height 200.
  platform->cursor().confine(Rect{10, 20, 110, 220});
  const SDL_Rect* rect = SDL_GetWindowMouseRect(window);
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->x, 10);
  EXPECT_EQ(rect->y, 20);
  EXPECT_EQ(rect->w, 100);
  EXPECT_EQ(rect->h, 200);

  SDL_SetWindowSize(window, 1280, 960);
  // Empties the queue so that the resize is handled before the rectangle is read again.
  while (platform->events().poll()) {
  }
  rect = SDL_GetWindowMouseRect(window);
  ASSERT_NE(rect, nullptr);
  // The window is now twice its opened width, 1280 against 640, so 10 becomes 20 and 100 becomes
  // 200.
  EXPECT_EQ(rect->x, 20);
  EXPECT_EQ(rect->w, 200);

  platform->cursor().confine(std::nullopt);
  EXPECT_EQ(SDL_GetWindowMouseRect(window), nullptr);
}

TEST(SdlDialogs, WithoutAScreenEveryBoxGivesItsDismissedAnswer) {
  auto platform = make_dummy_platform();
  ASSERT_NE(platform, nullptr);
  const std::pair<Buttons, Answer> cases[] = {
      {Buttons::Ok, Answer::Ok},
      {Buttons::OkCancel, Answer::Cancel},
      {Buttons::YesNo, Answer::No},
      {Buttons::RetryCancel, Answer::Cancel},
  };
  for (const auto& [buttons, answer] : cases) {
    MessageBoxRequest request;
    request.caption = "Caption";
    request.text = "Please insert the disc.";
    request.buttons = buttons;
    request.icon = BoxIcon::Error;
    EXPECT_EQ(platform->dialogs().message_box(request), answer);
  }
  // Dismissal is nullopt, which a caller can tell from an entered empty string.
  EXPECT_EQ(platform->dialogs().text_input("Play", "Name:", "x"), std::nullopt);
}

}  // namespace
}  // namespace plat::sdl
