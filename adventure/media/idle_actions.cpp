// The idle step the tick runs first: counting ticks without input, and the palette animation of scenes 2
// and 3.
#include "adventure/game.h"

namespace vorrit {

void Game::IdleActions() {
  ++idle_ticks_;
  switch (current_scene_) {
    case 2:
      CyclePalette({86, 230, 113, 122, 1, 0, 14}, false);
      CyclePalette({158, 230, 113, 122, 1, 1, 7}, true);
      break;
    case 3:
      CyclePalette({26, 230, 115, 121, 1, 0, 20}, false);
      CyclePalette({128, 230, 115, 121, 1, 1, 10}, true);
      break;
    default:
      break;
  }
}

}  // namespace vorrit
