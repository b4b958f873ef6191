// The creative activities on the demo disc for end-to-end tests: reaching their scenes, and pointer input
// scheduled ahead of a run (the drags and brush strokes take their input while they run).
#pragma once

#include <cstdint>

#include "demo/vorrit/vorrit_demo_creative.h"
#include "media_scene.h"
#include "platform/files/files.h"
#include "title_run.h"

namespace vorrit_test {

inline void Schedule(TitleRun& run, plat::EventType type, plat::Point p, std::uint32_t t) {
  plat::Event e;
  e.type = type;
  e.pos = p;
  if (type != plat::EventType::MouseMove) e.button = plat::MouseButton::Left;
  e.buttons = type == plat::EventType::MouseDown ? plat::kLeftHeld : 0;
  run.headless().schedule(t, e);
}
inline void MoveLater(TitleRun& run, plat::Point p, std::uint32_t t) {
  Schedule(run, plat::EventType::MouseMove, p, t);
}
inline void CharLater(TitleRun& run, std::uint8_t c, std::uint32_t t) {
  plat::Event e;
  e.type = plat::EventType::Char;
  e.ch = c;
  run.headless().schedule(t, e);
}

// Starts on the title and goes to `scene` through its exit zone; answers the time when it is shown.
inline std::uint32_t GoTo(TitleRun& run, int scene, std::uint32_t t) {
  run.game().HandleZoneClick(scene);
  run.RunUntil(t + 3000);
  return t + 3000;
}

inline std::uint8_t BackAt(TitleRun& run, plat::Point p) {
  return run.game().back_buffer()[static_cast<std::size_t>(p.y) * 640 + p.x];
}
inline std::uint8_t BackgroundAt(TitleRun& run, plat::Point p) {
  return run.game().background()[static_cast<std::size_t>(p.y) * 640 + p.x];
}
inline int MaskValue(TitleRun& run, plat::Point p) {
  return run.game().mask()[static_cast<std::size_t>(p.y) * 640 + p.x];
}

}  // namespace vorrit_test
