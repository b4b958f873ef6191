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
      DropInputMadeBeforeTheSceneShowed();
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
  sceneWaitingToShow_ = currentScene != nullptr;
}

void MMApplication::FlushInput() {
  DropQueuedInput();
  lastMouse = MMInputEvent{};
  // A button held through the switch must not count as a new press in the new scene.
  lastMouse.flags = TranslateMouseFlags(platform_.events().mouse_buttons(), 0);
}

void MMApplication::DropInputMadeBeforeTheSceneShowed() {
  // Nothing reached the scene since the switch, so the mouse it knows is the one the switch left, unless a
  // button went down or up meanwhile.
  if (const std::optional<std::uint8_t> held = DropQueuedInput())
    lastMouse.flags = TranslateMouseFlags(*held, 0);
}

std::optional<std::uint8_t> MMApplication::DropQueuedInput() {
  plat::Events& events = platform_.events();
  std::optional<std::uint8_t> held;
  for (const plat::Event& event : events.take_all(plat::kMouseEvents)) {
    // A dropped press still begins or continues its burst, so that the burst's later clicks go too.
    if (event.type == plat::EventType::MouseDown)
      clickBurst_.NotePress(event.time_ms, event.pos, MMClickBurst::kEarlierScreen, events.double_click_ms());
    held = event.buttons;
  }
  events.flush(plat::kKeyEvents);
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
