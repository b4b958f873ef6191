#include "platform/headless/headless_platform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "datakit/temp_dir.h"
#include "platform/harness.h"
#include "platform/headless/make_headless_platform.h"
#include "platform/headless/watchdog.h"
#include "tests/platform/headless/headless_png_read.h"

namespace plat::headless {
namespace {

using namespace std::chrono_literals;

std::unique_ptr<HeadlessPlatform> make(HeadlessConfig config) {
  std::string error;
  auto platform = HeadlessPlatform::create(config, error);
  EXPECT_TRUE(platform) << error;
  return platform;
}

// A small program of the usual shape: clicks paint squares of index 100, characters recolour index 100,
// Return asks whether to quit, Close ends the loop.
void run_toy_program(Platform& platform) {
  Watchdog dog(20s, "toy program");
  Display& display = platform.display();
  ASSERT_TRUE(display.open(640, 480, "toy"));
  std::vector<std::uint8_t> canvas(640 * 480, 0);
  const Pixels8View view{canvas.data(), 640, 480, 640};
  for (;;) {
    const std::optional<Event> event = platform.events().poll();
    if (!event) continue;
    if (event->type == EventType::Close) return;
    if (event->type == EventType::MouseDown) {
      const Rect square{event->pos.x - 10, event->pos.y - 10, event->pos.x + 10, event->pos.y + 10};
      for (int y = std::max(square.top, 0); y < std::min(square.bottom, 480); ++y)
        for (int x = std::max(square.left, 0); x < std::min(square.right, 640); ++x)
          canvas[y * 640 + x] = 100;
      display.present(view, square);
    }
    if (event->type == EventType::Char) {
      const Rgb colour{event->ch, static_cast<std::uint8_t>(255 - event->ch), 50};
      display.set_palette(100, std::span<const Rgb>(&colour, 1));
    }
    if (event->type == EventType::KeyDown && event->key == Key::Return) {
      MessageBoxRequest ask;
      ask.caption = "Toy";
      ask.text = "Quit now?";
      ask.buttons = Buttons::YesNo;
      if (platform.dialogs().message_box(ask) == Answer::Yes) return;
    }
  }
}

const char* const kToyScript =
    "100 click 50 60\n"
    "150 char 200\n"
    "200 screenshot first\n"
    "300 press right 630 470\n"
    "310 release right 630 470\n"
    "400 char 10\n"
    "450 screenshot second\n"
    "500 key return\n"
    "0 answer no\n"
    "600 key return\n"
    "0 answer yes\n";

TEST(HeadlessPlatform, SameScriptGivesByteIdenticalScreenshots) {
  std::vector<std::vector<std::uint8_t>> runs[2];
  for (auto& shots : runs) {
    datakit::TempDir dir;
    HeadlessConfig config;
    config.script = kToyScript;
    config.screenshot_dir = dir.path().string();
    auto platform = make(config);
    ASSERT_TRUE(platform);
    run_toy_program(*platform);
    EXPECT_EQ(platform->screenshots_written().size(), 2u);
    for (const char* name : {"first.png", "second.png"}) {
      shots.push_back(datakit::read_file(dir.file(name)));
      ASSERT_FALSE(shots.back().empty()) << name;
    }
    // What the screenshots show: the square in the colour of the time, then the second square and a new
    // colour.
    auto first = testing::read_png(dir.file("first.png").string());
    auto second = testing::read_png(dir.file("second.png").string());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->at(50, 60), (Rgb{200, 55, 50}));
    EXPECT_EQ(first->at(630, 470), (Rgb{0, 0, 0}));
    EXPECT_EQ(second->at(50, 60), (Rgb{10, 245, 50}));
    EXPECT_EQ(second->at(639, 479), (Rgb{10, 245, 50}));
    EXPECT_EQ(second->at(619, 459), (Rgb{0, 0, 0}));
  }
  EXPECT_EQ(runs[0], runs[1]);
}

TEST(HeadlessPlatform, MessageBoxAnswersComeFromTheScriptAndAreLogged) {
  HeadlessConfig config;
  config.script = kToyScript;
  auto platform = make(config);
  ASSERT_TRUE(platform);
  run_toy_program(*platform);
  const auto& boxes = platform->boxes();
  ASSERT_EQ(boxes.size(), 2u);
  for (const auto& [request, answer] : boxes) {
    EXPECT_EQ(request.caption, "Toy");
    EXPECT_EQ(request.text, "Quit now?");
    EXPECT_EQ(request.buttons, Buttons::YesNo);
  }
  EXPECT_EQ(boxes[0].second, Answer::No);
  EXPECT_EQ(boxes[1].second, Answer::Yes);
  EXPECT_GE(platform->virtual_clock().now_ms(), 600u);
  EXPECT_EQ(platform->present_count(), 2);
}

TEST(HeadlessPlatform, UntilSendsCloseAndExpires) {
  HeadlessConfig config;
  config.start_ms = 1000;
  config.until_ms = 5000;
  auto platform = make(config);
  ASSERT_TRUE(platform);
  EXPECT_FALSE(platform->expired());
  run_toy_program(*platform);  // ends only on Close
  EXPECT_EQ(platform->virtual_clock().now_ms(), 5000u);
  EXPECT_TRUE(platform->expired());
  // Past the end, a box nobody answered is dismissed, so that a retry loop cannot keep the run alive.
  MessageBoxRequest disc;
  disc.buttons = Buttons::RetryCancel;
  EXPECT_EQ(platform->dialogs().message_box(disc), Answer::Cancel);
}

TEST(HeadlessPlatform, ScriptedInputAnswersPromptsInOrder) {
  HeadlessConfig config;
  config.script = "0 input \"Mia\"\n0 input cancel\n";
  auto platform = make(config);
  ASSERT_TRUE(platform);
  platform->queue_input("Lou");
  EXPECT_EQ(platform->dialogs().text_input("Name", "?", ""), std::optional<std::string>("Mia"));
  EXPECT_EQ(platform->dialogs().text_input("Name", "?", ""), std::nullopt);
  EXPECT_EQ(platform->dialogs().text_input("Name", "?", ""), std::optional<std::string>("Lou"));
}

TEST(HeadlessPlatform, CursorIsRecordedAndWarpMovesThePointer) {
  auto platform = make({});
  ASSERT_TRUE(platform);
  Cursor& cursor = platform->cursor();
  cursor.set_system(SystemCursor::Busy);
  cursor.set_image(7, CursorImage{});
  cursor.show(false);
  cursor.warp({12, 34});
  cursor.confine(Rect{0, 0, 640, 480});
  cursor.confine(std::nullopt);
  cursor.capture(true);
  EXPECT_EQ(platform->events().mouse_position(), (Point{12, 34}));
  using K = CursorRecord::Kind;
  const auto& h = platform->cursor_history();
  ASSERT_EQ(h.size(), 7u);
  EXPECT_EQ(h[0].kind, K::System);
  EXPECT_EQ(h[0].value, static_cast<int>(SystemCursor::Busy));
  EXPECT_EQ(h[1].kind, K::Image);
  EXPECT_EQ(h[1].value, 7);
  EXPECT_EQ(h[2].kind, K::Show);
  EXPECT_EQ(h[2].value, 0);
  EXPECT_EQ(h[3].kind, K::Warp);
  EXPECT_EQ(h[3].point, (Point{12, 34}));
  EXPECT_EQ(h[4].kind, K::Confine);
  EXPECT_EQ(h[4].area, (Rect{0, 0, 640, 480}));
  EXPECT_EQ(h[5].area, std::nullopt);
  EXPECT_EQ(h[6].kind, K::Capture);
  EXPECT_EQ(h[6].value, 1);
}

TEST(HeadlessPlatform, ConfigReachesDisplayAndWaveOut) {
  HeadlessConfig config;
  config.caps.bits_per_pixel = 24;
  config.caps.palettized = false;
  config.wave_out_fails = true;
  auto platform = make(config);
  ASSERT_TRUE(platform);
  EXPECT_TRUE(platform->headless());
  EXPECT_EQ(platform->display().caps().bits_per_pixel, 24);
  EXPECT_FALSE(platform->display().caps().palettized);
  EXPECT_EQ(platform->wave_out().open(WaveFormat{}), WaveResult::NoDevice);
}

// The window keys follow the window backend's rule: Alt+F4 is a close request and Alt+Enter switches the
// screen mode, and neither reaches the program as a key; without Alt the keys are the program's.
TEST(HeadlessPlatform, WindowKeysAreTheWindowSystemsAsWithARealWindow) {
  HeadlessConfig config;
  config.script = "10 key f4 alt\n20 key return alt\n30 key f4\n40 key return ctrl alt\n";
  auto platform = make(config);
  ASSERT_TRUE(platform);
  std::vector<std::pair<EventType, Key>> got;
  while (platform->virtual_clock().now_ms() < 100) {
    if (auto event = platform->events().poll()) got.emplace_back(event->type, event->key);
  }
  const std::vector<std::pair<EventType, Key>> expected = {{EventType::Close, Key::None},
                                                           {EventType::KeyDown, Key::F4},
                                                           {EventType::KeyUp, Key::F4},
                                                           {EventType::KeyDown, Key::Return},
                                                           {EventType::KeyUp, Key::Return}};
  EXPECT_EQ(got, expected);
  EXPECT_TRUE(platform->display().fullscreen()) << "Alt+Enter switched to the full screen";
}

// A program's headless run prints each box with its answer, so that a run that ended on one says why.
TEST(MakeHeadlessPlatform, BoxesArePrintedWithTheirAnswers) {
  HarnessOptions options;
  options.headless = true;
  std::string error;
  auto platform = make_headless_platform(options, error);
  ASSERT_TRUE(platform) << error;
  platform->queue_answer(Answer::No);
  ::testing::internal::CaptureStderr();
  platform->dialogs().message_box(
      {"Kestrel", "The disc is missing.\nPut it back.", Buttons::RetryCancel, BoxIcon::Error, false});
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "headless: message box \"Kestrel\" answered no:\n  The disc is missing.\n  Put it back.\n");
}

TEST(HeadlessPlatform, AScreenshotThatCannotBeWrittenIsReported) {
  datakit::TempDir dir;
  HeadlessConfig config;
  config.script = "10 screenshot shot\n";
  config.screenshot_dir = dir.file("not-made").string();  // a folder that does not exist
  auto platform = make(config);
  ASSERT_TRUE(platform);
  ASSERT_TRUE(platform->display().open(640, 480, "t"));
  ::testing::internal::CaptureStderr();
  platform->virtual_clock().advance(20);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(platform->screenshots_written().empty());
  ASSERT_EQ(platform->screenshots_failed().size(), 1u);
  EXPECT_NE(said.find("shot.png"), std::string::npos) << said;
}

TEST(HeadlessPlatform, BadScriptIsRefusedWithTheLine) {
  HeadlessConfig config;
  config.script = "10 move 1 2\n20 fly\n";
  std::string error;
  EXPECT_FALSE(HeadlessPlatform::create(config, error));
  EXPECT_NE(error.find("line 2"), std::string::npos) << error;
}

TEST(MakeHeadlessPlatform, ReadsTheScriptFileAndMakesTheScreenshotFolder) {
  datakit::TempDir dir;
  const std::string script = dir.write("run.txt", "50 screenshot blank\n").string();
  const std::string shots = dir.file("out/shots").string();
  const char* argv[] = {"prog",         "--headless",   "--fullscreen", "--script",
                        script.c_str(), "--screenshot", shots.c_str(),  "--until=80"};
  std::string error;
  auto options = parse_harness_options(8, argv, error);
  ASSERT_TRUE(options) << error;
  auto platform = make_headless_platform(*options, error);
  ASSERT_TRUE(platform) << error;
  EXPECT_TRUE(platform->display().fullscreen());
  ASSERT_TRUE(platform->display().open(640, 480, "t"));
  auto close = platform->events().wait(0xFFFFFFFFu);
  ASSERT_TRUE(close);
  EXPECT_EQ(close->type, EventType::Close);
  EXPECT_EQ(close->time_ms, 80u);
  EXPECT_TRUE(platform->expired());
  auto png = testing::read_png(shots + "/blank.png");
  ASSERT_TRUE(png);
  EXPECT_EQ(png->width, 640);
}

// A program run without --until still ends: some virtual minutes after its script's last timed line (answers
// have no time), or after its start, and it says so on stderr when that end comes.
TEST(MakeHeadlessPlatform, WithoutUntilTheRunEndsSomeMinutesAfterTheScript) {
  datakit::TempDir dir;
  const struct {
    const char* script;  // none when null
    std::uint32_t end;
    const char* after;
  } cases[] = {
      {"50 move 1 2\n70 screenshot x\n1 answer yes\n", 70 + kDefaultEndAfterScriptMs,
       "the script's last line"},
      {"900 click 5 5\n", 900 + kDefaultEndAfterScriptMs, "the script's last line"},
      {"# nothing timed\n", kDefaultEndAfterScriptMs, "its start"},
      {nullptr, kDefaultEndAfterScriptMs, "its start"},
      {"2147483000 move 1 1\n", 0x7FFFFFFFu, "the script's last line"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script ? c.script : "no script");
    HarnessOptions options;
    options.headless = true;
    if (c.script) options.script = dir.write("run.txt", c.script).string();
    std::string error;
    auto platform = make_headless_platform(options, error);
    ASSERT_TRUE(platform) << error;
    ::testing::internal::CaptureStderr();
    std::optional<Event> event;
    for (int waits = 0; waits < 100 && !(event && event->type == EventType::Close); ++waits)
      event = platform->events().wait(0xFFFFFFFFu);
    const std::string said = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->time_ms, c.end);
    EXPECT_TRUE(platform->expired());
    EXPECT_NE(said.find("no --until"), std::string::npos) << said;
    EXPECT_NE(said.find(std::to_string(c.end) + " ms"), std::string::npos) << said;
    EXPECT_NE(said.find(c.after), std::string::npos) << said;
  }
}

TEST(MakeHeadlessPlatform, ReportsUnreadableAndBadScripts) {
  datakit::TempDir dir;
  HarnessOptions options;
  options.headless = true;
  options.script = dir.file("missing.txt").string();
  std::string error;
  EXPECT_FALSE(make_headless_platform(options, error));
  EXPECT_NE(error.find("cannot read the script"), std::string::npos) << error;

  options.script = dir.write("bad.txt", "1 close\nnonsense\n").string();
  error.clear();
  EXPECT_FALSE(make_headless_platform(options, error));
  EXPECT_NE(error.find("bad.txt"), std::string::npos) << error;
  EXPECT_NE(error.find("line 2"), std::string::npos) << error;
}

}  // namespace
}  // namespace plat::headless
