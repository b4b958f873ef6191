// A screen of children's names drawn headless (every face the bundled one) and as a window draws it: the
// same pixels, every name drawn whole, none shown as '?'. A letter no font on the computer has is told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/screen/box_text_drawing.h"
#include "platform/screen/code_page.h"
#include "platform/screen/fonts.h"

namespace plat {
namespace {

const char* const kNames[] = {
    "فاطمة الزهراء",        "נועה כהן",     "प्रिया शर्मा", "Nguye\xCC\x82\xCC\x83n",
    "Ho\xCC\x82\xCC\x80ng", "Noa נועה כהן",
};

struct Screen {
  std::vector<std::uint8_t> pixels;
  bool every_name_whole = true;
};

Screen DrawNames(bool bundled_only) {
  set_bundled_fonts_only(bundled_only);
  FontRequest request;
  request.face = "Times";
  request.pixel_height = 18;
  const std::unique_ptr<Font> font = Font::open(request);
  set_bundled_fonts_only(false);
  Screen screen;
  screen.pixels.assign(640 * 480, 0);
  const Surface8 surface{screen.pixels.data(), 640, 480, 640};
  int y = 40;
  for (const char* name : kNames) {
    const std::string text = utf8_to_box_text(name);
    draw_box_text(*font, surface, {0, 0, 640, 480}, {20, y}, 7, text);
    screen.every_name_whole = screen.every_name_whole && box_text_drawn_whole(*font, text);
    y += 40;
  }
  return screen;
}

TEST(NamesOnScreen, HeadlessDrawsTheNamesAWindowDraws) {
  const Screen window = DrawNames(false);
  const Screen headless = DrawNames(true);
  EXPECT_TRUE(window.every_name_whole);
  EXPECT_TRUE(headless.every_name_whole);
  EXPECT_GT(std::count(window.pixels.begin(), window.pixels.end(), 7), 500);
  EXPECT_TRUE(headless.pixels == window.pixels);
}

TEST(NamesOnScreen, ALetterNoFontHasIsToldNotDrawnWhole) {
  FontRequest request;
  request.face = "Times";
  request.pixel_height = 18;
  const std::unique_ptr<Font> font = Font::open(request);
  // U+0378 is no character: no font has it.
  EXPECT_FALSE(box_text_drawn_whole(*font, utf8_to_box_text("Noa \xCD\xB8")));
  EXPECT_TRUE(box_text_drawn_whole(*font, utf8_to_box_text("Noa")));
}

}  // namespace
}  // namespace plat
