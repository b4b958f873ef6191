#include "platform/sdl/sdl_platform.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/process/leak_report_libraries.h"
#include "platform/sdl/sdl_memory.h"
#include "platform/sdl/video_driver_check.h"

namespace plat::sdl {

SdlSession::~SdlSession() {
  if (started_) SDL_Quit();
}

bool SdlSession::start(std::string& error) {
  route_sdl_memory();
  // The programs draw pixel art: scale it without blurring; and keep a fullscreen window when focus moves
  // away.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // A child clicks once: the click that brings a window of the program to the front (its own window or a
  // box's) also acts on what it lands on; SDL on X11 would drop it.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // SIGTERM and SIGINT end the program without its close question (termination.h), so SDL must not turn them
  // into a close request of the window.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("SDL could not start: ") + SDL_GetError();
    return false;
  }
  started_ = true;
  // A display that does not answer makes SDL fall back to drawing into memory: the program would run unseen.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && off_screen_driver_not_asked_for(driver, std::getenv("SDL_VIDEODRIVER"))) {
    error =
        std::string("no display answered (SDL could only draw off-screen with its '") + driver + "' driver)";
    return false;
  }
  // A display that accepts SDL but no window is as good as none: find out now, while the caller can still
  // choose another backend.
  SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN);
  if (!probe) {
    error = std::string("SDL could not open a window: ") + SDL_GetError();
    return false;
  }
  SDL_DestroyWindow(probe);
  SDL_StartTextInput();
  return true;
}

// Before the window goes, and with it the graphics driver its renderer loaded.
SdlPlatform::~SdlPlatform() {
  keep_libraries_for_leak_report();
}

std::unique_ptr<SdlPlatform> SdlPlatform::create(std::string& error) {
  auto session = std::make_unique<SdlSession>();
  if (!session->start(error)) return nullptr;
  return std::unique_ptr<SdlPlatform>(new SdlPlatform(std::move(session)));
}

}  // namespace plat::sdl
