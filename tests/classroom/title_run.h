// The classroom title on its demo disc under the headless platform: temporary disc, data and settings
// folders, a script of input, and checks that run inside the frame loop at chosen virtual times.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "classroom/shell/app/title_app.h"
#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/scenes/scene_table.h"
#include "classroom/studio/studio_scenes.h"
#include "datakit/folder_built_once.h"
#include "datakit/temp_dir.h"
#include "demo/lumora/lumora_demo_disc.h"
#include "demo/lumora/shell/lumora_demo_opening.h"
#include "platform/headless/headless_platform.h"
#include "tests/classroom/harness/harness_scenes.h"
#include "tests/run_limits.h"

class ObservedTitleApp : public TitleApp {
 public:
  using TitleApp::TitleApp;
  // With the harness, the run starts in the harness's first scene, which stands in the hub's slot.
  bool harness = false;
  int InitScenes() override {
    const int result = TitleApp::InitScenes();
    if (harness) {
      TheDemoFirstScene = new DemoFirstScene;
      TheDemoRoomScene = new DemoRoomScene;
      SceneTable[kHubSlot] = TheDemoFirstScene;
      SetNextScene(TheDemoFirstScene, nullptr);
    }
    return result;
  }
  int UninitScenes() override {
    const int result = TitleApp::UninitScenes();
    delete TheDemoFirstScene;
    TheDemoFirstScene = nullptr;
    delete TheDemoRoomScene;
    TheDemoRoomScene = nullptr;
    return result;
  }
  // Runs each check once, in the first frame at or after its time. TitleRun::Run fails the test for each
  // check that never ran, so that a run that ends early cannot skip its assertions.
  std::vector<std::pair<std::uint32_t, std::function<void()>>> checks;
  // The program is to end by itself before `time`: a frame at or after it fails the test with `what`.
  void MustEndBefore(std::uint32_t time, std::string what) {
    endBefore = time;
    endBeforeWhat = std::move(what);
  }
  void RunOnce() override {
    const std::uint32_t now = GetTime();
    if (endBefore != 0 && now >= endBefore) {
      ADD_FAILURE() << endBeforeWhat << " (the run reached " << now << " ms)";
      endBefore = 0;
    }
    for (auto& [time, check] : checks) {
      if (check && now >= time) {
        auto run = std::move(check);
        check = nullptr;
        run();
      }
    }
    TitleApp::RunOnce();
  }

 private:
  std::uint32_t endBefore = 0;
  std::string endBeforeWhat;
};

class TitleRun {
 public:
  // Writing the disc takes longer than most runs on it: each test process writes it once, each run gets a
  // copy.
  TitleRun() {
    const auto write = [](const std::filesystem::path& out, std::string& failure) {
      return demo::lumora::write_disc(out, failure);
    };
    EXPECT_TRUE(datakit::copy_folder_built_once("lumora demo disc", write, disc.path(), error)) << error;
  }

  // Makes the platform and the application; `script` is headless script text, `until` the end time.
  ObservedTitleApp& Make(const std::string& script, std::uint32_t until, bool harness = false) {
    ResetTitleGlobals();  // as a fresh program has them; an earlier run in this process may have left others
    RegisterStudioScenes();  // as the program does; the activities' suites register theirs
    plat::headless::HeadlessConfig config;
    config.script = script;
    config.until_ms = until;
    platform = plat::headless::HeadlessPlatform::create(config, error);
    EXPECT_NE(platform, nullptr) << error;
    TitleApp::Config folders;
    folders.programFolder = programFolder.empty() ? data.path().string() : programFolder.string();
    folders.volumes = {plat::Volume{disc.path().string(), "TSLTGD", false}};
    folders.settingsFolder = settings.path().string();
    app = std::make_unique<ObservedTitleApp>(*platform, folders);
    app->harness = harness;
    return *app;
  }
  // Runs the title; Run's result (1 after a clean shutdown). Every timed check left over failed to run.
  int Run() {
    const testing_titles::RunWatchdog watchdog("the classroom title");
    const int result = app->Run();
    for (const auto& [time, check] : app->checks) {
      if (check)
        ADD_FAILURE() << "the check at " << time << " ms never ran: the run ended at "
                      << platform->virtual_clock().now_ms() << " ms";
    }
    return result;
  }
  // A click (move, press, release) at a point of the canvas, arriving at `time`: for checks that answer what
  // the title shows.
  void ClickAt(std::uint32_t time, int x, int y) {
    const plat::Point origin = app->CanvasOrigin();
    plat::Event move;
    move.pos = {origin.x + x, origin.y + y};
    platform->schedule(time, move);
    plat::Event press = move;
    press.type = plat::EventType::MouseDown;
    press.button = plat::MouseButton::Left;
    press.buttons = plat::kLeftHeld;
    platform->schedule(time + 10, press);
    plat::Event release = press;
    release.type = plat::EventType::MouseUp;
    release.buttons = 0;
    platform->schedule(time + 20, release);
  }
  // The palette index shown at a point of the canvas.
  int PixelAt(int x, int y) const {
    const plat::Display& display = platform->display();
    const plat::Point origin = app->CanvasOrigin();
    return display.screen()[static_cast<std::size_t>((origin.y + y) * display.width() + origin.x + x)];
  }
  std::string SettingsText() const;
  bool DataHas(const std::string& relative) const { return std::filesystem::exists(data.path() / relative); }
  void WriteData(const std::string& relative, const std::string& text) const;

  datakit::TempDir disc, data, settings;
  // The program's folder, when not `data`: runs of their own settings sharing one save folder.
  std::filesystem::path programFolder;
  std::unique_ptr<plat::headless::HeadlessPlatform> platform;
  std::unique_ptr<ObservedTitleApp> app;
  std::string error;
};
