// A run of the title on the demo disc that walks like a player: from the title through the menu's new game
// into the street, then click by click, each followed by the time it needs.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "demo/vorrit/vorrit_demo_activities.h"
#include "media_scene.h"
#include "title_run.h"

namespace vorrit_test {

// Watches two points of the screen at every present while a pair is turned: how long both showed a face at
// once, and whether either showed something that is neither a face nor the picture it had at the start (nor
// what `between` accepts: an open suitcase's lining before its card shows).
class PairOnScreen {
 public:
  // `face` tells a face from the back of a rug or a shut suitcase.
  template <typename Face, typename Between>
  void Watch(TitleRun& run, plat::Point a, plat::Point b, Face face, Between between) {
    const std::uint8_t start_a = ScreenAt(run, a.x, a.y);
    const std::uint8_t start_b = ScreenAt(run, b.x, b.y);
    run.display().on_present = [this, &run, a, b, face, between, start_a, start_b] {
      const std::uint8_t at_a = ScreenAt(run, a.x, a.y);
      const std::uint8_t at_b = ScreenAt(run, b.x, b.y);
      for (const auto& [shown, start] : {std::pair{at_a, start_a}, std::pair{at_b, start_b}})
        if (!face(shown) && !between(shown) && shown != start && !stray) stray = shown;
      const bool both = face(at_a) && face(at_b);
      if (both && !since_) since_ = run.now();
      if (!both && since_) {
        longest_ms = std::max(longest_ms, run.now() - *since_);
        since_.reset();
      }
    };
  }
  template <typename Face>
  void Watch(TitleRun& run, plat::Point a, plat::Point b, Face face) {
    Watch(run, a, b, face, [](std::uint8_t) { return false; });
  }
  void Stop(TitleRun& run) { run.display().on_present = nullptr; }

  std::uint32_t longest_ms = 0;       // the longest time both faces were on the screen together
  std::optional<std::uint8_t> stray;  // the first colour shown there that was none of those

 private:
  std::optional<std::uint32_t> since_;
};

class ActivityWalk {
 public:
  static constexpr std::uint32_t kSceneChangeMs = 4000;

  // Into the street with a new game of the player "ab"; false when it did not get there.
  bool ToStreet() {
    run.config.on_file_open = [this](const std::string& name) { opened.push_back(name); };
    run.config.on_scene_shown = [this](int scene) {
      run.scenes_shown.push_back(scene);
      progress_when_shown.push_back(run.game().progress());
    };
    if (!run.Start()) return false;
    Char(13, 3100);
    Char('a', 6100);
    Char('b', 6200);
    Char(13, 9100);
    run.RunUntil(12000);
    run.ScheduleClick(demo::vorrit::kMenuNewPoint, 12100);
    run.RunUntil(t = 26000);
    return run.game().current_scene() == demo::vorrit::kStreetScene;
  }
  // A click now, then `wait` ms of the title's time.
  void Click(plat::Point p, std::uint32_t wait = 1500) {
    run.ScheduleClick(p, t);
    run.RunUntil(t += wait);
  }
  // A piece picked up now and put down `after` ms later (both clicks are known before the drag begins), then
  // `wait` ms.
  void Drag(plat::Point from, std::initializer_list<plat::Point> to, std::uint32_t wait = 2000) {
    run.ScheduleClick(from, t);
    for (const plat::Point p : to) run.ScheduleClick(p, t += 1000);
    run.RunUntil(t += wait);
  }
  // Keys typed now (a Char each), then `wait` ms.
  void Type(const std::string& text, std::uint32_t wait = 1500) {
    for (char c : text) Char(static_cast<std::uint8_t>(c), t);
    run.RunUntil(t += wait);
  }
  void Wait(std::uint32_t ms) { run.RunUntil(t += ms); }

  int Scene() { return run.game().current_scene(); }
  const vorrit::ProgressRecord& Progress() { return run.game().progress(); }
  std::uint8_t Screen(plat::Point p) { return ScreenAt(run, p.x, p.y); }
  std::uint8_t Back(plat::Point p) {
    return run.game().back_buffer()[static_cast<std::size_t>(p.y) * 640 + p.x];
  }
  int Zone(plat::Point p) { return run.game().mask()[static_cast<std::size_t>(p.y) * 640 + p.x]; }

  // How often a name was opened since `from` (an index into `opened`).
  int Opened(const std::string& name, std::size_t from = 0) const {
    int n = 0;
    for (std::size_t i = from; i < opened.size(); ++i) n += opened[i] == name ? 1 : 0;
    return n;
  }

  TitleRun run;
  std::uint32_t t = 0;
  std::vector<std::string> opened;                          // every name opened on the disc
  std::vector<vorrit::ProgressRecord> progress_when_shown;  // the progress as each scene faded in

 private:
  void Char(std::uint8_t c, std::uint32_t at) {
    plat::Event key;
    key.type = plat::EventType::Char;
    key.ch = c;
    run.headless().schedule(at, key);
  }
};

}  // namespace vorrit_test
