/*
 * Builds a small in-memory world for host tests: single-colour bitmaps are wrapped into streams, a
 * carry table text maps action keys to those stream names, and the harness starts the media side
 * on both. Since the table refers to streams by name only, a stream renamed in the asset list must
 * be renamed in the carry text too. start() has to run before stand() or object(), because both
 * reach through h.media, and each of them runs one animation step so that the screen can be probed
 * straight afterwards.
 */
#include "host_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "datakit/preschool/stream_file.h"
#include "preschool/runtime/display/backgrounds.h"
#include "preschool/runtime/engine/animate_step.h"
#include "preschool/runtime/engine/animation_starts.h"
#include "preschool/runtime/host/actor_stand.h"

namespace pebbrin::testing {

namespace {

using namespace host_colours;
using datakit::preschool::WfWriter;

std::vector<std::uint8_t> host_picture(std::uint8_t colour) {
  return solid_bmp(kHostWidth, kHostHeight, colour);
}

// One picture, with the hand given when `hand` is set.
std::vector<std::uint8_t> still_stream(std::uint8_t colour, bool hand) {
  // Without the hand the extra text stays empty, so the picture gives no point at which an object
  // could be held.
  WfWriter wf;
  const std::string extra = hand ? "CX " + std::to_string(kHandX) + " CY " + std::to_string(kHandY) : "";
  wf.picture("BMPN", 0, 0, 0, 0, host_picture(colour), extra);
  return wf.bytes();
}

// Four pictures 100 ms apart, moving `dx`, `dy` a picture; with `hand` each holds the object in front.
std::vector<std::uint8_t> walk_stream(std::uint8_t colour, int dx, int dy, bool hand) {
  // With dx 10 the pictures lie at offsets 0, 10, 20 and 30 at times 0, 100, 200 and 300. The
  // offsets count from the first picture, not from the one before.
  WfWriter wf;
  const std::string extra =
      hand ? "CX " + std::to_string(kHandX) + " CY " + std::to_string(kHandY) + " CZ 1" : "";
  for (int i = 0; i < 4; ++i) wf.picture("BMPN", 0, i * 100, i * dx, i * dy, host_picture(colour), extra);
  return wf.bytes();
}

// Three pictures in place: the first reaches, the others hold the object at the hand.
std::vector<std::uint8_t> pickup_stream(std::uint8_t colour) {
  WfWriter wf;
  const std::string hand = "CX " + std::to_string(kHandX) + " CY " + std::to_string(kHandY) + " CZ 1";
  wf.picture("BMPN", 0, 0, 0, 0, host_picture(colour));
  wf.picture("BMPN", 0, 100, 0, 0, host_picture(colour), hand);
  wf.picture("BMPN", 0, 200, 0, 0, host_picture(colour), hand);
  return wf.bytes();
}

// Holds the object, then lets it go (no carry offsets).
std::vector<std::uint8_t> put_stream(std::uint8_t colour) {
  WfWriter wf;
  const std::string hand = "CX " + std::to_string(kHandX) + " CY " + std::to_string(kHandY) + " CZ 1";
  wf.picture("BMPN", 0, 0, 0, 0, host_picture(colour), hand);
  wf.picture("BMPN", 0, 100, 0, 0, host_picture(colour));
  return wf.bytes();
}

// The second picture lies 5 px to the right of the first, so this stream ends away from where it
// began.
std::vector<std::uint8_t> talk_stream() {
  WfWriter wf;
  wf.picture("BMPN", 0, 0, 0, 0, host_picture(kTalk));
  wf.picture("BMPN", 0, 100, 5, 0, host_picture(kTalk));
  return wf.bytes();
}

}  // namespace

// The order of the lines is kept, and a name in `leave_out` that matches no key has no effect.
std::string host_carry_text(const std::vector<std::string>& leave_out) {
  const std::vector<std::string> lines = {
      "actstand 0 0 STAND.WF",
      "acteyes 0 0 EYES.WF",
      "standcarry 0 0 SCARRY.WF",
      "actcryst 0 0 CRYST.WF",
      "actwlkrt 0 0 WALKR.WF",
      "actwlklf 0 0 WALKL.WF",
      "actwlkdn 0 0 WALKDN.WF",
      "actwlkup 0 0 WALKUP.WF",
      "actpickup 0 0 PICKUP.WF",
      "actgetdb 0 0 GETDB.WF",
      "actgetur 0 0 GETUR.WF",
      "actcryrt 0 0 CRYR.WF",
      "actcrylf 0 0 CRYL.WF",
      "PUTRLE 0 0 PUTRLE.WF",
      "actdroph 0 0 DROPH.WF",
      "nearlr 4 6",
      "getgdxy 20 30",
      "putgdxy 10 12",
      "nearud 3 7",
      "getgdxyy 2 5",
      "putgdxyy 8 9",
  };
  std::ostringstream text;
  for (const std::string& line : lines) {
    const std::string key = line.substr(0, line.find(' '));
    bool left = false;
    // The whole key must match, case included: leaving out "getgdxy" keeps "getgdxyy", and
    // "putrle" would not remove "PUTRLE".
    for (const std::string& l : leave_out) left = left || l == key;
    if (!left) text << line << "\n";
  }
  return text.str();
}

HostHarness::HostHarness() = default;

// The assets are written before the media side starts, and the background is loaded before it is
// shown. A test's own streams in `more` are reachable only if its carry text or a direct call
// names them.
Media& HostHarness::start(const std::string& carry_text,
                          const std::vector<datakit::preschool::ContainerAsset>& more) {
  std::vector<datakit::preschool::ContainerAsset> assets = {
      {"PNB___10.BMP",
       datakit::preschool::write_picture(datakit::preschool::filled_picture(640, 480, kBack))},
      {"STAND.WF", still_stream(kStand, false)},
      {"EYES.WF", still_stream(kEyes, false)},
      {"SCARRY.WF", still_stream(kStandCarry, true)},
      {"CRYST.WF", still_stream(kCarryStand, true)},
      {"WALKR.WF", walk_stream(kWalkRight, 10, 0, false)},
      {"WALKL.WF", walk_stream(kWalkLeft, -10, 0, false)},
      {"WALKDN.WF", walk_stream(kWalkDown, 0, 10, false)},
      {"WALKUP.WF", walk_stream(kWalkUp, 0, -10, false)},
      {"PICKUP.WF", pickup_stream(kPickup)},
      {"GETDB.WF", pickup_stream(kGetDb)},
      {"GETUR.WF", pickup_stream(kGetUr)},
      {"CRYR.WF", walk_stream(kCarryRight, 10, 0, true)},
      {"CRYL.WF", walk_stream(kCarryLeft, -10, 0, true)},
      {"PUTRLE.WF", put_stream(kPutRle)},
      {"DROPH.WF", put_stream(kDrop)},
      {"TALK.WF", talk_stream()},
      {"NEWBASE.BMP", solid_bmp(kHostWidth, kHostHeight, kTalkNew)},
      {"BALL.BMP", solid_bmp(kBallSize, kBallSize, kBall)},
      {"BOX.BMP", solid_bmp(kBallSize, kBallSize, kBox)},
      {"GOAL.DAT", {0}},  // the container of a missing object's picture (GONE.BMP) is there, without it
  };
  assets.insert(assets.end(), more.begin(), more.end());
  h.write_assets(assets);
  Media& media = h.start();
  load_background(media);
  show_first_background(media);
  h.engine->window.click_guard = false;
  table.read_text(carry_text);
  // The media side keeps a pointer to the harness's own table, so the harness must stay in place
  // and alive while the media is used.
  media.host.carry_table = &table;
  // The engine owns the scene; the harness keeps only a plain pointer for reading the tick count.
  // Once a test resets or replaces the engine's scene, that pointer must not be used.
  auto counting = std::make_unique<CountingScene>();
  scene = counting.get();
  h.engine->scene = std::move(counting);
  return media;
}

sprite* HostHarness::stand(int x, int y) {
  sprite* s = actor_stand(*h.media, x, y, 0, 0);
  animate_tick(*h.media);
  return s;
}

// The sprite gets a fresh animation id after it is created, so that a test can have two sprites of
// one picture, such as two of BOX.BMP, and still name one by its handle. Coordinates are narrowed
// to 16 bits.
sprite* HostHarness::object(const std::string& name, int x, int y) {
  sprite* s =
      create_anim_sprite(*h.media, name, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), -1, 0);
  s->name.handle = h.media->sprites.next_anim_id();
  animate_tick(*h.media);
  return s;
}

// Goes through all sprites instead of stopping at the first, so a mark left behind on an old stand
// shows up as a count of 2.
int HostHarness::sprites_with_host_mark() const {
  int count = 0;
  for (auto& s : h.media->sprites.all())
    if ((s->motion_flags & kMotionHostActor) != 0) ++count;
  return count;
}

}  // namespace pebbrin::testing
