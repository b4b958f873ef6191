// The scene that runs until a script is loaded: it takes no event, and shows the default background when
// the container directory holds one (else the cleared screen is live at once).
#pragma once

#include "preschool/core/engine.h"
#include "preschool/core/scene_interface.h"

namespace pebbrin {

class Media;

class EmptyScene : public SceneInterface {
 public:
  explicit EmptyScene(Engine& engine, Media* media = nullptr) : engine_(engine), media_(media) {}
  void load() override;
  std::uint16_t dispatch_scene_event(int /*code*/, const EventPos* /*argument*/) override { return 0; }
  bool is_idle() override { return true; }
  void end_scene() override {}

 protected:
  Engine& engine_;
  Media* media_ = nullptr;
};

}  // namespace pebbrin
