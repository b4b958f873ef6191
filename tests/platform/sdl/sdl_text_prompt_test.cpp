// The platform's own text prompt: what typing, Backspace, Return, Escape and a close request do to its text,
// and the picture of the box.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/screen/fonts.h"
#include "platform/sdl/boxes/prompt_box.h"

namespace {

SDL_Event typed(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
  return e;
}

SDL_Event key(SDL_Keycode code) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = code;
  return e;
}

using plat::sdl::TextPromptEditor;

TEST(SdlTextPrompt, TypedTextIsWindows1252AndBackspaceRemovesTheLastCharacter) {
  TextPromptEditor editor("Mi");
  EXPECT_TRUE(editor.handle(typed("a")));
  EXPECT_TRUE(editor.handle(typed("\xC3\xA9")));  // é
  EXPECT_EQ(editor.text(), "Mia\xE9");
  EXPECT_TRUE(editor.handle(key(SDLK_BACKSPACE)));
  EXPECT_EQ(editor.text(), "Mia");
  EXPECT_FALSE(editor.handle(typed("\xE2\x98\x83")));  // a snowman has no Windows-1252 byte
  EXPECT_EQ(editor.state(), TextPromptEditor::State::Editing);
  editor.handle(key(SDLK_RETURN));
  EXPECT_EQ(editor.state(), TextPromptEditor::State::Accepted);
  EXPECT_FALSE(editor.handle(typed("x")));  // nothing changes once answered
  EXPECT_EQ(editor.text(), "Mia");
}

TEST(SdlTextPrompt, EscapeAndCloseCancelAndBackspaceOnEmptyChangesNothing) {
  TextPromptEditor empty("");
  EXPECT_FALSE(empty.handle(key(SDLK_BACKSPACE)));
  empty.handle(key(SDLK_ESCAPE));
  EXPECT_EQ(empty.state(), TextPromptEditor::State::Cancelled);

  TextPromptEditor closing("x");
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  closing.handle(quit);
  EXPECT_EQ(closing.state(), TextPromptEditor::State::Cancelled);
}

TEST(SdlTextPrompt, TheTextStopsAtItsLongestLength) {
  TextPromptEditor editor(std::string(300, 'a'));
  EXPECT_EQ(editor.text().size(), TextPromptEditor::kMaxLength);
  EXPECT_FALSE(editor.handle(typed("b")));
  EXPECT_EQ(editor.text().size(), TextPromptEditor::kMaxLength);
}

TEST(SdlTextPrompt, TheBoxShowsTheCaretOnlyWhenItIsOn) {
  plat::set_bundled_fonts_only(true);
  const auto on = plat::sdl::draw_box("Name", {"Who are you?"}, true, "Mia", true);
  const auto off = plat::sdl::draw_box("Name", {"Who are you?"}, true, "Mia", false);
  ASSERT_EQ(on.rgb.size(), static_cast<std::size_t>(on.width) * on.height * 3);
  ASSERT_EQ(on.width, off.width);
  ASSERT_EQ(on.height, off.height);
  std::size_t differing = 0;
  for (std::size_t i = 0; i < on.rgb.size(); ++i) differing += on.rgb[i] != off.rgb[i];
  EXPECT_GT(differing, 0u);
  EXPECT_LT(differing, 3u * 40u);  // one thin line of pixels
  const auto status = plat::sdl::draw_box("Print Status", {"Printing", "Zoo"}, false, "", false);
  EXPECT_LT(status.height, on.height + 20);
}

// The picture is red, green, blue, as the display's dialog layer shows it: a navy caption bar on a grey face.
TEST(SdlTextPrompt, TheBoxIsRedGreenBlue) {
  const auto box = plat::sdl::draw_box("Print Status", {"Printing"}, false, "", false);
  const auto pixel = [&](int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * box.width + x) * 3;
    return std::vector<std::uint8_t>(box.rgb.begin() + at, box.rgb.begin() + at + 3);
  };
  EXPECT_EQ(pixel(box.width - 5, 5), (std::vector<std::uint8_t>{0, 0, 128}));
  EXPECT_EQ(pixel(box.width - 5, box.height - 5), (std::vector<std::uint8_t>{212, 208, 200}));
}

}  // namespace

namespace {

TEST(SdlListChooser, UpAndDownMoveTheChoiceReturnAcceptsEscapeRefuses) {
  plat::sdl::ListChooser list({"Laser", "File printer", "Photo"}, 1);
  EXPECT_EQ(list.lines(), (std::vector<std::string>{"   Laser", "> File printer", "   Photo"}));
  EXPECT_TRUE(list.handle(key(SDLK_DOWN)));
  EXPECT_FALSE(list.handle(key(SDLK_DOWN)));  // already the last
  EXPECT_EQ(list.chosen(), 2);
  EXPECT_TRUE(list.handle(key(SDLK_UP)));
  list.handle(key(SDLK_RETURN));
  EXPECT_EQ(list.state(), plat::sdl::ListChooser::State::Accepted);
  EXPECT_EQ(list.chosen(), 1);

  plat::sdl::ListChooser refused({"Laser"}, 5);
  EXPECT_EQ(refused.chosen(), 0);
  refused.handle(key(SDLK_ESCAPE));
  EXPECT_EQ(refused.state(), plat::sdl::ListChooser::State::Refused);
  EXPECT_EQ(plat::sdl::ListChooser({}, 0).state(), plat::sdl::ListChooser::State::Refused);
}

SDL_Event wheel(int notches) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = notches;
  return e;
}

// A list longer than its rows shows a window of them: it starts where the choice is seen, follows the choice,
// and scrolls with the wheel without leaving the items.
TEST(SdlListChooser, ALongListShowsItsRowsAroundTheChoice) {
  std::vector<std::string> printers;
  for (int i = 0; i < 40; ++i) printers.push_back("Printer " + std::to_string(i));
  plat::sdl::ListChooser list(printers, 30, 10);
  ASSERT_EQ(list.lines().size(), 10u);
  EXPECT_EQ(list.lines().back(), "> Printer 30") << "the choice is among the rows shown at first";
  EXPECT_TRUE(list.handle(key(SDLK_DOWN)));
  EXPECT_EQ(list.lines().front(), "   Printer 22");
  EXPECT_EQ(list.lines().back(), "> Printer 31");

  EXPECT_TRUE(list.handle(wheel(1)));  // away from the person: up
  EXPECT_EQ(list.first_shown(), 19);
  EXPECT_EQ(list.chosen(), 31) << "the wheel scrolls, it does not choose";
  EXPECT_TRUE(list.handle(wheel(-20)));
  EXPECT_EQ(list.first_shown(), 30) << "the last rows show the last item";
  EXPECT_EQ(list.lines().back(), "   Printer 39");
  EXPECT_FALSE(list.scroll(1));
  EXPECT_TRUE(list.scroll(-100));
  EXPECT_EQ(list.lines().front(), "   Printer 0");

  // Up from a choice scrolled out of sight brings it back into the rows.
  EXPECT_TRUE(list.handle(key(SDLK_UP)));
  EXPECT_EQ(list.chosen(), 30);
  EXPECT_EQ(list.lines().back(), "> Printer 30");
  EXPECT_TRUE(list.pick(25));
  EXPECT_EQ(list.lines()[4], "> Printer 25");

  // A list that fits shows all its items.
  EXPECT_EQ(plat::sdl::ListChooser({"Laser", "Photo"}, 1, 10).lines().size(), 2u);
}

}  // namespace
