// The running scene as the window sees it: the one current script scene, the scene change that a CHANGESCENE
// asked for (made at the next event), and the end of the scene.
#pragma once

#include <memory>
#include <string>

#include "preschool/core/scene_interface.h"
#include "preschool/core/script/script_scene.h"

namespace pebbrin {

class ScriptedScene : public SceneInterface {
 public:
  // `script_folder` is where the compiled scripts lie.
  ScriptedScene(Engine& engine, MediaInterface& media, std::string script_folder);
  ~ScriptedScene() override;

  // Makes the first scene and loads the game-wide data's current script.
  void load() override;
  // A pending scene change is made first (the new scene gets the start event); otherwise the event goes to
  // the current scene when it is the start event or the scene has started.
  std::uint16_t dispatch_scene_event(int code, const EventPos* argument) override;
  bool is_idle() override;
  // Stops the blink, removes the scene's sprites and destroys the scene.
  void end_scene() override;

  bool carrying() override;
  bool carry_delay_passed() override;
  void drag_carried_object(std::int16_t x, std::int16_t y) override;
  void drop_carried_object(std::int16_t x, std::int16_t y) override;
  const hot_spot* host_under_carry() override;
  void request_settle() override;
  std::vector<rect16> debug_outlines(outline_set which) override;
  std::optional<std::string> previous_goal_name() override;
  std::optional<int> mood_index() override;
  std::string perform_typed_command(const std::string& text) override;

  // The current scene; null between scenes.
  scene* current() { return current_.get(); }

 private:
  void make_scene();

  Engine& engine_;
  MediaInterface& media_;
  std::string script_folder_;
  std::unique_ptr<scene> current_;
};

}  // namespace pebbrin
