/*
 * Carries a program from start-up to exit: one table of step pairs is walked forwards to bring the
 * services up and backwards to take them down, with the frame loop in between. Run publishes the
 * application and its clock through globals first, so the steps can already read the time. Quit
 * and scene requests only set fields that are acted on later. Key commands live on the default
 * heap and therefore have to be deleted before the steps are undone. Several steps and hooks have
 * plain default bodies that a derived class can replace.
 */
#include "framework/app/mm_application.h"

#include <cstring>
#include <iterator>

#include "framework/app/mm_cursor_manager.h"
#include "framework/memory/mm_safe_heap.h"
#include "framework/movies/mm_movie_player.h"
#include "framework/movies/mm_movie_set.h"
#include "framework/tasks/mm_task_manager.h"
#include "framework/util/mm_list.h"

MMApplication* MMCurrentApplication = nullptr;

std::uint32_t MMGetTime() {
  return MMCurrentApplication != nullptr ? MMCurrentApplication->GetTime() : 0;
}

namespace {

// The start-up steps in their order, each with its undo partner; shutdown and the undo of a failed start-up
// run the partners backwards. Calls through these pointers reach a title's overrides.
using StepFunction = int (MMApplication::*)();

struct StartupStep {
  StepFunction init;
  StepFunction uninit;
};

// Later rows lean on earlier ones: InitListHeap copies the pointer that InitHeap sets, and
// InitCursors allocates from that heap. A new pair needs only its right place here, because the
// count is taken from the table.
constexpr StartupStep kStartupSteps[] = {
    {&MMApplication::InitSystem, &MMApplication::UninitSystem},
    {&MMApplication::InitHeap, &MMApplication::UninitHeap},
    {&MMApplication::InitListHeap, &MMApplication::UninitListHeap},
    {&MMApplication::InitDirectories, &MMApplication::UninitDirectories},
    {&MMApplication::InitFonts, &MMApplication::UninitFonts},
    {&MMApplication::InitWindows, &MMApplication::UninitWindows},
    {&MMApplication::InitCursors, &MMApplication::UninitCursors},
    {&MMApplication::InitScripts, &MMApplication::UninitScripts},
    {&MMApplication::InitPictures, &MMApplication::UninitPictures},
    {&MMApplication::InitSounds, &MMApplication::UninitSounds},
    {&MMApplication::InitMovies, &MMApplication::UninitMovies},
    {&MMApplication::InitPalette, &MMApplication::UninitPalette},
    {&MMApplication::InitCanvas, &MMApplication::UninitCanvas},
    {&MMApplication::InitAccelerators, &MMApplication::UninitAccelerators},
    {&MMApplication::InitScenes, &MMApplication::UninitScenes},
    {&MMApplication::InitTitleObjects, &MMApplication::UninitTitleObjects},
};
constexpr int kStepCount = static_cast<int>(std::size(kStartupSteps));

}  // namespace

// The application clock therefore starts at the current system time, not at zero, since
// inactiveTotal is still 0.
MMApplication::MMApplication(plat::Platform& platform) : platform_(platform) {
  loopTime = GetTime();
}

// After a completed Shutdown the key table is already empty. The globals are cleared only if they
// still point here, so destroying an application that never ran leaves a running one in place.
MMApplication::~MMApplication() {
  keyCommands.DeleteAll();
  if (MMCurrentApplication == this) MMCurrentApplication = nullptr;
  if (MMTheApplicationClock == this) MMTheApplicationClock = nullptr;
}

int MMApplication::Run() {
  MMCurrentApplication = this;
  MMTheApplicationClock = this;
  if (Startup() == 0) {
    ReportStartupError();
    return 0;
  }
  state = kRunning;
  while (quitRequested == 0) RunOnce();
  state = kLeavingLoop;
  return Shutdown();
}

// The loop tests the flag between calls of RunOnce, so the frame in progress is finished first.
void MMApplication::RequestQuit() {
  quitRequested = 1;
}

// Nothing is switched here; a second request made before the switch simply replaces the first.
void MMApplication::SetNextScene(MMMolecule* scene, MMTransition* transition) {
  nextScene = scene;
  nextTransition = transition;
}

MMCommand* MMApplication::MakeChangeScenesCommand(MMMolecule* scene, MMTransition* transition) {
  return new (MMDefaultHeap) MMMemberCommand<MMApplication, MMMolecule*, MMTransition*>(
      "Change Scenes", this, &MMApplication::SetNextScene, scene, transition);
}

MMCommand* MMApplication::MakeQuitCommand() {
  return new (MMDefaultHeap) MMMemberCommand<MMApplication>("Quit", this, &MMApplication::RequestQuit);
}

void MMApplication::SetErrorCode(std::int16_t code) {
  if (errorCode == 0) errorCode = code;
}

int MMApplication::Startup() {
  for (int k = 0; k < kStepCount; ++k) {
    const StepFunction init = kStartupSteps[k].init;
    if ((this->*init)() != 0) continue;
    // The failing step cleaned up after itself; undo the ones before it, newest first. Key bindings made by
    // the steps that succeeded live on the default heap and go first, as at shutdown.
    state = kShuttingDown;
    keyCommands.DeleteAll();
    // Step k itself is left out. If InitFonts (index 4) fails, the partners of indices 3 to 0 run:
    // directories, list heap, heap, system. A partner that returns 0 ends the undo there.
    for (int undo = k - 1; undo >= 0; --undo) {
      const StepFunction uninit = kStartupSteps[undo].uninit;
      if ((this->*uninit)() == 0) break;
    }
    state = kDone;
    return 0;
  }
  state = kStarted;
  return 1;
}

int MMApplication::Shutdown() {
  state = kShuttingDown;
  SetNextScene(nullptr, nullptr);
  // Switching to a null scene comes first, while every service that a scene may use is still up.
  SwitchScene();
  keyCommands.DeleteAll();
  windowsConnected = false;
  int result = 1;
  // A partner that returns 0 stops the walk, so the steps before it stay up and Run returns 0.
  for (int k = kStepCount - 1; k >= 0 && result != 0; --k) {
    const StepFunction uninit = kStartupSteps[k].uninit;
    result = (this->*uninit)();
  }
  state = kDone;
  return result;
}

int MMApplication::InitSystem() {
  MMTheTaskManager = new MMTaskManager;
  if (MMTheTaskManager == nullptr) {
    SetErrorCode(kErrorMemory);
    return 0;
  }
  return 1;
}

int MMApplication::UninitSystem() {
  delete MMTheTaskManager;
  MMTheTaskManager = nullptr;
  return 1;
}

int MMApplication::InitHeap() {
  MMDefaultHeap = new MMSafeHeap;
  if (MMDefaultHeap == nullptr) {
    SetErrorCode(kErrorMemory);
    return 0;
  }
  return 1;
}

int MMApplication::UninitHeap() {
  delete static_cast<MMSafeHeap*>(MMDefaultHeap);
  MMDefaultHeap = nullptr;
  return 1;
}

// List nodes share the default heap instead of getting one of their own, so the undo partner only
// drops the pointer and UninitHeap deletes the heap.
int MMApplication::InitListHeap() {
  MMListNodeHeap = MMDefaultHeap;
  return 1;
}

int MMApplication::UninitListHeap() {
  MMListNodeHeap = nullptr;
  return 1;
}

int MMApplication::InitFonts() {
  return 1;
}
int MMApplication::UninitFonts() {
  return 1;
}

int MMApplication::InitCursors() {
  MMTheCursorManager = new (MMDefaultHeap) MMCursorManager(platform_.cursor());
  if (MMTheCursorManager == nullptr) {
    SetErrorCode(kErrorMemory);
    return 0;
  }
  return 1;
}

int MMApplication::UninitCursors() {
  MMCursorManager* manager = MMTheCursorManager;
  // The global is cleared only after the delete, because the manager's destructor calls
  // MMCursor::SetShape, which looks the manager up through it.
  delete manager;
  MMTheCursorManager = nullptr;
  return 1;
}

// The directories, script, picture and sound files: mm_data_files.cpp.
int MMApplication::InitMovies() {
  if (MMMoviePlayer::Initialize(platform_) == 0) {
    SetErrorCode(kErrorMovieLibrary);
    return 0;
  }
  MMFixedString<256> name;
  MMFixedString<256> directory;
  for (int index = 0; GetResourceListItem(kMovieFilesString, index, name) != 0; ++index) {
    const bool found = FindFile(name.Text(), directory) != 0;
    MMDataFileCheck check;
    MMMovieSet* set = found ? MMMovieSet::Open(directory.Text(), name.Text(), false, &check) : nullptr;
    NoteDataFile(kErrorMovieFiles, name.Text(), found, directory.Text(), check);
    // A set that cannot be registered is deleted here and then takes the same failure path as one
    // that did not open.
    if (set != nullptr && !set->Register()) {
      delete set;
      set = nullptr;
    }
    if (set == nullptr) {
      SetErrorCode(kErrorMovieFiles);
      // Start-up does not run the undo partner of a failing step, so the sets opened by earlier
      // passes and the movie player have to be released here.
      MMMovieSet::CloseAll();
      MMMoviePlayer::Terminate();
      return 0;
    }
  }
  return 1;
}
int MMApplication::UninitMovies() {
  MMMovieSet::CloseAll();
  MMMoviePlayer::Terminate();
  return 1;
}

void MMApplication::ShowPendingMovieWindow() {
  MMMoviePlayer::ShowPendingWindow();
  MMMoviePlayer::ServiceCurrent();
}

int MMApplication::InitAccelerators() {
  acceleratorsLoaded = true;
  return 1;
}

int MMApplication::UninitAccelerators() {
  acceleratorsLoaded = false;
  return 1;
}

int MMApplication::InitTitleObjects() {
  return 1;
}
int MMApplication::UninitTitleObjects() {
  return 1;
}
void MMApplication::ReportStartupError() {}

// With this default there are no strings at all, so every list reads as empty and InitMovies
// succeeds without opening a file.
int MMApplication::LoadResourceString(int, MMFixedString<256>& out) {
  out.Assign("");
  return 0;
}

int MMApplication::GetResourceListItem(int stringId, int index, MMFixedString<256>& out) {
  MMFixedString<256> list;
  if (LoadResourceString(stringId, list) == 0) return 0;
  const char* field = list.Text();
  // For "a.dat,b.dat", index 1 skips one comma and yields "b.dat", while index 2 finds no further
  // comma and returns 0. An empty field between two commas still counts: index 1 of "a,,b" returns
  // 1 with an empty name.
  for (int skipped = 0; skipped < index; ++skipped) {
    const char* comma = std::strchr(field, ',');
    if (comma == nullptr) return 0;
    field = comma + 1;
  }
  if (*field == '\0') return 0;  // the text ended: an empty list, or a list ending in a comma
  const char* end = std::strchr(field, ',');
  const std::size_t length = end != nullptr ? static_cast<std::size_t>(end - field) : std::strlen(field);
  char name[256];
  std::memcpy(name, field, length);
  name[length] = '\0';
  out.Assign(name);
  return 1;
}

int MMApplication::SignalOtherInstance(const char*) {
  return 0;
}

// With a loopTime of 10000 and 1500 ms spent inactive the result is 8500. It stands still within a
// frame, as it reads the stored loopTime and not the clock.
std::int32_t MMApplication::ApplicationTime() const {
  return static_cast<std::int32_t>(loopTime - inactiveTotal);
}

void MMApplication::GetCanvasRect(int& left, int& top, int& right, int& bottom) {
  left = 0;
  top = 0;
  right = kCanvasWidth;
  bottom = kCanvasHeight;
}

// Derived from the virtual GetCanvasRect, so overriding the rectangle changes the size along with
// it.
void MMApplication::GetCanvasSize(int& width, int& height) {
  int left, top, right, bottom;
  GetCanvasRect(left, top, right, bottom);
  width = right - left;
  height = bottom - top;
}

void MMApplication::GetDisplaySize(int& width, int& height) {
  width = kCanvasWidth;
  height = kCanvasHeight;
}
