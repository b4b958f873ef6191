// The scene that runs until a script is loaded: it shows nothing and takes no event.
#pragma once

#include "preschool/core/engine.h"
#include "preschool/core/scene_interface.h"

namespace pebbrin {

class EmptyScene : public SceneInterface {
 public:
  explicit EmptyScene(Engine& engine) : engine_(engine) {}
  // Nothing to draw: the (cleared) screen is live at once.
  void load() override { engine_.window.display_live = true; }
  std::uint16_t dispatch_scene_event(int /*code*/, const EventPos* /*argument*/) override { return 0; }
  bool is_idle() override { return true; }
  void end_scene() override {}

 protected:
  Engine& engine_;
};

}  // namespace pebbrin
