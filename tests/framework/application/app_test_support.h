// A test application: logs its start-up steps, can be told to fail one, has two small scenes with one
// button-like interactor each, and uses the single-instance service as a title would.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/mm_application.h"
#include "framework/app/mm_cursor_manager.h"
#include "framework/memory/mm_safe_heap.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/mm_applicator.h"
#include "framework/tasks/mm_task_manager.h"
#include "framework/tasks/mm_ticker.h"
#include "framework/util/mm_list.h"
#include "platform/headless/headless_platform.h"
#include "platform/process/instance.h"

using Log = std::vector<std::string>;

// An interactor over a box of the canvas: logs every event it gets, keeps the mouse while a button is down,
// and posts its command (if any) when pressed.
class BoxInteractor : public MMInteractor {
 public:
  BoxInteractor(Log& log, std::string name) : log_(log), name_(std::move(name)) {}
  int HandleEvent(const MMInputEvent& event) override {
    events.push_back(event);
    if ((event.flags & kMMPressedNow) != 0) {
      log_.push_back(name_ + " pressed");
      if (command != nullptr) command->Post();
    }
    if ((event.flags & kMMReleasedNow) != 0) log_.push_back(name_ + " released");
    return (event.flags & kMMButtonDown) != 0 ? 1 : 0;
  }
  std::vector<MMInputEvent> events;
  MMCommand* command = nullptr;  // not owned

 private:
  Log& log_;
  std::string name_;
};

// A scene with one click area over 100,100-200,200 whose interactor is `button`.
class TestScene : public MMMolecule {
 public:
  TestScene(Log& log, std::string name) : log_(log), name_(std::move(name)), button(log, name_ + " button") {}
  void Enter() override {
    log_.push_back(name_ + " enter");
    auto* area = new MMHotSpotArtist({100, 100, 200, 200}, 1);
    area->SetInteractor(&button);
    Add(new MMApplicator(area));
  }
  void Exit() override {
    log_.push_back(name_ + " exit");
    MMMolecule::Exit();
  }
  int HandleChar(std::uint16_t code) override {
    chars.push_back(code);
    return 1;
  }
  int HandleKeyCommand(int id) override {
    keyCommands.push_back(id);
    return id == 1014 || id == 1015 ? 1 : 0;  // this scene's focus takes Tab and Shift+Tab
  }
  std::vector<std::uint16_t> chars;
  std::vector<int> keyCommands;

 private:
  Log& log_;
  std::string name_;

 public:
  BoxInteractor button;
};

class TestApp : public MMApplication {
 public:
  static constexpr const char* kInitNames[] = {
      "InitSystem",  "InitHeap",         "InitListHeap", "InitDirectories", "InitFonts",  "InitWindows",
      "InitCursors", "InitScripts",      "InitPictures", "InitSounds",      "InitMovies", "InitPalette",
      "InitCanvas",  "InitAccelerators", "InitScenes",   "InitTitleObjects"};

  TestApp(plat::Platform& platform, Log& log) : MMApplication(platform), log_(log) {}

  // Makes step `step` (1-16) fail with `code` (0: no code).
  void FailAt(int step, std::int16_t code) {
    failStep_ = step;
    failCode_ = code;
  }
  void FailUndoAt(const std::string& name) { failUndo_ = name; }

  std::map<int, std::string> strings = {{1, "Test Title"}, {700, "TESTDISC"}, {701, ""}, {702, ""}};
  std::unique_ptr<plat::SingleInstance> instance;
  std::unique_ptr<TestScene> sceneA;
  std::unique_ptr<TestScene> sceneB;
  int purges = 0;
  int loads = 0;
  int frames = 0;
  // How long the first screen update of a new scene takes, as a slow machine or a long transition makes it.
  std::uint32_t firstUpdateMs = 0;

  int LoadResourceString(int id, MMFixedString<256>& out) override {
    auto it = strings.find(id);
    if (it == strings.end()) return MMApplication::LoadResourceString(id, out);
    out.Assign(it->second.c_str());
    return 1;
  }

  int SignalOtherInstance(const char* name) override {
    instance = plat::SingleInstance::claim(name, plat::InstanceOptions{.in_process = true, .scope = ""});
    if (instance->state() != plat::InstanceState::Elsewhere) return 0;
    instance->signal_holder();
    return 1;
  }

  void PollExternalRequests() override {
    if (instance != nullptr && instance->holds_name()) {
      plat::post_activate_request(*instance, Platform().events(), GetTime());
    }
  }

  void RunOnce() override {
    ++frames;
    MMApplication::RunOnce();
  }
  void SwitchScene() override {
    MMApplication::SwitchScene();
    sceneJustEntered_ = true;
  }
  void UpdateScreen() override {
    if (sceneJustEntered_ && firstUpdateMs != 0) Platform().clock().sleep_ms(firstUpdateMs);
    sceneJustEntered_ = false;
    MMApplication::UpdateScreen();
  }

  // The text a title would show for a start-up error.
  void ReportStartupError() override {
    if (errorCode == kErrorAnotherInstance) return;
    plat::MessageBoxRequest box;
    box.caption = "Start-up";
    box.text = "Start-up error " + std::to_string(errorCode);
    Platform().dialogs().message_box(box);
  }

  // A grey ramp, as the first picture of a title would bring.
  int GetInitialPalette(MMPalette& out) override {
    for (int i = 0; i < MMPalette::kEntries; ++i) {
      const auto level = static_cast<std::uint8_t>(i);
      out.entries[i] = {level, level, level, 0};
    }
    return 1;
  }

  int InitScenes() override {
    if (Failing(15)) return 0;
    sceneA = std::make_unique<TestScene>(log_, "A");
    sceneB = std::make_unique<TestScene>(log_, "B");
    SetNextScene(sceneA.get(), nullptr);
    KeyCommands().Add(12901, MakeQuitCommand());  // as a title binds its quit key
    return 1;
  }
  int UninitScenes() override {
    log_.push_back("UninitScenes");
    sceneA.reset();
    sceneB.reset();
    return Undo("UninitScenes");
  }

#define LOGGED_STEP(index, Name)                                          \
  int Init##Name() override {                                             \
    return Failing(index) ? 0 : MMApplication::Init##Name();              \
  }                                                                       \
  int Uninit##Name() override {                                           \
    log_.push_back("Uninit" #Name);                                       \
    return Undo("Uninit" #Name) != 0 ? MMApplication::Uninit##Name() : 0; \
  }
  LOGGED_STEP(1, System)
  LOGGED_STEP(2, Heap)
  LOGGED_STEP(3, ListHeap)
  LOGGED_STEP(4, Directories)
  LOGGED_STEP(5, Fonts)
  LOGGED_STEP(6, Windows)
  LOGGED_STEP(7, Cursors)
  LOGGED_STEP(8, Scripts)
  LOGGED_STEP(9, Pictures)
  LOGGED_STEP(10, Sounds)
  LOGGED_STEP(11, Movies)
  LOGGED_STEP(12, Palette)
  LOGGED_STEP(13, Canvas)
  LOGGED_STEP(14, Accelerators)
  LOGGED_STEP(16, TitleObjects)
#undef LOGGED_STEP

  using MMApplication::canvasOrigin;
  using MMApplication::SetErrorCode;

 protected:
  void PurgeAllUnusedResources() override {
    ++purges;
    log_.push_back("purge unused");
  }
  void LoadAllUsedResources() override {
    ++loads;
    log_.push_back("load used");
  }

 private:
  bool Failing(int step) {
    log_.push_back(kInitNames[step - 1]);
    if (step != failStep_) return false;
    if (failCode_ != 0) SetErrorCode(failCode_);
    return true;
  }
  int Undo(const std::string& name) {
    return name == failUndo_ ? 0 : 1;
  }

  Log& log_;
  bool sceneJustEntered_ = false;
  int failStep_ = 0;
  std::int16_t failCode_ = 0;
  std::string failUndo_;
};

inline std::unique_ptr<plat::headless::HeadlessPlatform> MakeHeadless(
    int screenWidth = 640, int screenHeight = 480, std::optional<std::uint32_t> until = {}) {
  plat::headless::HeadlessConfig config;
  config.caps.screen_width = screenWidth;
  config.caps.screen_height = screenHeight;
  config.until_ms = until;
  std::string error;
  auto platform = plat::headless::HeadlessPlatform::create(config, error);
  EXPECT_NE(platform, nullptr) << error;
  return platform;
}

inline plat::Event MouseEvent(plat::EventType type, int x, int y,
                              plat::MouseButton button = plat::MouseButton::None, std::uint8_t mods = 0) {
  plat::Event event;
  event.type = type;
  event.pos = {x, y};
  event.button = button;
  event.mods = mods;
  return event;
}

inline plat::Event KeyEvent(plat::Key key, std::uint8_t mods = 0) {
  plat::Event event;
  event.type = plat::EventType::KeyDown;
  event.key = key;
  event.mods = mods;
  return event;
}

inline plat::Event CharEvent(std::uint8_t ch) {
  plat::Event event;
  event.type = plat::EventType::Char;
  event.ch = ch;
  return event;
}

inline plat::Event WindowEvent(plat::EventType type) {
  plat::Event event;
  event.type = type;
  return event;
}

// Every global the application sets, saved and put back, so a second application can run "in another
// process".
struct SavedGlobals {
  SavedGlobals()
      : taskManager(MMTheTaskManager),
        heap(MMDefaultHeap),
        listHeap(MMListNodeHeap),
        cursors(MMTheCursorManager),
        application(MMCurrentApplication),
        clock(MMTheApplicationClock) {}
  ~SavedGlobals() {
    MMTheTaskManager = taskManager;
    MMDefaultHeap = heap;
    MMListNodeHeap = listHeap;
    MMTheCursorManager = cursors;
    MMCurrentApplication = application;
    MMTheApplicationClock = clock;
  }
  MMTaskManager* taskManager;
  MMHeap* heap;
  MMHeap* listHeap;
  MMCursorManager* cursors;
  MMApplication* application;
  const MMApplicationClockSource* clock;
};

// A started test application on an 800 x 600 headless screen, driven frame by frame.
class RunningAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform = MakeHeadless(800, 600);
    app = std::make_unique<TestApp>(*platform, log);
    MMCurrentApplication = app.get();
    MMTheApplicationClock = app.get();
    ASSERT_EQ(app->Startup(), 1);
    app->RunOnce();  // the first frame enters scene A
    app->RunOnce();  // and the second shows it: input made from now on is the scene's
    log.clear();
  }
  void TearDown() override {
    app->RequestQuit();
    app->Shutdown();
    app.reset();
  }
  std::uint32_t Now() { return platform->virtual_clock().now_ms(); }
  // Queues an event at the screen position of a canvas point.
  void AtCanvas(plat::EventType type, int x, int y, plat::MouseButton button = plat::MouseButton::None,
                std::uint8_t mods = 0) {
    platform->schedule(Now(), MouseEvent(type, x + 80, y + 60, button, mods));
  }
  void Queue(const plat::Event& event) { platform->schedule(Now(), event); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->RunOnce();
  }

  std::unique_ptr<plat::headless::HeadlessPlatform> platform;
  Log log;
  std::unique_ptr<TestApp> app;
};
