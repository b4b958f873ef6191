/*
 * Sets up an adventure title on its own copy of the demo disc and drives it on a virtual clock.
 * The constructor prepares disc, platform and configuration, while the game is made at the first
 * game() call, so configuration changes have to come before that. Input is queued on the headless
 * platform with a time stamp and takes effect once RunUntil turns the message loop past it. The
 * remaining methods read back what the platform recorded.
 */
#include "title_run.h"

#include <gtest/gtest.h>

#include "adventure/install_key.h"
#include "datakit/folder_built_once.h"
#include "platform/files/settings.h"
#include "platform/headless/watchdog.h"
#include "tests/run_limits.h"

namespace vorrit_test {

namespace {

// Ten minutes, or 600000 ms, six times the 100000 ms that the longest story test runs to.
constexpr std::uint32_t kVirtualLimitMs = 10 * 60 * 1000;

}  // namespace

TitleRun::TitleRun(plat::headless::HeadlessConfig headless_config) {
  std::string error;
  // Building the disc takes longer than most runs on it: each test process builds it once, each run gets a
  // copy.
  const auto build = [](const std::filesystem::path& out, std::string& failure) {
    // These paths are dropped because a run works on its copy, whose paths are derived after the
    // copying.
    demo::vorrit::DemoPaths built;
    return demo::vorrit::build_demo(out, built, failure);
  };
  if (!datakit::copy_folder_built_once("vorrit demo", build, dir_.path() / "demo", error))
    ADD_FAILURE() << error;
  paths = demo::vorrit::demo_paths(dir_.path() / "demo");
  auto inner = plat::headless::HeadlessPlatform::create(headless_config, error);
  if (!inner) ADD_FAILURE() << error;
  // The limit goes on the clock before `inner` is moved into the recording platform, after which
  // the pointer is empty.
  plat::headless::limit_virtual_time(inner->virtual_clock(), kVirtualLimitMs,
                                     testing_titles::run_name("an adventure title run"));
  platform_ = std::make_unique<RecordingPlatform>(std::move(inner));
  config.volumes = {plat::Volume{paths.disc.string(), "", true}};
  config.config_dir = paths.config.string();
  // The callback captures `this`, so the run must stay at its address while the game lives.
  config.on_scene_shown = [this](int scene) { scenes_shown.push_back(scene); };
}

vorrit::Game& TitleRun::game() {
  if (!game_) game_ = std::make_unique<vorrit::Game>(*platform_, config);
  return *game_;
}

bool TitleRun::Start(std::uint32_t time_ms) {
  if (!game().Create()) return false;
  RunUntil(time_ms);
  return true;
}

void TitleRun::RunUntil(std::uint32_t time_ms) {
  // The time is an absolute clock reading: a call with 9000 followed by one with 11000 runs only
  // 2000 ms more.
  game().Loop([&] { return plat::time_reached(now(), time_ms); });
}

void TitleRun::ScheduleClick(plat::Point p, std::uint32_t time_ms) {
  plat::Event move;
  move.type = plat::EventType::MouseMove;
  move.pos = p;
  headless().schedule(time_ms, move);
  // Press and release are copied from the event before, so all three share one position. A click
  // at 6000 moves then, presses at 6010 and releases at 6020, with the held buttons cleared again.
  plat::Event press = move;
  press.type = plat::EventType::MouseDown;
  press.button = plat::MouseButton::Left;
  press.buttons = plat::kLeftHeld;
  headless().schedule(time_ms + 10, press);
  plat::Event release = press;
  release.type = plat::EventType::MouseUp;
  release.buttons = 0;
  headless().schedule(time_ms + 20, release);
}

void TitleRun::ClickAt(plat::Point p, std::uint32_t time_ms) {
  ScheduleClick(p, time_ms);
  RunUntil(time_ms + 1000);
}

void TitleRun::NameInstallation(const std::filesystem::path& install) {
  const auto settings = plat::Settings::locate(vorrit::kSettingsTitle, paths.config.string());
  // A failed ASSERT leaves only this method; the calling test goes on with the failure recorded.
  ASSERT_TRUE(settings);
  ASSERT_EQ(settings->registry().set(vorrit::kInstallKey, vorrit::kInstallValue, install.string()),
            plat::FileError::None);
}

void TitleRun::ExitTo(int scene, std::uint32_t time_ms) {
  RunUntil(time_ms);
  game().HandleZoneClick(scene);
  RunUntil(time_ms + 1000);
}

void TitleRun::MoveTo(plat::Point p, std::uint32_t time_ms) {
  plat::Event move;
  move.type = plat::EventType::MouseMove;
  move.pos = p;
  headless().schedule(time_ms, move);
  RunUntil(time_ms + 50);
}

plat::Rgb TitleRun::ShownColour(plat::Point p) {
  // The screen holds palette indices row by row, so on a 640 wide display point 450,340 is entry
  // 218050. The colour comes from the current palette and can change during a fade while the index
  // stays the same.
  const auto& screen = display().screen();
  return display().palette()[screen[static_cast<std::size_t>(p.y) * display().width() + p.x]];
}

std::vector<std::string> TitleRun::BoxTexts() {
  std::vector<std::string> texts;
  for (const auto& [request, answer] : headless().boxes()) texts.push_back(request.text);
  return texts;
}

int TitleRun::LastCursorId() {
  const auto& history = headless().cursor_history();
  // Searches from the newest record back and skips those that are not images.
  for (auto it = history.rbegin(); it != history.rend(); ++it) {
    if (it->kind == plat::headless::CursorRecord::Kind::Image) return it->value;
  }
  return -1;
}

}  // namespace vorrit_test
