// A walk-through script under construction: timed lines of the headless harness, with the roads every walk of
// the classroom demo shares (from the splash through the sign-in to a door of the hub, and from the hub out
// through the exit door to the program's end).
#pragma once

#include <string>
#include <utility>

#include "demo/lumora/common/lumora_demo_pointer.h"
#include "demo/lumora/shell/lumora_demo_activity.h"
#include "demo/lumora/shell/lumora_demo_opening.h"

namespace demo::lumora {

class TourScript {
 public:
  explicit TourScript(const std::string& heading) : text_("# " + heading + "\n") {}

  // One harness line at a virtual time in ms (a comment after two blanks and #, when given).
  void line(int ms, const std::string& what, const std::string& comment = {}) {
    text_ += std::to_string(ms) + " " + what + (comment.empty() ? "" : "  # " + comment) + "\n";
  }
  static std::string click(int x, int y) { return "click " + std::to_string(x) + " " + std::to_string(y); }

  // Clicks through the splash, signs in the child named by one letter and opens the door of a hub slot at
  // `door_ms` (the hub stands from about 10.5 s). Returns the time of the door's click.
  int sign_in_and_open_door(char child, int slot, int door_ms = 11000) {
    line(500, click(320, 240), "the splash: to its closing picture");
    line(1000, click(320, 240), "the closing picture: to the title");
    line(3000, click(320, 240), "the title: to the sign-in");
    const auto [x, y] = key_centre(child);
    line(6000, click(x, y));
    line(7800, "key return", std::string("signs in: ") + child);
    line(door_ms, click(door_x(slot) + 10, door_y(slot) + 10), "the door of slot " + std::to_string(slot));
    return door_ms;
  }

  // From the hub (standing at `ms`): the exit door, yes to leaving, and a click that ends the farewell and
  // with it the program. Returns the time of the last click.
  int leave_from_hub(int ms) {
    using O = OpeningLayout;
    line(ms, click(O::kExitX + O::kExitWidth / 2, O::kExitY + O::kExitHeight / 2), "the exit door");
    line(ms + 500, click(ActivityLayout::kYesX + 60, ActivityLayout::kYesNoY + 25), "leave");
    line(ms + 3500, click(320, 240), "the farewell: the program ends");
    return ms + 3500;
  }

  // The walk's statement of what it leaves in its child's progress file: the right and wrong answers and the
  // solved problems of one activity group at one level (every count it does not state stays 0). The
  // walk-through test holds the walk to it.
  void leaves_progress(int group, int level, int right, int wrong, int solved) {
    text_ += "# leaves progress group " + std::to_string(group) + " level " + std::to_string(level) +
             ": right " + std::to_string(right) + ", wrong " + std::to_string(wrong) + ", solved " +
             std::to_string(solved) + "\n";
  }

  // The walk under its file name, the pointer moved onto each point before it is clicked.
  std::pair<std::string, std::string> named(const std::string& file) const {
    return {file, with_pointer_moves(text_)};
  }

 private:
  std::string text_;
};

}  // namespace demo::lumora
