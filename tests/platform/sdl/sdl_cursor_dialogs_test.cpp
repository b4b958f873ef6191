/*
 * Checks the SDL pointer and the boxes' answers without a screen, mostly on the dummy platform.
 * The pointer cases drive the platform's cursor and then ask SDL itself for the outcome: the
 * converted surface, the visibility or the window's mouse rectangle. Events have to be polled
 * between a change of the window and the check that depends on it. One confinement routine serves
 * both the dummy driver and a real X server. The last case compares the answers and the stderr
 * text of boxes that cannot be shown.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>

#include "platform/sdl/sdl_platform.h"
#include "tests/platform/sdl/sdl_test_support.h"

namespace plat::sdl {
namespace {

// A 4 by 4 image, transparent but for one red pixel: offset 5 is row 1, column 1 (1 * 4 + 1), the
// same place as the hot spot.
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

bool cursor_visible() {
  // SDL_QUERY reads the state without changing it.
  return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
}

TEST(SdlCursor, ProgramImagesBecomeArgbWithIndexZeroTransparent) {
  CursorImage image = small_cursor(3);
  // Offset 6 is (2, 1), right beside the red pixel.
  image.pixels[6] = 9;
  image.palette[0] = {1, 2, 3};  // index 0 is transparent whatever its colour
  image.palette[9] = {0, 0, 0};  // black is a colour like any other
  SDL_Surface* surface = cursor_surface(image);
  ASSERT_NE(surface, nullptr);
  ASSERT_EQ(surface->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
  auto pixel = [&](int x, int y) {
    // The pitch counts bytes and may include padding, so the row is found on a byte pointer before
    // the cast to 32-bit pixels.
    return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                  y * surface->pitch)[x];
  };
  EXPECT_EQ(pixel(0, 0), 0u);
  EXPECT_EQ(pixel(1, 1), 0xFFFF0000u);
  // Opaque black differs from a transparent pixel only in its alpha byte, 0xFF against 0.
  EXPECT_EQ(pixel(2, 1), 0xFF000000u);
  EXPECT_EQ(pixel(3, 3), 0u);
  SDL_FreeSurface(surface);

  // Three pixels cannot fill the 16 that the size calls for, so no surface is made.
  CursorImage broken = small_cursor(3);
  broken.pixels.resize(3);
  EXPECT_EQ(cursor_surface(broken), nullptr);
  broken = small_cursor(3);
  broken.width = 0;
  EXPECT_EQ(cursor_surface(broken), nullptr);
}

TEST(SdlCursor, SettingImagesTheSystemCannotShowLeavesThePointerUsable) {
  auto platform = make_dummy_platform();
  ASSERT_NE(platform, nullptr);
  ASSERT_TRUE(platform->display().open(640, 480, "cursor"));
  CursorImage broken = small_cursor(3);
  broken.pixels.resize(3);
  // The same number gets a bad image, then a good one twice, so a refused image and an accepted
  // one are both replaced.
  platform->cursor().set_image(8, broken);
  platform->cursor().set_image(8, small_cursor(3));
  platform->cursor().set_image(8, small_cursor(3));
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
  // Choosing a visible shape does not undo show(false); the shape appears only after show(true).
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

  platform->cursor().confine(Rect{10, 20, 110, 220});
  const SDL_Rect* rect = SDL_GetWindowMouseRect(window);
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->x, 10);
  EXPECT_EQ(rect->y, 20);
  // Right and bottom are exclusive: 110 - 10 gives 100, 220 - 20 gives 200.
  EXPECT_EQ(rect->w, 100);
  EXPECT_EQ(rect->h, 200);

  // Twice the size in each direction, so the rectangle's x goes from 10 to 20 and its width from
  // 100 to 200. The events are drained first, so that the platform has handled the resize.
  SDL_SetWindowSize(window, 1280, 960);
  while (platform->events().poll()) {
  }
  rect = SDL_GetWindowMouseRect(window);
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->x, 20);
  EXPECT_EQ(rect->w, 200);

  platform->cursor().confine(std::nullopt);
  EXPECT_EQ(SDL_GetWindowMouseRect(window), nullptr);
}

// The program's own pointer moves land while the pointer is held in a rectangle, and the hold stays.
void check_moves_land_while_confined(SdlPlatform& platform) {
  // A failed ASSERT leaves only this function, not the test that called it.
  ASSERT_TRUE(platform.display().open(640, 480, "cursor"));
  SDL_Window* window = platform.sdl_display().window();
  // A window system gives the hold only to the window with the focus.
  SDL_RaiseWindow(window);
  // Waits at most about a second (100 times 10 ms), polling because SDL updates the focus flag as
  // it handles events.
  for (int wait = 0; wait < 100 && (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) == 0; ++wait) {
    while (platform.events().poll()) {
    }
    SDL_Delay(10);
  }
  const Rect area{40, 30, 600, 450};
  platform.cursor().confine(area);
  // The last target, (599, 449), is the outermost pixel still inside the exclusive right and
  // bottom edges.
  for (const Point target : {Point{320, 240}, Point{100, 120}, Point{599, 449}}) {
    platform.cursor().warp(target);
    Point seen = platform.events().mouse_position();
    // A window system may carry out the move a little later, so the position is read again for up
    // to about a second.
    for (int wait = 0; wait < 100 && seen != target; ++wait) {
      SDL_Delay(10);
      seen = platform.events().mouse_position();
    }
    EXPECT_EQ(seen, target) << SDL_GetCurrentVideoDriver();
  }
  const SDL_Rect* held = SDL_GetWindowMouseRect(window);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->x, 40);
  EXPECT_EQ(held->w, 560);
}

TEST(SdlCursor, MovesLandWhileThePointerIsConfined) {
  auto platform = make_dummy_platform();
  ASSERT_NE(platform, nullptr);
  check_moves_land_while_confined(*platform);
}

// X11 holds the pointer with barriers, and SDL moves no pointer that a barrier holds: the case needs a real X
// server (DISPLAY), and is skipped without one.
TEST(SdlCursor, MovesLandWhileThePointerIsConfinedOnARealXServer) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') GTEST_SKIP() << "no X server (DISPLAY is not set)";
  // Copied into a string, since the setenv below may invalidate the pointer that getenv returned.
  const std::string video = std::getenv("SDL_VIDEODRIVER") != nullptr ? std::getenv("SDL_VIDEODRIVER") : "";
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  auto platform = SdlPlatform::create(error);
  // Put back before the skip below, so that later tests find their own driver whether or not the
  // platform was created. An empty value counts as unset.
  if (video.empty()) {
    unsetenv("SDL_VIDEODRIVER");
  } else {
    setenv("SDL_VIDEODRIVER", video.c_str(), 1);
  }
  if (platform == nullptr) GTEST_SKIP() << "SDL does not reach the X server: " << error;
  check_moves_land_while_confined(*platform);
}

// Without a screen every box gives its dismissed answer, and says on stderr what it would have shown.
TEST(SdlDialogs, WithoutAScreenEveryBoxGivesItsDismissedAnswerOnStderr) {
  auto platform = make_dummy_platform();
  ASSERT_NE(platform, nullptr);
  const std::tuple<Buttons, Answer, const char*> cases[] = {
      {Buttons::Ok, Answer::Ok, "OK"},
      {Buttons::OkCancel, Answer::Cancel, "Cancel"},
      {Buttons::YesNo, Answer::No, "No"},
      {Buttons::RetryCancel, Answer::Cancel, "Cancel"},
  };
  for (const auto& [buttons, answer, word] : cases) {
    MessageBoxRequest request;
    request.caption = "Caption";
    // The byte E9 is an accented e in the program's single-byte text; stderr must carry it as
    // UTF-8, C3 A9, with each line indented by two spaces.
    request.text = "You have not installed the game.\nPlease run setup (caf\xE9).";
    request.buttons = buttons;
    request.icon = BoxIcon::Error;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(platform->dialogs().message_box(request), answer);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("\"Caption\""), std::string::npos) << said;
    EXPECT_NE(said.find(std::string("answered ") + word), std::string::npos) << said;
    EXPECT_NE(said.find("  You have not installed the game.\n  Please run setup (caf\xC3\xA9).\n"),
              std::string::npos)
        << said;
  }
  // A dismissed prompt gives no text at all, not the initial "x".
  EXPECT_EQ(platform->dialogs().text_input("Play", "Name:", "x"), std::nullopt);
}

}  // namespace
}  // namespace plat::sdl
