// What the window side of the program sees of the running scene: the scene events it passes, and the scene's
// load and end. The scripted scene implements it; until a script is loaded an empty scene stands in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "preschool/core/definitions/hot_spot.h"

namespace pebbrin {

// The argument of the position events: the cursor point in play-area coordinates and a third value (-1).
struct EventPos {
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t z = -1;
};

// Scene event codes passed by the main window.
enum SceneEventCode : int {
  kEventEngineTick = 0,
  kEventQuit = 1,
  kEventMouseMove = 2,  // no window handler sends it: hovering runs with the timer
  kEventTimer = 3,
  kEventClick = 4,
  kEventIdle = 5,
  kEventPress = 6,
};

class SceneInterface {
 public:
  virtual ~SceneInterface() = default;
  // Loads the scene's script; called once, at the first idle moment after the scene is made.
  virtual void load() = 0;
  // Handles one event; a non-zero answer means the event was taken.
  virtual std::uint16_t dispatch_scene_event(int code, const EventPos* argument) = 0;
  // True when nothing plays and no command set runs (the timer tick's idle work waits for it).
  virtual bool is_idle() = 0;
  // Ends the scene's plays and releases what it holds; the object is destroyed after.
  virtual void end_scene() = 0;

  // The mouse carry, which the window's press and move handlers drive (play-area coordinates).
  virtual bool carrying() { return false; }
  // True once the carry delay after the pick-up has passed.
  virtual bool carry_delay_passed() { return true; }
  virtual void drag_carried_object(std::int16_t /*x*/, std::int16_t /*y*/) {}
  virtual void drop_carried_object(std::int16_t /*x*/, std::int16_t /*y*/) {}
  // While an object is carried: the host's hit rectangles when the carried object is over the host (they
  // sparkle), else null.
  virtual const hot_spot* host_under_carry() { return nullptr; }
  // The media side let objects go (a finished sprite with the release mark, a host's put-down): the scene's
  // objects settle at its next idle moment.
  virtual void request_settle() {}

  // What the developer outlines frame (play-area rectangles): the host's hit rectangles, the enabled
  // objects' hit rectangles, the shelves and regions, and the floor line.
  enum class outline_set { host, objects, places, floor };
  virtual std::vector<rect16> debug_outlines(outline_set /*set*/) { return {}; }
  // The name of the goal before the current one; nullopt when there was none.
  virtual std::optional<std::string> previous_goal_name() { return std::nullopt; }
  // The place of the scene's current mood in the mood keywords; nullopt without a scene.
  virtual std::optional<int> mood_index() { return std::nullopt; }
  // The developer's typed command: its first word names a verb (compared without regard to case), the rest
  // is the verb's argument text. Performs it and answers the first word alone.
  virtual std::string perform_typed_command(const std::string& text) { return text.substr(0, text.find(' ')); }
};

}  // namespace pebbrin
