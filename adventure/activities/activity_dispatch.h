// The activity scenes' steps, looked up by scene: the entry before the pictures are drawn, the state drawn
// once they are, the prompt after the fade-in, the zone handler (1: the zone was handled; it may rewrite the
// zone) and the keys (1: taken). Any step may be missing.
#pragma once

namespace vorrit {

class Activity;

struct ActivitySteps {
  int scene;
  void (*enter)(Activity&) = nullptr;
  void (*draw_state)(Activity&) = nullptr;
  void (*prompt)(Activity&) = nullptr;
  int (*click)(Activity&, int& zone) = nullptr;
  int (*key)(Activity&, int c) = nullptr;
};

// The steps of an activity scene, or nullptr for any other scene.
const ActivitySteps* FindActivity(int scene);

}  // namespace vorrit
