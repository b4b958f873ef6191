// The platform's own boxes on SDL's dummy driver, answered by the input SDL delivers: clicks on their
// buttons, keys, and termination signals.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/process/termination.h"
#include "platform/sdl/boxes/box_stage.h"
#include "platform/sdl/sdl_platform.h"
#include "tests/platform/sdl/sdl_test_support.h"

namespace plat::sdl {
namespace {

class SdlBoxesTest : public SdlPlatformTest {
 protected:
  void SetUp() override {
    SdlPlatformTest::SetUp();
    if (HasFatalFailure()) return;
    platform_->sdl_dialogs().show_on_dummy_driver(true);
  }
  void TearDown() override { take_termination_request(); }

  void open_window() {
    ASSERT_TRUE(platform_->display().open(640, 480, "boxes"));
    platform_->events().flush(kAllEvents);
  }
  // A left click at a point of a box shown on the window's layer: pressed at `down`, released at `up`.
  void click(const BoxPicture& box, Point down, Point up) {
    const Rect frame = box_frame(platform_->sdl_display(), box.width, box.height);
    push_button(true, {frame.left + down.x, frame.top + down.y});
    push_button(false, {frame.left + up.x, frame.top + up.y});
  }
  void click(const BoxPicture& box, Rect target) { click(box, centre(target), centre(target)); }
  void push_button(bool down, Point at) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = platform_->sdl_display().window_id();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = at.x;
    e.button.y = at.y;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  // A key press, or (with `repeat`) the repeat of a key held down, at `at_ms`: by default a while after the
  // box that the test asks for next has come (a box takes only the keys pressed after it was shown).
  void push_key(SDL_Keycode sym, bool repeat = false, Uint32 at_ms = SDL_GetTicks() + kAfterBoxMs) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.timestamp = at_ms;
    e.key.windowID = platform_->sdl_display().window_id();
    e.key.state = SDL_PRESSED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    push_stamped(e);
  }
  static void push_release(SDL_Keycode sym, Uint32 at_ms, Uint32 window_id) {
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.timestamp = at_ms;
    e.key.windowID = window_id;
    e.key.state = SDL_RELEASED;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    push_stamped(e);
  }
  static void push_text(const char* utf8, Uint32 at_ms) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.timestamp = at_ms;
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    push_stamped(e);
  }
  // SDL_PushEvent would stamp the event with the time now; added this way it keeps the time given.
  static void push_stamped(SDL_Event& e) { ASSERT_EQ(SDL_PeepEvents(&e, 1, SDL_ADDEVENT, 0, 0), 1); }
  static constexpr Uint32 kAfterBoxMs = 1000;
  static Point centre(Rect r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

  // Each kind of box, asked with the same question, with its answers to Return and to Escape.
  using BoxCase = std::tuple<const char*, std::function<std::string(Dialogs&)>, std::string, std::string>;
  static std::vector<BoxCase> every_box() {
    return {
        {"message box",
         [](Dialogs& d) { return d.message_box(request(Buttons::YesNo)) == Answer::Yes ? "yes" : "no"; },
         "yes", "no"},
        {"printers list",
         [](Dialogs& d) {
           const std::optional<int> chosen = d.choose("Print", "Printer:", {"Laser", "Photo"}, 1);
           return chosen ? std::to_string(*chosen) : "refused";
         },
         "1", "refused"},
        {"text prompt", [](Dialogs& d) { return d.text_input("Name", "Who?", "Mia").value_or("cancelled"); },
         "Mia", "cancelled"},
    };
  }

  static MessageBoxRequest request(Buttons buttons) {
    MessageBoxRequest r;
    r.caption = "Vorrit";
    r.text = "The CD-ROM is missing.";
    r.buttons = buttons;
    return r;
  }
};

TEST_F(SdlBoxesTest, EachButtonOfAMessageBoxAnswersAClick) {
  open_window();
  const std::tuple<Buttons, std::vector<Answer>> cases[] = {
      {Buttons::Ok, {Answer::Ok}},
      {Buttons::OkCancel, {Answer::Ok, Answer::Cancel}},
      {Buttons::YesNo, {Answer::Yes, Answer::No}},
      {Buttons::RetryCancel, {Answer::Retry, Answer::Cancel}},
  };
  for (const auto& [buttons, answers] : cases) {
    const BoxPicture box = draw_box(message_box_content(request(buttons), 640 - 16));
    ASSERT_EQ(box.buttons.size(), answers.size());
    for (std::size_t i = 0; i < answers.size(); ++i) {
      click(box, box.buttons[i]);
      EXPECT_EQ(platform_->dialogs().message_box(request(buttons)), answers[i]) << i;
    }
  }
}

TEST_F(SdlBoxesTest, AClickCountsOnlyWhenPressedAndReleasedOnTheSameButtonAndKeysStillAnswer) {
  open_window();
  const BoxPicture box = draw_box(message_box_content(request(Buttons::YesNo), 640 - 16));
  ASSERT_EQ(box.buttons.size(), 2u);
  click(box, centre(box.buttons[0]), centre(box.buttons[1]));  // slid off the button: no answer
  click(box, {2, 2}, {2, 2});                                  // on the box, beside its buttons
  push_key(SDLK_ESCAPE);
  EXPECT_EQ(platform_->dialogs().message_box(request(Buttons::YesNo)), Answer::No);
  push_key(SDLK_RETURN);
  EXPECT_EQ(platform_->dialogs().message_box(request(Buttons::YesNo)), Answer::Yes);
}

TEST_F(SdlBoxesTest, ThePrintersListTakesClicksOnItsItemsAndButtons) {
  open_window();
  const std::vector<std::string> items{"Laser", "File printer", "Photo"};
  const BoxPicture box = draw_box(chooser_content("Print Setup", "Printer:", ListChooser(items, 1)));
  ASSERT_EQ(box.buttons.size(), 2u);
  ASSERT_EQ(box.lines.size(), 4u);  // the prompt, then the items

  click(box, box.buttons[0]);
  EXPECT_EQ(platform_->dialogs().choose("Print Setup", "Printer:", items, 1), 1);
  click(box, box.lines[3]);
  click(box, box.buttons[0]);
  EXPECT_EQ(platform_->dialogs().choose("Print Setup", "Printer:", items, 1), 2);
  click(box, box.lines[1]);
  click(box, box.buttons[1]);
  EXPECT_EQ(platform_->dialogs().choose("Print Setup", "Printer:", items, 1), std::nullopt);
}

// A school's print server lists more printers than the screen has rows for: the list scrolls, and the box
// with its caption, its rows and its buttons stays on the screen.
TEST_F(SdlBoxesTest, ALongPrintersListKeepsItsWholeBoxOnTheScreen) {
  open_window();
  std::vector<std::string> printers;
  for (int i = 0; i < 60; ++i) printers.push_back("Room " + std::to_string(i) + " laser");
  const auto box_for = [&](const ListChooser& shown) {
    return draw_box(chooser_content("Print Setup", "Printer:", shown));
  };
  const int rows = chooser_rows("Print Setup", "Printer:", 480);
  ListChooser shown(printers, 45, rows);
  const BoxPicture box = box_for(shown);
  const Rect frame = box_frame(platform_->sdl_display(), box.width, box.height);
  EXPECT_GE(frame.top, 0);
  EXPECT_GE(frame.left, 0);
  EXPECT_LE(frame.bottom, 480);
  EXPECT_LE(frame.right, 640);
  EXPECT_GT(rows, 10) << "the list uses the room there is";
  EXPECT_FALSE(box.scroll_track.empty());

  // The box on the screen is this one, scrolled to show the printer chosen before: a click on its first row
  // and on OK chooses that row.
  ASSERT_GT(shown.first_shown(), 0);
  click(box, box.lines[1]);
  click(box, box.buttons[0]);
  EXPECT_EQ(platform_->dialogs().choose("Print Setup", "Printer:", printers, 45), shown.first_shown());
  click(box, box.buttons[1]);
  EXPECT_EQ(platform_->dialogs().choose("Print Setup", "Printer:", printers, 45), std::nullopt);

  // The wheel brings the last printer into the rows, a click on the track above the thumb goes a page back.
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.windowID = platform_->sdl_display().window_id();
  wheel.wheel.y = -30;
  ASSERT_EQ(SDL_PushEvent(&wheel), 1);
  ASSERT_TRUE(shown.scroll(100));
  const BoxPicture at_end = box_for(shown);
  click(at_end, at_end.lines.back());
  click(at_end, at_end.buttons[0]);
  EXPECT_EQ(platform_->dialogs().choose("Print Setup", "Printer:", printers, 45), 59);

  ASSERT_TRUE(shown.scroll(-rows));
  const BoxPicture paged = box_for(shown);
  ASSERT_GT(at_end.scroll_thumb.top, at_end.scroll_track.top + 2);
  ASSERT_EQ(SDL_PushEvent(&wheel), 1);
  click(at_end, Point{at_end.scroll_track.left + 4, at_end.scroll_track.top + 1},
        Point{at_end.scroll_track.left + 4, at_end.scroll_track.top + 1});
  click(paged, paged.lines.back());
  click(paged, paged.buttons[0]);
  EXPECT_EQ(platform_->dialogs().choose("Print Setup", "Printer:", printers, 45), 59 - rows);
}

// A message longer than the screen is cut, its last line shown ending in "...", so that its buttons stay on
// the screen.
TEST_F(SdlBoxesTest, AMessageTallerThanTheScreenKeepsItsButtonsOnIt) {
  open_window();
  MessageBoxRequest tall = request(Buttons::OkCancel);
  tall.text.clear();
  for (int i = 0; i < 80; ++i) tall.text += "Line " + std::to_string(i) + "\n";
  const BoxPicture box = draw_box(message_box_content(tall, 640 - 16, 480 - 16));
  const Rect frame = box_frame(platform_->sdl_display(), box.width, box.height);
  EXPECT_GE(frame.top, 0);
  EXPECT_LE(frame.bottom, 480);
  click(box, box.buttons[1]);
  EXPECT_EQ(platform_->dialogs().message_box(tall), Answer::Cancel);
}

// Texts with DOS-style line ends, "\r\n" (the preschool title's memory warnings):
// each line end and each blank line is a line break that draws nothing, and the stderr copy of a box that
// could not be shown has no "\r" either.
TEST_F(SdlBoxesTest, CarriageReturnLineEndsBreakABoxsLinesAndDrawNothing) {
  const std::tuple<const char*, const char*> cases[] = {
      {"You need 4096 KB.\r\n\r\nTo increase the RAM,\r\ninstall more RAM.",
       "You need 4096 KB.\n\nTo increase the RAM,\ninstall more RAM."},
      {"one\rtwo\r", "one\ntwo\n"},
  };
  for (const auto& [with_returns, with_newlines] : cases) {
    SCOPED_TRACE(with_newlines);
    MessageBoxRequest box = request(Buttons::OkCancel);
    box.text = with_returns;
    MessageBoxRequest plain = box;
    plain.text = with_newlines;
    const BoxPicture drawn = draw_box(message_box_content(box, 640 - 16));
    const BoxPicture expected = draw_box(message_box_content(plain, 640 - 16));
    EXPECT_EQ(drawn.lines.size(), expected.lines.size());
    EXPECT_TRUE(drawn.rgb == expected.rgb) << "a line end drew something";

    platform_->sdl_dialogs().show_on_dummy_driver(false);
    ::testing::internal::CaptureStderr();
    platform_->dialogs().message_box(box);
    const std::string said = ::testing::internal::GetCapturedStderr();
    ::testing::internal::CaptureStderr();
    platform_->dialogs().message_box(plain);
    EXPECT_EQ(said, ::testing::internal::GetCapturedStderr());
    EXPECT_EQ(said.find('\r'), std::string::npos);
  }
}

// A key held down since before a box came (the Return that asked for it) repeats: only a fresh press answers
// the box, so that it cannot vanish unread.
TEST_F(SdlBoxesTest, TheRepeatsOfAHeldKeyDoNotAnswerABox) {
  open_window();
  for (const auto& [what, ask, on_return, on_escape] : every_box()) {
    SCOPED_TRACE(what);
    push_key(SDLK_RETURN, true);
    push_key(SDLK_KP_ENTER, true);
    push_key(SDLK_ESCAPE);
    EXPECT_EQ(ask(platform_->dialogs()), on_escape) << "a repeated Return answered the box";
    push_key(SDLK_ESCAPE, true);
    push_key(SDLK_RETURN);
    EXPECT_EQ(ask(platform_->dialogs()), on_return) << "a repeated Escape answered the box";
  }
}

// A key tapped while nothing read input (the preschool title's logo) waits in the queue until a box comes: it
// was not pressed for the box, nor was the text typed then.
TEST_F(SdlBoxesTest, AKeyPressedBeforeABoxCameDoesNotAnswerIt) {
  open_window();
  for (const auto& [what, ask, on_return, on_escape] : every_box()) {
    SCOPED_TRACE(what);
    const Uint32 before = SDL_GetTicks();
    push_key(SDLK_RETURN, false, before);
    push_release(SDLK_RETURN, before, platform_->sdl_display().window_id());
    push_key(SDLK_ESCAPE);
    EXPECT_EQ(ask(platform_->dialogs()), on_escape) << "the Return tapped before answered the box";
    push_text("zz", SDL_GetTicks());
    push_key(SDLK_RETURN);
    EXPECT_EQ(ask(platform_->dialogs()), on_return) << "the text typed before went into the box";
  }
}

// Return held down through the first of two boxes in windows of their own (the preschool title's memory
// warnings, before it has a window): when the first box's window closes SDL forgets the key, and its next
// repeat reaches the second box as a fresh press. The second box waits for a key pressed for it.
TEST_F(SdlBoxesTest, AKeyHeldThroughABoxInItsOwnWindowDoesNotAnswerTheNext) {
  const Uint32 pressed = SDL_GetTicks() + kAfterBoxMs;
  push_key(SDLK_RETURN, false, pressed);
  EXPECT_EQ(platform_->dialogs().message_box(request(Buttons::OkCancel)), Answer::Ok);
  push_key(SDLK_RETURN, false, pressed + 660);  // the first repeat, reported as a press
  push_key(SDLK_RETURN, true, pressed + 700);
  push_key(SDLK_ESCAPE, false, pressed + 720);
  EXPECT_EQ(platform_->dialogs().message_box(request(Buttons::OkCancel)), Answer::Cancel)
      << "the held Return answered the second box";
}

// Return tapped on the first of two boxes in windows of their own, and soon after on the second: the tap was
// let go while the first box was up, so the second tap is a fresh press for the second box, not a key held
// on.
TEST_F(SdlBoxesTest, ATapOnABoxInItsOwnWindowLeavesTheNextTapToTheNextBox) {
  // SDL numbers windows in turn: the next window made is the first box's, the one after it the second's.
  SDL_Window* probe = SDL_CreateWindow("probe", 0, 0, 8, 8, SDL_WINDOW_HIDDEN);
  ASSERT_NE(probe, nullptr);
  const Uint32 first_box = SDL_GetWindowID(probe) + 1;
  SDL_DestroyWindow(probe);
  const Uint32 pressed = SDL_GetTicks() + kAfterBoxMs;
  push_key(SDLK_RETURN, false, pressed);
  push_release(SDLK_RETURN, pressed + 80, first_box);
  push_key(SDLK_RETURN, false, pressed + 500);
  push_release(SDLK_RETURN, pressed + 580, first_box + 1);
  push_key(SDLK_ESCAPE, false, pressed + 700);
  EXPECT_EQ(platform_->dialogs().message_box(request(Buttons::OkCancel)), Answer::Ok);
  EXPECT_EQ(platform_->dialogs().message_box(request(Buttons::OkCancel)), Answer::Ok)
      << "the second tap was taken for the first one held on";
  platform_->events().flush(kAllEvents);
}

// A termination signal that comes while a box waits for its answer dismisses the box, and the program's
// event loop then gets it as a shutdown: it is not lost to the box.
TEST_F(SdlBoxesTest, ATerminationSignalEndsEveryKindOfBox) {
  catch_termination_signals();
  const std::tuple<const char*, bool, std::function<bool(Dialogs&)>> cases[] = {
      {"message box in its own window", false,
       [](Dialogs& d) { return d.message_box(request(Buttons::RetryCancel)) == Answer::Cancel; }},
      {"message box on the window", true,
       [](Dialogs& d) { return d.message_box(request(Buttons::YesNo)) == Answer::No; }},
      {"printers list", true,
       [](Dialogs& d) { return d.choose("Print", "Printer:", {"Laser"}, 0) == std::nullopt; }},
      {"text prompt", true, [](Dialogs& d) { return d.text_input("Name", "Who?", "Mia") == std::nullopt; }},
  };
  for (const auto& [what, on_window, ask] : cases) {
    SCOPED_TRACE(what);
    platform_.reset();  // one SDL session at a time
    platform_ = make_dummy_platform();
    ASSERT_NE(platform_, nullptr);
    platform_->sdl_dialogs().show_on_dummy_driver(true);
    if (on_window) open_window();
    const auto start = std::chrono::steady_clock::now();
    std::atomic<bool> answered = false;
    std::thread signaller([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      std::raise(SIGTERM);
      // A box deaf to the signal is answered with Escape after a while, so that the case fails, not hangs.
      for (int wait = 0; wait < 300 && !answered; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (!answered) push_key(SDLK_ESCAPE);
    });
    ::testing::internal::CaptureStderr();
    const bool dismissed = ask(platform_->dialogs());
    answered = true;
    ::testing::internal::GetCapturedStderr();
    const auto took = std::chrono::steady_clock::now() - start;
    signaller.join();
    EXPECT_TRUE(dismissed);
    EXPECT_GE(took, std::chrono::milliseconds(300)) << "the box was answered before the signal came";
    EXPECT_LT(took, std::chrono::milliseconds(2500)) << "the signal did not end the box";
    const std::optional<Event> close = platform_->events().poll();
    ASSERT_TRUE(close);
    EXPECT_EQ(close->type, EventType::Close);
    EXPECT_TRUE(close->shutdown);
  }
}

TEST_F(SdlBoxesTest, ABoxAskedForWhileTheProgramIsEndingIsNotShownAndSaysSo) {
  open_window();
  request_termination();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(platform_->dialogs().message_box(request(Buttons::OkCancel)), Answer::Cancel);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("\"Vorrit\" (not shown: the program is ending) answered Cancel"), std::string::npos)
      << said;
  EXPECT_TRUE(take_termination_request()) << "the request is left for the program";
}

}  // namespace
}  // namespace plat::sdl
