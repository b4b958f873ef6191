// The pace of a host move's pictures on the screen: the first picture of a move, like that of any stream,
// comes once the stream's start delay has passed; a walk that goes round on its handle keeps the pace of its
// pictures from one round to the next; an arrival after the walk is a new stream with its own start delay.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "datakit/preschool/stream_file.h"
#include "host_fixture.h"
#include "preschool/runtime/engine/animate_step.h"
#include "preschool/runtime/engine/play_requests.h"
#include "preschool/runtime/engine/wait_loop.h"
#include "preschool/runtime/host/actor_moves.h"
#include "preschool/runtime/host/host_actor.h"
#include "preschool/runtime/media.h"

namespace pebbrin::testing {
namespace {

using datakit::preschool::WfWriter;

constexpr int kFactor = 100;                      // L
constexpr int kFirstPicture = 300 - kFactor / 4;  // a started stream's time 0, shown L/4 early
constexpr int kProbeY = 320;                      // crosses the host and the object
constexpr std::uint8_t kWalkColours[] = {70, 71, 72, 73};
constexpr std::uint8_t kPlainColours[] = {74, 75};
constexpr std::uint8_t kGrabColours[] = {76, 77};

// Pictures 100 ms apart, one colour each, moving `dx` a picture.
std::vector<std::uint8_t> paced_stream(std::span<const std::uint8_t> colours, int width, int height, int dx) {
  WfWriter wf;
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const int n = static_cast<int>(i);
    wf.picture("BMPN", 0, n * 100, n * dx, 0, solid_bmp(width, height, colours[i]));
  }
  return wf.bytes();
}

// A picture that reached the screen: when, which, and where its left edge is on the probe row.
struct shown {
  std::uint32_t at;
  std::uint8_t colour;
  int x;
};

bool ours(std::uint8_t colour) {
  return colour >= kWalkColours[0] && colour <= kGrabColours[1];
}

// A host standing at (100, 300) whose walks right and pick-ups play the paced streams, watched on the probe
// row.
struct PaceRun {
  PaceRun() {
    std::string carry = host_carry_text({"actwlkrt", "actgetdb"});
    carry += "actwlkrt 0 0 PACEWALK.WF\nactgetdb 0 0 PACEGRAB.WF\n";
    Media& media =
        host.start(carry, {{"PACEWALK.WF", paced_stream(kWalkColours, kHostWidth, kHostHeight, 10)},
                           {"PACEGRAB.WF", paced_stream(kGrabColours, kHostWidth, kHostHeight, 0)},
                           {"PLAIN.WF", paced_stream(kPlainColours, kBallSize, kBallSize, 0)}});
    media.display.display_factor = kFactor;
    host.stand(100, 300);
    // Every change of our pictures on the probe row, as time passes.
    host.h.headless->virtual_clock().add_listener([this](std::uint32_t now) {
      for (int x = 0; x < 640; ++x) {
        const std::uint8_t colour = host.pixel(x, kProbeY);
        if (!ours(colour)) continue;
        if (seen.empty() || seen.back().colour != colour || seen.back().x != x)
          seen.push_back({now, colour, x});
        return;
      }
    });
  }

  std::uint32_t now() { return host.h.headless->virtual_clock().current_ms(); }
  // The first picture of `colour` shown after the `after`-th one seen.
  const shown* first_of(std::uint8_t colour, std::size_t after = 0) const {
    for (std::size_t i = after; i < seen.size(); ++i)
      if (seen[i].colour == colour) return &seen[i];
    return nullptr;
  }

  HostHarness host;
  std::vector<shown> seen;
};

struct pace_row {
  const char* what;
  std::function<int(PaceRun&)> measure;  // ms between the two moments the row compares; -1: not seen
  int expected;
};

TEST(MovePace, FirstPicturesComeWhenTheirStreamsTimesSay) {
  const std::vector<pace_row> rows = {
      {"a host move's first picture: the start delay, as for any stream",
       [](PaceRun& t) {
         const std::uint32_t start = t.now();
         if (actor_walk_to_x(*t.host.h.media, 300, kBodyFull) == nullptr) return -1;
         wait_til_done(*t.host.h.media);
         const shown* first = t.first_of(kWalkColours[0]);
         return first != nullptr ? static_cast<int>(first->at - start) : -1;
       },
       kFirstPicture},
      {"the walk's second round: one picture step after the first round's last picture",
       [](PaceRun& t) {
         if (actor_walk_to_x(*t.host.h.media, 300, kBodyFull) == nullptr) return -1;
         wait_til_done(*t.host.h.media);
         const shown* last = t.first_of(kWalkColours[3]);
         if (last == nullptr) return -1;
         const shown* next = t.first_of(kWalkColours[0], static_cast<std::size_t>(last - t.seen.data()));
         return next != nullptr ? static_cast<int>(next->at - last->at) : -1;
       },
       100},
      {"a plain object stream's first picture: the start delay",
       [](PaceRun& t) {
         sprite* ball = t.host.object("BALL.BMP", 400, 310);
         const std::uint32_t start = t.now();
         play_anim(*t.host.h.media, "PLAIN.WF", ball->name.handle, 400, 310, kOnTopAllButHost, true);
         for (int i = 0; i < 2000 && !t.host.h.media->handlist.empty(); ++i) wait_pass(*t.host.h.media);
         const shown* first = t.first_of(kPlainColours[0]);
         return first != nullptr ? static_cast<int>(first->at - start) : -1;
       },
       kFirstPicture},
      {"the pick-up after the walk reached the ball: a new stream on the handle, with the start delay",
       [](PaceRun& t) {
         sprite* ball = t.host.object("BALL.BMP", 250, 340);
         if (actor_go_get(*t.host.h.media, "BALL.BMP", ball->name.handle) == nullptr) return -1;
         wait_til_done(*t.host.h.media);
         const shown* grab = t.first_of(kGrabColours[0]);
         if (grab == nullptr) return -1;
         // The walk's last picture (the one that reached the ball) before the grab.
         const shown* last = nullptr;
         for (const shown& s : t.seen)
           if (&s < grab && s.colour != kGrabColours[0] && s.colour != kGrabColours[1]) last = &s;
         return last != nullptr ? static_cast<int>(grab->at - last->at) : -1;
       },
       kFirstPicture},
  };
  for (const pace_row& r : rows) {
    SCOPED_TRACE(r.what);
    PaceRun run;
    const int measured = r.measure(run);
    EXPECT_NEAR(measured, r.expected, 5);
  }
}

}  // namespace
}  // namespace pebbrin::testing
