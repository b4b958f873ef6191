// One frame of the application, scene switching, input handling and activation.
#include "framework/app/mm_application.h"
#include "framework/tasks/mm_task_manager.h"
#include "framework/tasks/mm_ticker.h"

void MMApplication::RunOnce() {
  if (MMTheTaskManager != nullptr) MMTheTaskManager->RunAll();
  if (currentScene != nullptr) {
    UpdateScreen();
    ShowPendingMovieWindow();
    if (sceneWaitingToShow_ && active != 0) {
      sceneWaitingToShow_ = false;
      DropInputMadeBeforeTheSceneShowed(canvasRoot != nullptr ? canvasRoot->ShownAt() : std::nullopt);
    }
  }
  StepSoundChannels();
  MMTheTicker().Tick(MMTheTicker().frameTickMs);
  loopTime = GetTime();
  if (nextScene == nullptr) PumpMessages();
  if (nextScene != nullptr) {
    SwitchScene();
    MMTheTicker().Tick(MMTheTicker().frameTickMs);
  }
}

void MMApplication::SwitchScene() {
  if (currentScene != nullptr) {
    currentScene->DetachFromEnclosure(canvasRoot);
    PurgeAllUnusedResources();
  }
  currentScene = nextScene;
  oneShotTransition = nextTransition;
  nextScene = nullptr;
  nextTransition = nullptr;
  // The interactors of the old scene are gone with it.
  MMInteractor::SetCurrent(nullptr);
  if (mouseCaptured != 0) {
    mouseCaptured = 0;
    platform_.cursor().capture(false);
  }
  if (currentScene != nullptr) {
    currentScene->AttachToEnclosure(canvasRoot);
    LoadAllUsedResources();
  }
  FlushInput();
  // A button held through the switch was pressed on the earlier screen: its drag and release go with the
  // press, and the new scene sees the button up.
  earlierScreenButtons_ = platform_.events().mouse_buttons();
  lastMouse.flags = 0;
  sceneWaitingToShow_ = currentScene != nullptr;
  if (sceneWaitingToShow_ && canvasRoot != nullptr) canvasRoot->AwaitShowing(&platform_.events());
}

void MMApplication::FlushInput() {
  DropQueuedInput();
  lastMouse = MMInputEvent{};
  // A button held through the switch must not count as a new press in the new scene.
  lastMouse.flags = TranslateMouseFlags(platform_.events().mouse_buttons(), 0);
}

void MMApplication::DropInputMadeBeforeTheSceneShowed(std::optional<std::uint32_t> shownAt) {
  // Nothing reached the scene since the switch, so the mouse it knows is the one the switch left: every
  // button held then was pressed on the earlier screen. A button still held from a dropped press is not the
  // scene's either: its drag and release go with the press. Input read in just before the first pixels
  // carries that same millisecond where the system stamps input when it is read, yet was made while the old
  // screen showed: it goes too.
  std::optional<std::uint32_t> madeBefore;
  if (shownAt) madeBefore = *shownAt + 1;
  const std::uint8_t heldThroughTheSwitch = earlierScreenButtons_;
  const std::optional<std::uint8_t> held = DropQueuedInput(madeBefore);
  earlierScreenButtons_ = held ? *held : heldThroughTheSwitch;
  lastMouse.flags = 0;
}

std::optional<std::uint8_t> MMApplication::DropQueuedInput(std::optional<std::uint32_t> madeBefore) {
  constexpr std::uint32_t kInput = plat::kMouseEvents | plat::kKeyEvents;
  plat::Events& events = platform_.events();
  std::optional<std::uint8_t> held;
  const std::vector<plat::Event> dropped =
      madeBefore ? events.take_made_before(kInput, *madeBefore) : events.take_all(kInput);
  for (const plat::Event& event : dropped) {
    if (plat::class_of(event.type) != plat::kMouseEvents) continue;
    // A dropped press still begins or continues its burst, so that the burst's later clicks go too.
    if (event.type == plat::EventType::MouseDown)
      clickBurst_.NotePress(event.time_ms, event.pos, MMClickBurst::kEarlierScreen, events.double_click_ms());
    held = event.buttons;
  }
  ++screenNumber_;
  earlierScreenButtons_ = 0;
  swallowedChar_ = 0;
  return held;
}

void MMApplication::UpdateScreen() {
  if (canvasRoot != nullptr && active != 0) {
    canvasRoot->Update(oneShotTransition, palettePending != 0 ? &pendingPalette : nullptr);
  }
  oneShotTransition = nullptr;
  palettePending = 0;
}

void MMApplication::HandleMouse(MMInputEvent event) {
  event.flags &= static_cast<std::uint16_t>(~(kMMPressedNow | kMMReleasedNow));
  const bool downNow = (event.flags & kMMButtonDown) != 0;
  const bool downBefore = (lastMouse.flags & kMMButtonDown) != 0;
  if (downNow && !downBefore) event.flags |= kMMPressedNow;
  if (!downNow && downBefore) event.flags |= kMMReleasedNow;
  lastMouse = event;

  if (mouseCaptured == 0) {
    MMInteractor* under =
        currentScene != nullptr ? currentScene->ForwardToEnclosure({event.x, event.y}) : nullptr;
    MMInteractor::SetCurrent(under);
  }
  const std::int32_t wasCaptured = mouseCaptured;
  MMInteractor* current = MMInteractor::GetCurrent();
  mouseCaptured = current != nullptr ? current->HandleEvent(event) : 0;
  if (wasCaptured == 0 && mouseCaptured != 0) platform_.cursor().capture(true);
  if (wasCaptured != 0 && mouseCaptured == 0) platform_.cursor().capture(false);
}

void MMApplication::HandleChar(std::uint16_t code) {
  if (currentScene != nullptr) currentScene->HandleChar(code);
}

int MMApplication::HandleCommand(int id) {
  if (currentScene != nullptr && currentScene->HandleKeyCommand(id) != 0) return 1;
  return keyCommands.PostForKey(id);
}

void MMApplication::Activate() {
  if (!SoundMixerRunning()) StartSoundMixer();
  inactiveTotal += GetTime() - deactivatedAt;
  active = 1;
}

void MMApplication::Deactivate() {
  if (SoundMixerRunning()) StopSoundMixer();
  deactivatedAt = GetTime();
  active = 0;
}
