#include "demo/pebbrin/pebbrin_demo_host.h"

#include <string>

#include "datakit/preschool/stream_file.h"
#include "datakit/preschool/wave_file.h"
#include "demo/pebbrin/pebbrin_demo_pictures.h"

namespace demo {

namespace {

using datakit::preschool::IndexedPicture;
using datakit::preschool::PictureOptions;
using datakit::preschool::WfWriter;

constexpr std::uint8_t kClear = 255;  // transparent once run-length encoded
constexpr int kStepMs = 100;
constexpr int kWalkStep = 16;  // pixels a walking picture goes on from the one before

void fill_circle(IndexedPicture& picture, int cx, int cy, int r, std::uint8_t index) {
  for (int y = cy - r; y <= cy + r; ++y)
    for (int x = cx - r; x <= cx + r; ++x)
      if (x >= 0 && y >= 0 && x < picture.width && y < picture.height &&
          (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r)
        picture.at(x, y) = index;
}

std::vector<std::uint8_t> encoded(const IndexedPicture& picture) {
  return datakit::preschool::write_picture(picture, PictureOptions{.rle8 = true});
}

// The carry offsets that hold the ball at the host's hand, in front of it.
std::string hand_text(int hand_y = kHostHandY) {
  return "CX " + std::to_string(kHostHandX) + " CY " + std::to_string(hand_y) + " CZ 1";
}

// A soft step, under every second picture of a walk.
std::vector<std::uint8_t> footstep() {
  return datakit::preschool::square_wave(22050 * 60 / 1000, 60, 10);
}

std::vector<std::uint8_t> still(HostPose pose, bool holding) {
  WfWriter wf;
  wf.picture("BMPN", 0, 0, 0, 0, encoded(pebbrin_host(pose, 0, true)), holding ? hand_text() : "");
  return wf.bytes();
}

// Eight pictures, `kWalkStep` apart across, with a step sound every second picture.
std::vector<std::uint8_t> walk(bool right, bool holding) {
  WfWriter wf;
  for (int i = 0; i < 8; i += 2) wf.sound(static_cast<std::uint32_t>(i * kStepMs), footstep());
  for (int i = 0; i < 8; ++i)
    wf.picture("BMPN", 0, static_cast<std::uint32_t>(i * kStepMs), (right ? 1 : -1) * i * kWalkStep, 0,
               encoded(pebbrin_host(holding ? HostPose::hold : HostPose::walk, i, right)),
               holding ? hand_text() : "");
  return wf.bytes();
}

// Bends down to the ball, takes it at the ground and comes up holding it.
std::vector<std::uint8_t> pick_up() {
  WfWriter wf;
  wf.picture("BMPN", 0, 0, 0, 0, encoded(pebbrin_host(HostPose::reach, 0, true)));
  wf.picture("BMPN", 0, kStepMs, 0, 0, encoded(pebbrin_host(HostPose::reach, 0, true)),
             hand_text(kHostHeight));
  wf.picture("BMPN", 0, 2 * kStepMs, 0, 0, encoded(pebbrin_host(HostPose::hold, 0, true)), hand_text());
  wf.picture("BMPN", 0, 3 * kStepMs, 0, 0, encoded(pebbrin_host(HostPose::hold, 0, true)), hand_text());
  return wf.bytes();
}

// Lifts the ball up and lets go of it.
std::vector<std::uint8_t> put_down() {
  WfWriter wf;
  wf.picture("BMPN", 0, 0, 0, 0, encoded(pebbrin_host(HostPose::hold, 0, true)), hand_text());
  wf.picture("BMPN", 0, kStepMs, 0, 0, encoded(pebbrin_host(HostPose::lift, 0, true)), hand_text(40));
  wf.picture("BMPN", 0, 2 * kStepMs, 0, 0, encoded(pebbrin_host(HostPose::lift, 0, true)));
  wf.picture("BMPN", 0, 3 * kStepMs, 0, 0, encoded(pebbrin_host(HostPose::stand, 0, true)));
  return wf.bytes();
}

}  // namespace

IndexedPicture pebbrin_host(HostPose pose, int step, bool facing_right) {
  IndexedPicture picture(kHostWidth, kHostHeight, kClear);
  picture.palette = pebbrin_palette();
  const int bend = pose == HostPose::reach ? 24 : 0;  // the body bows down to reach the ground
  // Legs: apart on every other walking picture.
  const int spread = pose == HostPose::walk && step % 2 == 1 ? 8 : 2;
  picture.fill_rect(30 - spread - 8, 84, 30 - spread, kHostHeight, kHostTrousersIndex);
  picture.fill_rect(30 + spread, 84, 30 + spread + 8, kHostHeight, kHostTrousersIndex);
  picture.fill_rect(16, 36 + bend, 44, 86, kHostShirtIndex);
  fill_circle(picture, facing_right ? 32 : 28, 20 + bend, 14, kHostSkinIndex);
  picture.at(facing_right ? 38 : 22, 16 + bend) = 0;  // an eye, looking the way it goes
  switch (pose) {
    case HostPose::stand:
    case HostPose::walk:  // arms at the sides
      picture.fill_rect(10, 40, 16, 80, kHostShirtIndex);
      picture.fill_rect(44, 40, 50, 80, kHostShirtIndex);
      break;
    case HostPose::reach:  // arms down to the ground
      picture.fill_rect(12, 40 + bend, 18, kHostHeight - 2, kHostSkinIndex);
      picture.fill_rect(42, 40 + bend, 48, kHostHeight - 2, kHostSkinIndex);
      break;
    case HostPose::hold:  // arms forward round the ball
      picture.fill_rect(8, 60, 16, 80, kHostSkinIndex);
      picture.fill_rect(44, 60, 52, 80, kHostSkinIndex);
      break;
    case HostPose::lift:  // arms up high
      picture.fill_rect(8, 0, 16, 44, kHostSkinIndex);
      picture.fill_rect(44, 0, 52, 44, kHostSkinIndex);
      break;
  }
  return picture;
}

std::vector<datakit::preschool::ContainerAsset> pebbrin_demo_host_streams() {
  return {
      {"HSTAND.WF", still(HostPose::stand, false), false},
      {"HCARST.WF", still(HostPose::hold, true), false},
      {"HWALKL.WF", walk(false, false), false},
      {"HWALKR.WF", walk(true, false), false},
      {"HCARRYL.WF", walk(false, true), false},
      {"HCARRYR.WF", walk(true, true), false},
      {"HPICKUP.WF", pick_up(), false},
      {"HDROP.WF", put_down(), false},
  };
}

}  // namespace demo
