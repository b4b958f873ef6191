/*
 * Owns the one running scene and replaces it when a change is pending. The change is not made
 * where it is asked for but at the next dispatched event, when no longer inside the old scene's
 * own call for that event: the old scene is torn down, the cached pictures are let go, and the new
 * scene is built and started. The other methods pass their call on to the current scene, and
 * answer with a neutral value when there is none.
 */
#include "preschool/core/play/scripted_scene.h"

#include "preschool/core/definitions/def_host.h"
#include "preschool/core/engine.h"
#include "preschool/core/media_interface.h"
#include "preschool/core/memory/pools.h"
#include "preschool/core/variables.h"

namespace pebbrin {

ScriptedScene::ScriptedScene(Engine& engine, MediaInterface& media, std::string script_folder)
    : engine_(engine), media_(media), script_folder_(std::move(script_folder)) {}

ScriptedScene::~ScriptedScene() {
  current_.reset();
}

void ScriptedScene::make_scene() {
  current_ = std::make_unique<scene>(engine_, media_, script_folder_);
  current_->load();
  // A script without an environment holds nothing while it loads; hold the display as the environment does,
  // so that the window passes the start event.
  if (!media_.display_held()) media_.hold_display();
}

void ScriptedScene::load() {
  make_scene();
}

std::uint16_t ScriptedScene::dispatch_scene_event(int code, const EventPos* argument) {
  global_data* globals = engine_.globals.get();
  if (globals != nullptr && globals->scene_change_pending()) {
    media_.hide_cursor();
    // Cleared before the new scene is made, so that the next event does not change scenes again.
    globals->clear_scene_change();
    end_scene();
    media_.free_backgrounds();
    media_.flush_frame_cache();
    make_scene();
    media_.start_sparkles();
    // The event that came in is dropped; the new scene gets its start event in its place.
    return current_->process_event(kEventIdle, nullptr);
  }
  if (!current_) return 0;
  // Until the start event has cleared start_pending, a click or a timer tick is answered with 0.
  if (code == kEventIdle || current_->start_pending == 0) return current_->process_event(code, argument);
  return 0;
}

bool ScriptedScene::is_idle() {
  return current_ ? current_->is_idle() : true;
}

void ScriptedScene::end_scene() {
  if (!current_) return;
  media_.set_sparkle_target(nullptr);
  media_.free_sparkles();
  current_->flash.stop_flash(*current_, true);
  media_.remove_scene_sprites();
  engine_.script.carry.clear();  // what it carried belonged to the scene
  current_.reset();
  compact_memory(engine_, -1);
}

bool ScriptedScene::carrying() {
  return engine_.script.carry.carrying;
}

bool ScriptedScene::carry_delay_passed() {
  const std::uint32_t now = engine_.platform.clock().now_ms();
  // The signed difference stays right when the 32-bit clock wraps: with pickup_time 0xFFFFFFF0 and
  // now 0x10 it is 32, so the delay has passed; with 5000 and 4900 it is -100, so it has not.
  return static_cast<std::int32_t>(now - engine_.script.pickup_time) >= 0;
}

void ScriptedScene::drag_carried_object(std::int16_t x, std::int16_t y) {
  if (current_) current_->drag_carried_object(x, y);
}

void ScriptedScene::drop_carried_object(std::int16_t x, std::int16_t y) {
  if (current_) current_->drop_carried_object(x, y);
}

const hot_spot* ScriptedScene::host_under_carry() {
  if (!current_ || !current_->host_definition || !carrying()) return nullptr;
  host& guide = *current_->host_definition;
  return guide.under_carried(current_->carried_rect()) ? &guide.current_spot : nullptr;
}

void ScriptedScene::request_settle() {
  if (current_) current_->request_settle(0);
}

}  // namespace pebbrin
