// What a caller shows while its picture goes to the printer.
#pragma once

#include <functional>

namespace vorrit {

// `show` runs once the player has said yes and the printer is ready; `hide` runs when the page has been
// handed over or printing has failed, before the printer or the title says anything in a box. Neither runs
// when the player declines or there is no printer, so nothing is drawn over the scene while a box is up.
struct PrintWait {
  std::function<void()> show;
  std::function<void()> hide;
};

}  // namespace vorrit
