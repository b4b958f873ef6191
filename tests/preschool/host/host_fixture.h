// A media side with a host: a background, the host's streams (stand, walks, fetches, carry walks, put-downs)
// named by a carry table, and a ball to fetch. Every picture has a colour of its own so that a probe of the
// screen tells which one shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/preschool/display/media_fixture.h"
#include "preschool/core/scene_interface.h"
#include "preschool/runtime/carylist.h"

namespace pebbrin::testing {

namespace host_colours {
inline constexpr std::uint8_t kBack = 7, kStand = 40, kEyes = 41, kStandCarry = 42, kCarryStand = 43,
                              kWalkRight = 44, kWalkLeft = 45, kWalkDown = 46, kWalkUp = 47, kPickup = 48,
                              kGetDb = 49, kGetUr = 50, kCarryRight = 51, kCarryLeft = 52, kPutRle = 53,
                              kDrop = 54, kBall = 60, kBox = 61, kTalk = 62, kTalkNew = 63;
}

inline constexpr int kHostWidth = 30, kHostHeight = 60, kBallSize = 20;
// The hand of the carrying pictures, within the host's picture.
inline constexpr int kHandX = 25, kHandY = 30;

// The carry table of the fixture (without the lines `leave_out` names).
std::string host_carry_text(const std::vector<std::string>& leave_out = {});

// A scene that only counts the engine's heartbeats.
class CountingScene : public SceneInterface {
 public:
  int ticks = 0;
  void load() override {}
  std::uint16_t dispatch_scene_event(int code, const EventPos*) override {
    if (code == kEventEngineTick) ++ticks;
    return 0;
  }
  bool is_idle() override { return true; }
  void end_scene() override {}
};

class HostHarness {
 public:
  HostHarness();
  // Writes the assets (and `more`), starts the media side with the background shown and reads the carry
  // table.
  Media& start(const std::string& carry_text = host_carry_text(),
               const std::vector<datakit::preschool::ContainerAsset>& more = {});
  // The host standing at (x, y) in full body.
  sprite* stand(int x, int y);
  // A still of the ball (or another picture) at (x, y) with an animation id of its own.
  sprite* object(const std::string& name, int x, int y);

  std::uint8_t pixel(int x, int y) const { return h.pixel(x, y); }
  int sprites_with_host_mark() const;

  MediaHarness h;
  carylist_table table;
  CountingScene* scene = nullptr;  // the engine's scene
};

}  // namespace pebbrin::testing
