/*
 * Ties the game-wide data to the engine's lifetime and forwards the game state to it, coping with
 * its absence.
 */
#include "preschool/core/engine.h"

#include "preschool/core/variables.h"

namespace pebbrin {

Engine::Engine(plat::Platform& platform_in) : platform(platform_in) {}

Engine::~Engine() {
  // The scene is destroyed while the globals still exist, so its destructor can still reach them.
  scene.reset();
  destroy_globals();
}

void Engine::destroy_globals() {
  globals.reset();
}

std::int32_t Engine::game_state() const {
  return globals != nullptr ? globals->get_game_state() : -1;
}

void Engine::set_game_state(std::int32_t state) {
  if (globals != nullptr) globals->set_game_state(state);
}

}  // namespace pebbrin
