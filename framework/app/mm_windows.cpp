// The windows: the display's logical screen stands for the full-screen main window, and a 640 x 480 area
// centred in it for the canvas window. Events of the platform become the messages of those two windows.
#include "framework/app/mm_application.h"
#include "framework/app/mm_key_commands.h"
#include "platform/input/idle_wait.h"

namespace {

bool IsMouseEvent(const plat::Event& event) {
  return plat::class_of(event.type) == plat::kMouseEvents;
}

// A frame that found no input waits this long at most for some before the next one: tasks, sound refills and
// movie frames still come round a hundred times a second, and an idle program costs next to nothing.
constexpr std::uint32_t kIdleFrameWaitMs = 10;

}  // namespace

int MMApplication::InitWindows() {
  MMFixedString<256> label;
  LoadResourceString(kVolumeLabelString, label);
  if (SignalOtherInstance(label) != 0) {
    SetErrorCode(kErrorAnotherInstance);
    return 0;
  }
  if (CreateMainWindow() == 0 || CreateCanvasWindow() == 0) {
    SetErrorCode(kErrorWindows);
    return 0;
  }
  windowsConnected = true;
  return 1;
}

int MMApplication::UninitWindows() {
  windowsConnected = false;
  platform_.events().flush(plat::kAllEvents);
  return 1;
}

int MMApplication::CreateMainWindow() {
  MMFixedString<256> title;
  LoadResourceString(kWindowTitleString, title);
  MMFixedString<101> shortTitle(title);  // a window title holds at most 100 characters
  const plat::DisplayCaps caps = platform_.display().caps();
  return platform_.display().open(caps.screen_width, caps.screen_height, shortTitle.Text()) ? 1 : 0;
}

int MMApplication::CreateCanvasWindow() {
  int width = 0, height = 0;
  GetDisplaySize(width, height);
  const int screenWidth = platform_.display().width();
  const int screenHeight = platform_.display().height();
  if (screenWidth < width || screenHeight < height) return 0;
  canvasOrigin = {(screenWidth - width) / 2, (screenHeight - height) / 2};
  return 1;
}

std::uint16_t MMApplication::TranslateMouseFlags(std::uint8_t buttons, std::uint8_t mods) {
  std::uint16_t flags = 0;
  if ((buttons & (plat::kLeftHeld | plat::kRightHeld | plat::kMiddleHeld)) != 0) flags |= kMMButtonDown;
  if ((buttons & plat::kRightHeld) != 0) flags |= kMMRightButton;
  if ((mods & plat::kShift) != 0) flags |= kMMShiftKey;
  if ((mods & plat::kControl) != 0) flags |= kMMControlKey;
  return flags;
}

int MMApplication::PreTranslateMainMessage(const plat::Event&) {
  return 0;
}
int MMApplication::PreTranslateCanvasMessage(const plat::Event&) {
  return 0;
}

void MMApplication::BringToFront() {
  // A minimised or covered window is restored and raised, whether or not the program counts itself active.
  platform_.display().bring_to_front();
  if (active == 0) Activate();
}

void MMApplication::PollExternalRequests() {}

void MMApplication::PumpMessages() {
  plat::Events& events = platform_.events();
  while (quitRequested == 0) {
    inputSeen = 0;
    std::optional<plat::Event> event = active != 0 ? events.poll() : events.wait(kInactiveWaitMs);
    if (!event) {
      PollExternalRequests();
      if (active != 0) {
        // Interactors see the mouse state every frame, also without movement.
        HandleMouse(lastMouse);
        plat::idle_wait(events, kIdleFrameWaitMs);
        return;
      }
      continue;
    }
    if (event->type == plat::EventType::KeyDown && acceleratorsLoaded && active != 0) {
      const int id = MMKeyCommandFor(event->key, event->mods);
      if (id != 0) {
        swallowedChar_ = MMKeyCommandCharacter(event->key);
        inputSeen = 1;
        HandleCommand(id);
        return;
      }
    }
    DispatchEvent(*event);
    if (active != 0 && inputSeen != 0) return;
  }
}

void MMApplication::DispatchEvent(const plat::Event& event) {
  if (event.type == plat::EventType::Char && swallowedChar_ != 0 && event.ch == swallowedChar_) {
    swallowedChar_ = 0;  // the key was taken as a command; it types nothing
    return;
  }
  swallowedChar_ = 0;
  if (IsMouseEvent(event)) {
    DispatchCanvasEvent(event);
  } else {
    DispatchMainWindowEvent(event);
  }
}

void MMApplication::DispatchMainWindowEvent(const plat::Event& event) {
  if (PreTranslateMainMessage(event) != 0) return;
  switch (event.type) {
    case plat::EventType::Close:
      RequestQuit();
      break;
    case plat::EventType::Activate:
      if (active == 0) Activate();
      break;
    case plat::EventType::Deactivate:
      if (active != 0) Deactivate();
      break;
    case plat::EventType::ActivateRequest:
      BringToFront();
      break;
    case plat::EventType::Expose:
      if (canvasRoot != nullptr) {
        const plat::Rect& a = event.area;
        const auto x = [this](int v) { return static_cast<std::int16_t>(v - canvasOrigin.x); };
        const auto y = [this](int v) { return static_cast<std::int16_t>(v - canvasOrigin.y); };
        canvasRoot->RedrawRect({x(a.left), y(a.top), x(a.right), y(a.bottom)});
      }
      break;
    case plat::EventType::Char:
      inputSeen = 1;
      HandleChar(event.ch);
      break;
    default:
      break;
  }
}

void MMApplication::DispatchCanvasEvent(const plat::Event& first) {
  plat::Event event = first.type == plat::EventType::MouseMove ? CollapseMouseMoves(first) : first;
  if (PreTranslateCanvasMessage(event) != 0) return;
  // Dropped after shutdown has disconnected the windows, and while inactive, so that the click that activates
  // the program does not reach the scene; but the release of a button the scene saw go down still reaches it,
  // wherever the window is, so that a drag or a stroke ends when the button is let go.
  if (!windowsConnected) return;
  const bool endsAHeldButton =
      event.type == plat::EventType::MouseUp && (lastMouse.flags & kMMButtonDown) != 0;
  if (active == 0 && !endsAHeldButton) return;
  if (MadeForAnEarlierScreen(event)) return;
  inputSeen = 1;
  MMInputEvent input;
  input.x = static_cast<std::int16_t>(event.pos.x - canvasOrigin.x);
  input.y = static_cast<std::int16_t>(event.pos.y - canvasOrigin.y);
  input.flags =
      TranslateMouseFlags(static_cast<std::uint8_t>(event.buttons & ~earlierScreenButtons_), event.mods);
  HandleMouse(input);
}

bool MMApplication::MadeForAnEarlierScreen(const plat::Event& event) {
  const std::uint8_t button = plat::button_bit(event.button);
  if (event.type == plat::EventType::MouseDown) {
    if (clickBurst_.NotePress(event.time_ms, event.pos, screenNumber_,
                              platform_.events().double_click_ms()) != screenNumber_) {
      earlierScreenButtons_ |= button;
      return true;
    }
    // This screen's own press: an earlier press of the button was let go where it went unseen (while the
    // window was inactive), and must not hide this one.
    earlierScreenButtons_ &= static_cast<std::uint8_t>(~button);
    return false;
  }
  if (event.type == plat::EventType::MouseUp && (earlierScreenButtons_ & button) != 0) {
    earlierScreenButtons_ &= static_cast<std::uint8_t>(~button);
    return true;
  }
  return false;
}

plat::Event MMApplication::CollapseMouseMoves(plat::Event event) {
  plat::Events& events = platform_.events();
  for (;;) {
    std::optional<plat::Event> next = events.peek(plat::kAllEvents);
    if (!next || next->type != plat::EventType::MouseMove) return event;
    event = *events.take(plat::kAllEvents);
  }
}
