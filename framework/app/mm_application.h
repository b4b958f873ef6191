// The application object: brings every framework service up in a fixed order of sixteen steps, runs the frame
// loop until quit is asked for, and takes everything down again in reverse. Every step is a virtual operation
// with an undo partner, so a title changes behaviour by overriding single steps.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/app/mm_click_burst.h"
#include "framework/app/mm_command_table.h"
#include "framework/app/mm_scene.h"
#include "framework/graphics/canvas.h"
#include "framework/graphics/palette.h"
#include "framework/resources/item_file.h"
#include "framework/tasks/mm_application_clock.h"
#include "framework/util/mm_fixed_string.h"
#include "platform/files/volumes.h"
#include "platform/platform.h"

class MMApplication : public MMApplicationClockSource {
 public:
  // Start-up error codes.
  enum ErrorCode : std::int16_t {
    kNoError = 0,
    kErrorMemory = 1,
    kErrorWindows = 2,
    kErrorDirectories = 4,
    kErrorScripts = 6,
    kErrorPictures = 7,
    kErrorSounds = 8,
    kErrorMovieFiles = 9,
    kErrorMovieLibrary = 11,
    kErrorAnotherInstance = 13,
  };
  enum LifeState : std::uint8_t {
    kConstructed = 1,
    kStarted = 2,
    kRunning = 3,
    kLeavingLoop = 4,
    kShuttingDown = 5,
    kDone = 6,
  };
  // The resource strings the framework reads.
  enum ResourceString : int {
    kWindowTitleString = 1,
    kVolumeLabelString = 700,
    kScriptFilesString = 701,
    kPictureFilesString = 702,
    kSoundFilesString = 703,
    kMovieFilesString = 704,
  };
  static constexpr int kCanvasWidth = 640;
  static constexpr int kCanvasHeight = 480;
  // While inactive the pump waits for events in slices of this length.
  static constexpr std::uint32_t kInactiveWaitMs = 100;

  explicit MMApplication(plat::Platform& platform);
  virtual ~MMApplication();
  MMApplication(const MMApplication&) = delete;
  MMApplication& operator=(const MMApplication&) = delete;

  virtual int Run();
  virtual void RequestQuit();
  virtual void SetNextScene(MMMolecule* scene, MMTransition* transition);
  virtual MMCommand* MakeChangeScenesCommand(MMMolecule* scene, MMTransition* transition);
  virtual MMCommand* MakeQuitCommand();
  virtual int Startup();
  virtual int Shutdown();

  // The sixteen start-up steps and their undo partners. Each Init returns 1 on success; on failure it has
  // cleaned up after itself and set its error code (unless one is set already).
  virtual int InitSystem();
  virtual int UninitSystem();
  virtual int InitHeap();
  virtual int UninitHeap();
  virtual int InitListHeap();
  virtual int UninitListHeap();
  virtual int InitDirectories();
  virtual int UninitDirectories();
  virtual int InitFonts();
  virtual int UninitFonts();
  virtual int InitWindows();
  virtual int UninitWindows();
  virtual int InitCursors();
  virtual int UninitCursors();
  virtual int InitScripts();
  virtual int UninitScripts();
  virtual int InitPictures();
  virtual int UninitPictures();
  virtual int InitSounds();
  virtual int UninitSounds();
  virtual int InitMovies();
  virtual int UninitMovies();
  virtual int InitPalette();
  virtual int UninitPalette();
  // The palette the program starts with: the one of the first picture, which the title supplies.
  virtual int GetInitialPalette(MMPalette& out);
  // Shows the palette on the screen (the display's fixed colours stay where the display has them); null
  // forgets the current one and gives 0.
  virtual int SetPalette(const MMPalette* palette);
  virtual int InitCanvas();
  virtual int UninitCanvas();
  virtual int InitAccelerators();
  virtual int UninitAccelerators();
  virtual int InitScenes() = 0;
  virtual int UninitScenes() = 0;
  virtual int InitTitleObjects();
  virtual int UninitTitleObjects();
  virtual void ReportStartupError();

  // Where a title's files live: its program folder, the disc volumes and the settings folder.
  struct DataFolders {
    std::string program;
    std::vector<plat::Volume> volumes;
    std::string settings;
  };
  // The title's folders, which InitDirectories mounts as the drive table; 0 (the default) for a program
  // without data files of its own, which keeps the drive table as it finds it.
  virtual int GetDataFolders(DataFolders& out);
  // The first of appDirectory and cdDirectory that holds the file; 0 and an empty directory when none does.
  virtual int FindFile(const char* name, MMFixedString<256>& outDirectory);

  // The program's resource strings; 0 when there is no string of that id.
  virtual int LoadResourceString(int id, MMFixedString<256>& out);
  // Field `index` of a comma-separated list string; 0 past the last field or without the string.
  virtual int GetResourceListItem(int stringId, int index, MMFixedString<256>& out);
  // Non-zero when another instance runs (after asking it to come to the front). The title provides it.
  virtual int SignalOtherInstance(const char* name);

  // The frame loop.
  virtual void RunOnce();
  virtual void PumpMessages();
  virtual int HandleCommand(int id);
  virtual void HandleMouse(MMInputEvent event);
  virtual void HandleChar(std::uint16_t code);
  virtual void UpdateScreen();
  virtual void Activate();
  virtual void Deactivate();
  virtual void SwitchScene();
  // Drops the mouse and key input that waits to be read: it was made before what shows from now on. A button
  // held now gives no new press; its release is seen.
  void FlushInput();
  // Gives the canvas new colours; the screen takes them at the next screen update. The same colours again
  // change nothing.
  void ChangePalette(const MMPalette& palette);
  const MMPalette& GetCanvasPalette() const { return canvas->GetPalette(); }

  // Windows and input.
  virtual int CreateMainWindow();
  virtual int CreateCanvasWindow();
  virtual void GetCanvasRect(int& left, int& top, int& right, int& bottom);
  void GetCanvasSize(int& width, int& height);
  virtual void GetDisplaySize(int& width, int& height);
  virtual std::uint16_t TranslateMouseFlags(std::uint8_t buttons, std::uint8_t mods);
  // Hooks that see every event of the main window or the canvas first; non-zero consumes it.
  virtual int PreTranslateMainMessage(const plat::Event& event);
  virtual int PreTranslateCanvasMessage(const plat::Event& event);
  // Another instance asked this one to come to the front.
  virtual void BringToFront();
  // Called whenever the pump finds the queue empty, also while it waits inactive: the place to turn requests
  // from outside (another instance's signal) into events.
  virtual void PollExternalRequests();

  // The application clock: the frame's time less the time spent deactivated.
  std::int32_t ApplicationTime() const override;
  // The system time in milliseconds.
  std::uint32_t GetTime() { return platform_.clock().now_ms(); }

  plat::Platform& Platform() { return platform_; }
  MMCommandTable& KeyCommands() { return keyCommands; }
  MMMolecule* CurrentScene() const { return currentScene; }
  MMMolecule* NextScene() const { return nextScene; }
  MMCanvasRoot* GetCanvasRoot() const { return canvasRoot; }
  MMCanvas* GetCanvas() const { return canvas; }
  std::int16_t ErrorCode() const { return errorCode; }
  std::uint8_t State() const { return state; }
  bool IsActive() const { return active != 0; }
  bool QuitRequested() const { return quitRequested != 0; }
  const MMInputEvent& LastMouse() const { return lastMouse; }
  bool MouseCaptured() const { return mouseCaptured != 0; }
  // Top-left corner of the canvas window on the screen.
  plat::Point CanvasOrigin() const { return canvasOrigin; }

  // A data file of the start-up lists that was not found, was refused, or opened with items that cannot be
  // read.
  struct DataFileProblem {
    std::int16_t step = 0;  // the error code of the step that opens files of its kind
    std::string name;       // as the list names it
    std::string path;       // where it was found, on this computer, or the link of another account's that
                            // kept it out of reach; empty otherwise
    std::string problem;    // in words that follow the file's name: "was not found", "is cut short ..."
    bool refused = false;   // the step failed on it: the program does not start
  };
  const std::vector<DataFileProblem>& DataFileProblems() const { return dataFileProblems; }

 protected:
  // Sets the start-up error code unless one is set already: the first code sticks.
  void SetErrorCode(std::int16_t code);
  // Notes what opening a data file of a start-up step found, when anything is wrong with it. `found` is
  // false for a file that is in none of the folders; the directory is where it was found.
  void NoteDataFile(std::int16_t step, const char* name, bool found, const char* directory,
                    const MMDataFileCheck& check);

  // Services of later layers that the frame loop drives; nothing until those layers are there.
  virtual void StepSoundChannels();
  virtual bool SoundMixerRunning();
  virtual void StartSoundMixer();
  virtual void StopSoundMixer();
  // Shows a movie that waits to appear, and lets the playing movie move on and notice its end.
  virtual void ShowPendingMovieWindow();
  virtual void PurgeAllUnusedResources();
  virtual void LoadAllUsedResources();
  // The root that brings the canvas to the screen; it takes the canvas over.
  virtual MMCanvasRoot* CreateCanvasRoot(MMCanvas* newCanvas);

  MMCanvas* canvas = nullptr;
  MMCanvasRoot* canvasRoot = nullptr;
  MMMolecule* currentScene = nullptr;
  MMMolecule* nextScene = nullptr;
  MMTransition* nextTransition = nullptr;
  std::int32_t quitRequested = 0;
  std::uint32_t loopTime = 0;
  std::uint32_t inactiveTotal = 0;
  std::uint32_t deactivatedAt = 0;
  MMInputEvent lastMouse;
  MMCommandTable keyCommands;
  std::int32_t mouseCaptured = 0;
  MMTransition* oneShotTransition = nullptr;
  std::int32_t palettePending = 0;
  MMPalette pendingPalette;
  std::int16_t errorCode = 0;
  std::int32_t active = 1;
  MMFixedString<256> appDirectory;
  MMFixedString<256> cdDirectory;
  std::int32_t inputSeen = 0;
  std::uint8_t state = kConstructed;
  // Whether the key commands are translated (the accelerator table is loaded).
  bool acceleratorsLoaded = false;
  // Whether the windows pass their events to the application (cleared by Shutdown).
  bool windowsConnected = false;
  plat::Point canvasOrigin;
  std::vector<DataFileProblem> dataFileProblems;

 private:
  void DispatchEvent(const plat::Event& event);
  void DispatchMainWindowEvent(const plat::Event& event);
  void DispatchCanvasEvent(const plat::Event& event);
  // Takes the mouse moves queued right behind `event`, so one input message carries the latest position.
  plat::Event CollapseMouseMoves(plat::Event event);
  // Whether a mouse event belongs to a screen shown before the current one: a press that continues a burst
  // begun there, and the drag and release of such a press. Notes what it decides.
  bool MadeForAnEarlierScreen(const plat::Event& event);
  // Drops the mouse and key input that waits to be read (with `madeBefore`, only what was made before that
  // clock time) and begins a new screen; gives the buttons held after the last mouse event dropped, if there
  // was one.
  std::optional<std::uint8_t> DropQueuedInput(std::optional<std::uint32_t> madeBefore = std::nullopt);
  // At the first showing of a scene, whose first pixels reached the window at `shownAt`: what was clicked or
  // typed while it was being entered and drawn was not meant for it; what was made once it began to show is
  // (without a time, the scene came at once and all of it goes).
  void DropInputMadeBeforeTheSceneShowed(std::optional<std::uint32_t> shownAt);

  plat::Platform& platform_;
  std::unique_ptr<MMCanvas> canvasOwner_;
  // The character that a key just taken as a command would also type; dropped when it arrives next.
  std::uint8_t swallowedChar_ = 0;
  // Counts the screens: a scene switch, its first showing and an input box each begin a new one.
  std::uint32_t screenNumber_ = 0;
  // Set by a scene switch until the new scene has first been brought to the screen.
  bool sceneWaitingToShow_ = false;
  MMClickBurst clickBurst_;
  // The buttons whose press belonged to an earlier screen: their drag and release are not this screen's.
  std::uint8_t earlierScreenButtons_ = 0;
};

// The running application (set by Run), or null.
extern MMApplication* MMCurrentApplication;

// The system time in milliseconds, through the running application's clock; 0 without one.
std::uint32_t MMGetTime();
