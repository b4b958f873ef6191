#include "preschool/runtime/empty_scene.h"

#include "preschool/runtime/display/backgrounds.h"
#include "preschool/runtime/media.h"

namespace pebbrin {

void EmptyScene::load() {
  if (media_ != nullptr && media_->containers.asset_exists(kDefaultBackground)) {
    load_background(*media_, kDefaultBackground);  // the first paint shows it and makes the display live
    return;
  }
  engine_.window.display_live = true;
}

}  // namespace pebbrin
