#include <gtest/gtest.h>

#include "platform/sdl/sdl_platform.h"
#include "tests/platform/sdl/sdl_test_support.h"

namespace plat::sdl {
namespace {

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
  return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
}

TEST(SdlCursor, ProgramImagesBecomeArgbWithIndexZeroTransparent) {
  CursorImage image = small_cursor(3);
  image.pixels[6] = 9;
  image.palette[0] = {1, 2, 3};  // index 0 is transparent whatever its colour
  image.palette[9] = {0, 0, 0};  // black is a colour like any other
  SDL_Surface* surface = cursor_surface(image);
  ASSERT_NE(surface, nullptr);
  ASSERT_EQ(surface->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
  auto pixel = [&](int x, int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                  y * surface->pitch)[x];
  };
  EXPECT_EQ(pixel(0, 0), 0u);
  EXPECT_EQ(pixel(1, 1), 0xFFFF0000u);
  EXPECT_EQ(pixel(2, 1), 0xFF000000u);
  EXPECT_EQ(pixel(3, 3), 0u);
  SDL_FreeSurface(surface);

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
  EXPECT_EQ(rect->w, 100);
  EXPECT_EQ(rect->h, 200);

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
  EXPECT_EQ(platform->dialogs().text_input("Play", "Name:", "x"), std::nullopt);
}

}  // namespace
}  // namespace plat::sdl
